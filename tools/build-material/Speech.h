#pragma once
// The recordings of spoken items, made from the installed data files
// themselves: item n of a spoken file is said by recording n of its folder,
// so an edited or reordered file can never leave a recording on the wrong
// item. Speech comes from espeak-ng and is finished by sox.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace speech {

// How an item's field 1 is said.
enum class Saying {
    Word,     // as written, without its marks
    Pair,     // "bear - hair": two words with a pause between them
    Sentence, // as written, slower, for a pupil to write down
    Letter,   // a letter by its English name: "aitch", "zed"
    Spelled,  // a word letter by letter, a pause after each
};

// A data file whose items are spoken, and the LJUD sub-folder of its recordings.
struct SpokenFile
{
    int program;
    Saying saying;
    QString dataFile; // "BRL24011.DAT"
    QString folder;   // "B2411", the folder the program plays them from
    double longestSeconds = 4; // what a recording of this kind may last
};
QList<SpokenFile> spokenFiles();

// What espeak-ng is given (SSML) for an item whose field 1 is `field1`: its
// words without their marks, a pair with a pause between its two words, a
// sentence slower, a letter's name, a word's letters one by one. Empty when
// there is nothing to say.
QString spokenText(Saying saying, const QString &field1);
// The English name of a letter as said aloud ("aitch" for h); empty for anything else.
QString letterName(QChar c);

// The file in material/ljud that mends a mispronunciation, item by item.
inline constexpr char kOverridesFile[] = "speech-overrides.txt";

// Lines `DATAFILE#field 1 of the item#what to say`, where what to say is
// written as field 1 is (a pair "bear - hair") in words or espeak-ng phonemes
// in [[ ]]. The item is named by its text, not its number, so that its
// mended speech moves with it.
struct Override
{
    QString say;
    int line = 0;
};
struct Overrides
{
    QHash<QString, Override> byItem; // key(): data file and field 1
    QStringList errors;              // "file:line: why"
    static QString key(const QString &dataFile, const QString &field1);
};
Overrides readOverrides(const QString &path);

// One recording to make: its installed path and what it says.
struct Recording
{
    QString path;
    QString text;
};

// The recordings of one spoken file, in LJUD of the installed tree `root`:
// one per item of its installed data file, counted and split into fields as
// the program does.
struct SpokenItems
{
    QList<Recording> recordings;
    QSet<QString> overridesUsed; // Overrides::key()s
    QStringList problems;        // "DATAFILE:line: why"
};
SpokenItems recordingsOf(const SpokenFile &file, const QString &root, const Overrides &overrides);

// The voice and the finish every recording gets; all of it is part of the
// cache key, so changing any of it makes every recording again.
struct Voice
{
    QString name = QStringLiteral("en-gb-x-rp");
    int wordsPerMinute = 150; // slower than espeak-ng's 175: pupils listen for a sound
    double silence = 0.15;    // seconds before and after the speech
    int sampleRate = 22050;
};

// Makes recordings into a cache folder keyed by the voice, the tools'
// versions and the text, so that only new or changed texts are synthesised,
// and a moved item only copies its recording.
class Synthesiser
{
public:
    explicit Synthesiser(QString cacheDir, Voice voice = {});

    // False, with error(), when espeak-ng, its voice or sox is missing.
    bool ready();
    QString error() const { return error_; }

    // The cached recording of `text` (made or not).
    QString cachedPath(const QString &text) const;
    // Synthesises every text not yet in the cache, several at a time;
    // returns the problems.
    QStringList make(const QStringList &texts);
    int synthesised() const { return synthesised_; }
    // Deletes cached recordings of texts not in `keep`.
    void prune(const QStringList &keep) const;

private:
    QString synthesise(const QString &text) const; // empty or the problem
    QString key(const QString &text) const;
    QStringList espeakOptions() const;
    QStringList soxFinish() const; // output format and effects; %OUT% stands for the output file

    QString cache_;
    Voice voice_;
    QString toolVersions_;
    QString error_;
    int synthesised_ = 0;
};

} // namespace speech
