/*
 * Shows a question and asks the pupil to type a matching word form, judged without regard to
 * letter case. WordFormSeries draws items and turns each into a question and an answer, swapped
 * when the program's rules say so. TSKRIV breaks the question over up to two labels and sizes the
 * answer box to the answer. It shows the answer label after a wrong answer, or at once on a
 * worksheet. A rules button, where offered, counts as help taken, and writeCurrentItem prints the
 * same item to the worksheet.
 */
#include "engines/TSKRIV.h"

#include "core/Catalogue.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "controls/Look.h"
#include "controls/TAster.h"
#include "diagnosis/DiagnosisRules.h"
#include "platform/FormScaling.h"
#include "services/AnswerChecking.h"
#include "services/TextLayout.h"
#include "services/DataLayouts.h"
#include "worksheets/TUtskrift.h"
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
    // Field 1 is the question and field 2 the answer, unless the program has SwappedFields.
    WordFormItem item{fields.field(1), fields.field(2)};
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
    // When no item is drawn the member becomes an empty item. The returned reference points at
    // that member, so its contents change on the next call.
    item_ = drawItem() ? readWordFormItem(currentItem(), programNumber()) : WordFormItem{};
    return item_;
}

Outcome WordFormSeries::judge(const QString &typed)
{
    const bool right = judgeAnswer(item_.answer, typed, services::Comparison::AnyLetterCaseButOuterPunctuation).isRight();
    return record(right, item_.answer, true);
}

TSKRIV::TSKRIV(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent),
      series_(state, diagnosis::GeProgramtal(state.CurrentDataFile)),
      program_(diagnosis::GeProgramtal(state.CurrentDataFile))
{
    setObjectName(QStringLiteral("SKRIV"));
    const QFont font = arialPixels(platform::scaled(19, state_.ScalePercent), true);
    lineHeight_ = QFontMetrics(font).height();
    FrageLabel1 = makeLabel(Stage, QStringLiteral("FrageLabel1"), font, kNavy);
    FrageLabel2 = makeLabel(Stage, QStringLiteral("FrageLabel2"), font, kNavy);
    Label5 = makeLabel(Stage, QStringLiteral("Label5"), font, kMaroon);
    Label5->hide();

    // The box's length limit comes from the word-form data layout.
    Edit1 = new AnswerBox(Stage, QStringLiteral("Edit1"), font, layouts::layoutOf(core::ItemLayout::WordForm).answerLimit);
    Edit1->hide();
    useAnswerBox(Edit1, [this] { judge(); });

    // Looking the rule up counts as help; the pupil answers on after it.
    BitBtn2 = useRulesButton(program_, QStringLiteral("BitBtn2"), [this] {
        series_.helpTaken();
        // On a worksheet the box is hidden, so the focus only goes back when the pupil can type.
        if (Edit1->isVisible() && Edit1->isEnabled())
            Edit1->setFocus();
    });

    if (worksheetPanel())
        worksheetPanel()->setArrowKeysStepCount(true);
    FormCreate();
}

bool TSKRIV::rulesButtonShown() const
{
    // Offered in every mode, but "&Help" is no help on a worksheet.
    return core::offersRulesButton(program_) && !(core::hasRule(program_, core::RulesAsHelp) && isWorksheet(state_.RunMode));
}

void TSKRIV::FormCreate()
{
    startFirstItem();
    state_.ProgramNumber = static_cast<std::uint16_t>(program_);
    const bool swedish = core::usesSwedishCaptions(program_);
    // The caption follows the rules: "&Help" under RulesAsHelp, otherwise a Swedish or English
    // caption for the rules.
    BitBtn2->setText(core::hasRule(program_, core::RulesAsHelp) ? QStringLiteral("&Help")
                                                     : (swedish ? QStringLiteral("&Regler") : QStringLiteral("&Rules")));
    startOpening(swedish, false);
    showInstruction(!isWorksheet(state_.RunMode));

    // The question's two lines under the instruction, the answer box under them.
    const int left = instructionRect().x();
    const int top1 = instructionRect().y() + 2 * instructionRect().height();
    FrageLabel1->move(left, top1);
    // With lineHeight_ = 24, the second question line sits 32 below the first, and the box 36
    // below that.
    FrageLabel2->move(left, top1 + 4 * lineHeight_ / 3);
    Edit1->move(left, FrageLabel2->y() + 3 * lineHeight_ / 2);
    Edit1->resize(Edit1->width(), lineHeight_ + platform::scaled(8, state_.ScalePercent));
    Label5->move(left, Edit1->y() + Edit1->height() + lineHeight_ / 2);
    const int bh = platform::scaled(30, state_.ScalePercent);
    BitBtn2->setGeometry(left, Label5->y() + 2 * lineHeight_, platform::scaled(90, state_.ScalePercent), bh);
    NyPost();
}

bool TSKRIV::presentItem()
{
    FrageLabel2->clear();
    Edit1->clear();
    Label5->hide();
    BitBtn2->hide();
    const WordFormItem &item = series_.nextItem();
    if (!series_.hasItem())
        return false;
    BitBtn2->setVisible(rulesButtonShown());

    // Broken to the room left of the squares, in the design's measure.
    const int left = FrageLabel1->x();
    // The room is converted back to the design measure: 600 pixels at ScalePercent 150 become 400.
    // The max with 1 keeps a zero scale from dividing by zero.
    const int room = (itemRight() - left) * 100 / std::max<int>(1, state_.ScalePercent);
    const QStringList lines = services::breakIntoLines(item.question, room, 2, services::exercisePointSize(state_.ProgramNumber));
    const QString line1 = lines[0].trimmed(), line2 = lines[1].trimmed();
    // A question that fits on one line goes to the lower label with the ask prefix in front, and
    // the upper label is hidden.
    if (line2.isEmpty()) {
        FrageLabel1->hide();
        FrageLabel2->setText(askPrefix(program_) + line1);
    } else {
        FrageLabel1->setText(line1);
        FrageLabel1->show();
        FrageLabel2->setText(line2);
        if (const QString prefix = askPrefix(program_); !prefix.isEmpty())
            FrageLabel2->setText(prefix + line1); // the prefixed questions are one line
    }
    FrageLabel1->adjustSize();
    FrageLabel2->adjustSize();
    FrageLabel2->show();

    Label5->setText(item.answer);
    Label5->adjustSize();
    // The box shows roughly how long the answer is.
    Edit1->resize(services::textWidth(Edit1->font(), item.answer) + 6 * M, Edit1->height());
    // On a worksheet the answer is shown at once and no box is offered.
    if (isWorksheet(state_.RunMode)) {
        Label5->show();
        Edit1->hide();
        return true;
    }
    offerAnswerBox(Edit1);
    return true;
}

void TSKRIV::judge()
{
    Edit1->setEnabled(false);
    const int answered = state_.QuestionNumber;
    const Outcome o = series_.judge(Edit1->text());
    // The correct answer appears only after a wrong answer.
    if (!o.right)
        Label5->show();
    carryOut(o, answered);
}

void TSKRIV::resumeAnswering(bool)
{
    Edit1->show();
    Edit1->setEnabled(true);
    Edit1->setFocus();
    BitBtn2->setEnabled(true);
}

void TSKRIV::answeringPaused()
{
    Edit1->setEnabled(false);
}

void TSKRIV::seriesEnded()
{
    // Once the series has ended, the rules button can no longer be pressed.
    BitBtn2->setEnabled(false);
}

void TSKRIV::seriesRestarted()
{
    // A restart shows the lower question label again, since that label holds the question in every
    // layout.
    FrageLabel2->show();
}

void TSKRIV::writeCurrentItem(worksheets::Choice)
{
    const WordFormItem &item = series_.item();
    const QString prefix = worksheets::beginItem(state_.Worksheet);
    const QString seven(7, QLatin1Char(' '));
    // The question broken for print as the other forms break theirs: a long
    // one would run off the sheet.
    const QStringList lines = services::breakIntoLines(item.question, 680, 2, services::exercisePointSize(state_.ProgramNumber));
    // The print break uses a fixed width of 680 rather than the room on screen.
    const QString line1 = lines[0].trimmed(), line2 = lines[1].trimmed();
    // The first line carries the item's prefix; a continuation line is indented by seven spaces
    // instead.
    worksheets::addLines(state_.Worksheet, prefix + line1, prefix + line1);
    if (!line2.isEmpty())
        worksheets::addLines(state_.Worksheet, seven + line2, seven + line2);
    // The two texts of each call differ only here: 57 underscores in the first, and in the second
    // the answer as formatted by TUtskrift.
    worksheets::addLines(state_.Worksheet, seven + QString(57, QLatin1Char('_')),
                         seven + TUtskrift::create(state_).UtSkriftSvar(item.answer, series_.currentItem()));
}

} // namespace engines

// The menus open this form by its class name.
namespace engines {
namespace {

// The registration happens while kRegistered is initialised; the bool is kept only for that.
[[maybe_unused]] const bool kRegistered = core::registerForm("TSKRIV", [](ProgramState &s, QWidget *parent) {
    return new TSKRIV(s, parent);
});

} // namespace
} // namespace engines
