// A word list or the X-act ladder as a teacher's editor may have left it: the
// input is the file. The word trainer reads its headers and counts it, draws
// every word, reads each one and judges its own answer; the ladder counts its
// levels and asks every question of each.
#include "FuzzSupport.h"

#include "games/XactLadder.h"
#include "services/AnswerChecking.h"
#include "services/DataFiles.h"
#include "services/RandomDraws.h"
#include "services/Scrambling.h"
#include "services/WordLists.h"

#include <random>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::InputScope scope;
    const fuzz::Installation &inst = fuzz::Installation::get();
    inst.write(QStringLiteral("DATA/LIST.re1"), fuzz::bytesOf(data, size));
    auto s = inst.state();
    services::initRandomState(*s);
    const QString path = inst.path(QStringLiteral("DATA/LIST.re1"));

    const int count = services::readWordList(*s, path);
    FUZZ_CHECK(count >= 0);
    FUZZ_CHECK(s->instructionText.size() <= 80 && s->worksheetInstruction.size() <= 80);
    std::set<int> drawn;
    const int draws = std::min(count, 300);
    for (int i = 0; i < draws; ++i) {
        const int n = services::drawWordListItem(*s, path);
        FUZZ_CHECK(n >= 1 && n <= count);
        drawn.insert(n);
        if (i < 20) {
            bool read = false;
            const services::Item item = services::readWordListItem(path, n, &read);
            FUZZ_CHECK(read && item.number() == n);
            // Its own answer is right, whatever a word the trainer shows
            // holds (it passes over a word whose answer is missing or is
            // only an alternative).
            const QStringList fields = services::unscrambleLine(item.storedLine()).split(QLatin1Char('#'));
            if (fields.size() >= 2 && !fields[0].trimmed().isEmpty() && !fields[1].trimmed().isEmpty()
                && !fields[1].startsWith(QLatin1Char('&')))
                FUZZ_CHECK(services::judgeAnswer(item.field(2), item.alternatives(), item.field(2),
                                                 services::Comparison::ExactButOuterPunctuation)
                               .isRight());
            services::addListError(*s, path, n);
        }
    }
    if (count > 0 && count <= 300)
        FUZZ_CHECK(int(drawn.size()) == std::min(count, 1000));
    while (services::listErrorCount(*s, path) > 0)
        services::removeListError(*s, path);

    // The same bytes as the ladder's file.
    std::vector<QString> lines;
    services::forEachLine(path, [&](int, const QString &line) {
        lines.push_back(line.isEmpty() ? line : services::unscrambleLine(line));
        return true;
    });
    const games::XactLevels levels = games::countXactLevels(lines);
    FUZZ_CHECK(levels.levelCount >= 0 && levels.levelCount <= games::kXactLevels);
    std::mt19937 random(1);
    games::XactOrders orders;
    orders.shuffle(levels, random);
    for (int v = 1; v <= levels.levelCount; ++v) {
        const int items = std::min(levels.counts[std::size_t(v)], games::kXactLevelItems);
        for (int i = 0; i < items + 1; ++i) {
            const int k = orders.next(v);
            FUZZ_CHECK(k >= 1 && k <= items);
        }
    }
    return 0;
}
