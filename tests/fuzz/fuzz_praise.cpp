// Praise files: the input is one praise file (its first byte chooses which,
// and the pupil and score its placeholders are filled with), read as the end
// of a good series reads it.
#include "FuzzSupport.h"

#include "services/DataFiles.h"
#include "services/Praise.h"
#include "services/RandomDraws.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    fuzz::InputScope scope;
    const std::uint8_t how = data[0];
    const QString name = QStringLiteral("REOM%1.LOV").arg(9001 + how % 16);
    const fuzz::Installation &inst = fuzz::Installation::get();
    inst.write(QStringLiteral("DATA/") + name, fuzz::bytesOf(data + 1, size - 1));

    auto s = inst.state();
    services::initRandomState(*s);
    s->praiseFileTable[1] = name;
    s->praiseFileCount = 1;
    if (how & 0x10)
        s->currentPupil.name = QStringLiteral("Kim <namn> <res>");
    s->programNumber = how & 0x20 ? 31021 : 35043;
    s->currentPupil.score.fill(how >> 6);

    // The choice of file by the result, for every result of a series of ten.
    for (int right = 0; right <= 10; ++right) {
        s->correctCount = right;
        s->seriesLength = 10;
        FUZZ_CHECK(services::praiseFileName(*s).startsWith(QLatin1String("REOM9")));
    }
    const int p = services::praiseFileIndex(*s, name);
    if (!p)
        return 0;
    for (int draw = 0; draw < 4; ++draw) {
        const int n = services::drawPraiseNumber(*s, s->praiseDrawPositions[p], p);
        const services::Item item = services::readItem(*s, name, n);
        for (int f = 1; f <= 3; ++f) {
            const QString shown = services::fillPraisePlaceholders(*s, item.field(f));
            FUZZ_CHECK(!shown.contains(QLatin1Char('>')) || s->currentPupil.name.contains(QLatin1Char('>')));
        }
    }
    return 0;
}
