/*
 * Turns a data file's item fields into a click-the-word item, judges the option the pupil picks,
 * and lays each item out on the form. readClickItem builds the sentence, options, expected text
 * and translation; ClickSeries draws items through SeriesCore, keeps the current one and judges a
 * 1-based option number against its expected text. ClickWordForm shows each item in presentItem,
 * places the sentence with its marked part in green, and after a wrong choice lights the right
 * option and shows the lines of clickExplanation. In worksheet mode the options are disabled, and
 * writeCurrentItem writes the sentence and a key whose answer passes through expandTerm.
 */
#include "engines/ClickWordForm.h"

#include "core/Catalogue.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "controls/Look.h"
#include "controls/OptionRow.h"
#include "controls/ProgressSquares.h"
#include "diagnosis/DiagnosisRules.h"
#include "platform/FormScaling.h"
#include "services/AnswerChecking.h"
#include "services/DataFiles.h"
#include "services/Sounds.h"
#include "services/TextLayout.h"
#include "services/DataLayouts.h"
#include "worksheets/WorksheetItems.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace engines {

using namespace look;

namespace {

// The OptionRow is built with this many buttons; readClickItem reads options from fields 2 to 9,
// which is at most eight.
constexpr int kOptionButtons = 8;
// Options and the expected text are both cut to this length, so a long right answer still equals
// its cut option.
constexpr int kMaxOptionLength = 30;
// In file-order programs, the first option's leading digit 1 to 5 picks one of these as the
// expected answer.
const std::array<QString, 5> kTenses = {QStringLiteral("Presens"), QStringLiteral("Imperfekt"), QStringLiteral("Perfekt"),
                                        QStringLiteral("Pluskvamperfekt"), QStringLiteral("Futurum")};

QString withoutMarks(QString text)
{
    text.remove(QLatin1Char('<'));
    text.remove(QLatin1Char('>'));
    return text;
}

// The second of markedParts' pieces, which placeSentence shows between the before and after labels
// as the marked part.
QString markedPart(const QString &text)
{
    return services::markedParts(text)[1];
}

// The explanation's kind, by program.
enum class Why { None, Rhyme, PluralS, Syllables, EdEnding, ThemeForm, TenseOfSentence, TenseOfMark, Voice, WordClass };

// Programs not listed get Why::None, and clickExplanation then returns no lines.
Why whyOf(int program)
{
    switch (program) {
    case 24011: return Why::Rhyme;
    case 31073: case 31074: return Why::PluralS;
    case 32011: return Why::Syllables;
    case 35011: case 112: return Why::EdEnding;
    case 35032: return Why::ThemeForm;
    case 35041: return Why::TenseOfSentence;
    case 35044: return Why::TenseOfMark;
    case 35111: return Why::Voice;
    case 36011: case 19: case 119: return Why::WordClass;
    default: return Why::None;
    }
}

} // namespace

// Field 2 becomes the expected text before any sorting, so the file lists the right option first.
// In file-order programs a first option "3Presens" becomes the option "Presens", and the expected
// text becomes "Perfekt", the third tense.
ClickItem readClickItem(const services::Item &fields, int programNumber)
{
    ClickItem item;
    item.sentence = fields.field(1);
    for (int f = 2; f <= 9; ++f) {
        const QString field = fields.field(f);
        // A field starting with '!' holds the translation, and one starting with '£' also ends the
        // options.
        if (field.isEmpty() || field.startsWith(QLatin1Char('!')) || field.startsWith(QChar(0x00A3)))
            break;
        item.options << field.left(kMaxOptionLength);
    }
    item.expected = fields.field(2).left(kMaxOptionLength);
    if (core::hasRule(programNumber, core::FileOrderOptions)) {
        // The first option names the right tense by its leading digit.
        if (!item.options.isEmpty() && !item.options[0].isEmpty() && item.options[0][0].isDigit()) {
            const int tense = item.options[0][0].digitValue();
            item.options[0].remove(0, 1);
            if (tense >= 1 && tense <= int(kTenses.size()))
                item.expected = kTenses[static_cast<std::size_t>(tense - 1)];
        }
    } else {
        // Alphabetical order, so the right option no longer necessarily sits first on screen.
        std::sort(item.options.begin(), item.options.end());
    }
    // The translation is the first of fields 2 to 10 that starts with '!', without that sign;
    // program 35032 never gets one.
    if (programNumber != 35032)
        for (int f = 2; f <= 10; ++f)
            if (fields.field(f).startsWith(QLatin1Char('!'))) {
                item.translation = fields.field(f).mid(1);
                break;
            }
    return item;
}

QStringList clickExplanation(int program, const ClickItem &item)
{
    // Each case builds its lines from the sentence without brackets and the expected text. For
    // Rhyme, sentence "cat – hat" with expected "YES" gives "cat – hat rhyme"; any other expected
    // gives "do not rhyme".
    const QString word = withoutMarks(item.sentence);
    const QString a = item.expected;
    switch (whyOf(program)) {
    case Why::Rhyme:
        return {word + (a == QLatin1String("YES") ? QStringLiteral(" rhyme") : QStringLiteral(" do not rhyme"))};
    case Why::PluralS:
        return {QStringLiteral("-s i ") + word + QStringLiteral(" uttalas [") + a.toLower() + QLatin1Char(']')};
    case Why::Syllables:
        return {word + QStringLiteral(" har ") + a.toLower() + (a == QLatin1String("1") ? QStringLiteral(" stavelse") : QStringLiteral(" stavelser"))};
    case Why::EdEnding:
        // Only this case gives two lines, and it is the only one that makes judgeOption show
        // explanation2_.
        if (a == QLatin1String("t"))
            return {QString::fromUtf8("[t] efter följande tonlösa ljud"), QString::fromUtf8("[f k p s sj tj tonlöst läspljud]")};
        if (a == QLatin1String("id"))
            return {QStringLiteral("[id] efter [t] och [d]")};
        return {QStringLiteral("-ed uttalas ") + a};
    case Why::ThemeForm: {
        static const QStringList forms{QString::fromUtf8(" är 1:a temaformen"), QString::fromUtf8(" är 2:a temaformen"),
                                       QString::fromUtf8(" är 3:e temaformen")};
        // An expected text that is not 1, 2 or 3 gives no lines, and judgeOption then hides both
        // explanation labels.
        const int n = a.toInt();
        return n >= 1 && n <= 3 ? QStringList{word + forms[n - 1]} : QStringList{};
    }
    case Why::TenseOfSentence:
        return {word + QString::fromUtf8(" är ") + a.toLower()};
    case Why::TenseOfMark:
        return {markedPart(item.sentence) + QString::fromUtf8(" är ") + a.toLower()};
    case Why::Voice:
        return {a + QStringLiteral(" sats")};
    case Why::WordClass:
        return {markedPart(item.sentence).toLower() + QString::fromUtf8(" är ") + a};
    case Why::None:
        break;
    }
    return {};
}

QString expandTerm(const QString &option)
{
    // Abbreviations match on the uppercased text, mostly by prefix. An unmatched option comes back
    // as given, but both kinds get a capital first letter: "dat." gives "Dativ", "obj" gives
    // "Obj".
    const QString up = option.toUpper();
    QString out = option;
    // Tried in this order; a later match wins.
    if (up.startsWith(QLatin1String("ACK"))) out = QStringLiteral("ackusativ");
    if (up.startsWith(QLatin1String("DAT"))) out = QStringLiteral("dativ");
    if (up == QLatin1String("PRED.F.")) out = QStringLiteral("predikatsfyllnad");
    if (up.startsWith(QLatin1String("SUBJ"))) out = QStringLiteral("subjekt");
    if (up.startsWith(QLatin1String("AKT"))) out = QStringLiteral("aktiv");
    if (up.startsWith(QLatin1String("SUBS"))) out = QStringLiteral("substantiv");
    if (up.startsWith(QLatin1String("PASS"))) out = QStringLiteral("passiv");
    if (up.startsWith(QLatin1String("PREDI"))) out = QStringLiteral("predikat");
    // An empty option stays empty.
    if (!out.isEmpty())
        out[0] = out[0].toUpper();
    return out;
}

ClickSeries::ClickSeries(ProgramState &state, int programNumber)
    : SeriesCore(state, programNumber, layouts::itemCheckOf(programNumber))
{
}

const ClickItem &ClickSeries::nextItem()
{
    // With no item left to draw, an empty ClickItem is kept; presentItem sees this through
    // hasItem.
    item_ = drawItem() ? readClickItem(currentItem(), programNumber()) : ClickItem{};
    return item_;
}

Outcome ClickSeries::judge(int option)
{
    // A number outside 1 to the option count, or an empty option, counts as a wrong answer.
    // Punctuation at either end of the chosen option is ignored when it is compared.
    const QString chosen = option >= 1 && option <= item_.options.size() ? item_.options[option - 1] : QString();
    const bool right = !chosen.isEmpty() && judgeAnswer(item_.expected, chosen, services::Comparison::ExactButOuterPunctuation).isRight();
    return record(right, item_.expected, true);
}

ClickWordForm::ClickWordForm(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent),
      series_(state, diagnosis::dataFileProgramNumber(state.currentDataFile)),
      program_(diagnosis::dataFileProgramNumber(state.currentDataFile))
{
    setObjectName(QStringLiteral("PassAkt"));
    // Points as the forms are designed, in pixels scaled to the screen.
    auto points = [this](int pt) { return arialPixels(platform::scaled(pt * 4 / 3, state_.scalePercent), true); };
    const bool large = core::hasRule(program_, core::LargeText);
    const bool fileOrder = core::hasRule(program_, core::FileOrderOptions);
    // Kept because placeSentence shrinks the room for a line by this size.
    sentencePoints_ = large || fileOrder ? 22 : 14;
    const QFont sentence = points(sentencePoints_);
    // Options get 12 points when file-order options meet a stage narrower than 700 pixels.
    const QFont options = points(large ? 20 : (fileOrder && stageWidth_ < 700 ? 12 : 14));
    sentenceLine_ = makeLabel(stage_, QStringLiteral("Label3"), sentence, kBlue);
    beforeMarked_ = makeLabel(stage_, QStringLiteral("Label4"), sentence, kBlue);
    markedPart_ = makeLabel(stage_, QStringLiteral("Label5"), sentence, kGreen);
    afterMarked_ = makeLabel(stage_, QStringLiteral("Label6"), sentence, kBlue);
    explanation1_ = makeLabel(stage_, QStringLiteral("Label7"), sentence, kMaroon);
    explanation2_ = makeLabel(stage_, QStringLiteral("Label8"), sentence, kMaroon);
    translationLabel_ = makeLabel(stage_, QStringLiteral("Oversattlabel"), sentence, kGreen);
    for (QLabel *l : {sentenceLine_, beforeMarked_, markedPart_, afterMarked_, explanation1_, explanation2_, translationLabel_})
        l->hide();
    // One and a half text lines: the spacing unit placeSentence uses between the sentence lines,
    // the options, the explanations and the translation.
    lineStep_ = 3 * QFontMetrics(sentence).height() / 2;

    options_ = new OptionRow(stage_, kOptionButtons, QStringLiteral("Panel"), 2);
    options_->setObjectName(QStringLiteral("OptionRow"));
    options_->setFont(options);
    useOptionRow(options_);

    rulesButton_ = useRulesButton(program_, QStringLiteral("bitbtn2"));
    createControls();
}

void ClickWordForm::createControls()
{
    startFirstItem();
    // placeSentence and writeCurrentItem read state_.programNumber for the text size when they
    // break the sentence into lines.
    state_.programNumber = static_cast<std::uint16_t>(program_);
    const bool swedish = core::usesSwedishCaptions(program_);
    services::chooseSoundFolder(state_);
    startOpening(swedish);
    // In worksheet mode sentenceLine_ is hidden here, but plain() in placeSentence shows it again
    // for each item.
    if (isWorksheet(state_.runMode))
        sentenceLine_->hide();
    goToNextItem();
}

void ClickWordForm::placeSentence()
{
    const ClickItem &item = series_.item();
    const int left = instructionRect().x();
    // The lines are measured in the design's 14-point type: the room shrinks
    // as the sentence's type grows.
    const int room = (itemRight() - left) * 100 / std::max<int>(1, state_.scalePercent) * 14 / sentencePoints_;
    const QStringList lines = services::breakIntoLines(item.sentence, room, 2, services::exercisePointSize(state_.programNumber));
    const QString l1 = lines[0].trimmed(), l2 = lines[1].trimmed();
    // The sentence starts four instruction heights below the top of the instruction.
    const int T = instructionRect().y() + 4 * instructionRect().height();
    // The line that holds the mark is three labels: before, the marked part in green, after.
    auto split = [&](const QString &line, int top) {
        const auto parts = services::markedParts(line);
        int x = left;
        for (auto [label, text] : {std::pair{beforeMarked_, parts[0]}, std::pair{markedPart_, parts[1]}, std::pair{afterMarked_, parts[2]}}) {
            label->setText(text);
            label->adjustSize();
            label->move(x, top);
            label->setVisible(!text.isEmpty());
            x += label->width();
        }
    };
    auto plain = [&](QLabel *label, const QString &line, int top) {
        label->setText(line);
        label->adjustSize();
        label->move(left, top);
        label->show();
    };
    for (QLabel *l : {sentenceLine_, beforeMarked_, markedPart_, afterMarked_})
        l->hide();
    // lower ends as the top of the last sentence line, and the options go one step below it.
    int lower = T;
    if (l2.isEmpty()) {
        if (l1.contains(QLatin1Char('<')))
            split(l1, T);
        else
            plain(sentenceLine_, l1, T);
    } else if (l1.contains(QLatin1Char('<'))) {
        split(l1, T);
        plain(sentenceLine_, l2, T + lineStep_);
        lower = T + lineStep_;
    } else if (l2.contains(QLatin1Char('<'))) {
        plain(sentenceLine_, l1, T);
        split(l2, T + lineStep_);
        lower = T + lineStep_;
    } else {
        plain(beforeMarked_, l1, T);
        plain(sentenceLine_, l2, T + lineStep_);
        lower = T + lineStep_;
    }
    options_->move(left, lower + lineStep_);
    explanation1_->move(left, options_->geometry().bottom() + lineStep_ / 3);
    explanation2_->move(left, explanation1_->y() + 4 * lineStep_ / 5);
    translationLabel_->move(left, explanation2_->y() + 4 * lineStep_ / 5);
    // Below the translation, but never below the screen.
    const int bh = platform::scaled(30, state_.scalePercent);
    // The button stays at least one margin above the stage's bottom: at 100 % it is 30 pixels high
    // and 90 wide.
    rulesButton_->setGeometry(left, std::min(translationLabel_->y() + lineStep_ + 3 * margin_, stageHeight_ - bh - margin_), platform::scaled(90, state_.scalePercent), bh);
}

bool ClickWordForm::presentItem()
{
    // Clearing as well as hiding matters: judgeOption fills these only after a wrong answer.
    for (QLabel *l : {explanation1_, explanation2_, translationLabel_}) {
        l->hide();
        l->clear(); // every item starts without the last one's explanation or translation
    }
    const ClickItem &item = series_.nextItem();
    // False tells the caller the series has no item left.
    if (!series_.hasItem())
        return false;
    const int pad = 2 * margin_; // room round the caption, as on a button
    options_->setOptions(item.options, options_->font(), pad, margin_, 0, itemRight() - instructionRect().x());
    placeSentence();
    if (!item.translation.isEmpty()) {
        translationLabel_->setText(item.translation);
        translationLabel_->adjustSize();
        translationLabel_->show();
    }
    // No option lit; judgeOption also passes 0 when the expected text is not among the options.
    options_->light(0);
    options_->show();
    options_->setEnabled(!isWorksheet(state_.runMode));
    rulesButton_->setVisible(offersRules(program_) && !isWorksheet(state_.runMode));
    rulesButton_->setEnabled(true);
    offerCorrectErrors(core().errorsQueued());
    if (!isWorksheet(state_.runMode))
        offerAnswerBox(this);
    return true;
}

void ClickWordForm::judgeOption(int option)
{
    // Clicks after the last question, or while the options are disabled after a wrong answer or a
    // pause, are ignored.
    if (state_.questionNumber > state_.seriesLength || !options_->isEnabled())
        return;
    // Taken before judging; carryOut receives it as the number of the question just answered.
    const int answered = state_.questionNumber;
    const Outcome o = series_.judge(option);
    if (!o.right) {
        rulesButton_->setEnabled(false);
        // The right option lights up, and the explanation says why.
        options_->light(int(series_.item().options.indexOf(series_.item().expected)) + 1);
        const QStringList why = clickExplanation(program_, series_.item());
        explanation1_->setText(why.value(0));
        explanation2_->setText(why.value(1));
        explanation1_->adjustSize();
        explanation2_->adjustSize();
        explanation1_->setVisible(!why.isEmpty());
        explanation2_->setVisible(why.size() > 1);
        // Disabled so that a second click cannot judge the same item again; resumeAnswering or
        // seriesRestarted enable the options again.
        options_->setEnabled(false);
        playItemSound();
    }
    carryOut(o, answered);
}

void ClickWordForm::playItemSound()
{
    // Only spoken programs play a sound, and only at sound levels 1 and 3.
    if (!core::hasRule(program_, core::Spoken) || (state_.soundLevel != 1 && state_.soundLevel != 3))
        return;
    // The recording built from this very item; none outside 1 to 999.
    const QString name = services::itemSoundName(services::soundFolderOf(program_), series_.itemNumber());
    if (!name.isEmpty())
        services::playWavSound(state_, name);
}

void ClickWordForm::answeringPaused()
{
    options_->setEnabled(false);
}

void ClickWordForm::resumeAnswering(bool)
{
    options_->setEnabled(true);
    // Focus returns to the form, so keyPressEvent receives F2 again.
    setFocus();
}

void ClickWordForm::seriesEnded()
{
    rulesButton_->hide();
}

void ClickWordForm::seriesRestarted()
{
    options_->setEnabled(true);
}

void ClickWordForm::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2) { // the recording again
        playItemSound();
        return;
    }
    ExerciseForm::keyPressEvent(e);
}

// addLines takes two texts per line: the blank of 28 underscores in the last call shows that the
// first is the pupil's copy and the second the key. The sentence breaks at a fixed width of 680,
// and a second line is indented by seven spaces.
void ClickWordForm::writeCurrentItem(worksheets::Choice)
{
    const ClickItem &item = series_.item();
    const QString prefix = worksheets::beginItem(state_.worksheet);
    const QString seven(7, QLatin1Char(' '));
    const QStringList lines = services::breakIntoLines(item.sentence, 680, 2, services::exercisePointSize(state_.programNumber));
    const QString l1 = lines[0].trimmed(), l2 = lines[1].trimmed();
    worksheets::addLines(state_.worksheet, prefix + l1, prefix + l1);
    if (!l2.isEmpty())
        worksheets::addLines(state_.worksheet, seven + l2, seven + l2);
    worksheets::addLines(state_.worksheet, seven + QString(28, QLatin1Char('_')), seven + expandTerm(item.expected));
}

} // namespace engines

// The menus open this form by its class name.
namespace engines {
namespace {

// Runs during static initialisation, so the form can be opened by name before any other code in
// this file has run.
[[maybe_unused]] const bool kRegistered = core::registerForm("ClickWordForm", [](ProgramState &s, QWidget *parent) {
    return new ClickWordForm(s, parent);
});

} // namespace
} // namespace engines
