#pragma once
// Finding installed files. Folder and file names are matched without regard
// to letter case, so DATA, Data and data are the same folder, as they are on
// the school computers the material was made for.
#include <QString>
#include <QStringList>

struct ProgramState;

namespace files {

// Joins path pieces with one separator between them (an empty first piece
// gives a path from the root, as an empty folder setting always has).
QString join(const QString &folder, const QString &piece);
QString join(const QString &folder, const QStringList &pieces);

// The path shown to the user: native separators.
QString shown(const QString &path);

// The existing entry `name` inside `folder`, matched without regard to case
// (an exact match wins); empty when there is none.
QString findEntry(const QString &folder, const QString &name);
// The existing path of folder/pieces…, every piece matched without regard to case.
QString findPath(const QString &folder, const QStringList &pieces);

// An installed file: sub-folder `sub` (DATA, BILD, LJUD, REGLER…) of the
// program folder first, of the data folder second. Empty when in neither.
QString locate(const ProgramState &s, const QString &sub, const QString &name);
// The DATA folder itself (program folder first); empty when neither has one.
QString locateFolder(const ProgramState &s, const QString &sub);

// A second line for the messages about a missing folder: where its path came from.
QString configurationNote(const ProgramState &s);
// "Kan inte hitta katalogen …" for a sub-folder of the installation that is in neither folder.
QString missingFolderMessage(const ProgramState &s, const QString &sub);

// Wildcard match without regard to case ("BR*.DAT").
bool matchesPattern(const QString &name, const QString &pattern);

// True when no file can be created in `folder`. The probe file "temp.$$$" is
// removed again whatever happens.
bool folderIsWriteProtected(const QString &folder);

bool isFolder(const QString &path);

} // namespace files
