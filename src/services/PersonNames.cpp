#include "services/PersonNames.h"

#include "services/Cp1252.h"

#include <QStringView>
#include <QTextBoundaryFinder>

namespace services {
namespace {

// Characters that take no place on screen: a name holding one looks like a
// name without it, and is another name in the file.
bool isInvisible(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return true;
    default:
        return false;
    }
}

enum class Fault { None, Invisible, Unstorable };

// The worst of one character as the pupil sees it (a grapheme: base letter
// with its marks, an emoji with its modifiers and joiners). A drawn
// character the code page lacks is named; an undrawn one inside a drawn
// character (an emoji's joiner) belongs to it.
Fault faultOf(QStringView grapheme)
{
    bool invisible = false;
    for (qsizetype i = 0; i < grapheme.size(); ++i) {
        // A lone half of a pair stays itself (a surrogate, not drawn).
        char32_t c = grapheme[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < grapheme.size() && grapheme[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(grapheme[i], grapheme[i + 1]);
            ++i;
        }
        if (isInvisible(c))
            invisible = true;
        else if (c > 0xFFFF || !cp1252::isRepresentable(QChar(static_cast<char16_t>(c))))
            return Fault::Unstorable;
    }
    return invisible ? Fault::Invisible : Fault::None;
}

struct FirstFault
{
    Fault fault = Fault::None;
    QString grapheme;
};

FirstFault firstFault(const QString &name)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end > 0; start = end, end = graphemes.toNextBoundary()) {
        const QString grapheme = name.mid(start, end - start);
        if (const Fault f = faultOf(grapheme); f != Fault::None)
            return {f, grapheme};
    }
    return {};
}

} // namespace

QString emptyNameMessage() { return QStringLiteral("Skriv ett riktigt namn!"); }

QString invisibleCharacterMessage() { return QStringLiteral("Namnet har ett osynligt tecken. Skriv namnet på nytt!"); }

QString unstorableCharacterMessage(const QString &character)
{
    return QStringLiteral("Tecknet %1 går inte att spara. Skriv namnet utan det!").arg(character);
}

QString normalisedName(const QString &typed)
{
    // simplified() knows every Unicode space; composing first lets an
    // accent typed apart join its letter.
    return typed.normalized(QString::NormalizationForm_C).simplified();
}

QString nameProblem(const QString &typed)
{
    const QString name = normalisedName(typed);
    if (name.isEmpty())
        return emptyNameMessage();
    const FirstFault f = firstFault(name);
    switch (f.fault) {
    case Fault::None:
        return {};
    case Fault::Invisible:
        return invisibleCharacterMessage();
    case Fault::Unstorable:
        return unstorableCharacterMessage(f.grapheme);
    }
    return {};
}

bool nameFits(const QString &name) { return firstFault(normalisedName(name)).fault == Fault::None; }

bool sameName(const QString &a, const QString &b)
{
    return cp1252::toUpper(normalisedName(a)) == cp1252::toUpper(normalisedName(b));
}

QString cutName(const QString &name, int length)
{
    QString cut = normalisedName(name).left(length);
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    if (cut.endsWith(QLatin1Char(' ')))
        cut.chop(1);
    return cut;
}

} // namespace services
