/*
 * Shows a sentence with one or two gaps, optionally under a model line, and lets the pupil type
 * each gap in turn. layOutLine splits a line at its '<' and '>' marks into labels from a fixed
 * pool, and on the answer line into edit boxes sized to each gap's answer. showItem decides where
 * those lines go. judge sends each gap to the series, replaces the box with a label showing the
 * typed or correct answer, and moves to the second box when the outcome asks for it.
 * nolla_labeller must run before each layout, because it resets the pool, the gap links and the
 * active box.
 */
#include "engines/TSkrivinf.h"
#include "engines/Shell.h"

#include "core/ProgramState.h"
#include "controls/Look.h"
#include "controls/TAster.h"
#include "diagnosis/DiagnosisRules.h"
#include "core/Catalogue.h"
#include "core/FormRegistry.h"
#include "platform/FormScaling.h"
#include "platform/Screen.h"
#include "services/AnswerChecking.h"
#include "services/TextLayout.h"
#include "worksheets/TUtskrift.h"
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

// Eleven labels are the most pieces a shown sentence can use; pieces beyond them are not placed.
constexpr int kSentenceLabels = 11; // Label3 .. Label13

// This shadows look::makeLabel within this file, so every label starts hidden and appears only
// when it is laid out.
QLabel *makeLabel(QWidget *parent, const QString &name, const QFont &font, const QColor &colour)
{
    QLabel *l = look::makeLabel(parent, name, font, colour);
    l->hide();
    return l;
}

} // namespace

TSkrivinf::TSkrivinf(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent),
      series_(state, diagnosis::GeProgramtal(state.CurrentDataFile)),
      program_(diagnosis::GeProgramtal(state.CurrentDataFile))
{
    setObjectName(QStringLiteral("Skrivinf"));
    const QFont sentenceFont = arialPixels(platform::scaled(19, state_.ScalePercent), true);
    for (int i = 0; i < kSentenceLabels; ++i)
        sentence_.push_back(makeLabel(Stage, QStringLiteral("Label%1").arg(i + 3), sentenceFont, kNavy));
    Label14 = makeLabel(Stage, QStringLiteral("Label14"), sentenceFont, kMaroon);
    Label15 = makeLabel(Stage, QStringLiteral("Label15"), sentenceFont, kMaroon);
    Label16 = makeLabel(Stage, QStringLiteral("Label16"), sentenceFont, kGreen);
    Label17 = makeLabel(Stage, QStringLiteral("Label17"), arialPixels(platform::scaled(17, state_.ScalePercent), true), kGreen);
    for (int i = 0; i < 2; ++i)
        worksheetPreview_[i] = makeLabel(Stage, QStringLiteral("WorksheetLine%1").arg(i + 1), sentenceFont, kBlue);
    lineHeight_ = QFontMetrics(sentenceFont).height();

    for (int i = 1; i <= 2; ++i) {
        // Borderless, with a line to write on in the sentence itself.
        auto *e = new AnswerBox(Stage, QStringLiteral("Edit%1").arg(i), sentenceFont, 0, AnswerBox::Look::Line);
        e->installEventFilter(this); // which box the pupil types in
        e->hide();
        // Each box reports its own number, so judge and pause know which gap they serve.
        connect(e, &AnswerBox::answered, this, [this, i] { judge(i); });
        connect(e, &AnswerBox::pauseAsked, this, [this, i] { pause(i); });
        (i == 1 ? Edit1 : Edit2) = e;
    }
    // The lamp follows typing only in the box it is judging.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { if (lampOn_ && activeBox_ == 1) recolourLamp(); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { if (lampOn_ && activeBox_ == 2) recolourLamp(); });

    const int buttonPx = platform::scaled(16, state_.ScalePercent);
    lampknapp = new QPushButton(Stage);
    lampknapp->setIcon(QIcon(look::lampGlyph(platform::scaled(22, state_.ScalePercent))));
    lampknapp->setIconSize(QSize(platform::scaled(22, state_.ScalePercent), platform::scaled(22, state_.ScalePercent)));
    lampknapp->setObjectName(QStringLiteral("lampknapp"));
    lampknapp->setToolTip(QStringLiteral("Show if letter is wrong."));
    regelknapp = useRulesButton(program_, QStringLiteral("regelknapp"));
    bitbtn2 = new QPushButton(QStringLiteral("&Help"), Stage);
    bitbtn2->setObjectName(QStringLiteral("bitbtn2"));
    for (QPushButton *b : {lampknapp, regelknapp, bitbtn2}) {
        b->setFont(arialPixels(buttonPx, true));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus); // the focus stays in the sentence
        b->hide();
    }
    // LampShape is the lamp itself. The event filter turns a press on it into LampShapeMouseDown.
    LampShape = new RoundedBox(Stage, kLime, true);
    LampShape->setObjectName(QStringLiteral("LampShape"));
    LampShape->setToolTip(QStringLiteral("Click here for disappearing"));
    LampShape->installEventFilter(this);
    LampShape->hide();

    connect(lampknapp, &QPushButton::clicked, this, &TSkrivinf::LampknappClick);
    connect(bitbtn2, &QPushButton::clicked, this, &TSkrivinf::BitBtn2Click);
    if (worksheetPanel())
        worksheetPanel()->setArrowKeysStepCount(true);
    FormCreate();
}

void TSkrivinf::FormCreate()
{
    lampOn_ = false;
    startFirstItem();
    nolla_labeller();
    state_.ProgramNumber = static_cast<std::uint16_t>(program_);
    const RunMode mode = state_.RunMode;
    // The rules button is offered only in practice, and only when the program has rules.
    regelknapp->setVisible(mode == RunMode::Practice && core::offersRulesButton(program_));
    const bool swedish = core::usesSwedishCaptions(program_);
    lampAllowed_ = core::offersLamp(program_);
    lampknapp->setVisible(lampAllowed_ && isLearning(mode));
    LampShape->hide();
    // A worksheet with no instruction gets "Translate." before the opening is drawn.
    if (isWorksheet(mode) && state_.WorksheetInstruction.isEmpty())
        state_.WorksheetInstruction = QStringLiteral("Translate.");
    startOpening(swedish);
    sentenceLeft_ = instructionRect().x();

    // The button row under the sentence.
    const int rowTop = instructionRect().bottom() + 8 * lineHeight_;
    const int bh = platform::scaled(30, state_.ScalePercent);
    lampknapp->setGeometry(sentenceLeft_, rowTop, bh + M, bh);
    regelknapp->setGeometry(lampknapp->geometry().right() + M, rowTop, platform::scaled(90, state_.ScalePercent), bh);
    // The help button follows the rules button when that is shown. Otherwise it sits M / 2 after
    // the lamp button.
    bitbtn2->setGeometry((!regelknapp->isHidden() ? regelknapp->geometry().right() + M : lampknapp->geometry().right() + M / 2),
                         rowTop, platform::scaled(90, state_.ScalePercent), bh);
    bitbtn2->setText(QStringLiteral("&Help"));
    Label16->move(sentenceLeft_, rowTop + bh + lineHeight_);
    Label17->move(sentenceLeft_, Label16->y() + 3 * lineHeight_ / 2);
    NyPost();
}

void TSkrivinf::nolla_labeller()
{
    for (QLabel *l : sentence_) {
        l->hide();
        l->clear();
    }
    for (QLabel *l : {Label14, Label15, Label16, Label17, worksheetPreview_[0], worksheetPreview_[1]}) {
        l->hide();
        l->clear();
    }
    for (QLineEdit *e : {Edit1, Edit2}) {
        e->hide();
        e->clear();
    }
    Edit1->setEnabled(false);
    bitbtn2->hide();
    bitbtn2->setEnabled(false);
    // Typing starts in the first box, the pool is empty again and no gap has a following label
    // yet; layOutLine relies on all three.
    activeBox_ = 1;
    sentenceUsed_ = 0;
    afterGap_[0] = afterGap_[1] = nullptr;
}

int TSkrivinf::layOutLine(const QString &text, int top, bool answerLine, bool oneLineModel, int &gapIndex)
{
    const FillInItem &item = series_.item();
    int x = sentenceLeft_;
    QString piece;
    // flush puts the collected piece into the next unused pool label at x and moves x on by that
    // label's width. An empty piece or a full pool places nothing.
    auto flush = [&](bool marked) {
        if (piece.isEmpty() || sentenceUsed_ >= sentence_.size())
            return;
        QLabel *l = sentence_[sentenceUsed_++];
        l->setText(piece);
        // Every piece of an answer line is navy. On a model line, marked text is green; the rest
        // is navy when the model has no marks and blue otherwise.
        const QColor c = answerLine ? kNavy : (marked ? kGreen : (oneLineModel ? kNavy : kBlue));
        setTextColour(l, c);
        l->adjustSize();
        l->move(x, top);
        l->show();
        x += l->width();
        if (answerLine && gapIndex > 0 && !afterGap_[gapIndex - 1])
            afterGap_[gapIndex - 1] = l;
        piece.clear();
    };
    for (const QChar c : text) {
        // Text before '<' is placed unmarked. Text between '<' and '>' becomes a box on an answer
        // line and a marked piece on a model line.
        if (c == QLatin1Char('<')) {
            flush(false);
        } else if (c == QLatin1Char('>')) {
            if (answerLine && gapIndex >= 2) {
                piece.clear(); // only two boxes: the series never gives a line with more gaps
            } else if (answerLine) {
                // The gap: an edit box as wide as the answer and a little more.
                const int g = gapIndex++;
                QLineEdit *e = box(g + 1);
                const QString &answer = item.answers[static_cast<std::size_t>(g)];
                // The box is as wide as the answer plus "ww", and it accepts up to ten more
                // characters than the answer has.
                const int w = services::textWidth(e->font(), answer) + services::textWidth(e->font(), QStringLiteral("ww"));
                e->setGeometry(x, top, w, lineHeight_);
                e->setMaxLength(int(answer.size()) + 10);
                QLabel *shown = g == 0 ? Label14 : Label15;
                // The label that later shows this gap's answer is placed where the box is.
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
    // The returned x is the right end of the last piece or box, where the lamp may stand.
    return x;
}

void TSkrivinf::showItem()
{
    const FillInItem &item = series_.item();
    const QRect instruction = instructionRect();
    const int IB = instruction.bottom();
    const int L = lineHeight_;
    const int left = sentenceLeft_;
    // Break at the design width, measured in the design font.
    const int right = left + (platform::scaled(500, state_.ScalePercent) - left) * 100 / std::max<int>(1, state_.ScalePercent);
    int dummy = 0;
    // Only layout 2 has a model line above the sentence.
    if (item.layout == 2) {
        const QStringList model = services::breakIntoLines(item.modelLine, right - left, 2, services::exercisePointSize(state_.ProgramNumber));
        const QString m1 = model[0], m2 = model[1];
        const int marks = int(item.modelLine.count(QLatin1Char('<')));
        if (m2.isEmpty()) {
            // A one-line model sits two lines below the instruction, and it is navy throughout
            // when it has no '<'.
            layOutLine(m1, IB + 2 * L, false, marks == 0, dummy);
        } else {
            const int top1 = instruction.y() + 2 * instruction.height();
            // A model with a single mark, on its first line, puts its second line two lines below
            // the instruction. Otherwise the second line follows the first by 4/3 of a line.
            const int top2 = marks == 1 && m1.contains(QLatin1Char('<')) ? IB + 2 * L : top1 + 4 * L / 3;
            layOutLine(m1, top1, false, false, dummy);
            layOutLine(m2, top2, false, false, dummy);
        }
    }
    const QStringList answer = services::breakIntoLines(item.answerLine, right - left, 2, services::exercisePointSize(state_.ProgramNumber));
    const QString a1 = answer[0], a2 = answer[1];
    if (isWorksheet(state_.RunMode)) {
        // A preview: the sentence with its answers in brackets.
        worksheetPreview_[0]->setText(a1);
        worksheetPreview_[1]->setText(a2);
        worksheetPreview_[0]->adjustSize();
        worksheetPreview_[1]->adjustSize();
        // The preview lines stand at fixed design heights, scaled, and no boxes are made; the
        // second line shows only when the sentence needed it.
        worksheetPreview_[0]->move(left, platform::scaled(225, state_.ScalePercent));
        worksheetPreview_[1]->move(left, platform::scaled(260, state_.ScalePercent));
        worksheetPreview_[0]->show();
        worksheetPreview_[1]->setVisible(!a2.isEmpty());
        return;
    }
    // gap counts boxes across both answer lines, so a gap on the second line gets box 2 when the
    // first line already used box 1.
    int gap = 0;
    const int top1 = IB + 4 * L;
    const int end1 = layOutLine(a1, top1, true, false, gap);
    const int gapsOnFirst = gap;
    int end2 = end1;
    if (!a2.isEmpty()) {
        // The second line drops 3/2 of a line when the item's only gap is on the first line,
        // otherwise 4/3.
        const int top2 = top1 + (item.gapCount == 1 && gapsOnFirst == 1 ? 3 * L / 2 : 4 * L / 3);
        end2 = layOutLine(a2, top2, true, false, gap);
    }
    // The lamp stands at the end of the line that holds the first gap, the
    // box it judges, also when the sentence puts that gap on its second line.
    const int lampSize = L * 2 / 3;
    LampShape->setGeometry((gapsOnFirst >= 1 ? end1 : end2) + M, Edit1->y() + 3, lampSize, lampSize);
}

bool TSkrivinf::presentItem()
{
    const RunMode mode = state_.RunMode;
    // In practice a visible lamp button is enabled again for each new item, since judge may have
    // disabled it.
    if (mode == RunMode::Practice && lampknapp->isVisible())
        lampknapp->setEnabled(true);
    nolla_labeller();
    if (isTest(mode))
        bitbtn2->hide();

    const FillInItem &item = series_.nextItem();
    if (!series_.hasItem())
        return false;
    // When the item has help texts, the help button is offered only in learning modes, and its
    // first click shows the first text.
    if (item.helps.size() >= 1) {
        Label16->setText(item.helps.value(0));
        Label16->adjustSize();
        Label17->setText(item.helps.value(1));
        Label17->adjustSize();
        bitbtn2->setVisible(isLearning(mode));
        bitbtn2->setEnabled(true);
        nextHelp_ = 1;
    } else {
        bitbtn2->hide();
        nextHelp_ = 0;
    }
    showItem();
    // On a worksheet the boxes stay hidden and the lamp button is removed.
    if (isWorksheet(mode)) {
        Edit2->setEnabled(false);
        lampknapp->hide();
        return true;
    }
    for (int b = 1; b <= series_.item().gapCount; ++b)
        box(b)->setEnabled(true);
    // The second gap shows its line from the start; it takes typing in its turn.
    if (series_.item().gapCount == 2) {
        Edit2->show();
        Edit2->setEnabled(false);
    }
    // The lamp button returns only where the lamp is allowed, in a learning mode, and while the
    // lamp itself is not showing.
    if (isLearning(mode) && LampShape->isHidden() && lampAllowed_)
        lampknapp->show();
    offerAnswerBox(Edit1);
    regelknapp->setEnabled(true);
    // The help button is usable only when the item had help texts.
    bitbtn2->setEnabled(nextHelp_ != 0);
    return true;
}

void TSkrivinf::showAnswer(int b, const QString &text, const QColor &colour)
{
    QLineEdit *e = box(b);
    // The answer label takes the box's place, and the box is hidden and disabled.
    QLabel *shown = b == 1 ? Label14 : Label15;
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

void TSkrivinf::judge(int b)
{
    const FillInItem &item = series_.item();
    QLineEdit *e = box(b);
    const QString typed = e->text();
    const bool oneGap = item.gapCount <= 1;
    // In practice with a single gap, the lamp button is disabled after that gap. In any learning
    // mode it is disabled after the second gap.
    if (b == 1 && state_.RunMode == RunMode::Practice && oneGap)
        lampknapp->setEnabled(false);
    if (b == 2 && isLearning(state_.RunMode))
        lampknapp->setEnabled(false);
    // inFirstBox_ tells pause and resume which box was in use. activeBox_ moves to the second box
    // whichever box was judged.
    inFirstBox_ = b == 1;
    activeBox_ = 2;
    // The series judges; the screen shows its verdict.
    const int answered = state_.QuestionNumber;
    const Outcome o = b == 1 ? series_.judgeFirstGap(typed) : series_.judgeSecondGap(typed);
    if (o.right)
        showAnswer(b, typed, kGreen);
    else // "no article" is shown as a dash, not as nothing
        showAnswer(b, o.correctAnswer.isEmpty() ? QStringLiteral("–") : o.correctAnswer, kMaroon);
    // After a wrong answer, neither rules nor help can be taken until the next item enables them
    // again.
    if (!o.right) {
        regelknapp->setEnabled(false);
        bitbtn2->setEnabled(false);
    }
    carryOut(o, answered);
    // When the outcome asks for the next part, typing moves from the first box to the second.
    if (o.askNextPart) {
        Edit1->setEnabled(false);
        Edit2->show();
        Edit2->setEnabled(true);
        Edit2->setFocus();
    }
}

void TSkrivinf::pause(int b)
{
    inFirstBox_ = b == 1;
    // In a test a pause from the second box leaves the focus where it was.
    pauseSeries(b == 1 || isLearning(state_.RunMode));
}

void TSkrivinf::answeringPaused()
{
    // With lampOn_ cleared, seriesRestarted offers the lamp button rather than the lamp.
    lampOn_ = false;
    if (!inFirstBox_)
        LampShape->hide();
    Edit1->setEnabled(false);
    Edit2->setEnabled(false);
    bitbtn2->hide();
}

void TSkrivinf::seriesEnded()
{
    bitbtn2->hide();
    regelknapp->hide();
}

void TSkrivinf::seriesRestarted()
{
    LampShape->setVisible(lampOn_ && isLearning(state_.RunMode));
    lampknapp->setVisible(!lampOn_ && lampAllowed_ && isLearning(state_.RunMode));
    regelknapp->setVisible(state_.RunMode == RunMode::Practice && core::offersRulesButton(program_));
}

void TSkrivinf::resumeAnswering(bool fromStart)
{
    // A resume from the start, or after a pause in the first box, focuses box 1; otherwise box 2.
    focusBox(fromStart || inFirstBox_ ? 1 : 2);
}

void TSkrivinf::focusBox(int b)
{
    QLineEdit *e = box(b);
    e->show();
    e->setEnabled(true);
    e->setFocus();
}

void TSkrivinf::BitBtn2Click()
{
    // nextHelp_ is 1 before the first text and 2 before the second. With two texts, the first
    // click shows Label16 and sets nextHelp_ to 2; the second hides the button and shows Label17.
    // With one text, the button is disabled after its single use.
    if (nextHelp_ == 2)
        bitbtn2->hide();
    (nextHelp_ == 1 ? Label16 : Label17)->show();
    if (series_.item().helpCount == 1)
        bitbtn2->setEnabled(false);
    else
        ++nextHelp_;
    // Each click counts as help taken.
    series_.helpTaken();
    QLineEdit *e = box(activeBox_);
    if (e->isVisible() && e->isEnabled())
        e->setFocus();
}

void TSkrivinf::recolourLamp()
{
    const int b = activeBox_;
    // The expected answer belongs to the active box's gap: box 2 reads answers[1].
    const QString expected = series_.item().answers[static_cast<std::size_t>(b - 1)];
    // The lamp stays lime while the typed text can still become right, and turns red as soon as it
    // cannot.
    LampShape->setColour(services::typedCanStillBeRight(series_.currentItem(), box(b)->text(), expected) ? kLime : kRed);
}

void TSkrivinf::LampknappClick()
{
    lampknapp->hide();
    lampOn_ = !lampOn_;
    series_.setLampOn(lampOn_);
    // Turning the lamp on counts as help taken, and the lamp is coloured at once from the box's
    // current text.
    if (lampOn_) {
        recolourLamp();
        LampShape->show();
        series_.helpTaken();
    } else {
        LampShape->hide();
    }
    focusBox(activeBox_);
}

void TSkrivinf::LampShapeMouseDown()
{
    // Clicking the lamp turns it off and, where the lamp is allowed, offers its button again.
    LampShape->hide();
    lampOn_ = false;
    series_.setLampOn(false);
    if (lampAllowed_)
        lampknapp->show();
}

bool TSkrivinf::eventFilter(QObject *watched, QEvent *e)
{
    // The press on the lamp is consumed here and goes no further.
    if (watched == LampShape && e->type() == QEvent::MouseButtonPress) {
        LampShapeMouseDown();
        return true;
    }
    // Key presses only set activeBox_ and then pass on, so the boxes still receive them.
    if ((watched == Edit1 || watched == Edit2) && e->type() == QEvent::KeyPress)
        activeBox_ = watched == Edit1 ? 1 : 2;
    return ExerciseForm::eventFilter(watched, e);
}

void TSkrivinf::writeCurrentItem(worksheets::Choice how)
{
    const QString prefix = worksheets::beginItem(state_.Worksheet);
    // The ByComputer choice is passed on. answers.value(i) yields an empty string when there are
    // fewer answer texts than question lines.
    const WorksheetLines lines = fillInWorksheetLines(series_.item(), prefix, how == worksheets::Choice::ByComputer);
    for (int i = 0; i < lines.questions.size(); ++i)
        worksheets::addLines(state_.Worksheet, lines.questions[i], lines.answers.value(i));
}

} // namespace engines

// The menus open this form by its class name.
namespace engines {
namespace {

// Initialising kRegistered performs the registration; the factory passes the parent on to the new
// form.
[[maybe_unused]] const bool kRegistered = core::registerForm("TSkrivinf", [](ProgramState &s, QWidget *parent) {
    return new TSkrivinf(s, parent);
});

} // namespace
} // namespace engines
