// The items of the exercises and games answered by choosing, as a teacher's
// editor or a broken disk may have left their data files: click the word,
// multiple choice, the Be-game, the Five game's choices, the duel and the
// false friends, reading comprehension and the picture show. The input's
// first byte chooses the exercise and how it is run, the rest is its
// installed data file. Each question is read as its form reads it; whatever
// the file holds, what the form offers stays within its buttons, and in a
// file the data check passes every question offers its right answer, which
// the program's own judging takes as right.
#include "FuzzSeries.h"

#include "engines/ShuffledAnswersSeries.h"
#include "engines/MultipleChoiceForm.h"
#include "engines/ClickWordForm.h"
#include "games/BeRace.h"
#include "games/CountingRace.h"
#include "games/BeGame.h"
#include "games/FiveGame.h"
#include "reading/ReadingComprehensionForm.h"
#include "services/Scrambling.h"
#include "vocabulary/PictureShowForm.h"

using namespace engines;

namespace {

// Which questions are answered wrong, by the input's choice.
bool answerRight(int variant, int q) { return (variant / 8 + q) % 3 != 0; }

// The place (1-based) of the first option the judging takes for `expected`, or 0.
int placeOf(const services::Item &item, const QString &expected, const QStringList &options, services::Comparison comparison)
{
    for (int i = 0; i < options.size(); ++i)
        if (!options[i].isEmpty() && services::judgeAnswer(expected, item.alternatives(), options[i], comparison).isRight())
            return i + 1;
    return 0;
}

void clickTheWord(const QByteArray &bytes, int variant)
{
    // Rhymes, a tense named by a digit in the file's order of options, theme
    // forms, word classes, and a diagnosis test.
    static const struct { const char *file; int program; } kFiles[] = {
        {"BRL24011.DAT", 24011}, {"BRL35044.DAT", 35044}, {"BRL35032.DAT", 35032}, {"BRL36011.DAT", 36011}, {"BRLDI12.DAT", 12}};
    const auto &f = kFiles[variant % 5];
    const QString name = QString::fromLatin1(f.file);
    const bool checked = fuzz::passesCheck(bytes, name);
    auto s = fuzz::openExercise(name, bytes, f.program, f.program == 12 ? RunMode::Test : RunMode::Practice);
    if (!s)
        return;
    ClickSeries series(*s, f.program);
    fuzz::runSeries(*s, series, [&](int q) {
        const ClickItem &item = series.nextItem();
        if (!series.hasItem())
            return false;
        FUZZ_CHECK(!item.sentence.trimmed().isEmpty());
        FUZZ_CHECK(item.options.size() <= 8);
        for (const QString &option : item.options)
            FUZZ_CHECK(option.size() <= 30);
        FUZZ_CHECK(engines::clickExplanation(f.program, item).size() <= 2);
        for (const QString &option : item.options)
            engines::expandTerm(option);
        const int place = placeOf(series.currentItem(), item.expected, item.options, services::Comparison::ExactButOuterPunctuation);
        if (checked) {
            FUZZ_CHECK(item.options.size() >= 2 && item.options.size() <= 7);
            FUZZ_CHECK(place > 0);
        }
        const bool right = answerRight(variant, q) && place > 0;
        const Outcome o = series.judge(right ? place : 0);
        FUZZ_CHECK(o.right == right && o.correctAnswer == item.expected);
        return true;
    });
    fuzz::checkSilent(checked);
}

void multipleChoice(const QByteArray &bytes, int variant)
{
    // Articles with their explanations, and prepositions.
    const bool articles = variant % 2 == 0;
    const QString name = articles ? QStringLiteral("BRL31011.DAT") : QStringLiteral("BRL37011.DAT");
    const int program = articles ? 31011 : 37011;
    const bool checked = fuzz::passesCheck(bytes, name);
    auto s = fuzz::openExercise(name, bytes, program);
    if (!s)
        return;
    ChoiceSeries series(*s, program);
    if (!series.collectOptions()) {
        FUZZ_CHECK(!checked);
        return;
    }
    const QStringList &words = series.words();
    FUZZ_CHECK(words.size() >= 1 && words.size() <= kMaxChoiceOptions);
    for (const QString &w : words)
        FUZZ_CHECK(w == w.toLower() && (!checked || w.size() <= kMaxChoiceWordLength));
    FUZZ_CHECK(!engines::choiceInstruction(words).isEmpty());
    fuzz::runSeries(*s, series, [&](int q) {
        if (!series.nextItem())
            return false;
        const auto parts = services::markedParts(series.sentence());
        const QString gap = parts[1];
        FUZZ_CHECK(!gap.isEmpty());
        const QStringList offered = engines::offeredSet(words, gap);
        FUZZ_CHECK(offered.size() == words.size());
        FUZZ_CHECK(engines::articleExplanation(series.code(), parts[2]).size() <= 2);
        const int place = placeOf(series.currentItem(), gap, offered, services::Comparison::ExactButOuterPunctuation);
        if (checked)
            FUZZ_CHECK(place > 0);
        const bool right = answerRight(variant, q) && place > 0;
        const Outcome o = series.judge(right ? offered[place - 1] : QString());
        FUZZ_CHECK(o.right == right && o.correctAnswer == gap);
        return true;
    });
    fuzz::checkSilent(checked);
}

// The Be-game's form, offscreen: a race of one, each question answered.
void beGame(const QByteArray &bytes, int variant)
{
    const int program = 35091 + variant % 6;
    const QString name = QStringLiteral("BRL%1.DAT").arg(program);
    const bool checked = fuzz::passesCheck(bytes, name);
    auto s = fuzz::openExercise(name, bytes, program);
    if (!s)
        return;
    games::BeGame game(*s);
    FUZZ_CHECK(!(checked && game.refused()));
    if (game.refused())
        return;
    FUZZ_CHECK(game.choices().size() >= 1 && game.choices().size() <= games::kBeButtons);
    game.lineUpCars();
    for (int q = 0; q < 12 && game.race().running(); ++q) {
        game.goToNextItem();
        if (!game.answering())
            break;
        // Every question's word has its button: the file was refused otherwise.
        FUZZ_CHECK(game.offered().size() == game.choices().size());
        // (The judging drops an "&" that begins the word asked, as it does an alternative's.)
        const int place = placeOf(game.currentItem(), game.rightWord(), game.offered(), services::Comparison::AnyLetterCase);
        if (game.rightWord().startsWith(QLatin1Char('&')))
            break;
        FUZZ_CHECK(place > 0);
        const int before = game.race().position(1);
        const bool right = answerRight(variant, q);
        game.judgeOption(right ? place : place % int(game.offered().size()) + 1);
        // A quick right answer scores; a wrong one never takes points away.
        FUZZ_CHECK(right ? game.race().position(1) > before : game.race().position(1) >= before);
    }
    fuzz::checkSilent(checked);
}

// The Five's choices: the game refuses a file with an item it cannot ask;
// every other item's right answer is among its buttons.
void fiveChoices(const QByteArray &bytes, int variant)
{
    const bool verbs = variant % 2 == 0;
    fuzz::playFive(bytes, verbs ? QStringLiteral("brl41031.dat") : QStringLiteral("brl41032.dat"), verbs ? 41031 : 41032, true,
                   [](const services::Item &item, const games::FiveQuestion &question, bool checked) {
                       FUZZ_CHECK(question.options.size() <= games::kFiveOptionButtons);
                       if (checked) {
                           FUZZ_CHECK(question.options.size() >= 2);
                           FUZZ_CHECK(placeOf(item, question.rightAnswer, question.options, services::Comparison::AnyLetterCaseButOuterPunctuation) > 0);
                       }
                   });
}

// The duel and the false friends: five lines a turn, counted and judged as the form does.
void duel(const QByteArray &bytes, int variant)
{
    const bool falseFriends = variant % 2 == 0;
    const QString name = falseFriends ? QStringLiteral("BRL25001.DAT") : QStringLiteral("BRL31081.DAT");
    const int program = falseFriends ? 25001 : 31081;
    const bool checked = fuzz::passesCheck(bytes, name);
    auto s = fuzz::openExercise(name, bytes, program);
    if (!s)
        return;
    const games::DuelGame &game = games::duelGameOf(program);
    FUZZ_CHECK(game.falseFriends == falseFriends);
    games::DuelScore score;
    for (int turn = 0; turn < 10 && !score.over; ++turn) {
        int matches = 0;
        for (int i = 0; i < 5; ++i) {
            const int f = s->dataFileIndex;
            const services::Item item = services::readItem(*s, name, services::drawItemNumber(*s, s->drawPositions[f], f));
            const games::DuelLine line = games::duelLine(game, item.field(1), item.field(2), item.field(3));
            FUZZ_CHECK(line.text == item.field(1));
            matches += line.hasProperty ? 1 : 0;
            if (line.corrected && checked) {
                // A false friend shows its right translation; a word ending in [z] its s in red.
                FUZZ_CHECK(!line.red.trimmed().isEmpty());
                if (!falseFriends)
                    FUZZ_CHECK(QString::compare(line.correction + line.red, line.text.trimmed(), Qt::CaseInsensitive) == 0);
            }
        }
        const int chosen = answerRight(variant, turn) ? matches : (matches + 1) % 6;
        const games::DuelScore before = score;
        const games::CountVerdict v = games::judgeCount(score, chosen, matches);
        FUZZ_CHECK(v.right == (chosen == matches));
        FUZZ_CHECK(score.pupil >= before.pupil && score.computer >= before.computer);
        FUZZ_CHECK(score.pupil <= games::kRowSquares && score.computer <= games::kRowSquares);
        FUZZ_CHECK(v.firstSquare >= 1 && v.lastSquare <= 2 * games::kRowSquares);
        FUZZ_CHECK(v.lastSquare - v.firstSquare + 1 == (v.right ? score.pupil - before.pupil : score.computer - before.computer));
    }
    fuzz::checkSilent(checked);
}

// Two or three answers on the answer rows, in a random order.
void shuffledAnswers(ProgramState &s, ShuffledAnswersSeries &series, int variant, bool checked, int program)
{
    fuzz::runSeries(s, series, [&](int q) {
        if (!series.nextItem())
            return false;
        const QStringList &answers = series.answers();
        FUZZ_CHECK(answers.size() >= 1 && answers.size() <= 3);
        FUZZ_CHECK(series.rightPlace() >= 1 && series.rightPlace() <= answers.size());
        if (checked) {
            FUZZ_CHECK(answers.size() >= 2);
            // One answer is right, and only one.
            int right = 0;
            for (int place = 1; place <= answers.size(); ++place)
                right += services::judgeAnswer(series.currentItem().field(program == 61051 ? 2 : 1).trimmed(),
                                               series.currentItem().alternatives(), answers[place - 1],
                                               services::Comparison::ExactButOuterPunctuation)
                             .isRight();
            FUZZ_CHECK(right == 1);
        }
        if (program != 61051)
            vocabulary::pictureOfItem(program, series.itemNumber());
        const int place = answerRight(variant, q) ? series.rightPlace() : series.rightPlace() % int(answers.size()) + 1;
        const Outcome o = series.judge(place);
        // (An answer written "&&…" keeps an "&" that the judging drops.)
        if (place == series.rightPlace() && !o.correctAnswer.startsWith(QLatin1Char('&')))
            FUZZ_CHECK(o.right);
        else if (checked)
            FUZZ_CHECK(!o.right);
        return true;
    });
}

void comprehension(const QByteArray &bytes, int variant)
{
    const QString name = QStringLiteral("BRL61051.DAT");
    const bool checked = fuzz::passesCheck(bytes, name);
    auto s = fuzz::openExercise(name, bytes, 61051);
    if (!s)
        return;
    reading::ComprehensionSeries series(*s, 61051);
    shuffledAnswers(*s, series, variant, checked, 61051);
    fuzz::checkSilent(checked);
}

void pictureShow(const QByteArray &bytes, int variant)
{
    // Plants, and birds with their calls.
    const int program = variant % 2 ? 21510 : 21410;
    const QString name = QStringLiteral("BRL%1.DAT").arg(program);
    const bool checked = fuzz::passesCheck(bytes, name);
    auto s = fuzz::openExercise(name, bytes, program);
    if (!s)
        return;
    vocabulary::PictureShowSeries series(*s, program);
    shuffledAnswers(*s, series, variant, checked, program);
    fuzz::checkSilent(checked);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The exercise, then which of its files and which answers are wrong.
    return fuzz::readWithKind(data, size, {clickTheWord, multipleChoice, beGame, fiveChoices, duel, comprehension, pictureShow});
}
