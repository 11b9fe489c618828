/*
 * Turns the raw bytes of the result file into one row per pupil record and builds the table cells,
 * per-test summaries, hardest-test ranking and CSV export from those rows. readClassResults reads
 * the file and hands the bytes to classResultsFrom, which cuts them into kRecordSize pieces and
 * runs rowOf on each. rowOf calls damageOf before counting anything, so a damaged row keeps only
 * its name, number and reason. summarise, overviewCell and classOverviewCsv each test damaged()
 * first and leave such rows' results out, and all of them get outcomes from outcomeOf.
 */
#include "diagnosis/ClassOverview.h"

#include "diagnosis/PupilRecordFile.h"
#include "services/Cp1252.h"
#include "services/FileLocation.h"
#include "services/RegularFile.h"

#include <QtEndian>
#include <algorithm>
#include <cstdio>

namespace diagnosis {
namespace {

// Where the record keeps what the checks look at (PupilRecordFile.cpp has the whole layout).
constexpr int kNameAt = 0, kPasswordAt = 22, kStateAt = 116;
// A file larger than this is not a result file of ours: 100,000 pupils.
constexpr qint64 kLargestResultFile = qint64(100000) * kRecordSize;

// Short enough for a narrow column heading, in two words at most (the heading
// puts them on two lines); the full subject is the heading's tooltip.
constexpr std::array<const char16_t *, kSlots> kShortNames = {
    u"Glosor 1",     u"Glosor 2",    u"Glosor 3",      u"Glosor 4",     u"Subst.",
    u"Plural A",     u"Plural B",    u"Adj. komp.",    u"Oreg. verb",   u"Verb lätt",
    u"Verb svår",    u"Uttal -ed",   u"Tempus",        u"Be",           u"Do A",
    u"Do B",         u"Passiv dela", u"Passiv övers.", u"Adverb känna", u"Adverb bilda",
};

// "YYYY-MM-DD", made by hand: the CSV writes twenty thousand of them for a school.
QString dateText(int year, int month, int day)
{
    // A day that does not exist, such as month 2 day 30, gives an empty string rather than a
    // made-up date.
    if (!QDate::isValid(year, month, day))
        return {};
    char text[32];
    // snprintf returns the length it would have written, so the clamp keeps the count inside the
    // buffer; a four-digit year gives 10.
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return QString::fromLatin1(text, std::clamp(n, 0, int(sizeof text) - 1));
}

QString dateText(const QDate &d)
{
    return d.isValid() ? dateText(d.year(), d.month(), d.day()) : QString();
}

// Whether a slot's stored moment is one that exists.
bool validMoment(const PupilRecord &p, int slot)
{
    // The date and the clock must both exist: hour 24 or minute 60 make the moment invalid even on
    // a real day.
    return QDate::isValid(p.year[slot], p.month[slot], p.day[slot]) && p.hour[slot] <= 23 && p.minute[slot] <= 59;
}

// The moment a slot's result was stored as one number, YYYYMMDDhhmm.
qint64 momentKey(const PupilRecord &p, int slot)
{
    // Each field takes two decimal digits, so the number orders like the moment: month 3, day 5 at
    // 14:07 in year Y gives Y*100000000 + 3051407.
    return ((((qint64(p.year[slot]) * 100 + p.month[slot]) * 100 + p.day[slot]) * 100 + p.hour[slot]) * 100) + p.minute[slot];
}

// Whether a slot holds a result whose moment counts: a score, or a failed retake
// that set the score back to 0 and the state to Practise.
bool hasResult(const PupilRecord &p, int slot)
{
    // A Practise state counts even at score 0, so a pupil whose only activity is a failed retake
    // still gets a last-activity day.
    return p.score[slot] > 0 || p.state[slot] == Practise;
}

QString damageOf(const QByteArray &b, const PupilRecord &p);

OverviewRow rowOf(const QByteArray &bytes, int number)
{
    OverviewRow row;
    row.recordNumber = number;
    readRecord(bytes, row.record);
    // Judged before anything is counted: a damaged row returns with passedCount 0 and lastActivity
    // -1, which places it below every whole row when sorted.
    row.damage = damageOf(bytes, row.record);
    if (row.damaged())
        return row;
    // Slot of the latest valid moment; it stays 0 when there is none, leaving lastActiveDay
    // invalid.
    int latest = 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (outcomeOf(row.record, slot) == Outcome::Passed)
            ++row.passedCount;
        if (hasResult(row.record, slot) && validMoment(row.record, slot)) {
            const qint64 key = momentKey(row.record, slot);
            // Strictly greater, so on equal moments the lower slot wins; the day is taken from the
            // same slot as the key, so the two agree.
            if (key > row.lastActivity) {
                row.lastActivity = key;
                latest = slot;
            }
        }
    }
    if (latest > 0)
        row.lastActiveDay = QDate(row.record.year[latest], row.record.month[latest], row.record.day[latest]);
    return row;
}

// Why a record cannot be trusted: its bytes, and the record read from them.
QString damageOf(const QByteArray &b, const PupilRecord &p)
{
    // Size is checked first because every byteAt below indexes into a full record.
    if (b.size() != kRecordSize)
        return QStringLiteral("posten är ofullständig (%1 byte av %2)").arg(b.size()).arg(kRecordSize);
    const auto byteAt = [&](int at) { return static_cast<unsigned char>(b[at]); };
    // The length byte is read raw, so the check sees the stored value whatever readRecord made of
    // it.
    const int nameLength = byteAt(kNameAt);
    if (nameLength > kNameLength)
        return QStringLiteral("namnets längd är %1 tecken, men högst %2 ryms").arg(nameLength).arg(kNameLength);
    if (nameLength == 0)
        return QStringLiteral("posten saknar namn");
    // Only bytes below 0x20 and 0x7f are refused; bytes from 0x80 up pass, so accented letters are
    // kept.
    for (int i = 1; i <= nameLength; ++i)
        if (byteAt(kNameAt + i) < 0x20 || byteAt(kNameAt + i) == 0x7f)
            return QStringLiteral("namnet innehåller tecken som inte syns");
    if (byteAt(kPasswordAt) > kPasswordLength)
        return QStringLiteral("lösenordets längd är %1 tecken, men högst %2 ryms").arg(byteAt(kPasswordAt)).arg(kPasswordLength);
    for (int slot = 1; slot <= kSlots; ++slot) {
        // One raw state byte per slot from kStateAt on; anything above Practise is no known state.
        const int state = byteAt(kStateAt + slot - 1);
        if (state > Practise)
            return QStringLiteral("test %1 har ett okänt läge (%2)").arg(slot).arg(state);
        const qint32 score = p.score[slot];
        if (score < 0 || score > kQuestionCount)
            return QStringLiteral("test %1 har %2 rätt, men det har bara %3 frågor").arg(slot).arg(score).arg(kQuestionCount);
        // A score of 0 needs no valid date, since a test not taken has none.
        if (score > 0 && !validMoment(p, slot))
            return QStringLiteral("test %1 har ett datum som inte finns").arg(slot);
    }
    // Empty means whole; OverviewRow::damaged() relies on exactly that.
    return {};
}

} // namespace

// The checks run in order, so one wins: kPassMark or more is Passed whatever the state, Practise
// below it is Practising even at 0, a positive score in any other state is Failed, and anything
// else is NotTaken.
Outcome outcomeOf(const PupilRecord &p, int slot)
{
    if (p.score[slot] >= kPassMark)
        return Outcome::Passed;
    if (p.state[slot] == Practise)
        return Outcome::Practising;
    if (p.score[slot] > 0)
        return Outcome::Failed;
    return Outcome::NotTaken;
}

QString outcomeName(Outcome o)
{
    switch (o) {
    case Outcome::Passed:
        return QStringLiteral("Godkänt");
    case Outcome::Practising:
        return QStringLiteral("Övar");
    case Outcome::Failed:
        return QStringLiteral("Underkänt");
    case Outcome::NotTaken:
        break;
    }
    // Reached by NotTaken and by any value outside the four outcomes.
    return QStringLiteral("Ej gjort");
}

QString outcomeSymbol(Outcome o)
{
    switch (o) {
    case Outcome::Passed:
        return QStringLiteral("✓");
    case Outcome::Practising:
        return QStringLiteral("✎");
    case Outcome::Failed:
        return QStringLiteral("✗");
    case Outcome::NotTaken:
        break;
    }
    return QStringLiteral("–");
}

QString outcomeMeaning(Outcome o)
{
    switch (o) {
    case Outcome::Passed:
        return QStringLiteral("%1–%2 rätt").arg(kPassMark).arg(kQuestionCount);
    case Outcome::Practising:
        return QStringLiteral("under %1 rätt, övar inför nästa försök").arg(kPassMark);
    case Outcome::Failed:
        return QStringLiteral("under %1 rätt, har övat klart och gör om testet").arg(kPassMark);
    case Outcome::NotTaken:
        break;
    }
    return QStringLiteral("inget resultat än");
}

QString testShortName(int slot)
{
    // Slots outside 1..kSlots give an empty string instead of reading past kShortNames.
    return slot >= 1 && slot <= kSlots ? QString::fromUtf16(kShortNames[static_cast<std::size_t>(slot - 1)]) : QString();
}

QString OverviewRow::shownName() const
{
    // Trimmed only to test for a blank name; a name that is not blank comes back as stored, spaces
    // included.
    const QString name = record.name.trimmed();
    return name.isEmpty() ? QStringLiteral("Post %1").arg(recordNumber) : record.name;
}

int ClassResults::damagedCount() const
{
    return int(std::count_if(rows.begin(), rows.end(), [](const OverviewRow &r) { return r.damaged(); }));
}

QString recordDamage(const QByteArray &b)
{
    PupilRecord p;
    readRecord(b, p);
    return damageOf(b, p);
}

ClassResults classResultsFrom(const QByteArray &bytes, const QString &path)
{
    ClassResults out;
    // Ok even for an empty file; damage shows as damaged rows, not as a status.
    out.status = ClassResults::Status::Ok;
    out.path = path;
    out.bytes = bytes;
    // Integer division: two and a half records' worth of bytes gives 2 here and a half-record
    // remainder below, and the reserve leaves room for that extra row.
    const qsizetype whole = bytes.size() / kRecordSize;
    out.rows.reserve(static_cast<std::size_t>(whole + 1));
    for (qsizetype i = 0; i < whole; ++i)
        out.rows.push_back(rowOf(bytes.mid(i * kRecordSize, kRecordSize), int(i + 1)));
    if (const qsizetype rest = bytes.size() % kRecordSize; rest > 0) {
        // What is left of a record at the end: its name may still be there.
        OverviewRow row;
        row.recordNumber = int(whole + 1);
        const QByteArray tail = bytes.mid(whole * kRecordSize);
        // The first byte is taken as the name length, capped at kNameLength.
        const int length = std::min<int>(static_cast<unsigned char>(tail[0]), kNameLength);
        // Decoded only if the tail holds the length byte plus all the name's characters; otherwise
        // the name stays empty and shownName gives "Post N".
        if (tail.size() > length)
            row.record.name = cp1252::decode(tail.mid(1, length));
        row.damage = QStringLiteral("filen slutar mitt i posten (%1 byte av %2)").arg(rest).arg(kRecordSize);
        out.rows.push_back(std::move(row));
    }
    return out;
}

ClassResults readClassResults(const QString &path)
{
    const services::FileRead read = services::readRegularFile(path, kLargestResultFile, QStringLiteral("Diagnosfilen"));
    // A missing file is a normal state before the first save, so it gets its own status and
    // message; every other failure becomes Unreadable below.
    if (read.status == services::FileRead::Status::Missing) {
        ClassResults out;
        out.status = ClassResults::Status::Missing;
        out.path = path;
        out.problem = QStringLiteral("Diagnosfilen %1 saknas. Den skapas när den första eleven sparar ett resultat.")
                          .arg(files::shown(path));
        return out;
    }
    if (!read.ok()) {
        ClassResults out;
        out.status = ClassResults::Status::Unreadable;
        out.path = path;
        out.problem = read.problem;
        return out;
    }
    return classResultsFrom(read.bytes, path);
}

QString overviewCell(const OverviewRow &o, int column)
{
    // A whole row shows the stored name as it is, even when blank.
    if (column == kNameColumn)
        return o.damaged() ? o.shownName() + QStringLiteral(" (skadad post)") : o.record.name;
    // A damaged row shows "?" as its passed count and leaves test and date cells empty, since
    // nothing in it is counted.
    if (o.damaged())
        return column == kPassedColumn ? QStringLiteral("?") : QString();
    if (column == kPassedColumn)
        return QString::number(o.passedCount);
    if (column == kLastActivityColumn)
        return dateText(o.lastActiveDay);
    if (column < kFirstTestColumn || column > kSlots)
        return {};
    const Outcome outcome = outcomeOf(o.record, column);
    // Every outcome other than NotTaken adds the score, so Practising at score 0 shows its symbol
    // followed by 0.
    if (outcome == Outcome::NotTaken)
        return outcomeSymbol(outcome);
    return outcomeSymbol(outcome) + QLatin1Char(' ') + QString::number(o.record.score[column]);
}

int TestSummary::pupils() const
{
    int n = 0;
    for (int c : counts)
        n += c;
    return n;
}

int TestSummary::taken() const { return pupils() - count(Outcome::NotTaken); }

double TestSummary::sharePassed() const
{
    const int n = pupils();
    return n == 0 ? 0.0 : double(count(Outcome::Passed)) / n;
}

double TestSummary::passRateOfTaken() const
{
    const int n = taken();
    // A test nobody took counts as 1, so it never looks hard.
    return n == 0 ? 1.0 : double(count(Outcome::Passed)) / n;
}

ClassSummary summarise(const std::vector<const OverviewRow *> &rows)
{
    ClassSummary summary{};
    // Slot numbers are set before counting, so a test with no counts still knows its slot.
    for (int slot = 1; slot <= kSlots; ++slot)
        summary[static_cast<std::size_t>(slot - 1)].slot = slot;
    for (const OverviewRow *row : rows) {
        // Damaged rows are skipped, so pupils() can be smaller than rows.size().
        if (row->damaged())
            continue;
        for (int slot = 1; slot <= kSlots; ++slot)
            ++summary[static_cast<std::size_t>(slot - 1)].counts[static_cast<std::size_t>(outcomeOf(row->record, slot))];
    }
    return summary;
}

std::vector<int> hardestTests(const ClassSummary &summary, int count)
{
    // Tests nobody took are left out, so the result can hold fewer than `count` slots.
    std::vector<const TestSummary *> taken;
    for (const TestSummary &t : summary)
        if (t.taken() > 0)
            taken.push_back(&t);
    std::stable_sort(taken.begin(), taken.end(), [](const TestSummary *a, const TestSummary *b) {
        // Compared as whole fractions: passed/taken of a against b's.
        const qint64 left = qint64(a->count(Outcome::Passed)) * b->taken();
        const qint64 right = qint64(b->count(Outcome::Passed)) * a->taken();
        if (left != right)
            return left < right;
        // On equal fractions, such as 1 of 2 and 2 of 4, the test more pupils took comes first;
        // stable_sort keeps slot order beyond that.
        return a->taken() > b->taken();
    });
    std::vector<int> out;
    for (std::size_t i = 0; i < taken.size() && int(i) < count; ++i)
        out.push_back(taken[i]->slot);
    return out;
}

QString percentText(double share)
{
    // Rounds to a whole percent: 0.736 gives "74 %".
    return QStringLiteral("%1 %").arg(qRound(share * 100.0));
}

QString csvField(const QString &text, bool freeText)
{
    QString t = text;
    bool quote = false;
    // Only free text gets the formula guard; the header passes false for its fixed words.
    if (freeText && !t.isEmpty()) {
        const QChar first = t.front();
        if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') || first == QLatin1Char('@')
            || first == QLatin1Char('\t') || first == QLatin1Char('\r')) {
            t.prepend(QLatin1Char('\''));
            quote = true;
        }
    }
    // A carriage return is tested again here because it can occur anywhere in the text, not only
    // first.
    if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n'))
        || t.contains(QLatin1Char('\r')))
        quote = true;
    if (!quote)
        return t;
    // Quotes are doubled after any apostrophe is added: a"b becomes "a""b".
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QStringList csvHeader()
{
    QStringList h{QStringLiteral("Namn")};
    for (int slot = 1; slot <= kSlots; ++slot) {
        const QString test = QStringLiteral("Test %1").arg(slot);
        h << test + QStringLiteral(" rätt") << test + QStringLiteral(" resultat") << test + QStringLiteral(" datum");
    }
    // Gives 1 + 3*kSlots + 3 fields; every data row must produce the same count.
    h << QStringLiteral("Godkända test") << QStringLiteral("Senast aktiv") << QStringLiteral("Anmärkning");
    return h;
}

QByteArray classOverviewCsv(const std::vector<const OverviewRow *> &rows)
{
    const QLatin1Char sep(';');
    const QLatin1String end("\r\n");
    QString text;
    text.reserve(qsizetype(rows.size() + 1) * 420);
    const QStringList header = csvHeader();
    for (qsizetype i = 0; i < header.size(); ++i) {
        if (i > 0)
            text += sep;
        text += csvField(header[i], false);
    }
    text += end;
    // The outcomes as the file writes them: small letters, as words in a sentence.
    std::array<QString, kOutcomes> outcomeWords;
    // Lower-cased once rather than for every cell, indexed by the Outcome's numeric value.
    for (int o = 0; o < kOutcomes; ++o)
        outcomeWords[static_cast<std::size_t>(o)] = outcomeName(static_cast<Outcome>(o)).toLower();
    for (const OverviewRow *row : rows) {
        text += csvField(row->damaged() ? row->shownName() : row->record.name);
        if (row->damaged()) {
            // The name and the remark: none of its results can be trusted.
            for (int i = 0; i < kSlots * 3 + 2; ++i)
                text += sep;
            text += sep;
            text += csvField(QStringLiteral("Skadad post %1: %2").arg(row->recordNumber).arg(row->damage), false);
            text += end;
            continue;
        }
        const PupilRecord &p = row->record;
        for (int slot = 1; slot <= kSlots; ++slot) {
            const Outcome o = outcomeOf(p, slot);
            text += sep;
            // NotTaken leaves score and date empty but still writes its word.
            if (o != Outcome::NotTaken)
                text += QString::number(p.score[slot]);
            text += sep;
            text += outcomeWords[static_cast<std::size_t>(o)];
            text += sep;
            if (o != Outcome::NotTaken)
                text += dateText(p.year[slot], p.month[slot], p.day[slot]);
        }
        text += sep;
        text += QString::number(row->passedCount);
        text += sep;
        text += dateText(row->lastActiveDay);
        // This trailing separator gives a whole row an empty remark field.
        text += sep;
        text += end;
    }
    // The UTF-8 byte-order mark in front lets a spreadsheet read the text as UTF-8.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace diagnosis
