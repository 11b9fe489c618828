#pragma once
// Praise-word files: the lines that praise a good series.
#include <QString>

struct ProgramState;

namespace services {

// Start-up, when the list file named no praise file: the REOM*.LOV files of
// the DATA folder, at most 20, sorted by character code.
void buildPraiseFileTable(ProgramState &s);

// The place of the praise file `name` in the praise file table when it has
// at least one line, else 0; the file is counted the first time. Names match
// the table without regard to case.
int praiseFileIndex(ProgramState &s, const QString &name);

// The praise file for the series just ended (correctCount of seriesLength),
// the exercise's diagnosis subject and the pupil's score in it.
QString praiseFileName(const ProgramState &s);

// The praise text with "<namn>", "<diagnos>" and "<res>" filled in; any other
// ">" is dropped, and a "<" that begins no placeholder stays as it is.
QString fillPraisePlaceholders(const ProgramState &s, const QString &text);

} // namespace services
