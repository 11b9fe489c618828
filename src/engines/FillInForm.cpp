/*
 * A fill-in exercise: an optional model sentence with marked words, then an answer sentence whose
 * gaps (text between `<` and `>`) become one or two borderless answer boxes inside the line. The
 * constructor builds every control hidden, and createControls lays out the button row and shows
 * the first item. ExerciseForm's flow then calls presentItem, which clears the labels and lays out
 * the item through showItem and layOutLine. Enter in a box runs judge, which lets series_ give the
 * verdict, shows it in place of the box and hands it to carryOut. When the verdict asks for the
 * next part, judge opens the second box. activeBox_ is the box being typed in; the lamp, help and
 * resume all act on it.
 */
#include "engines/FillInForm.h"
#include "engines/Shell.h"

#include "core/ProgramState.h"
#include "controls/Look.h"
#include "controls/ProgressSquares.h"
#include "diagnosis/DiagnosisRules.h"
#include "core/Catalogue.h"
#include "core/FormRegistry.h"
#include "platform/FormScaling.h"
#include "platform/Screen.h"
#include "services/AnswerChecking.h"
#include "services/TextLayout.h"
#include "worksheets/WorksheetQueueWindow.h"
#include "worksheets/WorksheetItems.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace engines {

using namespace look;

namespace {

// The pool of labels the sentence is cut into; once all eleven are used, layOutLine drops any
// further pieces rather than growing the pool.
constexpr int kSentenceLabels = 11; // Label3 .. Label13

// Every label starts hidden; presentItem and layOutLine show only the ones an item uses.
QLabel *makeLabel(QWidget *parent, const QString &name, const QFont &font, const QColor &colour)
{
    QLabel *l = look::makeLabel(parent, name, font, colour);
    l->hide();
    return l;
}

} // namespace

FillInForm::FillInForm(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent),
      series_(state, diagnosis::dataFileProgramNumber(state.currentDataFile)),
      program_(diagnosis::dataFileProgramNumber(state.currentDataFile))
{
    setObjectName(QStringLiteral("Skrivinf"));
    // The sentence font is 19 design pixels scaled by the pupil's scale setting; lineHeight_,
    // taken from it below, sets every vertical distance in the layout.
    const QFont sentenceFont = arialPixels(platform::scaled(19, state_.scalePercent), true);
    for (int i = 0; i < kSentenceLabels; ++i)
        sentence_.push_back(makeLabel(stage_, QStringLiteral("Label%1").arg(i + 3), sentenceFont, kNavy));
    gapAnswer1_ = makeLabel(stage_, QStringLiteral("Label14"), sentenceFont, kMaroon);
    gapAnswer2_ = makeLabel(stage_, QStringLiteral("Label15"), sentenceFont, kMaroon);
    help1_ = makeLabel(stage_, QStringLiteral("Label16"), sentenceFont, kGreen);
    help2_ = makeLabel(stage_, QStringLiteral("Label17"), arialPixels(platform::scaled(17, state_.scalePercent), true), kGreen);
    for (int i = 0; i < 2; ++i)
        worksheetPreview_[i] = makeLabel(stage_, QStringLiteral("WorksheetLine%1").arg(i + 1), sentenceFont, kBlue);
    lineHeight_ = QFontMetrics(sentenceFont).height();

    // Edit1 and Edit2; each captures its own number, so Enter and Escape reach judge(1) or
    // judge(2) and pause(1) or pause(2).
    for (int i = 1; i <= 2; ++i) {
        // Borderless, with a line to write on in the sentence itself.
        auto *e = new AnswerBox(stage_, QStringLiteral("Edit%1").arg(i), sentenceFont, 0, AnswerBox::Look::Line);
        // The filter does not consume the key; it only records in activeBox_ which box was typed
        // in last.
        e->installEventFilter(this); // which box the pupil types in
        e->hide();
        connect(e, &AnswerBox::answered, this, [this, i] { judge(i); });
        connect(e, &AnswerBox::pauseAsked, this, [this, i] { pause(i); });
        (i == 1 ? answerBox1_ : answerBox2_) = e;
    }
    // The lamp follows the typing only while it is on, and only for the box it currently judges.
    connect(answerBox1_, &QLineEdit::textChanged, this, [this] { if (lampOn_ && activeBox_ == 1) recolourLamp(); });
    connect(answerBox2_, &QLineEdit::textChanged, this, [this] { if (lampOn_ && activeBox_ == 2) recolourLamp(); });

    const int buttonPx = platform::scaled(16, state_.scalePercent);
    lampButton_ = new QPushButton(stage_);
    lampButton_->setIcon(QIcon(look::lampGlyph(platform::scaled(22, state_.scalePercent))));
    lampButton_->setIconSize(QSize(platform::scaled(22, state_.scalePercent), platform::scaled(22, state_.scalePercent)));
    lampButton_->setObjectName(QStringLiteral("lampknapp"));
    lampButton_->setToolTip(QStringLiteral("Show whether a letter is wrong."));
    rulesButton_ = useRulesButton(program_, QStringLiteral("regelknapp"));
    helpButton_ = new QPushButton(QStringLiteral("&Help"), stage_);
    helpButton_->setObjectName(QStringLiteral("bitbtn2"));
    for (QPushButton *b : {lampButton_, rulesButton_, helpButton_}) {
        b->setFont(arialPixels(buttonPx, true));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus); // the focus stays in the sentence
        b->hide();
    }
    // The lamp itself: clicking it is caught in eventFilter and switches it off (onLampClicked).
    lamp_ = new RoundedBox(stage_, kLime, true);
    lamp_->setObjectName(QStringLiteral("LampShape"));
    lamp_->setToolTip(QStringLiteral("Click to switch the lamp off."));
    lamp_->installEventFilter(this);
    lamp_->hide();

    connect(lampButton_, &QPushButton::clicked, this, &FillInForm::onLampButton);
    connect(helpButton_, &QPushButton::clicked, this, &FillInForm::onHelpButton);
    if (worksheetPanel())
        worksheetPanel()->setArrowKeysStepCount(true);
    // Lays out the shared opening and the button row, then shows the first item.
    createControls();
}

// Runs for each opening: it resets the lamp, labels and mode-dependent buttons before
// startOpening, then places the button row relative to the instruction that startOpening has laid
// out.
void FillInForm::createControls()
{
    lampOn_ = false;
    startFirstItem();
    clearLabels();
    state_.programNumber = static_cast<std::uint16_t>(program_);
    const RunMode mode = state_.runMode;
    rulesButton_->setVisible(mode == RunMode::Practice && offersRules(program_));
    const bool swedish = core::usesSwedishCaptions(program_);
    lampAllowed_ = core::offersLamp(program_);
    lampButton_->setVisible(lampAllowed_ && isLearning(mode));
    lamp_->hide();
    // A worksheet needs an instruction line; this default is used only when none has been set.
    if (isWorksheet(mode) && state_.worksheetInstruction.isEmpty())
        state_.worksheetInstruction = QStringLiteral("Translate.");
    startOpening(swedish);
    sentenceLeft_ = instructionRect().x();

    // The button row under the sentence.
    const int rowTop = instructionRect().bottom() + 8 * lineHeight_;
    const int bh = platform::scaled(30, state_.scalePercent);
    lampButton_->setGeometry(sentenceLeft_, rowTop, bh + margin_, bh);
    rulesButton_->setGeometry(lampButton_->geometry().right() + margin_, rowTop, platform::scaled(90, state_.scalePercent), bh);
    // Without the Rules button the Help button moves up next to the lamp button, at half the usual
    // margin.
    helpButton_->setGeometry((!rulesButton_->isHidden() ? rulesButton_->geometry().right() + margin_ : lampButton_->geometry().right() + margin_ / 2),
                         rowTop, platform::scaled(90, state_.scalePercent), bh);
    helpButton_->setText(QStringLiteral("&Help"));
    help1_->move(sentenceLeft_, rowTop + bh + lineHeight_);
    // The second help stands one and a half lines below the first.
    help2_->move(sentenceLeft_, help1_->y() + 3 * lineHeight_ / 2);
    goToNextItem();
}

// Resets an item's screen: sentenceUsed_ back to 0 lets layOutLine reuse the pool from its first
// label, activeBox_ back to 1 makes the first gap the one typed in, and afterGap_ is cleared for
// the new sentence.
void FillInForm::clearLabels()
{
    for (QLabel *l : sentence_) {
        l->hide();
        l->clear();
    }
    for (QLabel *l : {gapAnswer1_, gapAnswer2_, help1_, help2_, worksheetPreview_[0], worksheetPreview_[1]}) {
        l->hide();
        l->clear();
    }
    for (QLineEdit *e : {answerBox1_, answerBox2_}) {
        e->hide();
        e->clear();
    }
    answerBox1_->setEnabled(false);
    helpButton_->hide();
    helpButton_->setEnabled(false);
    activeBox_ = 1;
    sentenceUsed_ = 0;
    afterGap_[0] = afterGap_[1] = nullptr;
}

// Cuts one line into labels placed left to right from sentenceLeft_ and returns the x where the
// line ends. On an answer line, bracketed text is thrown away and replaced by the next box. On a
// model line, bracketed text becomes a green label. gapIndex runs on across both lines of a
// sentence. For example, "Ich <bin>." gives a label "Ich ", then box 1 as wide as "bin" plus "ww",
// then a label "." recorded as afterGap_[0].
int FillInForm::layOutLine(const QString &text, int top, bool answerLine, bool oneLineModel, int &gapIndex)
{
    const FillInItem &item = series_.item();
    int x = sentenceLeft_;
    QString piece;
    auto flush = [&](bool marked) {
        if (piece.isEmpty() || sentenceUsed_ >= sentence_.size())
            return;
        QLabel *l = sentence_[sentenceUsed_++];
        l->setText(piece);
        // Answer lines are navy throughout. On a model line, marked words are green, and the other
        // words are navy when the model has no marks at all, else blue.
        const QColor c = answerLine ? kNavy : (marked ? kGreen : (oneLineModel ? kNavy : kBlue));
        setTextColour(l, c);
        l->adjustSize();
        l->move(x, top);
        l->show();
        x += l->width();
        // Only the first label after each gap is kept; showAnswer uses it to close up a following
        // full stop or question mark.
        if (answerLine && gapIndex > 0 && !afterGap_[gapIndex - 1])
            afterGap_[gapIndex - 1] = l;
        piece.clear();
    };
    for (const QChar c : text) {
        if (c == QLatin1Char('<')) {
            flush(false);
        } else if (c == QLatin1Char('>')) {
            if (answerLine && gapIndex >= 2) {
                // A third gap is dropped together with its text, since only two boxes exist.
                piece.clear(); // only two boxes: the series never gives a line with more gaps
            } else if (answerLine) {
                // The gap: an edit box as wide as the answer and a little more.
                const int g = gapIndex++;
                QLineEdit *e = box(g + 1);
                const QString &answer = item.answers[static_cast<std::size_t>(g)];
                // The box allows ten more characters than the answer; the answer label is parked
                // at the same spot so showAnswer can replace the box exactly.
                const int w = services::textWidth(e->font(), answer) + services::textWidth(e->font(), QStringLiteral("ww"));
                e->setGeometry(x, top, w, lineHeight_);
                e->setMaxLength(int(answer.size()) + 10);
                QLabel *shown = g == 0 ? gapAnswer1_ : gapAnswer2_;
                shown->move(x, top);
                x += w;
                piece.clear();
            } else {
                flush(true);
            }
        } else {
            piece += c;
        }
    }
    flush(false);
    return x;
}

// Lays out the model sentence (layout 2 only) and the answer sentence. In worksheet mode it shows
// a two-line preview instead and places no boxes.
void FillInForm::showItem()
{
    const FillInItem &item = series_.item();
    const QRect instruction = instructionRect();
    const int IB = instruction.bottom();
    const int L = lineHeight_;
    const int left = sentenceLeft_;
    // Break at the design width, measured in the design font.
    const int right = left + (platform::scaled(500, state_.scalePercent) - left) * 100 / std::max<int>(1, state_.scalePercent);
    int dummy = 0;
    if (item.layout == 2) {
        // The code reads the first two entries, so it relies on breakIntoLines returning two
        // strings even when the second is empty.
        const QStringList model = services::breakIntoLines(item.modelLine, right - left, 2, services::exercisePointSize(state_.programNumber));
        const QString m1 = model[0], m2 = model[1];
        const int marks = int(item.modelLine.count(QLatin1Char('<')));
        if (m2.isEmpty()) {
            layOutLine(m1, IB + 2 * L, false, marks == 0, dummy);
        } else {
            const int top1 = instruction.y() + 2 * instruction.height();
            // A two-line model with a single mark on its first line puts its second line two line
            // heights below the instruction; otherwise the second line follows the first by 4/3 of
            // a line.
            const int top2 = marks == 1 && m1.contains(QLatin1Char('<')) ? IB + 2 * L : top1 + 4 * L / 3;
            layOutLine(m1, top1, false, false, dummy);
            layOutLine(m2, top2, false, false, dummy);
        }
    }
    const QStringList answer = services::breakIntoLines(item.answerLine, right - left, 2, services::exercisePointSize(state_.programNumber));
    const QString a1 = answer[0], a2 = answer[1];
    if (isWorksheet(state_.runMode)) {
        // A preview: the sentence with its answers in brackets.
        worksheetPreview_[0]->setText(a1);
        worksheetPreview_[1]->setText(a2);
        worksheetPreview_[0]->adjustSize();
        worksheetPreview_[1]->adjustSize();
        // The preview lines stand at fixed design heights, and the second is shown only when the
        // sentence broke.
        worksheetPreview_[0]->move(left, platform::scaled(225, state_.scalePercent));
        worksheetPreview_[1]->move(left, platform::scaled(260, state_.scalePercent));
        worksheetPreview_[0]->show();
        worksheetPreview_[1]->setVisible(!a2.isEmpty());
        return;
    }
    int gap = 0;
    const int top1 = IB + 4 * L;
    const int end1 = layOutLine(a1, top1, true, false, gap);
    const int gapsOnFirst = gap;
    int end2 = end1;
    if (!a2.isEmpty()) {
        // When the only gap sits on the first line, the second line moves down a little further
        // (1.5 lines instead of 4/3), leaving room under the answer.
        const int top2 = top1 + (item.gapCount == 1 && gapsOnFirst == 1 ? 3 * L / 2 : 4 * L / 3);
        end2 = layOutLine(a2, top2, true, false, gap);
    }
    // The lamp stands at the end of the line that holds the first gap, the
    // box it judges, also when the sentence puts that gap on its second line.
    const int lampSize = L * 2 / 3;
    lamp_->setGeometry((gapsOnFirst >= 1 ? end1 : end2) + margin_, answerBox1_->y() + 3, lampSize, lampSize);
}

// Returns false when the series has no item left, which tells ExerciseForm to leave.
bool FillInForm::presentItem()
{
    const RunMode mode = state_.runMode;
    if (mode == RunMode::Practice && lampButton_->isVisible())
        lampButton_->setEnabled(true);
    clearLabels();
    if (isTest(mode))
        helpButton_->hide();

    const FillInItem &item = series_.nextItem();
    // nextItem returns a reference even at the end of the file, so hasItem must be checked before
    // the item is used.
    if (!series_.hasItem())
        return false;
    if (item.helps.size() >= 1) {
        help1_->setText(item.helps.value(0));
        help1_->adjustSize();
        help2_->setText(item.helps.value(1));
        help2_->adjustSize();
        helpButton_->setVisible(isLearning(mode));
        helpButton_->setEnabled(true);
        // nextHelp_ is 1 when the first help is next, 2 when the second is, and 0 when the item
        // has none.
        nextHelp_ = 1;
    } else {
        helpButton_->hide();
        nextHelp_ = 0;
    }
    showItem();
    if (isWorksheet(mode)) {
        answerBox2_->setEnabled(false);
        lampButton_->hide();
        return true;
    }
    for (int b = 1; b <= series_.item().gapCount; ++b)
        box(b)->setEnabled(true);
    // The second gap shows its line from the start; it takes typing in its turn.
    if (series_.item().gapCount == 2) {
        answerBox2_->show();
        answerBox2_->setEnabled(false);
    }
    if (isLearning(mode) && lamp_->isHidden() && lampAllowed_)
        lampButton_->show();
    offerAnswerBox(answerBox1_);
    rulesButton_->setEnabled(true);
    helpButton_->setEnabled(nextHelp_ != 0);
    return true;
}

// Replaces box `b` with a label holding `text` in `colour` and disables the box, so the gap cannot
// be answered twice.
void FillInForm::showAnswer(int b, const QString &text, const QColor &colour)
{
    QLineEdit *e = box(b);
    QLabel *shown = b == 1 ? gapAnswer1_ : gapAnswer2_;
    shown->setText(text);
    setTextColour(shown, colour);
    shown->adjustSize();
    shown->move(e->pos());
    shown->show();
    e->hide();
    e->setEnabled(false);
    // A full stop or question mark follows the answer closely.
    if (QLabel *after = afterGap_[b - 1]; after && (after->text() == QLatin1String(".") || after->text() == QLatin1String("?"))
        && after->y() == shown->y())
        after->move(shown->geometry().right() + 5, after->y());
}

// Judges gap `b` through the series and shows that gap's verdict. The question number is read
// before judging because the series may already move on, and carryOut must count the question just
// answered.
void FillInForm::judge(int b)
{
    const FillInItem &item = series_.item();
    QLineEdit *e = box(b);
    const QString typed = e->text();
    const bool oneGap = item.gapCount <= 1;
    if (b == 1 && state_.runMode == RunMode::Practice && oneGap)
        lampButton_->setEnabled(false);
    if (b == 2 && isLearning(state_.runMode))
        lampButton_->setEnabled(false);
    inFirstBox_ = b == 1;
    // Set before judging, so help focus, lamp colouring and pause all refer to the second gap from
    // now on.
    activeBox_ = 2;
    // The series judges; the screen shows its verdict.
    const int answered = state_.questionNumber;
    const Outcome o = b == 1 ? series_.judgeFirstGap(typed) : series_.judgeSecondGap(typed);
    // Each gap shows its own answer's verdict: a right second answer stays
    // green even when the wrong first gap makes the item wrong.
    if (o.partRight)
        showAnswer(b, typed, kGreen);
    else // "no article" is shown as a dash, not as nothing
        showAnswer(b, o.correctAnswer.isEmpty() ? QStringLiteral("–") : o.correctAnswer, kMaroon);
    if (!o.right) {
        rulesButton_->setEnabled(false);
        helpButton_->setEnabled(false);
    }
    carryOut(o, answered);
    // Runs after carryOut, so the second box opens only when the verdict asks for it, with the
    // first box disabled.
    if (o.askNextPart) {
        answerBox1_->setEnabled(false);
        answerBox2_->show();
        answerBox2_->setEnabled(true);
        answerBox2_->setFocus();
    }
}

void FillInForm::pause(int b)
{
    // Recorded so that resumeAnswering and answeringPaused know which gap the pupil was in.
    inFirstBox_ = b == 1;
    // In a test a pause from the second box leaves the focus where it was.
    pauseSeries(b == 1 || isLearning(state_.runMode));
}

// The lamp is hidden only when the pause came from the second box; lampOn_ is cleared either way.
void FillInForm::answeringPaused()
{
    lampOn_ = false;
    if (!inFirstBox_)
        lamp_->hide();
    answerBox1_->setEnabled(false);
    answerBox2_->setEnabled(false);
    helpButton_->hide();
}

void FillInForm::seriesEnded()
{
    helpButton_->hide();
    rulesButton_->hide();
}

void FillInForm::seriesRestarted()
{
    lamp_->setVisible(lampOn_ && isLearning(state_.runMode));
    lampButton_->setVisible(!lampOn_ && lampAllowed_ && isLearning(state_.runMode));
    rulesButton_->setVisible(state_.runMode == RunMode::Practice && offersRules(program_));
}

// A resume from the start, or one paused in the first gap, goes back to box 1; otherwise it goes
// back to box 2.
void FillInForm::resumeAnswering(bool fromStart)
{
    focusBox(fromStart || inFirstBox_ ? 1 : 2);
}

void FillInForm::focusBox(int b)
{
    QLineEdit *e = box(b);
    e->show();
    e->setEnabled(true);
    e->setFocus();
}

// Shows help1_ and then help2_. The button hides after the second help, and it is disabled after
// the first when the item has only one. Each use is counted by series_.helpTaken, and the focus
// goes back to the active box if it can take it.
void FillInForm::onHelpButton()
{
    if (nextHelp_ == 2)
        helpButton_->hide();
    (nextHelp_ == 1 ? help1_ : help2_)->show();
    if (series_.item().helpCount == 1)
        helpButton_->setEnabled(false);
    else
        ++nextHelp_;
    series_.helpTaken();
    QLineEdit *e = box(activeBox_);
    if (e->isVisible() && e->isEnabled())
        e->setFocus();
}

// Lime while the typed text can still turn into the expected answer, with that gap's comparison
// rule; red otherwise.
void FillInForm::recolourLamp()
{
    const int b = activeBox_;
    const auto gap = static_cast<std::size_t>(b - 1);
    const QString expected = series_.item().answers[gap];
    lamp_->setColour(services::typedCanStillBeRight(series_.currentItem(), box(b)->text(), expected, series_.item().comparisons[gap])
                         ? kLime
                         : kRed);
}

// Switching the lamp on counts as taking help; either way the button hides, and the lamp is
// switched off by clicking it.
void FillInForm::onLampButton()
{
    lampButton_->hide();
    lampOn_ = !lampOn_;
    series_.setLampOn(lampOn_);
    if (lampOn_) {
        recolourLamp();
        lamp_->show();
        series_.helpTaken();
    } else {
        lamp_->hide();
    }
    focusBox(activeBox_);
}

void FillInForm::onLampClicked()
{
    lamp_->hide();
    lampOn_ = false;
    series_.setLampOn(false);
    if (lampAllowed_)
        lampButton_->show();
}

// A press on the lamp is consumed; key presses in the boxes pass on after activeBox_ is updated.
bool FillInForm::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == lamp_ && e->type() == QEvent::MouseButtonPress) {
        onLampClicked();
        return true;
    }
    if ((watched == answerBox1_ || watched == answerBox2_) && e->type() == QEvent::KeyPress)
        activeBox_ = watched == answerBox1_ ? 1 : 2;
    return ExerciseForm::eventFilter(watched, e);
}

// Writes the item's question and answer lines to the worksheet after the item's prefix.
// `lines.answers.value(i)` yields an empty string where a question has no answer.
void FillInForm::writeCurrentItem(worksheets::Choice how)
{
    const QString prefix = worksheets::beginItem(state_.worksheet);
    const WorksheetLines lines = fillInWorksheetLines(series_.item(), prefix, how == worksheets::Choice::ByComputer);
    for (int i = 0; i < lines.questions.size(); ++i)
        worksheets::addLines(state_.worksheet, lines.questions[i], lines.answers.value(i));
}

} // namespace engines

// The menus open this form by its class name.
namespace engines {
namespace {

// Runs during static initialisation, so the form is registered under its class name before any
// menu asks for it.
[[maybe_unused]] const bool kRegistered = core::registerForm("FillInForm", [](ProgramState &s, QWidget *parent) {
    return new FillInForm(s, parent);
});

} // namespace
} // namespace engines
