#pragma once
// The word trainer's lists: which lists there are and what they are called,
// their headers and items, the order in which a list is drawn and the queue
// of wrongly answered words. A list is keyed by its file name, so two lists
// never share a count, an order or a queue.
#include "services/Item.h"

#include <QList>
#include <QString>

#include <functional>

struct ProgramState;

namespace services {

// The extension of the lists of a kind: ".re1" ordinary (1001), ".re2"
// special (1002), ".re3" (1003); empty for any other number.
QString wordListExtension(int programNumber);

// The title a list is shown under: the readable name of its stem, or the
// stem itself (at most 12 characters), at most 50 characters.
QString wordListTitle(const QString &fileName);

// The strip above the heading: the title, and "Too hard for you n" for the
// hardest lists, whose stems read "2ARD4U".
QString wordListStrip(const QString &title);

struct WordListFile
{
    QString fileName; // as on disk
    QString title;
};
// The lists of a kind in the data folder's DATA folder, sorted by name.
QList<WordListFile> wordListFiles(const ProgramState &s, int programNumber);

// The key of a list in the word trainer's tables.
QString wordListKey(const QString &fileName);

// The list file to read: in the program folder's DATA folder when it is
// there, else in the data folder's.
QString wordListPath(const ProgramState &s, const QString &fileName);

// Reads the header lines of the list (among its first five lines) into
// instructionText, worksheetInstruction and headingLines, and counts its
// items once a run. Returns the item count; 0 when the file has none, -1
// when it cannot be read (nothing is said: the caller tells the user once).
int readWordList(ProgramState &s, const QString &path);

// The next word of the list's random order (1-based), or 0 for an empty list.
int drawWordListItem(ProgramState &s, const QString &path);

// Item n of the list (empty when the list is shorter); `read` is set false
// when the file cannot be read.
Item readWordListItem(const QString &path, int n, bool *read = nullptr);

// The queue of wrong words, at most ProgramState::kListErrorQueueSize words
// of all lists together.
int listErrorCount(const ProgramState &s, const QString &path);
// The first queued word of the list: its number, or 0 when none is queued.
int firstListError(const ProgramState &s, const QString &path);
// A right answer in a correction series: the list's first queued word leaves.
void removeListError(ProgramState &s, const QString &path);
// A wrong answer in a correction series: the list's first queued word goes to the end.
void rotateListError(ProgramState &s, const QString &path);
// A wrong answer in a normal series: word n joins the queue; when it is
// full, the oldest word of any list leaves it.
void addListError(ProgramState &s, const QString &path, int itemNo);

} // namespace services
