#include "services/AnswerChecking.h"

#include "core/Catalogue.h"
#include "core/ProgramState.h"
#include "services/Cp1252.h"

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

QString candidateFor(const ProgramState &s, const QString &correct, int attempt)
{
    if (attempt == 1)
        return correct;
    int last = 2;
    for (int f = 10; f >= 3; --f)
        if (!s.ItemFields[f].isEmpty()) {
            last = f;
            break;
        }
    const int field = last - attempt + 2;
    return field >= 1 && field <= 10 ? s.ItemFields[field] : QString();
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

} // namespace

QString MellanslagBort(const QString &text)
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

std::uint16_t svarstest(const ProgramState &s, const QString &correct, const QString &given, int kind)
{
    std::uint16_t result = kAnswerWrong;
    if (given.isEmpty() && core::judgingOf(s.ProgramNumber) != core::Judging::EmptyMayBeRight)
        return kAnswerEmpty;
    const int attempts = s.AlternativeCount + 1;
    for (int i = 1; i <= attempts && result == kAnswerWrong; ++i) {
        QString candidate = candidateFor(s, correct, i);
        if (candidate.startsWith(QLatin1Char('&')))
            candidate.remove(0, 1);
        candidate = sameApostrophes(MellanslagBort(candidate));
        QString answer = sameApostrophes(MellanslagBort(given));
        if (kind == 1 || kind == 3 || kind == 4) {
            stripOuterPunctuation(candidate);
            stripOuterPunctuation(answer);
            if (candidate == answer)
                result = kAnswerRight;
        }
        switch (kind) {
        case 0:
        case 1:
            if (candidate == answer)
                result = kAnswerRight;
            break;
        case 2:
        case 3:
            if (cp1252::toUpper(candidate) == cp1252::toUpper(answer))
                result = kAnswerRight;
            break;
        case 4:
            if (result != kAnswerRight && cp1252::toUpper(candidate) == cp1252::toUpper(answer)) {
                const int missing = missingCapitals(candidate, answer);
                result = missing > 0 ? static_cast<std::uint16_t>(10 + missing) : kAnswerWrong;
            }
            break;
        default:
            break;
        }
    }
    return result;
}

int GreenRedTest(const ProgramState &s, const QString &typed, const QString &correct)
{
    if (typed.isEmpty())
        return 2;
    const QString t = sameApostrophes(typed.startsWith(QLatin1Char(' ')) ? typed.mid(1) : typed);
    if (sameApostrophes(correct).startsWith(t))
        return 1;
    if (s.AlternativeCount == 0)
        return 2;
    const int lowest = std::max(1, s.FieldCount - s.AlternativeCount);
    for (int f = s.FieldCount; f >= lowest; --f)
        if (sameApostrophes(s.ItemFields[f]).startsWith(t))
            return 1;
    return 2;
}

} // namespace services
