// Text at the file boundary: Windows-1252 decoding and encoding, the
// scrambling of item lines, the data-file format that vistra-data packs,
// unpacks and checks for teachers, and the pupil records of the shared result
// file. The input's first byte chooses what the rest is fed to.
#include "FuzzSupport.h"

#include "diagnosis/DiagnosisRules.h"
#include "diagnosis/PupilRecordFile.h"
#include "services/Cp1252.h"
#include "services/DataFileFormat.h"
#include "services/Scrambling.h"

namespace {

void codePage(const QByteArray &bytes)
{
    bool clean = false;
    const QString text = cp1252::decode(bytes, &clean);
    FUZZ_CHECK(cp1252::encode(text) == bytes); // any bytes survive decode and encode
    FUZZ_CHECK(cp1252::toUpper(text).size() == text.size());
    for (const QChar c : text)
        FUZZ_CHECK(cp1252::charOf(static_cast<unsigned char>(cp1252::byteOf(c))) == c);
}

void scrambling(const QByteArray &bytes)
{
    for (const QByteArray &line : bytes.split('\n')) {
        const QString plain = cp1252::decode(line);
        const QString stored = services::scrambleLine(plain);
        services::unscrambleLine(plain);
        // A line of the format (no control character) comes back as it was.
        bool control = false;
        for (const QChar c : plain)
            control = control || c.unicode() < 0x20 || c.unicode() == 0x7F;
        if (!control && !plain.isEmpty() && !QStringLiteral(";$#)").contains(plain.front()))
            FUZZ_CHECK(services::unscrambleLine(stored) == plain);
    }
}

void dataFileFormat(const QByteArray &bytes, bool scramble)
{
    dataformat::check(bytes, QStringLiteral("BRL31021.DAT"));
    dataformat::check(bytes, QStringLiteral("BRL35043.DAT"));
    dataformat::unpack(bytes);
    // What pack accepts, unpack gives back: every line as it was.
    const dataformat::Result packed = dataformat::pack(bytes, scramble);
    if (!packed.error.isEmpty())
        return;
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &l : lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        // Unscrambled files are not meant for unpacking: a line that begins
        // with ")" would read as a scrambled one.
        if (!scramble && l.startsWith(QLatin1Char(')')))
            return;
    }
    const dataformat::Result unpacked = dataformat::unpack(packed.bytes);
    FUZZ_CHECK(unpacked.error.isEmpty());
    QStringList back = QString::fromUtf8(unpacked.bytes).split(QLatin1Char('\n'));
    back.removeLast();
    FUZZ_CHECK(back == lines);
}

void pupilRecords(const QByteArray &bytes)
{
    ProgramState s;
    for (qsizetype at = 0; at + diagnosis::kRecordSize <= bytes.size(); at += diagnosis::kRecordSize) {
        diagnosis::PupilRecord r;
        FUZZ_CHECK(diagnosis::readRecord(bytes.mid(at, diagnosis::kRecordSize), r));
        FUZZ_CHECK(diagnosis::recordBytes(r).size() == diagnosis::kRecordSize);
        s.currentPupil = r;
        for (int slot = 1; slot <= diagnosis::kSlots; ++slot) {
            diagnosis::diagnosisStateText(s.currentPupil.state[slot]);
            diagnosis::diagnosisStateOf(s, slot);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzz::readWithKind(data, size,
                              {[](const QByteArray &b, int) { codePage(b); }, [](const QByteArray &b, int) { scrambling(b); },
                               [](const QByteArray &b, int) { dataFileFormat(b, true); },
                               [](const QByteArray &b, int) { dataFileFormat(b, false); },
                               [](const QByteArray &b, int) { pupilRecords(b); }});
}
