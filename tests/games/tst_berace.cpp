// The Be-game without a window: which words a file offers and which files
// cannot be played, what an answer's time is worth, and who wins a race.
#include "games/BeRace.h"

#include <QtTest>

using namespace games;

namespace {

QList<BeLine> numbered(const QStringList &plain)
{
    QList<BeLine> lines;
    for (int i = 0; i < plain.size(); ++i)
        lines.push_back({i + 1, i + 3, plain[i]}); // two header lines before the items
    return lines;
}

// A track on which a car stands at 100, one point carries it two pixels, and
// the goal is at 300: 100 points reach it (two quick answers do not, three do).
BeRace::Track track()
{
    BeRace::Track t;
    t.startLeft = 100;
    t.base = 100;
    t.pixelsPerPoint = 2;
    t.goalX = 300;
    return t;
}

} // namespace

class TestBeRace : public QObject
{
    Q_OBJECT

private slots:
    // A right answer is worth 50 less its seconds, rounded halves to even.
    void points_data()
    {
        QTest::addColumn<qint64>("hundredths");
        QTest::addColumn<int>("points");
        QTest::newRow("at once") << qint64(0) << 50;
        QTest::newRow("3.4 s") << qint64(340) << 47;
        QTest::newRow("2.5 s rounds down to even") << qint64(250) << 48;
        QTest::newRow("3.5 s rounds up to even") << qint64(350) << 46;
        QTest::newRow("2.51 s") << qint64(251) << 47;
        QTest::newRow("49.49 s") << qint64(4949) << 1;
        QTest::newRow("50 s") << qint64(5000) << 0;
        QTest::newRow("60 s") << qint64(6000) << 0;
    }
    void points()
    {
        QFETCH(qint64, hundredths);
        QFETCH(int, points);
        QCOMPARE(pointsForAnswer(hundredths), points);
    }

    void times_data()
    {
        QTest::addColumn<qint64>("hundredths");
        QTest::addColumn<QString>("text");
        QTest::addColumn<long long>("tenths");
        QTest::newRow("12345") << qint64(12345) << "123.45 seconds" << 1235LL;
        QTest::newRow("12344") << qint64(12344) << "123.44 seconds" << 1234LL;
        QTest::newRow("two digits") << qint64(99) << "0.99 seconds" << 10LL;
        QTest::newRow("one digit is hundredths") << qint64(5) << "0.05 seconds" << 1LL;
        QTest::newRow("whole seconds") << qint64(300) << "3.00 seconds" << 30LL;
        QTest::newRow("nothing") << qint64(0) << "0.00 seconds" << 0LL;
    }
    void times()
    {
        QFETCH(qint64, hundredths);
        QFETCH(QString, text);
        QFETCH(long long, tenths);
        QCOMPARE(secondsText(hundredths), text);
        QCOMPARE(recordTenths(hundredths), tenths);
    }

    // The file's gap words, each once whatever its case, in the order they
    // first come; the buttons capitalise them where a sentence begins.
    void choices()
    {
        const BeChoices c = collectBeChoices(numbered({"<Are> you ready?", "I <am> here.", "She <IS> tall.", "They <are> out.",
                                                       "<Is> it cold?#&extra"}));
        QCOMPARE(c.words, (QStringList{"are", "am", "is"}));
        QVERIFY(c.refusal.isEmpty());
        QVERIFY(c.broken.isEmpty());
        QCOMPARE(capitalised(QStringLiteral("are")), QStringLiteral("Are"));
        QCOMPARE(capitalised(QString::fromUtf8("är")), QString::fromUtf8("Är"));
    }

    // A sentence without exactly one gap, or with a gap no button can hold,
    // is skipped and named by its line; the rest of the file plays.
    void brokenItems()
    {
        const QString eleven = QStringLiteral("They <abcdefghijk> here.");
        const BeChoices c = collectBeChoices(numbered({"I <am> here.", "No gap at all.", "Two <is> gaps <are> here.", "An <> empty gap.",
                                                       eleven, "We <are> here.", "Wrong >way< round."}));
        QCOMPARE(c.words, (QStringList{"am", "are"}));
        QVERIFY(c.refusal.isEmpty());
        QList<int> lines;
        for (const services::BrokenItem &b : c.broken)
            lines << b.line;
        QCOMPARE(lines, (QList<int>{4, 5, 6, 7, 9}));
        QCOMPARE(c.brokenItems, (QSet<int>{2, 3, 4, 5, 7}));
        QVERIFY(c.broken[0].fault.contains(QStringLiteral("ingen lucka")));
        QVERIFY(c.broken[3].fault.contains(QStringLiteral("abcdefghijk")));
    }

    // Eight buttons: a ninth word would be a question no one could answer.
    void aNinthWordIsRefused()
    {
        QStringList items;
        const QStringList words{"am", "are", "is", "was", "were", "isn't", "aren't", "wasn't"};
        for (const QString &w : words)
            items << QStringLiteral("X <%1> y.").arg(w);
        const BeChoices eight = collectBeChoices(numbered(items));
        QCOMPARE(eight.words, words);
        QVERIFY(eight.refusal.isEmpty());

        items << QStringLiteral("They <weren't> here.");
        const BeChoices nine = collectBeChoices(numbered(items));
        QVERIFY(!nine.refusal.isEmpty());
        QVERIFY2(nine.refusal.contains(QStringLiteral("\"weren't\" på rad 11")), qPrintable(nine.refusal));
        QVERIFY(nine.refusal.contains(QStringLiteral("8 svarsknappar")));
    }

    void aFileWithoutGapsIsRefused()
    {
        const BeChoices c = collectBeChoices(numbered({"No gap here.", "Nor here."}));
        QVERIFY(c.words.isEmpty());
        QVERIFY(!c.refusal.isEmpty());
    }

    // A wrong answer costs its time and moves the car one pixel; a slow right
    // answer scores nothing but moves it one pixel too.
    void anAnswerMovesTheCar()
    {
        BeRace race;
        race.start(1, track());
        BeRace::Move m = race.answer(false, 700);
        QCOMPARE(m.to - m.from, 1);
        QCOMPARE(race.position(1), 0);
        QCOMPARE(race.totalTime(1), qint64(700));
        m = race.answer(true, 6000);
        QCOMPARE(m.points, 0);
        QCOMPARE(m.to, m.from + 1);
        m = race.answer(true, 340);
        QCOMPARE(m.points, 47);
        QCOMPARE(m.to, 100 + 2 * 47);
        QCOMPARE(race.totalTime(1), qint64(7040));
    }

    // Player 1 passes the goal in the middle of a turn; the players after
    // him still have their turn before the race ends.
    void theGoalIsTestedAfterTheLastPlayerOfATurn()
    {
        BeRace::Track t = track();
        t.goalX = 390; // 145 points
        BeRace race;
        race.start(3, t);
        for (int turn = 0; turn < 2; ++turn) {
            race.answer(true, 0);   // 50 each time
            race.answer(true, 100); // 49
            race.answer(true, 100); // 49
        }
        race.answer(true, 0); // player 1: 150 points, past the goal
        QVERIFY(race.pastGoal(1));
        QVERIFY(!race.finished());
        QCOMPARE(race.current(), 2);
        race.answer(true, 100); // player 2: 147, past the goal too
        QVERIFY(race.pastGoal(2));
        QVERIFY(!race.finished());
        QCOMPARE(race.current(), 3);
        race.answer(false, 100); // player 3 ends the turn
        QVERIFY(race.finished());
        QCOMPARE(race.winner(), 1);
        QCOMPARE(race.current(), 3);
        race.answer(true, 0); // the race is over: nothing counts any more
        QCOMPARE(race.position(3), 98);
        QCOMPARE(race.totalTime(3), qint64(300));
    }

    // Of two cars past the goal with equal points the later player wins;
    // with more points the earlier one does.
    void whoWins_data()
    {
        QTest::addColumn<QList<qint64>>("times"); // of one turn, repeated
        QTest::addColumn<int>("winner");
        QTest::newRow("equal, two players") << QList<qint64>{100, 100} << 2;
        QTest::newRow("equal, three players") << QList<qint64>{100, 100, 100} << 3;
        QTest::newRow("first player quicker") << QList<qint64>{0, 100, 100} << 1;
        QTest::newRow("second player quicker") << QList<qint64>{100, 0, 100} << 2;
        QTest::newRow("two equal at the top, third behind") << QList<qint64>{0, 0, 500} << 2;
    }
    void whoWins()
    {
        QFETCH(QList<qint64>, times);
        QFETCH(int, winner);
        BeRace race;
        race.start(int(times.size()), track());
        for (int answers = 0; !race.finished() && answers < 30; ++answers)
            race.answer(true, times[race.current() - 1]);
        QCOMPARE(race.winner(), winner);
    }

    // Points, not pixels, decide among the cars past the goal, and only they:
    // a car that crept past the goal on wrong answers is not beaten by one
    // with more points that has not reached it.
    void aCarBehindTheGoalNeverWins()
    {
        BeRace::Track t = track();
        t.goalX = 200;
        BeRace race;
        race.start(2, t);
        for (int turn = 0; turn < 99; ++turn) {
            race.answer(false, 0); // one pixel
            race.pass();
        }
        QCOMPARE(race.carLeft(1), 199);
        QVERIFY(!race.finished());
        race.answer(false, 0);  // player 1 creeps past the goal with no points
        race.answer(true, 100); // player 2: 49 points, two pixels short of it
        QVERIFY(race.finished());
        QCOMPARE(race.winner(), 1);
        QVERIFY(!race.pastGoal(2));
        QVERIFY(race.position(2) > race.position(1));
    }

    // A pass uses the turn without time or movement; the last player's pass
    // ends the turn like an answer, so the goal is tested.
    void aPassUsesTheTurn()
    {
        BeRace race;
        race.start(2, track());
        race.pass();
        QCOMPARE(race.current(), 2);
        QCOMPARE(race.totalTime(1), qint64(0));
        QCOMPARE(race.position(1), 0);
        QCOMPARE(race.carLeft(1), 100);
        race.answer(false, 0);
        race.answer(true, 0);
        race.answer(false, 0);
        race.answer(true, 0); // player 1: 100 points, past the goal
        QVERIFY(race.pastGoal(1));
        QVERIFY(!race.finished());
        race.pass(); // player 2 ends the turn
        QVERIFY(race.finished());
        QCOMPARE(race.winner(), 1);
        QCOMPARE(race.totalTime(2), qint64(0));
    }
};

QTEST_APPLESS_MAIN(TestBeRace)
#include "tst_berace.moc"
