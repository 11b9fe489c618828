/*
 * Reads, places and writes the record tables kept in .BRR files, and builds the texts of the grid
 * cells that show them. A file is a run of fixed 34-byte entries, best first, and is read by
 * readEntries and written by entryBytes. placeNewEntry finds where a new result falls, with an
 * order that depends on whether the table holds times or counts. enterRecord joins these under the
 * shared file's change call, so the result is placed on the table as it stands on disk at that
 * moment.
 */
#include "games/RecordTable.h"

#include "core/ProgramState.h"
#include "core/Catalogue.h"
#include "services/Cp1252.h"
#include "services/FileLocation.h"
#include "services/PersonNames.h"

#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace games {
namespace {

// Byte offsets inside one entry: byte 0 holds the name's length, bytes 1 to 21 hold the name, and
// six 16-bit numbers fill offsets 22 to 33.
constexpr int kNameAt = 0, kYearAt = 22, kMonthAt = 24, kDayAt = 26, kHourAt = 28, kMinuteAt = 30, kScoreAt = 32;

// Only the last two digits show, zero-padded: year 2024 gives "24" and month 3 gives "03".
QString twoDigits(int v) { return QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0')); }

// Strictly better, so an equal score never goes above an older one and the older result stays
// first.
bool better(const RecordEntry &a, const RecordEntry &b, bool timed)
{
    return timed ? a.score < b.score : a.score > b.score;
}

} // namespace

void RecordEntry::setMoment(const QDateTime &t)
{
    year = static_cast<std::uint16_t>(t.date().year());
    month = static_cast<std::uint16_t>(t.date().month());
    day = static_cast<std::uint16_t>(t.date().day());
    hour = static_cast<std::uint16_t>(t.time().hour());
    minute = static_cast<std::uint16_t>(t.time().minute());
}

// The buffer starts all zero, so name bytes past the length byte and any unused space stay zero.
// The name is cut to 21 characters before it is encoded.
QByteArray entryBytes(const RecordEntry &e)
{
    QByteArray b(kRecordEntrySize, '\0');
    const QByteArray name = cp1252::encode(e.name.left(kRecordNameLength));
    b[kNameAt] = static_cast<char>(name.size());
    std::copy(name.begin(), name.end(), b.begin() + kNameAt + 1);
    const std::uint16_t numbers[] = {e.year, e.month, e.day, e.hour, e.minute, e.score};
    const int at[] = {kYearAt, kMonthAt, kDayAt, kHourAt, kMinuteAt, kScoreAt};
    for (int i = 0; i < 6; ++i)
        qToLittleEndian<std::uint16_t>(numbers[i], b.data() + at[i]);
    return b;
}

std::vector<RecordEntry> readEntries(const QByteArray &file)
{
    std::vector<RecordEntry> out;
    for (qsizetype at = 0; at + kRecordEntrySize <= file.size(); at += kRecordEntrySize) {
        const char *b = file.constData() + at;
        RecordEntry e;
        // The length byte is capped at 21, so a damaged byte cannot pull the number fields into
        // the name.
        const int length = std::min<int>(static_cast<unsigned char>(b[kNameAt]), kRecordNameLength);
        e.name = cp1252::decode(QByteArray(b + kNameAt + 1, length));
        e.year = qFromLittleEndian<std::uint16_t>(b + kYearAt);
        e.month = qFromLittleEndian<std::uint16_t>(b + kMonthAt);
        e.day = qFromLittleEndian<std::uint16_t>(b + kDayAt);
        e.hour = qFromLittleEndian<std::uint16_t>(b + kHourAt);
        e.minute = qFromLittleEndian<std::uint16_t>(b + kMinuteAt);
        e.score = qFromLittleEndian<std::uint16_t>(b + kScoreAt);
        out.push_back(e);
    }
    return out;
}

bool isTimedTable(int programNumber)
{
    return core::recordTableOf(programNumber) == core::RecordTable::Times;
}

std::uint16_t storedScore(long long score)
{
    // For example, 70000 is stored as 65535 and -3 as 0.
    return static_cast<std::uint16_t>(std::clamp<long long>(score, 0, 65535));
}

// Worked example with timed scores [50, 70, 90] and a new 70. The new entry is not better than 50
// or the equal 70, so it goes in before 90, giving [50, 70, new, 90] with newRow 3. On a full
// table of 100, an entry placed at row 100 stops the loop before the old 100th is pushed, so that
// one falls off. An entry worse than all 100 gets newRow 101.
Placement placeNewEntry(const std::vector<RecordEntry> &entries, const RecordEntry &newEntry, bool timed)
{
    Placement p;
    for (const RecordEntry &e : entries) {
        if (p.rows.size() >= std::size_t(kRecordTableLength))
            break;
        if (!p.newRow && better(newEntry, e, timed)) {
            p.rows.push_back(newEntry);
            p.newRow = int(p.rows.size());
            if (p.rows.size() >= std::size_t(kRecordTableLength))
                break;
        }
        p.rows.push_back(e);
    }
    if (!p.newRow) {
        if (p.rows.size() < std::size_t(kRecordTableLength)) {
            p.rows.push_back(newEntry);
            p.newRow = int(p.rows.size());
        } else {
            p.newRow = kRecordTableLength + 1;
        }
    }
    return p;
}

services::SharedFile sharedRecordFile(const QString &path)
{
    // The shared file is told that it holds whole 34-byte entries.
    services::SharedFile f(path, kRecordEntrySize);
    f.setNoun(QStringLiteral("Rekordfilen"));
    // A table keeps a hundred entries; ten times that is no table of ours.
    f.setMaxBytes(qint64(10) * kRecordTableLength * kRecordEntrySize);
    return f;
}

QString recordName(const QString &playerName) { return services::cutName(playerName, kRecordNameLength); }

QString enterRecord(const QString &recordFile, const RecordEntry &newEntry, bool timed)
{
    // Written as it is, a letter the code page lacks would become "?" for good.
    if (!services::nameFits(newEntry.name))
        return QStringLiteral("Resultatet sparades inte i %1: namnet %2 har tecken som filen inte kan spara. "
                              "Spela igen och skriv namnet utan dem.")
            .arg(files::shown(recordFile), newEntry.name);
    // The lambda gets the file's current contents inside change() and returns the bytes to write.
    return sharedRecordFile(recordFile).change([&](const services::SharedFile::Contents &current) -> std::optional<QByteArray> {
        const Placement p = placeNewEntry(readEntries(current.bytes), newEntry, timed);
        // A result below the table returns std::nullopt only when the file read as Ok. With any
        // other status, the table read from it is written anew.
        if (p.newRow > kRecordTableLength && current.status == services::SharedFile::Status::Ok)
            return std::nullopt;
        QByteArray bytes;
        for (const RecordEntry &e : p.rows)
            bytes += entryBytes(e);
        return bytes;
    });
}

QString recordFilePath(const ProgramState &s, const QString &dataFile)
{
    // The name keeps everything up to the first dot: "LISTA.ORD" gives "LISTA.BRR", and "a.b.c"
    // gives "a.BRR".
    const QString name = QFileInfo(dataFile).fileName().section(QLatin1Char('.'), 0, 0) + QStringLiteral(".BRR");
    const QString folder = s.scoreFolder.isEmpty() ? files::join(s.programFolder, QStringLiteral("RESULTAT")) : s.scoreFolder;
    // An entry that files::findEntry finds for the name in the folder is used as it comes back.
    // Otherwise the joined path is used.
    const QString existing = files::findEntry(folder, name);
    return existing.isEmpty() ? files::join(folder, name) : existing;
}

// For example, 5 gives "    5", 42 gives "  42", 100 gives "100", and 101 (a result below the
// table) gives "  X".
QString recordPlaceCell(int row)
{
    if (row > kRecordTableLength)
        return QStringLiteral("  X");
    if (row < 10)
        return QStringLiteral("    ") + QString::number(row);
    if (row < 100)
        return QStringLiteral("  ") + QString::number(row);
    return QString::number(row);
}

// The three leading blanks count toward the 24, so 21 characters of the name fit.
QString recordNameCell(const RecordEntry &e) { return (QStringLiteral("   ") + e.name).left(24); }

QString recordDateCell(const RecordEntry &e)
{
    // For example, 2024-03-07 at 13:05 gives " 240307 13:05".
    return QLatin1Char(' ') + twoDigits(e.year) + twoDigits(e.month) + twoDigits(e.day) + QLatin1Char(' ') + twoDigits(e.hour)
           + QLatin1Char(':') + twoDigits(e.minute);
}

QString recordScoreCell(std::uint16_t score, bool timed)
{
    // Every score shows, 0 and the largest included: an empty cell looks like a lost result.
    QString text = QString::number(score);
    if (timed)
        // A time in tenths, with the decimal point of the window's English
        // (and of the Five's own times on its screen).
        text = (score < 10 ? QStringLiteral("0") : text.left(text.size() - 1)) + QLatin1Char('.') + text.right(1);
    // The number of blanks follows the stored score, not the text's length. For example, 73 gets 8
    // blanks in front of "7.3".
    const int blanks = score < 10 ? 9 : score < 100 ? 8 : score < 1000 ? 6 : score < 10000 ? 4 : 3;
    return QString(blanks, QLatin1Char(' ')) + text;
}

QString recordScoreHeading(bool timed) { return timed ? QStringLiteral("  Score, sec") : QStringLiteral("    Score"); }

QString beGameLevel(int programNumber)
{
    static const char16_t *const kLevels[] = {u"Am, are, is - Easy", u"Am, are, is - Medium", u"Am, are, is - Difficult",
                                              u"Was, were - Easy",   u"Was, were - Medium",   u"Was, were - Difficult"};
    // Programs 35091 to 35096 index the six levels in order.
    if (programNumber >= 35091 && programNumber <= 35096)
        return QString::fromUtf16(kLevels[programNumber - 35091]);
    return {};
}

QString recordTitle(int programNumber, const QString &listTitle)
{
    QString name;
    if (programNumber >= 35091 && programNumber <= 35096)
        name = QLatin1Char('"') + beGameLevel(programNumber) + QLatin1Char('"');
    else if (programNumber >= 41031 && programNumber <= 41033)
        name = QStringLiteral("\"The Five\"");
    else
        name = listTitle;
    return QStringLiteral("High scores for ") + name;
}

} // namespace games
