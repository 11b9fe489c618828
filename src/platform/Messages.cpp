#include "platform/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace platform {
namespace {

Messages *g_current = nullptr;

void show(QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, QStringLiteral("Vistra"), text, QMessageBox::NoButton, QApplication::activeWindow());
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

} // namespace

void DialogMessages::information(const QString &text) { show(QMessageBox::Information, text); }
void DialogMessages::warning(const QString &text) { show(QMessageBox::Warning, text); }
void DialogMessages::error(const QString &text) { show(QMessageBox::Critical, text); }

bool DialogMessages::question(const QString &text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Vistra"), text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton *yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Nej"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

bool RecordedMessages::question(const QString &text)
{
    entries.push_back({MessageKind::Question, text});
    if (answers.empty())
        return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
}

QStringList RecordedMessages::texts() const
{
    QStringList out;
    for (const auto &e : entries)
        out << e.text;
    return out;
}

bool StderrMessages::question(const QString &text)
{
    write("fråga (svar Nej)", text);
    return false;
}

void StderrMessages::write(const char *kind, const QString &text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1String(" / "));
    std::fprintf(stderr, "Vistra: %s: %s\n", kind, line.toUtf8().constData());
    std::fflush(stderr);
}

Messages &messages()
{
    if (g_current)
        return *g_current;
    static DialogMessages dialogs;
    static StderrMessages toStderr;
    static const bool useStderr = qEnvironmentVariable("VISTRA_MESSAGES") == QLatin1String("stderr");
    if (useStderr)
        return toStderr;
    return dialogs;
}

Messages *setMessages(Messages *m)
{
    Messages *old = g_current;
    g_current = m;
    return old;
}

} // namespace platform
