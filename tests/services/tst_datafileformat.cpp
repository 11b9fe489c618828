#include "core/Catalogue.h"
#include "services/Cp1252.h"
#include "services/DataFileFormat.h"
#include "services/DataLayouts.h"
#include "services/ExerciseLayouts.h"

#include <QtTest>

class TestDataFileFormat : public QObject
{
    Q_OBJECT

    static QByteArray installed(const QString &item)
    {
        return dataformat::pack(("$Heading\n" + item + "\n").toUtf8(), true).bytes;
    }

private slots:
    void programNumbers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        // programNumberOf takes the digits of the name: "BRL31021.DAT" gives 31021 and
        // "BRLDI07.DAT" gives 7. Folders and letter case do not matter, and a name without digits
        // gives 0.
        QTest::newRow("practice") << "BRL31021.DAT" << 31021;
        QTest::newRow("test") << "BRLDI07.DAT" << 7;
        QTest::newRow("diagnosis practice") << "BROVN107.DAT" << 107;
        QTest::newRow("with a folder, lower case") << "/x/DATA/brl22011.dat" << 22011;
        QTest::newRow("no digits") << "BRLMAN.TXT" << 0;
    }
    void programNumbers()
    {
        QFETCH(QString, name);
        QFETCH(int, number);
        QCOMPARE(core::programNumberOf(name), number);
    }

    void fillInItems_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("finding"); // empty: the item is fine
        // The file name chooses the rules, so similar lines can be fine under one name and a
        // finding under another.
        QTest::newRow("layout 1, one gap, help and alternative") << "BRL35042.DAT" << "I <can't> swim.#Hjälp.#&cannot" << "";
        QTest::newRow("layout 1, empty gap") << "BRL31021.DAT" << "I like <> music." << "";
        QTest::newRow("layout 1, two gaps") << "BRLDI14.DAT" << "<Are> you <at> home?" << "";
        QTest::newRow("layout 1, no gap") << "BRL35042.DAT" << "I can swim." << "0 luckor";
        QTest::newRow("layout 1, three gaps") << "BRL35042.DAT" << "<I> <can> <swim>." << "3 luckor";
        QTest::newRow("layout 1, unclosed gap") << "BRL35042.DAT" << "I <can swim." << "stängs";
        QTest::newRow("layout 1, three help texts") << "BRL35042.DAT" << "I <can> swim.#a#b#c" << "3 hjälptexter";
        QTest::newRow("layout 2, fine") << "BRL35101.DAT" << "He <plays> football.#<Does> he <play> football?#Hjälp" << "";
        QTest::newRow("layout 2, gap only in the model") << "BRL35101.DAT" << "He <plays> football.#Does he play?" << "0 luckor";
        QTest::newRow("layout 2, no answer line") << "BROVN115.DAT" << "He <plays> football.#&x" << "svarsraden saknas";
        QTest::newRow("not a fill-in file") << "BRL31041.DAT" << "box#boxes" << "";
        QTest::newRow("five game, choice") << "BRL41031.DAT" << "She <___> to school.#walks#walk#walked" << "";
        QTest::newRow("five game, an eighth option") << "BRL41032.DAT" << "Opposite of <hot>?#cold#a#b#c#d#e#f#g" << "8 alternativ";
        QTest::newRow("five game, typed") << "BRL41033.DAT" << "springa#run#&to run" << "";
        QTest::newRow("five game, typed without answer") << "BRL41033.DAT" << "springa" << "fält 2 saknas";
        QTest::newRow("false friend, fine") << "BRL25001.DAT" << "gift = gift#nej#gåva" << "";
        QTest::newRow("false friend without its translation") << "BRL25001.DAT" << "gift = gift#nej" << "fält 3";
        QTest::newRow("true pair") << "BRL25001.DAT" << "hand = hand#sant" << "";
        QTest::newRow("duel, fine") << "BRL31081.DAT" << "dogs#z" << "";
        QTest::newRow("duel, no s") << "BRL31081.DAT" << "dog#z" << "slutar inte på s";
        QTest::newRow("word form, fine") << "BRL31051.DAT" << "cactus#cacti#&cactuses" << "";
        QTest::newRow("word form, no answer") << "BRL31051.DAT" << "cactus" << "fält 2 saknas";
        QTest::newRow("word form, only an alternative") << "BRL31051.DAT" << "cactus#&cacti" << "fält 2 saknas";
        // Limits are exact: 46 characters are refused where the box takes 45.
        QTest::newRow("word form, answer too long") << "BRL35102.DAT" << "swim#" + QString(46, 'a') << "rutan tar bara 45";
        QTest::newRow("word form asked the other way round, answer too long")
            << "BRLDI16.DAT" << QString(46, 'a') + "?#A statement." << "rutan tar bara 45";
        QTest::newRow("word form asked the other way round, a long statement shown")
            << "BRLDI16.DAT" << "Do they grow tomatoes?#" + QString(60, 'b') << "";
        QTest::newRow("dictation, fine") << "BRL51012.DAT" << QString::fromUtf8("My best friend lives near me.#-#Min bästa kompis bor nära mig.") << "";
        QTest::newRow("dictation, sentence too long") << "BRL51012.DAT" << QString(46, 'a') + "#-#Hjälp" << "rutan tar bara 45";
        QTest::newRow("dictation, alternative too long") << "BRL51011.DAT" << "colour#-#Hjälp#&" + QString(46, 'c') << "rutan tar bara 45";
        QTest::newRow("comparison, fine") << "BRL32012.DAT" << "big#bigger#biggest#stor" << "";
        QTest::newRow("comparison, one form") << "BRL32012.DAT" << "big#bigger" << "fält 3 saknas";
        // An &-alternative ahead of the help text leaves field 2 unreachable, so the order of
        // fields matters.
        QTest::newRow("alternative before a help text") << "BRL35042.DAT" << "I <can't> swim.#&cannot#Hjälp." << "fält 2 nås aldrig";
        QTest::newRow("click, fine") << "BRL35011.DAT" << "played#d#t#id" << "";
        QTest::newRow("click, translation ends the options") << "BRL36011.DAT" << "She sings <well>.#adverb#adjektiv#!Hon sjunger bra." << "";
        QTest::newRow("click, an eighth option") << "BRL32011.DAT" << "beautiful#3#1#2#4#5#6#7#8" << "8 alternativ";
        QTest::newRow("click, an option too long") << "BRL35111.DAT" << "It was done.#" + QString(31, 'p') + "#Aktiv" << "högst 30";
        QTest::newRow("click, one option") << "BRL35111.DAT" << "It was done." << "minst två";
        // The digit in front of the first option names a tense. The item is refused when that
        // tense is not among the options, when there is no digit, or when the digit is 6.
        QTest::newRow("click, tense named by its digit")
            << "BRL35044.DAT" << "Olivia <has been> to London.#3Presens#Imperfekt#Perfekt#Pluskvamperfekt#Futurum" << "";
        QTest::newRow("click, the named tense not among the options")
            << "BRL35044.DAT" << "Mia <scored> two goals.#2Presens#Perfekt#Futurum" << "Imperfekt";
        QTest::newRow("click, no tense digit") << "BRL35044.DAT" << "Mia <scored> two goals.#Presens#Imperfekt" << "siffra";
        QTest::newRow("click, tense digit 6") << "BRL35044.DAT" << "Mia <scored> two goals.#6Presens#Imperfekt" << "siffra";
        QTest::newRow("click, one option before the translation")
            << "BRL36011.DAT" << QString::fromUtf8("She speaks English <well>.#adverb#!Hon talar engelska bra.") << "minst två";
        QTest::newRow("choice, fine") << "BRL31011.DAT" << "It took <an> hour.#1" << "";
        QTest::newRow("comprehension, fine") << "BRL61051.DAT" << "Where did Rose live?#By the sea#In the city#On a farm" << "";
        QTest::newRow("comprehension, an answer marked as an alternative")
            << "BRL61051.DAT" << "Where did Rose live?#By the sea#In the city#&On a farm" << "alternativa svar (&)";
        QTest::newRow("picture show, a name marked as an alternative") << "BRL21410.DAT" << "rose#tulip#&lily" << "alternativa svar (&)";
        QTest::newRow("choice, two gaps") << "BRL37011.DAT" << "We meet <at> noon <on> Monday." << "exakt en lucka";
        QTest::newRow("choice, gap word too long") << "BRL37011.DAT" << "We walked <alongsideofit> the river." << "högst 11";
        QTest::newRow("word list, fine") << "FOOD.re2" << QString::fromUtf8("äpple#apple#&an apple") << "";
        QTest::newRow("word list, no translation") << "GLOSOR_1.re1" << "hund" << "fält 2 saknas";
        QTest::newRow("word list, translation too long") << "MOTSATS.re1" << "hot#" + QString(46, 'c') << "rutan tar bara 45";
        // X-act questions start with their level number: 1 is accepted, while 21 and 1003 are
        // refused. A space after the level lets the question itself begin with a digit.
        QTest::newRow("X-act, fine") << "BRL33011.DAT" << "1tjugoett#twenty-one#&twentyone" << "";
        QTest::newRow("X-act, no level") << "BRL33011.DAT" << "tre#three" << "börja med sin nivå";
        QTest::newRow("X-act, level 21") << "BRL33011.DAT" << "21tre#three" << "börja med sin nivå";
        QTest::newRow("X-act, question begins with a digit") << "BRL33011.DAT" << "1 3 katter#three cats" << "";
        QTest::newRow("X-act, three digits") << "BRL33011.DAT" << "1003 katter#three cats" << "börja med en siffra";
        QTest::newRow("X-act, no answer") << "BRL33011.DAT" << "1tre" << "fält 2 saknas";
        // An alternative that only gives another answer a capital first
        // letter, where the form takes that capital anyway.
        QTest::newRow("word list, capital copy") << "FOOD.re2" << QString::fromUtf8("äpple#apple#&Apple") << "stor första bokstav";
        QTest::newRow("word list, capital copy of an alternative")
            << "FOOD.re2" << QString::fromUtf8("äpple#apple#&an apple#&An apple") << "\"An apple\" i fält 4";
        QTest::newRow("word list, capital the answer needs") << "GLOSOR_1.re1" << QString::fromUtf8("måndag#Monday") << "";
        QTest::newRow("word list, American spelling") << "CLOTHES.re2" << "byxor#trousers#&pants" << "";
        QTest::newRow("X-act, capital copy") << "BRL33011.DAT" << "1tre#three#&Three" << "stor första bokstav";
        QTest::newRow("X-act, sentences") << "BRL33011.DAT" << QString::fromUtf8("1Jag är hungrig.#I'm hungry.#&I am hungry.") << "";
        QTest::newRow("word form, capital copy") << "BRL31051.DAT" << "cactus#cacti#&Cacti" << "stor första bokstav";
        // In a fill-in, a capital-first alternative is no copy, since inside a sentence that
        // capital is judged a fault.
        QTest::newRow("fill-in, a capital inside the sentence is a fault")
            << "BRL35042.DAT" << "Can you play <the> piano?#&The" << "";
        // Eleven fields are refused, because the tenth is the last one read.
        QTest::newRow("alternative past the tenth field")
            << "BRL99999.DAT" << "one#&a#&b#&c#&d#&e#&f#&g#&h#&i#&j" << "fält 11";
    }
    void fillInItems()
    {
        QFETCH(QString, file);
        QFETCH(QString, item);
        QFETCH(QString, finding);
        // The item must be read without an error; findings are then compared.
        const auto r = dataformat::check(installed(item), file);
        QVERIFY(r.error.isEmpty());
        if (finding.isEmpty()) {
            // value(0) yields a default finding when the list is empty, so the failure message can
            // be built either way.
            QVERIFY2(r.findings.isEmpty(), qPrintable(r.findings.value(0).text));
        } else {
            QCOMPARE(r.findings.size(), 1);
            QCOMPARE(r.findings[0].line, 2);
            QVERIFY2(r.findings[0].text.contains(finding), qPrintable(r.findings[0].text));
        }
    }

    // An answer box's size is its layout's: the data check refuses an answer
    // one character longer than the box, and the form skips that item,
    // both reading the one limit. "%1" in the item stands for the answer.
    void answersFitTheirLayoutsBox_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("program"); // the program whose form shows the items
        QTest::addColumn<QString>("item");
        QTest::newRow("word form") << "BRL31051.DAT" << 31051 << "cactus#%1";
        QTest::newRow("word form asked the other way round") << "BRLDI16.DAT" << 16 << "%1#He is a teacher.";
        QTest::newRow("picture naming") << "BRL21301.DAT" << 21301 << "huvud#%1";
        QTest::newRow("comparison") << "BRL32012.DAT" << 32012 << "big#%1#biggest";
        QTest::newRow("clock") << "BRL33021.DAT" << 33021 << "%1";
        QTest::newRow("dictation") << "BRL51011.DAT" << 51011 << "%1#-#Hjälp";
        QTest::newRow("word list") << "FOOD.re2" << 1000 << "äpple#%1";
        QTest::newRow("the Five's typed answers") << "BRL41033.DAT" << 41033 << "springa#%1";
    }
    void answersFitTheirLayoutsBox()
    {
        QFETCH(QString, file);
        QFETCH(int, program);
        QFETCH(QString, item);
        // The limit comes from the layout chosen by file name, and the same value must come back
        // when looked up by program number.
        const int limit = layouts::layoutOfFile(file).answerLimit;
        QVERIFY(limit > 0);
        QCOMPARE(layouts::answerLimitOf(program), limit);
        // With the word-form limit of 45, fits holds 45 letters and tooLong holds 46, placed where
        // %1 stands.
        const QString fits = item.arg(QString(limit, QLatin1Char('a')));
        const QString tooLong = item.arg(QString(limit + 1, QLatin1Char('a')));

        // The item is line 2; the clock also counts its file's items.
        auto itemFindings = [&](const QString &line) {
            // Collects only the texts of line-2 findings, so file-wide findings such as the
            // clock's count of items do not disturb the comparison.
            QStringList texts;
            for (const auto &f : dataformat::check(installed(line), file).findings)
                if (f.line == 2)
                    texts << f.text;
            return texts;
        };
        QCOMPARE(itemFindings(fits), QStringList());
        // itemFault is the form's check of a single item and must agree with the data check at the
        // limit.
        QCOMPARE(layouts::itemFault(program, fits), QString());

        const QStringList refused = itemFindings(tooLong);
        QCOMPARE(refused.size(), 1);
        const QString box = QStringLiteral("rutan tar bara %1").arg(limit);
        // Both checks must name the same box size in their texts.
        QVERIFY2(refused[0].contains(box), qPrintable(refused[0]));
        QVERIFY2(layouts::itemFault(program, tooLong).contains(box), qPrintable(layouts::itemFault(program, tooLong)));
    }

    // Every distinct gap word of a multiple-choice file is a button; there are twelve.
    void aThirteenthGapWord()
    {
        QString text = QStringLiteral("$Prepositions\n");
        for (int i = 0; i < 13; ++i)
            text += QStringLiteral("We meet <w%1> noon.\nWe meet <W%1> noon.\n").arg(QChar('a' + i));
        const auto r = dataformat::check(dataformat::pack(text.toUtf8(), true).bytes, QStringLiteral("BRL37011.DAT"));
        QCOMPARE(r.findings.size(), 1);
        QVERIFY(r.findings[0].text.contains(QStringLiteral("13:e")));
        QCOMPARE(r.findings[0].line, 2 + 24);
    }

    // A Be-game sentence is the item's first field with one gap, "<" before
    // ">", whose word as written fits its button: the game skips any other.
    void theBeGamesGaps_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("finding");
        QTest::newRow("fine") << "It <is> windy today." << "";
        QTest::newRow("a second >") << "It <is> windy > today." << "exakt en lucka";
        QTest::newRow("> before <") << "It >is< windy today." << "exakt en lucka";
        QTest::newRow("the gap after the sentence's field") << "It is windy today.#<is>" << "exakt en lucka";
        // Blanks inside the gap count toward the word's length as written.
        QTest::newRow("blanks make the word too long") << "They <   are     > here." << "får inte plats";
    }
    void theBeGamesGaps()
    {
        QFETCH(QString, item);
        QFETCH(QString, finding);
        const auto r = dataformat::check(dataformat::pack(("; Am, are, is\n" + item + "\n").toUtf8(), true).bytes,
                                         QStringLiteral("BRL35091.DAT"));
        if (finding.isEmpty()) {
            QVERIFY2(r.findings.isEmpty(), qPrintable(r.findings.value(0).text));
        } else {
            QCOMPARE(r.findings.size(), 1);
            QCOMPARE(r.findings[0].line, 2);
            QVERIFY2(r.findings[0].text.contains(finding), qPrintable(r.findings[0].text));
        }
    }

    // A scrambled line is an item to the program whatever it reads as: one
    // that reads as nothing is an item it can only skip.
    void aScrambledLineThatReadsAsNothing()
    {
        // The ")" line is written raw ahead of the packed part, since pack refuses a line
        // beginning with ")" (see packedLinesReadBackOrAreRefused).
        const QByteArray bytes = QByteArray("$Heading\r\n)\r\n") + dataformat::pack("box#boxes\n", true).bytes;
        const auto r = dataformat::check(bytes, QStringLiteral("BRL31041.DAT"));
        QCOMPARE(r.findings.size(), 1);
        QCOMPARE(r.findings[0].line, 2);
        QVERIFY2(r.findings[0].text.contains(QStringLiteral("uppgift")), qPrintable(r.findings[0].text));
        // The unreadable line still counts as an item, giving two items together with box#boxes.
        QCOMPARE(r.itemCount, 2);
    }

    // The Be-game makes a button of every distinct gap word, eight at most,
    // and of every line it reads: a header line would be an empty button.
    void theBeGamesButtons()
    {
        QString text = QStringLiteral("; Am, are, is\n");
        for (const char *w : {"am", "are", "is", "Am", "be", "was", "were", "been", "being", "isn't"})
            text += QStringLiteral("They <%1> here.\n").arg(QLatin1String(w));
        text += QStringLiteral("They <are> <here>.\n$Heading\n");
        const auto r = dataformat::check(dataformat::pack(text.toUtf8(), true).bytes, QStringLiteral("BRL35091.DAT"));
        QStringList found;
        for (const auto &f : r.findings)
            found << QStringLiteral("%1: %2").arg(f.line).arg(f.text);
        // Four findings in all; the fourth, for the late header, is not inspected.
        QVERIFY2(r.findings.size() == 4, qPrintable(found.join('\n'))); // the header is also late
        QVERIFY2(found[0].startsWith(QStringLiteral("11: ")) && found[0].contains(QStringLiteral("9:e")), qPrintable(found.join('\n')));
        QVERIFY2(found[1].startsWith(QStringLiteral("12: ")) && found[1].contains(QStringLiteral("exakt en lucka")), qPrintable(found.join('\n')));
        QVERIFY2(found[2].startsWith(QStringLiteral("13: ")) && found[2].contains(QStringLiteral("tom svarsknapp")), qPrintable(found.join('\n')));
    }

    // The clock shows item n as the time n: one item missing moves every later time.
    void theClockHasEveryTime_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("fine");
        QTest::newRow("144") << 144 << true;
        QTest::newRow("143") << 143 << false;
        QTest::newRow("145") << 145 << false;
    }
    void theClockHasEveryTime()
    {
        QFETCH(int, items);
        QFETCH(bool, fine);
        QString text = QStringLiteral("$Klockan\n");
        // The item lines are numbered from 1 up to items; only their count matters here.
        for (int i = 1; i <= items; ++i)
            text += QStringLiteral("time %1\n").arg(i);
        const auto r = dataformat::check(dataformat::pack(text.toUtf8(), true).bytes, QStringLiteral("BRL33021.DAT"));
        QCOMPARE(r.findings.isEmpty(), fine);
        // Both 143 and 145 are refused with a text asking for exactly 144.
        if (!fine)
            QVERIFY(r.findings[0].text.contains(QStringLiteral("exakt 144")));
    }

    // The ladder ends at its first level without questions, and a level holds
    // at most 120: a file that breaks either is refused, naming the level.
    void theLaddersLevels_data()
    {
        // Each entry is the item count of one level, from level 1 up; a 0 leaves that level empty.
        QTest::addColumn<QList<int>>("perLevel"); // items of levels 1, 2, 3 …
        QTest::addColumn<QString>("finding");
        QTest::newRow("contiguous") << QList<int>{6, 6, 6, 1} << "";
        QTest::newRow("a gap at 3") << QList<int>{6, 6, 0, 6, 1} << "nivå 3 har inga frågor";
        QTest::newRow("121 on level 2") << QList<int>{6, 121, 1} << "nivå 2 har 121 frågor";
        QTest::newRow("120 on level 2") << QList<int>{6, 120, 1} << "";
    }
    void theLaddersLevels()
    {
        QFETCH(QList<int>, perLevel);
        QFETCH(QString, finding);
        QString text = QStringLiteral("$X-AKT\n");
        // Every item line starts with its level number, so {6, 6, 0, 6, 1} writes no lines for
        // level 3 while level 4 follows it.
        for (int v = 1; v <= perLevel.size(); ++v)
            for (int i = 0; i < perLevel[v - 1]; ++i)
                text += QStringLiteral("%1fråga %2#answer %2\n").arg(v).arg(i);
        const auto r = dataformat::check(dataformat::pack(text.toUtf8(), true).bytes, QStringLiteral("BRL33011.DAT"));
        if (finding.isEmpty()) {
            QVERIFY2(r.findings.isEmpty(), qPrintable(r.findings.value(0).text));
        } else {
            QCOMPARE(r.findings.size(), 1);
            QVERIFY2(r.findings[0].text.contains(finding), qPrintable(r.findings[0].text));
        }
    }

    // A word list's header lines are read among its first five lines only.
    void aWordListsHeaderAfterLineFive()
    {
        const QByteArray bytes = dataformat::pack(";a\n;b\n;c\n;d\n;e\n$§Översätt!\nhund#dog\n", true).bytes;
        const auto r = dataformat::check(bytes, QStringLiteral("GLOSOR_1.re1"));
        QCOMPARE(r.findings.size(), 1);
        QCOMPARE(r.findings[0].line, 6);
    }

    void emptyFieldsOnlyWherePicturesNeedThem()
    {
        // An empty third field passes in BRL21510.DAT but gives one finding in BRL31041.DAT.
        QVERIFY(dataformat::check(installed("robin#wren##rödhake"), "BRL21510.DAT").findings.isEmpty());
        QCOMPARE(dataformat::check(installed("robin#wren##rödhake"), "BRL31041.DAT").findings.size(), 1);
    }

    void headersAfterLineSix()
    {
        const QByteArray bytes = dataformat::pack("$1\n;a\n;b\n;c\n;d\n;e\n$late\nitem\n", true).bytes;
        const auto r = dataformat::check(bytes, "BRL99999.DAT");
        QCOMPARE(r.findings.size(), 1);
        QCOMPARE(r.findings[0].line, 7);
    }

    // What pack stores, the program reads back as it was written; a line the
    // scrambling cannot carry is refused with its place, never changed.
    void packedLinesReadBackOrAreRefused_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("error");
        // 49 letters and then a tab put the tab at place 50, counted from 1.
        const QByteArray tabAt50 = QByteArray(49, 'a') + "\tb";
        QTest::newRow("tab near the start") << QByteArray("a\tb <c> d.") << "";
        // A tab that far into an item is refused with its line and place, while the same tab in a
        // comment line is kept.
        QTest::newRow("tab far into the line") << tabAt50 << "rad 2: tecknet U+0009 på plats 50";
        QTest::newRow("tab in a comment") << QByteArray(";") + tabAt50 << "";
        // An item that opens with ")" is refused, but a comment line reading ";)" is not.
        QTest::newRow("item beginning with )") << QByteArray(")x <y> z.") << "rad 2 börjar med \")\"";
        QTest::newRow("comment beginning with ;)") << QByteArray(";)") << "";
    }
    void packedLinesReadBackOrAreRefused()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, error);
        const auto packed = dataformat::pack("$Rubrik\n" + line + "\n", true);
        // Rows with an empty error must pack without one; the others must fail with a text that
        // starts with the expected error.
        QVERIFY2(error.isEmpty() ? packed.error.isEmpty() : packed.error.startsWith(error), qPrintable(packed.error));
        if (!error.isEmpty())
            return;
        const auto unpacked = dataformat::unpack(packed.bytes);
        // Whatever packs must unpack to exactly the bytes given, heading and final newline
        // included.
        QCOMPARE(unpacked.bytes, "$Rubrik\n" + line + "\n");
    }
};

QTEST_APPLESS_MAIN(TestDataFileFormat)
#include "tst_datafileformat.moc"
