#include "listening/Tberaetta.h"

#include "controls/Look.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "platform/TextPrintout.h"
#include "services/DataFiles.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace listening {

using namespace look;

QList<QStringList> storyStarters(const QStringList &plainLines)
{
    // One grouping everywhere: the lines before each "#" are a starter.
    QList<QStringList> starters;
    QStringList current;
    for (const QString &line : plainLines) {
        if (line == QLatin1String("#")) {
            while (current.size() < kStarterLines)
                current << QString();
            starters << current.mid(0, kStarterLines);
            current.clear();
        } else {
            current << line;
        }
    }
    return starters;
}

Tberaetta::Tberaetta(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state)
{
    setObjectName(QStringLiteral("beraetta"));
    setWindowTitle(QStringLiteral("Vistra"));
    const QSize screen = platform::screenSize();
    M = std::max<int>(4, state_.MarginUnit);
    const int pc = state_.ScalePercent;
    const QRect design = platform::designRect(screen);
    const int W = design.width() * 9 / 10, H = design.height() * 9 / 10;
    resize(W, H);
    move(platform::screenOrigin() + design.topLeft() + QPoint((design.width() - W) / 2, (design.height() - H) / 2));
    paintBackground(this, palette().color(QPalette::Button));
    state_.ProgramNumber = static_cast<std::uint16_t>(diagnosis::GeProgramtal(state_.CurrentDataFile));

    auto *Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    paintBackground(Panel1, kRed);
    Panel1->setGeometry(M, M, W - 2 * M, H / 8);
    auto *Panel3 = makeLabel(Panel1, QStringLiteral("Panel3"), arialPixels(platform::scaled(27, pc), true), Qt::white);
    Panel3->setText(QStringLiteral("Tell a story"));
    Panel3->setAlignment(Qt::AlignCenter);
    Panel3->setGeometry(0, 0, Panel1->width(), Panel1->height());

    Panel2 = raisedPanel(this, QStringLiteral("Panel2"), palette().color(QPalette::Button));
    const QFont lineFont = arialPixels(platform::scaled(23, pc));
    const int line = QFontMetrics(lineFont).height();
    Panel2->setGeometry(M, Panel1->geometry().bottom() + M, W - 2 * M, 4 * line + 2 * M);
    for (int i = 0; i < kStarterLines; ++i) {
        labels_[std::size_t(i)] = makeLabel(Panel2, QStringLiteral("Label%1").arg(i + 1), lineFont, Qt::black);
        labels_[std::size_t(i)]->setGeometry(2 * M, M + i * line, Panel2->width() - 4 * M, line);
    }
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFont(arialPixels(platform::scaled(20, pc), true));
    Edit1->setGeometry(M, Panel2->geometry().bottom() + M, W - 2 * M, line + M);
    Edit1->installEventFilter(this);
    Edit1->hide();

    const QFont small = arialPixels(platform::scaled(16, pc), true);
    const int bh = platform::scaled(30, pc);
    const int rowTop = Edit1->geometry().bottom() + 2 * M;
    auto *Label7 = makeLabel(this, QStringLiteral("Label7"), small, kNavy);
    Label7->setText(QStringLiteral("Starter no."));
    Label7->adjustSize();
    Label7->move(M, rowTop + (bh - Label7->height()) / 2);
    Label8 = makeLabel(this, QStringLiteral("Label8"), small, kNavy);
    Label8->setGeometry(Label7->geometry().right() + M, Label7->y(), 8 * M, Label7->height());
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setArrowType(Qt::UpArrow);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setArrowType(Qt::DownArrow);
    SpeedButton1->setGeometry(Label8->geometry().right() + M, rowTop, bh, bh / 2);
    SpeedButton2->setGeometry(Label8->geometry().right() + M, rowTop + bh / 2, bh, bh / 2);
    auto button = [&](QWidget *parent, const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(small);
        b->setAutoDefault(true);
        return b;
    };
    BitBtn1 = button(this, "BitBtn1", QStringLiteral("OK"));
    Button1 = button(this, "Button1", QStringLiteral("&Leave"));
    BitBtn1->setGeometry(SpeedButton1->geometry().right() + 2 * M, rowTop, W / 6, bh);
    Button1->setGeometry(BitBtn1->geometry().right() + M, rowTop, W / 6, bh);
    auto *Panel8 = makeLabel(this, QStringLiteral("Panel8"), small, kNavy);
    Panel8->setText(QStringLiteral("Hit PageUp or PageDown to change starters"));
    Panel8->adjustSize();
    Panel8->move(M, rowTop + bh + M);

    Panel5 = raisedPanel(this, QStringLiteral("Panel5"), palette().color(QPalette::Button));
    Panel5->setGeometry(M, Panel8->geometry().bottom() + M, W - 2 * M, 3 * line + 2 * M);
    const char *const hints[] = {"Hit Enter after every line.", "Enter after an empty line ends the story.",
                                 "In the end you can print the whole story."};
    for (int i = 0; i < 3; ++i) {
        auto *l = makeLabel(Panel5, QStringLiteral("Panel%1").arg(9 + i), small, kNavy);
        l->setText(QString::fromLatin1(hints[i]));
        l->setGeometry(M, M + i * line, Panel5->width() - 2 * M, line);
    }
    Panel5->hide();

    Panel6 = raisedPanel(this, QStringLiteral("Panel6"), palette().color(QPalette::Button));
    Panel6->setGeometry(M, Panel2->y(), W - 2 * M, H - Panel2->y() - M);
    auto *Panel7 = makeLabel(Panel6, QStringLiteral("Panel7"), arialPixels(platform::scaled(22, pc), true), kNavy);
    Panel7->setText(QStringLiteral("That's it!"));
    Panel7->setGeometry(M, M, Panel6->width() - 2 * M, line);
    Memo2 = new QPlainTextEdit(Panel6);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    Memo2->setFont(arialPixels(platform::scaled(18, pc)));
    Memo2->setGeometry(M, 2 * M + line, Panel6->width() - 2 * M, Panel6->height() - line - bh - 5 * M);
    BitBtn2 = button(Panel6, "BitBtn2", QStringLiteral("&Print"));
    Button2 = button(Panel6, "Button2", QStringLiteral("&New story"));
    Button3 = button(Panel6, "Button3", QStringLiteral("&Leave"));
    const int bw = (Panel6->width() - 4 * M) / 3;
    int x = M;
    for (QPushButton *b : {BitBtn2, Button2, Button3}) {
        b->setGeometry(x, Panel6->height() - bh - M, bw, bh);
        x += bw + M;
    }
    Panel6->hide();

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { showStarter(starter_ + 1); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { showStarter(starter_ - 1); });
    connect(BitBtn1, &QPushButton::clicked, this, &Tberaetta::BitBtn1Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
    connect(Button3, &QPushButton::clicked, this, &QDialog::close);
    connect(BitBtn2, &QPushButton::clicked, this, &Tberaetta::BitBtn2Click);
    connect(Button2, &QPushButton::clicked, this, &Tberaetta::Button2Click);

    bool read = false;
    starters_ = storyStarters(services::plainLines(state_, state_.CurrentDataFile, &read));
    if (!read || starters_.isEmpty()) {
        platform::messages().information(QStringLiteral("Filen ") + state_.CurrentDataFile + QStringLiteral(" finns inte eller är felaktig"));
        BitBtn1->setEnabled(false);
        QTimer::singleShot(0, this, &QDialog::close);
        return;
    }
    showStarter(1);
}

void Tberaetta::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    activateWindow();
    BitBtn1->setFocus();
}

QStringList Tberaetta::shownLines() const
{
    QStringList lines;
    for (QLabel *l : labels_)
        lines << l->text();
    return lines;
}

void Tberaetta::showStarter(int n)
{
    starter_ = std::clamp(n, 1, std::max(1, int(starters_.size())));
    Label8->setText(QStringLiteral("%1 of %2").arg(starter_).arg(starters_.size()));
    const QStringList lines = starters_.value(starter_ - 1);
    for (int i = 0; i < kStarterLines; ++i)
        labels_[std::size_t(i)]->setText(lines.value(i));
}

void Tberaetta::BitBtn1Click()
{
    story_ = shownLines();
    Edit1->clear();
    Edit1->show();
    Edit1->setFocus();
    BitBtn1->setEnabled(false);
    Panel5->show();
}

void Tberaetta::lineEntered()
{
    const QString typed = Edit1->text().trimmed();
    if (typed.isEmpty()) {
        VisaStory();
        return;
    }
    // A line wider than the panel is cut at a word; the rest stays to be typed on.
    const QFontMetrics metrics(labels_[0]->font());
    const int room = Panel2->width() - 4 * M;
    QString shown = typed, rest;
    while (metrics.horizontalAdvance(shown) > room && shown.contains(QLatin1Char(' '))) {
        const int cut = shown.lastIndexOf(QLatin1Char(' '));
        rest = shown.mid(cut + 1) + (rest.isEmpty() ? QString() : QLatin1Char(' ') + rest);
        shown = shown.left(cut);
    }
    labels_[0]->setText(labels_[1]->text());
    labels_[1]->setText(labels_[2]->text());
    labels_[2]->setText(shown);
    story_ << shown;
    Edit1->setText(rest);
}

void Tberaetta::VisaStory()
{
    Memo2->setPlainText(story_.join(QLatin1Char('\n')));
    Panel5->hide();
    Edit1->hide();
    Panel6->show();
    Panel6->raise();
    showStarter(starter_);
    BitBtn2->setFocus();
}

void Tberaetta::BitBtn2Click()
{
    platform::TextPrintLayout layout;
    layout.points = 14;
    layout.titleGapMm = 8;
    layout.titlePoints = 18;
    platform::printTextLines(this, QStringList{QStringLiteral("Tell a story")} + story_, layout);
    BitBtn2->setFocus();
}

void Tberaetta::Button2Click()
{
    Panel5->hide();
    Panel6->hide();
    BitBtn1->setEnabled(true);
    story_.clear();
    showStarter(starter_);
    BitBtn1->setFocus();
}

bool Tberaetta::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == Edit1 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            lineEntered();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void Tberaetta::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp) {
        if (BitBtn1->isEnabled())
            showStarter(starter_ + (e->key() == Qt::Key_PageDown ? 1 : -1));
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace listening

// The menus open this form by its class name.
namespace listening {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("Tberaetta", [](ProgramState &s, QWidget *parent) {
    return new Tberaetta(s, parent);
});

} // namespace
} // namespace listening
