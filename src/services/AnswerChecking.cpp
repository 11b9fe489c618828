#include "services/AnswerChecking.h"

#include "services/Cp1252.h"
#include "services/Item.h"

namespace services {
namespace {

bool isOuterPunctuation(QChar c)
{
    // ! , . ? and the two marks keyboards produce by accident: ¨ and the soft hyphen.
    return c == QLatin1Char('!') || c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char('?')
        || c == QChar(0x00A8) || c == QChar(0x00AD);
}

void stripOuterPunctuation(QString &t)
{
    if (!t.isEmpty() && isOuterPunctuation(t.front()))
        t.remove(0, 1);
    if (!t.isEmpty() && isOuterPunctuation(t.back()))
        t.chop(1);
}

// Words whose capital first letter the pupil left out; the texts are equal but
// for letter case.
int missingCapitals(const QString &candidate, const QString &answer)
{
    int count = 0;
    for (int k = 0; k < candidate.size() && k < answer.size() && count < 5; ++k) {
        const int c = cp1252::byteOf(candidate[k]);
        const int a = cp1252::byteOf(answer[k]);
        if (c >= 0 && a >= 0 && c == a - 32 && (k == 0 || candidate[k - 1] == QLatin1Char(' ')))
            ++count;
    }
    return count;
}

// `answer` with a capital first letter where it begins with a small one;
// empty where it begins otherwise.
QString withCapitalFirstLetter(const QString &answer)
{
    if (answer.isEmpty())
        return {};
    const QChar capital = cp1252::toUpper(answer.front());
    if (capital == answer.front())
        return {};
    return capital + answer.mid(1);
}

} // namespace

bool forgivesCapitalFirstLetter(Comparison comparison)
{
    switch (comparison) {
    case Comparison::CapitalFirstLetterFree:
    case Comparison::AnyLetterCase:
    case Comparison::AnyLetterCaseButOuterPunctuation:
        return true;
    case Comparison::Exact:
    case Comparison::ExactButOuterPunctuation:
    case Comparison::CapitalsCounted:
        return false;
    }
    return false;
}

Comparison gapComparison(const QString &textBeforeGap)
{
    QString t = textBeforeGap;
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    // Quoted speech begins as a sentence does: an opening quotation mark
    // (the odd one of straight marks) right before the gap.
    const QChar straight = QLatin1Char('"');
    if (t.endsWith(QChar(0x201C)) || t.endsWith(QChar(0x2018)) || (t.endsWith(straight) && t.count(straight) % 2 == 1))
        return Comparison::CapitalFirstLetterFree;
    // A closing one after the sentence before: "Go." Then ...
    while (t.endsWith(straight) || t.endsWith(QChar(0x201D)) || t.endsWith(QChar(0x2019)))
        t.chop(1);
    const bool beginsSentence = t.isEmpty() || t.endsWith(QLatin1Char('.')) || t.endsWith(QLatin1Char('!'))
                                || t.endsWith(QLatin1Char('?'));
    return beginsSentence ? Comparison::CapitalFirstLetterFree : Comparison::ExactButOuterPunctuation;
}

QString removeSpaces(const QString &text)
{
    if (text.isEmpty())
        return text;
    int b = 0, e = text.size();
    while (b < e && text[b] == QLatin1Char(' '))
        ++b;
    while (e > b && text[e - 1] == QLatin1Char(' '))
        --e;
    QString t = text.mid(b, e - b);
    if (t.size() >= 4)
        while (t.contains(QLatin1String("  ")))
            t.replace(QLatin1String("  "), QLatin1String(" "));
    return t;
}

namespace {

// An apostrophe typed with the acute-accent key beside it on a Swedish
// keyboard, or set typographically, is an apostrophe.
QString sameApostrophes(QString text)
{
    for (QChar &c : text)
        if (c == QChar(0x00B4) || c == QChar(0x2019) || c == QChar(0x0060))
            c = QLatin1Char('\'');
    return text;
}

} // namespace

Verdict judgeAnswer(const QString &correct, const QStringList &alternatives, const QString &given,
                    Comparison comparison, EmptyAnswer empty)
{
    using Kind = Verdict::Kind;
    if (given.isEmpty() && empty == EmptyAnswer::NeverRight)
        return {Kind::Empty};
    const bool outerPunctuation = comparison == Comparison::ExactButOuterPunctuation
                                  || comparison == Comparison::CapitalFirstLetterFree
                                  || comparison == Comparison::AnyLetterCaseButOuterPunctuation
                                  || comparison == Comparison::CapitalsCounted;
    const QString answer = [&] {
        QString a = sameApostrophes(removeSpaces(given));
        if (outerPunctuation)
            stripOuterPunctuation(a);
        return a;
    }();
    for (int i = 0; i <= alternatives.size(); ++i) {
        QString candidate = i == 0 ? correct : alternatives[i - 1];
        if (candidate.startsWith(QLatin1Char('&')))
            candidate.remove(0, 1);
        candidate = sameApostrophes(removeSpaces(candidate));
        if (outerPunctuation)
            stripOuterPunctuation(candidate);
        if (candidate == answer)
            return {Kind::Right};
        const bool sameButCase = cp1252::toUpper(candidate) == cp1252::toUpper(answer);
        switch (comparison) {
        case Comparison::Exact:
        case Comparison::ExactButOuterPunctuation:
            break;
        case Comparison::CapitalFirstLetterFree:
            if (const QString capital = withCapitalFirstLetter(candidate); !capital.isEmpty() && capital == answer)
                return {Kind::Right};
            break;
        case Comparison::AnyLetterCase:
        case Comparison::AnyLetterCaseButOuterPunctuation:
            if (sameButCase)
                return {Kind::Right};
            break;
        case Comparison::CapitalsCounted:
            if (sameButCase)
                if (const int missing = missingCapitals(candidate, answer); missing > 0)
                    return {Kind::RightButCapitals, missing};
            break;
        }
    }
    return {Kind::Wrong};
}

bool typedCanStillBeRight(const Item &item, const QString &typed, const QString &correct, Comparison comparison)
{
    return typedCanStillBeRight(QStringList{correct} + item.typingTargets(), typed, comparison);
}

bool typedCanStillBeRight(const QStringList &answers, const QString &typed, Comparison comparison)
{
    if (typed.isEmpty())
        return false;
    const QString t = sameApostrophes(typed.startsWith(QLatin1Char(' ')) ? typed.mid(1) : typed);
    const bool capitalFree = forgivesCapitalFirstLetter(comparison);
    for (const QString &answer : answers) {
        const QString target = sameApostrophes(answer);
        if (target.startsWith(t))
            return true;
        if (capitalFree)
            if (const QString capital = withCapitalFirstLetter(target); !capital.isEmpty() && capital.startsWith(t))
                return true;
    }
    return false;
}

} // namespace services
