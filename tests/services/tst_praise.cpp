#include "TestSupport.h"
#include "services/Praise.h"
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

        QVERIFY(KollaLovOrd(s, QStringLiteral("REOM9002.LOV"))); // the table spells it in small letters
        QCOMPARE(s.PraiseIndex, 2);
        QCOMPARE(s.PraiseItemCounts[2], 2);
        QVERIFY(!KollaLovOrd(s, QStringLiteral("REOM9001.LOV")));
        QCOMPARE(s.PraiseIndex, 1);
        QVERIFY(m.recorded.entries.empty());
    }

    void withoutPraiseFilesThereIsNoPraise()
    {
        MessageRecorder m;
        ProgramState s;
        QVERIFY(!KollaLovOrd(s, QStringLiteral("REOM9001.LOV")));
        QVERIFY(m.recorded.entries.empty());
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
