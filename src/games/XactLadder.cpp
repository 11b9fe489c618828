/*
 * Reads the X-act ladder's plain data lines into counts per level, gives each level its own
 * shuffled question order, and keeps pupils' reached levels in a shared file of fixed 260-byte
 * records. countXactLevels builds on xactLevelOf, and XactOrders::shuffle needs its result before
 * next can hand out question numbers. The level file is read by loadLevel and rewritten whole by
 * saveLevel, both through sharedLevelFile. The record layout lives only in levelRecordBytes and
 * readLevelRecords.
 */
#include "games/XactLadder.h"

#include "services/PersonNames.h"

#include "services/Cp1252.h"

#include <QtEndian>
#include <algorithm>
#include <numeric>

namespace games {

int xactLevelOf(const QString &plainLine, QString *rest)
{
    const QString &line = plainLine;
    // A "#" after the first character and before the last one.
    const int hash = line.indexOf(QLatin1Char('#'), 1);
    // Lines starting with ";" are comments, and a "#" found only at index 0 or as the last
    // character makes the line no item.
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || hash < 0 || hash >= line.size() - 1)
        return 0;
    int digits = 0;
    // Only ASCII digits count, at most two of them: "123#x" gives level 12 with rest "3#x", and
    // "25#x" is refused below because 25 is above 20.
    while (digits < 2 && digits < line.size() && line[digits].isDigit() && line[digits].unicode() < 128)
        ++digits;
    if (digits == 0)
        return 0;
    const int level = line.left(digits).toInt();
    if (level < 1 || level > kXactLevels)
        return 0;
    if (rest)
        *rest = line.mid(digits);
    return level;
}

XactLevels countXactLevels(const std::vector<QString> &plainLines)
{
    XactLevels levels;
    for (const QString &line : plainLines)
        if (const int v = xactLevelOf(line))
            ++levels.counts[static_cast<std::size_t>(v)];
    // levelCount stops at the first level without items: items on levels 1, 2 and 4 give 2, and
    // level 4 is never reached.
    while (levels.levelCount < kXactLevels && levels.counts[static_cast<std::size_t>(levels.levelCount + 1)] > 0)
        ++levels.levelCount;
    for (int v = 1; v <= kXactLevels; ++v)
        if (levels.counts[static_cast<std::size_t>(v)] > kXactLevelItems) {
            levels.overfull = v;
            break;
        }
    return levels;
}

void XactOrders::shuffle(const XactLevels &levels, std::mt19937 &random)
{
    for (int v = 1; v <= kXactLevels; ++v) {
        std::vector<int> &order = orders_[static_cast<std::size_t>(v)];
        // A level keeps at most kXactLevelItems numbers, so items after the 120th of a level are
        // never drawn; a level with no items gets an empty order.
        order.resize(static_cast<std::size_t>(std::min(levels.counts[static_cast<std::size_t>(v)], kXactLevelItems)));
        std::iota(order.begin(), order.end(), 1);
        std::shuffle(order.begin(), order.end(), random);
        // Each shuffle restarts every level at the head of its new order.
        positions_[static_cast<std::size_t>(v)] = 0;
    }
}

int XactOrders::next(int level)
{
    if (level < 1 || level > kXactLevels)
        return 0;
    const auto v = static_cast<std::size_t>(level);
    const std::vector<int> &order = orders_[v];
    if (order.empty())
        return 0;
    const int item = order[positions_[v]];
    // This wraps around: with an order of three numbers the position runs 0, 1, 2, 0, so the same
    // shuffled order repeats.
    positions_[v] = (positions_[v] + 1) % order.size();
    return item;
}

QByteArray levelRecordBytes(const LevelRecord &r)
{
    // Bytes 0 to 255 hold the CP1252 name padded with zeros, and bytes 256 to 259 hold the level
    // as a little-endian 32-bit integer.
    QByteArray bytes(kLevelRecordSize, '\0');
    // The name is cut to 255 bytes, so byte 255 always stays zero and ends it.
    const QByteArray name = cp1252::encode(r.name).left(kLevelNameBytes - 1);
    std::copy(name.begin(), name.end(), bytes.begin());
    qToLittleEndian<qint32>(r.level, bytes.data() + kLevelNameBytes);
    return bytes;
}

std::vector<LevelRecord> readLevelRecords(const QByteArray &file)
{
    std::vector<LevelRecord> records;
    // A trailing piece shorter than a whole record is ignored.
    for (qsizetype at = 0; at + kLevelRecordSize <= file.size(); at += kLevelRecordSize) {
        const char *p = file.constData() + at;
        // At most 255 characters are a name: the 256th byte is its end.
        const QByteArray nameBytes(p, static_cast<qsizetype>(qstrnlen(p, kLevelNameBytes - 1)));
        records.push_back({cp1252::decode(nameBytes), qFromLittleEndian<qint32>(p + kLevelNameBytes)});
    }
    return records;
}

services::SharedFile sharedLevelFile(const QString &path)
{
    services::SharedFile file(path, kLevelRecordSize);
    file.setNoun(QStringLiteral("Nivåfilen"));
    // The limit is 30000 records of 260 bytes each, which is 7,800,000 bytes.
    file.setMaxBytes(qint64(kLevelFileRecords) * kLevelRecordSize);
    return file;
}

int loadLevel(const QString &path, const QString &name, int levelCount, QString *problem)
{
    const services::SharedFile::Contents c = sharedLevelFile(path).read();
    if (c.status != services::SharedFile::Status::Ok) {
        // Starting again from the bottom without a word would look like a lost level.
        if (problem && c.status != services::SharedFile::Status::Missing)
            *problem = c.problem + QStringLiteral("\nDin sparade nivå kunde inte hämtas, så du börjar på nivå 1.");
        return -1;
    }
    // The first matching record in the file wins; a level of 1, or one at or above levelCount,
    // counts as none.
    for (const LevelRecord &r : readLevelRecords(c.bytes))
        if (services::sameName(r.name, name) && r.level > 1 && r.level < levelCount)
            return r.level;
    return 0;
}

QString saveLevel(const QString &path, const QString &name, int level)
{
    return sharedLevelFile(path).change([&](const services::SharedFile::Contents &current) -> std::optional<QByteArray> {
        QByteArray bytes;
        bool found = false;
        // The file is rebuilt from scratch, and records without a name or at level 1 or below are
        // dropped from it.
        for (LevelRecord r : readLevelRecords(current.bytes)) {
            if (r.name.isEmpty() || r.level <= 1)
                continue;
            if (services::sameName(r.name, name)) {
                if (found)
                    continue; // one record a name
                found = true;
                // The level is raised to the higher of the two, so saving a lower level keeps the
                // old one.
                r.level = std::max(r.level, level);
            }
            bytes += levelRecordBytes(r);
        }
        // A pupil without a record is appended at the end.
        if (!found && level > 1 && !name.isEmpty())
            bytes += levelRecordBytes({name, level});
        // Returns std::nullopt instead of bytes when nothing differs from what was read, or when
        // the file is missing and would stay empty.
        if (current.status == services::SharedFile::Status::Ok && bytes == current.bytes)
            return std::nullopt;
        if (current.status == services::SharedFile::Status::Missing && bytes.isEmpty())
            return std::nullopt;
        return bytes;
    });
}

} // namespace games
