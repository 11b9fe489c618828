// A record table (.BRR) as another computer, a broken disk or an older
// program may have left it in the shared score folder: the input's first
// bytes choose the table's kind, the new result and its player, the rest is
// the file. The table is read as the record window reads it, the new result
// is placed and entered under the lock, and what lands on disk is read back.
#include "FuzzSupport.h"

#include "games/RecordTable.h"

#include <QDateTime>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool sameEntry(const games::RecordEntry &a, const games::RecordEntry &b)
{
    return a.name == b.name && a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour
           && a.minute == b.minute && a.score == b.score;
}

bool sameEntries(const std::vector<games::RecordEntry> &a, const std::vector<games::RecordEntry> &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameEntry);
}

// The cells of a row as the record window shows them.
void checkCells(const games::RecordEntry &e, bool timed)
{
    FUZZ_CHECK(games::recordNameCell(e).size() <= 24);
    FUZZ_CHECK(games::recordDateCell(e).size() == 13); // " YYMMDD HH:MM"
    // Every score shows, right-aligned, and reads back as itself.
    const QString score = games::recordScoreCell(e.score, timed);
    FUZZ_CHECK(score.size() >= 8 && score.size() <= 12);
    FUZZ_CHECK(score.startsWith(QLatin1Char(' ')));
    QString digits = score.trimmed();
    if (timed) {
        FUZZ_CHECK(digits.size() >= 3 && digits[digits.size() - 2] == QLatin1Char('.'));
        digits.remove(QLatin1Char('.'));
    }
    bool number = false;
    FUZZ_CHECK(digits.toUInt(&number) == e.score && number);
}

// The names a player may have typed: short, long, Swedish, the longest the name box takes.
const QString kNames[] = {QStringLiteral("Åsa"), QStringLiteral("Maximiliana Åkerström-Lindqvist"), QStringLiteral("Bo"),
                          QStringLiteral("Ölgärd Ärlig"), QStringLiteral("Sixten Andersson Bru")};
const int kPrograms[] = {35091, 35096, 41031, 41033, 1000, 1001};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    fuzz::InputScope scope;
    using games::kRecordEntrySize;
    using games::kRecordTableLength;
    const std::uint8_t how = data[0];
    const int program = kPrograms[how % std::size(kPrograms)];
    const bool timed = games::isTimedTable(program);
    FUZZ_CHECK(timed == (program != 1000 && program != 1001));

    games::RecordEntry newEntry;
    newEntry.name = kNames[(how / 8) % std::size(kNames)].left(games::kRecordNameLength);
    newEntry.score = games::storedScore(data[1] | (data[2] << 8));
    newEntry.setMoment(QDateTime(QDate(2026, 1 + how % 12, 1 + how % 28), QTime(how % 24, how % 60)));

    const QByteArray before = fuzz::bytesOf(data + 3, size - 3);
    const fuzz::Installation &inst = fuzz::Installation::get();
    inst.write(QStringLiteral("RESULTAT/BRL35091.BRR"), before);
    auto s = inst.state();
    const QString path = games::recordFilePath(*s, QStringLiteral("brl35091.dat"));
    FUZZ_CHECK(path == inst.path(QStringLiteral("RESULTAT/BRL35091.BRR")));

    // Reading: every whole entry, each written back as it was read.
    const std::vector<games::RecordEntry> entries = games::readEntries(before);
    FUZZ_CHECK(qsizetype(entries.size()) == before.size() / kRecordEntrySize);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const games::RecordEntry &e = entries[i];
        FUZZ_CHECK(e.name.size() <= games::kRecordNameLength);
        const QByteArray stored = games::entryBytes(e);
        FUZZ_CHECK(stored.size() == kRecordEntrySize);
        // The name's length byte, the name and the numbers are all there is to an entry.
        const QByteArray read = before.mid(qsizetype(i) * kRecordEntrySize, kRecordEntrySize);
        FUZZ_CHECK(stored.mid(22) == read.mid(22));
        FUZZ_CHECK(stored.left(1 + stored[0]) == read.left(1 + stored[0]) || std::uint8_t(read[0]) > games::kRecordNameLength);
        const std::vector<games::RecordEntry> again = games::readEntries(stored);
        FUZZ_CHECK(again.size() == 1 && sameEntry(again[0], e));
        FUZZ_CHECK(games::entryBytes(again[0]) == stored);
        if (i < 120)
            checkCells(e, timed);
    }
    checkCells(newEntry, timed);

    // Placing the new result: the order of the file kept, the new one before
    // the first entry it beats, the table never longer than a hundred.
    const games::Placement p = games::placeNewEntry(entries, newEntry, timed);
    auto beats = [timed](const games::RecordEntry &a, const games::RecordEntry &b) {
        return timed ? a.score < b.score : a.score > b.score;
    };
    FUZZ_CHECK(p.rows.size() <= std::size_t(kRecordTableLength));
    FUZZ_CHECK(p.newRow >= 1 && p.newRow <= kRecordTableLength + 1);
    FUZZ_CHECK(games::recordPlaceCell(p.newRow).size() == (p.newRow < 10 ? 5 : p.newRow < 100 ? 4 : 3));
    std::vector<games::RecordEntry> others = p.rows;
    if (p.newRow <= kRecordTableLength) {
        FUZZ_CHECK(sameEntry(p.rows[std::size_t(p.newRow - 1)], newEntry));
        others.erase(others.begin() + (p.newRow - 1));
        for (int r = 0; r < p.newRow - 1; ++r)
            FUZZ_CHECK(!beats(newEntry, p.rows[std::size_t(r)]));
        if (std::size_t(p.newRow) < p.rows.size())
            FUZZ_CHECK(beats(newEntry, p.rows[std::size_t(p.newRow)]));
    } else {
        FUZZ_CHECK(entries.size() >= std::size_t(kRecordTableLength));
        for (const games::RecordEntry &e : p.rows)
            FUZZ_CHECK(!beats(newEntry, e));
    }
    FUZZ_CHECK(others.size() <= entries.size());
    FUZZ_CHECK(std::equal(others.begin(), others.end(), entries.begin(), sameEntry));

    // Entering it under the lock.
    const QString problem = games::enterRecord(path, newEntry, timed);
    const QByteArray after = fileBytes(path);
    if (before.size() % kRecordEntrySize != 0) {
        // A broken table is told about and never overwritten.
        FUZZ_CHECK(!problem.isEmpty());
        FUZZ_CHECK(problem.contains(QStringLiteral("Rekordfilen")));
        FUZZ_CHECK(after == before);
        return 0;
    }
    FUZZ_CHECK(problem.isEmpty());
    FUZZ_CHECK(after.size() % kRecordEntrySize == 0);
    const std::vector<games::RecordEntry> saved = games::readEntries(after);
    FUZZ_CHECK(saved.size() <= std::size_t(kRecordTableLength));
    if (p.newRow > kRecordTableLength) {
        FUZZ_CHECK(after == before); // a result that does not reach the table changes nothing
        return 0;
    }
    // What was written is what the window showed, the new result at its
    // place: nothing read is dropped, not even an entry without a name.
    FUZZ_CHECK(sameEntries(saved, p.rows));
    FUZZ_CHECK(sameEntry(saved[std::size_t(p.newRow - 1)], newEntry));
    return 0;
}
