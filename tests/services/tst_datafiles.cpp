/*
 * Exercises the data-file services through the fixture's file tree (`tree`), shared state (`s`)
 * and recorder of user messages (`msgs`). The areas covered are line scrambling, counting and
 * reading items in .DAT files, building the data and praise file tables, splitting items into
 * fields and alternatives, cutting marked text, and the per-file error queue. Counting and
 * checking calls leave their results in fields of `s` such as headingLines, itemCounts and
 * dataFileIndex, so each test reads those only after the call. File tests call install first so
 * that the program folder has a DATA subfolder to read from.
 */
#include "TestSupport.h"
#include "services/DataFiles.h"
#include "services/Scrambling.h"

#include <QtTest>

using namespace services;

// Qt Test class: each private slot is a test case, and a slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
class TestDataFiles : public QObject, public TestFixture
{
    Q_OBJECT

    // An installation whose DATA folder is spelt `dataFolder`.
    void install(const QString &dataFolder = QStringLiteral("DATA"))
    {
        // The program folder is prog and the data folder is cd, but only prog gets a DATA
        // subfolder; a test that wants a file under cd creates that folder itself.
        s->programFolder = tree->path(QStringLiteral("prog"));
        s->dataFolder = tree->path(QStringLiteral("cd"));
        QDir().mkpath(tree->path(QStringLiteral("prog/") + dataFolder));
    }

private slots:
    // Qt Test calls init before every test function and before each of its data rows, so
    // freshFixture runs before every case.
    void init() { freshFixture(); }

    void scrambling_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("stored");
        // Ordinary text gains a leading ')' and is changed; fixing the exact stored form here
        // makes any change to the scrambling fail this row.
        QTest::newRow("abc") << "abc" << ")hii";
        // Lines led by ';', '$' or '#' are stored unchanged, which keeps comments and headers
        // readable in a data file.
        QTest::newRow("comment") << ";x" << ";x";
        QTest::newRow("header") << "$x" << "$x";
        QTest::newRow("hash line") << "#x" << "#x";
        // An empty line still gets the ')' marker, so it is stored as that one character.
        QTest::newRow("empty") << "" << ")";
    }
    void scrambling()
    {
        QFETCH(QString, plain);
        QFETCH(QString, stored);
        QCOMPARE(scrambleLine(plain), stored);
        // The round trip is only checked for non-empty text; the empty row checks scrambling
        // alone.
        if (!plain.isEmpty())
            QCOMPARE(unscrambleLine(stored), plain);
    }

    void scramblingRoundTripsEveryCharacter_data()
    {
        QTest::addColumn<QString>("plain");
        // Mixes Swedish letters with symbols outside ASCII, including a '#' inside the text.
        QTest::newRow("swedish") << QString::fromUtf8("Jag är här på ön – visst!#Hjälp: §, ß, €");
        // Long enough for the key to pass 255 and wrap.
        QTest::newRow("long line") << QString::fromUtf8("å").repeated(300) + QStringLiteral("<end>");
        // Each of these characters sits in the 0x80–0x9F range of Windows-1252.
        QTest::newRow("high bytes") << QString::fromUtf8("‘’“”…•–—™ŠšŒœŽžŸ");
    }
    void scramblingRoundTripsEveryCharacter()
    {
        QFETCH(QString, plain);
        const QString stored = scrambleLine(plain);
        // Every scrambled line carries the ')' marker, whatever its content.
        QVERIFY(stored.startsWith(QLatin1Char(')')));
        // The stored form must not be the plain text behind a marker, so the content is really
        // altered.
        QVERIFY(stored != QLatin1Char('#') + plain);
        QCOMPARE(unscrambleLine(stored), plain);
    }

    // A line without the ')' marker comes back as it is, so plain and scrambled lines can stand in
    // one file.
    void plainLinePassesUnscrambling() { QCOMPARE(unscrambleLine(QStringLiteral("I <can't> swim.")), QStringLiteral("I <can't> swim.")); }

    void countItemsReadsHeadersAndCounts()
    {
        install();
        // The file has four '$' lines, a ';' comment, an empty line and four items: a scrambled
        // one, a plain one, a second scrambled one and one led by '#'.
        tree->writeLines(QStringLiteral("prog/DATA/BRL1.DAT"),
                         {QStringLiteral("$First"), QStringLiteral("$Second"), QString::fromUtf8("$§Skriv rätt form."),
                          QStringLiteral("$%Fill in the gaps."), QStringLiteral(";a comment"), scrambleLine(QStringLiteral("one")),
                          QStringLiteral("two"), QString(), scrambleLine(QStringLiteral("three")), QStringLiteral("#four")});
        // The count lands in the slot given as the third argument (5). Here that is four items;
        // headers, comments and empty lines are not counted.
        QVERIFY(countItems(*s, QStringLiteral("BRL1.DAT"), 5, 0, true));
        QCOMPARE(s->headingLines[1], QStringLiteral("First"));
        QCOMPARE(s->headingLines[2], QStringLiteral("Second"));
        // Only plain '$' lines fill headingLines. '$§' sets instructionText and '$%' sets
        // worksheetInstruction, so slot 3 stays empty.
        QCOMPARE(s->headingLines[3], QString());
        QCOMPARE(s->instructionText, QString::fromUtf8("Skriv rätt form."));
        QCOMPARE(s->worksheetInstruction, QStringLiteral("Fill in the gaps."));
        QCOMPARE(s->itemCounts[5], 4);
        QVERIFY(msgs->recorded.entries.empty());
    }

    void fourthHeadingReplacesThird()
    {
        install();
        tree->writeLines(QStringLiteral("prog/DATA/BRL1.DAT"),
                         {QStringLiteral("$1"), QStringLiteral("$2"), QStringLiteral("$3"), QStringLiteral("$4"), QStringLiteral("item")});
        countItems(*s, QStringLiteral("BRL1.DAT"), 1, 0, true);
        // With four plain headers, slot 3 holds the fourth: a header beyond the third overwrites
        // it.
        QCOMPARE(s->headingLines[3], QStringLiteral("4"));
    }

    // Without counting only the first six lines are read for headers: a
    // header on line six is found, one on line seven only when counting.
    void headersAfterLineSixAreReadOnlyWhenCounting_data()
    {
        QTest::addColumn<int>("headerLine");
        QTest::addColumn<bool>("readWithoutCounting");
        QTest::newRow("line 6") << 6 << true;
        QTest::newRow("line 7") << 7 << false;
    }
    void headersAfterLineSixAreReadOnlyWhenCounting()
    {
        QFETCH(int, headerLine);
        QFETCH(bool, readWithoutCounting);
        install();
        QStringList lines;
        for (int i = 1; i < headerLine; ++i)
            lines << QString(QChar(u'a' + i));
        lines << QStringLiteral("$Late");
        tree->writeLines(QStringLiteral("prog/DATA/BRL1.DAT"), lines);
        // The last argument false means no counting, so headers are looked for only in the first
        // six lines.
        countItems(*s, QStringLiteral("BRL1.DAT"), 1, 0, false);
        QCOMPARE(s->headingLines[1], readWithoutCounting ? QStringLiteral("Late") : QString());
        // Counting reads the whole file, so the header is found on either line.
        countItems(*s, QStringLiteral("BRL1.DAT"), 1, 0, true);
        QCOMPARE(s->headingLines[1], QStringLiteral("Late"));
    }

    void readingSkipsHeadersCommentsAndEmptyLines()
    {
        install();
        tree->writeLines(QStringLiteral("prog/DATA/BRL1.DAT"),
                         {QStringLiteral("$Head"), scrambleLine(QStringLiteral("first")), QStringLiteral(";note"), QString(),
                          scrambleLine(QStringLiteral("second"))});
        // Item 2 is the second line that is neither header, comment nor empty.
        const Item second = readItem(*s, QStringLiteral("BRL1.DAT"), 2);
        // storedLine keeps the text as it is in the file, still scrambled.
        QCOMPARE(unscrambleLine(second.storedLine()), QStringLiteral("second"));
        // field(1) is already unscrambled.
        QCOMPARE(second.field(1), QStringLiteral("second"));
        // number() gives the item number that was asked for.
        QCOMPARE(second.number(), 2);
        // beyond the end: the last line
        QCOMPARE(unscrambleLine(readItem(*s, QStringLiteral("BRL1.DAT"), 9).storedLine()), QStringLiteral("second"));
    }

    void veryLongLinesAndHighBytesAreRead()
    {
        install();
        // At 20000 characters this line is far beyond kMaxLineLength.
        const QString longItem = QStringLiteral("x").repeated(20000) + QStringLiteral("#end");
        // cp1252::encode writes the text as Windows-1252 bytes. The second line is raw bytes:
        // 0x80, 0x85, 0x91, 0x9F, '#', 0x81.
        tree->writeBytes(QStringLiteral("prog/DATA/BRL1.DAT"),
                         cp1252::encode(longItem) + "\r\n" + QByteArray("\x80\x85\x91\x9f#\x81\r\n"));
        QVERIFY(checkDataFile(*s, QStringLiteral("BRL1.DAT")));
        // OTHER names and unlisted files have no table index, so the count goes to slot 200: one
        // item per line, two in all.
        QCOMPARE(s->itemCounts[200], 2);
        // Read up to one character past the longest line kept: enough to tell it is too long.
        QCOMPARE(readItem(*s, QStringLiteral("BRL1.DAT"), 1).storedLine(), longItem.left(kMaxLineLength + 1));
        const Item high = readItem(*s, QStringLiteral("BRL1.DAT"), 2);
        // The bytes are read as Windows-1252, and this expected text is what the four bytes before
        // the '#' must give.
        QCOMPARE(high.field(1), QString::fromUtf8("€…‘Ÿ"));
        // 0x81 has no character in Windows-1252 and is expected as U+0081.
        QCOMPARE(high.field(2), QStringLiteral("\u0081"));
    }

    // A line is kept up to kMaxLineLength characters; a longer one reads as
    // its beginning and one character more, whatever ends it, and the next
    // line is read as it stands.
    void linesAreKeptUpToTheLongest_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("ending");
        QTest::addColumn<int>("kept");
        const int most = kMaxLineLength;
        // Traced for each row: a line of most or most+1 characters is kept whole, while anything
        // longer, even eight million, is cut to most+1.
        QTest::newRow("longest, CR LF") << most << QByteArray("\r\n") << most;
        QTest::newRow("longest, LF") << most << QByteArray("\n") << most;
        QTest::newRow("one more, CR LF") << most + 1 << QByteArray("\r\n") << most + 1;
        QTest::newRow("one more, LF") << most + 1 << QByteArray("\n") << most + 1;
        QTest::newRow("two more, CR LF") << most + 2 << QByteArray("\r\n") << most + 1;
        QTest::newRow("eight million") << 8'000'000 << QByteArray("\r\n") << most + 1;
    }
    void linesAreKeptUpToTheLongest()
    {
        QFETCH(int, length);
        QFETCH(QByteArray, ending);
        QFETCH(int, kept);
        install();
        // The line starts with 'a' so the check can tell that the kept part is the beginning of
        // the line.
        QByteArray line(length, 'y');
        line[0] = 'a';
        // The file is the long line, its ending, "next", then the long line again with no ending
        // at all.
        tree->writeBytes(QStringLiteral("prog/DATA/BRL1.DAT"), line + ending + "next\r\n" + line);
        QVERIFY(checkDataFile(*s, QStringLiteral("BRL1.DAT")));
        // Three items, however long the lines are.
        QCOMPARE(s->itemCounts[200], 3);
        const QString first = readItem(*s, QStringLiteral("BRL1.DAT"), 1).storedLine();
        QCOMPARE(first.size(), kept);
        QVERIFY(first.startsWith(QLatin1Char('a')));
        // "next" read intact shows that the rest of an overlong line is skipped, not read as a
        // separate item.
        QCOMPARE(readItem(*s, QStringLiteral("BRL1.DAT"), 2).storedLine(), QStringLiteral("next"));
        // the last line, without an ending
        QCOMPARE(readItem(*s, QStringLiteral("BRL1.DAT"), 3).storedLine().size(), std::min(length, kMaxLineLength + 1));
        QList<int> lines;
        // forEachItem hands each item's number, its line number in the file and its text to the
        // callback.
        forEachItem(*s, QStringLiteral("BRL1.DAT"), [&](int item, int line, const QString &text) {
            lines << line;
            QCOMPARE(text.size(), item == 2 ? 4 : std::min(length, kMaxLineLength + 1));
        });
        QCOMPARE(lines, (QList<int>{1, 2, 3}));
    }

    void checkDataFileMatchesTheTableWithoutRegardToCase()
    {
        // The folder is spelt "data" in lower case, so finding it must ignore case.
        install(QStringLiteral("data"));
        tree->writeLines(QStringLiteral("prog/data/brl22011.dat"), {QStringLiteral("$Head"), QStringLiteral("item")});
        tree->writeLines(QStringLiteral("prog/data/BRL31021.DAT"), {QStringLiteral("a"), QStringLiteral("b")});
        // With no list file, the table is built from the folder's contents.
        QVERIFY(buildDataFileTable(*s));
        QCOMPARE(s->dataFileCount, 2);
        s->currentDataFile = QStringLiteral("BRL22011.DAT");
        // The table holds "brl22011.dat"; asking for "BRL22011.DAT" still matches it.
        QVERIFY(checkDataFile(*s, s->currentDataFile));
        QCOMPARE(s->dataFileIndex, 2); // sorted by character code: "BRL31021.DAT" < "brl22011.dat"
        QCOMPARE(s->headingLines[1], QStringLiteral("Head"));
        // The count goes to the slot of the matched table index, 2.
        QCOMPARE(s->itemCounts[2], 1);
    }

    void checkDataFileOnAnUnknownFileUsesSlot200()
    {
        install();
        tree->writeLines(QStringLiteral("prog/DATA/OTHER.DAT"), {QStringLiteral("a")});
        QVERIFY(checkDataFile(*s, QStringLiteral("OTHER.DAT")));
        // A name missing from the table gets index 200.
        QCOMPARE(s->dataFileIndex, 200);
    }

    void checkDataFileCountsOnceAndRefreshesHeaders()
    {
        install();
        tree->writeLines(QStringLiteral("prog/DATA/BRL1.DAT"), {QStringLiteral("$Head"), QStringLiteral("a")});
        QVERIFY(checkDataFile(*s, QStringLiteral("BRL1.DAT")));
        tree->writeLines(QStringLiteral("prog/DATA/BRL1.DAT"), {QStringLiteral("$New"), QStringLiteral("a"), QStringLiteral("b")});
        // The second check rereads the headers but keeps the first count, although the file now
        // has two items.
        QVERIFY(checkDataFile(*s, QStringLiteral("BRL1.DAT")));
        QCOMPARE(s->headingLines[1], QStringLiteral("New"));
        QCOMPARE(s->itemCounts[200], 1); // counted once per run
    }

    void checkDataFileRefusesMissingAndEmptyFiles_data()
    {
        QTest::addColumn<QStringList>("lines"); // empty list: no file at all
        QTest::newRow("missing") << QStringList();
        // The file exists but holds only headers and a comment, so it has no item.
        QTest::newRow("only headers") << QStringList{QStringLiteral("$Head"), QString::fromUtf8("$§Skriv."), QStringLiteral(";c")};
    }
    void checkDataFileRefusesMissingAndEmptyFiles()
    {
        QFETCH(QStringList, lines);
        install();
        if (!lines.isEmpty())
            tree->writeLines(QStringLiteral("prog/DATA/BRL9.DAT"), lines);
        s->currentDataFile = QStringLiteral("BRL9.DAT");
        // Both a missing file and a file without items make the check fail.
        QVERIFY(!checkDataFile(*s, s->currentDataFile));
        // One message, not two, whichever way the file failed.
        QCOMPARE(msgs->recorded.texts(), QStringList{QString::fromUtf8("Filen BRL9.DAT finns inte eller är felaktig")});
    }

    void filesAreFoundInTheDataFolderSecond()
    {
        install();
        tree->writeLines(QStringLiteral("cd/Data/BRL1.DAT"), {QStringLiteral("from cd")});
        // Only the copy under cd exists, found in "Data" by a lower-case name, so both folder and
        // file names are matched without regard to case.
        QCOMPARE(readItem(*s, QStringLiteral("brl1.dat"), 1).storedLine(), QStringLiteral("from cd"));
        tree->writeLines(QStringLiteral("prog/DATA/BRL1.DAT"), {QStringLiteral("from pc")});
        // Once prog/DATA has the file, it wins over the copy under cd.
        QCOMPARE(readItem(*s, QStringLiteral("BRL1.DAT"), 1).storedLine(), QStringLiteral("from pc"));
    }

    void readingReportsAMissingFileWithItsPath()
    {
        install();
        // A missing file reads as an empty item.
        QVERIFY(readItem(*s, QStringLiteral("NONE.DAT"), 1).isEmpty());
        // The one message names the path under the data folder, with native separators.
        QCOMPARE(msgs->recorded.texts(),
                 QStringList{QStringLiteral("Filen ") + QDir::toNativeSeparators(s->dataFolder + QStringLiteral("/DATA/NONE.DAT"))
                             + QString::fromUtf8(" finns inte eller är felaktig")});
    }

    void buildTableFromTheListFile()
    {
        install();
        // A list file is present, so the tables follow the names listed in it.
        tree->writeLines(QStringLiteral("prog/DATA/datfiler.brl"),
                         {QStringLiteral("BRL31021.DAT"), QStringLiteral("REOM9001.LOV"), QStringLiteral("readme.txt"),
                          QStringLiteral("brl22011.dat"), QStringLiteral("noext"),
                          // names only: nothing leads out of the DATA folder
                          QStringLiteral("../secret.DAT"), QStringLiteral("/etc/x.DAT"), QStringLiteral("..\\up.LOV"),
                          QStringLiteral(".hidden.DAT")});
        // A file in the folder that is not in the list stays out of the table.
        tree->writeLines(QStringLiteral("prog/DATA/BRL99999.DAT"), {QStringLiteral("not listed")});
        QVERIFY(buildDataFileTable(*s));
        // Of the listed names, only bare .DAT names count, in any case. readme.txt, noext, and
        // names with a path or a leading dot are dropped.
        QCOMPARE(s->dataFileCount, 2);
        QCOMPARE(s->dataFileTable[1], QStringLiteral("BRL31021.DAT")); // the list's own order
        QCOMPARE(s->dataFileTable[2], QStringLiteral("brl22011.dat"));
        QCOMPARE(s->praiseFileCount, 1);
        QCOMPARE(s->praiseFileTable[1], QStringLiteral("REOM9001.LOV"));
    }

    void buildTableByListingKeepsTwoHundred()
    {
        install(QStringLiteral("Data"));
        // Files are created from BRL00250 down to BRL00001, so the result shows sorting, not
        // creation order.
        for (int i = 250; i >= 1; --i)
            tree->writeLines(QStringLiteral("prog/Data/BRL%1.DAT").arg(i, 5, 10, QLatin1Char('0')), {QStringLiteral("x")});
        tree->writeLines(QStringLiteral("prog/Data/OTHER.DAT"), {QStringLiteral("x")});
        QVERIFY(buildDataFileTable(*s));
        // Listing keeps at most 200 data files. OTHER.DAT sorts after every BRL name and is among
        // those dropped.
        QCOMPARE(s->dataFileCount, 200);
        QCOMPARE(s->dataFileTable[1], QStringLiteral("BRL00001.DAT"));
        QCOMPARE(s->dataFileTable[200], QStringLiteral("BRL00200.DAT"));
        // There is no .LOV file, so the praise table is empty.
        QCOMPARE(s->praiseFileCount, 0);
    }

    void buildTableWithoutDataFolderWarns()
    {
        // No install: neither folder has a DATA subfolder.
        s->programFolder = tree->path(QStringLiteral("prog"));
        s->dataFolder = tree->path(QStringLiteral("cd"));
        // Building fails with a single warning naming the missing DATA folder under cd.
        QVERIFY(!buildDataFileTable(*s));
        QCOMPARE(msgs->recorded.entries.size(), std::size_t(1));
        QCOMPARE(msgs->recorded.entries[0].kind, platform::MessageKind::Warning);
        QCOMPARE(msgs->recorded.entries[0].text,
                 QStringLiteral("Kan inte hitta katalogen ") + QDir::toNativeSeparators(s->dataFolder + QStringLiteral("/DATA"))
                     + QString::fromUtf8("\nIngen inställningsfil (Brlconf.Ini) hittades."));
    }

    void splitIntoFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("fieldCount");
        QTest::addColumn<int>("alternatives");
        // '&' marks the first alternative, and every field from there to the end is one: here w3
        // and w4, so two. The '&' itself is not kept.
        QTest::newRow("alternatives") << "w1#w2#&w3#w4" << QStringList{"w1", "w2", "w3", "w4"} << 4 << 2;
        // Leading blanks are stripped from each field.
        QTest::newRow("leading blanks go") << "  a#   b# c" << QStringList{"a", "b", "c"} << 3 << 0;
        // A field of blanks only is kept as one blank, not as empty.
        QTest::newRow("blank field keeps one blank") << "a#   #c" << QStringList{"a", " ", "c"} << 3 << 0;
        // A marked first field makes every field an alternative.
        QTest::newRow("first field marked") << "&x#y" << QStringList{"x", "y"} << 2 << 2;
        // A scrambled line is unscrambled before it is split.
        QTest::newRow("scrambled") << scrambleLine("I <can't> swim.#Help#&cannot") << QStringList{"I <can't> swim.", "Help", "cannot"} << 3 << 1;
        // The fields past the tenth run into it, and the tenth counts: the lamp looks at it too.
        QTest::newRow("ten fields and more")
            << "1#2#3#4#5#6#7#8#9#10#11#12" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "101112"} << 10 << 0;
        // An empty line gives no fields, and every field reads as empty.
        QTest::newRow("empty line") << "" << QStringList{} << 0 << 0;
        // A marked field that is empty still counts as an alternative.
        QTest::newRow("a marked field that is empty") << "Q#A#&#B" << QStringList{"Q", "A", "", "B"} << 4 << 2;
        // '&' on field 9 marks fields 9, 10 and 11, so the alternative count is 3, even though 10
        // and 11 merge into one tenth field.
        QTest::newRow("alternatives past the tenth") << "1#2#3#4#5#6#7#8#&9#10#11"
                                                     << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "1011"} << 10 << 3;
    }
    void splitIntoFields()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QFETCH(int, fieldCount);
        QFETCH(int, alternatives);
        const Item item = Item::fromStoredLine(line);
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(item.field(i), i <= fields.size() ? fields[i - 1] : QString());
        QCOMPARE(item.fieldCount(), fieldCount);
        QCOMPARE(item.alternativeCount(), alternatives);
    }

    // An item's alternatives as judging tries them (from the last field back),
    // as the lamp follows the typing (the last fields, one more than there
    // are alternatives) and as a worksheet writes them (in their order).
    void alternativesOfAnItem_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("judged");
        QTest::addColumn<QStringList>("lamp");
        QTest::addColumn<QStringList>("written");
        // Without '&' there are no alternatives, and all three lists are empty.
        QTest::newRow("none") << "Q#A#help" << QStringList{} << QStringList{} << QStringList{};
        // Judging runs from the last field back. The lamp adds the field before the first
        // alternative, and written order is field order.
        QTest::newRow("two") << "Q#A#&X#Y" << QStringList{"Y", "X"} << QStringList{"Y", "X", "A"} << QStringList{"X", "Y"};
        QTest::newRow("after help texts") << "I <can't> swim.#Help.#&cannot#can not"
                                          << QStringList{"can not", "cannot"} << QStringList{"can not", "cannot", "Help."}
                                          << QStringList{"cannot", "can not"};
        // With an empty alternative, the written list is A then B: the empty one does not appear
        // and A, the field before the marker, comes first.
        QTest::newRow("an empty one") << "Q#A#&#B" << QStringList{"B", ""} << QStringList{"B", "", "A"} << QStringList{"A", "B"};
        // With the first field marked there is no field before the alternatives, so the lamp gets
        // only the two.
        QTest::newRow("from the first field") << "&x#y" << QStringList{"y", "x"} << QStringList{"y", "x"} << QStringList{"x", "y"};
    }
    void alternativesOfAnItem()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, judged);
        QFETCH(QStringList, lamp);
        QFETCH(QStringList, written);
        const Item item = Item::fromStoredLine(line);
        QCOMPARE(item.alternatives(), judged);
        QCOMPARE(item.typingTargets(), lamp);
        QCOMPARE(item.writtenAlternatives(), written);
    }

    void markedParts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("parts");
        // markedParts gives five parts, in turn outside and inside '<' '>'. Unused parts are
        // empty.
        QTest::newRow("one gap") << "I live <in> London" << QStringList{"I live ", "in", " London", "", ""};
        QTest::newRow("two gaps") << "<Does> he <play>?" << QStringList{"", "Does", " he ", "play", "?"};
        // After the second marked pair, the fifth part takes the rest with its markers removed:
        // "e", "f", "g" make "efg".
        QTest::newRow("too many markers") << "a<b>c<d>e<f>g" << QStringList{"a", "b", "c", "d", "efg"};
    }
    void markedParts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, parts);
        const auto cut = services::markedParts(text);
        // The result is indexed from 0, so part i is at i-1.
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(cut[static_cast<std::size_t>(i - 1)], parts[i - 1]);
    }

    void errorQueueKeepsOrderPerFile()
    {
        install();
        tree->writeLines(QStringLiteral("prog/DATA/A.DAT"), {QStringLiteral("i1"), QStringLiteral("i2"), QStringLiteral("i3")});
        // Item counts cover every queued number; a fetch gives 0 for a number past the file's
        // count.
        s->itemCounts[1] = 3;
        s->itemCounts[2] = 3;
        // Each append is filed under the current dataFileIndex.
        auto add = [&](int file, int item) {
            s->dataFileIndex = file;
            stepErrorQueue(*s, QueueStep::Append, item);
        };
        // The queue becomes item 2 (file 1), item 1 (file 2), item 3 (file 1).
        add(1, 2);
        add(2, 1);
        add(1, 3);
        QCOMPARE(s->errorCounts[1], 2);
        QCOMPARE(s->errorCounts[2], 1);

        s->dataFileIndex = 1;
        // Fetch gives the first entry of the current file and leaves it in the queue.
        QCOMPARE(stepErrorQueue(*s, QueueStep::Fetch), 2); // fetch: the entry stays
        QCOMPARE(stepErrorQueue(*s, QueueStep::Fetch), 2);
        // After the rotate the queue is 1 (file 2), 3 (file 1), 2 (file 1).
        stepErrorQueue(*s, QueueStep::Rotate); // to the end: file 1's next is item 3
        QCOMPARE(stepErrorQueue(*s, QueueStep::Fetch), 3);
        // Removing file 1's first entry leaves 1 (file 2), 2 (file 1); the queue is counted from
        // 1, and itemNo 0 marks a free slot.
        stepErrorQueue(*s, QueueStep::Remove); // remove item 3
        QCOMPARE(s->errorCounts[1], 1);
        QCOMPARE(s->errorQueue[1].itemNo, 1); // file 2's entry moved to the front
        QCOMPARE(s->errorQueue[2].itemNo, 2);
        QCOMPARE(s->errorQueue[3].itemNo, 0);
    }

    // The clock shows the time of an item's number: a fetch gives the queued
    // item's number in every program, the clock's too; a number the file no
    // longer has (it has been shortened since) is none.
    void fetchGivesTheQueuedNumber_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<int>("itemsInFile");
        QTest::addColumn<int>("fetched");
        QTest::newRow("the clock") << 33021 << 2 << 2;
        QTest::newRow("X-act, beside it in the menu") << 33011 << 2 << 2;
        QTest::newRow("a fill-in exercise") << 31021 << 2 << 2;
        QTest::newRow("the file shortened") << 31021 << 1 << 0;
    }
    void fetchGivesTheQueuedNumber()
    {
        QFETCH(int, program);
        QFETCH(int, itemsInFile);
        QFETCH(int, fetched);
        // Every program number in these rows gives the same fetch result; only the file's item
        // count matters.
        s->programNumber = static_cast<std::uint16_t>(program);
        s->dataFileIndex = 1;
        s->itemCounts[1] = itemsInFile;
        stepErrorQueue(*s, QueueStep::Append, 2);
        // A queued number greater than the file's count is fetched as 0.
        QCOMPARE(stepErrorQueue(*s, QueueStep::Fetch), fetched);
        // The entry stays queued even when fetched as 0.
        QCOMPARE(s->errorCounts[1], 1);
    }

    void fullErrorQueueDropsTheOldest()
    {
        s->dataFileIndex = 7;
        // Fills the queue to its 400 entries, all for file 7.
        for (int i = 1; i <= 400; ++i)
            stepErrorQueue(*s, QueueStep::Append, i);
        QCOMPARE(s->errorCounts[7], 400);
        s->dataFileIndex = 8;
        // The 401st append drops the oldest entry (item 1), shifts the rest forward, and puts 999
        // in the last slot.
        stepErrorQueue(*s, QueueStep::Append, 999);
        QCOMPARE(s->errorQueue[1].itemNo, 2);
        QCOMPARE(s->errorQueue[400].itemNo, 999);
        // The dropped entry is taken off file 7's count.
        QCOMPARE(s->errorCounts[7], 399);
        QCOMPARE(s->errorCounts[8], 1);
    }

    void fetchingFromAnEmptyQueueChangesNothing()
    {
        s->dataFileIndex = 3;
        // An empty queue fetches 0.
        QCOMPARE(stepErrorQueue(*s, QueueStep::Fetch), 0);
        // Remove and rotate on an empty queue change nothing.
        stepErrorQueue(*s, QueueStep::Remove);
        stepErrorQueue(*s, QueueStep::Rotate);
        QCOMPARE(s->errorCounts[3], 0);
        // None of these steps reports anything.
        QVERIFY(msgs->recorded.entries.empty());
    }
};

// Builds main with a QCoreApplication, so the tests need no GUI.
QTEST_GUILESS_MAIN(TestDataFiles)
#include "tst_datafiles.moc"
