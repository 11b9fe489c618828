/*
 * Tests the fill-in exercise engine. They cover how a stored line is read into an item, and how a
 * series judges answers and reports what the screen should do next. They also check the counters
 * and the error queue, correction runs, broken items, the diagnosis test and practice results
 * written to the pupil and the protocol, worksheet line layout, and the per-program rule flags.
 * Every test starts from init. Most then call the open helper to write a scrambled data file and
 * check it in before building a FillInSeries. A series is driven as start, then nextItem and judge
 * pairs, then finish, leave, continueSeries or correctErrors.
 */
#include "FakeProtocol.h"
#include "TestSupport.h"
#include "core/Catalogue.h"
#include "diagnosis/DiagnosisRules.h"
#include "engines/FillInSeries.h"
#include "engines/FillInWorksheet.h"
#include "services/DataFiles.h"
#include "services/ExerciseLayouts.h"
#include "services/RandomDraws.h"
#include "services/Scrambling.h"
#include "worksheets/WorksheetItems.h"
#include "worksheets/WorksheetText.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace engines;

// The fixture members s, tree and msgs come from TestFixture; init resets them through
// freshFixture before every test function and every data row, so no test sees another's queue,
// counters or written files.
class TestFillInSeries : public QObject, public TestFixture
{
    Q_OBJECT

    // A fill-in file of `items` one-gap items "Item n <an> x." (answer "an"), opened as a leaf opens it.
    void open(const QString &name, int items, int runMode = 0, const QString &itemText = QStringLiteral("Item %1: it is <an> apple."))
    {
        // The header lines are not counted as items: the first line produced by the loop below is
        // item 1, which is why queued item numbers here start at 1.
        QStringList lines{QStringLiteral("$Heading"), QString::fromUtf8("$§Skriv."), QStringLiteral("$%Fill in.")};
        for (int i = 1; i <= items; ++i)
            lines << services::scrambleLine(itemText.arg(i));
        tree->writeLines(QStringLiteral("pc/DATA/") + name, lines);
        // The integer is cast straight to RunMode so data rows can pass it; the default 0 is the
        // mode used by plain practice tests here.
        s->runMode = static_cast<RunMode>(runMode);
        s->currentDataFile = name;
        // checkDataFile must accept the file before any series is built. A failing QVERIFY here
        // returns only from this helper, and the test function continues after it, already marked
        // failed.
        QVERIFY(services::checkDataFile(*s, name));
    }

private slots:
    // Runs before each test and each data row, so every case gets a fresh folder tree and random
    // state.
    void init()
    {
        freshFixture();
        s->programFolder = tree->path(QStringLiteral("pc"));
        services::initRandomState(*s);
        // The error counts and queue entries the tests check are indexed by this data file index,
        // which stays 1 throughout.
        s->dataFileIndex = 1;
    }

    // Layout 1 reads the answer line directly; layout 2 treats the part before the first '#' as a
    // model line and the next part as the answer line. Later '#' parts are helps, and a part
    // starting with '&' is an alternative answer, not a help.
    void items_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("answerLine");
        QTest::addColumn<int>("gaps");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("helps");
        QTest::newRow("one gap, two helps, alternative")
            << 1 << "I <can't> swim.#Kort form.#Av cannot.#&cannot" << "I <can't> swim." << 1 << QStringList{"can't", ""}
            << QStringList{"Kort form.", "Av cannot."};
        QTest::newRow("no article") << 1 << "I like <> music." << "I like <> music." << 1 << QStringList{"", ""} << QStringList{};
        QTest::newRow("model line, two gaps, one help")
            << 2 << "He <plays> football.#<Does> he <play> football?#Subjektet." << "<Does> he <play> football?" << 2
            << QStringList{"Does", "play"} << QStringList{"Subjektet."};
        // With three help parts the item keeps no helps at all, as the row name says the Help
        // button is then not offered.
        QTest::newRow("three helps: no Help button") << 1 << "A <b> c.#h1#h2#h3" << "A <b> c." << 1 << QStringList{"b", ""} << QStringList{};
    }
    void items()
    {
        QFETCH(int, layout);
        QFETCH(QString, line);
        QFETCH(QString, answerLine);
        QFETCH(int, gaps);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, helps);
        // The item is parsed from the stored form, as a series would read it from a file, so this
        // goes through the same path as live items.
        const FillInItem item = readFillInItem(services::Item::fromStoredLine(line), layout);
        QCOMPARE(item.answerLine, answerLine);
        QCOMPARE(item.gapCount, gaps);
        // Only the first two answer slots are compared; a one-gap item leaves the second empty,
        // and the "no article" gap has an empty first answer.
        QCOMPARE(item.answers[0], answers[0]);
        QCOMPARE(item.answers[1], answers[1]);
        QCOMPARE(item.helps, helps);
    }

    // After two judged questions the question number is 3, so each judgement moves the question
    // number on by one whether the answer was right or wrong.
    void rightMovesOnWrongShowsTheAnswer()
    {
        open(QStringLiteral("BRL31031.DAT"), 12);
        // The program number given to the series matches the one in the file name; start must run
        // before the first nextItem.
        FillInSeries series(*s, 31031);
        series.start();
        series.nextItem();
        Outcome o = series.judgeFirstGap(QStringLiteral("an"));
        QVERIFY(o.right && o.nextItemNow && o.advanceSquare && !o.markSquareWrong);
        QCOMPARE(s->correctCount, 1);
        series.nextItem();
        o = series.judgeFirstGap(QStringLiteral("a"));
        QVERIFY(!o.right && o.showAnswerThenNext && o.markSquareWrong && !o.nextItemNow);
        QCOMPARE(s->wrongCount, 1);
        // A wrong answer in a one-gap item queues it once, so the error count of this data file
        // goes from 0 to 1.
        QCOMPARE(s->errorCounts[s->dataFileIndex], 1);
        QCOMPARE(s->questionNumber, std::uint16_t(3));
    }

    // The tenth answer ends a practice series and the ninth does not: a series
    // that ended one question early would pass a test of the tenth alone.
    void theLastQuestionEndsTheSeries_data()
    {
        // The four outcome flags are exclusive: each row expects exactly one of endSeriesNow,
        // showAnswerThenEnd, nextItemNow and showAnswerThenNext.
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("now");
        QTest::addColumn<bool>("ends");
        QTest::newRow("10th right: at once") << 10 << "an" << true << true;
        QTest::newRow("10th wrong: after the answer") << 10 << "" << false << true;
        QTest::newRow("9th right: the next item") << 9 << "an" << true << false;
        QTest::newRow("9th wrong: the answer, then the next item") << 9 << "" << false << false;
    }
    void theLastQuestionEndsTheSeries()
    {
        QFETCH(int, question);
        QFETCH(QString, answer);
        QFETCH(bool, now);
        QFETCH(bool, ends);
        open(QStringLiteral("BRL31031.DAT"), 12);
        FillInSeries series(*s, 31031);
        series.start();
        Outcome o;
        // Every question before the chosen one is answered right, so only the last judgement
        // varies between rows.
        for (int i = 1; i <= question; ++i) {
            series.nextItem();
            o = series.judgeFirstGap(i < question ? QStringLiteral("an") : answer);
        }
        QCOMPARE(o.endSeriesNow, ends && now);
        QCOMPARE(o.showAnswerThenEnd, ends && !now);
        QCOMPARE(o.nextItemNow, !ends && now);
        QCOMPARE(o.showAnswerThenNext, !ends && !now);
    }

    // A two-gap item is right only when both gaps are; it counts once, and a
    // wrong item always goes into the error queue, also when only its first
    // gap was wrong. In a normal series each wrong gap queues the item; a
    // program whose first box does not queue by itself (35101, do/does)
    // queues the item once, when its second gap decides it.
    void twoGapItemsCountOnce_data()
    {
        // For each program, four rows cover right and wrong on each gap. The counts are what the
        // counters and queue must show after the item's second gap.
        QTest::addColumn<int>("program");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("queued");
        QTest::addColumn<bool>("squareWrong");
        for (const int program : {35105, 35101}) {
            // The lambda prefixes the row name with the program and streams the program column
            // first; it returns the QTestData reference so the other columns can follow.
            const auto row = [program](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(program).arg(QLatin1String(name)))) << program;
            };
            row("both right") << "Does" << "play" << 1 << 0 << 0 << false;
            row("first wrong") << "Do" << "play" << 0 << 1 << 1 << true;
            row("second wrong") << "Does" << "plays" << 0 << 1 << 1 << true;
            // Example: with both gaps wrong, 35105 queues the item once per wrong gap, so twice,
            // while 35101 queues it once. In both cases the wrong count rises by one only.
            row("both wrong") << "Do" << "plays" << 0 << 1 << (program == 35101 ? 1 : 2) << true;
        }
    }
    void twoGapItemsCountOnce()
    {
        QFETCH(int, program);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, correct);
        QFETCH(int, wrong);
        QFETCH(int, queued);
        QFETCH(bool, squareWrong);
        // The %1 goes into the model line, so each item's model differs while all share the same
        // answer line with the answers "Does" and "play".
        open(QStringLiteral("BRL%1.DAT").arg(program), 12, 0, QStringLiteral("He <plays> football %1.#<Does> he <play> football?"));
        FillInSeries series(*s, program);
        series.start();
        series.nextItem();
        // The item number is read before judging, because queue entries record it and are compared
        // against it below.
        const int item = series.currentItem().number();
        const Outcome o1 = series.judgeFirstGap(first);
        // The first gap never decides the item: the series asks for the second part and does not
        // move the progress square.
        QVERIFY(o1.askNextPart && !o1.advanceSquare);
        const Outcome o2 = series.judgeSecondGap(second);
        QCOMPARE(s->correctCount, correct);
        QCOMPARE(s->wrongCount, wrong);
        QCOMPARE(s->errorCounts[s->dataFileIndex], queued);
        QCOMPARE(series.errorsQueued(), queued > 0);
        // The error queue is indexed from 1, so every queued entry for this item sits in slots 1
        // to queued.
        for (int i = 1; i <= queued; ++i)
            QCOMPARE(s->errorQueue[i].itemNo, item);
        QVERIFY(o2.advanceSquare);
        QCOMPARE(o2.markSquareWrong, squareWrong);
        // A wrong gap keeps the expected answers on screen before the next item.
        QCOMPARE(o2.nextItemNow, correct == 1);
        QCOMPARE(o2.showAnswerThenNext, correct == 0);
    }

    // Correcting errors moves a two-gap item on once, when it is decided: a
    // right item leaves the queue, a wrong one goes to its end, and the
    // other queued items stay as they were.
    void aCorrectedTwoGapItemMovesOnOnce_data()
    {
        // Each row starts from the queue {2, 3} and lists the item numbers expected in the queue
        // after item 2 has been corrected.
        QTest::addColumn<int>("program");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QList<int>>("queueAfter");
        for (const int program : {35105, 35101}) {
            const auto row = [program](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(program).arg(QLatin1String(name)))) << program;
            };
            // Example: a right item 2 leaves the queue, so {2, 3} becomes {3}; every wrong case
            // moves it to the end, giving {3, 2} with no second copy even when both gaps were
            // wrong.
            row("both right") << "Does" << "play" << QList<int>{3};
            row("first wrong") << "Do" << "play" << QList<int>{3, 2};
            row("second wrong") << "Does" << "plays" << QList<int>{3, 2};
            row("both wrong") << "Do" << "plays" << QList<int>{3, 2};
        }
    }
    void aCorrectedTwoGapItemMovesOnOnce()
    {
        QFETCH(int, program);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QList<int>, queueAfter);
        open(QStringLiteral("BRL%1.DAT").arg(program), 12, 0, QStringLiteral("He <plays> football %1.#<Does> he <play> football?"));
        const int f = s->dataFileIndex;
        FillInSeries series(*s, program);
        series.start();
        // Queue entries pair an item number with a data file index. They are written directly
        // after start so that correctErrors finds two queued items for this file.
        s->errorQueue[1] = {2, f};
        s->errorQueue[2] = {3, f};
        s->errorCounts[f] = 2;
        series.correctErrors();
        series.nextItem();
        // Correction serves the oldest queued item first, which is item 2.
        QCOMPARE(series.currentItem().number(), 2);
        series.judgeFirstGap(first);
        series.judgeSecondGap(second);
        QCOMPARE(s->errorCounts[f], int(queueAfter.size()));
        for (int i = 0; i < queueAfter.size(); ++i)
            QCOMPARE(s->errorQueue[i + 1].itemNo, queueAfter[i]);
        // The slot just past the last expected entry must hold item number 0, showing that no
        // stale or duplicate entry was left behind.
        QCOMPARE(s->errorQueue[int(queueAfter.size()) + 1].itemNo, 0);
    }

    // A correction series takes at most ten queued items, also in a diagnosis
    // practice, whose own series are twenty long. A right answer takes the item
    // out of the queue; a wrong one sends it to the back, so that the next
    // queued item follows and the queue does not grow.
    void correctingErrors_data()
    {
        QTest::addColumn<int>("runMode");
        QTest::addColumn<int>("wrongAnswers");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("correctedRight");
        // The expected length is the number queued, capped at ten: 3 queued gives 3, and 15 gives
        // 10 in both modes.
        QTest::newRow("3 queued") << int(RunMode::Practice) << 3 << 3 << true;
        QTest::newRow("15 queued") << int(RunMode::Practice) << 15 << 10 << true;
        QTest::newRow("15 queued in a diagnosis practice") << int(RunMode::FirstPractice) << 15 << 10 << true;
        QTest::newRow("3 queued, the first corrected wrong") << int(RunMode::Practice) << 3 << 3 << false;
    }
    void correctingErrors()
    {
        QFETCH(int, runMode);
        QFETCH(int, wrongAnswers);
        QFETCH(int, length);
        QFETCH(bool, correctedRight);
        // Forty items give enough distinct items for 15 wrong answers spread over two series.
        open(QStringLiteral("BRL31031.DAT"), 40, runMode);
        FillInSeries series(*s, 31031);
        series.start();
        QList<int> wrongItems;
        for (int i = 0; i < wrongAnswers; ++i) {
            // Fifteen wrong answers do not fit in one ten-question practice series, so once the
            // question number passes the series length the series is continued to keep answering
            // wrong.
            if (s->questionNumber > s->seriesLength)
                QVERIFY(series.continueSeries());
            series.nextItem();
            wrongItems << series.currentItem().number();
            series.judgeFirstGap(QStringLiteral("wrong"));
        }
        // The current series is finished with right answers so that correctErrors is called at a
        // series' end, as it would be from the screen.
        while (s->questionNumber <= s->seriesLength) {
            series.nextItem();
            series.judgeFirstGap(QStringLiteral("an"));
        }
        series.correctErrors();
        QVERIFY(s->correctionMode);
        QCOMPARE(s->seriesLength, length);
        series.nextItem();
        QCOMPARE(series.currentItem().number(), wrongItems.first()); // the oldest error first
        series.judgeFirstGap(correctedRight ? QStringLiteral("an") : QStringLiteral("wrong"));
        // A right correction removes one entry, for example 3 queued become 2; a wrong one sends
        // the item to the back, so the count stays 3.
        QCOMPARE(s->errorCounts[s->dataFileIndex], correctedRight ? wrongAnswers - 1 : wrongAnswers);
        series.nextItem();
        // In both cases the second oldest error comes next: a wrong answer moved the first item
        // behind the others instead of serving it again.
        QCOMPARE(series.currentItem().number(), wrongItems[1]);
    }

    // An item that became broken after it was queued (the file was edited
    // during the run) leaves the queue, named once; the next queued item
    // follows, and with the queue empty the file's own order.
    void aBrokenQueuedItemLeavesTheQueue()
    {
        open(QStringLiteral("BRL31031.DAT"), 3);
        const int f = s->dataFileIndex;
        FillInSeries series(*s, 31031);
        series.start();
        s->errorQueue[1] = {2, f};
        s->errorQueue[2] = {3, f};
        s->errorCounts[f] = 2;
        // The file is rewritten after items 2 and 3 were queued, and item 2 now has three gaps,
        // which the one-gap layout of this program cannot take.
        tree->writeLines(QStringLiteral("pc/DATA/BRL31031.DAT"),
                         {QStringLiteral("$Heading"), services::scrambleLine(QStringLiteral("It is <an> egg.")),
                          services::scrambleLine(QStringLiteral("Now <three> <gaps> <here>.")),
                          services::scrambleLine(QStringLiteral("It is <an> owl."))});
        series.correctErrors();
        QVERIFY(s->correctionMode);
        // nextItem skips the broken item 2, drops it from the queue and serves item 3 instead,
        // leaving one queued entry.
        const FillInItem &item = series.nextItem();
        QVERIFY(series.hasItem());
        QCOMPARE(item.answerLine, QStringLiteral("It is <an> owl."));
        QCOMPARE(s->errorCounts[f], 1);
        QCOMPARE(s->errorQueue[1].itemNo, 3);
        QCOMPARE(msgs->recorded.texts().size(), 1);
        QVERIFY(msgs->recorded.texts()[0].contains(QStringLiteral("rad 3: svarsraden har 3 luckor")));

        series.judgeFirstGap(QStringLiteral("an")); // right: out of the queue
        QCOMPARE(s->errorCounts[f], 0);
        series.nextItem();
        QVERIFY(series.hasItem());
        // With the queue empty the series takes items in the file's own order, and the broken item
        // must still not be served.
        QVERIFY(services::unscrambleLine(series.currentItem().storedLine()) != QStringLiteral("Now <three> <gaps> <here>."));
        // Reading past the broken item again adds no second message; it is named only once.
        QCOMPARE(msgs->recorded.texts().size(), 1);
    }

    // Every read of an item runs through the file from its start: a file of
    // many broken items is read through once to name them, not once for each.
    void manyBrokenItemsAreNotReadAgain()
    {
        QStringList lines{QStringLiteral("$Heading")};
        // 400 items with too many gaps, each padded with 4000 characters, make the file large
        // enough that reading it once per broken item would blow the time limit below.
        for (int i = 1; i <= 400; ++i)
            lines << services::scrambleLine(QStringLiteral("<%1> <too> <many> gaps ").arg(i) + QString(4000, QLatin1Char('x')));
        lines << services::scrambleLine(QStringLiteral("It is <an> owl."));
        tree->writeLines(QStringLiteral("pc/DATA/BRL31031.DAT"), lines);
        // The file is set up by hand rather than through open, because open would write its own
        // twelve items.
        s->currentDataFile = QStringLiteral("BRL31031.DAT");
        QVERIFY(services::checkDataFile(*s, s->currentDataFile));
        FillInSeries series(*s, 31031);
        series.start();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 3; ++i) {
            // Only the last line is usable, so every nextItem must return the owl item.
            QCOMPARE(series.nextItem().answerLine, QStringLiteral("It is <an> owl."));
            series.judgeFirstGap(QStringLiteral("an"));
        }
        // Three reads of this file must take under 1500 ms together; QVERIFY2 prints the measured
        // time when they do not.
        QVERIFY2(clock.elapsed() < 1500, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
        QCOMPARE(msgs->recorded.texts().size(), 1);
        // All 400 broken lines give a single message. It names some of them and sums up the rest;
        // 380 left over means 20 were named.
        QVERIFY(msgs->recorded.texts()[0].contains(QStringLiteral("… och 380 rader till")));
    }

    void continueResumesOrStartsAgain()
    {
        open(QStringLiteral("BRL31031.DAT"), 12);
        FillInSeries series(*s, 31031);
        series.start();
        for (int i = 0; i < 4; ++i) {
            series.nextItem();
            series.judgeFirstGap(QStringLiteral("an"));
        }
        // Halfway through a series continueSeries returns false and keeps the position and the
        // count of right answers.
        QVERIFY(!series.continueSeries()); // paused at question 5
        QCOMPARE(s->questionNumber, std::uint16_t(5));
        QCOMPARE(s->correctCount, 4);
        while (s->questionNumber <= s->seriesLength) {
            series.nextItem();
            series.judgeFirstGap(QStringLiteral("an"));
        }
        // After a full series it returns true and starts a new one from question 1 with the counts
        // at zero.
        QVERIFY(series.continueSeries());
        QCOMPARE(s->questionNumber, std::uint16_t(1));
        QCOMPARE(s->correctCount, 0);
    }

    void praiseForEightRightNotSeven_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("praised");
        QTest::newRow("8 of 10") << 8 << true;
        QTest::newRow("7 of 10") << 7 << false;
    }
    void praiseForEightRightNotSeven()
    {
        QFETCH(int, right);
        QFETCH(bool, praised);
        // The praise file holds one line; its '#' parts become separate lines of the praise, which
        // is expected to end with an empty third entry.
        tree->writeLines(QStringLiteral("pc/DATA/REOM9013.LOV"), {QStringLiteral("Good work!#Only two wrong.")});
        // The praise table is indexed from 1; one entry means that file is always the one chosen.
        s->praiseFileTable[1] = QStringLiteral("REOM9013.LOV");
        s->praiseFileCount = 1;
        open(QStringLiteral("BRL31031.DAT"), 12);
        FillInSeries series(*s, 31031);
        series.start();
        for (int i = 0; i < 10; ++i) {
            series.nextItem();
            // Wrong answers use "x", which never matches "an", so exactly `right` of the ten are
            // right.
            series.judgeFirstGap(i < right ? QStringLiteral("an") : QStringLiteral("x"));
        }
        const QString lastAsked = series.currentItem().field(1);
        // A practice series finishes without a protocol, so nullptr is passed.
        const Ending e = series.finish(nullptr, 800);
        QCOMPARE(!e.praise.isEmpty(), praised);
        if (praised)
            QCOMPARE(e.praise, (QStringList{"Good work!", "Only two wrong.", ""}));
        // The praise is read beside the series' item: the last item asked
        // stays the series' own, for its answer on show and its worksheet.
        QCOMPARE(series.currentItem().field(1), lastAsked);
        // Whatever praise is given, the picture number stays within 1 to 26, and a practice offers
        // to correct errors without closing the form.
        QVERIFY(e.picture >= 1 && e.picture <= 26);
        QVERIFY(e.correctErrorsOffered);
        QVERIFY(!e.closeForm);
    }

    void aTestStoresItsResultAndCloses()
    {
        // The test slot selects which entry of the pupil's score and state arrays the result goes
        // to.
        s->currentTestSlot = 14;
        open(QStringLiteral("BRLDI14.DAT"), 20, 2);
        FillInSeries series(*s, 14);
        series.start();
        // Run mode 2 gives a twenty-question series here, not the practice length of ten.
        QCOMPARE(s->seriesLength, 20);
        FakeProtocol protocol;
        for (int i = 0; i < 20; ++i) {
            series.nextItem();
            // i % 4 is zero for i = 0, 4, 8, 12 and 16, so five answers are wrong and fifteen are
            // right, which is the score expected below.
            series.judgeFirstGap(i % 4 ? QStringLiteral("an") : QStringLiteral("x"));
        }
        const Ending e = series.finish(&protocol, 800);
        QVERIFY(e.closeForm);
        QCOMPARE(s->currentPupil.score[14], 15);
        QCOMPARE(int(s->currentPupil.state[14]), int(diagnosis::Test));
        // Finishing the test redraws the protocol exactly once and asks for the form to close.
        QCOMPARE(protocol.redrawn, 1);
    }

    void leavingATestEarlyStoresTheCountReached()
    {
        s->currentTestSlot = 14;
        open(QStringLiteral("BRLDI14.DAT"), 20, 2);
        FillInSeries series(*s, 14);
        series.start();
        FakeProtocol protocol;
        for (int i = 0; i < 5; ++i) {
            series.nextItem();
            series.judgeFirstGap(QStringLiteral("an"));
        }
        // Leaving after five right answers stores 5 as the score, and the slot's state is the
        // practise state rather than the test state.
        series.leave(&protocol);
        QCOMPARE(s->currentPupil.score[14], 5);
        QCOMPARE(int(s->currentPupil.state[14]), int(diagnosis::Practise));
        QVERIFY(protocol.enabled >= 1);
    }

    void twoGoodPracticeSeriesCompleteThePractice()
    {
        s->currentTestSlot = 14;
        // A score from an earlier test is set in advance, to show that completing the practice
        // does not overwrite it.
        s->currentPupil.score[14] = 9;
        open(QStringLiteral("BROVN114.DAT"), 30, 3);
        FillInSeries series(*s, 114);
        series.start();
        FakeProtocol protocol;
        // Each series has twenty questions with the first `right` answers right; it is finished
        // with the protocol so the diagnosis results are written.
        auto runSeries = [&](int right) {
            for (int i = 0; i < 20; ++i) {
                series.nextItem();
                series.judgeFirstGap(i < right ? QStringLiteral("an") : QStringLiteral("x"));
            }
            return series.finish(&protocol, 800);
        };
        Ending e = runSeries(8);
        QVERIFY(!e.closeForm);
        // The first finished practice switches the run mode to the second practice without
        // closing, and continueSeries starts that series.
        QCOMPARE(s->runMode, RunMode::SecondPractice); // "Practice 2" follows
        QVERIFY(series.continueSeries());
        e = runSeries(8);
        QVERIFY(e.closeForm);
        QCOMPARE(int(s->currentPupil.state[14]), int(diagnosis::Test));
        QCOMPARE(s->currentPupil.score[14], 9); // the score and moment stay
        QVERIFY(s->practiseCompleted);
        // Completing the practice writes the slot's protocol cell, hides one protocol element and
        // returns the run mode to Test.
        QCOMPARE(protocol.cells[14], QStringLiteral("    Test"));
        QCOMPARE(protocol.hidden, 1);
        QCOMPARE(s->runMode, RunMode::Test);
    }

    void worksheetLines_data()
    {
        // Each row gives the expected question and answer lines for the item printed with the
        // prefix "   1. ". Items the computer picked get longer blanks than items chosen by hand.
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("byComputer");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("one gap")
            << 1 << "I <can't> swim." << false << QStringList{"   1. I  ______ swim."} << QStringList{"   1. I <can't> swim."};
        QTest::newRow("short answer gets at least four")
            << 1 << "It is <an> apple." << false << QStringList{"   1. It is  _____ apple."} << QStringList{"   1. It is <an> apple."};
        // The model line's marked words print in bold, without brackets; the
        // number stands once, on the model line, whoever chose the item.
        const QString model = QStringLiteral("   1. He ") + worksheets::boldRun(QStringLiteral("plays")) + QStringLiteral(".");
        // The second line starts with the seven-space continuation indent instead of a number, and
        // each gap becomes a blank of underscores set apart by spaces.
        QTest::newRow("two gaps close each blank")
            << 2 << "He <plays>.#<Does> he <play>?" << false
            << QStringList{model, "        ______  he  ______ ?"} << QStringList{model, "       <Does> he <play>?"};
        QTest::newRow("picked by the computer")
            << 2 << "He <plays>.#<Does> he <play>?" << true
            << QStringList{model, "        __________  he  __________ ?"}
            << QStringList{model, "       <Does> he <play>?"};
        QTest::newRow("model line with two marked parts")
            << 2 << "I <have> <been> there.#She <has> <been> there." << false
            << QStringList{"   1. I " + worksheets::boldRun("have") + " " + worksheets::boldRun("been") + " there.",
                           "       She  ______   ______  there."}
            << QStringList{"   1. I " + worksheets::boldRun("have") + " " + worksheets::boldRun("been") + " there.",
                           "       She <has> <been> there."};
        // "No article" prints as the dash the screen shows, not as "<>".
        QTest::newRow("no article, picked by the computer")
            << 1 << "I like <> music." << true << QStringList{"   1. I like  ______  music."}
            << QStringList{QString::fromUtf8("   1. I like <–> music.")};
        // An empty gap prints as a blank on the question sheet and as the dash inside brackets on
        // the answer sheet, wherever it stands in the line.
        QTest::newRow("no article, by hand, second gap")
            << 1 << "<The> sun rises in <> east." << false << QStringList{"   1.  ______  sun rises in  ______  east."}
            << QStringList{QString::fromUtf8("   1. <The> sun rises in <–> east.")};
    }
    void worksheetLines()
    {
        QFETCH(int, layout);
        QFETCH(QString, line);
        QFETCH(bool, byComputer);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, answers);
        const WorksheetLines w =
            fillInWorksheetLines(readFillInItem(services::Item::fromStoredLine(line), layout), QStringLiteral("   1. "), byComputer);
        QCOMPARE(w.questions, questions);
        QCOMPARE(w.answers, answers);
    }

    // A sentence far longer than a printed line, with two long gaps: as many
    // lines as it needs, each fitting, its words in order, no gap split, the
    // question and answer lines in pairs.
    void aLongItemTakesAsManyLinesAsItNeeds_data()
    {
        // The same long item is checked with the short blanks used for items chosen by hand and
        // with the longer blanks used for items the computer picked.
        QTest::addColumn<bool>("byComputer");
        QTest::newRow("by hand") << false;
        QTest::newRow("by the computer") << true;
    }
    void aLongItemTakesAsManyLinesAsItNeeds()
    {
        QFETCH(bool, byComputer);
        const QString walk = QStringLiteral("we walked all the way down to the old harbour where the fishing boats come in");
        // The walk text appears twice, so the sentence runs far past one printed line. Its gaps
        // sit near the start and near the end.
        const QString line = QStringLiteral("Last summer <my grandparents and I> ") + walk + QStringLiteral(" and then ") + walk
            + QStringLiteral(" before <we had lunch together> at the little cafe by the beach.");
        const WorksheetLines w =
            fillInWorksheetLines(readFillInItem(services::Item::fromStoredLine(line), 1), QStringLiteral("   1. "), byComputer);
        QVERIFY(w.answers.size() >= 3);
        QCOMPARE(w.questions.size(), w.answers.size());
        QStringList text;
        for (int i = 0; i < w.answers.size(); ++i) {
            // Only the first printed line carries the item number; every later line starts with
            // seven spaces.
            const QString lead = i == 0 ? QStringLiteral("   1. ") : QString(7, QLatin1Char(' '));
            for (const QString *printed : {&w.questions[i], &w.answers[i]}) {
                QVERIFY2(printed->startsWith(lead), qPrintable(*printed));
                QVERIFY2(worksheets::fitsOnLine(*printed), qPrintable(*printed));
            }
            // No answer line begins with a space after its lead, so a break never leaves a space
            // at the start of a line.
            QVERIFY(w.answers[i].at(lead.size()) != QLatin1Char(' '));
            // Matching bracket counts on each line show that no gap is split across two lines, and
            // the blank count shows the question line has one blank per gap.
            QCOMPARE(w.answers[i].count(QLatin1Char('<')), w.answers[i].count(QLatin1Char('>')));
            QCOMPARE(w.questions[i].count(QStringLiteral(" _")), w.answers[i].count(QLatin1Char('<')));
            text << w.answers[i].mid(lead.size());
        }
        // Joining the answer lines with single spaces must give back the stored line exactly, so
        // wrapping only breaks at spaces and drops or reorders nothing.
        QCOMPARE(text.join(QLatin1Char(' ')), line);
    }

    // Every item of every installed fill-in file, chosen by hand and by the
    // computer, with the narrowest and the widest item number: every line
    // prints within the page, the number stands once, on the item's first
    // line, and the two lists get the same number of lines.
    void everyInstalledItemFitsTheSheet()
    {
        ProgramState material;
        // The check runs over the built material; it fails if that material cannot be started.
        QVERIFY(startOnBuiltMaterial(material));
        // From the left margin to the paper's edge, in points.
        const qreal printable = (worksheets::kPageWidthMm - worksheets::kTextLeftMm) * 72.0 / 25.4;
        const QString seven(worksheets::kContinuationIndent, QLatin1Char(' '));
        int files = 0;
        int items = 0;
        qreal widest = 0;
        QString widestLine;
        QStringList faults;
        for (int f = 1; f <= material.dataFileCount; ++f) {
            const QString name = material.dataFileTable[f];
            // A layout of 0 marks a program that is not a fill-in program, and its file is
            // skipped.
            const int layout = core::fillInLayout(core::programNumberOf(name));
            if (layout == 0)
                continue;
            ++files;
            services::forEachItem(material, name, [&](int item, int, const QString &text) {
                ++items;
                const FillInItem fillIn = readFillInItem(services::Item::fromStoredLine(text), layout);
                // Item numbers 1 and 9999 give the narrowest and the widest number prefix, so both
                // line widths are tried for every item.
                for (const int number : {1, 9999}) {
                    const QString prefix = worksheets::itemPrefix(number);
                    for (const bool byComputer : {false, true}) {
                        const WorksheetLines w = fillInWorksheetLines(fillIn, prefix, byComputer);
                        const QString where = QStringLiteral("%1 item %2%3: ").arg(name).arg(item).arg(byComputer ? QStringLiteral(" (Klart)") : QString());
                        // Faults are collected instead of failing at once, so one run reports
                        // every item that does not fit.
                        if (w.questions.size() != w.answers.size() || w.questions.isEmpty())
                            faults << where + QStringLiteral("%1 question lines, %2 answer lines").arg(w.questions.size()).arg(w.answers.size());
                        for (const QStringList *list : {&w.questions, &w.answers}) {
                            for (int i = 0; i < list->size(); ++i) {
                                const QString &line = list->at(i);
                                if (!line.startsWith(i == 0 ? prefix : seven))
                                    faults << where + QStringLiteral("line %1 starts wrong: ").arg(i + 1) + line;
                                const qreal width = worksheets::printedWidthPoints(line);
                                if (width > widest) {
                                    widest = width;
                                    widestLine = where + line;
                                }
                                if (width > printable)
                                    faults << where + QStringLiteral("%1 pt: ").arg(width, 0, 'f', 0) + line;
                            }
                        }
                    }
                }
            });
        }
        // The widest line found is logged even when all lines fit, which shows how much room is
        // left on the page.
        qInfo("%d fill-in files, %d items; widest line %.0f pt of %.0f: %s", files, items, widest, printable, qPrintable(widestLine));
        // Requiring at least thirty fill-in files stops an empty or wrongly built material from
        // passing without any checks.
        QVERIFY(files >= 30);
        // At most the first forty faults are printed, after the total count.
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults:\n").arg(faults.size()) + faults.mid(0, 40).join(u'\n')));
    }

    void rules_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<bool>("rulesButton");
        QTest::addColumn<bool>("lamp");
        QTest::addColumn<bool>("swedish");
        QTest::addColumn<int>("page");
        // The page column is the rules page a program opens; it can differ from the program
        // number, as for 32015, and is 0 when no Rules button is offered.
        QTest::newRow("31021") << 31021 << false << false << false << 0;
        QTest::newRow("31061") << 31061 << true << true << false << 31061;
        QTest::newRow("32015") << 32015 << true << true << false << 32010;
        QTest::newRow("34041") << 34041 << true << false << false << 34100;
        QTest::newRow("35043") << 35043 << true << true << false << 35040;
        QTest::newRow("35112") << 35112 << true << false << true << 35110;
        QTest::newRow("35116") << 35116 << true << false << true << 35110;
        QTest::newRow("36014") << 36014 << true << true << false << 36100;
        // A diagnosis test slot number offers no rules, lamp or Swedish captions.
        QTest::newRow("test 20") << 20 << false << false << false << 0;
    }
    void rules()
    {
        QFETCH(int, program);
        QFETCH(bool, rulesButton);
        QFETCH(bool, lamp);
        QFETCH(bool, swedish);
        QFETCH(int, page);
        QCOMPARE(core::offersRulesButton(program), rulesButton);
        QCOMPARE(core::offersLamp(program), lamp);
        QCOMPARE(core::usesSwedishCaptions(program), swedish);
        QCOMPARE(core::rulesPageOf(program), page);
    }
};

// QTEST_MAIN supplies main for this test class, and the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestFillInSeries)
#include "tst_fillinseries.moc"
