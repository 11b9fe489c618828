#pragma once
// The school's own exercises: what the teachers write in the program and the
// pupils find under "Egna övningar". Each exercise is two files in the
// school's folder of its own (ProgramState::ownFolder):
//
//   EGEN0007-63021.DAT          the installed data file, written by the same
//                               code as `vistra-data pack`; its name's digits
//                               are the program it opens in, as for every
//                               data file
//   EGEN0008-1001.RE1           a word list, which the word trainer lists
//                               beside the installed ones
//   KALLOR/EGEN0007-63021.TXT   the readable source (the `vistra-data`
//                               format), which the teachers edit
//
// Title, kind, author, date and version stand in comment lines at the top of
// both, so that a pupil's computer lists the exercises from the data files
// alone and an exported source carries them along. Every save happens under
// the source's lock, on what it holds at that moment, and lands in one rename:
// a teacher whose copy is older than the file is told, shown the other's
// change, and loses nothing.
#include "services/DataLayouts.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <span>

struct ProgramState;

namespace own {

// A kind of exercise a teacher can write: the program its data file opens in.
struct Kind
{
    int program;
    const char16_t *name;        // as the teacher and the pupils' menu name it
    const char16_t *instruction; // the on-screen instruction a new exercise starts with
    const char16_t *worksheet;   // the worksheet's English instruction a new exercise starts with
};
std::span<const Kind> kinds();
// The kind of that program; nullptr when it is none of them.
const Kind *kindOf(int program);
// The kind an exercise of another program (a file of the installed material)
// is written as: the kind with the same form and item layout; 0 when none.
int kindForProgram(int program);

struct Exercise
{
    QString id;                  // the base name ("EGEN0007-63021"); empty until first saved
    int program = 0;             // the kind (Kind::program)
    QString title;               // the heading of the form and the entry in the menu
    QString author;
    QString changedBy;           // who saved it last (the login name)
    QDateTime changed;           // when, local time, to the second
    int version = 0;             // 0 until first saved; grows by one with every save
    QString instruction;         // shown above the exercise, Swedish
    QString worksheetInstruction; // printed on worksheets, English
    QString rules;               // plain text or simple HTML; empty: no rules button
    QStringList items;           // the readable item lines

    // The data file's name: ".DAT", or a word list's own extension (".RE1", ".RE2").
    QString dataFileName() const;
    bool isWordList() const;
};

// The readable source of an exercise (UTF-8, LF), the `vistra-data` format.
QByteArray toSource(const Exercise &e);
// An exercise from a readable source (or an unpacked data file). A source
// without the comment lines of an own exercise (one made for `vistra-data`)
// is read too: its first heading becomes the title, `fileName`'s digits the
// kind. `error` says, in Swedish, why the bytes are no exercise at all.
Exercise fromSource(const QByteArray &utf8, const QString &fileName, QString *error);

// What the layout's own checks (those of `vistra-data check` and the
// material build) find in an exercise: `line` is the item's row (1-based),
// 0 for the exercise as a whole.
QList<layouts::Finding> check(const Exercise &e);

// The folder's parts.
QString sourceFolder(const QString &folder);
QString sourcePath(const QString &folder, const QString &id);
QString dataPath(const QString &folder, const Exercise &e);

// Every exercise of the folder, read from its data files, sorted by title.
// Files that cannot be read are named in `problems` (Swedish) and left out.
QList<Exercise> list(const QString &folder, QStringList *problems = nullptr);
// Whether the folder holds at least one exercise for the pupils' menu (word
// lists are found in the word trainer instead).
bool hasExercises(const QString &folder);
// The exercise of `id` from its readable source (the teacher's copy to edit).
Exercise load(const QString &folder, const QString &id, QString *error);

struct SaveOutcome
{
    enum class Kind { Saved, Changed, Failed };
    Kind kind = Kind::Failed;
    QString message; // Swedish: why it is not saved, or what the other teacher changed
    Exercise theirs; // Changed: the exercise as it is on the share now
};
// Saves `e` under the source's lock. A new exercise (empty id) gets a name of
// its own. An exercise whose source has been saved by someone else since `e`
// was read (its version is no longer e.version) is not written: Changed, with
// the other's exercise and what differs. On Saved, `e` holds its id, version,
// date and who saved it.
SaveOutcome save(const QString &folder, Exercise &e);
// Removes an exercise: its data file goes, its source is kept as
// "….TXT.borttagen" beside the others so a mistake can be mended. Refused,
// with the reason, when someone has saved it since `e` was read.
QString remove(const QString &folder, const Exercise &e);

// What differs between two versions of an exercise, in Swedish, for the
// teacher whose save was refused.
QString describeChanges(const Exercise &mine, const Exercise &theirs);

// The rules text of a data file of the own folder; empty for any other file.
QString rulesText(const ProgramState &s, const QString &dataFile);
// Before an own exercise opens: its data file gets a slot of its own in the
// table of data files (so that its item count and error queue are its own),
// and its count is taken afresh, since a teacher may have changed it.
void prepareToOpen(ProgramState &s, const QString &dataFile);

} // namespace own
