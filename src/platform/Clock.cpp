#include "platform/Clock.h"

#include <chrono>

namespace platform {
namespace {
std::optional<QDateTime> g_now;
std::optional<std::uint32_t> g_seed;
} // namespace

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
