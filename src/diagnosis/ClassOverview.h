#pragma once
// The teacher's class overview as plain logic: every pupil of the result file
// against the twenty tests, what each test's latest result means, the summary
// of a group of pupils, and the spreadsheet file (CSV) an export writes. The
// window (ClassOverviewWindow), the printout and `vistra-data results` all
// read the file and count through here, so they never disagree.
#include "core/PupilRecord.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace diagnosis {

// What a test's latest result means for the teacher. The record keeps a score
// and a state; the two together give one of these.
enum class Outcome : std::uint8_t {
    NotTaken,   // no result: never taken (or waiting for an earlier test)
    Passed,     // the pass mark or more
    Practising, // fell short of the pass mark; the practice is under way (the protocol says "Practise")
    Failed,     // fell short of the pass mark; the practice is done and the test is to be taken again
};
inline constexpr int kOutcomes = 4;
Outcome outcomeOf(const PupilRecord &p, int slot);

// The outcome as the teacher reads it: "Godkänt", "Övar", "Underkänt", "Ej gjort".
QString outcomeName(Outcome o);
// The symbol that stands beside the colour, so that the outcome reads in black and white too.
QString outcomeSymbol(Outcome o);
// What the outcome means, one line, for a legend or a tooltip.
QString outcomeMeaning(Outcome o);

// A subject's short Swedish name, for a column heading ("Plural A"); the full name is diagnosisSubject().
QString testShortName(int slot);

// One record of the result file as the overview shows it.
struct OverviewRow
{
    int recordNumber = 0; // 1 for the file's first record
    PupilRecord record;
    // Why the record cannot be trusted (Swedish), empty when it is whole. A damaged
    // record keeps its row, named, but no result of it is counted.
    QString damage;
    // The latest moment a result was stored, as one number that orders moments,
    // YYYYMMDDhhmm (-1 when the pupil has no result), and its day.
    qint64 lastActivity = -1;
    QDate lastActiveDay;
    int passedCount = 0;

    bool damaged() const { return !damage.isEmpty(); }
    // The name, or "Post 17" when the record has none that can be shown.
    QString shownName() const;
};

// The result file as the overview read it.
struct ClassResults
{
    enum class Status { Ok, Missing, Unreadable };
    Status status = Status::Missing;
    QString path;
    QString problem; // Swedish, naming the file, when not Ok
    std::vector<OverviewRow> rows;
    QByteArray bytes; // what was read, so that a re-read can tell whether anything changed
    int damagedCount() const;
};

// Reads the result file at `path` once, without its lock (a save replaces the
// whole file in one rename, so a reader sees a whole file, old or new). A
// length that is not a whole number of records gives a damaged last row, not
// a refused file: everything before it is still shown.
ClassResults readClassResults(const QString &path);
// The same from bytes already read.
ClassResults classResultsFrom(const QByteArray &bytes, const QString &path = {});

// Why one stored record (kRecordSize bytes) cannot be trusted, in Swedish; empty when it can.
QString recordDamage(const QByteArray &recordBytes);

// The columns of the pupils' table, on the screen and on paper.
inline constexpr int kNameColumn = 0;
inline constexpr int kFirstTestColumn = 1; // test `slot` is column slot
inline constexpr int kPassedColumn = kSlots + 1;
inline constexpr int kLastActivityColumn = kSlots + 2;
inline constexpr int kOverviewColumns = kSlots + 3;

// What a cell of the pupils' table says: the name, "✓ 18" (symbol and score), "–" without a
// result, the number passed, the date of the last activity.
QString overviewCell(const OverviewRow &row, int column);

// One test's results in a group of pupils.
struct TestSummary
{
    int slot = 0;
    std::array<int, kOutcomes> counts{}; // by Outcome
    int count(Outcome o) const { return counts[static_cast<std::size_t>(o)]; }
    int pupils() const;  // every pupil of the group
    int taken() const;   // those with a result
    // The share of the group that passed, 0..1 (0 for an empty group).
    double sharePassed() const;
    // The share of those who took it that passed; 1 when nobody took it.
    double passRateOfTaken() const;
};
using ClassSummary = std::array<TestSummary, kSlots>; // [slot - 1]

// Counts every whole row of `rows` (damaged ones are left out).
ClassSummary summarise(const std::vector<const OverviewRow *> &rows);
// The tests the group finds hardest: those taken by at least one pupil, the lowest share of
// passes among those who took them first (more pupils first at a tie), at most `count` of them.
std::vector<int> hardestTests(const ClassSummary &summary, int count = 3);

// "73 %": a share as the chart and the summary show it.
QString percentText(double share);

// The spreadsheet file: UTF-8 with a byte-order mark, ";" between fields, CR LF at each line's
// end, one header row, then one row per pupil in the order given: the name; for each test its
// score, outcome and date (YYYY-MM-DD, empty without a result); the number passed; the date of
// the last activity; and a remark, which names a damaged record.
QByteArray classOverviewCsv(const std::vector<const OverviewRow *> &rows);
// The header row's fields.
QStringList csvHeader();
// One field as the file holds it: quoted when it holds ";", a quote or a line break (quotes
// doubled). A text that a spreadsheet would take for a formula (it begins with "=", "+", "-",
// "@", a tab or a carriage return) gets an apostrophe in front and is quoted, so that a
// spreadsheet shows it as the text it is and never runs it.
QString csvField(const QString &text, bool freeText = true);

} // namespace diagnosis
