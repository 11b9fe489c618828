#pragma once
// A second opinion on how the spoken items' words are said: espeak-ng's
// phonemes beside a British pronouncing dictionary's, where one is
// installed. The words that differ are listed for a person to judge (and to
// mend in material/ljud/speech-overrides.txt); nothing fails, since either
// side may be the one that is right.
//
// The dictionary is a Festival lexicon in the OALD phone set (Festival's
// British English lexicon from the Oxford Advanced Learner's Dictionary), one
// entry a line:  ("autumn" n (((oo) 1) ((t @ m) 0)))
#include <QHash>
#include <QString>
#include <QStringList>

namespace pronunciation {

// Where a British lexicon is looked for: the folder Festival's OALD lexicon
// installs into (Debian package festlex-oald, in non-free), every "*.out" in it.
inline constexpr char kLexiconFolder[] = "/usr/share/festival/dicts/oald";
inline constexpr char kLexiconPackage[] = "festlex-oald";

// Word (lower case) → its pronunciations in IPA, with stress marks.
using Lexicon = QHash<QString, QStringList>;
// The entries of a Festival lexicon file; lines it cannot read are skipped.
Lexicon readLexicon(const QByteArray &text);
// One entry's syllables ("(((oo) 1) ((t @ m) 0))") in IPA: "ˈɔːtəm"; empty
// when a phone is not one of OALD's.
QString ipaOfSyllables(const QString &syllables);

// A transcription as the comparison sees it: without stress and syllable
// marks, and with the differences of notation between espeak-ng and the
// dictionary folded away (ɐ, ɚ and ə, ᵻ and ɪ, a short i and ɪ, ɛ and e, ɹ
// and r, g and ɡ, a syllabic l or n at a word's end with or without ə).
// Stress is not compared.
QString comparable(const QString &ipa);

// One word whose pronunciations differ.
struct Difference
{
    QString word;
    QString espeak;     // IPA
    QStringList lexicon; // IPA
    QString where;       // the data file it was heard in
};

// The words of `wordsByFile` (data file → the words its recordings say) that
// the lexicon has and espeak-ng (`voice`) says otherwise, in alphabetical
// order. `problem` is set when espeak-ng cannot be run.
QList<Difference> differences(const QHash<QString, QStringList> &wordsByFile, const Lexicon &lexicon, const QString &voice,
                              QString *problem);

} // namespace pronunciation
