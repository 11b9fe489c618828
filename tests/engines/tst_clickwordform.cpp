/*
 * Tests the click-word engine form: each test writes a data file through EngineTest, opens the
 * form on it and drives it with mouse clicks or digit keys, then checks the counters in the shared
 * ProgramState and the form's named child widgets. The local open() adds a two-line header and
 * turns sound off, so only theItemsRecording, which turns it back on, hears anything. Most tests
 * repeat one item twelve times, so the expected answer is known whichever item the series picks.
 * The remaining tests check the explanation texts, the right-click pause, the correction offer by
 * run mode, the translation line, the worksheet key terms and screenshots.
 */
#include "EngineFixture.h"
#include "controls/OptionRow.h"
#include "controls/ProgressSquares.h"
#include "engines/ClickWordForm.h"

#include <QLabel>
#include <QPushButton>

using engines::ClickWordForm;


class TestClickWordForm : public QObject, EngineTest
{
    Q_OBJECT


    std::unique_ptr<ClickWordForm> open(const QString &file, const QStringList &items, RunMode mode = RunMode::Practice)
    {
        // The header is always this two-line pair; `s` is only set once openForm has run, so it is
        // checked before the sound level is changed.
        auto form = openForm<ClickWordForm>(file, {QStringLiteral("$Klicka"), QString::fromUtf8("$§Klicka på rätt svar.")}, items, mode);
        if (s)
            s->soundLevel = 0; // the fixture has no recordings
        return form;
    }
    static OptionButton *option(QWidget *form, int n)
    {
        // Option n, counted from 1, has the object name Panel(n+1), so option 1 is Panel2; Panel1
        // is the bar the tests see on a pause or at the end.
        return child<OptionButton>(form, QStringLiteral("Panel%1").arg(n + 1).toLatin1().constData());
    }
    // The texts of the visible options in button order, skipping any button that is missing or
    // hidden, which shows the order the form laid them out in.
    static QStringList shown(QWidget *form)
    {
        QStringList out;
        // Eight buttons at most are looked at, Panel2 to Panel9.
        for (int n = 1; n <= 8; ++n)
            if (OptionButton *b = option(form, n); b && b->isVisible())
                out << b->text();
        return out;
    }

private slots:
    void init() { freshFixture(); }
    void cleanup() { dropFixture(); }

    // NO before YES; a wrong click lights the right option and says why.
    void aWrongChoiceLightsTheRightOne()
    {
        // The file lists YES before NO, yet the form shows NO first, so option 1 (NO) is the wrong
        // one.
        auto form = open(QStringLiteral("BRL24011.DAT"), QStringList(12, QStringLiteral("bear - hair#YES#NO")));
        QVERIFY(form);
        // A long showing time keeps the wrong-answer display up while the checks below look at it.
        s->answerShowSeconds = 9;
        QCOMPARE(shown(form.get()), (QStringList{QStringLiteral("NO"), QStringLiteral("YES")}));
        QTest::mouseClick(option(form.get(), 1), Qt::LeftButton);
        QCOMPARE(s->wrongCount, 1);
        QVERIFY(option(form.get(), 2)->isLit());
        QVERIFY(!option(form.get(), 1)->isLit());
        auto *why = child<QLabel>(form.get(), "Label7");
        QVERIFY(why->isVisible());
        QCOMPARE(why->text(), QStringLiteral("bear - hair rhyme"));
        QVERIFY(!child<ProgressSquares>(form.get(), "Aster1")->isRight(1));
        QTest::mouseClick(option(form.get(), 2), Qt::LeftButton); // the row waits, no second answer
        // The question number has already moved on with the wrong answer; a correct count of 0
        // shows that the click on the lit option was not taken as an answer.
        QCOMPARE(s->questionNumber, std::uint16_t(2));
        QCOMPARE(s->correctCount, 0);
    }

    // A right answer moves on at once.
    void aRightChoiceMovesOn()
    {
        auto form = open(QStringLiteral("BRL24011.DAT"), QStringList(12, QStringLiteral("bear - hair#YES#NO")));
        QVERIFY(form);
        // Key 2 picks option 2, YES, the right answer.
        QTest::keyClick(form.get(), Qt::Key_2);
        QCOMPARE(s->correctCount, 1);
        QCOMPARE(s->questionNumber, std::uint16_t(2));
        QVERIFY(!child<QLabel>(form.get(), "Label7")->isVisible());
    }

    // 35044 keeps the file's order and takes the right tense from its digit.
    void theTenseRule()
    {
        // The words between angle brackets are the ones asked about, and the digit stands before
        // the first option.
        auto form = open(QStringLiteral("BRL35044.DAT"),
                         QStringList(12, QStringLiteral("I <have seen> it.#3Perfekt#Presens#Imperfekt#Pluskvamperfekt#Futurum")));
        QVERIFY(form);
        QCOMPARE(shown(form.get()), (QStringList{QStringLiteral("Perfekt"), QStringLiteral("Presens"), QStringLiteral("Imperfekt"),
                                                 QStringLiteral("Pluskvamperfekt"), QStringLiteral("Futurum")}));
        // Label5 shows the marked words without their brackets.
        QCOMPARE(child<QLabel>(form.get(), "Label5")->text(), QStringLiteral("have seen"));
        // Option 1, Perfekt, is taken as right for this item.
        QTest::mouseClick(option(form.get(), 1), Qt::LeftButton);
        QCOMPARE(s->correctCount, 1);
        QCOMPARE(child<QPushButton>(form.get(), "Button2")->text(), QString::fromUtf8("&Fortsätt"));
    }

    // Every option shown answers its key, eight included; a key without an option does nothing.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("answers");
        QTest::newRow("1") << 1 << true;
        QTest::newRow("8") << 8 << true;
        QTest::newRow("9") << 9 << false;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(bool, answers);
        // The expected answer is 3 and the options are 1 to 8, so all eight buttons are filled.
        auto form = open(QStringLiteral("BRL32011.DAT"), QStringList(12, QStringLiteral("beautiful#3#1#2#4#5#6#7#8")));
        QVERIFY(form);
        QCOMPARE(shown(form.get()).size(), 8);
        // The key is the digit character, so key 9 presses '9', which has no button.
        QTest::keyClick(form.get(), char('0' + key));
        // Only a digit with an option moves the series to question 2; key 9 leaves it at 1.
        QCOMPARE(s->questionNumber, std::uint16_t(answers ? 2 : 1));
    }

    // The explanations, by program.
    void explanations_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("lines");
        // Each row gives a file, one item whose first option is the right answer, and the one or
        // two lines the explanation should show.
        QTest::newRow("-ed as t") << "BRL35011.DAT" << "walked#t#d#id"
                                  << QStringList{QString::fromUtf8("[t] efter följande tonlösa ljud"), QString::fromUtf8("[f k p s sj tj tonlöst läspljud]")};
        QTest::newRow("-ed as id") << "BRL35011.DAT" << "wanted#id#d#t" << QStringList{QStringLiteral("[id] efter [t] och [d]")};
        QTest::newRow("syllables") << "BRL32011.DAT" << "cat#1#2#3" << QStringList{QStringLiteral("cat har 1 stavelse")};
        QTest::newRow("-s") << "BRL31073.DAT" << "dogs#Z#S#IZ" << QStringList{QStringLiteral("-s i dogs uttalas [z]")};
        QTest::newRow("word class") << "BRL36011.DAT" << "She sings <beautifully>.#adverb#adjektiv"
                                    << QStringList{QString::fromUtf8("beautifully är adverb")};
        QTest::newRow("voice") << "BRL35111.DAT" << "The car was stolen.#Passiv#Aktiv" << QStringList{QStringLiteral("Passiv sats")};
    }
    void explanations()
    {
        QFETCH(QString, file);
        QFETCH(QString, item);
        QFETCH(QStringList, lines);
        auto form = open(file, QStringList(12, item));
        QVERIFY(form);
        s->answerShowSeconds = 9;
        // The expected answer is the first field after the sentence, e.g. "t" in "walked#t#d#id".
        const QString expected = item.section(QLatin1Char('#'), 1, 1);
        // This picks a wrong option whatever order the form chose: if "t" is shown first, option 2
        // is clicked, otherwise option 1.
        const int wrong = shown(form.get()).indexOf(expected) == 0 ? 2 : 1;
        QTest::mouseClick(option(form.get(), wrong), Qt::LeftButton);
        QCOMPARE(child<QLabel>(form.get(), "Label7")->text(), lines.value(0));
        // Label8 is visible only for explanations of two lines.
        QCOMPARE(child<QLabel>(form.get(), "Label8")->isVisible(), lines.size() > 1);
        if (lines.size() > 1)
            QCOMPARE(child<QLabel>(form.get(), "Label8")->text(), lines[1]);
    }

    // A right click pauses instead of answering; Continue goes on with the same item.
    void aRightClickPauses()
    {
        auto form = open(QStringLiteral("BRL24011.DAT"), QStringList(12, QStringLiteral("bear - hair#YES#NO")));
        QVERIFY(form);
        // A right-button click on an option neither answers nor counts as wrong.
        QTest::mouseClick(option(form.get(), 1), Qt::RightButton);
        QVERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        QCOMPARE(s->questionNumber, std::uint16_t(1));
        QCOMPARE(s->wrongCount, 0);
        QTest::keyClick(form.get(), Qt::Key_2); // the bar is up: no answer
        QCOMPARE(s->questionNumber, std::uint16_t(1));
        // Button2 ends the pause; Key 2 then answers YES on the same item.
        child<QPushButton>(form.get(), "Button2")->click();
        QTest::keyClick(form.get(), Qt::Key_2);
        QCOMPARE(s->correctCount, 1);
    }

    // A wrong choice on a spoken item plays that item's own recording, and F2 plays it again.
    void theItemsRecording()
    {
        PlayedSounds sounds;
        const SoundStandIn standIn(&sounds);
        QStringList items;
        // Twelve distinct items, so the sentence tells which item the series chose.
        for (int i = 1; i <= 12; ++i)
            items << QStringLiteral("word%1 - bird%1#YES#NO").arg(i);
        // Each recording is named by a three-digit, zero-padded item number, e.g. item 7 gives
        // B2411007.WAV; the file holds only a RIFF tag.
        for (int i = 1; i <= 12; ++i)
            fx->tree.writeBytes(QStringLiteral("pc/LJUD/B2411/B2411%1.WAV").arg(i, 3, 10, QLatin1Char('0')), "RIFF");
        auto form = open(QStringLiteral("BRL24011.DAT"), items);
        QVERIFY(form);
        // Sound was turned off by open(), so it is turned on here for this test.
        s->soundLevel = 1;
        s->answerShowSeconds = 9;
        // The item number counts the file's items from 1, so item n holds the sentence that starts
        // "wordn ".
        const int item = form->series().itemNumber();
        QVERIFY(form->series().item().sentence.startsWith(QStringLiteral("word%1 ").arg(item)));
        QTest::keyClick(form.get(), Qt::Key_1); // NO: wrong
        QCOMPARE(sounds.played.size(), 1);
        QVERIFY2(sounds.played[0].endsWith(QStringLiteral("/LJUD/B2411/B2411%1.WAV").arg(item, 3, 10, QLatin1Char('0'))), qPrintable(sounds.played[0]));
        QTest::keyClick(form.get(), Qt::Key_F2);
        QCOMPARE(sounds.played.size(), 2);
        // No message was shown, so the recording was found.
        QVERIFY(fx->messages.recorded.texts().isEmpty());
    }

    // A test never offers to correct its errors: that would replay its items
    // and raise the score it stores.
    void aTestDoesNotCorrectErrors_data()
    {
        // The mode is kept as an int and cast back to RunMode when the form is opened.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("offered");
        QTest::newRow("practice") << int(RunMode::Practice) << true;
        QTest::newRow("test") << int(RunMode::Test) << false;
        QTest::newRow("diagnosis practice") << int(RunMode::FirstPractice) << true;
    }
    void aTestDoesNotCorrectErrors()
    {
        QFETCH(int, mode);
        QFETCH(bool, offered);
        // Twenty-four items are written here instead of twelve.
        auto form = open(QStringLiteral("BRL24011.DAT"), QStringList(24, QStringLiteral("bear - hair#YES#NO")), RunMode(mode));
        QVERIFY(form);
        // With no showing time, the wrong answer's wait ends quickly, and QTRY_VERIFY polls until
        // the option row is enabled again.
        s->answerShowSeconds = 0;
        QTest::keyClick(form.get(), Qt::Key_1); // wrong
        QTRY_VERIFY(child<QWidget>(form.get(), "OptionRow")->isEnabled());
        // Escape brings up the bar, whose Button1 offers to correct errors; it is enabled except
        // in Test mode.
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QVERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        QCOMPARE(child<QPushButton>(form.get(), "Button1")->isEnabled(), offered);
    }

    // Each item starts with its own translation line, or none.
    void theTranslationLineIsTheItems()
    {
        QStringList items;
        // Odd items carry a translation after "!", even items carry none.
        for (int i = 1; i <= 12; ++i)
            items << (i % 2 ? QStringLiteral("She sings <well>.#adverb#adjektiv#!Hon sjunger bra.") : QStringLiteral("He is <good>.#adjektiv#adverb"));
        auto form = open(QStringLiteral("BRL36011.DAT"), items);
        QVERIFY(form);
        auto *line = child<QLabel>(form.get(), "Oversattlabel");
        // Six items are answered in turn, each checked for its own translation line or the lack of
        // one.
        for (int i = 0; i < 6; ++i) {
            const bool has = !form->series().item().translation.isEmpty();
            QCOMPARE(line->isVisible(), has);
            QCOMPARE(line->text(), has ? QStringLiteral("Hon sjunger bra.") : QString());
            // Presses the digit of the expected option as it is shown, e.g. an expected answer at
            // index 1 gives key '2', so each item is answered right and the next one comes up.
            QTest::keyClick(form.get(), char('0' + shown(form.get()).indexOf(form->series().item().expected) + 1));
        }
    }

    // The key writes grammar abbreviations as Swedish terms.
    void worksheetTerms_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("term");
        QTest::newRow("PASS") << "PASS" << "Passiv";
        QTest::newRow("subj.") << "subj." << "Subjekt";
        QTest::newRow("PRED.F.") << "PRED.F." << "Predikatsfyllnad";
        QTest::newRow("PREDIKAT") << "PREDIKAT" << "Predikat";
        QTest::newRow("adverb") << "adverb" << "Adverb";
    }
    void worksheetTerms()
    {
        QFETCH(QString, option);
        QFETCH(QString, term);
        // expandTerm is a free function, so no form is opened for these rows.
        QCOMPARE(engines::expandTerm(option), term);
    }
    // addScreenRows fills the screen column that the test fetches.
    void screenshots_data() { addScreenRows(); }
    void screenshots()
    {
        QFETCH(QSize, screen);
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("VISTRA_SCREENSHOT_DIR is not set");
        // The form is laid out for this row's screen size until the override goes out of scope.
        const ScreenOverride onScreen(screen);
        auto form = open(QStringLiteral("BRL35044.DAT"),
                         QStringList(12, QStringLiteral("My grandparents <had already left> when we arrived at the station in the rain.#4Pluskvamperfekt#Presens#Imperfekt#Perfekt#Futurum#!Mina morföräldrar hade redan gått.")));
        QVERIFY(form);
        s->answerShowSeconds = 9;
        // The picture is taken after a click on option 2, with a long showing time.
        QTest::mouseClick(option(form.get(), 2), Qt::LeftButton);
        form->grab().save(dir + QStringLiteral("/clickword-%1x%2.png").arg(screen.width()).arg(screen.height()));
    }

    // In worksheet mode the current item is written to the question sheet and the key, not
    // answered.
    void worksheetLines()
    {
        auto form = open(QStringLiteral("BRL35111.DAT"), QStringList(12, QStringLiteral("The car was stolen.#PASS#AKT")), RunMode::worksheet);
        QVERIFY(form);
        form->writeCurrentItem(worksheets::Choice::ByHand);
        // The key line is indented by seven spaces and has PASS written as its Swedish term.
        QCOMPARE(s->worksheet.answers.last(), QString(7, QLatin1Char(' ')) + QStringLiteral("Passiv"));
        // The question sheet gets a blank line of 28 underscores, with the same indent as the key.
        QCOMPARE(s->worksheet.questions.last(), QString(7, QLatin1Char(' ')) + QString(28, QLatin1Char('_')));
        // The options cannot be clicked in worksheet mode.
        QVERIFY(!child<QWidget>(form.get(), "OptionRow")->isEnabled());
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestClickWordForm)
#include "tst_clickwordform.moc"
