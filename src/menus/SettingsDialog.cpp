#include "menus/SettingsDialog.h"

#include "core/ProgramState.h"
#include "controls/Look.h"
#include "platform/Screen.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

using namespace look;

// The dialog keeps its design size on every screen: it is small enough for
// the smallest one and is not scaled.
constexpr QSize kDesignSize(610, 352);
constexpr int kMinSeconds = 0;
constexpr int kMaxSeconds = 9;

QLabel *label(QWidget *parent, const char *name, const QString &text, int px, bool bold)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(arialPixels(px, bold));
    setTextColour(l, kNavy);
    l->adjustSize();
    return l;
}

QToolButton *arrowButton(QWidget *parent, const char *name, Qt::ArrowType arrow)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setArrowType(arrow);
    // Holding an arrow down keeps counting, as a spin button does.
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

SettingsDialog::SettingsDialog(ProgramState &state, QWidget *parent)
    : QDialog(parent), state_(state), secondsBefore_(state.answerShowSeconds)
{
    setObjectName(QStringLiteral("Stallin"));
    setWindowTitle(QStringLiteral("Inställningar"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    paintBackground(this, kBlue);
    setFixedSize(kDesignSize);

    outerPanel_ = raisedPanel(this, QStringLiteral("outerPanel"), kYellow, 2);

    innerPanel_ = new QFrame(outerPanel_);
    innerPanel_->setObjectName(QStringLiteral("InnerPanel"));
    innerPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    innerPanel_->setLineWidth(2);
    paintBackground(innerPanel_, kPaleYellow);

    titleLabel_ = new QLabel(QStringLiteral("Inställningar"), innerPanel_);
    titleLabel_->setObjectName(QStringLiteral("titleLabel"));
    titleLabel_->setFont(arialPixels(30, true));
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    titleLabel_->setLineWidth(2);
    paintBackground(titleLabel_, kNavy);
    setTextColour(titleLabel_, kYellow);

    delayCaption_ = label(innerPanel_, "delayCaption", QStringLiteral("Antal sekunder som rätt svar visas:"), 22, true);

    secondsLabel_ = new QLabel(innerPanel_);
    secondsLabel_->setObjectName(QStringLiteral("secondsLabel"));
    secondsLabel_->setFont(arialPixels(23, true));
    secondsLabel_->setAlignment(Qt::AlignCenter);
    secondsLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    paintBackground(secondsLabel_, Qt::white);
    setTextColour(secondsLabel_, kNavy);

    noteLabel1_ = label(innerPanel_, "ExtraLabel", QStringLiteral("(Visningen av rätt svar kan alltid brytas"), 22, false);
    noteLabel2_ = label(innerPanel_, "Extra2Label", QStringLiteral("med tryck på mellanslagstangenten)"), 22, false);

    secondsSpin_ = new QWidget(innerPanel_);
    secondsSpin_->setObjectName(QStringLiteral("SpinButton1"));
    secondsUpButton_ = arrowButton(secondsSpin_, "SpinButton1Up", Qt::UpArrow);
    secondsDownButton_ = arrowButton(secondsSpin_, "SpinButton1Down", Qt::DownArrow);
    connect(secondsUpButton_, &QToolButton::clicked, this, &SettingsDialog::addSecond);
    connect(secondsDownButton_, &QToolButton::clicked, this, &SettingsDialog::removeSecond);

    saveButton_ = new QPushButton(QStringLiteral("&Spara"), innerPanel_);
    saveButton_->setObjectName(QStringLiteral("saveButton"));
    cancelButton_ = new QPushButton(QStringLiteral("&Avbryt"), innerPanel_);
    cancelButton_->setObjectName(QStringLiteral("AvbrytButton"));
    for (QPushButton *b : {saveButton_, cancelButton_}) {
        b->setFont(arialPixels(18, true));
        b->setAutoDefault(false);
    }
    // The value is in ProgramState from the first press, so that it holds at
    // once; "Spara" keeps it and "Avbryt" puts back the value from before.
    saveButton_->setDefault(true);
    connect(saveButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(cancelButton_, &QPushButton::clicked, this, &SettingsDialog::cancel);

    createControls();

    // The form sees every key before its controls do.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    cancelOnEscape(this, [this] { cancel(); });
}

void SettingsDialog::cancel()
{
    state_.answerShowSeconds = secondsBefore_;
    close();
}

void SettingsDialog::open(ProgramState &state, QWidget *parent)
{
    SettingsDialog dialog(state, parent);
    dialog.exec();
}

void SettingsDialog::createControls()
{
    const int margin = state_.marginUnit;
    outerPanel_->setGeometry(margin, margin, width() - 2 * margin, height() - 2 * margin);
    innerPanel_->setGeometry(margin, margin, outerPanel_->width() - 2 * margin, outerPanel_->height() - 2 * margin);
    showSeconds();
    layOut();

    // Placed in the middle of the screen; with a window standing in for the
    // screen, in the middle of that window.
    QRect screen = platform::screenGeometry();
    if (platform::hasScreenOverride() && parentWidget())
        screen = parentWidget()->window()->geometry();
    move(screen.x() + (screen.width() - width()) / 2, screen.y() + (screen.height() - height()) / 2);
}

// The controls inside innerPanel_, centred in it and spaced evenly from top to
// bottom, so that they keep their places whatever marginUnit the screen gave.
void SettingsDialog::layOut()
{
    const int w = innerPanel_->width();
    const int h = innerPanel_->height();
    const int pad = 12;
    const int titleHeight = 50;
    const int valueSide = 36;
    const int arrowWidth = 24;
    const QSize button(140, 40);
    const int noteHeight = noteLabel1_->height() + 2 + noteLabel2_->height();
    const int gap = (h - 2 * pad - titleHeight - valueSide - noteHeight - button.height()) / 3;

    titleLabel_->setGeometry(pad, pad, w - 2 * pad, titleHeight);

    // The question, its value and the arrows make one centred row.
    const int rowTop = titleLabel_->geometry().bottom() + 1 + gap;
    const int rowWidth = delayCaption_->width() + 10 + valueSide + 4 + arrowWidth;
    const int rowLeft = (w - rowWidth) / 2;
    delayCaption_->move(rowLeft, rowTop + (valueSide - delayCaption_->height()) / 2);
    secondsLabel_->setGeometry(rowLeft + delayCaption_->width() + 10, rowTop, valueSide, valueSide);
    const int arrowsHeight = valueSide + 8;
    secondsSpin_->setGeometry(secondsLabel_->x() + valueSide + 4, rowTop - 4, arrowWidth, arrowsHeight);
    secondsUpButton_->setGeometry(0, 0, arrowWidth, arrowsHeight / 2);
    secondsDownButton_->setGeometry(0, arrowsHeight / 2, arrowWidth, arrowsHeight / 2);

    const int noteTop = rowTop + valueSide + gap;
    noteLabel1_->move((w - noteLabel1_->width()) / 2, noteTop);
    noteLabel2_->move((w - noteLabel2_->width()) / 2, noteTop + noteLabel1_->height() + 2);

    const int buttonTop = h - pad - button.height();
    const int buttonGap = 40;
    const int buttonsLeft = (w - 2 * button.width() - buttonGap) / 2;
    saveButton_->setGeometry(QRect(QPoint(buttonsLeft, buttonTop), button));
    cancelButton_->setGeometry(QRect(QPoint(buttonsLeft + button.width() + buttonGap, buttonTop), button));
}

void SettingsDialog::addSecond() { setSeconds(state_.answerShowSeconds + 1); }

void SettingsDialog::removeSecond() { setSeconds(state_.answerShowSeconds - 1); }

void SettingsDialog::setSeconds(int seconds)
{
    state_.answerShowSeconds = std::clamp(seconds, kMinSeconds, kMaxSeconds);
    showSeconds();
}

void SettingsDialog::showSeconds()
{
    secondsLabel_->setText(QString::number(state_.answerShowSeconds));
    // At once, even while an arrow is held down and repeating.
    secondsLabel_->repaint();
}

bool SettingsDialog::handleKey(QKeyEvent *e)
{
    // The seconds by keys wherever the focus is: the arrows a step, a digit
    // the value itself.
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        addSecond();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Left:
        removeSecond();
        return true;
    default:
        break;
    }
    const QString text = e->text();
    if (text.size() == 1 && text[0].isDigit() && text[0].unicode() < 128) {
        setSeconds(text[0].digitValue());
        return true;
    }
    // Enter is "Spara" (the default button); the space bar presses the
    // focused button; anything else typed is thrown away.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        saveButton_->click();
        return true;
    }
    if (e->key() == Qt::Key_Space)
        return false;
    return !text.isEmpty();
}

bool SettingsDialog::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent *>(e));
    return QDialog::eventFilter(watched, e);
}
