#include "platform/Messages.h"

#include "platform/FormScaling.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

Messages *g_current = nullptr;

// A message box in the program's own look, not the desktop's small system
// font: bold Arial as large for the screen as the forms' text (the design's
// 18 pixels on 640 x 480), and the forms' face and navy text set together,
// so that a dark desktop theme leaves neither unreadable.
void dress(QMessageBox &box)
{
    const int percent = std::max(100, designRect().width() * 100 / 640);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(scaled(18, percent));
    font.setBold(true);
    box.setFont(font);
    QPalette colours = box.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Window, QColor(240, 240, 240));
        colours.setColor(group, QPalette::WindowText, QColor(0, 0, 128));
        colours.setColor(group, QPalette::Button, QColor(240, 240, 240));
        colours.setColor(group, QPalette::ButtonText, Qt::black);
        colours.setColor(group, QPalette::Base, Qt::white);
        colours.setColor(group, QPalette::Text, Qt::black);
    }
    box.setPalette(colours);
    // The box is as wide as the text in its larger font, up to two thirds of
    // the screen where a long text wraps (left to itself, it wraps the text
    // at the width the system font would need).
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        const int natural = QFontMetrics(font).boundingRect(QRect(0, 0, 100000, 100000), 0, box.text()).width();
        // Qt's own limit follows the real screen, which may be smaller than
        // the one the forms are laid out on (a window standing for a screen).
        const int realScreen = box.screen() ? box.screen()->availableGeometry().width() : designRect().width();
        const int room = std::min({designRect().width(), realScreen, 1300}) * 2 / 3;
        label->setMinimumWidth(std::min(natural + 2, room));
    }
    for (QAbstractButton *b : box.buttons())
        b->setMinimumSize(scaled(90, percent), scaled(30, percent));
    // The symbol beside the text grows with it.
    QStyle::StandardPixmap symbol = QStyle::SP_MessageBoxInformation;
    switch (box.icon()) {
    case QMessageBox::Warning: symbol = QStyle::SP_MessageBoxWarning; break;
    case QMessageBox::Critical: symbol = QStyle::SP_MessageBoxCritical; break;
    case QMessageBox::Question: symbol = QStyle::SP_MessageBoxQuestion; break;
    default: break;
    }
    const int side = scaled(32, percent);
    QPixmap pixmap = box.style()->standardIcon(symbol, nullptr, &box).pixmap(QSize(side, side));
    if (!pixmap.isNull() && pixmap.width() < side) // the style may have no larger picture of it
        pixmap = pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    box.setIconPixmap(pixmap);
}

void show(QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, QStringLiteral("Vistra"), text, QMessageBox::NoButton, QApplication::activeWindow());
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    dress(box);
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
    dress(box);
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
