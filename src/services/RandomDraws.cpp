#include "services/RandomDraws.h"

#include "core/ProgramState.h"
#include "platform/Clock.h"

#include <random>
#include <vector>

namespace services {

namespace {

// The k-th value of the run's random order that is at most `count`.
int kthWithin(const ProgramState &s, int k, int count)
{
    int found = 0;
    int value = 0;
    for (int i = 1; i <= ProgramState::kRandomRange && found < k && found < count; ++i) {
        if (s.randomOrder[i] <= count) {
            value = s.randomOrder[i];
            ++found;
        }
    }
    return value;
}

int advance(int position, int count)
{
    return position < count ? position + 1 : 1;
}

} // namespace

int drawItemNumber(ProgramState &s, int k, int f)
{
    const int item = kthWithin(s, k, s.itemCounts[f]);
    s.drawPositions[f] = advance(s.drawPositions[f], s.itemCounts[f]);
    return item;
}

int drawFromOrder(const ProgramState &s, int &position, int count)
{
    const int item = kthWithin(s, position, count);
    position = advance(position, count);
    return item;
}

int drawPraiseNumber(ProgramState &s, int k, int p)
{
    const int line = kthWithin(s, k, s.praiseItemCounts[p]);
    s.praiseDrawPositions[p] = advance(s.praiseDrawPositions[p], s.praiseItemCounts[p]);
    return line;
}

void initRandomState(ProgramState &s, int lo, int hi)
{
    s.praiseDrawPositions.fill(1);
    s.praiseItemCounts.fill(0);
    s.pictureCursor = 1;
    s.drawPositions.fill(1);
    s.itemCounts.fill(0);

    std::mt19937 gen(platform::randomSeed());
    std::vector<int> pool;
    for (int v = lo; v <= hi; ++v)
        pool.push_back(v);
    // Draw from the shrinking pool: each order is equally likely.
    for (int p = lo; !pool.empty(); ++p) {
        std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
        const std::size_t r = pick(gen);
        s.randomOrder[p] = pool[r];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(r));
    }

    s.errorQueue.fill(ErrorQueueEntry{});
    s.errorCounts.fill(0);
    s.dataFileIndex = 0;
    s.wordLists.clear();
    s.listErrorQueue.clear();
}

} // namespace services
