#include "platform/Clock.h"

#include <chrono>

namespace platform {
namespace {
std::optional<QDateTime> g_now;
std::optional<std::uint32_t> g_seed;
std::optional<qint64> g_stepped;
} // namespace

qint64 steadyMs()
{
    if (g_stepped)
        return *g_stepped;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void setSteppedClock(bool stepped)
{
    if (stepped)
        g_stepped = steadyMs();
    else
        g_stepped.reset();
}

void stepSteadyMs(qint64 ms)
{
    if (g_stepped)
        *g_stepped += ms;
}

QDateTime now() { return g_now ? *g_now : QDateTime::currentDateTime(); }
void setFixedNow(std::optional<QDateTime> t) { g_now = std::move(t); }

std::uint32_t randomSeed()
{
    if (g_seed)
        return *g_seed;
    // Two starts within the same millisecond must still differ.
    const auto ms = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
    const auto ns = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return static_cast<std::uint32_t>(ms ^ (ms >> 32) ^ ns ^ reinterpret_cast<std::uintptr_t>(&g_seed));
}

void setFixedSeed(std::optional<std::uint32_t> seed) { g_seed = seed; }

} // namespace platform
