#pragma once
// Judging a typed answer against the item's answer and its alternatives.
#include <QString>
#include <QStringList>

namespace services {

class Item;

// What an answer is compared with the answer for. Every comparison ignores
// outer blanks, runs of blanks inside and the kind of apostrophe.
enum class Comparison {
    Exact,
    // Exact but for one punctuation mark (! , . ?) at either end.
    ExactButOuterPunctuation,
    // As the one before, but a capital first letter where the answer begins
    // with a small one is no fault: an answer typed on its own (a word, a
    // phrase, a whole sentence) may begin as a sentence does. A capital the
    // answer has stays needed ("Monday" is not "monday").
    CapitalFirstLetterFree,
    AnyLetterCase,
    // Any letter case, and one punctuation mark at either end ignored.
    AnyLetterCaseButOuterPunctuation,
    // As the one before, but words whose capital first letter the pupil
    // left out make the answer right but for capitals.
    CapitalsCounted,
};

struct Verdict
{
    enum class Kind {
        Right,
        Empty, // nothing typed, where nothing cannot be right
        Wrong,
        RightButCapitals, // CapitalsCounted only: right but for missingCapitals words
    };
    Kind kind = Kind::Wrong;
    int missingCapitals = 0; // 1..5 with RightButCapitals

    bool isRight() const { return kind == Kind::Right; }
};

// Whether nothing typed is judged as an answer, where a right answer may be
// nothing (program 31021: "no article" is typed as nothing).
enum class EmptyAnswer { NeverRight, Judged };

// Whether `comparison` takes a capital first letter where the answer has a
// small one ("Apple" for "apple").
bool forgivesCapitalFirstLetter(Comparison comparison);

// The comparison for a gap inside a sentence, by the text before it: a gap
// that begins the sentence may take a capital first letter, one inside it
// may not ("play The piano").
Comparison gapComparison(const QString &textBeforeGap);

// `given` compared with `correct` and then with each of `alternatives` in
// turn, until one matches.
Verdict judgeAnswer(const QString &correct, const QStringList &alternatives, const QString &given,
                    Comparison comparison, EmptyAnswer empty = EmptyAnswer::NeverRight);

// While `typed` can still become the answer or a field the item's
// alternatives offer (the lamp stays green); false at the first wrong letter.
// A capital first letter keeps the lamp green where `comparison` takes it.
bool typedCanStillBeRight(const Item &item, const QString &typed, const QString &correct,
                          Comparison comparison = Comparison::Exact);
// The same against a list of every answer the form accepts.
bool typedCanStillBeRight(const QStringList &answers, const QString &typed, Comparison comparison);

// Without outer spaces, and every run of spaces inside reduced to one.
QString removeSpaces(const QString &text);

} // namespace services
