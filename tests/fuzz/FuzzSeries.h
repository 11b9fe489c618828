#pragma once
// What the item targets share: an input's data file installed and opened as
// its menu leaf opens it, the data check's verdict on it, and a series run
// as a pupil runs it (a series, its errors corrected, the start of a second).
#include "FuzzSupport.h"

#include "engines/SeriesCore.h"
#include "games/FiveGame.h"
#include "services/AnswerChecking.h"
#include "services/DataFileFormat.h"
#include "services/DataFiles.h"
#include "services/RandomDraws.h"
#include "services/Scrambling.h"

namespace fuzz {

// Whether `vistra-data check` and the material build pass the file: then
// every item of it must be one the form can ask and the pupil can answer.
inline bool passesCheck(const QByteArray &bytes, const QString &name)
{
    const dataformat::CheckResult r = dataformat::check(bytes, name);
    return r.error.isEmpty() && r.findings.isEmpty();
}

// The file in DATA and a fresh state on it, the exercise opened as its
// leaf opens it; nullptr when the leaf refuses it (after its message).
inline std::unique_ptr<ProgramState> openExercise(const QString &name, const QByteArray &bytes, int program,
                                                  RunMode mode = RunMode::Practice)
{
    const Installation &inst = Installation::get();
    inst.write(QStringLiteral("DATA/") + name, bytes);
    auto s = inst.state();
    services::initRandomState(*s);
    s->dataFileTable[1] = name;
    s->dataFileCount = 1;
    s->runMode = mode;
    s->currentDataFile = name;
    s->programNumber = static_cast<std::uint16_t>(program);
    if (!services::checkDataFile(*s, name))
        return nullptr;
    return s;
}

// A series, its errors corrected, and the start of a second series, each
// cut short after a few items, which is all a file's reading needs. `ask`
// draws and answers question q; false when the file had no item left.
template <typename Ask>
void runSeries(ProgramState &s, engines::SeriesCore &series, Ask ask)
{
    series.start();
    const int asked[] = {12, 10, 4};
    for (int round = 0; round < 3; ++round) {
        for (int q = 0; q < asked[round] && s.questionNumber <= s.seriesLength; ++q)
            if (!ask(q))
                return;
        series.finish(nullptr, 640);
        if (round == 0)
            series.correctErrors();
        else
            series.continueSeries();
    }
}

// Whether a pupil can type the text into a box: no control character, and
// no blank but the plain one.
inline bool typeable(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' ') || (c.isPrint() && !c.isSpace()); });
}

// An answer the form shows as right: typed as it stands it is judged right
// (by `comparison`, as the form judges), every beginning of it keeps the
// wrong-letter lamp green, and in a file the check passes it fits the box
// the pupil types into (`box` characters; 0 for a box without a limit).
inline void checkTypedAnswer(const services::Item &item, const QString &answer, services::Comparison comparison, int box,
                             bool checked)
{
    FUZZ_CHECK(!answer.trimmed().isEmpty());
    FUZZ_CHECK(services::judgeAnswer(answer, item.alternatives(), answer, comparison).isRight());
    const qsizetype step = std::max<qsizetype>(1, answer.size() / 3);
    for (qsizetype n = 1; n <= answer.size(); n += step)
        FUZZ_CHECK(services::typedCanStillBeRight(item, answer.left(n), answer));
    if (checked && box > 0)
        FUZZ_CHECK(answer.size() <= box);
}

// A file the check passes is read without a word to the pupil: no item
// skipped as broken, nothing missing.
inline void checkSilent(bool checked)
{
    if (!checked || messages().entries.empty())
        return;
    for (const QString &text : messages().texts())
        fprintf(stderr, "message: %s\n", qPrintable(text));
    FUZZ_CHECK(messages().entries.empty());
}

// The Five's file as the game takes it: refused whole when an item cannot be
// asked (which the data check must refuse too); else `ask` gets twelve
// questions drawn as the game draws them, with the state and whether the file
// passes the check.
template <typename Ask>
void playFive(const QByteArray &bytes, const QString &name, int program, bool choices, Ask ask)
{
    const bool checked = passesCheck(bytes, name);
    auto s = openExercise(name, bytes, program);
    if (!s)
        return;
    bool playable = true;
    services::forEachItem(*s, name, [&](int, int, const QString &text) {
        playable = playable && games::fiveItemFault(services::unscrambleLine(text).split(QLatin1Char('#')), choices).isEmpty();
    });
    FUZZ_CHECK(playable || !checked);
    if (!playable)
        return;
    for (int q = 0; q < 12; ++q) {
        const int f = s->dataFileIndex;
        const services::Item item = services::readItem(*s, name, services::drawItemNumber(*s, s->drawPositions[f], f));
        QStringList fields;
        for (int i = 1; i <= services::Item::kMaxFields; ++i)
            fields << item.field(i);
        while (!fields.isEmpty() && fields.back().isEmpty())
            fields.removeLast();
        const games::FiveQuestion question = games::fiveQuestion(fields, choices);
        FUZZ_CHECK(!question.question.trimmed().isEmpty());
        ask(item, question, checked);
    }
    checkSilent(checked);
}

} // namespace fuzz
