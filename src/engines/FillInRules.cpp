/*
 * Answers the fill-in rule queries for a program number by scanning small constant tables of
 * inclusive number ranges. Most queries are plain membership tests. The lamp is offered to every
 * program outside its table, and a rules page is looked up by the first matching range.
 */
#include "engines/FillInRules.h"

#include <array>

namespace engines {
namespace {

struct Range
{
    int first;
    int last;
};

// True when n lies in any range, both ends included.
template <std::size_t N>
bool inAny(const std::array<Range, N> &ranges, int n)
{
    for (const Range &r : ranges)
        if (n >= r.first && n <= r.last)
            return true;
    return false;
}

constexpr std::array<Range, 11> kRulesButton = {{
    {31061, 31061}, {32015, 32015}, {34041, 34041}, {34051, 34051}, {34061, 34061}, {35041, 35049},
    {35101, 35106}, {35111, 35117}, {35121, 35121}, {35131, 35131}, {36013, 36015},
}};

constexpr std::array<Range, 9> kNoLamp = {{
    {20, 20}, {31021, 31021}, {34041, 34041}, {34043, 34050}, {34052, 34070}, {35042, 35042},
    {35107, 35109}, {35111, 35117}, {35121, 35121},
}};

constexpr std::array<Range, 2> kSwedishCaptions = {{{35112, 35112}, {35116, 35116}}};

struct Page
{
    Range programs;
    // A nonzero page is returned as it stands for every program in the range.
    int page; // 0: the program number itself
};

constexpr std::array<Page, 15> kRulesPages = {{
    {{31060, 31061}, 0}, {{32010, 32015}, 32010}, {{34041, 34041}, 34100}, {{34100, 34100}, 34100},
    {{34051, 34051}, 34300}, {{34300, 34300}, 34300}, {{34061, 34061}, 34400}, {{34400, 34400}, 34400},
    {{35040, 35049}, 35040}, {{35100, 35106}, 35100}, {{35110, 35117}, 35110}, {{35120, 35121}, 35121},
    {{35130, 35131}, 35131}, {{36013, 36015}, 36100}, {{36100, 36100}, 36100},
}};

} // namespace

bool offersRulesButton(int n) { return inAny(kRulesButton, n); }
// Inverted table: any program number not listed gets the lamp.
bool offersLamp(int n) { return !inAny(kNoLamp, n); }
bool usesSwedishCaptions(int n) { return inAny(kSwedishCaptions, n); }
bool skipsQueueForFirstBox(int n) { return n == 35101; }

// The first entry whose range holds n decides. For example, 31061 matches {31060, 31061} with page
// 0 and returns 31061, and 35045 returns 35040. An unlisted number returns 0.
int rulesPageOf(int n)
{
    for (const Page &p : kRulesPages)
        if (n >= p.programs.first && n <= p.programs.last)
            return p.page ? p.page : n;
    return 0;
}

} // namespace engines
