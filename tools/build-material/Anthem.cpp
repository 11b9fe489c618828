#include "Anthem.h"
#include "BuildFiles.h"
#include "Loudness.h"

#include "services/FileLocation.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace anthem {
namespace {

// Bumped when the way the recording is made changes in a way the key does not see.
constexpr char kRecipe[] = "anthem 2";
constexpr int kPlayRate = 44100; // fluidsynth plays at this rate; sox brings it down

struct Tool
{
    const char *program;
    const char *versionOption;
    const char *package;
};
constexpr Tool kTools[] = {
    {"abc2midi", "-ver", "abcmidi"},
    {"fluidsynth", "--version", "fluidsynth"},
    {"sox", "--version", "sox"},
};

// The music takes minutes to render where a word takes a second.
constexpr int kRenderMs = 180000;

QString run(QProcess &p, const QString &program, const QStringList &args)
{
    return buildfiles::runProgram(p, program, args, {}, kRenderMs);
}

QStringList fluidsynthOptions()
{
    // Float samples: no dither, so the same score always gives the same bytes.
    return {QStringLiteral("-ni"), QStringLiteral("-q"), QStringLiteral("-O"), QStringLiteral("float"),
            QStringLiteral("-r"), QString::number(kPlayRate)};
}

// The output format and effects; %OUT% stands for the output file. `seconds`
// is the music's length: the recording keeps kTail of the sound after it,
// fading out (padded with silence should fluidsynth stop sooner), and starts
// where the sound does, fading in over kFadeIn so that the first chord does
// not click. The samples stay floating point: the loudness is set afterwards,
// by measure.
QStringList soxFinish(const QString &seconds)
{
    return {QStringLiteral("-e"), QStringLiteral("floating-point"), QStringLiteral("-b"), QStringLiteral("32"),
            QStringLiteral("%OUT%"),
            QStringLiteral("remix"), QStringLiteral("-"), QStringLiteral("rate"), QStringLiteral("-v"), QString::number(kSampleRate),
            QStringLiteral("pad"), QStringLiteral("0"), QString::number(kTail, 'f', 3),
            QStringLiteral("trim"), QStringLiteral("0"), seconds,
            QStringLiteral("fade"), QStringLiteral("q"), QStringLiteral("0"), QStringLiteral("-0"), QString::number(kTail, 'f', 3),
            QStringLiteral("silence"), QStringLiteral("1"), QStringLiteral("0.005"), QStringLiteral("-60d"),
            QStringLiteral("fade"), QStringLiteral("q"), QString::number(kFadeIn, 'f', 3)};
}

// A MIDI file's variable-length number at `at`, which it moves past; -1 past the end.
qint64 varLength(const QByteArray &b, qsizetype &at, qsizetype end)
{
    qint64 v = 0;
    for (int i = 0; i < 4; ++i) {
        if (at >= end)
            return -1;
        const auto c = quint8(b[at++]);
        v = (v << 7) | (c & 0x7f);
        if (!(c & 0x80))
            return v;
    }
    return -1;
}

quint32 bigEndian(const QByteArray &b, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

// The problems abc2midi reports (it exits with 0 all the same), each as
// "score:line: message".
QStringList scoreProblems(const QString &score, const QString &output)
{
    static const QRegularExpression placed(QStringLiteral("^(?:Error|Warning) in line-char (\\d+)-\\d+\\s*:\\s*(.*)$"));
    QStringList problems;
    for (const QString &raw : output.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (!line.startsWith(QLatin1String("Error")) && !line.startsWith(QLatin1String("Warning")))
            continue;
        const auto m = placed.match(line);
        problems << (m.hasMatch() ? QStringLiteral("%1:%2: abc2midi: %3").arg(score, m.captured(1), m.captured(2))
                                  : QStringLiteral("%1: abc2midi: %2").arg(score, line));
    }
    return problems;
}

} // namespace

QStringList soundfonts()
{
    return {QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"), QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2")};
}

double musicSeconds(const QByteArray &b)
{
    if (b.size() < 14 || !b.startsWith("MThd") || bigEndian(b, 4, 4) < 6)
        return -1;
    const int tracks = int(bigEndian(b, 10, 2));
    const int division = int(bigEndian(b, 12, 2));
    if (division <= 0 || division >= 0x8000) // SMPTE time is never written by abc2midi
        return -1;
    QMap<qint64, quint32> tempo;  // tick: microseconds a crotchet, from every track
    qint64 lastNoteEnd = -1;
    qsizetype at = 8 + qsizetype(bigEndian(b, 4, 4));
    for (int t = 0; t < tracks; ++t) {
        if (at + 8 > b.size() || b.mid(at, 4) != "MTrk")
            return -1;
        const qsizetype end = at + 8 + qsizetype(bigEndian(b, at + 4, 4));
        if (end > b.size())
            return -1;
        at += 8;
        qint64 tick = 0;
        quint8 status = 0;
        while (at < end) {
            const qint64 delta = varLength(b, at, end);
            if (delta < 0 || at >= end)
                return -1;
            tick += delta;
            auto c = quint8(b[at]);
            if (c == 0xff) { // meta event: type, length, data
                if (at + 2 > end)
                    return -1;
                const auto type = quint8(b[at + 1]);
                at += 2;
                const qint64 length = varLength(b, at, end);
                if (length < 0 || at + length > end)
                    return -1;
                if (type == 0x51 && length == 3)
                    tempo[tick] = bigEndian(b, at, 3);
                at += length;
                continue;
            }
            if (c == 0xf0 || c == 0xf7) { // system exclusive
                ++at;
                const qint64 length = varLength(b, at, end);
                if (length < 0 || at + length > end)
                    return -1;
                at += length;
                continue;
            }
            if (c & 0x80) {
                status = c;
                ++at;
            } else if (!status) {
                return -1; // running status before any status
            }
            const int kind = status & 0xf0;
            const int dataBytes = kind == 0xc0 || kind == 0xd0 ? 1 : 2;
            if (at + dataBytes > end)
                return -1;
            if (kind == 0x80 || (kind == 0x90 && quint8(b[at + 1]) == 0))
                lastNoteEnd = std::max(lastNoteEnd, tick);
            at += dataBytes;
        }
        at = end;
    }
    if (lastNoteEnd < 0)
        return -1;
    double seconds = 0;
    qint64 from = 0;
    quint32 current = 500000; // 120 crotchets a minute until told otherwise
    for (auto it = tempo.cbegin(); it != tempo.cend() && it.key() < lastNoteEnd; ++it) {
        seconds += double(it.key() - from) * current / division / 1e6;
        from = it.key();
        current = it.value();
    }
    return seconds + double(lastNoteEnd - from) * current / division / 1e6;
}

void build(const QString &materialDir, const QString &outputDir, const QString &cacheDir, QStringList &errors, int &written)
{
    const QString score = materialDir + QLatin1Char('/') + QLatin1String(kScore);
    const QString target = outputDir + QStringLiteral("/LJUD/") + QLatin1String(kRecording);
    const QString handMade = files::findEntry(materialDir + QStringLiteral("/ljud"), QLatin1String(kRecording));
    if (!QFileInfo::exists(score)) {
        // A score that is gone takes its recording with it; a copied one stays.
        if (handMade.isEmpty())
            QFile::remove(target);
        return;
    }
    if (!handMade.isEmpty()) {
        errors << QStringLiteral("%1: nationalsången spelas av bygget från %2 och kan inte läggas dit för hand; ändra noterna")
                      .arg(handMade, score);
        return;
    }
    bool ok = false;
    const QByteArray notes = buildfiles::readWhole(score, &ok);
    if (!ok) {
        errors << QStringLiteral("%1: kan inte läsas").arg(score);
        return;
    }

    QStringList versions;
    for (const Tool &tool : kTools) {
        QProcess p;
        const QString program = QString::fromLatin1(tool.program);
        if (const QString e = run(p, program, {QString::fromLatin1(tool.versionOption)}); !e.isEmpty()) {
            errors << QStringLiteral("Nationalsången kan inte spelas: %1 – installera paketet %2 (./vistra.sh gör det)")
                          .arg(e, QString::fromLatin1(tool.package));
            return;
        }
        versions << QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
    }
    QString soundfont;
    for (const QString &candidate : soundfonts())
        if (QFileInfo(candidate).isFile()) {
            soundfont = candidate;
            break;
        }
    if (soundfont.isEmpty()) {
        errors << QStringLiteral("Nationalsången kan inte spelas: fluidsynth har ingen General MIDI-soundfont (%1) – "
                                 "installera paketet fluid-soundfont-gm (./vistra.sh gör det)")
                      .arg(soundfonts().join(QStringLiteral(", ")));
        return;
    }
    // The soundfont is known by its file: reading all of it each build would cost more than the rest.
    const QFileInfo font(QFileInfo(soundfont).canonicalFilePath());
    versions << QStringLiteral("%1 %2 %3").arg(font.filePath()).arg(font.size()).arg(font.lastModified().toMSecsSinceEpoch());

    const QStringList parts{QString::fromLatin1(kRecipe), versions.join(QLatin1Char('\n')), fluidsynthOptions().join(QLatin1Char(' ')),
                            soxFinish(QStringLiteral("%LENGTH%")).join(QLatin1Char(' ')),
                            QStringLiteral("%1 LUFS, %2 dBFS").arg(loudness::kTarget).arg(loudness::kCeilingDb)};
    QByteArray keyed = parts.join(QChar(0)).toUtf8();
    keyed += '\0';
    keyed += notes;
    const QString key = QString::fromLatin1(QCryptographicHash::hash(keyed, QCryptographicHash::Sha1).toHex());
    const QDir cache(cacheDir + QStringLiteral("/music"));
    const QString cached = cache.filePath(key + QStringLiteral(".wav"));

    if (!QFileInfo::exists(cached)) {
        if (!QDir().mkpath(cache.path())) {
            errors << QStringLiteral("%1 kan inte skapas").arg(cache.path());
            return;
        }
        QTemporaryDir work(cache.filePath(QStringLiteral("work-XXXXXX")));
        if (!work.isValid()) {
            errors << QStringLiteral("%1: en arbetsmapp kan inte skapas").arg(cache.path());
            return;
        }
        const QString midi = work.filePath(QStringLiteral("england.mid"));
        const QString played = work.filePath(QStringLiteral("played.wav"));
        const QString finished = work.filePath(QStringLiteral("finished.wav"));

        QProcess abc;
        if (const QString e = run(abc, QStringLiteral("abc2midi"), {score, QStringLiteral("-o"), midi}); !e.isEmpty()) {
            errors << QStringLiteral("%1: %2").arg(score, e);
            return;
        }
        const QStringList problems =
            scoreProblems(score, QString::fromLocal8Bit(abc.readAllStandardOutput() + abc.readAllStandardError()));
        if (!problems.isEmpty()) {
            errors += problems;
            return;
        }
        const double seconds = musicSeconds(buildfiles::readWhole(midi, &ok));
        if (seconds <= 0) {
            errors << QStringLiteral("%1: abc2midi gjorde inga toner av noterna").arg(score);
            return;
        }

        QProcess fluid;
        QString e = run(fluid, QStringLiteral("fluidsynth"), fluidsynthOptions() + QStringList{QStringLiteral("-F"), played, soundfont, midi});
        if (e.isEmpty() && QFileInfo(played).size() <= 44)
            e = QStringLiteral("fluidsynth spelade ingenting: %1").arg(QString::fromLocal8Bit(fluid.readAllStandardError()).trimmed());
        if (e.isEmpty()) {
            // No dither, so that the same score always gives the same bytes.
            QStringList args{QStringLiteral("-D"), QStringLiteral("-q"), played};
            for (const QString &a : soxFinish(QString::number(seconds + kTail, 'f', 3)))
                args << (a == QLatin1String("%OUT%") ? finished : a);
            QProcess sox;
            e = run(sox, QStringLiteral("sox"), args);
        }
        if (e.isEmpty()) {
            // As loud, to the ear, as every other recording.
            loudness::Pcm pcm = loudness::readWav(buildfiles::readWhole(finished, &ok));
            if (!ok || !pcm.problem.isEmpty())
                e = QStringLiteral("sox gav ingen läsbar inspelning: %1").arg(pcm.problem);
            else {
                loudness::amplify(pcm.samples, loudness::gainToTarget(pcm.samples, pcm.sampleRate));
                if (!buildfiles::writeAtomically(cached, loudness::wavFile(pcm.samples, pcm.sampleRate)))
                    e = QStringLiteral("%1 kan inte skrivas").arg(cached);
            }
        }
        if (!e.isEmpty()) {
            errors << QStringLiteral("Nationalsången (%1): %2").arg(score, e);
            return;
        }
        // Only the recording of the score as it is now is kept.
        for (const QString &name : cache.entryList({QStringLiteral("*.wav")}, QDir::Files))
            if (name != QFileInfo(cached).fileName())
                QFile::remove(cache.filePath(name));
    }

    const QByteArray bytes = buildfiles::readWhole(cached, &ok);
    if (!ok) {
        errors << QStringLiteral("%1: kan inte läsas").arg(cached);
        return;
    }
    bool present = false;
    if (buildfiles::readWhole(target, &present) == bytes && present)
        return;
    QDir().mkpath(QFileInfo(target).path());
    if (!buildfiles::writeAtomically(target, bytes))
        errors << QStringLiteral("%1: kan inte skrivas").arg(target);
    else
        ++written;
}

} // namespace anthem
