// The record tables: where a new result goes, what the cells say, what is
// saved and what is never lost — also when two computers enter results into
// one table at the same moment (the test program run again as two children).
#include "TestSupport.h"
#include "games/RecordTable.h"
#include "app/MainForm.h"
#include "games/RecordWindow.h"

#include <QLabel>
#include <QProcess>
#include <QTableWidget>
#include <QtTest>

using namespace games;

namespace {

RecordEntry entry(const QString &name, int score, int minute = 0)
{
    RecordEntry e;
    e.name = name;
    e.score = storedScore(score);
    e.year = 2026;
    e.month = 12;
    e.day = 1;
    e.hour = 9;
    e.minute = static_cast<std::uint16_t>(minute);
    return e;
}

QByteArray table(const std::vector<RecordEntry> &entries)
{
    QByteArray bytes;
    for (const RecordEntry &e : entries)
        bytes += entryBytes(e);
    return bytes;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A child: enters `count` results named prefix-n with count-table scores first, first+step, …
int childMain(const QStringList &args)
{
    const QString path = args.value(2);
    const QString prefix = args.value(3);
    const int first = args.value(4).toInt();
    const int count = args.value(5).toInt();
    for (int i = 0; i < count; ++i) {
        const int score = first + 2 * i;
        const QString problem = enterRecord(path, entry(prefix + QString::number(score), score), false);
        if (!problem.isEmpty()) {
            fprintf(stderr, "%s\n", qPrintable(problem));
            return 1;
        }
    }
    return 0;
}

} // namespace

class TestRecordWindow : public QObject, public TestFixture
{
    Q_OBJECT
    QString path() const { return tree->path(QStringLiteral("score/BRL35091.BRR")); }

private slots:
    void init()
    {
        freshFixture();
        QDir().mkpath(tree->path(QStringLiteral("score")));
        s->scoreFolder = tree->path(QStringLiteral("score")) + QLatin1Char('/');
        platform::setScreenOverride({1024, 768});
    }

    // Where a new result goes: among equal scores the older one stays first.
    void placing_data()
    {
        QTest::addColumn<bool>("timed");
        QTest::addColumn<QList<int>>("scores");
        QTest::addColumn<int>("newScore");
        QTest::addColumn<int>("row");
        QTest::newRow("empty table") << true << QList<int>{} << 70 << 1;
        QTest::newRow("timed, after equal times") << true << QList<int>{50, 50, 70} << 50 << 3;
        QTest::newRow("timed, best") << true << QList<int>{50, 50, 70} << 49 << 1;
        QTest::newRow("count, below an equal best") << false << QList<int>{30, 20} << 30 << 2;
        QTest::newRow("count, last") << false << QList<int>{30, 20} << 5 << 3;
    }
    void placing()
    {
        QFETCH(bool, timed);
        QFETCH(QList<int>, scores);
        QFETCH(int, newScore);
        QFETCH(int, row);
        std::vector<RecordEntry> entries;
        for (int v : scores)
            entries.push_back(entry(QStringLiteral("Old"), v));
        const Placement p = placeNewEntry(entries, entry(QStringLiteral("New"), newScore), timed);
        QCOMPARE(p.newRow, row);
        QCOMPARE(p.rows.size(), std::size_t(scores.size() + 1));
        QCOMPARE(p.rows[std::size_t(row - 1)].name, QStringLiteral("New"));
    }

    // A full table: a worse result shows in row 101 marked X and saving keeps
    // the 100; a better one pushes the last out.
    void aFullTable_data()
    {
        QTest::addColumn<int>("newScore");
        QTest::addColumn<int>("row");
        QTest::newRow("worse than all") << 500 << 101;
        QTest::newRow("better than the last") << 150 << 51;
    }
    void aFullTable()
    {
        QFETCH(int, newScore);
        QFETCH(int, row);
        std::vector<RecordEntry> entries;
        for (int i = 1; i <= kRecordTableLength; ++i)
            entries.push_back(entry(QStringLiteral("P%1").arg(i), 100 + i));
        tree->writeBytes(QStringLiteral("score/BRL35091.BRR"), table(entries));
        RecordWindow window(*s, entry(QStringLiteral("Ny"), newScore), path(), 35091);
        window.show();
        QCOMPARE(window.newRow(), row);
        QCOMPARE(window.cellText(row, 0), row == 101 ? QStringLiteral("  X") : QStringLiteral("  51"));
        QCOMPARE(window.cellText(row, 1), QStringLiteral("   Ny"));
        QTest::keyClick(findControl<QTableWidget>(&window, QStringLiteral("StringGrid1")), Qt::Key_Return);
        const std::vector<RecordEntry> saved = readEntries(fileBytes(path()));
        QCOMPARE(saved.size(), std::size_t(kRecordTableLength));
        QCOMPARE(saved.back().name, row == 101 ? QStringLiteral("P100") : QStringLiteral("P99"));
        QVERIFY(msgs->recorded.entries.empty());
    }

    // The cells: every score shows, times with the decimal point of the window's English.
    void cells_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("timed");
        QTest::addColumn<QString>("text");
        QTest::newRow("time under a second") << 7 << true << "         0.7";
        QTest::newRow("time") << 123 << true << "      12.3";
        QTest::newRow("zero time") << 0 << true << "         0.0";
        QTest::newRow("count") << 42 << false << "        42";
        QTest::newRow("zero count") << 0 << false << "         0";
        QTest::newRow("largest, clamped") << 90000 << true << "   6553.5";
    }
    void cells()
    {
        QFETCH(int, score);
        QFETCH(bool, timed);
        QFETCH(QString, text);
        QCOMPARE(recordScoreCell(storedScore(score), timed), text);
    }

    // The first result makes the file; Escape leaves a table as it was.
    void savingAndLeaving()
    {
        {
            RecordWindow window(*s, entry(QStringLiteral("Åsa"), 123), path(), 35094);
            window.show();
            QCOMPARE(findControl<QLabel>(&window, QStringLiteral("Label1"))->text(), QStringLiteral("High scores for \"Was, were - Easy\""));
            QCOMPARE(window.cellText(0, 3), QStringLiteral("  Score, sec"));
            QCOMPARE(window.newRow(), 1);
            window.saveAndLeave();
        }
        QCOMPARE(readEntries(fileBytes(path())).size(), std::size_t(1));
        QCOMPARE(readEntries(fileBytes(path()))[0].name, QStringLiteral("Åsa"));
        const QByteArray before = fileBytes(path());
        RecordWindow window(*s, entry(QStringLiteral("Bo"), 100), path(), 35094);
        window.show();
        QCOMPARE(window.newRow(), 1);
        QTest::keyClick(findControl<QTableWidget>(&window, QStringLiteral("StringGrid1")), Qt::Key_Escape);
        QCOMPARE(fileBytes(path()), before);
    }

    // Nothing read is ever dropped: an entry without a name stays, also after
    // a save (an empty name once cut the table short).
    void anEntryWithoutANameStays()
    {
        tree->writeBytes(QStringLiteral("score/BRL35091.BRR"),
                         table({entry(QStringLiteral("A"), 10), entry(QString(), 20), entry(QStringLiteral("C"), 30)}));
        QVERIFY(enterRecord(path(), entry(QStringLiteral("D"), 40), true).isEmpty());
        const std::vector<RecordEntry> saved = readEntries(fileBytes(path()));
        QCOMPARE(saved.size(), std::size_t(4));
        QCOMPARE(saved[1].name, QString());
        QCOMPARE(saved[3].name, QStringLiteral("D"));
    }

    // A name the code page cannot hold is never written as question marks
    // ("李明😀Zoë" once became "????Zoë"): the save is told and the table
    // stays as it was. Names are entered as the name boxes keep them.
    void aNameTheFileCannotHoldIsNotWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Chinese and an emoji") << QString::fromUtf8("李明😀Zoë") << false;
        QTest::newRow("a zero") << QStringLiteral("Zo").append(QChar(0)).append(QLatin1Char('e')) << false;
        QTest::newRow("the code page's letters") << QString::fromUtf8("Zoë Šimic") << true;
    }
    void aNameTheFileCannotHoldIsNotWritten()
    {
        QFETCH(QString, name);
        QFETCH(bool, saved);
        tree->writeBytes(QStringLiteral("score/BRL35091.BRR"), table({entry(QStringLiteral("A"), 10)}));
        const QByteArray before = fileBytes(path());
        const QString problem = enterRecord(path(), entry(name, 5), true);
        if (saved) {
            QVERIFY(problem.isEmpty());
            QCOMPARE(readEntries(fileBytes(path()))[0].name, name);
        } else {
            QVERIFY(problem.contains(QStringLiteral("BRL35091.BRR")));
            QVERIFY(problem.startsWith(QStringLiteral("Resultatet sparades inte")));
            QCOMPARE(fileBytes(path()), before);
        }
    }

    // The name of an entry is the player's name as the name boxes keep it,
    // cut to what an entry holds without a blank left at its end.
    void theNameOfAnEntry_data()
    {
        QTest::addColumn<QString>("player");
        QTest::addColumn<QString>("kept");
        QTest::newRow("as typed") << QString::fromUtf8("Åsa Öberg") << QString::fromUtf8("Åsa Öberg");
        QTest::newRow("blanks") << QString::fromUtf8(" Åsa \t Öberg ") << QString::fromUtf8("Åsa Öberg");
        QTest::newRow("cut at a blank") << QStringLiteral("Anna-Karin Lindqvist Olsson") << QStringLiteral("Anna-Karin Lindqvist");
    }
    void theNameOfAnEntry()
    {
        QFETCH(QString, player);
        QFETCH(QString, kept);
        QCOMPARE(recordName(player), kept);
    }

    // A table whose length is not whole entries is told and never written over.
    void aBrokenTableIsKept()
    {
        const QByteArray broken = table({entry(QStringLiteral("A"), 10)}) + "x";
        tree->writeBytes(QStringLiteral("score/BRL35091.BRR"), broken);
        RecordWindow window(*s, entry(QStringLiteral("Ny"), 5), path(), 35091);
        window.show();
        QCOMPARE(msgs->recorded.entries.size(), std::size_t(1));
        window.saveAndLeave();
        QCOMPARE(msgs->recorded.entries.size(), std::size_t(2));
        QVERIFY(msgs->recorded.entries[1].text.contains(QStringLiteral("BRL35091.BRR")));
        QVERIFY(window.isVisible()); // the player can still leave without saving
        QCOMPARE(fileBytes(path()), broken);
    }

    // The window at every size, for a person to look at.
    void screenshots_data() { addScreenRows(); }
    void screenshots()
    {
        QFETCH(QSize, screen);
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("VISTRA_SCREENSHOT_DIR is not set");
        platform::setScreenOverride(screen);
        const ScreenMeasure m = measureScreen(screen); // as the program scales itself at start
        s->scalePercent = static_cast<std::uint16_t>(m.scalePercent);
        s->marginUnit = static_cast<std::uint16_t>(m.marginUnit);
        std::vector<RecordEntry> entries;
        for (int i = 1; i <= 40; ++i)
            entries.push_back(entry(i % 3 ? QStringLiteral("Elev %1").arg(i) : QStringLiteral("Anna-Karin Öberg"), 100 + 7 * i, i));
        tree->writeBytes(QStringLiteral("score/BRL35091.BRR"), table(entries));
        RecordWindow window(*s, entry(QStringLiteral("Åsa"), 190), path(), 35092);
        platform::showAsScreen(&window);
        window.grab().save(dir + QStringLiteral("/records-%1x%2.png").arg(screen.width()).arg(screen.height()));
    }

    // Two computers enter 150 results each into one count table at once: the
    // table ends with the best 100 of all 300, none lost, none twice.
    void twoComputersEnterAtOnce()
    {
        QProcess a, b;
        for (auto [child, first] : {std::pair{&a, 1}, std::pair{&b, 2}}) {
            child->setProgram(QCoreApplication::applicationFilePath());
            child->setArguments({QStringLiteral("--enter-child"), path(), first == 1 ? QStringLiteral("a") : QStringLiteral("b"),
                                 QString::number(first), QStringLiteral("150")});
            child->start();
        }
        for (QProcess *child : {&a, &b}) {
            QVERIFY(child->waitForFinished(120000));
            QVERIFY2(child->exitCode() == 0, child->readAllStandardError().constData());
        }
        const std::vector<RecordEntry> saved = readEntries(fileBytes(path()));
        QCOMPARE(saved.size(), std::size_t(kRecordTableLength));
        for (int i = 0; i < kRecordTableLength; ++i)
            QCOMPARE(int(saved[std::size_t(i)].score), 300 - i); // 300, 299, …, 201: the best hundred of 1..300
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--enter-child"))
        return childMain(args);
    TestRecordWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordwindow.moc"
