#pragma once
// Exercise data files: finding, counting and reading items, splitting them
// into fields, and the queue of wrongly answered items.
#include "services/Item.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

struct ProgramState;

namespace services {

// The longest line that reading a text file keeps, in characters: far above
// any item (`vistra-data check` allows 250), yet a file of one endless line
// cannot fill the memory. A longer line is read as its first
// kMaxLineLength + 1 characters, so that it still shows as too long.
constexpr int kMaxLineLength = 4096;

// Start-up: the table of data files (and praise files when the list file
// names them). False when there is no DATA folder and no list file: the
// warning has been shown and the program must end.
bool buildDataFileTable(ProgramState &s);

// Reads the header lines of `name` and, when `count` is set, counts its items
// into itemCounts[index] (target 0) or praiseItemCounts[index] (target 1).
// False (after its message) when the file cannot be opened.
bool countItems(ProgramState &s, const QString &name, int index, int target, bool count);

// Whether the exercise of `name` may start; sets dataFileIndex and the headers.
bool checkDataFile(ProgramState &s, const QString &name);

// Item n of `name`, numbered n (the file's last line when the file is
// shorter). An empty item, after a message naming the file, when the file
// cannot be read.
Item readItem(const ProgramState &s, const QString &name, int n);

// What a step does to the queue of wrong answers of the current file
// (dataFileIndex).
enum class QueueStep {
    Fetch,  // the number of its oldest queued item, which stays queued
    Remove, // that item taken out
    Rotate, // that item moved to the end
    Append, // item `itemNo` added at the end
};
// One step of the queue; Fetch returns the item's number (0 when the file
// has none queued), the other steps 0.
int stepErrorQueue(ProgramState &s, QueueStep step, int itemNo = 0);

// A text cut at "<" and ">" into its five parts: before, marked, between,
// marked, after. More markers than that pile into the last part.
std::array<QString, 5> markedParts(const QString &text);

// Index of `name` in dataFileTable, matched without regard to case; 200 when absent.
int dataFileIndexOf(const ProgramState &s, const QString &name);

// A data file as the teacher finds it: its native path where it was found in
// DATA, else its name.
QString shownDataFile(const ProgramState &s, const QString &name);

// The message for a file that is missing or unreadable.
QString fileMessage(const QString &name);
// The same for the installed file `name` in sub-folder `sub` (DATA, BILD…),
// named by its place in the data folder as the user sees it.
QString fileMessage(const ProgramState &s, const QString &sub, const QString &name);

// Every line of the text file at `path`, numbered from 1, until `visit`
// returns false; false when the file cannot be opened.
bool forEachLine(const QString &path, const std::function<bool(int line, const QString &text)> &visit);

// Every line of the data file `name` (DATA, program folder first), unscrambled,
// empty lines kept; `read` is set false when the file cannot be opened.
QStringList plainLines(const ProgramState &s, const QString &name, bool *read = nullptr);

// Whether a stored line is an item: not empty, not a comment (";") nor a header ("$").
bool isItemLine(const QString &line);

// Every item line of `name` (as stored), with its item number and its line
// in the file, both 1-based; nothing when the file cannot be read.
void forEachItem(const ProgramState &s, const QString &name,
                 const std::function<void(int item, int line, const QString &text)> &visit);

// An item that an exercise cannot show, and why.
struct BrokenItem
{
    int line = 0; // in the file, 1-based
    QString fault;
};
// The message naming the broken items of data file `name`, which are skipped
// (the first twenty of them); `noneLeft` when no item of the file can be shown.
QString brokenItemsMessage(const ProgramState &s, const QString &name, const QList<BrokenItem> &items, bool noneLeft);

} // namespace services
