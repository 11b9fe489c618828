#pragma once
// Exercise data files: finding, counting and reading items, splitting them
// into fields, and the queue of wrongly answered items. Results go to
// ProgramState, where the calling form reads them.
#include <QString>
#include <array>

struct ProgramState;

namespace services {

// Start-up: the table of data files (and praise files when the list file
// names them). False when there is no DATA folder and no list file: the
// warning has been shown and the program must end.
bool BuildDataFileTable(ProgramState &s);

// Reads the header lines of `name` and, when `count` is set, counts its items
// into ItemCounts[index] (target 0) or PraiseItemCounts[index] (target 1).
// False (after its message) when the file cannot be opened.
bool ordantal(ProgramState &s, const QString &name, int index, int target, bool count);

// Whether the exercise of `name` may start; sets DataFileIndex and the headers.
bool Kolla(ProgramState &s, const QString &name);
// Whether `name` can be opened; stores it in CurrentDataFile.
bool Kolla2(ProgramState &s, const QString &name);

// Item n of `name` into CurrentLine (the last line when the file is shorter).
void haemtaord(ProgramState &s, const QString &name, int n);

// The queue of wrong answers: 0 fetch the next of the current file, 1 remove
// it, 2 move it to the end, 3 add the current item.
void haemtafel(ProgramState &s, const QString &name, int kind);

// Unscrambles an item line and splits it at "#" into ItemFields.
void str_postarray(ProgramState &s, const QString &line);

// A text cut at "<" and ">" into its five parts: before, marked, between,
// marked, after. More markers than that pile into the last part.
std::array<QString, 5> markedParts(const QString &text);
// The same into MarkedParts.
void LetaPrep(ProgramState &s, const QString &text);

// Index of `name` in DataFileTable, matched without regard to case; 200 when absent.
int dataFileIndexOf(const ProgramState &s, const QString &name);

// The message for a file that is missing or unreadable.
QString fileMessage(const QString &name);

} // namespace services
