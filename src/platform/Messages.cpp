#include "platform/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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

Messages &messages()
{
    static DialogMessages dialogs;
    return g_current ? *g_current : dialogs;
}

Messages *setMessages(Messages *m)
{
    Messages *old = g_current;
    g_current = m;
    return old;
}

} // namespace platform
