#pragma once
// Judging a typed answer against the item's answer and its alternatives.
#include <QString>
#include <cstdint>

struct ProgramState;

namespace services {

// svarstest result codes.
constexpr std::uint16_t kAnswerRight = 0;
constexpr std::uint16_t kAnswerEmpty = 6000;
constexpr std::uint16_t kAnswerWrong = 60000;
// 11..15: right but for 1..5 words that lack their capital first letter (kind 4).

// Compares `given` with `correct` and then with the current item's
// alternatives (ItemFields, AlternativeCount). Kinds: 0 exact; 1 exact but for
// one outer punctuation mark at each end; 2 any letter case; 3 like 1 in any
// letter case; 4 like 3, missing capitals reported as 11..15.
std::uint16_t svarstest(const ProgramState &s, const QString &correct, const QString &given, int kind);

// 1 (green) while `typed` can still become the answer or an alternative, else 2 (red).
int GreenRedTest(const ProgramState &s, const QString &typed, const QString &correct);

// Without outer spaces, and every run of spaces inside reduced to one.
QString MellanslagBort(const QString &text);

} // namespace services
