#pragma once
// Praise-word files: the lines that praise a good series.
struct ProgramState;

namespace services {

// Start-up, when the list file named no praise file: the REOM*.LOV files of
// the DATA folder, at most 20, sorted by character code.
void BuildPraiseFileTable(ProgramState &s);

} // namespace services
