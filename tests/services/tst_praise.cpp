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
        s.ProgramFolder = t.path(QStringLiteral("pc"));
        BuildPraiseFileTable(s);
        QCOMPARE(s.PraiseFileCount, 2);
        QCOMPARE(s.PraiseFileTable[1], QStringLiteral("REOM9001.LOV"));

        QCOMPARE(praiseFileIndex(s, QStringLiteral("REOM9002.LOV")), 2); // the table spells it in small letters
        QCOMPARE(s.PraiseItemCounts[2], 2);
        QCOMPARE(praiseFileIndex(s, QStringLiteral("REOM9001.LOV")), 0);
        QVERIFY(m.recorded.entries.empty());
    }

    void withoutPraiseFilesThereIsNoPraise()
    {
        MessageRecorder m;
        ProgramState s;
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
        s.ProgramNumber = static_cast<std::uint16_t>(program);
        s.CurrentPupil.name = pupil;
        s.CurrentPupil.score[14] = storedScore;
        s.SeriesLength = 10;
        s.CorrectCount = right;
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
        for (int i = 1; i <= 12; ++i)
            items << kryptrad(QStringLiteral("Item %1: it is <an> apple.").arg(i));
        t.writeLines(QStringLiteral("pc/DATA/BRL31021.DAT"), items);
        t.writeLines(QStringLiteral("pc/DATA/REOM9001.LOV"), {QStringLiteral("Keep going!#Nearly there.")}); // all right, or 3 wrong
        t.writeLines(QStringLiteral("pc/DATA/REOM9013.LOV"), {QStringLiteral("Good work!#Only two wrong.")}); // 2 wrong
        ProgramState s;
        s.ProgramFolder = t.path(QStringLiteral("pc"));
        BuildPraiseFileTable(s);
        QCOMPARE(s.PraiseFileCount, 2);
        InitRandomState(s);
        // Opened as its menu leaf opens it.
        s.CurrentDataFile = QStringLiteral("BRL31021.DAT");
        s.ProgramNumber = 31021;
        QVERIFY(Kolla(s, s.CurrentDataFile));

        engines::FillInSeries series(s, 31021);
        series.start();
        for (int i = 0; i < 10; ++i) {
            series.nextItem();
            series.judgeFirstGap(i < right ? QStringLiteral("an") : QStringLiteral("a"));
        }
        engines::Ending ending = series.finish(nullptr, 800);
        if (correctErrors) {
            QVERIFY(ending.correctErrorsOffered);
            series.correctErrors();
            QVERIFY(s.CorrectionMode);
            while (s.QuestionNumber <= s.SeriesLength) {
                series.nextItem();
                series.judgeFirstGap(QStringLiteral("an"));
            }
            QCOMPARE(s.CorrectCount, 10 - right);
            QCOMPARE(s.SeriesLength, 10 - right);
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
        QTest::newRow("slot and score") << "Test <diagnos>: <res> right" << "Test 14: 17 right";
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
        s.ProgramNumber = 35082;
        s.CurrentPupil.name = QString::fromUtf8("Åsa");
        s.CurrentPupil.score[14] = 17;
        QCOMPARE(LovordMen(s, text), shown);
    }

    void soundFolders_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<QString>("folder");
        QTest::newRow("rhymes") << 24011 << "B2411";
        QTest::newRow("-ed") << 35011 << "B3511";
        QTest::newRow("alphabet") << 52021 << "B5221";
        QTest::newRow("other keeps the last") << 31021 << "KEEP";
    }
    void soundFolders()
    {
        QFETCH(int, program);
        QFETCH(QString, folder);
        ProgramState s;
        s.SoundSubfolder = QStringLiteral("KEEP");
        s.ProgramNumber = static_cast<std::uint16_t>(program);
        GeLjudDirectory(s);
        QCOMPARE(s.SoundSubfolder, folder);
    }
};

QTEST_GUILESS_MAIN(TestPraise)
#include "tst_praise.moc"
