#include "menus/TStallin.h"

#include "core/ProgramState.h"
#include "controls/Look.h"
#include "platform/Screen.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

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

TStallin::TStallin(ProgramState &state, QWidget *parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("Stallin"));
    setWindowTitle(QStringLiteral("Inställningar"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    paintBackground(this, kBlue);
    setFixedSize(kDesignSize);

    YtterPanel = raisedPanel(this, QStringLiteral("YtterPanel"), kYellow, 2);

    InnerPanel = new QFrame(YtterPanel);
    InnerPanel->setObjectName(QStringLiteral("InnerPanel"));
    InnerPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    InnerPanel->setLineWidth(2);
    paintBackground(InnerPanel, kPaleYellow);

    OverPanel = new QLabel(QStringLiteral("Inställningar"), InnerPanel);
    OverPanel->setObjectName(QStringLiteral("OverPanel"));
    OverPanel->setFont(arialPixels(30, true));
    OverPanel->setAlignment(Qt::AlignCenter);
    OverPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    OverPanel->setLineWidth(2);
    paintBackground(OverPanel, kNavy);
    setTextColour(OverPanel, kYellow);

    DroejLabel = label(InnerPanel, "DroejLabel", QStringLiteral("Antal sekunder som rätt svar visas:"), 22, true);

    TidLabel = new QLabel(InnerPanel);
    TidLabel->setObjectName(QStringLiteral("TidLabel"));
    TidLabel->setFont(arialPixels(23, true));
    TidLabel->setAlignment(Qt::AlignCenter);
    TidLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    paintBackground(TidLabel, Qt::white);
    setTextColour(TidLabel, kNavy);

    ExtraLabel = label(InnerPanel, "ExtraLabel", QStringLiteral("(Visningen av rätt svar kan alltid brytas"), 22, false);
    Extra2Label = label(InnerPanel, "Extra2Label", QStringLiteral("med tryck på mellanslagstangenten)"), 22, false);

    SpinButton1 = new QWidget(InnerPanel);
    SpinButton1->setObjectName(QStringLiteral("SpinButton1"));
    SpinButton1Up = arrowButton(SpinButton1, "SpinButton1Up", Qt::UpArrow);
    SpinButton1Down = arrowButton(SpinButton1, "SpinButton1Down", Qt::DownArrow);
    connect(SpinButton1Up, &QToolButton::clicked, this, &TStallin::SpinButton1UpClick);
    connect(SpinButton1Down, &QToolButton::clicked, this, &TStallin::SpinButton1DownClick);

    SparaButton = new QPushButton(QStringLiteral("&Spara"), InnerPanel);
    SparaButton->setObjectName(QStringLiteral("SparaButton"));
    AvbrytButton = new QPushButton(QStringLiteral("&Avbryt"), InnerPanel);
    AvbrytButton->setObjectName(QStringLiteral("AvbrytButton"));
    for (QPushButton *b : {SparaButton, AvbrytButton}) {
        b->setFont(arialPixels(18, true));
        b->setAutoDefault(false);
        // The value is already in ProgramState: either button only closes.
        connect(b, &QPushButton::clicked, this, &QWidget::close);
    }

    FormCreate();

    // The form sees every key before its controls do.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    cancelOnEscape(this, [this] { close(); });
}

void TStallin::open(ProgramState &state, QWidget *parent)
{
    TStallin dialog(state, parent);
    dialog.exec();
}

void TStallin::FormCreate()
{
    const int margin = state_.MarginUnit;
    YtterPanel->setGeometry(margin, margin, width() - 2 * margin, height() - 2 * margin);
    InnerPanel->setGeometry(margin, margin, YtterPanel->width() - 2 * margin, YtterPanel->height() - 2 * margin);
    showSeconds();
    layOut();

    // Placed in the middle of the screen; with a window standing in for the
    // screen, in the middle of that window.
    QRect screen = platform::screenGeometry();
    if (platform::hasScreenOverride() && parentWidget())
        screen = parentWidget()->window()->geometry();
    move(screen.x() + (screen.width() - width()) / 2, screen.y() + (screen.height() - height()) / 2);
}

// The controls inside InnerPanel, centred in it and spaced evenly from top to
// bottom, so that they keep their places whatever MarginUnit the screen gave.
void TStallin::layOut()
{
    const int w = InnerPanel->width();
    const int h = InnerPanel->height();
    const int pad = 12;
    const int titleHeight = 50;
    const int valueSide = 36;
    const int arrowWidth = 24;
    const QSize button(140, 40);
    const int noteHeight = ExtraLabel->height() + 2 + Extra2Label->height();
    const int gap = (h - 2 * pad - titleHeight - valueSide - noteHeight - button.height()) / 3;

    OverPanel->setGeometry(pad, pad, w - 2 * pad, titleHeight);

    // The question, its value and the arrows make one centred row.
    const int rowTop = OverPanel->geometry().bottom() + 1 + gap;
    const int rowWidth = DroejLabel->width() + 10 + valueSide + 4 + arrowWidth;
    const int rowLeft = (w - rowWidth) / 2;
    DroejLabel->move(rowLeft, rowTop + (valueSide - DroejLabel->height()) / 2);
    TidLabel->setGeometry(rowLeft + DroejLabel->width() + 10, rowTop, valueSide, valueSide);
    const int arrowsHeight = valueSide + 8;
    SpinButton1->setGeometry(TidLabel->x() + valueSide + 4, rowTop - 4, arrowWidth, arrowsHeight);
    SpinButton1Up->setGeometry(0, 0, arrowWidth, arrowsHeight / 2);
    SpinButton1Down->setGeometry(0, arrowsHeight / 2, arrowWidth, arrowsHeight / 2);

    const int noteTop = rowTop + valueSide + gap;
    ExtraLabel->move((w - ExtraLabel->width()) / 2, noteTop);
    Extra2Label->move((w - Extra2Label->width()) / 2, noteTop + ExtraLabel->height() + 2);

    const int buttonTop = h - pad - button.height();
    const int buttonGap = 40;
    const int buttonsLeft = (w - 2 * button.width() - buttonGap) / 2;
    SparaButton->setGeometry(QRect(QPoint(buttonsLeft, buttonTop), button));
    AvbrytButton->setGeometry(QRect(QPoint(buttonsLeft + button.width() + buttonGap, buttonTop), button));
}

void TStallin::SpinButton1UpClick()
{
    if (state_.AnswerShowSeconds < kMaxSeconds)
        ++state_.AnswerShowSeconds;
    showSeconds();
}

void TStallin::SpinButton1DownClick()
{
    if (state_.AnswerShowSeconds > kMinSeconds)
        --state_.AnswerShowSeconds;
    showSeconds();
}

void TStallin::showSeconds()
{
    TidLabel->setText(QString::number(state_.AnswerShowSeconds));
    // At once, even while an arrow is held down and repeating.
    TidLabel->repaint();
}

bool TStallin::FormKeyPress(QKeyEvent *e)
{
    // The dialog is worked with the mouse: typed characters, Enter and the
    // space bar included, are thrown away.
    return !e->text().isEmpty();
}

bool TStallin::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress)
        return FormKeyPress(static_cast<QKeyEvent *>(e));
    return QDialog::eventFilter(watched, e);
}
