/*
 * Runs an exercise in which each item shows one word and the pupil types two forms of it into two
 * boxes, one after the other. ComparisonSeries draws each item from the data file, keeps it and
 * judges the boxes; judgeFirst must run before judgeSecond, because only judgeSecond records the
 * item, and it uses the flag that judgeFirst sets. Tskriv2 builds the widgets and stacks them in
 * one of two orders, chosen by the series' layout. presentItem shows each item, and the answers
 * from Edit1 and Edit2 go through judge to the series and then to carryOut. An optional lamp
 * colours each box's answer as it is typed, worksheet mode prints the items instead of asking
 * them, and the form registers itself under its class name.
 */
#include "engines/Tskriv2.h"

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
#include "worksheets/WorksheetItems.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace engines {

using namespace look;

int comparisonLayout(int programNumber)
{
    // Only a catalogue layout of exactly 1 gives 1; any other value, such as 0 or 3, gives 2.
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
    // Both parts of an item go through this one check, so the same leniency holds for either box.
    return judgeAnswer(expected, typed, services::Comparison::AnyLetterCaseButOuterPunctuation).isRight();
}

const ComparisonItem &ComparisonSeries::nextItem()
{
    // Resetting before the draw means a failed draw leaves an empty item and a cleared flag, never
    // the previous item.
    firstRight_ = false;
    item_ = ComparisonItem{};
    if (drawItem()) {
        // Fields 1 to 3 hold the word and its two forms. Field 4 becomes the extra text unless it
        // starts with '&'; in that case extra stays empty, which in layout 1 keeps the Help button
        // hidden.
        item_.word = currentItem().field(1);
        item_.answers = {currentItem().field(2), currentItem().field(3)};
        if (!currentItem().field(4).startsWith(QLatin1Char('&')))
            item_.extra = currentItem().field(4);
    }
    return item_;
}

Outcome ComparisonSeries::judgeFirst(const QString &typed)
{
    Outcome o;
    o.partRight = answerRight(item_.answers[0], typed);
    o.correctAnswer = item_.answers[0];
    // The first part counts towards the item only if it was right with no help used. Taking help
    // before answering makes the whole item wrong even when both forms are typed correctly.
    // Nothing is recorded here, so each item is recorded once, in judgeSecond.
    firstRight_ = o.partRight && helpUsed() == 0;
    o.askNextPart = true;
    return o;
}

Outcome ComparisonSeries::judgeSecond(const QString &typed)
{
    const bool second = answerRight(item_.answers[1], typed);
    // The item is recorded as right only if both parts were. For example, a right first form and a
    // wrong second form record a wrong item. partRight is then set to the second box's own result,
    // so the form shows the correction for that box alone.
    Outcome o = record(second && firstRight_, item_.answers[1], true);
    o.partRight = second;
    return o;
}

Tskriv2::Tskriv2(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent),
      series_(state, diagnosis::GeProgramtal(state.CurrentDataFile)),
      program_(diagnosis::GeProgramtal(state.CurrentDataFile))
{
    setObjectName(QStringLiteral("skriv2"));
    // Every label and box shares this scaled 19-pixel font, and its line height drives all the
    // vertical spacing in FormCreate.
    const QFont font = arialPixels(platform::scaled(19, state_.ScalePercent), true);
    lineHeight_ = QFontMetrics(font).height();
    FrageLabel1 = makeLabel(Stage, QStringLiteral("FrageLabel1"), font, kNavy);
    SvarsLabel1 = makeLabel(Stage, QStringLiteral("SvarsLabel1"), font, kMaroon);
    SvarsLabel2 = makeLabel(Stage, QStringLiteral("SvarsLabel2"), font, kMaroon);
    SvenskaLabel = makeLabel(Stage, QStringLiteral("SvenskaLabel"), font, kNavy);
    HjalpLabel = makeLabel(Stage, QStringLiteral("HjalpLabel"), arialPixels(platform::scaled(17, state_.ScalePercent), true), kNavy);
    for (QLabel *l : {SvarsLabel1, SvarsLabel2, SvenskaLabel, HjalpLabel})
        l->hide();
    // Each lambda captures its own i, so an answer or pause request from either box reaches judge
    // or pause with that box's number.
    for (int i = 1; i <= 2; ++i) {
        auto *e = new AnswerBox(Stage, QStringLiteral("Edit%1").arg(i), font);
        e->hide();
        connect(e, &AnswerBox::answered, this, [this, i] { judge(i); });
        connect(e, &AnswerBox::pauseAsked, this, [this, i] { pause(i); });
        (i == 1 ? Edit1 : Edit2) = e;
    }
    Edit1->setMaxLength(layouts::layoutOf(core::ItemLayout::Comparison).answerLimit);
    for (int i = 1; i <= 2; ++i) {
        auto *bar = new QWidget(Stage);
        bar->setObjectName(QStringLiteral("SkiljeShape%1").arg(i));
        paintBackground(bar, kLime);
        (i == 1 ? SkiljeShape1 : SkiljeShape2) = bar;
    }
    const int buttonPx = platform::scaled(16, state_.ScalePercent);
    // One lamp for each of the two boxes; the object also supplies the toggle button and the two
    // lamp shapes used below.
    lamp_ = new AnswerLamp(Stage, state_, &series_, 2, QStringLiteral("Lampknapp"), QStringLiteral("Click here to disappear"));
    Lampknapp = lamp_->button();
    LampShape1 = lamp_->lamp(1);
    LampShape2 = lamp_->lamp(2);
    BitBtn2 = new QPushButton(QStringLiteral("&Help"), Stage);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    Regelknapp = useRulesButton(program_, QStringLiteral("Regelknapp"));
    Lampknapp->setFont(arialPixels(buttonPx, true));
    for (QPushButton *b : {BitBtn2}) {
        b->setFont(arialPixels(buttonPx, true));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus); // the focus stays in the boxes
        b->hide();
    }
    connect(Lampknapp, &QPushButton::clicked, this, &Tskriv2::LampknappClick);
    connect(BitBtn2, &QPushButton::clicked, this, &Tskriv2::BitBtn2Click);
    // Any edit in either box recolours the lamps, so the colours follow the typing letter by
    // letter.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { recolourLamps(); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { recolourLamps(); });

    if (worksheetPanel())
        worksheetPanel()->setArrowKeysStepCount(true);
    // Runs last because it places and shows widgets that must all exist by then.
    FormCreate();
}

void Tskriv2::FormCreate()
{
    startFirstItem();
    state_.ProgramNumber = static_cast<std::uint16_t>(program_);
    const int layout = series_.layout();
    lamp_->setAllowed(core::offersLamp(program_) && isLearning(state_.RunMode));
    if (layout == 2) {
        // The adjectives' own title when the file gives none.
        if (state_.HeadingLines[1].isEmpty())
            state_.HeadingLines[1] = QStringLiteral("Komparation av adjektiv");
        state_.WorksheetInstruction.clear();
    }
    startOpening(core::usesSwedishCaptions(program_), true);
    showInstruction(layout == 1);

    // Top to bottom: "under X" is 4/3 of X's height below X's top, "under a
    // bar" a third of the height of what stands above it below the bar.
    const int left = instructionRect().x();
    const int L = lineHeight_;
    const int boxHeight = L + platform::scaled(8, state_.ScalePercent);
    // A scaled 281-pixel bar, never thinner than 3 pixels, whatever the scale.
    const QSize bar(platform::scaled(281, state_.ScalePercent), std::max(3, platform::scaled(9, state_.ScalePercent)));
    moveInstruction(QPoint(left, headingRect().bottom() + 4));
    auto place = [&](QWidget *w, int top, int height) { w->setGeometry(left, top, w->width(), height); };
    // For example, a label at y 100 with height 30 puts the next widget at 140. For underBar, a
    // bar whose bottom is at 200, under a 30-pixel widget, puts the next one at 210.
    auto under = [](const QWidget *w) { return w->y() + 4 * w->height() / 3; };
    auto underBar = [](const QWidget *barWidget, const QWidget *above) { return barWidget->geometry().bottom() + above->height() / 3; };
    place(FrageLabel1, instructionRect().y() + 3 * instructionRect().height() / 2, L);
    place(Edit1, under(FrageLabel1), boxHeight);
    SkiljeShape1->resize(bar);
    SkiljeShape2->resize(bar);
    const int bh = platform::scaled(30, state_.ScalePercent);
    Lampknapp->resize(bh + M, bh);
    // Layout 1 puts each box's correction and bar directly below that box. Layout 2 stacks both
    // boxes first, then a bar, both corrections, a second bar and the Swedish word.
    if (layout == 1) {
        place(SvarsLabel1, under(Edit1), L);
        place(SkiljeShape1, under(SvarsLabel1), bar.height());
        place(Edit2, underBar(SkiljeShape1, SvarsLabel1), boxHeight);
        place(SvarsLabel2, under(Edit2), L);
        place(SkiljeShape2, under(SvarsLabel2), bar.height());
        place(Lampknapp, underBar(SkiljeShape2, SvarsLabel2), bh);
    } else {
        place(Edit2, under(Edit1), boxHeight);
        place(SkiljeShape1, under(Edit2), bar.height());
        place(SvarsLabel1, underBar(SkiljeShape1, Edit2), L);
        place(SvarsLabel2, under(SvarsLabel1), L);
        place(SkiljeShape2, under(SvarsLabel2), bar.height());
        place(SvenskaLabel, underBar(SkiljeShape2, SvarsLabel2), L);
        place(Lampknapp, SvenskaLabel->y() + 3 * bh / 2, bh);
    }
    // The Help button starts half a button-width to the right of the lamp button's right edge.
    BitBtn2->setGeometry(Lampknapp->x() + 3 * Lampknapp->width() / 2, Lampknapp->y(), platform::scaled(90, state_.ScalePercent), bh);
    // The help text takes the button's place, so BitBtn2Click can swap one for the other on the
    // same spot.
    HjalpLabel->move(BitBtn2->pos());
    Regelknapp->setGeometry(Lampknapp->x(), Lampknapp->geometry().bottom() + 10, platform::scaled(90, state_.ScalePercent), bh);
    // The bars are hidden on worksheets, where the boxes are hidden too.
    const bool bars = !isWorksheet(state_.RunMode);
    SkiljeShape1->setVisible(bars);
    SkiljeShape2->setVisible(bars);
    Lampknapp->setVisible(lamp_->allowed());
    NyPost();
}

bool Tskriv2::presentItem()
{
    // Every item begins with the first box, whatever state the previous item ended in.
    activeBox_ = 1;
    for (QLabel *l : {SvenskaLabel, SvarsLabel1, SvarsLabel2, HjalpLabel}) {
        l->hide();
        l->clear();
    }
    BitBtn2->hide();
    Edit1->clear();
    Edit2->clear();
    Regelknapp->setVisible(core::offersRulesButton(program_) && !isWorksheet(state_.RunMode));
    const ComparisonItem &item = series_.nextItem();
    if (!series_.hasItem())
        return false;
    FrageLabel1->setText(item.word);
    FrageLabel1->adjustSize();
    FrageLabel1->show();
    SvarsLabel1->setText(item.answers[0]);
    SvarsLabel2->setText(item.answers[1]);
    SvarsLabel1->adjustSize();
    SvarsLabel2->adjustSize();
    const bool worksheet = isWorksheet(state_.RunMode);
    if (series_.layout() == 1) {
        HjalpLabel->setText(item.extra);
        HjalpLabel->adjustSize();
        // The Help button appears only when the item has help text and the mode is not a
        // worksheet.
        BitBtn2->setVisible(!item.extra.isEmpty() && !worksheet);
    } else {
        SvenskaLabel->setText(item.extra);
        SvenskaLabel->adjustSize();
        SvenskaLabel->setVisible(!worksheet);
    }
    // Each box as wide as its answer, and a little more.
    const int extra = platform::scaled(60, state_.ScalePercent);
    // For example, at 100% scale an answer 80 pixels wide gets a box 140 pixels wide, so the box's
    // width hints at the answer's length.
    for (int b = 1; b <= 2; ++b)
        box(b)->resize(services::textWidth(box(b)->font(), item.answers[static_cast<std::size_t>(b - 1)]) + extra, box(b)->height());
    // Each lamp is two thirds of a line high and sits M pixels right of its box, 6 pixels below
    // the box's top.
    const int lampSize = lineHeight_ * 2 / 3;
    LampShape1->setGeometry(Edit1->geometry().right() + M, Edit1->y() + 6, lampSize, lampSize);
    LampShape2->setGeometry(Edit2->geometry().right() + M, Edit2->y() + 6, lampSize, lampSize);
    if (isLearning(state_.RunMode))
        Lampknapp->setEnabled(true);
    // A worksheet shows both answers and no boxes, and no answer is awaited.
    if (worksheet) {
        SvarsLabel1->show();
        SvarsLabel2->show();
        Edit1->hide();
        Edit2->hide();
        return true;
    }
    // The second box stays hidden and disabled until judge has handled the first one; both lamps
    // start lime.
    Edit2->hide();
    Edit2->setEnabled(false);
    LampShape2->hide();
    LampShape1->setColour(kLime);
    LampShape2->setColour(kLime);
    offerAnswerBox(Edit1);
    return true;
}

void Tskriv2::judge(int b)
{
    // Captured before any judging and passed to carryOut with the outcome, for both parts of the
    // item.
    const int answered = state_.QuestionNumber;
    if (b == 1) {
        const Outcome o = series_.judgeFirst(Edit1->text());
        // The correction stays beside the second box while the pupil answers it.
        SvarsLabel1->setVisible(!o.partRight);
        Edit1->setEnabled(false);
        activeBox_ = 2;
        Edit2->show();
        Edit2->setEnabled(true);
        Edit2->setFocus();
        // The second lamp appears only once its box is asked, and only while the lamp is on in
        // learning mode.
        LampShape2->setVisible(lamp_->isOn() && isLearning(state_.RunMode));
        recolourLamps();
        carryOut(o, answered);
        return;
    }
    // The lamp cannot be switched once the last part of the item is answered.
    Lampknapp->setEnabled(false);
    const Outcome o = series_.judgeSecond(Edit2->text());
    SvarsLabel2->setVisible(!o.partRight);
    Edit2->setEnabled(false);
    activeBox_ = 1;
    carryOut(o, answered);
}

void Tskriv2::pause(int b)
{
    // In a test a pause from the second box leaves the focus where it was.
    pauseSeries(b == 1 || isLearning(state_.RunMode));
}

void Tskriv2::answeringPaused()
{
    Lampknapp->setEnabled(false);
    Edit1->setEnabled(false);
    Edit2->setEnabled(false);
    BitBtn2->hide();
}

void Tskriv2::resumeAnswering(bool fromStart)
{
    // A pause in the middle of an item resumes at the box that was waiting; a resume from the
    // start goes back to the first box.
    QLineEdit *e = box(fromStart ? 1 : activeBox_);
    e->show();
    e->setEnabled(true);
    e->setFocus();
    if (isLearning(state_.RunMode))
        Lampknapp->setEnabled(true);
}

void Tskriv2::seriesEnded()
{
    Regelknapp->hide();
    BitBtn2->hide();
}

void Tskriv2::seriesRestarted()
{
    const bool learning = isLearning(state_.RunMode);
    // The lamp button is shown only while the lamp may be used and is still off.
    Lampknapp->setVisible(lamp_->allowed() && !lamp_->isOn());
    LampShape1->setVisible(lamp_->isOn() && learning);
}

void Tskriv2::recolourLamps()
{
    // With the lamp off, no colour is worked out at all; with it on, both lamps are recoloured,
    // including a second lamp that is still hidden.
    if (!lamp_->isOn())
        return;
    const ComparisonItem &item = series_.item();
    lamp_->recolour(1, Edit1->text(), item.answers[0], series_.currentItem());
    lamp_->recolour(2, Edit2->text(), item.answers[1], series_.currentItem());
}

void Tskriv2::LampknappClick()
{
    // The second lamp lights once its box is asked.
    lamp_->toggle([this](int n) { return n == 1 || activeBox_ == 2; });
    recolourLamps();
    // Focus returns to the waiting box only if it can take input, so a click during a pause moves
    // nothing.
    QLineEdit *e = box(activeBox_);
    if (e->isVisible() && e->isEnabled())
        e->setFocus();
}

void Tskriv2::BitBtn2Click()
{
    BitBtn2->hide();
    HjalpLabel->show();
    QLineEdit *e = box(activeBox_);
    if (e->isVisible() && e->isEnabled())
        e->setFocus();
}

void Tskriv2::writeCurrentItem(worksheets::Choice)
{
    const ComparisonItem &item = series_.item();
    // Each addLines call takes a pair of texts; the word lines are the same in both.
    const QString prefix = worksheets::beginItem(state_.Worksheet);
    // The word alone, broken for print: the question sheet never shows an answer.
    const QStringList lines = services::breakIntoLines(item.word, 680, 2, services::exercisePointSize(state_.ProgramNumber));
    const QString line1 = lines[0].trimmed(), line2 = lines[1].trimmed();
    worksheets::addLines(state_.Worksheet, prefix + line1, prefix + line1);
    if (!line2.isEmpty())
        worksheets::addLines(state_.Worksheet, QString(6, QLatin1Char(' ')) + line2, QString(6, QLatin1Char(' ')) + line2);
    const QString seven(7, QLatin1Char(' '));
    QString answers = item.answers[0] + QStringLiteral(", ") + item.answers[1];
    if (series_.layout() == 2 && !item.extra.isEmpty())
        answers += QStringLiteral(" (") + item.extra + QLatin1Char(')');
    // One text of the pair gets a blank of 57 underscores, the other gets the two forms. Layout 2
    // adds the extra word in brackets, as in "bigger, biggest (x)".
    worksheets::addLines(state_.Worksheet, seven + QString(57, QLatin1Char('_')), seven + answers);
}

} // namespace engines

// The menus open this form by its class name.
namespace engines {
namespace {

// Registration happens during static initialisation, before any menu asks for the form; the flag
// only holds the call's result.
[[maybe_unused]] const bool kRegistered = core::registerForm("Tskriv2", [](ProgramState &s, QWidget *parent) {
    return new Tskriv2(s, parent);
});

} // namespace
} // namespace engines
