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
        if (s.RandomOrder[i] <= count) {
            value = s.RandomOrder[i];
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

int haemta_slumptal(ProgramState &s, int k, int f)
{
    const int item = kthWithin(s, k, s.ItemCounts[f]);
    s.DrawPositions[f] = advance(s.DrawPositions[f], s.ItemCounts[f]);
    return item;
}

int drawFromOrder(const ProgramState &s, int &position, int count)
{
    const int item = kthWithin(s, position, count);
    position = advance(position, count);
    return item;
}

int haemta_Lovordslumptal(ProgramState &s, int k, int p)
{
    const int line = kthWithin(s, k, s.PraiseItemCounts[p]);
    s.PraiseDrawPositions[p] = advance(s.PraiseDrawPositions[p], s.PraiseItemCounts[p]);
    return line;
}

void InitRandomState(ProgramState &s, int lo, int hi)
{
    s.PraiseDrawPositions.fill(1);
    s.PraiseItemCounts.fill(0);
    s.PictureCursor = 1;
    s.DrawPositions.fill(1);
    s.ItemCounts.fill(0);

    std::mt19937 gen(platform::randomSeed());
    std::vector<int> pool;
    for (int v = lo; v <= hi; ++v)
        pool.push_back(v);
    // Draw from the shrinking pool: each order is equally likely.
    for (int p = lo; !pool.empty(); ++p) {
        std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
        const std::size_t r = pick(gen);
        s.RandomOrder[p] = pool[r];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(r));
    }

    s.ErrorQueue.fill(ErrorQueueEntry{});
    s.ErrorCounts.fill(0);
    s.DataFileIndex = 0;
    s.WordLists.clear();
    s.ListErrorQueue.clear();
}

} // namespace services
