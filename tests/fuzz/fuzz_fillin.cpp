// Data files and their items, read as a pupil runs a fill-in series: the
// input is an installed data file (its first byte chooses the layout and the
// way the series is run). Whatever the file holds, the series shows only
// items that the form can lay out, and breaking their lines stays quick.
#include "FuzzSupport.h"

#include "engines/FillInSeries.h"
#include "engines/FillInWorksheet.h"
#include "services/AnswerChecking.h"
#include "services/DataFiles.h"
#include "services/RandomDraws.h"
#include "services/TextLayout.h"

using namespace engines;

namespace {

// What the form does with an item besides judging it: break its lines at
// the form's width, and at the worksheet's in its worksheet lines.
void layOut(ProgramState &s, const FillInItem &item, int n)
{
    FUZZ_CHECK(item.gapCount == 1 || item.gapCount == 2);
    FUZZ_CHECK(item.answerLine.count(QLatin1Char('<')) == item.gapCount);
    FUZZ_CHECK(item.answerLine.count(QLatin1Char('>')) == item.gapCount);
    if (item.layout == 2)
        services::breakIntoLines(item.modelLine, 480, 2, services::exercisePointSize(s.programNumber));
    services::breakIntoLines(item.answerLine, 480, 2, services::exercisePointSize(s.programNumber));
    if (n <= 2) // the worksheet's wider lines, both ways, once a series
        fillInWorksheetLines(item, QStringLiteral("%1. ").arg(n), n % 2 == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    fuzz::InputScope scope;
    const std::uint8_t how = data[0];
    const QString name = how & 1 ? QStringLiteral("BRL35043.DAT") : QStringLiteral("BRL31021.DAT"); // layout 2 or 1
    const int program = how & 1 ? 35043 : 31021;
    const fuzz::Installation &inst = fuzz::Installation::get();
    inst.write(QStringLiteral("DATA/") + name, fuzz::bytesOf(data + 1, size - 1));

    auto s = inst.state();
    services::initRandomState(*s);
    s->dataFileTable[1] = name;
    s->dataFileCount = 1;
    s->runMode = (how & 2) ? RunMode::FirstPractice : RunMode::Practice; // practice, or a diagnosis practice
    s->currentDataFile = name;
    if (!services::checkDataFile(*s, name))
        return 0;

    FillInSeries series(*s, program);
    series.start();
    // A series, its errors corrected, and the start of a second series: each
    // cut short after a few items, which is all a file's reading needs.
    const int asked[] = {12, 10, 4};
    for (int round = 0; round < 3; ++round) {
        for (int q = 0; q < asked[round] && s->questionNumber <= s->seriesLength; ++q) {
            const FillInItem &item = series.nextItem();
            if (!series.hasItem())
                return 0;
            layOut(*s, item, q + 1);
            // A right answer, or another field of the item typed in its place
            // (an alternative, a help text, the sentence), judged as every
            // engine judges.
            const bool right = ((how >> 2) + q) % 3 != 0;
            const services::Item &fields = series.currentItem();
            const QString typed = right ? item.answers[0] : fields.field(q % 10 + 1);
            for (const auto comparison : {services::Comparison::Exact, services::Comparison::ExactButOuterPunctuation,
                                          services::Comparison::CapitalFirstLetterFree, services::Comparison::AnyLetterCase,
                                          services::Comparison::AnyLetterCaseButOuterPunctuation,
                                          services::Comparison::CapitalsCounted})
                services::judgeAnswer(item.answers[0], fields.alternatives(), typed, comparison);
            services::typedCanStillBeRight(fields, typed, item.answers[0], item.comparisons[0]);
            Outcome o = series.judgeFirstGap(typed);
            if (o.askNextPart)
                o = series.judgeSecondGap(right ? item.answers[1] : QString());
        }
        series.finish(nullptr, 640);
        if (round == 0)
            series.correctErrors();
        else
            series.continueSeries();
    }
    return 0;
}
