/*
 * Compares how espeak-ng says the exercises' words with how the Festival lexicons give them.
 * readLexicon turns each lexicon line into IPA through ipaOfSyllables and the kPhones table, and
 * keeps every pronunciation of a word. differences then runs espeak-ng once for each word the
 * lexicon knows, spread over several threads. It brings both sides into one notation with
 * comparable and returns the words whose espeak-ng form matches none of the dictionary's. The
 * lexicon must be read before differences is called.
 */
#include "Pronunciation.h"
#include "BuildFiles.h"

#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include <atomic>
#include <thread>
#include <vector>

namespace pronunciation {
namespace {

// Festival's OALD phones (the "mrpa" set) in IPA.
struct Phone
{
    const char *oald;
    const char *ipa;
};
constexpr Phone kPhones[] = {
    {"i", "ɪ"},   {"ii", "iː"},  {"e", "e"},    {"a", "æ"},   {"uu", "uː"},  {"u", "ʊ"},   {"o", "ɒ"},   {"oo", "ɔː"},
    {"@", "ə"},   {"@@", "ɜː"},  {"uh", "ʌ"},   {"aa", "ɑː"}, {"ai", "aɪ"},  {"au", "aʊ"},  {"ei", "eɪ"}, {"oi", "ɔɪ"},
    {"ou", "əʊ"}, {"e@", "eə"},  {"i@", "ɪə"},  {"u@", "ʊə"}, {"p", "p"},    {"t", "t"},    {"k", "k"},   {"b", "b"},
    {"d", "d"},   {"g", "ɡ"},    {"f", "f"},    {"v", "v"},   {"th", "θ"},   {"dh", "ð"},   {"s", "s"},   {"z", "z"},
    {"sh", "ʃ"},  {"zh", "ʒ"},   {"h", "h"},    {"ch", "tʃ"}, {"jh", "dʒ"},  {"m", "m"},    {"n", "n"},   {"ng", "ŋ"},
    {"l", "l"},   {"r", "r"},    {"w", "w"},    {"y", "j"},
};

QString ipaOf(const QString &phone)
{
    // A linear search. An empty result marks a phone the table lacks.
    for (const Phone &p : kPhones)
        if (phone == QLatin1String(p.oald))
            return QString::fromUtf8(p.ipa);
    return {};
}

} // namespace

QString ipaOfSyllables(const QString &syllables)
{
    // Reads syllables written as "((phones) stress)". A stress of 1 puts ˈ before the syllable,
    // and other digits add nothing. One unknown phone empties the whole result, as does text with
    // no syllable, and readLexicon then drops the entry. Example: "((h @) 0) ((l ou) 1)" gives
    // "həˈləʊ".
    static const QRegularExpression syllable(QStringLiteral("\\(\\(([^()]*)\\)\\s*(\\d)\\)"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString ipa;
    bool any = false;
    for (auto it = syllable.globalMatch(syllables); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(2) == QLatin1String("1"))
            ipa += QChar(0x02C8); // ˈ
        for (const QString &phone : m.captured(1).split(blanks, Qt::SkipEmptyParts)) {
            const QString p = ipaOf(phone);
            if (p.isEmpty())
                return {};
            ipa += p;
        }
        any = true;
    }
    return any ? ipa : QString();
}

Lexicon readLexicon(const QByteArray &text)
{
    // Only lines shaped as ("word" field (syllables)) are read, and other lines are skipped. Words
    // are keyed in lower case, and each distinct IPA form of a word is kept once, so a word with
    // two pronunciations keeps both.
    static const QRegularExpression entry(QStringLiteral("^\\(\"([^\"]+)\"\\s+\\S+\\s+\\((.*)\\)\\)\\s*$"));
    Lexicon lexicon;
    for (const QByteArray &raw : text.split('\n')) {
        const auto m = entry.match(QString::fromUtf8(raw).trimmed());
        if (!m.hasMatch())
            continue;
        const QString ipa = ipaOfSyllables(m.captured(2));
        if (ipa.isEmpty())
            continue;
        QStringList &known = lexicon[m.captured(1).toLower()];
        if (!known.contains(ipa))
            known << ipa;
    }
    return lexicon;
}

QString comparable(const QString &ipa)
{
    // Drops stress, syllable and tie marks and maps espeak-ng's symbols onto the dictionary's, so
    // the same sound written either way compares equal. Length marks are kept. Example:
    // espeak-ng's "bˈɒtəl" becomes "bɒtl", as the dictionary's "ˈbɒtl" does.
    QString s;
    for (qsizetype i = 0; i < ipa.size(); ++i) {
        const QChar c = ipa[i];
        // An i followed by the length mark stays i and makes iː. Any other i becomes ɪ.
        const bool longMark = i + 1 < ipa.size() && ipa[i + 1] == QChar(0x02D0);
        switch (c.unicode()) {
        case 0x02C8: // ˈ
        case 0x02CC: // ˌ
        case u'.':
        case 0x0361: // tie bar
        case 0x0329: // syllabic mark
        case u'-':
            break;
        case 0x0250: // ɐ
        case 0x025A: // ɚ
            s += QChar(0x0259); // ə
            break;
        case 0x1D7B: // ᵻ
            s += QChar(0x026A); // ɪ
            break;
        case 0x025B: // ɛ: espeak-ng's vowel of "bed", the dictionary's e
            s += QLatin1Char('e');
            break;
        case 0x0279: // ɹ
            s += QLatin1Char('r');
            break;
        case u'g':
            s += QChar(0x0261); // ɡ
            break;
        case u'i':
            // espeak-ng's short i (happy, near) is the dictionary's ɪ.
            s += longMark ? QChar(u'i') : QChar(0x026A);
            break;
        default:
            s += c;
        }
    }
    // A syllabic l or n at the end ("bottle", "button") is written with a
    // schwa by espeak-ng and without by the dictionary.
    if (s.endsWith(QStringLiteral("əl")) || s.endsWith(QStringLiteral("ən")))
        s.remove(s.size() - 2, 1);
    return s;
}

QList<Difference> differences(const QHash<QString, QStringList> &wordsByFile, const Lexicon &lexicon, const QString &voice,
                              QString *problem)
{
    // Each word the lexicon holds maps to the file whose name sorts first, so the result does not
    // depend on the hash's order. Words the lexicon lacks are not checked.
    QMap<QString, QString> asked; // word → the first file it was heard in
    for (auto f = wordsByFile.cbegin(); f != wordsByFile.cend(); ++f)
        for (const QString &w : f.value()) {
            const QString word = w.toLower();
            if (lexicon.contains(word) && (!asked.contains(word) || f.key() < asked[word]))
                asked[word] = f.key();
        }
    // QMap keys come sorted, so the words, and the returned differences, are in alphabetical
    // order.
    const QStringList words = asked.keys();
    std::vector<QString> said(std::size_t(words.size()));
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    // Each worker claims the next index from the atomic counter and writes only its own slot of
    // said, so the workers need no lock. A non-empty result from buildfiles::runProgram counts as
    // a failure and stops that worker.
    auto work = [&] {
        for (int i = next++; i < words.size(); i = next++) {
            QProcess espeak;
            if (!buildfiles::runProgram(espeak, QStringLiteral("espeak-ng"),
                                        {QStringLiteral("-q"), QStringLiteral("--ipa"), QStringLiteral("-v"), voice, words[i]})
                     .isEmpty()) {
                failed = true;
                return;
            }
            said[std::size_t(i)] = QString::fromUtf8(espeak.readAllStandardOutput()).trimmed();
        }
    };
    std::vector<std::thread> threads;
    // Starts one thread fewer than the hardware reports, because the calling thread is the last
    // worker. When the hardware reports no count, no extra thread starts.
    for (unsigned i = 1; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
        threads.emplace_back(work);
    work();
    for (std::thread &t : threads)
        t.join();
    // One failed run discards every result. problem is set only when the caller passed one.
    if (failed) {
        if (problem)
            *problem = QStringLiteral("espeak-ng kunde inte köras");
        return {};
    }
    QList<Difference> found;
    for (int i = 0; i < words.size(); ++i) {
        const QStringList &known = lexicon[words[i]];
        const QString mine = comparable(said[std::size_t(i)]);
        // A word is reported when none of its dictionary forms, made comparable, equals
        // espeak-ng's form.
        if (std::none_of(known.cbegin(), known.cend(), [&](const QString &k) { return comparable(k) == mine; }))
            found.push_back({words[i], said[std::size_t(i)], known, asked[words[i]]});
    }
    return found;
}

} // namespace pronunciation
