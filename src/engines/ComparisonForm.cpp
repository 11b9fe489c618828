/*
 * Runs an exercise in which one word is shown and the pupil types two forms of it, one box after
 * the other. ComparisonSeries reads each drawn item into the word, two expected answers and an
 * extra text. Its judgeFirst only notes whether the first box was right without help, and
 * judgeSecond records the item as right only when that note and the second box both hold.
 * ComparisonForm builds the widgets and places them in one of two layouts in createControls.
 * presentItem then opens box 1, judge(1) opens box 2, and judge(2) hands the outcome to the base
 * form's carryOut. activeBox_ tells pausing, resuming, the lamp and the help button which box is
 * waiting.
 */
#include "engines/ComparisonForm.h"

#include "core/Catalogue.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "controls/Look.h"
#include "controls/ProgressSquares.h"
#include "diagnosis/DiagnosisRules.h"
#include "platform/FormScaling.h"
#include "services/AnswerChecking.h"
#include "services/TextLayout.h"
#include "services/DataLayouts.h"
#include "worksheets/WorksheetItems.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace engines {

using namespace look;

int comparisonLayout(int programNumber)
{
    // Only a catalogue layout of 1 gives layout 1; every other value, 3 for example, gives layout
    // 2.
    return core::layoutOf(programNumber) == 1 ? 1 : 2;
}

ComparisonSeries::ComparisonSeries(ProgramState &state, int programNumber)
    : SeriesCore(state, programNumber, layouts::itemCheckOf(programNumber)),
      layout_(comparisonLayout(programNumber))
{
}

// Letter case is forgiven: a comparative typed with a capital ("Neater") is
// the right word, and no comparison item has a name in it.
bool ComparisonSeries::answerRight(const QString &expected, const QString &typed) const
{
    // The verdict comes from judgeAnswer under the comparison rules of the shared layouts table;
    // only its isRight() is used here.
    return judgeAnswer(expected, typed, layouts::layoutOf(core::ItemLayout::Comparison).comparison).isRight();
}

const ComparisonItem &ComparisonSeries::nextItem()
{
    // Cleared for each item so that a right first answer from the previous item cannot count
    // towards this one in judgeSecond.
    firstRight_ = false;
    // Emptied first so that, when drawItem finds nothing, the caller gets an empty word and empty
    // answers rather than the last item's.
    item_ = ComparisonItem{};
    if (drawItem()) {
        item_.word = currentItem().field(1);
        item_.answers = {currentItem().field(2), currentItem().field(3)};
        // A fourth field starting with '&' is not kept, so extra stays empty and in layout 1
        // presentItem keeps the help button hidden.
        if (!currentItem().field(4).startsWith(QLatin1Char('&')))
            item_.extra = currentItem().field(4);
    }
    return item_;
}

Outcome ComparisonSeries::judgeFirst(const QString &typed)
{
    Outcome o;
    // Nothing is recorded yet; the outcome only carries this box's verdict and the correct answer
    // to show.
    o.partRight = answerRight(item_.answers[0], typed);
    o.correctAnswer = item_.answers[0];
    // A first answer given after help counts as wrong for the item as a whole, even though
    // partRight may say it was right.
    firstRight_ = o.partRight && helpUsed() == 0;
    // askNextPart makes carryOut stop after the verdict, squares and counters, so the series waits
    // for the second box.
    o.askNextPart = true;
    return o;
}

Outcome ComparisonSeries::judgeSecond(const QString &typed)
{
    const bool second = answerRight(item_.answers[1], typed);
    // The item is recorded with both parts combined. For example, a right first box and a wrong
    // second one record false, with the second answer as the correction.
    Outcome o = record(second && firstRight_, item_.answers[1], true);
    // Overwritten after record so that judge can show the second correction exactly when the
    // second box alone was wrong.
    o.partRight = second;
    return o;
}

ComparisonForm::ComparisonForm(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent),
      series_(state, diagnosis::dataFileProgramNumber(state.currentDataFile)),
      program_(diagnosis::dataFileProgramNumber(state.currentDataFile))
{
    setObjectName(QStringLiteral("skriv2"));
    // lineHeight_ is taken from this 19-pixel scaled font and later sets the height of the labels,
    // the boxes and the lamps.
    const QFont font = arialPixels(platform::scaled(19, state_.scalePercent), true);
    lineHeight_ = QFontMetrics(font).height();
    questionLabel_ = makeLabel(stage_, QStringLiteral("FrageLabel1"), font, kNavy);
    answerLabel1_ = makeLabel(stage_, QStringLiteral("SvarsLabel1"), font, kMaroon);
    answerLabel2_ = makeLabel(stage_, QStringLiteral("SvarsLabel2"), font, kMaroon);
    swedishLabel_ = makeLabel(stage_, QStringLiteral("SvenskaLabel"), font, kNavy);
    helpLabel_ = makeLabel(stage_, QStringLiteral("HjalpLabel"), arialPixels(platform::scaled(17, state_.scalePercent), true), kNavy);
    // These start hidden; presentItem decides for each item which of them to show.
    for (QLabel *l : {answerLabel1_, answerLabel2_, swedishLabel_, helpLabel_})
        l->hide();
    // Each lambda captures its own i, so judge and pause learn which of the two boxes fired.
    for (int i = 1; i <= 2; ++i) {
        auto *e = new AnswerBox(stage_, QStringLiteral("Edit%1").arg(i), font);
        e->hide();
        connect(e, &AnswerBox::answered, this, [this, i] { judge(i); });
        connect(e, &AnswerBox::pauseAsked, this, [this, i] { pause(i); });
        (i == 1 ? answerBox1_ : answerBox2_) = e;
    }
    // Only the first box gets the answer length limit from the layouts table.
    answerBox1_->setMaxLength(layouts::layoutOf(core::ItemLayout::Comparison).answerLimit);
    for (int i = 1; i <= 2; ++i) {
        // The dividers are plain widgets filled with lime; createControls sets their size.
        auto *bar = new QWidget(stage_);
        bar->setObjectName(QStringLiteral("SkiljeShape%1").arg(i));
        paintBackground(bar, kLime);
        (i == 1 ? divider1_ : divider2_) = bar;
    }
    const int buttonPx = platform::scaled(16, state_.scalePercent);
    // The lamp is made with two lamps, one for each box, and is fed from series_.
    lamp_ = new AnswerLamp(stage_, state_, &series_, 2, QStringLiteral("Lampknapp"), QStringLiteral("Click to switch the lamp off."));
    lamp_->setComparison(layouts::layoutOf(core::ItemLayout::Comparison).comparison);
    lampButton_ = lamp_->button();
    lamp1_ = lamp_->lamp(1);
    lamp2_ = lamp_->lamp(2);
    helpButton_ = new QPushButton(QStringLiteral("&Help"), stage_);
    helpButton_->setObjectName(QStringLiteral("BitBtn2"));
    rulesButton_ = useRulesButton(program_, QStringLiteral("Regelknapp"));
    lampButton_->setFont(arialPixels(buttonPx, true));
    // A loop over the help button alone, set up like the rules button: it never takes focus and
    // stays hidden until presentItem shows it.
    for (QPushButton *b : {helpButton_}) {
        b->setFont(arialPixels(buttonPx, true));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus); // the focus stays in the boxes
        b->hide();
    }
    connect(lampButton_, &QPushButton::clicked, this, &ComparisonForm::onLampButton);
    connect(helpButton_, &QPushButton::clicked, this, &ComparisonForm::onHelpButton);
    // The lamps are recoloured on every keystroke in either box while the lamp is on.
    connect(answerBox1_, &QLineEdit::textChanged, this, [this] { recolourLamps(); });
    connect(answerBox2_, &QLineEdit::textChanged, this, [this] { recolourLamps(); });

    // worksheetPanel() is non-null only in worksheet mode, because the base constructor creates it
    // only then.
    if (worksheetPanel())
        worksheetPanel()->setArrowKeysStepCount(true);
    // Runs last, so every widget above exists before it is placed and the first item is shown.
    createControls();
}

void ComparisonForm::createControls()
{
    startFirstItem();
    // The program number is stored into the shared state as a 16-bit value.
    state_.programNumber = static_cast<std::uint16_t>(program_);
    const int layout = series_.layout();
    // The lamp is allowed only where the catalogue offers it and the run mode is a learning one.
    lamp_->setAllowed(core::offersLamp(program_) && isLearning(state_.runMode));
    if (layout == 2) {
        // The adjectives' own title when the file gives none.
        if (state_.headingLines[1].isEmpty())
            state_.headingLines[1] = QStringLiteral("Komparation av adjektiv");
        // In layout 2 the worksheet header is written without an instruction.
        state_.worksheetInstruction.clear();
    }
    // Called after the default title is set, so that drawHeading and the worksheet title both pick
    // it up.
    startOpening(core::usesSwedishCaptions(program_), true);
    // Only layout 1 shows the instruction.
    showInstruction(layout == 1);

    // Top to bottom: "under X" is 4/3 of X's height below X's top, "under a
    // bar" a third of the height of what stands above it below the bar.
    const int left = instructionRect().x();
    // Worked example: with L = 22 and a label whose top is at 100, under() gives 100 + 4*22/3 =
    // 129. With a bar whose bottom is at 200 under a 22-high label, underBar() gives 207.
    const int L = lineHeight_;
    const int boxHeight = L + platform::scaled(8, state_.scalePercent);
    // The bar is 281 scaled pixels wide and never less than 3 pixels high, however small the
    // scale.
    const QSize bar(platform::scaled(281, state_.scalePercent), std::max(3, platform::scaled(9, state_.scalePercent)));
    moveInstruction(QPoint(left, headingRect().bottom() + 4));
    auto place = [&](QWidget *w, int top, int height) { w->setGeometry(left, top, w->width(), height); };
    auto under = [](const QWidget *w) { return w->y() + 4 * w->height() / 3; };
    auto underBar = [](const QWidget *barWidget, const QWidget *above) { return barWidget->geometry().bottom() + above->height() / 3; };
    // The word sits one and a half instruction heights below the instruction's top.
    place(questionLabel_, instructionRect().y() + 3 * instructionRect().height() / 2, L);
    place(answerBox1_, under(questionLabel_), boxHeight);
    divider1_->resize(bar);
    divider2_->resize(bar);
    const int bh = platform::scaled(30, state_.scalePercent);
    lampButton_->resize(bh + margin_, bh);
    // Layout 1 reads, top to bottom: box 1, answer 1, bar, box 2, answer 2, bar, then the lamp
    // button. Layout 2 puts both boxes first, then a bar, both answers, a bar, the Swedish word,
    // and the lamp button 1.5 button heights below the word's top.
    if (layout == 1) {
        place(answerLabel1_, under(answerBox1_), L);
        place(divider1_, under(answerLabel1_), bar.height());
        place(answerBox2_, underBar(divider1_, answerLabel1_), boxHeight);
        place(answerLabel2_, under(answerBox2_), L);
        place(divider2_, under(answerLabel2_), bar.height());
        place(lampButton_, underBar(divider2_, answerLabel2_), bh);
    } else {
        place(answerBox2_, under(answerBox1_), boxHeight);
        place(divider1_, under(answerBox2_), bar.height());
        place(answerLabel1_, underBar(divider1_, answerBox2_), L);
        place(answerLabel2_, under(answerLabel1_), L);
        place(divider2_, under(answerLabel2_), bar.height());
        place(swedishLabel_, underBar(divider2_, answerLabel2_), L);
        place(lampButton_, swedishLabel_->y() + 3 * bh / 2, bh);
    }
    // The help button starts half a lamp-button width to the right of the lamp button. helpLabel_
    // takes the same spot, so revealed help stands where the button was.
    helpButton_->setGeometry(lampButton_->x() + 3 * lampButton_->width() / 2, lampButton_->y(), platform::scaled(90, state_.scalePercent), bh);
    helpLabel_->move(helpButton_->pos());
    rulesButton_->setGeometry(lampButton_->x(), lampButton_->geometry().bottom() + 10, platform::scaled(90, state_.scalePercent), bh);
    // In worksheet mode the dividers are hidden.
    const bool bars = !isWorksheet(state_.runMode);
    divider1_->setVisible(bars);
    divider2_->setVisible(bars);
    lampButton_->setVisible(lamp_->allowed());
    // The base class's goToNextItem calls presentItem for the first item.
    goToNextItem();
}

bool ComparisonForm::presentItem()
{
    // Each item starts at box 1, whether the previous one ended after its first or its second box.
    activeBox_ = 1;
    for (QLabel *l : {swedishLabel_, answerLabel1_, answerLabel2_, helpLabel_}) {
        l->hide();
        l->clear();
    }
    helpButton_->hide();
    answerBox1_->clear();
    answerBox2_->clear();
    rulesButton_->setVisible(offersRules(program_) && !isWorksheet(state_.runMode));
    const ComparisonItem &item = series_.nextItem();
    // Returning false makes goToNextItem schedule leave().
    if (!series_.hasItem())
        return false;
    questionLabel_->setText(item.word);
    questionLabel_->adjustSize();
    questionLabel_->show();
    answerLabel1_->setText(item.answers[0]);
    answerLabel2_->setText(item.answers[1]);
    answerLabel1_->adjustSize();
    answerLabel2_->adjustSize();
    const bool worksheet = isWorksheet(state_.runMode);
    if (series_.layout() == 1) {
        helpLabel_->setText(item.extra);
        helpLabel_->adjustSize();
        helpButton_->setVisible(!item.extra.isEmpty() && !worksheet);
    } else {
        swedishLabel_->setText(item.extra);
        swedishLabel_->adjustSize();
        swedishLabel_->setVisible(!worksheet);
    }
    // Each box as wide as its answer, and a little more.
    const int extra = platform::scaled(60, state_.scalePercent);
    // Each box is as wide as its expected answer plus the scaled 60, so the box width does not
    // depend on what the pupil types.
    for (int b = 1; b <= 2; ++b)
        box(b)->resize(services::textWidth(box(b)->font(), item.answers[static_cast<std::size_t>(b - 1)]) + extra, box(b)->height());
    // Each lamp is a square two thirds of a line high, a margin to the right of its box and 6
    // pixels below the box's top.
    const int lampSize = lineHeight_ * 2 / 3;
    lamp1_->setGeometry(answerBox1_->geometry().right() + margin_, answerBox1_->y() + 6, lampSize, lampSize);
    lamp2_->setGeometry(answerBox2_->geometry().right() + margin_, answerBox2_->y() + 6, lampSize, lampSize);
    // The lamp button is disabled in judge(2) and enabled again here for each new item in learning
    // modes.
    if (isLearning(state_.runMode))
        lampButton_->setEnabled(true);
    // A worksheet shows both answers as labels and takes no input, so it returns before any box is
    // offered.
    if (worksheet) {
        answerLabel1_->show();
        answerLabel2_->show();
        answerBox1_->hide();
        answerBox2_->hide();
        return true;
    }
    // Box 2 and its lamp stay hidden and disabled until judge(1) opens them, and both lamps start
    // lime.
    answerBox2_->hide();
    answerBox2_->setEnabled(false);
    lamp2_->hide();
    lamp1_->setColour(kLime);
    lamp2_->setColour(kLime);
    // offerAnswerBox enables and shows box 1, giving it focus for every item but the first.
    offerAnswerBox(answerBox1_);
    return true;
}

void ComparisonForm::judge(int b)
{
    // Read before the judging, so the diagnosis counters are updated with the number of the item
    // just answered.
    const int answered = state_.questionNumber;
    if (b == 1) {
        const Outcome o = series_.judgeFirst(answerBox1_->text());
        // The correction stays beside the second box while the pupil answers it.
        answerLabel1_->setVisible(!o.partRight);
        answerBox1_->setEnabled(false);
        activeBox_ = 2;
        answerBox2_->show();
        answerBox2_->setEnabled(true);
        answerBox2_->setFocus();
        // The second lamp appears only when the lamp is on in a learning mode.
        lamp2_->setVisible(lamp_->isOn() && isLearning(state_.runMode));
        recolourLamps();
        // Because askNextPart is set, carryOut announces this part and returns without moving to
        // another item.
        carryOut(o, answered);
        return;
    }
    // The lamp cannot be toggled once the item is finished; presentItem enables it again.
    lampButton_->setEnabled(false);
    const Outcome o = series_.judgeSecond(answerBox2_->text());
    answerLabel2_->setVisible(!o.partRight);
    answerBox2_->setEnabled(false);
    // Reset here as well, so a pause or resume before the next item refers to box 1.
    activeBox_ = 1;
    carryOut(o, answered);
}

void ComparisonForm::pause(int b)
{
    // In a test a pause from the second box leaves the focus where it was.
    pauseSeries(b == 1 || isLearning(state_.runMode));
}

void ComparisonForm::answeringPaused()
{
    // pauseSeries calls this last, after showing the bar; every input on the item is disabled and
    // the help button is hidden.
    lampButton_->setEnabled(false);
    answerBox1_->setEnabled(false);
    answerBox2_->setEnabled(false);
    helpButton_->hide();
}

void ComparisonForm::resumeAnswering(bool fromStart)
{
    // A fresh item resumes at box 1; otherwise the box that was waiting when the pause came is
    // reopened.
    QLineEdit *e = box(fromStart ? 1 : activeBox_);
    e->show();
    e->setEnabled(true);
    e->setFocus();
    if (isLearning(state_.runMode))
        lampButton_->setEnabled(true);
}

void ComparisonForm::seriesEnded()
{
    rulesButton_->hide();
    helpButton_->hide();
}

void ComparisonForm::seriesRestarted()
{
    // The skeleton shows the instruction again; a layout without it keeps
    // it hidden, or it stands squeezed between the heading and the word.
    showInstruction(series_.layout() == 1);
    const bool learning = isLearning(state_.runMode);
    // The lamp button is shown again only when the lamp is allowed and currently off.
    lampButton_->setVisible(lamp_->allowed() && !lamp_->isOn());
    lamp1_->setVisible(lamp_->isOn() && learning);
}

void ComparisonForm::recolourLamps()
{
    // Nothing is coloured while the lamp is off.
    if (!lamp_->isOn())
        return;
    const ComparisonItem &item = series_.item();
    // Each lamp compares its own box with its own expected answer, using the current item's data.
    lamp_->recolour(1, answerBox1_->text(), item.answers[0], series_.currentItem());
    lamp_->recolour(2, answerBox2_->text(), item.answers[1], series_.currentItem());
}

void ComparisonForm::onLampButton()
{
    // The second lamp lights once its box is asked.
    lamp_->toggle([this](int n) { return n == 1 || activeBox_ == 2; });
    recolourLamps();
    // Focus goes back to the waiting box only if it can take input.
    QLineEdit *e = box(activeBox_);
    if (e->isVisible() && e->isEnabled())
        e->setFocus();
}

void ComparisonForm::onHelpButton()
{
    // The help text replaces the button at the same position.
    helpButton_->hide();
    helpLabel_->show();
    QLineEdit *e = box(activeBox_);
    if (e->isVisible() && e->isEnabled())
        e->setFocus();
}

void ComparisonForm::writeCurrentItem(worksheets::Choice)
{
    const ComparisonItem &item = series_.item();
    // Each item is written as the word (one or two lines) followed by a writing line. addLines
    // takes one text for each of two sheets.
    const QString prefix = worksheets::beginItem(state_.worksheet);
    // The word alone, broken for print: the question sheet never shows an answer.
    const QStringList lines = services::breakIntoLines(item.word, 680, 2, services::exercisePointSize(state_.programNumber));
    // A second line, when the word needs one, is written indented by six spaces.
    const QString line1 = lines[0].trimmed(), line2 = lines[1].trimmed();
    worksheets::addLines(state_.worksheet, prefix + line1, prefix + line1);
    if (!line2.isEmpty())
        worksheets::addLines(state_.worksheet, QString(6, QLatin1Char(' ')) + line2, QString(6, QLatin1Char(' ')) + line2);
    const QString seven(7, QLatin1Char(' '));
    // For example, answers "neater" and "neatest" give "neater, neatest"; layout 2 appends the
    // Swedish word in brackets.
    QString answers = item.answers[0] + QStringLiteral(", ") + item.answers[1];
    if (series_.layout() == 2 && !item.extra.isEmpty())
        answers += QStringLiteral(" (") + item.extra + QLatin1Char(')');
    // The first text is a line of 57 underscores to write on; the second carries the answers.
    worksheets::addLines(state_.worksheet, seven + QString(57, QLatin1Char('_')), seven + answers);
}

} // namespace engines

// The menus open this form by its class name.
namespace engines {
namespace {

// Registration happens during static initialisation; the flag only exists to run the call.
[[maybe_unused]] const bool kRegistered = core::registerForm("ComparisonForm", [](ProgramState &s, QWidget *parent) {
    return new ComparisonForm(s, parent);
});

} // namespace
} // namespace engines
