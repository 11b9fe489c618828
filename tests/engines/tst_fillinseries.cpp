#include "FakeProtocol.h"
#include "TestSupport.h"
#include "diagnosis/DiagnosisRules.h"
#include "engines/FillInRules.h"
#include "engines/FillInSeries.h"
#include "engines/FillInWorksheet.h"
#include "services/DataFiles.h"
#include "services/RandomDraws.h"
#include "services/Scrambling.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace engines;

class TestFillInSeries : public QObject, public TestFixture
{
    Q_OBJECT

    // A fill-in file of `items` one-gap items "Item n <an> x." (answer "an"), opened as a leaf opens it.
    void open(const QString &name, int items, int runMode = 0, const QString &itemText = QStringLiteral("Item %1: it is <an> apple."))
    {
        QStringList lines{QStringLiteral("$Heading"), QString::fromUtf8("$§Skriv."), QStringLiteral("$%Fill in.")};
        for (int i = 1; i <= items; ++i)
            lines << services::kryptrad(itemText.arg(i));
        tree->writeLines(QStringLiteral("pc/DATA/") + name, lines);
        s->RunMode = static_cast<RunMode>(runMode);
        s->CurrentDataFile = name;
        QVERIFY(services::Kolla(*s, name));
    }

private slots:
    void init()
    {
        freshFixture();
        s->ProgramFolder = tree->path(QStringLiteral("pc"));
        services::InitRandomState(*s);
        s->DataFileIndex = 1;
    }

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
        services::str_postarray(*s, line);
        const FillInItem item = readFillInItem(*s, layout);
        QCOMPARE(item.answerLine, answerLine);
        QCOMPARE(item.gapCount, gaps);
        QCOMPARE(item.answers[0], answers[0]);
        QCOMPARE(item.answers[1], answers[1]);
        QCOMPARE(item.helps, helps);
    }

    void rightMovesOnWrongShowsTheAnswer()
    {
        open(QStringLiteral("BRL31031.DAT"), 12);
        FillInSeries series(*s, 31031);
        series.start();
        series.nextItem();
        Outcome o = series.judgeFirstGap(QStringLiteral("an"));
        QVERIFY(o.right && o.nextItemNow && o.advanceSquare && !o.markSquareWrong);
        QCOMPARE(s->CorrectCount, 1);
        series.nextItem();
        o = series.judgeFirstGap(QStringLiteral("a"));
        QVERIFY(!o.right && o.showAnswerThenNext && o.markSquareWrong && !o.nextItemNow);
        QCOMPARE(s->WrongCount, 1);
        QCOMPARE(s->ErrorCounts[s->DataFileIndex], 1);
        QCOMPARE(s->QuestionNumber, std::uint16_t(3));
    }

    void theLastQuestionEndsTheSeries_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("now");
        QTest::newRow("right: at once") << "an" << true;
        QTest::newRow("wrong: after the answer") << "" << false;
    }
    void theLastQuestionEndsTheSeries()
    {
        QFETCH(QString, answer);
        QFETCH(bool, now);
        open(QStringLiteral("BRL31031.DAT"), 12);
        FillInSeries series(*s, 31031);
        series.start();
        Outcome o;
        for (int i = 0; i < 10; ++i) {
            series.nextItem();
            o = series.judgeFirstGap(i < 9 ? QStringLiteral("an") : answer);
        }
        QCOMPARE(o.endSeriesNow, now);
        QCOMPARE(o.showAnswerThenEnd, !now);
        QVERIFY(!o.nextItemNow && !o.showAnswerThenNext);
    }

    void twoGapItemsCountOnce_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("queued");
        QTest::addColumn<bool>("squareWrong");
        QTest::newRow("both right") << "Does" << "play" << 1 << 0 << 0 << false;
        QTest::newRow("first wrong") << "Do" << "play" << 0 << 1 << 1 << true;
        QTest::newRow("second wrong") << "Does" << "plays" << 0 << 1 << 1 << true;
        QTest::newRow("both wrong") << "Do" << "plays" << 0 << 1 << 2 << true;
    }
    void twoGapItemsCountOnce()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, correct);
        QFETCH(int, wrong);
        QFETCH(int, queued);
        QFETCH(bool, squareWrong);
        open(QStringLiteral("BRL35101.DAT"), 12, 0, QStringLiteral("He <plays> football %1.#<Does> he <play> football?"));
        FillInSeries series(*s, 35105); // layout 2, queues the first box
        series.start();
        series.nextItem();
        const Outcome o1 = series.judgeFirstGap(first);
        QVERIFY(o1.askSecondGap && !o1.advanceSquare);
        const Outcome o2 = series.judgeSecondGap(second);
        QCOMPARE(s->CorrectCount, correct);
        QCOMPARE(s->WrongCount, wrong);
        QCOMPARE(s->ErrorCounts[s->DataFileIndex], queued);
        QVERIFY(o2.advanceSquare);
        QCOMPARE(o2.markSquareWrong, squareWrong);
        // A wrong gap keeps the expected answers on screen before the next item.
        QCOMPARE(o2.nextItemNow, correct == 1);
        QCOMPARE(o2.showAnswerThenNext, correct == 0);
    }

    void program35101DoesNotQueueTheFirstBox()
    {
        open(QStringLiteral("BRL35101.DAT"), 12, 0, QStringLiteral("He <plays> football %1.#<Does> he <play> football?"));
        FillInSeries series(*s, 35101);
        series.start();
        series.nextItem();
        series.judgeFirstGap(QStringLiteral("Do"));
        series.judgeSecondGap(QStringLiteral("play"));
        QCOMPARE(s->ErrorCounts[s->DataFileIndex], 0);
        QVERIFY(!series.errorsQueued());
    }

    void correctingErrors_data()
    {
        QTest::addColumn<int>("wrongAnswers");
        QTest::addColumn<int>("length");
        QTest::newRow("3 queued") << 3 << 3;
        QTest::newRow("15 queued") << 15 << 10;
    }
    void correctingErrors()
    {
        QFETCH(int, wrongAnswers);
        QFETCH(int, length);
        open(QStringLiteral("BRL31031.DAT"), 40);
        FillInSeries series(*s, 31031);
        series.start();
        QList<int> wrongItems;
        for (int i = 0; i < wrongAnswers; ++i) {
            if (s->QuestionNumber > s->SeriesLength)
                QVERIFY(series.continueSeries());
            series.nextItem();
            wrongItems << s->CurrentLineNumber;
            series.judgeFirstGap(QStringLiteral("wrong"));
        }
        while (s->QuestionNumber <= s->SeriesLength) {
            series.nextItem();
            series.judgeFirstGap(QStringLiteral("an"));
        }
        series.correctErrors();
        QVERIFY(s->CorrectionMode);
        QCOMPARE(s->SeriesLength, length);
        series.nextItem();
        QCOMPARE(s->ErrorItemNo, wrongItems.first()); // the oldest error first
        series.judgeFirstGap(QStringLiteral("an"));
        QCOMPARE(s->ErrorCounts[s->DataFileIndex], wrongAnswers - 1);
    }

    // An item that became broken after it was queued (the file was edited
    // during the run) leaves the queue, named once; the next queued item
    // follows, and with the queue empty the file's own order.
    void aBrokenQueuedItemLeavesTheQueue()
    {
        open(QStringLiteral("BRL31031.DAT"), 3);
        const int f = s->DataFileIndex;
        FillInSeries series(*s, 31031);
        series.start();
        s->ErrorQueue[1] = {2, f};
        s->ErrorQueue[2] = {3, f};
        s->ErrorCounts[f] = 2;
        tree->writeLines(QStringLiteral("pc/DATA/BRL31031.DAT"),
                         {QStringLiteral("$Heading"), services::kryptrad(QStringLiteral("It is <an> egg.")),
                          services::kryptrad(QStringLiteral("Now <three> <gaps> <here>.")),
                          services::kryptrad(QStringLiteral("It is <an> owl."))});
        series.correctErrors();
        QVERIFY(s->CorrectionMode);
        const FillInItem &item = series.nextItem();
        QVERIFY(series.hasItem());
        QCOMPARE(item.answerLine, QStringLiteral("It is <an> owl."));
        QCOMPARE(s->ErrorCounts[f], 1);
        QCOMPARE(s->ErrorQueue[1].itemNo, 3);
        QCOMPARE(msgs->recorded.texts().size(), 1);
        QVERIFY(msgs->recorded.texts()[0].contains(QStringLiteral("rad 3: svarsraden har 3 luckor")));

        series.judgeFirstGap(QStringLiteral("an")); // right: out of the queue
        QCOMPARE(s->ErrorCounts[f], 0);
        series.nextItem();
        QVERIFY(series.hasItem());
        QVERIFY(services::dekryptrad(s->CurrentLine) != QStringLiteral("Now <three> <gaps> <here>."));
        QCOMPARE(msgs->recorded.texts().size(), 1);
    }

    // Every read of an item runs through the file from its start: a file of
    // many broken items is read through once to name them, not once for each.
    void manyBrokenItemsAreNotReadAgain()
    {
        QStringList lines{QStringLiteral("$Heading")};
        for (int i = 1; i <= 400; ++i)
            lines << services::kryptrad(QStringLiteral("<%1> <too> <many> gaps ").arg(i) + QString(4000, QLatin1Char('x')));
        lines << services::kryptrad(QStringLiteral("It is <an> owl."));
        tree->writeLines(QStringLiteral("pc/DATA/BRL31031.DAT"), lines);
        s->CurrentDataFile = QStringLiteral("BRL31031.DAT");
        QVERIFY(services::Kolla(*s, s->CurrentDataFile));
        FillInSeries series(*s, 31031);
        series.start();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(series.nextItem().answerLine, QStringLiteral("It is <an> owl."));
            series.judgeFirstGap(QStringLiteral("an"));
        }
        QVERIFY2(clock.elapsed() < 1500, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
        QCOMPARE(msgs->recorded.texts().size(), 1);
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
        QVERIFY(!series.continueSeries()); // paused at question 5
        QCOMPARE(s->QuestionNumber, std::uint16_t(5));
        QCOMPARE(s->CorrectCount, 4);
        while (s->QuestionNumber <= s->SeriesLength) {
            series.nextItem();
            series.judgeFirstGap(QStringLiteral("an"));
        }
        QVERIFY(series.continueSeries());
        QCOMPARE(s->QuestionNumber, std::uint16_t(1));
        QCOMPARE(s->CorrectCount, 0);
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
        tree->writeLines(QStringLiteral("pc/DATA/REOM9013.LOV"), {QStringLiteral("Good work!#Only two wrong.")});
        s->PraiseFileTable[1] = QStringLiteral("REOM9013.LOV");
        s->PraiseFileCount = 1;
        open(QStringLiteral("BRL31031.DAT"), 12);
        FillInSeries series(*s, 31031);
        series.start();
        for (int i = 0; i < 10; ++i) {
            series.nextItem();
            series.judgeFirstGap(i < right ? QStringLiteral("an") : QStringLiteral("x"));
        }
        const Ending e = series.finish(nullptr, 800);
        QCOMPARE(!e.praise.isEmpty(), praised);
        if (praised)
            QCOMPARE(e.praise, (QStringList{"Good work!", "Only two wrong.", ""}));
        QVERIFY(e.picture >= 1 && e.picture <= 26);
        QVERIFY(e.correctErrorsOffered);
        QVERIFY(!e.closeForm);
    }

    void aTestStoresItsResultAndCloses()
    {
        s->CurrentTestSlot = 14;
        open(QStringLiteral("BRLDI14.DAT"), 20, 2);
        FillInSeries series(*s, 14);
        series.start();
        QCOMPARE(s->SeriesLength, 20);
        FakeProtocol protocol;
        for (int i = 0; i < 20; ++i) {
            series.nextItem();
            series.judgeFirstGap(i % 4 ? QStringLiteral("an") : QStringLiteral("x"));
        }
        const Ending e = series.finish(&protocol, 800);
        QVERIFY(e.closeForm);
        QCOMPARE(s->CurrentPupil.score[14], 15);
        QCOMPARE(int(s->CurrentPupil.state[14]), int(diagnosis::Test));
        QCOMPARE(protocol.redrawn, 1);
    }

    void leavingATestEarlyStoresTheCountReached()
    {
        s->CurrentTestSlot = 14;
        open(QStringLiteral("BRLDI14.DAT"), 20, 2);
        FillInSeries series(*s, 14);
        series.start();
        FakeProtocol protocol;
        for (int i = 0; i < 5; ++i) {
            series.nextItem();
            series.judgeFirstGap(QStringLiteral("an"));
        }
        series.leave(&protocol);
        QCOMPARE(s->CurrentPupil.score[14], 5);
        QCOMPARE(int(s->CurrentPupil.state[14]), int(diagnosis::Practise));
        QVERIFY(protocol.enabled >= 1);
    }

    void twoGoodPracticeSeriesCompleteThePractice()
    {
        s->CurrentTestSlot = 14;
        s->CurrentPupil.score[14] = 9;
        open(QStringLiteral("BROVN114.DAT"), 30, 3);
        FillInSeries series(*s, 114);
        series.start();
        FakeProtocol protocol;
        auto runSeries = [&](int right) {
            for (int i = 0; i < 20; ++i) {
                series.nextItem();
                series.judgeFirstGap(i < right ? QStringLiteral("an") : QStringLiteral("x"));
            }
            return series.finish(&protocol, 800);
        };
        Ending e = runSeries(8);
        QVERIFY(!e.closeForm);
        QCOMPARE(s->RunMode, RunMode::SecondPractice); // "Practise 2" follows
        QVERIFY(series.continueSeries());
        e = runSeries(8);
        QVERIFY(e.closeForm);
        QCOMPARE(int(s->CurrentPupil.state[14]), int(diagnosis::Test));
        QCOMPARE(s->CurrentPupil.score[14], 9); // the score and moment stay
        QVERIFY(s->PractiseCompleted);
        QCOMPARE(protocol.cells[14], QStringLiteral("    Test"));
        QCOMPARE(protocol.hidden, 1);
        QCOMPARE(s->RunMode, RunMode::Test);
    }

    void worksheetLines_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("byComputer");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("one gap")
            << 1 << "I <can't> swim." << false << QStringList{"   1. I  ______ swim."} << QStringList{"   1. I <can't> swim."};
        QTest::newRow("short answer gets at least four")
            << 1 << "It is <an> apple." << false << QStringList{"   1. It is  _____ apple."} << QStringList{"   1. It is <an> apple."};
        QTest::newRow("two gaps close each blank")
            << 2 << "He <plays>.#<Does> he <play>?" << false
            << QStringList{"   1. He <plays>.", "   1.  ______  he  ______ ?"} << QStringList{"   1. He <plays>.", "   1. <Does> he <play>?"};
        QTest::newRow("picked by the computer")
            << 2 << "He <plays>.#<Does> he <play>?" << true
            << QStringList{"   1. He <plays>.", "        __________  he  __________ ?"}
            << QStringList{"   1. He <plays>.", "       <Does> he <play>?"};
        QTest::newRow("no article, picked by the computer")
            << 1 << "I like <> music." << true << QStringList{"   1. I like  ______  music."} << QStringList{"   1. I like <> music."};
    }
    void worksheetLines()
    {
        QFETCH(int, layout);
        QFETCH(QString, line);
        QFETCH(bool, byComputer);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, answers);
        services::str_postarray(*s, line);
        const WorksheetLines w = fillInWorksheetLines(*s, readFillInItem(*s, layout), QStringLiteral("   1. "), byComputer);
        QCOMPARE(w.questions, questions);
        QCOMPARE(w.answers, answers);
    }

    void rules_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<bool>("rulesButton");
        QTest::addColumn<bool>("lamp");
        QTest::addColumn<bool>("swedish");
        QTest::addColumn<int>("page");
        QTest::newRow("31021") << 31021 << false << false << false << 0;
        QTest::newRow("31061") << 31061 << true << true << false << 31061;
        QTest::newRow("32015") << 32015 << true << true << false << 32010;
        QTest::newRow("34041") << 34041 << true << false << false << 34100;
        QTest::newRow("35043") << 35043 << true << true << false << 35040;
        QTest::newRow("35112") << 35112 << true << false << true << 35110;
        QTest::newRow("35116") << 35116 << true << false << true << 35110;
        QTest::newRow("36014") << 36014 << true << true << false << 36100;
        QTest::newRow("test 20") << 20 << false << false << false << 0;
    }
    void rules()
    {
        QFETCH(int, program);
        QFETCH(bool, rulesButton);
        QFETCH(bool, lamp);
        QFETCH(bool, swedish);
        QFETCH(int, page);
        QCOMPARE(offersRulesButton(program), rulesButton);
        QCOMPARE(offersLamp(program), lamp);
        QCOMPARE(usesSwedishCaptions(program), swedish);
        QCOMPARE(rulesPageOf(program), page);
    }
};

QTEST_MAIN(TestFillInSeries)
#include "tst_fillinseries.moc"
