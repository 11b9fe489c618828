#pragma once
// Praise-word files: the lines that praise a good series.
#include <QString>

struct ProgramState;

namespace services {

// Start-up, when the list file named no praise file: the REOM*.LOV files of
// the DATA folder, at most 20, sorted by character code.
void BuildPraiseFileTable(ProgramState &s);

// Whether the praise file `name` has at least one line; sets PraiseIndex and
// counts the file the first time. Names match the table without regard to case.
bool KollaLovOrd(ProgramState &s, const QString &name);

// Chooses PraiseFileName by the series just ended (CorrectCount of
// SeriesLength), the exercise's diagnosis subject and the pupil's score in it.
void HaemtaLovordFilNamn(ProgramState &s);

// The praise text with "<namn>", "<diagnos>" and "<res>" filled in; any other
// ">" is dropped, and a "<" that begins no placeholder stays as it is.
QString LovordMen(const ProgramState &s, const QString &text);

} // namespace services
