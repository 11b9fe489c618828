// The names pupils type: what is kept, what is refused and why, and which
// names are the same pupil.
#include "services/PersonNames.h"

#include <QtTest>

using namespace services;

// Checks how typed names are tidied, refused, compared and shortened. Each expected result is an
// exact string, messages included.
class TestPersonNames : public QObject
{
    Q_OBJECT
private slots:
    void normalised_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("as typed") << QString::fromUtf8("Åsa Öberg") << QString::fromUtf8("Åsa Öberg");
        QTest::newRow("blank at the end") << QString::fromUtf8("Åsa Öberg ") << QString::fromUtf8("Åsa Öberg");
        QTest::newRow("blanks around and inside") << QString::fromUtf8("  Åsa   Öberg  ") << QString::fromUtf8("Åsa Öberg");
        QTest::newRow("tabs") << QString::fromUtf8("\tÅsa\t\tÖberg\t") << QString::fromUtf8("Åsa Öberg");
        QTest::newRow("no-break space") << QString::fromUtf8("Åsa\u00a0Öberg") << QString::fromUtf8("Åsa Öberg");
        // Every kind of blank becomes one ordinary space, and blanks at the ends go: ideographic
        // and em spaces, tabs, no-break spaces, CR LF and the line separator U+2028.
        QTest::newRow("em and ideographic spaces") << QString::fromUtf8("\u3000Kim\u2003Li") << QStringLiteral("Kim Li");
        QTest::newRow("line break") << QStringLiteral("Kim\r\nLi\u2028") << QStringLiteral("Kim Li");
        QTest::newRow("only blanks") << QStringLiteral("   ") << QString();
        QTest::newRow("empty") << QString() << QString();
        // A ring typed after its letter, and the angstrom sign, both come out as the one
        // precomposed letter Å.
        QTest::newRow("ring typed apart") << QString::fromUtf8("A\u030asa") << QString::fromUtf8("Åsa");
        QTest::newRow("angstrom sign") << QString::fromUtf8("\u212bsa") << QString::fromUtf8("Åsa");
        QTest::newRow("hyphen and apostrophe stay") << QStringLiteral("Anna-Karin O'Neil") << QStringLiteral("Anna-Karin O'Neil");
    }
    void normalised()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(normalisedName(typed), kept);
        // Tidying a name that is already tidy must leave it as it is.
        QCOMPARE(normalisedName(kept), kept); // once is enough
    }

    void problem_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString invisible = QString::fromUtf8("Namnet har ett osynligt tecken. Skriv namnet på nytt!");
        const auto unstorable = [](const char *c) {
            // The message quotes the character that cannot be stored. A letter with an accent
            // typed after it, an emoji with a skin tone, a joined emoji family or a flag is quoted
            // whole, as one character.
            return QString::fromUtf8("Tecknet %1 går inte att spara. Skriv namnet utan det!").arg(QString::fromUtf8(c));
        };
        QTest::newRow("Swedish name") << QString::fromUtf8("Åsa Öberg") << QString();
        // Œ, Š, Ÿ and Ž pass, so the first character the page lacks is the ť in the second word.
        QTest::newRow("the code page's high letters") << QString::fromUtf8("Œdipe Šťastný Ÿves Žák") << unstorable("ť");
        QTest::newRow("Western letters") << QString::fromUtf8("Zoë Ÿvonne Šarić Œ ß µ") << unstorable("ć");
        QTest::newRow("every letter the page holds") << QString::fromUtf8("Zoë Ÿvonne Šaric Œ ß µ") << QString();
        QTest::newRow("empty") << QString() << QString::fromUtf8("Skriv ett riktigt namn!");
        QTest::newRow("three blanks") << QStringLiteral("   ") << QString::fromUtf8("Skriv ett riktigt namn!");
        QTest::newRow("a tab only") << QStringLiteral("\t") << QString::fromUtf8("Skriv ett riktigt namn!");
        QTest::newRow("Chinese first") << QString::fromUtf8("李明😀Zoë") << unstorable("李");
        QTest::newRow("an emoji, whole") << QString::fromUtf8("Zoë😀") << unstorable("😀");
        QTest::newRow("emoji with skin tone") << QString::fromUtf8("Bo👍🏽") << unstorable("👍🏽");
        QTest::newRow("family of joined emoji") << QString::fromUtf8("Bo 👨‍👩‍👧") << unstorable("👨‍👩‍👧");
        QTest::newRow("flag") << QString::fromUtf8("Bo🇸🇪") << unstorable("🇸🇪");
        // q with an accent typed after it has no single letter to become, so both are quoted
        // together. e with two dots after it becomes ë, which the page holds, so that name passes.
        QTest::newRow("accent the page lacks, with its letter") << QString::fromUtf8("Zq\u0301") << unstorable("q\u0301");
        QTest::newRow("accent typed apart that composes") << QString::fromUtf8("Zoe\u0308") << QString();
        QTest::newRow("Polish L") << QString::fromUtf8("Łucja") << unstorable("Ł");
        // Characters that cannot be seen get their own message: controls, delete, the undefined C1
        // codes, the soft hyphen, the zero-width space, the byte-order mark, half of a surrogate
        // pair and private-use characters.
        QTest::newRow("zero") << QStringLiteral("Ann").append(QChar(0)).append(QStringLiteral("a")) << invisible;
        QTest::newRow("zero at the end") << QStringLiteral("Ann").append(QChar(0)) << invisible;
        QTest::newRow("control character") << QStringLiteral("Ann\u0001a") << invisible;
        QTest::newRow("delete") << QStringLiteral("Ann\u007fa") << invisible;
        QTest::newRow("C1 control the page leaves undefined") << QStringLiteral("Ann\u0081a") << invisible;
        QTest::newRow("escape") << QStringLiteral("\u001bAnna") << invisible;
        QTest::newRow("soft hyphen") << QStringLiteral("Ann\u00ada") << invisible;
        QTest::newRow("zero-width space") << QStringLiteral("Ann\u200ba") << invisible;
        QTest::newRow("byte-order mark") << QStringLiteral("\ufeffAnna") << invisible;
        QTest::newRow("lone half of a pair") << QStringLiteral("Ann").append(QChar(0xd83d)) << invisible;
        QTest::newRow("private use") << QStringLiteral("Ann\ue000") << invisible;
        // Whichever fault comes first in the name decides the message, as the pair of rows in both
        // orders shows.
        QTest::newRow("first fault is told") << QString::fromUtf8("Ann\u0001😀") << invisible;
        QTest::newRow("first fault is told, other order") << QString::fromUtf8("Ann😀\u0001") << unstorable("😀");
    }
    void problem()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QCOMPARE(nameProblem(typed), message);
    }

    void same_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("identical") << QString::fromUtf8("Åsa Öberg") << QString::fromUtf8("Åsa Öberg") << true;
        QTest::newRow("stored with a blank at the end") << QString::fromUtf8("Åsa Öberg ") << QString::fromUtf8("Åsa Öberg") << true;
        // Case and blanks are ignored in the comparison, including the code page's pairs ÿ/Ÿ and
        // š/Š. ß does not match SS, and a blank between two words still counts.
        QTest::newRow("blanks inside and case") << QString::fromUtf8("ÅSA  ÖBERG") << QString::fromUtf8("åsa öberg") << true;
        QTest::newRow("tab for blank") << QString::fromUtf8("Åsa\tÖberg") << QString::fromUtf8("Åsa Öberg") << true;
        QTest::newRow("code page's upper case") << QString::fromUtf8("ÿves šo") << QString::fromUtf8("ŸVES ŠO") << true;
        QTest::newRow("ring typed apart") << QString::fromUtf8("A\u030asa") << QString::fromUtf8("åsa") << true;
        QTest::newRow("other letter") << QString::fromUtf8("Åsa") << QStringLiteral("Asa") << false;
        QTest::newRow("sharp s is not SS") << QString::fromUtf8("Strauß") << QStringLiteral("STRAUSS") << false;
        QTest::newRow("blank between is kept") << QStringLiteral("Anna Karin") << QStringLiteral("AnnaKarin") << false;
        // A single blank and an empty name both tidy to nothing, so they count as the same.
        QTest::newRow("both empty") << QStringLiteral(" ") << QString() << true;
    }
    void same()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(sameName(a, b), same);
        // Both orders are checked, so the comparison must give the same answer either way.
        QCOMPARE(sameName(b, a), same);
    }

    void cut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("kept");
        QTest::newRow("short") << QStringLiteral("Kim") << 21 << QStringLiteral("Kim");
        QTest::newRow("cut in a word") << QStringLiteral("Anna-Karin Lindqvist Olsson") << 23 << QStringLiteral("Anna-Karin Lindqvist Ol");
        // The first 21 characters of "Anna-Karin Lindqvist Olsson" end in the blank after
        // "Lindqvist". That blank is dropped, so the result is 20 characters long. With 23, "Ol"
        // is kept after it.
        QTest::newRow("cut leaves a blank") << QStringLiteral("Anna-Karin Lindqvist Olsson") << 21 << QStringLiteral("Anna-Karin Lindqvist");
        // The name is tidied before it is cut, so the length counts the tidy form.
        QTest::newRow("normalised first") << QStringLiteral("  Kim \t Li  ") << 21 << QStringLiteral("Kim Li");
    }
    void cut()
    {
        QFETCH(QString, name);
        QFETCH(int, length);
        QFETCH(QString, kept);
        QCOMPARE(cutName(name, length), kept);
    }
};

QTEST_APPLESS_MAIN(TestPersonNames)
#include "tst_personnames.moc"
