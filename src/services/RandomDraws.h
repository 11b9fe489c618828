#pragma once
// The one random permutation of a run and the draws made from it.
struct ProgramState;

namespace services {

// Start-up: clears every draw position and count, the wrong-answer queue, and
// makes RandomOrder a uniformly random permutation of lo..hi (seeded from the clock).
void InitRandomState(ProgramState &s, int lo = 1, int hi = 1000);

} // namespace services
