#pragma once
// Time and chance. The random generator is seeded from the clock unless a
// test fixes the seed.
#include <QDateTime>
#include <cstdint>
#include <optional>

namespace platform {

QDateTime now();
void setFixedNow(std::optional<QDateTime> t);

std::uint32_t randomSeed();
void setFixedSeed(std::optional<std::uint32_t> seed);

} // namespace platform
