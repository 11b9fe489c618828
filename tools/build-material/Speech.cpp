#include "Speech.h"
#include "BuildFiles.h"
#include "Loudness.h"

#include "core/ProgramState.h"
#include "services/DataFiles.h"
#include "services/Sounds.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace speech {
namespace {

struct SpokenProgram
{
    int program;
    Saying saying;
    double longestSeconds;
};

constexpr SpokenProgram kSpokenPrograms[] = {
    {24011, Saying::Pair, 4},      // rhyming words: the pair, after a wrong click and on F2
    {35011, Saying::Word, 4},      // the -ed ending: the verb form
    {51011, Saying::Word, 4},      // dictation 1: a word
    {51012, Saying::Sentence, 9},  // dictation 2: a sentence, slower
    {52021, Saying::Letter, 2},    // the alphabet: a letter's name
    {52022, Saying::Spelled, 14},  // spelling: a word letter by letter
};

// The letters' English names, spelt so that espeak-ng says them as a British
// teacher does ("zed", not "zee").
// "a" and "f" in espeak-ng's own phonemes: spelt "ay" it says "eye", spelt
// "eff" it spells the letters out.
constexpr const char *kLetterNames[26] = {"[[eI]]", "bee", "see", "dee", "ee", "ef", "jee", "aitch", "eye",
                                          "jay", "kay", "ell",   "em",  "en",         "oh",  "pee", "cue",   "ar",
                                          "ess", "tee", "you",   "vee", "double you", "ex",  "why", "zed"};

// Bumped when the way a recording is made changes in a way the key does not see.
constexpr char kRecipe[] = "speech 2";

using buildfiles::runProgram;

QString number(double v)
{
    return QString::number(v, 'f', 3);
}

} // namespace

QList<SpokenFile> spokenFiles()
{
    QList<SpokenFile> files;
    for (const SpokenProgram &p : kSpokenPrograms)
        files.push_back({p.program, p.saying, QStringLiteral("BRL%1.DAT").arg(p.program), services::soundFolderOf(p.program),
                         p.longestSeconds});
    return files;
}

QString letterName(QChar c)
{
    const char16_t u = c.toLower().unicode();
    if (u >= u'a' && u <= u'z')
        return QString::fromLatin1(kLetterNames[u - u'a']);
    return {};
}

QString spokenText(Saying saying, const QString &field1)
{
    if (saying == Saying::Letter || saying == Saying::Spelled) {
        // Each letter by its name; a pause long enough to write it down.
        QStringList names;
        for (const QChar c : field1) {
            if (c == QLatin1Char('-'))
                names << QStringLiteral("hyphen");
            else if (c == QLatin1Char('\'') || c == QChar(0x2019))
                names << QStringLiteral("apostrophe");
            else if (const QString n = letterName(c); !n.isEmpty())
                names << n;
        }
        if (names.isEmpty() || (saying == Saying::Letter && names.size() != 1))
            return {};
        return names.join(QStringLiteral(", <break time=\"600ms\"/>"));
    }
    QString text = field1;
    text = text.remove(QLatin1Char('<')).remove(QLatin1Char('>')).simplified();
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    if (!text.contains(letter))
        return {};
    // A dash between blanks parts the two words of a pair; a hyphen inside a
    // word stays. The pause is longer than a comma's, so that the ear can
    // hold the first word's ending against the second's.
    static const QRegularExpression dash(QStringLiteral("\\s+[-\\x{2013}\\x{2014}]+\\s+"));
    QStringList parts = saying == Saying::Pair ? text.split(dash) : QStringList{text};
    for (QString &p : parts)
        p = p.toHtmlEscaped(); // espeak-ng reads the text as SSML
    const QString said = parts.join(QStringLiteral(", <break time=\"400ms\"/>"));
    // A sentence to write down comes slower than a word to recognise: about
    // 120 words a minute of speech, where espeak-ng's "slow" says some 160.
    if (saying == Saying::Sentence)
        return QStringLiteral("<prosody rate=\"x-slow\">") + said + QStringLiteral("</prosody>");
    return said;
}

QString Overrides::key(const QString &dataFile, const QString &field1)
{
    return dataFile.toUpper() + QLatin1Char('#') + field1.simplified();
}

Overrides readOverrides(const QString &path)
{
    Overrides result;
    QFile f(path);
    if (!f.exists())
        return result;
    if (!f.open(QIODevice::ReadOnly)) {
        result.errors << QStringLiteral("%1: kan inte läsas").arg(path);
        return result;
    }
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const int lineNo = i + 1;
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        // Field 1 never holds "#"; phonemes may ("a#"), so the rest of the line is said.
        const int first = line.indexOf(QLatin1Char('#'));
        const int second = first < 0 ? -1 : line.indexOf(QLatin1Char('#'), first + 1);
        const QString file = line.left(first).trimmed();
        const QString item = line.mid(first + 1, second - first - 1).trimmed();
        const QString say = line.mid(second + 1).trimmed();
        if (second < 0 || file.isEmpty() || item.isEmpty() || say.isEmpty()) {
            result.errors << QStringLiteral("%1:%2: väntade \"DATAFIL#uppgiftens fält 1#det som ska sägas\"").arg(path).arg(lineNo);
            continue;
        }
        const QString k = Overrides::key(file, item);
        if (result.byItem.contains(k)) {
            result.errors << QStringLiteral("%1:%2: uppgiften har redan ett uttal på rad %3")
                                 .arg(path).arg(lineNo).arg(result.byItem[k].line);
            continue;
        }
        result.byItem.insert(k, {say, lineNo});
    }
    return result;
}

SpokenItems recordingsOf(const SpokenFile &file, const QString &root, const Overrides &overrides)
{
    // The installed file, read by the program's own code: the numbers are
    // the ones an exercise plays, whatever the file's headers and comments.
    auto s = std::make_unique<ProgramState>();
    s->programFolder = root;
    s->dataFolder = root;
    SpokenItems result;
    const QString folder = QDir(root).filePath(QStringLiteral("LJUD/") + file.folder);
    services::forEachItem(*s, file.dataFile, [&](int item, int line, const QString &stored) {
        const QString where = QStringLiteral("%1:%2").arg(file.dataFile).arg(line);
        const QString name = services::itemSoundName(file.folder, item);
        if (name.isEmpty()) {
            result.problems << QStringLiteral("%1: uppgift %2 kan inte ha någon inspelning (högst 999 uppgifter)").arg(where).arg(item);
            return;
        }
        const QString field1 = services::Item::fromStoredLine(stored).field(1);
        // A mended item says the override, written and said as field 1 is.
        const QString k = Overrides::key(file.dataFile, field1);
        const auto mended = overrides.byItem.constFind(k);
        if (mended != overrides.byItem.cend())
            result.overridesUsed.insert(k);
        const QString text = spokenText(file.saying, mended != overrides.byItem.cend() ? mended->say : field1);
        if (text.isEmpty()) {
            result.problems << QStringLiteral("%1: fält 1 (\"%2\") har inget att säga för inspelningen %3").arg(where, field1, name);
            return;
        }
        result.recordings.push_back({QDir(folder).filePath(name), text});
    });
    return result;
}

Synthesiser::Synthesiser(QString cacheDir, Voice voice) : cache_(std::move(cacheDir)), voice_(std::move(voice)) {}

bool Synthesiser::ready()
{
    if (!toolVersions_.isEmpty())
        return true;
    QProcess espeak;
    if (const QString e = runProgram(espeak, QStringLiteral("espeak-ng"), {QStringLiteral("--version")}); !e.isEmpty()) {
        error_ = e + QStringLiteral(" – installera paketet espeak-ng (./vistra.sh gör det)");
        return false;
    }
    const QString espeakVersion = QString::fromUtf8(espeak.readAllStandardOutput()).trimmed();
    QProcess voices;
    runProgram(voices, QStringLiteral("espeak-ng"), {QStringLiteral("--voices=en")});
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    bool found = false;
    for (const QString &line : QString::fromUtf8(voices.readAllStandardOutput()).split(QLatin1Char('\n')))
        found = found || line.trimmed().split(blanks).value(1) == voice_.name;
    if (!found) {
        error_ = QStringLiteral("espeak-ng har inte rösten %1").arg(voice_.name);
        return false;
    }
    QProcess sox;
    if (const QString e = runProgram(sox, QStringLiteral("sox"), {QStringLiteral("--version")}); !e.isEmpty()) {
        error_ = e + QStringLiteral(" – installera paketet sox (./vistra.sh gör det)");
        return false;
    }
    toolVersions_ = espeakVersion + QLatin1Char('\n') + QString::fromUtf8(sox.readAllStandardOutput()).trimmed();
    return true;
}

QStringList Synthesiser::espeakOptions() const
{
    return {QStringLiteral("-v"), voice_.name, QStringLiteral("-s"), QString::number(voice_.wordsPerMinute),
            QStringLiteral("-b"), QStringLiteral("1"), QStringLiteral("-m")};
}

QStringList Synthesiser::soxFinish() const
{
    // Whatever silence espeak-ng leaves at either end is cut, so that every
    // recording starts and ends after the same short pause. The samples stay
    // floating point: the loudness is set afterwards, by measure.
    const QString pad = number(voice_.silence);
    return {QStringLiteral("-e"), QStringLiteral("floating-point"), QStringLiteral("-b"), QStringLiteral("32"),
            QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-r"), QString::number(voice_.sampleRate),
            QStringLiteral("%OUT%"),
            QStringLiteral("silence"), QStringLiteral("1"), QStringLiteral("0.02"), QStringLiteral("-50d"), QStringLiteral("reverse"),
            QStringLiteral("silence"), QStringLiteral("1"), QStringLiteral("0.02"), QStringLiteral("-50d"), QStringLiteral("reverse"),
            QStringLiteral("pad"), pad, pad};
}

QString Synthesiser::key(const QString &text) const
{
    const QStringList parts{QString::fromLatin1(kRecipe), toolVersions_, espeakOptions().join(QLatin1Char(' ')),
                            soxFinish().join(QLatin1Char(' ')),
                            QStringLiteral("%1 LUFS, %2 dBFS").arg(loudness::kTarget).arg(loudness::kCeilingDb), text};
    return QString::fromLatin1(QCryptographicHash::hash(parts.join(QChar(0)).toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString Synthesiser::cachedPath(const QString &text) const
{
    return QDir(cache_).filePath(key(text) + QStringLiteral(".wav"));
}

QString Synthesiser::synthesise(const QString &text) const
{
    const QString target = cachedPath(text);
    const QString spoken = target + QStringLiteral(".espeak.wav");
    const QString finished = target + QStringLiteral(".sox.wav");
    QProcess espeak;
    QString e = runProgram(espeak, QStringLiteral("espeak-ng"),
                    espeakOptions() + QStringList{QStringLiteral("--stdin"), QStringLiteral("-w"), spoken}, text.toUtf8());
    if (e.isEmpty()) {
        // No dither, so that the same text always gives the same bytes.
        QStringList args{QStringLiteral("-D"), QStringLiteral("-q"), spoken};
        for (const QString &a : soxFinish())
            args << (a == QLatin1String("%OUT%") ? finished : a);
        QProcess sox;
        e = runProgram(sox, QStringLiteral("sox"), args);
    }
    QFile::remove(spoken);
    if (e.isEmpty()) {
        // Every recording as loud as every other, to the ear, and as a bird's call.
        bool ok = false;
        loudness::Pcm pcm = loudness::readWav(buildfiles::readWhole(finished, &ok));
        if (!ok || !pcm.problem.isEmpty())
            e = QStringLiteral("sox gav ingen läsbar inspelning: %1").arg(pcm.problem);
        else {
            loudness::amplify(pcm.samples, loudness::gainToTarget(pcm.samples, pcm.sampleRate));
            if (!buildfiles::writeAtomically(target, loudness::wavFile(pcm.samples, pcm.sampleRate)))
                e = QStringLiteral("%1 kan inte skrivas").arg(target);
        }
    }
    QFile::remove(finished);
    return e;
}

QStringList Synthesiser::make(const QStringList &texts)
{
    QStringList todo;
    for (const QString &t : texts)
        if (!todo.contains(t) && !QFileInfo::exists(cachedPath(t)))
            todo << t;
    if (todo.isEmpty())
        return {};
    if (!QDir().mkpath(cache_))
        return {QStringLiteral("%1 kan inte skapas").arg(cache_)};

    // espeak-ng and sox each use one core: run as many as there are.
    QStringList problems;
    QMutex lock;
    std::atomic<int> next{0};
    std::atomic<int> made{0};
    auto work = [&] {
        for (int i = next++; i < todo.size(); i = next++) {
            const QString e = synthesise(todo[i]);
            if (e.isEmpty()) {
                ++made;
                continue;
            }
            QMutexLocker guard(&lock);
            problems << QStringLiteral("\"%1\": %2").arg(todo[i], e);
        }
    };
    const int workers = std::clamp(QThread::idealThreadCount(), 1, static_cast<int>(todo.size()));
    std::vector<std::thread> threads;
    for (int i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread &t : threads)
        t.join();
    synthesised_ += made;
    problems.sort();
    return problems;
}

void Synthesiser::prune(const QStringList &keep) const
{
    QSet<QString> kept;
    for (const QString &t : keep)
        kept.insert(QFileInfo(cachedPath(t)).fileName());
    const QDir dir(cache_);
    for (const QString &name : dir.entryList(QDir::Files))
        if (!kept.contains(name))
            QFile::remove(dir.filePath(name));
}

} // namespace speech
