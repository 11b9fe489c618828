/*
 * Converts a PupilRecord to and from a fixed-size byte record, and names the subjects, the states
 * and each test's preceding test. Name and password are stored as a length byte followed by
 * Windows-1252 bytes. The score, state, date and time tables are stored in slot order at fixed
 * offsets, with the numbers little-endian. recordBytes and readRecord use the same offsets, so a
 * record written by one is read back by the other.
 */
#include "diagnosis/PupilRecordFile.h"

#include "services/Cp1252.h"
#include "core/Catalogue.h"

#include <QtEndian>
#include <array>

namespace diagnosis {
namespace {

// Indexed by slot minus one.
constexpr std::array<const char16_t *, kSlots> kSubjects = {
    u"DINA ORD, Översätt 1",
    u"DINA ORD, Översätt 2",
    u"DINA ORD, Översätt 3",
    u"DINA ORD, Översätt 4",
    u"Hantering av substantiv",
    u"Pluralbildning, A",
    u"Pluralbildning, B",
    u"Adjektiv, komparation",
    u"Verb, oregelbundna, tema",
    u"Verb, regelbundna, tema (lätt)",
    u"Verb, regelbundna, tema (svårare)",
    u"Verb, regelbundna, uttal -ed",
    u"Verb, regelbundna, tempus",
    u"Be",
    u"Do-omskrivning A",
    u"Do-omskrivning B",
    u"Passivum - \"dela upp\"",
    u"Passivum - översätta",
    u"Adverb. Känna igen",
    u"Adverb. Bilda adverb",
};

// State values 0 to 3 index this table; any other value has no text.
constexpr std::array<const char *, 4> kStateTexts = {"Begin", "Wait", "Test", "Practise"};

// The dependent tests and the test each waits for.

constexpr int kNameAt = 0, kPasswordAt = 22, kScoreAt = 36, kStateAt = 116;
constexpr int kYearAt = 136, kMonthAt = 176, kDayAt = 216, kHourAt = 256, kMinuteAt = 296;

// The text is cut to capacity characters before encoding, and the length byte records the encoded
// size.
void putText(QByteArray &b, int at, int capacity, const QString &text)
{
    const QByteArray bytes = cp1252::encode(text.left(capacity));
    b[at] = static_cast<char>(bytes.size());
    for (int i = 0; i < bytes.size(); ++i)
        b[at + 1 + i] = bytes[i];
}

QString getText(const std::array<char, kRecordSize> &b, int at, int capacity)
{
    // The length byte is clamped to the capacity, so a larger byte cannot read past the field.
    const int n = std::min<int>(static_cast<unsigned char>(b[static_cast<std::size_t>(at)]), capacity);
    return cp1252::decode(QByteArray(b.data() + at + 1, n));
}

template <typename T>
void putNumbers(QByteArray &b, int at, const OneBasedTable<T, kSlots> &values)
{
    // Entry i of the one-based table sits at at + (i − 1)·sizeof(T).
    for (int i = 1; i <= kSlots; ++i)
        qToLittleEndian<T>(values[i], b.data() + at + (i - 1) * int(sizeof(T)));
}

using RecordBytes = std::array<char, kRecordSize>;

template <typename T>
void getNumbers(const RecordBytes &b, int at, OneBasedTable<T, kSlots> &values)
{
    for (int i = 1; i <= kSlots; ++i)
        values[i] = qFromLittleEndian<T>(b.data() + at + (i - 1) * int(sizeof(T)));
}

} // namespace

QByteArray recordBytes(const PupilRecord &r)
{
    // Zero-filled, so the bytes after a short name or password are always zero.
    QByteArray b(kRecordSize, '\0');
    putText(b, kNameAt, kNameLength, r.name);
    putText(b, kPasswordAt, kPasswordLength, r.password);
    putNumbers(b, kScoreAt, r.score);
    for (int i = 1; i <= kSlots; ++i)
        b[kStateAt + i - 1] = static_cast<char>(r.state[i]);
    putNumbers(b, kYearAt, r.year);
    putNumbers(b, kMonthAt, r.month);
    putNumbers(b, kDayAt, r.day);
    putNumbers(b, kHourAt, r.hour);
    putNumbers(b, kMinuteAt, r.minute);
    return b;
}

bool readRecord(const QByteArray &bytes, PupilRecord &out)
{
    // A record of the wrong size is refused and out is left untouched.
    if (bytes.size() != kRecordSize)
        return false;
    RecordBytes b;
    std::copy(bytes.begin(), bytes.end(), b.begin());
    out.name = getText(b, kNameAt, kNameLength);
    out.password = getText(b, kPasswordAt, kPasswordLength);
    getNumbers(b, kScoreAt, out.score);
    for (int i = 1; i <= kSlots; ++i)
        out.state[i] = static_cast<std::uint8_t>(b[static_cast<std::size_t>(kStateAt + i - 1)]);
    getNumbers(b, kYearAt, out.year);
    getNumbers(b, kMonthAt, out.month);
    getNumbers(b, kDayAt, out.day);
    getNumbers(b, kHourAt, out.hour);
    getNumbers(b, kMinuteAt, out.minute);
    return true;
}

QString diagnosisSubject(int slot)
{
    // Slots outside 1 to kSlots have no subject.
    return slot >= 1 && slot <= kSlots ? QString::fromUtf16(kSubjects[static_cast<std::size_t>(slot - 1)]) : QString();
}

QString diagnosisStateText(int state)
{
    return state >= 0 && state <= 3 ? QString::fromLatin1(kStateTexts[static_cast<std::size_t>(state)]) : QString();
}

int previousTest(int slot)
{
    // A result of 0 means no preceding test, as waitReason treats it.
    return core::testBefore(slot);
}

} // namespace diagnosis
