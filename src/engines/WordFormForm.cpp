/*
 * Runs a one-answer exercise: each item has a question and its answer, taken from fields 1 and 2
 * in that order or swapped, as the program's rules say. WordFormSeries draws each item, judges the
 * typed text using the WordForm layout's comparison and records each item once. WordFormForm lays
 * out the question lines, one answer box, a hidden correction label and a rules button, then shows
 * each item through presentItem. The typed answer goes through judge to carryOut. On a worksheet
 * the answer is shown instead of the box, and writeCurrentItem prints the question with a blank
 * line on one sheet and the answer on the other.
 */
#include "engines/WordFormForm.h"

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
#include "worksheets/WorksheetQueueWindow.h"
#include "worksheets/WorksheetItems.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace engines {

using namespace look;

namespace {

// "Ask me if I swim": the question as the pupil reads it.
QString askPrefix(int program)
{
    // AskMeIfI is tested first, so a program with both rules gets "Ask me if I ".
    if (core::hasRule(program, core::AskMeIfI))
        return QStringLiteral("Ask me if I ");
    if (core::hasRule(program, core::AskMeIfHe))
        return QStringLiteral("Ask me if he ");
    return {};
}

} // namespace

WordFormItem readWordFormItem(const services::Item &fields, int programNumber)
{
    WordFormItem item{fields.field(1), fields.field(2)};
    // For programs with this rule, field 2 is asked and field 1 is expected as the answer.
    if (core::hasRule(programNumber, core::SwappedFields))
        std::swap(item.question, item.answer);
    return item;
}

WordFormSeries::WordFormSeries(ProgramState &state, int programNumber)
    : SeriesCore(state, programNumber, layouts::itemCheckOf(programNumber))
{
}

const WordFormItem &WordFormSeries::nextItem()
{
    // A failed draw leaves an empty item, so a stale question is never judged.
    item_ = drawItem() ? readWordFormItem(currentItem(), programNumber()) : WordFormItem{};
    return item_;
}

Outcome WordFormSeries::judge(const QString &typed)
{
    // The only place an item is recorded, so each answer counts once.
    const bool right = judgeAnswer(item_.answer, typed, layouts::layoutOf(core::ItemLayout::WordForm).comparison).isRight();
    return record(right, item_.answer, true);
}

WordFormForm::WordFormForm(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent),
      series_(state, diagnosis::dataFileProgramNumber(state.currentDataFile)),
      program_(diagnosis::dataFileProgramNumber(state.currentDataFile))
{
    setObjectName(QStringLiteral("SKRIV"));
    const QFont font = arialPixels(platform::scaled(19, state_.scalePercent), true);
    lineHeight_ = QFontMetrics(font).height();
    questionLine1_ = makeLabel(stage_, QStringLiteral("FrageLabel1"), font, kNavy);
    questionLine2_ = makeLabel(stage_, QStringLiteral("FrageLabel2"), font, kNavy);
    answerLabel_ = makeLabel(stage_, QStringLiteral("Label5"), font, kMaroon);
    answerLabel_->hide();

    answerBox_ = new AnswerBox(stage_, QStringLiteral("Edit1"), font, layouts::layoutOf(core::ItemLayout::WordForm).answerLimit);
    answerBox_->hide();
    useAnswerBox(answerBox_, [this] { judge(); });

    // Looking the rule up counts as help; the pupil answers on after it.
    helpButton_ = useRulesButton(program_, QStringLiteral("BitBtn2"), [this] {
        series_.helpTaken();
        if (answerBox_->isVisible() && answerBox_->isEnabled())
            answerBox_->setFocus();
    });

    if (worksheetPanel())
        worksheetPanel()->setArrowKeysStepCount(true);
    createControls();
}

bool WordFormForm::rulesButtonShown() const
{
    // Offered in every mode, but "&Help" is no help on a worksheet.
    return offersRules(program_) && !(core::hasRule(program_, core::RulesAsHelp) && isWorksheet(state_.runMode));
}

void WordFormForm::createControls()
{
    startFirstItem();
    state_.programNumber = static_cast<std::uint16_t>(program_);
    const bool swedish = core::usesSwedishCaptions(program_);
    // Programs with RulesAsHelp label the button "&Help"; the rest get "&Regler" or "&Rules",
    // depending on the caption language.
    helpButton_->setText(core::hasRule(program_, core::RulesAsHelp) ? QStringLiteral("&Help")
                                                     : (swedish ? QStringLiteral("&Regler") : QStringLiteral("&Rules")));
    startOpening(swedish, false);
    // The instruction is hidden on worksheets.
    showInstruction(!isWorksheet(state_.runMode));

    // The question's two lines under the instruction, the answer box under them.
    const int left = instructionRect().x();
    const int top1 = instructionRect().y() + 2 * instructionRect().height();
    questionLine1_->move(left, top1);
    questionLine2_->move(left, top1 + 4 * lineHeight_ / 3);
    answerBox_->move(left, questionLine2_->y() + 3 * lineHeight_ / 2);
    answerBox_->resize(answerBox_->width(), lineHeight_ + platform::scaled(8, state_.scalePercent));
    answerLabel_->move(left, answerBox_->y() + answerBox_->height() + lineHeight_ / 2);
    const int bh = platform::scaled(30, state_.scalePercent);
    helpButton_->setGeometry(left, answerLabel_->y() + 2 * lineHeight_, platform::scaled(90, state_.scalePercent), bh);
    goToNextItem();
}

bool WordFormForm::presentItem()
{
    questionLine2_->clear();
    answerBox_->clear();
    answerLabel_->hide();
    helpButton_->hide();
    const WordFormItem &item = series_.nextItem();
    if (!series_.hasItem())
        return false;
    helpButton_->setVisible(rulesButtonShown());

    // Broken to the room left of the squares, in the design's measure.
    const int left = questionLine1_->x();
    // The pixel room is turned back into the unscaled design measure. For example, 600 pixels at
    // 150% gives 400. The max keeps a zero scale from dividing by zero.
    const int room = (itemRight() - left) * 100 / std::max<int>(1, state_.scalePercent);
    const QStringList lines = services::breakIntoLines(item.question, room, 2, services::exercisePointSize(state_.programNumber));
    const QString line1 = lines[0].trimmed(), line2 = lines[1].trimmed();
    // A one-line question goes in the second label, with the first label hidden, so the question
    // always sits just above the box.
    if (line2.isEmpty()) {
        questionLine1_->hide();
        questionLine2_->setText(askPrefix(program_) + line1);
    } else {
        questionLine1_->setText(line1);
        questionLine1_->show();
        questionLine2_->setText(line2);
        if (const QString prefix = askPrefix(program_); !prefix.isEmpty())
            questionLine2_->setText(prefix + line1); // the prefixed questions are one line
    }
    questionLine1_->adjustSize();
    questionLine2_->adjustSize();
    questionLine2_->show();

    answerLabel_->setText(item.answer);
    answerLabel_->adjustSize();
    // The box shows roughly how long the answer is.
    answerBox_->resize(services::textWidth(answerBox_->font(), item.answer) + 6 * margin_, answerBox_->height());
    // A worksheet shows the answer and no box, and no answer is awaited.
    if (isWorksheet(state_.runMode)) {
        answerLabel_->show();
        answerBox_->hide();
        return true;
    }
    offerAnswerBox(answerBox_);
    return true;
}

void WordFormForm::judge()
{
    // The box is disabled before judging, so it takes no more input while the outcome is carried
    // out.
    answerBox_->setEnabled(false);
    const int answered = state_.questionNumber;
    const Outcome o = series_.judge(answerBox_->text());
    // The correct answer appears only after a wrong answer.
    if (!o.right)
        answerLabel_->show();
    carryOut(o, answered);
}

// With a single box, there is only one place to resume, so fromStart makes no difference.
void WordFormForm::resumeAnswering(bool)
{
    answerBox_->show();
    answerBox_->setEnabled(true);
    answerBox_->setFocus();
    helpButton_->setEnabled(true);
}

void WordFormForm::answeringPaused()
{
    answerBox_->setEnabled(false);
}

void WordFormForm::seriesEnded()
{
    helpButton_->setEnabled(false);
}

void WordFormForm::seriesRestarted()
{
    questionLine2_->show();
}

void WordFormForm::writeCurrentItem(worksheets::Choice)
{
    const WordFormItem &item = series_.item();
    const QString prefix = worksheets::beginItem(state_.worksheet);
    const QString seven(7, QLatin1Char(' '));
    // The question broken for print as the other forms break theirs: a long
    // one would run off the sheet.
    const QStringList lines = services::breakIntoLines(item.question, 680, 2, services::exercisePointSize(state_.programNumber));
    const QString line1 = lines[0].trimmed(), line2 = lines[1].trimmed();
    worksheets::addLines(state_.worksheet, prefix + line1, prefix + line1);
    if (!line2.isEmpty())
        worksheets::addLines(state_.worksheet, seven + line2, seven + line2);
    // One text of the pair gets a blank line of 57 underscores. The other gets the answer as
    // WorksheetQueueWindow prints it for the current item, indented seven spaces like the second
    // question line.
    worksheets::addLines(state_.worksheet, seven + QString(57, QLatin1Char('_')),
                         seven + WorksheetQueueWindow::create(state_).printedAnswer(item.answer, series_.currentItem()));
}

} // namespace engines

// The menus open this form by its class name.
namespace engines {
namespace {

// Registration happens during static initialisation; the flag only holds the call's result.
[[maybe_unused]] const bool kRegistered = core::registerForm("WordFormForm", [](ProgramState &s, QWidget *parent) {
    return new WordFormForm(s, parent);
});

} // namespace
} // namespace engines
