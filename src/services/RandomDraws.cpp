#include "services/RandomDraws.h"

#include "app/ProgramState.h"
#include "platform/Clock.h"

#include <random>
#include <vector>

namespace services {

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
}

} // namespace services
