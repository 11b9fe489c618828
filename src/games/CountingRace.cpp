/*
 * The counting duel. A pupil types a name, then each turn shows five lines drawn from the data
 * file and the pupil picks how many of them have the game's property, from 0 to 5. A right count
 * fills squares of the pupil's row on a 40-square board, and a wrong count fills the computer's
 * row; the first row to fill its twentieth square ends the series. The constructor builds every
 * widget once, createControls picks the game and calls beginSeries for the layout, nameEntered
 * starts play, and judgeChosenCount either ends the series, waits for Next or draws the next turn.
 * The flags score_, turnJudged_ and playing_ and the visibility of the pause bar decide which
 * clicks and keys count.
 */
#include "games/CountingRace.h"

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

// Each entry ties a program number to the heading, the question, the word an item's second field
// must equal to count as a match, and whether it is the false-friends variant that corrects lines
// lacking the property.
constexpr DuelGame kDuelGames[] = {
    {25001, "False Friends", "How many correct translations?", "SANT", true},
    {31081, "Duel", "How many -s are pronounced [z]?", "Z", false},
};

} // namespace

// An unknown program number falls back to the second entry, so the result always refers to a table
// entry and game_ never dangles.
const DuelGame &duelGameOf(int program)
{
    for (const DuelGame &g : kDuelGames)
        if (g.program == program)
            return g;
    return kDuelGames[1];
}

// The comparison trims and upper-cases field2 first, so "sant " and "SANT" both match the target
// word "SANT". Only lines whose state the game wants to show differently get a correction, and
// only then is corrected set.
DuelLine duelLine(const DuelGame &game, const QString &field1, const QString &field2, const QString &field3)
{
    DuelLine l;
    l.text = field1;
    l.hasProperty = field2.trimmed().toUpper() == QLatin1String(game.targetWord);
    l.correction = field1;
    if (game.falseFriends && !l.hasProperty) {
        // The offered translation gives way to the right one.
        const int eq = field1.indexOf(QLatin1Char('='));
        // Keeps field1 up to and including its first '=' and adds a space; field3 follows in red.
        // For example "a = b" with field3 "c" gives the correction "a = " and the red word "c".
        // Without an '=', the whole field1 plus a space is kept.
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

// Only one side moves per call, by matchCount squares, and it stops at square 20 of its row. For
// example, a pupil at 17 who answers right with matchCount 5 reaches min(20, 22) = 20, squares
// 18..20 are painted and pupilWon is set. A computer at 3 after a wrong answer with matchCount 2
// gets squares 24..25.
CountVerdict judgeCount(DuelScore &score, int chosen, int matchCount)
{
    CountVerdict v;
    v.right = chosen == matchCount;
    // A side's row ends at its twentieth square, however many the last turn brings.
    int &side = v.right ? score.pupil : score.computer;
    // The computer's row is numbered 21..40, so a wrong answer shifts its squares by one row.
    const int offset = v.right ? 0 : kRowSquares;
    const int reached = std::min(kRowSquares, side + matchCount);
    // With matchCount 0, firstSquare ends up one past lastSquare, so the caller's loop paints
    // nothing.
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

CountingRace::CountingRace(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state)
{
    setObjectName(QStringLiteral("CountingRace"));
    // Keeps the margin unit at least 1 even when the state holds 0, so sizes built from margin_
    // never collapse.
    margin_ = std::max<int>(1, state_.marginUnit);
    stage_ = fullScreenStage(this);
    // Every later geometry is a fraction of these two stage sizes.
    stageWidth_ = stage_->width();
    stageHeight_ = stage_->height();

    const int pc = state_.scalePercent;
    const QFont lineFont = arialPixels(platform::scaled(20, pc), true);
    const QFont instructionFont = arialPixels(platform::scaled(17, pc), true);

    heading_ = HeadingBox::create(stage_);
    instructionLabel_ = makeLabel(stage_, QStringLiteral("InstruktionsLabel"), instructionFont, kGreen);
    const char *lineNames[] = {"line1", "line2", "line3", "line4", "line5"};
    const char *redNames[] = {"markedWord1", "markedWord2", "markedWord3", "markedWord4", "markedWord5"};
    for (int i = 0; i < 5; ++i) {
        lineLabels_[i] = makeLabel(stage_, QString::fromLatin1(lineNames[i]), lineFont, kNavy);
        correctionLabels_[i] = makeLabel(stage_, QStringLiteral("RSvar%1").arg(i + 1), lineFont, kNavy);
        markedWordLabels_[i] = makeLabel(stage_, QString::fromLatin1(redNames[i]), lineFont, kRed);
    }
    questionLabel_ = makeLabel(stage_, QStringLiteral("questionLabel"), instructionFont, kGreen);

    countPanel_ = new QFrame(stage_);
    countPanel_->setObjectName(QStringLiteral("countPanel"));
    const QFont countFont = arialPixels(platform::scaled(20, pc), true);
    // There are six buttons, since five lines give at most five matches. Each lambda captures its
    // own n, so the number on a button is the count it judges.
    for (int n = 0; n <= 5; ++n) {
        QPushButton *b = makeButton(countPanel_, QStringLiteral("SpeedButton%1").arg(n + 1), QString::number(n), countFont);
        // Without focus the buttons cannot swallow key presses, so every key goes to
        // keyPressEvent.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, n] { judgeChosenCount(n); });
        countButtons_[n] = b;
    }
    // This label is a child of the count panel. After a wrong answer it is laid over the button of
    // the right count.
    rightCountLabel_ = makeLabel(countPanel_, QStringLiteral("SpeedPanel1"), countFont, kRed);
    rightCountLabel_->setAlignment(Qt::AlignCenter);
    rightCountLabel_->setFrameStyle(QFrame::Box | QFrame::Plain);
    rightCountLabel_->setLineWidth(2);
    paintBackground(rightCountLabel_, kYellow);

    nextButton_ = makeButton(stage_, QStringLiteral("NextPanel"), QStringLiteral("&Next"), arialPixels(platform::scaled(20, pc), true));
    nextButton_->setFocusPolicy(Qt::NoFocus);
    nextButton_->setStyleSheet(QStringLiteral("QPushButton { background: #ff0000; color: #ffff00; border: 2px outset #ff8080; }"));
    connect(nextButton_, &QPushButton::clicked, this, &CountingRace::showNextTurn);

    scoreBoard_ = makePanel(stage_, QStringLiteral("Panel1"), kBlue);
    scoreBoardFrame_ = makePanel(scoreBoard_, QStringLiteral("scoreBoardFrame"), kYellow);
    scoreBoardInner_ = makePanel(scoreBoardFrame_, QStringLiteral("Panel2"), palette().color(QPalette::Button));
    for (int t = 1; t <= 40; ++t) {
        QFrame *q = makePanel(scoreBoardInner_, QStringLiteral("Shape%1").arg(t), kBlue);
        q->setFrameStyle(QFrame::Box | QFrame::Plain);
        // The tag holds the square's 1-based number, the same number judgeCount's firstSquare and
        // lastSquare use.
        q->setProperty("tag", t);
        squares_[t - 1] = q;
    }
    computerLabel_ = makeLabel(scoreBoardInner_, QStringLiteral("Label1"), lineFont, kNavy);
    computerLabel_->setText(QStringLiteral("Computer"));
    pupilLabel_ = makeLabel(scoreBoardInner_, QStringLiteral("Label2"), lineFont, kNavy);

    const PicturePanel picture = PicturePanel::create(stage_);
    picturePanel_ = picture.panel;
    praise_ = PraiseBox::create(stage_);

    namePanel_ = raisedPanel(stage_, QStringLiteral("Panel3"), kNavy);
    namePromptLabel_ = makeLabel(namePanel_, QStringLiteral("Label3"), arialPixels(platform::scaled(20, pc), true), kYellow);
    namePromptLabel_->setText(QStringLiteral("Skriv ditt namn."));
    pressEnterLabel_ = makeLabel(namePanel_, QStringLiteral("Label4"), arialPixels(platform::scaled(17, pc), true), kYellow);
    pressEnterLabel_->setText(QStringLiteral("Tryck Enter."));
    for (QLabel *l : {namePromptLabel_, pressEnterLabel_})
        l->setAlignment(Qt::AlignCenter);
    nameEdit_ = new QLineEdit(namePanel_);
    nameEdit_->setObjectName(QStringLiteral("Edit1"));
    nameEdit_->setFont(arialPixels(platform::scaled(20, pc), true));
    // The name box takes at most 12 characters. Enter hands the name to nameEntered, and Escape
    // closes the form.
    nameBox_ = new NameBox(nameEdit_, namePromptLabel_, 12, this);
    connect(nameBox_, &NameBox::entered, this, &CountingRace::nameEntered);
    connect(nameBox_, &NameBox::escaped, this, &CountingRace::close);

    pauseBar_ = new SummaryBar(stage_, QStringLiteral("pauseBar"),
                                 {{QStringLiteral("Button3"), QStringLiteral("&Continue")},
                                  {QStringLiteral("Button4"), QStringLiteral("&Leave")}},
                                 {arialPixels(platform::scaled(17, pc), true), std::max(3, platform::scaled(3, pc))});
    pauseBar_->show(); // the game opens paused
    continueButton_ = pauseBar_->button(0);
    leaveButton_ = pauseBar_->button(1);
    connect(continueButton_, &QPushButton::clicked, this, &CountingRace::continueGame);
    connect(leaveButton_, &QPushButton::clicked, this, &CountingRace::leaveGame);

    createControls();
}

void CountingRace::createControls()
{
    nextButton_->hide();
    // The program number is derived from the current data file and stored in the shared state
    // before it is used to pick the game.
    state_.programNumber = diagnosis::dataFileProgramNumber(state_.currentDataFile);
    game_ = &duelGameOf(state_.programNumber);
    // Pre-fills the field with the stored name of player 1, cut to the box's 12 characters.
    nameEdit_->setText(state_.playerNames[1].left(12));
    // The score is reset before the layout and before any turn, so a reopened form starts from an
    // empty board.
    score_ = {};
    beginSeries();
    heading_.draw(QString::fromLatin1(game_->heading), {}, {}, margin_);
    questionLabel_->setText(QString::fromLatin1(game_->question));
    questionLabel_->adjustSize();
}

// Lays out everything under the heading in 64ths of the stage width and 48ths of its height. At
// the end it hides every play widget, so only the name panel is left to see.
void CountingRace::beginSeries()
{
    const int pc = state_.scalePercent;
    // Integer division comes first. For example, a width of 1280 gives 20 * 40 = 800 pixels for
    // the heading.
    heading_.place(QRect(margin_, margin_, stageWidth_ / 64 * 40, stageHeight_ / 48 * 8));
    const QRect head = heading_.outer->geometry();

    instructionLabel_->setText(state_.instructionText);
    instructionLabel_->adjustSize();
    const int left = head.left();
    instructionLabel_->move(left, head.bottom() + 1 + instructionLabel_->height() / 2);

    const int lineHeight = lineLabels_[0]->fontMetrics().height();
    int top = instructionLabel_->y() + instructionLabel_->height() * 3 / 2;
    for (int i = 0; i < 5; ++i) {
        for (QLabel *l : {lineLabels_[i], correctionLabels_[i], markedWordLabels_[i]}) {
            l->move(left, top);
            l->resize(l->width(), lineHeight);
        }
        // The line pitch is 6/5 of the line height, e.g. 30 pixels for a 25-pixel line. The
        // correction and the red word share their line's spot.
        top += lineHeight * 6 / 5;
    }
    const int questionTop = lineLabels_[4]->y() + lineHeight * 3 / 2;
    questionLabel_->move(left, questionTop);
    questionLabel_->adjustSize();

    // A count button is a square at least 34 scaled pixels wide, and never smaller than a text
    // line plus half a margin.
    const int bar = std::max(platform::scaled(34, pc), lineHeight + margin_ / 2);
    // The panel is six squares wide, one for each count 0..5. This is why a count n later lands at
    // x = n * bar.
    countPanel_->setGeometry(left, questionTop + questionLabel_->height() * 3 / 2, 6 * bar, bar);
    for (int n = 0; n <= 5; ++n)
        countButtons_[n]->setGeometry(n * bar, 0, bar, bar);
    rightCountLabel_->setGeometry(0, 0, bar, bar);
    nextButton_->setGeometry(countPanel_->geometry().right() + 1 + 3 * margin_, countPanel_->y(),
                           services::textWidth(nextButton_->font(), QStringLiteral("Next")) + 4 * margin_, bar);

    const int barHeight = stageHeight_ / 48 * 4;
    pauseBar_->setGeometry(margin_ / 2, stageHeight_ - barHeight - margin_ / 5, stageWidth_ - margin_, barHeight);
    const int bw = pauseBar_->width() / 4;
    // Three slots of a quarter width each leave the rest as gaps. For a width of 1200: bw = 300,
    // sp = (1200 - 900 + 2) / 4 = 75, Continue sits at 75 and Leave at 450.
    const int sp = (pauseBar_->width() - 3 * bw + 2) / 4;
    continueButton_->setGeometry(sp, margin_ / 2, bw, barHeight - margin_);
    leaveButton_->setGeometry(2 * sp + bw, margin_ / 2, bw, barHeight - margin_);

    // This must come after the pause bar is placed, since the board is stacked right above the
    // bar. The picture and praise panels below use the board's top.
    layOutBoard();

    picturePanel_->setGeometry(margin_ / 2, head.bottom() + 1, stageWidth_ - margin_, scoreBoard_->y() - head.bottom() - 1);
    picturePanel_->findChild<QLabel *>(QStringLiteral("Image1"))->setGeometry(0, 0, picturePanel_->width(), picturePanel_->height());
    praise_.panel->setGeometry(margin_ / 2, scoreBoard_->y() - stageHeight_ / 48 * 5, stageWidth_ - margin_, stageHeight_ / 48 * 5);

    // The name box in the middle of the space under the heading.
    const int boxWidth = std::max(stageWidth_ / 2, services::textWidth(namePromptLabel_->font(), QStringLiteral("Avbryt med Escape.")) + 4 * margin_);
    const int rowHeight = namePromptLabel_->fontMetrics().height() + margin_ / 2;
    // The panel's top lies four rows above the count panel.
    namePanel_->setGeometry((stageWidth_ - boxWidth) / 2, countPanel_->y() - 4 * rowHeight, boxWidth, 4 * rowHeight + 2 * margin_);
    namePromptLabel_->setGeometry(margin_, margin_, boxWidth - 2 * margin_, rowHeight);
    pressEnterLabel_->setGeometry(margin_, margin_ + rowHeight, boxWidth - 2 * margin_, rowHeight);
    nameEdit_->setGeometry(boxWidth / 4, margin_ + 2 * rowHeight + margin_ / 2, boxWidth / 2, rowHeight + margin_ / 2);

    for (QWidget *w : {static_cast<QWidget *>(picturePanel_), static_cast<QWidget *>(praise_.panel),
                       static_cast<QWidget *>(scoreBoard_), static_cast<QWidget *>(countPanel_), static_cast<QWidget *>(instructionLabel_),
                       static_cast<QWidget *>(questionLabel_)})
        w->hide();
    for (int i = 0; i < 5; ++i)
        for (QLabel *l : {lineLabels_[i], correctionLabels_[i], markedWordLabels_[i]})
            l->hide();
    pauseBar_->hide();
    pauseBar_->raise();
}

// The widths are set first, then the heights, which follow from the square size.
void CountingRace::layOutBoard()
{
    scoreBoard_->setGeometry(margin_ / 2, 0, stageWidth_ - margin_, 0);
    scoreBoardFrame_->setGeometry(margin_ / 2, margin_ / 2, scoreBoard_->width() - margin_, 0);
    scoreBoardInner_->setGeometry(margin_ / 2, margin_ / 2, scoreBoardFrame_->width() - margin_, 0);
    const int squaresWidth = scoreBoardInner_->width() - services::textWidth(computerLabel_->font(), QStringLiteral("MMMMMMMM"));
    // A square is 4% of the free width and the step is 5%, both rounded. For a free width of 1000
    // this gives size 40 and step 50, so 20 steps fill the row exactly.
    const int squareSize = (4 * squaresWidth + 50) / 100;
    const int squareStep = (5 * squaresWidth + 50) / 100;
    const int h = 3 * squareSize;
    scoreBoardInner_->resize(scoreBoardInner_->width(), h);
    scoreBoardFrame_->resize(scoreBoardFrame_->width(), h + margin_);
    scoreBoard_->resize(scoreBoard_->width(), h + 2 * margin_);
    scoreBoard_->move(margin_ / 2, pauseBar_->y() - scoreBoard_->height());
    const int upper = (h + 5) / 11 - 2;
    // The two rows sit at about 1/11 and 6/11 of the board height. With h = 120 this gives upper
    // (125)/11 - 2 = 9 and lower 725/11 - 2 = 63.
    const int lower = (6 * h + 5) / 11 - 2;
    for (int t = 1; t <= 40; ++t)
        square(t)->setGeometry(scoreBoardInner_->width() - ((40 - t) % 20 + 1) * squareStep, t <= 20 ? upper : lower, squareSize, squareSize);
    computerLabel_->adjustSize();
    // The computer label is centred in the lower half, beside squares 21..40.
    computerLabel_->move(margin_, h / 2 + (h / 2 - computerLabel_->height()) / 2);
    pupilLabel_->move(margin_, squareStep / 5 + (h / 2 - pupilLabel_->fontMetrics().height()) / 2);
}

void CountingRace::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The name field gets focus only before play. Once play has begun, the dialog keeps the keys.
    if (!playing_)
        nameEdit_->setFocus();
    activateWindow();
}

void CountingRace::nameEntered(const QString &name)
{
    playing_ = true;
    // The stored name is cut to 20 characters, while the board label shows it as entered.
    state_.playerNames[1] = name.left(20);
    namePanel_->hide();
    pupilLabel_->setText(name);
    pupilLabel_->adjustSize();
    scoreBoard_->show();
    countPanel_->show();
    for (QPushButton *b : countButtons_)
        b->show();
    // The dialog takes focus so that digit keys reach keyPressEvent.
    setFocus();
    goToNextItem();
}

void CountingRace::goToNextItem()
{
    nextButton_->hide();
    rightCountLabel_->hide();
    matchCount_ = 0;
    for (int i = 0; i < 5; ++i) {
        const int f = state_.dataFileIndex;
        // The file's draw position in the shared state goes along with every draw, so successive
        // turns continue one sequence of draws.
        const int n = services::drawItemNumber(state_, state_.drawPositions[f], f);
        const services::Item item = services::readItem(state_, state_.currentDataFile, n);
        lines_[i] = duelLine(*game_, item.field(1), item.field(2), item.field(3));
        if (lines_[i].hasProperty)
            ++matchCount_;
        lineLabels_[i]->setText(lines_[i].text);
        lineLabels_[i]->adjustSize();
        correctionLabels_[i]->setText(lines_[i].correction);
        correctionLabels_[i]->adjustSize();
        markedWordLabels_[i]->setText(lines_[i].red);
        markedWordLabels_[i]->adjustSize();
        // The red word starts where the correction's text ends, so the two read as one line.
        markedWordLabels_[i]->move(correctionLabels_[i]->x() + services::textWidth(correctionLabels_[i]->font(), lines_[i].correction), correctionLabels_[i]->y());
        correctionLabels_[i]->hide();
        markedWordLabels_[i]->hide();
        lineLabels_[i]->show();
    }
    turnJudged_ = false;
    setCountButtonsEnabled(true);
    scoreBoard_->show();
    countPanel_->show();
    instructionLabel_->show();
    questionLabel_->show();
}

void CountingRace::setCountButtonsEnabled(bool enabled)
{
    for (QPushButton *b : countButtons_)
        b->setEnabled(enabled);
}

void CountingRace::judgeChosenCount(int chosen)
{
    // A turn is judged once: whatever brought the buttons back, its squares are given.
    if (turnJudged_ || score_.over)
        return;
    turnJudged_ = true;
    const CountVerdict v = judgeCount(score_, chosen, matchCount_);
    look::announceVerdict(this, v.right, QString::number(matchCount_));
    if (!v.right) {
        // The x position is count times bar width: a right count of 3 with a bar of 34 lands at x
        // = 102, over button 3.
        rightCountLabel_->move(matchCount_ * countPanel_->height(), 0);
        rightCountLabel_->setText(QString::number(matchCount_));
        rightCountLabel_->show();
        rightCountLabel_->raise();
    }
    for (int t = v.firstSquare; t <= v.lastSquare; ++t)
        paintBackground(square(t), kYellow);
    setCountButtonsEnabled(false);
    // Corrected lines swap their plain text for the correction. Other lines stay as they were.
    for (int i = 0; i < 5; ++i) {
        if (!lines_[i].corrected)
            continue;
        lineLabels_[i]->hide();
        correctionLabels_[i]->show();
        markedWordLabels_[i]->setVisible(!lines_[i].red.isEmpty());
    }
    // After a wrong answer the turn waits for Next, so the corrections can be read. After a right
    // answer the next turn is drawn at once.
    if (score_.over)
        endSeries();
    else if (!v.right)
        nextButton_->show();
    else
        goToNextItem();
}

void CountingRace::endSeries()
{
    nextButton_->hide();
    picturePanel_->show();
    picturePanel_->raise();
    praise_.panel->hide();
    // Praise is shown only in practice mode, and only when a praise file is found, i.e. its index
    // is above 0.
    if (state_.runMode == RunMode::Practice) {
        if (services::praiseFileIndex(state_, services::praiseFileName(state_)) > 0) {
            const QString name = state_.playerNames[1];
            if (score_.pupilWon)
                praise_.show({QStringLiteral("Congratulations, ") + name + QLatin1Char('!')}, margin_);
            else
                praise_.show({QStringLiteral("Sorry, ") + name + QLatin1Char('.'), QStringLiteral("You lost to the computer.")}, margin_);
        }
    }
    // Leave gets the focus, since a finished series offers a fresh one only through Continue.
    showPauseBar(true);
}

void CountingRace::showPauseBar(bool focusLeave)
{
    // While the bar is up the count buttons are off, which also blocks the digit keys.
    setCountButtonsEnabled(false);
    pauseBar_->offer(focusLeave ? leaveButton_ : continueButton_);
}

void CountingRace::showNextTurn()
{
    // Next counts only while it is shown and no pause is open, so the N key cannot skip a turn
    // from behind the bar.
    if (nextButton_->isVisible() && !pauseBar_->isVisible())
        goToNextItem();
}

void CountingRace::continueGame()
{
    pauseBar_->hide();
    setFocus();
    // After a finished series, Continue clears the score and repaints all 40 squares blue before
    // starting a new turn.
    if (score_.over) {
        for (QLabel *l : markedWordLabels_)
            l->hide();
        picturePanel_->hide();
        praise_.panel->hide();
        score_ = {};
        for (QFrame *q : squares_)
            paintBackground(q, kBlue);
        goToNextItem();
        return;
    }
    // Back to the turn as it was: a count already judged stays judged.
    setCountButtonsEnabled(!turnJudged_);
}

void CountingRace::leaveGame() { close(); }

void CountingRace::keyPressEvent(QKeyEvent *e)
{
    // Until a name is entered, no key but Escape does anything here.
    if (!playing_) {
        // Before the name: Escape leaves, as it does in the name box.
        if (e->key() == Qt::Key_Escape)
            close();
        return;
    }
    // From here the form sees every key, and keeps them all.
    if (pauseBar_->isVisible()) {
        pauseBar_->pressKey(e);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        showPauseBar(false);
        return;
    }
    const QString t = e->text();
    // The first button stands for all six, since setCountButtonsEnabled switches them together.
    // This way a digit counts only while a click would.
    if (t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('5')) {
        if (countButtons_[0]->isEnabled())
            judgeChosenCount(t[0].digitValue());
        return;
    }
    if (e->key() == Qt::Key_N && nextButton_->isVisible())
        showNextTurn();
}

} // namespace games

// The menus open this form by its class name.
namespace games {
namespace {

// The form is registered during static initialisation, under its class name, with a factory that
// builds it for the given state and parent.
[[maybe_unused]] const bool kRegistered = core::registerForm("CountingRace", [](ProgramState &s, QWidget *parent) {
    return new CountingRace(s, parent);
});

} // namespace
} // namespace games
