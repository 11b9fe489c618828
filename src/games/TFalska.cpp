#include "games/TFalska.h"

#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "controls/SummaryBar.h"
#include "games/NameBox.h"
#include "platform/FormScaling.h"
#include "platform/Screen.h"
#include "services/DataFiles.h"
#include "services/Praise.h"
#include "services/RandomDraws.h"
#include "services/TextLayout.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace games {

using namespace look;

namespace {

constexpr DuelGame kDuelGames[] = {
    {25001, "False Friends", "How many correct translations?", "SANT", true},
    {31081, "Duel", "How many -s are pronounced [z]?", "Z", false},
};

} // namespace

const DuelGame &duelGameOf(int program)
{
    for (const DuelGame &g : kDuelGames)
        if (g.program == program)
            return g;
    return kDuelGames[1];
}

DuelLine duelLine(const DuelGame &game, const QString &field1, const QString &field2, const QString &field3)
{
    DuelLine l;
    l.text = field1;
    l.hasProperty = field2.trimmed().toUpper() == QLatin1String(game.targetWord);
    l.correction = field1;
    if (game.falseFriends && !l.hasProperty) {
        // The offered translation gives way to the right one.
        const int eq = field1.indexOf(QLatin1Char('='));
        l.correction = (eq < 0 ? field1 : field1.left(eq + 1)) + QLatin1Char(' ');
        l.red = field3;
        l.corrected = true;
    } else if (!game.falseFriends && l.hasProperty) {
        // The [z] ending stands out in red.
        l.correction = field1.left(std::max<qsizetype>(0, field1.size() - 1));
        l.red = QStringLiteral("s");
        l.corrected = true;
    }
    return l;
}

CountVerdict judgeCount(DuelScore &score, int chosen, int matchCount)
{
    CountVerdict v;
    v.right = chosen == matchCount;
    // A side's row ends at its twentieth square, however many the last turn brings.
    int &side = v.right ? score.pupil : score.computer;
    const int offset = v.right ? 0 : kRowSquares;
    const int reached = std::min(kRowSquares, side + matchCount);
    v.firstSquare = offset + side + 1;
    v.lastSquare = offset + reached;
    side = reached;
    if (score.computer >= kRowSquares) {
        score.over = true;
        score.pupilWon = false;
    } else if (score.pupil >= kRowSquares) {
        score.over = true;
        score.pupilWon = true;
    }
    return v;
}

TFalska::TFalska(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state)
{
    setObjectName(QStringLiteral("TFalska"));
    M = std::max<int>(1, state_.MarginUnit);
    Stage = fullScreenStage(this);
    W = Stage->width();
    H = Stage->height();

    const int pc = state_.ScalePercent;
    const QFont lineFont = arialPixels(platform::scaled(20, pc), true);
    const QFont instructionFont = arialPixels(platform::scaled(17, pc), true);

    heading_ = HeadingBox::create(Stage);
    InstruktionsLabel = makeLabel(Stage, QStringLiteral("InstruktionsLabel"), instructionFont, kGreen);
    const char *lineNames[] = {"sv1", "sv2", "sv3", "Sv4", "Sv5"};
    const char *redNames[] = {"ord1", "ord2", "ord3", "Ord4", "Ord5"};
    for (int i = 0; i < 5; ++i) {
        lineLabels_[i] = makeLabel(Stage, QString::fromLatin1(lineNames[i]), lineFont, kNavy);
        RSvar[i] = makeLabel(Stage, QStringLiteral("RSvar%1").arg(i + 1), lineFont, kNavy);
        ord[i] = makeLabel(Stage, QString::fromLatin1(redNames[i]), lineFont, kRed);
    }
    InstruktionsLabel2 = makeLabel(Stage, QStringLiteral("InstruktionsLabel2"), instructionFont, kGreen);

    AntalPanel = new QFrame(Stage);
    AntalPanel->setObjectName(QStringLiteral("AntalPanel"));
    const QFont countFont = arialPixels(platform::scaled(20, pc), true);
    for (int n = 0; n <= 5; ++n) {
        QPushButton *b = makeButton(AntalPanel, QStringLiteral("SpeedButton%1").arg(n + 1), QString::number(n), countFont);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, n] { Kollasvar(n); });
        SpeedButtons[n] = b;
    }
    SpeedPanel1 = makeLabel(AntalPanel, QStringLiteral("SpeedPanel1"), countFont, kRed);
    SpeedPanel1->setAlignment(Qt::AlignCenter);
    SpeedPanel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    SpeedPanel1->setLineWidth(2);
    paintBackground(SpeedPanel1, kYellow);

    NextPanel = makeButton(Stage, QStringLiteral("NextPanel"), QStringLiteral("&Next"), arialPixels(platform::scaled(20, pc), true));
    NextPanel->setFocusPolicy(Qt::NoFocus);
    NextPanel->setStyleSheet(QStringLiteral("QPushButton { background: #ff0000; color: #ffff00; border: 2px outset #ff8080; }"));
    connect(NextPanel, &QPushButton::clicked, this, &TFalska::NextPanelClick);

    Panel1 = makePanel(Stage, QStringLiteral("Panel1"), kBlue);
    MellanPanel = makePanel(Panel1, QStringLiteral("MellanPanel"), kYellow);
    Panel2 = makePanel(MellanPanel, QStringLiteral("Panel2"), palette().color(QPalette::Button));
    for (int t = 1; t <= 40; ++t) {
        QFrame *q = makePanel(Panel2, QStringLiteral("Shape%1").arg(t), kBlue);
        q->setFrameStyle(QFrame::Box | QFrame::Plain);
        q->setProperty("tag", t);
        squares_[t - 1] = q;
    }
    Label1 = makeLabel(Panel2, QStringLiteral("Label1"), lineFont, kNavy);
    Label1->setText(QStringLiteral("Computer"));
    Label2 = makeLabel(Panel2, QStringLiteral("Label2"), lineFont, kNavy);

    const PicturePanel picture = PicturePanel::create(Stage);
    BildPanelen = picture.panel;
    praise_ = PraiseBox::create(Stage);

    Panel3 = raisedPanel(Stage, QStringLiteral("Panel3"), kNavy);
    Label3 = makeLabel(Panel3, QStringLiteral("Label3"), arialPixels(platform::scaled(20, pc), true), kYellow);
    Label3->setText(QStringLiteral("Skriv ditt namn."));
    Label4 = makeLabel(Panel3, QStringLiteral("Label4"), arialPixels(platform::scaled(17, pc), true), kYellow);
    Label4->setText(QStringLiteral("Tryck Enter."));
    for (QLabel *l : {Label3, Label4})
        l->setAlignment(Qt::AlignCenter);
    Edit1 = new QLineEdit(Panel3);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFont(arialPixels(platform::scaled(20, pc), true));
    nameBox_ = new NameBox(Edit1, Label3, 12, this);
    connect(nameBox_, &NameBox::entered, this, &TFalska::nameEntered);
    connect(nameBox_, &NameBox::escaped, this, &TFalska::close);

    Escapepanel = new SummaryBar(Stage, QStringLiteral("Escapepanel"),
                                 {{QStringLiteral("Button3"), QStringLiteral("&Continue")},
                                  {QStringLiteral("Button4"), QStringLiteral("&Leave")}},
                                 {arialPixels(platform::scaled(17, pc), true), std::max(3, platform::scaled(3, pc))});
    Escapepanel->show(); // the game opens paused
    Button3 = Escapepanel->button(0);
    Button4 = Escapepanel->button(1);
    connect(Button3, &QPushButton::clicked, this, &TFalska::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFalska::Button4Click);

    FormCreate();
}

void TFalska::FormCreate()
{
    NextPanel->hide();
    state_.ProgramNumber = diagnosis::GeProgramtal(state_.CurrentDataFile);
    game_ = &duelGameOf(state_.ProgramNumber);
    Edit1->setText(state_.PlayerNames[1].left(12));
    score_ = {};
    Inled();
    heading_.draw(QString::fromLatin1(game_->heading), {}, {}, M);
    InstruktionsLabel2->setText(QString::fromLatin1(game_->question));
    InstruktionsLabel2->adjustSize();
}

void TFalska::Inled()
{
    const int pc = state_.ScalePercent;
    heading_.place(QRect(M, M, W / 64 * 40, H / 48 * 8));
    const QRect head = heading_.outer->geometry();

    InstruktionsLabel->setText(state_.InstructionText);
    InstruktionsLabel->adjustSize();
    const int left = head.left();
    InstruktionsLabel->move(left, head.bottom() + 1 + InstruktionsLabel->height() / 2);

    const int lineHeight = lineLabels_[0]->fontMetrics().height();
    int top = InstruktionsLabel->y() + InstruktionsLabel->height() * 3 / 2;
    for (int i = 0; i < 5; ++i) {
        for (QLabel *l : {lineLabels_[i], RSvar[i], ord[i]}) {
            l->move(left, top);
            l->resize(l->width(), lineHeight);
        }
        top += lineHeight * 6 / 5;
    }
    const int questionTop = lineLabels_[4]->y() + lineHeight * 3 / 2;
    InstruktionsLabel2->move(left, questionTop);
    InstruktionsLabel2->adjustSize();

    const int bar = std::max(platform::scaled(34, pc), lineHeight + M / 2);
    AntalPanel->setGeometry(left, questionTop + InstruktionsLabel2->height() * 3 / 2, 6 * bar, bar);
    for (int n = 0; n <= 5; ++n)
        SpeedButtons[n]->setGeometry(n * bar, 0, bar, bar);
    SpeedPanel1->setGeometry(0, 0, bar, bar);
    NextPanel->setGeometry(AntalPanel->geometry().right() + 1 + 3 * M, AntalPanel->y(),
                           services::textWidth(NextPanel->font(), QStringLiteral("Next")) + 4 * M, bar);

    const int barHeight = H / 48 * 4;
    Escapepanel->setGeometry(M / 2, H - barHeight - M / 5, W - M, barHeight);
    const int bw = Escapepanel->width() / 4;
    const int sp = (Escapepanel->width() - 3 * bw + 2) / 4;
    Button3->setGeometry(sp, M / 2, bw, barHeight - M);
    Button4->setGeometry(2 * sp + bw, M / 2, bw, barHeight - M);

    layOutBoard();

    BildPanelen->setGeometry(M / 2, head.bottom() + 1, W - M, Panel1->y() - head.bottom() - 1);
    BildPanelen->findChild<QLabel *>(QStringLiteral("Image1"))->setGeometry(0, 0, BildPanelen->width(), BildPanelen->height());
    praise_.panel->setGeometry(M / 2, Panel1->y() - H / 48 * 5, W - M, H / 48 * 5);

    // The name box in the middle of the space under the heading.
    const int boxWidth = std::max(W / 2, services::textWidth(Label3->font(), QStringLiteral("Avbryt med Escape.")) + 4 * M);
    const int rowHeight = Label3->fontMetrics().height() + M / 2;
    Panel3->setGeometry((W - boxWidth) / 2, AntalPanel->y() - 4 * rowHeight, boxWidth, 4 * rowHeight + 2 * M);
    Label3->setGeometry(M, M, boxWidth - 2 * M, rowHeight);
    Label4->setGeometry(M, M + rowHeight, boxWidth - 2 * M, rowHeight);
    Edit1->setGeometry(boxWidth / 4, M + 2 * rowHeight + M / 2, boxWidth / 2, rowHeight + M / 2);

    for (QWidget *w : {static_cast<QWidget *>(BildPanelen), static_cast<QWidget *>(praise_.panel),
                       static_cast<QWidget *>(Panel1), static_cast<QWidget *>(AntalPanel), static_cast<QWidget *>(InstruktionsLabel),
                       static_cast<QWidget *>(InstruktionsLabel2)})
        w->hide();
    for (int i = 0; i < 5; ++i)
        for (QLabel *l : {lineLabels_[i], RSvar[i], ord[i]})
            l->hide();
    Escapepanel->hide();
    Escapepanel->raise();
}

void TFalska::layOutBoard()
{
    Panel1->setGeometry(M / 2, 0, W - M, 0);
    MellanPanel->setGeometry(M / 2, M / 2, Panel1->width() - M, 0);
    Panel2->setGeometry(M / 2, M / 2, MellanPanel->width() - M, 0);
    const int D = Panel2->width() - services::textWidth(Label1->font(), QStringLiteral("MMMMMMMM"));
    const int Q = (4 * D + 50) / 100;
    const int P = (5 * D + 50) / 100;
    const int h = 3 * Q;
    Panel2->resize(Panel2->width(), h);
    MellanPanel->resize(MellanPanel->width(), h + M);
    Panel1->resize(Panel1->width(), h + 2 * M);
    Panel1->move(M / 2, Escapepanel->y() - Panel1->height());
    const int upper = (h + 5) / 11 - 2;
    const int lower = (6 * h + 5) / 11 - 2;
    for (int t = 1; t <= 40; ++t)
        square(t)->setGeometry(Panel2->width() - ((40 - t) % 20 + 1) * P, t <= 20 ? upper : lower, Q, Q);
    Label1->adjustSize();
    Label1->move(M, h / 2 + (h / 2 - Label1->height()) / 2);
    Label2->move(M, P / 5 + (h / 2 - Label2->fontMetrics().height()) / 2);
}

void TFalska::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!playing_)
        Edit1->setFocus();
    activateWindow();
}

void TFalska::nameEntered(const QString &name)
{
    playing_ = true;
    state_.PlayerNames[1] = name.left(20);
    Panel3->hide();
    Label2->setText(name);
    Label2->adjustSize();
    Panel1->show();
    AntalPanel->show();
    for (QPushButton *b : SpeedButtons)
        b->show();
    setFocus();
    NyPost();
}

void TFalska::NyPost()
{
    NextPanel->hide();
    SpeedPanel1->hide();
    MatchCount = 0;
    for (int i = 0; i < 5; ++i) {
        const int f = state_.DataFileIndex;
        const int n = services::haemta_slumptal(state_, state_.DrawPositions[f], f);
        const services::Item item = services::readItem(state_, state_.CurrentDataFile, n);
        lines_[i] = duelLine(*game_, item.field(1), item.field(2), item.field(3));
        if (lines_[i].hasProperty)
            ++MatchCount;
        lineLabels_[i]->setText(lines_[i].text);
        lineLabels_[i]->adjustSize();
        RSvar[i]->setText(lines_[i].correction);
        RSvar[i]->adjustSize();
        ord[i]->setText(lines_[i].red);
        ord[i]->adjustSize();
        ord[i]->move(RSvar[i]->x() + services::textWidth(RSvar[i]->font(), lines_[i].correction), RSvar[i]->y());
        RSvar[i]->hide();
        ord[i]->hide();
        lineLabels_[i]->show();
    }
    turnJudged_ = false;
    setCountButtonsEnabled(true);
    Panel1->show();
    AntalPanel->show();
    InstruktionsLabel->show();
    InstruktionsLabel2->show();
}

void TFalska::setCountButtonsEnabled(bool enabled)
{
    for (QPushButton *b : SpeedButtons)
        b->setEnabled(enabled);
}

void TFalska::Kollasvar(int chosen)
{
    // A turn is judged once: whatever brought the buttons back, its squares are given.
    if (turnJudged_ || score_.over)
        return;
    turnJudged_ = true;
    const CountVerdict v = judgeCount(score_, chosen, MatchCount);
    if (!v.right) {
        SpeedPanel1->move(MatchCount * AntalPanel->height(), 0);
        SpeedPanel1->setText(QString::number(MatchCount));
        SpeedPanel1->show();
        SpeedPanel1->raise();
    }
    for (int t = v.firstSquare; t <= v.lastSquare; ++t)
        paintBackground(square(t), kYellow);
    setCountButtonsEnabled(false);
    for (int i = 0; i < 5; ++i) {
        if (!lines_[i].corrected)
            continue;
        lineLabels_[i]->hide();
        RSvar[i]->show();
        ord[i]->setVisible(!lines_[i].red.isEmpty());
    }
    if (score_.over)
        Avslutning();
    else if (!v.right)
        NextPanel->show();
    else
        NyPost();
}

void TFalska::Avslutning()
{
    NextPanel->hide();
    BildPanelen->show();
    BildPanelen->raise();
    praise_.panel->hide();
    if (state_.RunMode == RunMode::Practice) {
        if (services::praiseFileIndex(state_, services::praiseFileName(state_)) > 0) {
            const QString name = state_.PlayerNames[1];
            if (score_.pupilWon)
                praise_.show({QStringLiteral("Congratulations ") + name + QStringLiteral(" !")}, M);
            else
                praise_.show({QStringLiteral("Sorry, ") + name + QLatin1Char('.'), QStringLiteral("You lost against the computer.")}, M);
        }
    }
    showPauseBar(true);
}

void TFalska::showPauseBar(bool focusLeave)
{
    setCountButtonsEnabled(false);
    Escapepanel->offer(focusLeave ? Button4 : Button3);
}

void TFalska::NextPanelClick()
{
    if (NextPanel->isVisible() && !Escapepanel->isVisible())
        NyPost();
}

void TFalska::Button3Click()
{
    Escapepanel->hide();
    setFocus();
    if (score_.over) {
        for (QLabel *l : ord)
            l->hide();
        BildPanelen->hide();
        praise_.panel->hide();
        score_ = {};
        for (QFrame *q : squares_)
            paintBackground(q, kBlue);
        NyPost();
        return;
    }
    // Back to the turn as it was: a count already judged stays judged.
    setCountButtonsEnabled(!turnJudged_);
}

void TFalska::Button4Click() { close(); }

void TFalska::keyPressEvent(QKeyEvent *e)
{
    if (!playing_) {
        // Before the name: Escape leaves, as it does in the name box.
        if (e->key() == Qt::Key_Escape)
            close();
        return;
    }
    // From here the form sees every key, and keeps them all.
    if (Escapepanel->isVisible()) {
        Escapepanel->pressKey(e);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        showPauseBar(false);
        return;
    }
    const QString t = e->text();
    if (t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('5')) {
        if (SpeedButtons[0]->isEnabled())
            Kollasvar(t[0].digitValue());
        return;
    }
    if (e->key() == Qt::Key_N && NextPanel->isVisible())
        NextPanelClick();
}

} // namespace games

// The menus open this form by its class name.
namespace games {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("TFalska", [](ProgramState &s, QWidget *parent) {
    return new TFalska(s, parent);
});

} // namespace
} // namespace games
