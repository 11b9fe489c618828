/*
 * Runs the multiple-choice exercise, in which the pupil picks the word for a sentence's single gap
 * from an option row. ChoiceSeries first gathers the distinct gap words of the whole data file as
 * the options, then draws items one at a time. The form lays each sentence out on up to two lines,
 * with the gap as its own label, and offers the words, capitalised when the gap begins with a
 * capital. A wrong choice shows the sentence completed with the right word, plus an article
 * explanation where the program has that rule. In worksheet mode the form writes blanked lines
 * instead of taking answers.
 */
#include "engines/MultipleChoiceForm.h"

#include "core/Catalogue.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "controls/Look.h"
#include "controls/OptionRow.h"
#include "controls/ProgressSquares.h"
#include "diagnosis/DiagnosisRules.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "services/AnswerChecking.h"
#include "services/Cp1252.h"
#include "services/DataFiles.h"
#include "services/Scrambling.h"
#include "services/TextLayout.h"
#include "services/DataLayouts.h"
#include "worksheets/WorksheetItems.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace engines {

using namespace look;

namespace {

// Only the first character changes, upper-cased through cp1252; an empty word is returned as it
// is.
QString capitalised(QString word)
{
    if (!word.isEmpty())
        word[0] = cp1252::toUpper(QString(word[0]))[0];
    return word;
}

// Only ASCII A–Z and the three listed code points count as capitals. Any other initial, including
// other accented capitals, makes offeredSet leave the words in lower case.
bool startsWithCapital(const QString &word)
{
    if (word.isEmpty())
        return false;
    const QChar c = word[0];
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QChar(0xC5) || c == QChar(0xC4) || c == QChar(0xD6);
}

} // namespace

// Takes each line's first marked part, looking only at the text before its first '#', and skips
// lines with an empty gap. Words are compared case-blind in cp1252 and stored in lower case in
// first-seen order, up to kMaxChoiceOptions. So "The" followed by "the" yields the single option
// "the".
QStringList collectGapWords(const QStringList &plainItems)
{
    QStringList words;
    for (const QString &line : plainItems) {
        const QString gap = services::markedParts(line.section(QLatin1Char('#'), 0, 0))[1];
        if (gap.isEmpty())
            continue;
        const QString upper = cp1252::toUpper(gap);
        const bool known = std::any_of(words.begin(), words.end(), [&](const QString &w) { return cp1252::toUpper(w) == upper; });
        if (!known && words.size() < kMaxChoiceOptions)
            words << gap.toLower();
    }
    return words;
}

// Matches the options to the gap's case. With words {a, an} and gap "An", it offers {A, An}. A
// lower-case gap gets the stored lower-case words unchanged.
QStringList offeredSet(const QStringList &words, const QString &gapWord)
{
    if (!startsWithCapital(gapWord))
        return words;
    QStringList out;
    for (const QString &w : words)
        out << capitalised(w);
    return out;
}

// Joins the words as a question. For example, {a, an, the} gives "A, an or the ?" and {a} gives "A
// ?". An empty list gives an empty string.
QString choiceInstruction(const QStringList &words)
{
    if (words.isEmpty())
        return {};
    QString text = words.size() == 1 ? words[0] : words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + words.last();
    return capitalised(text) + QStringLiteral(" ?");
}

QStringList articleExplanation(int code, const QString &after)
{
    // The word after the gap, which the explanation is about, without the
    // punctuation that follows it.
    QString a = after.trimmed().section(QLatin1Char(' '), 0, 0);
    // Strips trailing punctuation, so an after-text of " hour, he said" leaves "hour".
    while (!a.isEmpty() && a.back().isPunct())
        a.chop(1);
    // Codes outside 0–4 give an empty list, which makes judgeOption hide both explanation labels.
    switch (code) {
    case 0: return {QString::fromUtf8("an före vokalljud")};
    case 1: return {QStringLiteral("h uttalas inte i ") + a + QLatin1Char('.'), QString::fromUtf8("Uttalet bestämmer.")};
    case 2: return {QStringLiteral("y uttalas [j] i ") + a + QLatin1Char('.'), QString::fromUtf8("Uttalet bestämmer.")};
    case 3: return {a + QString::fromUtf8(" börjar med j-ljud."), QString::fromUtf8("Uttalet bestämmer.")};
    case 4: return {QString::fromUtf8("a före konsonantljud")};
    default: return {};
    }
}

ChoiceSeries::ChoiceSeries(ProgramState &state, int programNumber)
    : SeriesCore(state, programNumber, layouts::itemCheckOf(programNumber))
{
}

// Reads every item of the current data file, unscrambled, before any item is drawn. A false result
// makes createControls close the form.
bool ChoiceSeries::collectOptions()
{
    QStringList plain;
    services::forEachItem(s_, s_.currentDataFile, [&](int, int, const QString &text) { plain << services::unscrambleLine(text); });
    words_ = collectGapWords(plain);
    return !words_.isEmpty();
}

bool ChoiceSeries::nextItem()
{
    // Cleared first, so a failed draw leaves no sentence or code from the previous item.
    sentence_.clear();
    code_ = 0;
    if (!drawItem())
        return false;
    sentence_ = currentItem().field(1);
    // A non-numeric field converts to 0.
    code_ = currentItem().field(2).toInt();
    return true;
}

// The expected word is the sentence's first marked part. This one answer decides the item.
Outcome ChoiceSeries::judge(const QString &chosen)
{
    const QString expected = services::markedParts(sentence_)[1];
    const bool right = judgeAnswer(expected, chosen, services::Comparison::ExactButOuterPunctuation).isRight();
    return record(right, expected, true);
}

MultipleChoiceForm::MultipleChoiceForm(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent),
      series_(state, diagnosis::dataFileProgramNumber(state.currentDataFile)),
      program_(diagnosis::dataFileProgramNumber(state.currentDataFile))
{
    setObjectName(QStringLiteral("FLERBAR"));
    // Point size to pixels, then scaled. With integer division, 14 gives 18 and 22 gives 29 before
    // scaling.
    auto points = [this](int pt) { return arialPixels(platform::scaled(pt * 4 / 3, state_.scalePercent), true); };
    sentencePoints_ = core::hasRule(program_, core::LargeText) ? 22 : 14;
    const QFont sentence = points(sentencePoints_);
    beforeGap_ = makeLabel(stage_, QStringLiteral("Label4"), sentence, kNavy);
    gapWord_ = makeLabel(stage_, QStringLiteral("Label5"), sentence, kBlue);
    afterGap_ = makeLabel(stage_, QStringLiteral("Label6"), sentence, kNavy);
    otherLine_ = makeLabel(stage_, QStringLiteral("Label8"), sentence, kNavy);
    // The right word after a wrong choice, marked in aqua: navy on it reads
    // clearly (aqua on grey did not), whatever the desktop's theme.
    correctAnswerLabel_ = makeLabel(stage_, QStringLiteral("KorrektSvarLabel"), sentence, kNavy);
    paintBackground(correctAnswerLabel_, QColor(0, 255, 255));
    afterCorrectAnswer_ = makeLabel(stage_, QStringLiteral("EfterdelLabel"), sentence, kNavy);
    explanation1_ = makeLabel(stage_, QStringLiteral("Label9"), points(14), kBlue);
    explanation2_ = makeLabel(stage_, QStringLiteral("Label10"), points(14), kBlue);
    for (QLabel *l : {beforeGap_, gapWord_, afterGap_, otherLine_, correctAnswerLabel_, afterCorrectAnswer_, explanation1_, explanation2_})
        l->hide();
    // One and a half line heights: a font 20 pixels high steps 30.
    lineStep_ = 3 * QFontMetrics(sentence).height() / 2;

    options_ = new OptionRow(stage_, kMaxChoiceOptions, QStringLiteral("Panel"), 2);
    options_->setObjectName(QStringLiteral("OptionRow"));
    options_->setFont(sentence);
    options_->setCaptionColour(Qt::black);
    useOptionRow(options_);
    // Hovering previews the word in the gap. While the correct answer is shown, previews are
    // suppressed so they cannot overwrite it. An out-of-range option previews an empty string.
    connect(options_, &OptionRow::hovered, this, [this](int option) {
        if (!showingAnswer_)
            showInGap(offered_.value(option - 1));
    });

    rulesButton_ = useRulesButton(program_, QStringLiteral("Bitbtn2"));
    createControls();
}

void MultipleChoiceForm::createControls()
{
    startFirstItem();
    state_.programNumber = static_cast<std::uint16_t>(program_);
    // Options must exist before the opening and the first item. In worksheet mode the instruction
    // is built from them.
    if (!series_.collectOptions()) {
        // A file that gives no words to choose from cannot be practised: say so and leave.
        platform::messages().information(QStringLiteral("Övningsfilen  %1  har inga ord att välja mellan och kan inte användas.")
                                             .arg(state_.currentDataFile));
        // Deferred to the event loop, so the form is not closed while construction is still under
        // way.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (isWorksheet(state_.runMode))
        state_.worksheetInstruction = choiceInstruction(series_.words());
    startOpening(false);
    if (isWorksheet(state_.runMode))
        setInstruction(QString());
    goToNextItem();
}

// The after-gap label follows the gap word's new width, keeping the sentence contiguous.
void MultipleChoiceForm::showInGap(const QString &word)
{
    gapWord_->setText(word);
    gapWord_->adjustSize();
    afterGap_->move(gapWord_->geometry().right() + 1, gapWord_->y());
}

bool MultipleChoiceForm::presentItem()
{
    for (QLabel *l : {beforeGap_, gapWord_, afterGap_, otherLine_, correctAnswerLabel_, afterCorrectAnswer_, explanation1_, explanation2_}) {
        l->hide();
        l->clear();
    }
    showingAnswer_ = false;
    if (!series_.nextItem())
        return false;
    const int left = instructionRect().x();
    // Converts the usable width to unscaled 14-point terms. For example, 600 pixels at 150 % with
    // 22-point text gives 600·100/150 = 400, then 400·14/22 = 254. The max guards against a zero
    // scale.
    const int room = (itemRight() - left) * 100 / std::max<int>(1, state_.scalePercent) * 14 / sentencePoints_;
    const QStringList lines = services::breakIntoLines(series_.sentence(), room, 2, services::exercisePointSize(state_.programNumber));
    const QString l1 = lines[0].trimmed(), l2 = lines[1].trimmed();
    const int top1 = instructionRect().y() + 2 * lineStep_;
    int gapTop = top1;
    QString gapLine = l1;
    // With two lines, the gap goes on whichever line holds '<'. The other line is placed below it
    // or above it.
    if (!l2.isEmpty()) {
        const bool gapFirst = l1.contains(QLatin1Char('<'));
        gapLine = gapFirst ? l1 : l2;
        otherLine_->setText(gapFirst ? l2 : l1);
        otherLine_->adjustSize();
        otherLine_->move(left, gapFirst ? top1 + lineStep_ : top1);
        otherLine_->show();
        gapTop = gapFirst ? top1 : top1 + lineStep_;
    }
    const auto parts = services::markedParts(gapLine);
    before_ = parts[0];
    gap_ = parts[1];
    after_ = parts[2];
    offered_ = offeredSet(series_.words(), gap_);
    beforeGap_->setText(before_);
    beforeGap_->adjustSize();
    beforeGap_->move(left, gapTop);
    gapWord_->move(beforeGap_->geometry().right() + 1, gapTop);
    showInGap(QStringLiteral("?"));
    afterGap_->setText(after_);
    afterGap_->adjustSize();
    afterGap_->move(gapWord_->geometry().right() + 1, gapTop);
    for (QLabel *l : {beforeGap_, gapWord_, afterGap_})
        l->show();
    correctAnswerLabel_->setText(gap_);
    correctAnswerLabel_->adjustSize();
    correctAnswerLabel_->move(gapWord_->pos());
    afterCorrectAnswer_->setText(after_);
    afterCorrectAnswer_->adjustSize();
    afterCorrectAnswer_->move(correctAnswerLabel_->geometry().right() + 1, gapTop);

    // The options go two steps under the lower of the two sentence lines.
    const int lower = std::max(gapTop, otherLine_->isVisible() ? otherLine_->y() : 0);
    options_->setOptions(offered_, options_->font(), QFontMetrics(options_->font()).horizontalAdvance(QStringLiteral("AA")),
                        QFontMetrics(options_->font()).horizontalAdvance(QStringLiteral("n")), 8, itemRight() - left);
    options_->move(left, lower + 2 * lineStep_);
    options_->light(0);
    options_->show();
    options_->setEnabled(!isWorksheet(state_.runMode));
    explanation1_->move(left + margin_ * 2, options_->y());
    explanation2_->move(explanation1_->x(), explanation1_->y() + platform::scaled(30, state_.scalePercent));
    const int bh = platform::scaled(30, state_.scalePercent);
    // Placed a step below the options, but clamped so the button stays inside the stage.
    rulesButton_->setGeometry(left, std::min(options_->geometry().bottom() + lineStep_, stageHeight_ - bh - margin_), platform::scaled(90, state_.scalePercent), bh);
    rulesButton_->setVisible(offersRules(program_) && !isWorksheet(state_.runMode));
    rulesButton_->setEnabled(true);
    if (!isWorksheet(state_.runMode))
        offerAnswerBox(this);
    return true;
}

void MultipleChoiceForm::judgeOption(int option)
{
    // Ignores choices after the series has ended, while the row is disabled by a pause, and any
    // option outside the offered list.
    if (state_.questionNumber > state_.seriesLength || !options_->isEnabled() || option < 1 || option > offered_.size())
        return;
    // Captured before judging, so carryOut receives the question number the choice belonged to.
    const int answered = state_.questionNumber;
    const Outcome o = series_.judge(offered_[option - 1]);
    if (!o.right) {
        // The sentence completed with the right word, in the gap's place.
        showingAnswer_ = true;
        gapWord_->hide();
        afterGap_->hide();
        options_->hide();
        correctAnswerLabel_->show();
        afterCorrectAnswer_->show();
        if (core::hasRule(program_, core::ExplainsArticle)) {
            const QStringList why = articleExplanation(series_.code(), after_);
            explanation1_->setText(why.value(0));
            explanation2_->setText(why.value(1));
            explanation1_->adjustSize();
            explanation2_->adjustSize();
            explanation1_->setVisible(!why.isEmpty());
            explanation2_->setVisible(why.size() > 1);
        }
    }
    carryOut(o, answered);
}

void MultipleChoiceForm::answeringPaused()
{
    options_->setEnabled(false);
}

void MultipleChoiceForm::resumeAnswering(bool)
{
    options_->setEnabled(true);
    setFocus();
}

void MultipleChoiceForm::seriesEnded()
{
    options_->hide();
    rulesButton_->hide();
}

void MultipleChoiceForm::seriesRestarted()
{
    options_->setEnabled(true);
}

void MultipleChoiceForm::writeCurrentItem(worksheets::Choice)
{
    int longest = 0;
    for (const QString &w : series_.words())
        longest = std::max<int>(longest, int(w.size()));
    // Two underscores for each letter of the longest option, so the blank's length does not reveal
    // which word fits. For example, "the" gives six underscores.
    const QString blank = QStringLiteral("__").repeated(longest);
    const QString prefix = worksheets::beginItem(state_.worksheet);
    const QString seven(7, QLatin1Char(' '));
    // Broken at a fixed 630-wide line for the sheet. The item number goes on the first line and
    // seven blanks on the second. The answer key keeps the angle brackets, and the question sheet
    // blanks the marked part.
    const QStringList lines = services::breakIntoLines(series_.sentence(), 630, 2, services::exercisePointSize(state_.programNumber));
    const QString l1 = lines[0].trimmed(), l2 = lines[1].trimmed();
    auto blanked = [&](const QString &line) {
        if (!line.contains(QLatin1Char('<')))
            return line;
        const auto parts = services::markedParts(line);
        return parts[0] + blank + parts[2];
    };
    worksheets::addLines(state_.worksheet, prefix + blanked(l1), prefix + l1);
    if (!l2.isEmpty())
        worksheets::addLines(state_.worksheet, seven + blanked(l2), seven + l2);
}

} // namespace engines

// The menus open this form by its class name.
namespace engines {
namespace {

// Registers at static initialisation under the class name the menus use.
[[maybe_unused]] const bool kRegistered = core::registerForm("MultipleChoiceForm", [](ProgramState &s, QWidget *parent) {
    return new MultipleChoiceForm(s, parent);
});

} // namespace
} // namespace engines
