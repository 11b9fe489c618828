#pragma once
// The X-act ladder without a window: the levels of its data file, the order
// in which a level's questions come, and the level file in which pupils keep
// the level they have reached.
#include "services/SharedFile.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <random>
#include <vector>

namespace games {

constexpr int kXactLevels = 20;
constexpr int kXactLevelItems = 120; // the most questions one level may have
constexpr int kLevelRecordSize = 260;
constexpr int kLevelNameBytes = 256;

// The level an item line belongs to (its one or two leading digits, 1 to
// 20), with the line without them in `rest`; 0 when the line is no item of
// the ladder (empty, a comment, no "#" inside it, no level).
int xactLevelOf(const QString &plainLine, QString *rest = nullptr);

struct XactLevels
{
    std::array<int, kXactLevels + 1> counts{}; // [1..20]: the items of each level
    int levelCount = 0; // levels 1, 2, 3 … in a row that have items
    int overfull = 0;   // the first level with more than kXactLevelItems items, or 0
};
// The levels of a data file's plain lines.
XactLevels countXactLevels(const std::vector<QString> &plainLines);

// The questions of every level in a random order of their own; each level
// runs through its order and then starts it again.
class XactOrders
{
public:
    void shuffle(const XactLevels &levels, std::mt19937 &random);
    // The number (1-based, in file order) of the next question of `level`.
    int next(int level);

private:
    std::array<std::vector<int>, kXactLevels + 1> orders_;
    std::array<std::size_t, kXactLevels + 1> positions_{};
};

// One pupil's saved level.
struct LevelRecord
{
    QString name;
    qint32 level = 0;
};
QByteArray levelRecordBytes(const LevelRecord &r);
std::vector<LevelRecord> readLevelRecords(const QByteArray &file);

// The most records a level file holds: more than any school has pupils.
constexpr int kLevelFileRecords = 30000;

// The level file, shared by the school's computers.
services::SharedFile sharedLevelFile(const QString &path);

// The level saved under `name` (letter case ignored) that lies above 1 and
// below the top level `levelCount`; 0 when there is none, -1 when the file
// is missing or cannot be read. A file that is there but cannot be read or
// is damaged sets `problem` to what the pupil is told (the pupil then starts
// at level 1); a missing one is no problem: nobody has saved yet.
int loadLevel(const QString &path, const QString &name, int levelCount, QString *problem = nullptr);

// Saves `level` under `name`: one record a name, raised but never lowered,
// and no record for level 1 or below. "" when it is on disk, else why not.
QString saveLevel(const QString &path, const QString &name, int level);

} // namespace games
