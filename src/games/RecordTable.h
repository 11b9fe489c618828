#pragma once
// The record tables of the games and the word trainer: the best results of
// one data file, at most 100, best first, in a .BRR file that the school's
// computers may share.
#include "services/SharedFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

struct ProgramState;

namespace games {

constexpr int kRecordEntrySize = 34;
constexpr int kRecordTableLength = 100;
constexpr int kRecordNameLength = 21;

struct RecordEntry
{
    QString name; // at most 21 characters
    std::uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    std::uint16_t score = 0;

    void setMoment(const QDateTime &t);
};

// The stored form: little-endian numbers, Windows-1252 text.
QByteArray entryBytes(const RecordEntry &e);
// The entries of a record file, in file order (a trailing part shorter than
// an entry is not read; the caller refuses such a file before).
std::vector<RecordEntry> readEntries(const QByteArray &file);

// Times in tenths of a second (the games): lower is better. Counts (the word trainer): higher is better.
bool isTimedTable(int programNumber);
// What an entry can hold: a longer time or a higher count is kept at the largest.
std::uint16_t storedScore(long long score);

// The table with the new result at its place: among equal scores the older
// result stays first. `newRow` is 1-based; kRecordTableLength + 1 when the
// result does not reach the table (then `rows` are the entries as they were).
struct Placement
{
    std::vector<RecordEntry> rows;
    int newRow = 0;
};
Placement placeNewEntry(const std::vector<RecordEntry> &entries, const RecordEntry &newEntry, bool timed);

// The player's name as an entry keeps it: as the name boxes keep names
// (services/PersonNames.h), cut to kRecordNameLength.
QString recordName(const QString &playerName);

// Enters a result into the record file, under the lock, on the table as it
// is on disk now: another computer may have entered one since it was read.
// A result that does not reach the table changes nothing; nor does one whose
// name the file cannot hold as it is shown. "" when the file holds the table,
// else why not, in Swedish.
QString enterRecord(const QString &recordFile, const RecordEntry &newEntry, bool timed);
// The shared record file, named in messages as "Rekordfilen".
services::SharedFile sharedRecordFile(const QString &path);

// The record file of a data file: its name up to the first "." + ".BRR", in
// the score folder, or in RESULTAT in the program folder when none is set.
QString recordFilePath(const ProgramState &s, const QString &dataFile);

// Cell texts of the record grid (leading blanks align the columns).
QString recordPlaceCell(int row);
QString recordNameCell(const RecordEntry &e);
QString recordDateCell(const RecordEntry &e);
QString recordScoreCell(std::uint16_t score, bool timed);
QString recordScoreHeading(bool timed);
// The level of a Be-game program, "Am, are, is - Easy" for 35091; empty for any other.
QString beGameLevel(int programNumber);
// "High scores for " + the game's name in quotes, or the word list's title.
QString recordTitle(int programNumber, const QString &listTitle = {});

} // namespace games
