// The items of the exercises answered by typing, as a teacher's editor or a
// broken disk may have left their data files: word forms, picture naming,
// the comparison form, the clock, dictation, the word trainer's lists and
// the Five game's translations. The input's first byte chooses the exercise
// and how it is run, the rest is its installed data file. Each item a series
// shows is read as its form reads it; its own answer, typed, is judged right,
// and a file the data check passes has no item the form skips or the pupil
// cannot type.
#include "FuzzSeries.h"

#include "engines/ClockForm.h"
#include "engines/WordFormForm.h"
#include "engines/ComparisonForm.h"
#include "games/FiveGame.h"
#include "listening/DictationForm.h"
#include "services/Scrambling.h"
#include "services/WordLists.h"
#include "vocabulary/WordTrainer.h"

using namespace engines;

namespace {

// The longest answer each form's box takes.
constexpr int kWordBox = 45;       // word forms, picture naming, dictation, word lists, the Five
constexpr int kComparisonBox = 40; // the comparison form's first box
constexpr auto kCaseCounts = services::Comparison::CapitalFirstLetterFree; // the clock and the word lists
constexpr auto kAnyCase = services::Comparison::AnyLetterCaseButOuterPunctuation;

// Typed in place of the answer when a question is to be answered wrong: an
// empty answer is never right, whatever the item holds.
const QString kNothing;

// Which questions are answered wrong, by the input's choice.
bool answerRight(int variant, int q) { return (variant / 4 + q) % 3 != 0; }

void wordForms(const QByteArray &bytes, int variant)
{
    // A word form, a diagnosis test that asks the other way round, picture naming.
    static const struct { const char *file; int program; } kFiles[] = {
        {"BRL35021.DAT", 35021}, {"BRLDI16.DAT", 16}, {"BRL21301.DAT", 21301}, {"BRL35102.DAT", 35102}};
    const auto &f = kFiles[variant % 4];
    const QString name = QString::fromLatin1(f.file);
    const bool checked = fuzz::passesCheck(bytes, name);
    auto s = fuzz::openExercise(name, bytes, f.program, f.program == 16 ? RunMode::Test : RunMode::Practice);
    if (!s)
        return;
    WordFormSeries series(*s, f.program);
    fuzz::runSeries(*s, series, [&](int q) {
        const WordFormItem &item = series.nextItem();
        if (!series.hasItem())
            return false;
        FUZZ_CHECK(!item.question.trimmed().isEmpty());
        fuzz::checkTypedAnswer(series.currentItem(), item.answer, kAnyCase, kWordBox, checked);
        const bool right = answerRight(variant, q);
        const Outcome o = series.judge(right ? item.answer : kNothing);
        FUZZ_CHECK((o.right == right || !fuzz::typeable(item.answer)) && o.correctAnswer == item.answer);
        return true;
    });
    fuzz::checkSilent(checked);
}

void comparisons(const QByteArray &bytes, int variant)
{
    // Layout 1 (a word, two forms and a help text) and layout 2 (adjectives with the Swedish word).
    const bool first = variant % 2 == 0;
    const QString name = first ? QStringLiteral("BRL35031.DAT") : QStringLiteral("BRL32012.DAT");
    const int program = first ? 35031 : 32012;
    const bool checked = fuzz::passesCheck(bytes, name);
    auto s = fuzz::openExercise(name, bytes, program);
    if (!s)
        return;
    ComparisonSeries series(*s, program);
    FUZZ_CHECK(series.layout() == (first ? 1 : 2));
    fuzz::runSeries(*s, series, [&](int q) {
        const ComparisonItem &item = series.nextItem();
        if (!series.hasItem())
            return false;
        FUZZ_CHECK(!item.word.trimmed().isEmpty());
        fuzz::checkTypedAnswer(series.currentItem(), item.answers[0], kAnyCase, kComparisonBox, checked);
        fuzz::checkTypedAnswer(series.currentItem(), item.answers[1], kAnyCase, kComparisonBox, checked);
        const bool right = answerRight(variant, q);
        const Outcome o1 = series.judgeFirst(item.answers[0]);
        FUZZ_CHECK((o1.partRight || !fuzz::typeable(item.answers[0])) && o1.askNextPart);
        const Outcome o2 = series.judgeSecond(right ? item.answers[1] : kNothing);
        FUZZ_CHECK((o2.right == right || !fuzz::typeable(item.answers[0] + item.answers[1])) && o2.correctAnswer == item.answers[1]);
        return true;
    });
    fuzz::checkSilent(checked);
}

void clock(const QByteArray &bytes, int variant)
{
    const QString name = QStringLiteral("BRL33021.DAT");
    const bool checked = fuzz::passesCheck(bytes, name);
    auto s = fuzz::openExercise(name, bytes, 33021);
    if (!s)
        return;
    ClockSeries series(*s, 33021);
    fuzz::runSeries(*s, series, [&](int q) {
        if (!series.nextItem())
            return false;
        const ClockHands hands = clockHands(series.itemNumber());
        FUZZ_CHECK(hands.hour >= 0 && hands.hour < 360 && hands.minute >= 0 && hands.minute < 360);
        fuzz::checkTypedAnswer(series.currentItem(), series.answer(), kCaseCounts, 0, checked);
        const bool right = answerRight(variant, q);
        // The pupil may type the "It is" the form shows before the box, where the file leaves it out.
        const bool sentence = series.answer().startsWith(QStringLiteral("it"), Qt::CaseInsensitive);
        const QString typed = q % 2 && !sentence ? QStringLiteral("It is ") + series.answer() : series.answer();
        const Outcome o = series.judge(right ? typed : kNothing);
        FUZZ_CHECK((o.right == right || !fuzz::typeable(series.answer())) && o.correctAnswer == series.answer());
        return true;
    });
    fuzz::checkSilent(checked);
}

void dictation(const QByteArray &bytes, int variant)
{
    const bool words = variant % 2 == 0;
    const QString name = words ? QStringLiteral("BRL51011.DAT") : QStringLiteral("BRL52022.DAT");
    const int program = words ? 51011 : 52022;
    const bool checked = fuzz::passesCheck(bytes, name);
    auto s = fuzz::openExercise(name, bytes, program);
    if (!s)
        return;
    listening::DictationSeries series(*s, program);
    fuzz::runSeries(*s, series, [&](int q) {
        if (!series.nextItem())
            return false;
        const QString answer = series.currentItem().field(1);
        fuzz::checkTypedAnswer(series.currentItem(), answer, kAnyCase, kWordBox, checked);
        const bool right = answerRight(variant, q);
        const Outcome o = series.judge(right ? answer : kNothing);
        FUZZ_CHECK((o.right == right || !fuzz::typeable(answer)) && o.correctAnswer == answer);
        return true;
    });
    fuzz::checkSilent(checked);
}

void wordList(const QByteArray &bytes, int variant)
{
    const QString name = variant % 2 ? QStringLiteral("FOOD.re2") : QStringLiteral("GLOSOR_1.re1");
    const bool checked = fuzz::passesCheck(bytes, name);
    const fuzz::Installation &inst = fuzz::Installation::get();
    inst.write(QStringLiteral("DATA/") + name, bytes);
    auto s = inst.state();
    services::initRandomState(*s);
    s->programNumber = 1000;
    s->listPath = services::wordListPath(*s, name);
    const int count = services::readWordList(*s, s->listPath);
    if (count <= 0)
        return;
    vocabulary::WordListSeries series(*s);
    series.setList(s->listPath);
    fuzz::runSeries(*s, series, [&](int q) {
        if (!series.nextWord())
            return false;
        FUZZ_CHECK(series.itemNumber() >= 1 && series.itemNumber() <= count);
        FUZZ_CHECK(!series.currentItem().field(1).trimmed().isEmpty());
        const QString answer = series.currentItem().field(2);
        fuzz::checkTypedAnswer(series.currentItem(), answer, kCaseCounts, kWordBox, checked);
        const bool right = answerRight(variant, q);
        const Outcome o = series.judge(right ? answer : kNothing);
        FUZZ_CHECK((o.right == right || !fuzz::typeable(answer)) && o.correctAnswer == answer);
        return true;
    });
    fuzz::checkSilent(checked);
}

// The Five's translations: the game refuses to start on a file with an item
// it cannot ask; every other item gives a question and an answer, read from
// the item's fields as the game reads them.
void fiveTranslations(const QByteArray &bytes, int)
{
    fuzz::playFive(bytes, QStringLiteral("brl41033.dat"), 41033, false,
                   [](const services::Item &item, const games::FiveQuestion &question, bool checked) {
                       FUZZ_CHECK(question.options.isEmpty());
                       fuzz::checkTypedAnswer(item, question.rightAnswer, kAnyCase, kWordBox, checked);
                   });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The exercise, then which of its files and which answers are wrong.
    return fuzz::readWithKind(data, size, {wordForms, comparisons, clock, dictation, wordList, fiveTranslations});
}
