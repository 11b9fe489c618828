#pragma once
// Time and chance. The random generator is seeded from the clock unless a
// test fixes the seed.
#include <QDateTime>
#include <cstdint>
#include <optional>

namespace platform {

QDateTime now();
void setFixedNow(std::optional<QDateTime> t);

// A steady clock in milliseconds for what the games time and animate (a
// player's answering time, a car's run); only differences mean anything.
// Tests step it by hand, so that a race runs the same every time.
qint64 steadyMs();
// From now on steadyMs() moves only by stepSteadyMs(); false: the real clock again.
void setSteppedClock(bool stepped);
void stepSteadyMs(qint64 ms);

std::uint32_t randomSeed();
void setFixedSeed(std::optional<std::uint32_t> seed);

} // namespace platform
