#pragma once
// The one random permutation of a run and the draws made from it.
struct ProgramState;

namespace services {

// Start-up: clears every draw position and count, the wrong-answer queue, and
// makes randomOrder a uniformly random permutation of lo..hi (seeded from the clock).
void initRandomState(ProgramState &s, int lo = 1, int hi = 1000);

// The k-th item of data file f's order (items numbered 1..itemCounts[f]) and
// the file's draw position moved on (back to 1 after its last item). Every
// file with the same number of items is drawn in the same order in one run.
int drawItemNumber(ProgramState &s, int k, int f);
// The same for a file that keeps its own position: the `position`-th item of
// the order among `count` items, and `position` moved on.
int drawFromOrder(const ProgramState &s, int &position, int count);
// The same for praise file p.
int drawPraiseNumber(ProgramState &s, int k, int p);

} // namespace services
