/*
 * Tests for the praise layer: finding and counting REOM praise files, choosing one from a series
 * result, praise at the end of a fill-in series, filling placeholders in praise text, and choosing
 * the sound folder. Each test builds its own ProgramState, and the file-based tests write fixture
 * files under a FixtureTree. The order matters: buildPraiseFileTable runs before praiseFileIndex
 * can find anything, and the end-of-series test also needs initRandomState and a checked data file
 * before a FillInSeries can start. MessageRecorder catches any messages the services send, and the
 * tests expect none.
 */
#include "TestSupport.h"
#include "engines/FillInSeries.h"
#include "services/DataFiles.h"
#include "services/Praise.h"
#include "services/RandomDraws.h"
#include "services/Scrambling.h"
#include "services/Sounds.h"

#include <QtTest>

using namespace services;

class TestPraise : public QObject
{
    Q_OBJECT

private slots:
    void praiseFilesAreFoundAndCounted()
    {
        MessageRecorder m;
        FixtureTree t;
        t.writeLines(QStringLiteral("pc/data/reom9002.lov"), {QStringLiteral("Good!"), QStringLiteral("Great!")});
        t.writeLines(QStringLiteral("pc/data/REOM9001.LOV"), {QStringLiteral(";empty")});
        t.writeLines(QStringLiteral("pc/data/OTHER.LOV"), {QStringLiteral("x")});
        ProgramState s;
        s.programFolder = t.path(QStringLiteral("pc"));
        // Only the REOM files count, so OTHER.LOV is left out of the total of 2, and index 1 holds
        // REOM9001.LOV.
        buildPraiseFileTable(s);
        QCOMPARE(s.praiseFileCount, 2);
        QCOMPARE(s.praiseFileTable[1], QStringLiteral("REOM9001.LOV"));

        // The name is matched whatever its letter case. The item count of 2 is the two lines of
        // that file.
        QCOMPARE(praiseFileIndex(s, QStringLiteral("REOM9002.LOV")), 2); // the table spells it in small letters
        QCOMPARE(s.praiseItemCounts[2], 2);
        // A file whose only line starts with ';' has no items, so its index is 0, meaning no
        // praise, and no message is raised for it.
        QCOMPARE(praiseFileIndex(s, QStringLiteral("REOM9001.LOV")), 0);
        QVERIFY(m.recorded.entries.empty());
    }

    void withoutPraiseFilesThereIsNoPraise()
    {
        MessageRecorder m;
        ProgramState s;
        // An empty table gives index 0 quietly rather than reporting the file as missing.
        QCOMPARE(praiseFileIndex(s, QStringLiteral("REOM9001.LOV")), 0);
        QVERIFY(m.recorded.entries.empty());
    }

    void praiseFileByResult_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<int>("storedScore");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("file");
        // Each row sets up ten questions. For example, 31021 with no pupil name and 8 right means
        // two wrong, which picks REOM9013.LOV. Three wrong falls back to REOM9001.LOV, as does a
        // stored score of 21, above the full score of 20.
        QTest::newRow("no slot, all right") << 31021 << "" << 0 << 10 << 9001;
        QTest::newRow("no slot, one wrong") << 31021 << "" << 0 << 9 << 9002;
        QTest::newRow("no slot, two wrong") << 31021 << "" << 0 << 8 << 9013;
        QTest::newRow("no slot, three wrong") << 31021 << "" << 0 << 7 << 9001;
        QTest::newRow("no slot, named, all right") << 31021 << "Ali" << 0 << 10 << 9005;
        QTest::newRow("no slot, named, one wrong") << 31021 << "Ali" << 0 << 9 << 9006;
        QTest::newRow("no slot, named, two wrong") << 31021 << "Ali" << 0 << 8 << 9015;
        QTest::newRow("slot, untested") << 35081 << "" << 0 << 10 << 9003;
        QTest::newRow("slot, untested, named") << 35081 << "Ali" << 0 << 10 << 9007;
        QTest::newRow("slot, untested, one wrong") << 35081 << "" << 0 << 9 << 9004;
        QTest::newRow("slot, untested, named, one wrong") << 35081 << "Ali" << 0 << 9 << 9008;
        QTest::newRow("slot, tested") << 35081 << "Ali" << 12 << 10 << 9009;
        QTest::newRow("slot, tested, one wrong") << 35081 << "Ali" << 12 << 9 << 9010;
        QTest::newRow("slot, full score") << 35081 << "Ali" << 20 << 10 << 9011;
        QTest::newRow("slot, full score, one wrong") << 35081 << "Ali" << 20 << 9 << 9012;
        QTest::newRow("slot, two wrong") << 35081 << "" << 20 << 8 << 9014;
        QTest::newRow("slot, named, two wrong") << 35081 << "Ali" << 5 << 8 << 9016;
        QTest::newRow("slot, score above the test") << 35081 << "Ali" << 21 << 10 << 9001;
    }
    void praiseFileByResult()
    {
        QFETCH(int, program);
        QFETCH(QString, pupil);
        QFETCH(int, storedScore);
        QFETCH(int, right);
        QFETCH(int, file);
        ProgramState s;
        s.programNumber = static_cast<std::uint16_t>(program);
        s.currentPupil.name = pupil;
        // Slot 14 holds the stored test score that the 35081 rows use to tell untested (0), tested
        // and full score apart.
        s.currentPupil.score[14] = storedScore;
        s.seriesLength = 10;
        s.correctCount = right;
        QCOMPARE(praiseFileName(s), QStringLiteral("REOM%1.LOV").arg(file));
    }

    // The end of a practice series of ten praises two wrong answers, with the
    // line of the praise file that result picks, and not three; a series that
    // corrects the errors is never praised, however well it goes. Both praise
    // files that the results pick are installed, so only the threshold can
    // keep the praise away.
    void praiseAtTheEndOfASeries_data()
    {
        QTest::addColumn<int>("right");         // of the ten questions
        QTest::addColumn<bool>("correctErrors"); // then every queued item put right
        QTest::addColumn<QStringList>("praise");
        // The expected praise is the chosen line split at '#', followed by an empty entry.
        QTest::newRow("8 of 10") << 8 << false << QStringList{"Good work!", "Only two wrong.", ""};
        QTest::newRow("7 of 10") << 7 << false << QStringList{};
        QTest::newRow("correct-errors series, all right") << 7 << true << QStringList{};
    }
    void praiseAtTheEndOfASeries()
    {
        QFETCH(int, right);
        QFETCH(bool, correctErrors);
        QFETCH(QStringList, praise);
        MessageRecorder m;
        FixtureTree t;
        QStringList items{QStringLiteral("$Heading")};
        // Every item has one gap whose answer is "an", so judging "an" counts as right and "a"
        // counts as wrong.
        for (int i = 1; i <= 12; ++i)
            items << scrambleLine(QStringLiteral("Item %1: it is <an> apple.").arg(i));
        t.writeLines(QStringLiteral("pc/DATA/BRL31021.DAT"), items);
        t.writeLines(QStringLiteral("pc/DATA/REOM9001.LOV"), {QStringLiteral("Keep going!#Nearly there.")}); // all right, or 3 wrong
        t.writeLines(QStringLiteral("pc/DATA/REOM9013.LOV"), {QStringLiteral("Good work!#Only two wrong.")}); // 2 wrong
        ProgramState s;
        s.programFolder = t.path(QStringLiteral("pc"));
        buildPraiseFileTable(s);
        QCOMPARE(s.praiseFileCount, 2);
        // The random state is set up before the file is checked and the series drawn, because
        // drawing items depends on it.
        initRandomState(s);
        // Opened as its menu leaf opens it.
        s.currentDataFile = QStringLiteral("BRL31021.DAT");
        s.programNumber = 31021;
        // The data file must pass checkDataFile before FillInSeries can draw from it.
        QVERIFY(checkDataFile(s, s.currentDataFile));

        engines::FillInSeries series(s, 31021);
        series.start();
        for (int i = 0; i < 10; ++i) {
            series.nextItem();
            series.judgeFirstGap(i < right ? QStringLiteral("an") : QStringLiteral("a"));
        }
        engines::Ending ending = series.finish(nullptr, 800);
        // Correcting asks again only the items answered wrong, so the second finish sees a series
        // of 10 - right questions, all answered right.
        if (correctErrors) {
            QVERIFY(ending.correctErrorsOffered);
            series.correctErrors();
            QVERIFY(s.correctionMode);
            while (s.questionNumber <= s.seriesLength) {
                series.nextItem();
                series.judgeFirstGap(QStringLiteral("an"));
            }
            QCOMPARE(s.correctCount, 10 - right);
            QCOMPARE(s.seriesLength, 10 - right);
            ending = series.finish(nullptr, 800);
        }
        QCOMPARE(ending.praise, praise);
        QVERIFY(m.recorded.entries.empty());
    }

    void placeholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("name") << "Well done, <namn>!" << QString::fromUtf8("Well done, Åsa!");
        // With program 35082, <diagnos> becomes 14 and <res> becomes the score in slot 14, which
        // is 17.
        QTest::newRow("slot and score") << "Test <diagnos>: <res> right" << "Test 14: 17 right";
        // Each known placeholder is replaced whole. Elsewhere a '>' is dropped and a '<' is kept,
        // as the stray, unknown and trailing cases show.
        QTest::newRow("stray brackets") << "a < b > c" << "a < b  c";
        QTest::newRow("unknown placeholder") << "<name>" << "<name";
        QTest::newRow("lone bracket at the end") << "Great <" << "Great <";
        QTest::newRow("empty") << "" << "";
    }
    void placeholders()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        ProgramState s;
        s.programNumber = 35082;
        s.currentPupil.name = QString::fromUtf8("Åsa");
        s.currentPupil.score[14] = 17;
        QCOMPARE(fillPraisePlaceholders(s, text), shown);
    }

    void soundFolders_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<QString>("folder");
        // For the listed programs the folder is B followed by the first two and the last two
        // digits of the program number, so 24011 gives B2411.
        QTest::newRow("rhymes") << 24011 << "B2411";
        QTest::newRow("-ed") << 35011 << "B3511";
        QTest::newRow("alphabet") << 52021 << "B5221";
        // For any other program the folder stays as it was, so the preset KEEP survives.
        QTest::newRow("other keeps the last") << 31021 << "KEEP";
    }
    void soundFolders()
    {
        QFETCH(int, program);
        QFETCH(QString, folder);
        ProgramState s;
        s.soundSubfolder = QStringLiteral("KEEP");
        s.programNumber = static_cast<std::uint16_t>(program);
        // The folder is chosen from the program number alone, with no files written, so this test
        // needs no FixtureTree.
        chooseSoundFolder(s);
        QCOMPARE(s.soundSubfolder, folder);
    }
};

QTEST_GUILESS_MAIN(TestPraise)
#include "tst_praise.moc"
