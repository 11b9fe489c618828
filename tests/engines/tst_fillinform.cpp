/*
 * Drives FillInForm through Qt Test by writing scrambled data files into a FixtureTree, pointing a
 * fresh ProgramState at them, and then typing, clicking and pressing keys as a pupil or teacher
 * would. The checks read widgets found by object name and the counters the form leaves in
 * ProgramState. The helpers install and open build the state and show the window, type and enter
 * send keystrokes, and playToTheEnd answers from the series' current item until the summary bar
 * Panel1 appears. The members tree, msgs and s are shared by each test: init recreates the first
 * two before every test, and install or startOnBuiltMaterial replaces s. The screen size comes
 * from a global override that initTestCase sets to 800 by 600, and tests that change it set it
 * back.
 */
#include "../platform/PdfReading.h"
#include "TestSupport.h"
#include "app/Forms.h"
#include "app/Configuration.h"
#include "app/Startup.h"
#include "app/MainForm.h"
#include "controls/ProgressSquares.h"
#include "engines/FillInForm.h"
#include "worksheets/WorksheetQueueWindow.h"
#include "core/FormRegistry.h"
#include "menus/MenuTable.h"
#include "menus/SubMenu.h"
#include "platform/Modal.h"
#include "platform/Printing.h"
#include "platform/Screen.h"
#include "services/DataFiles.h"
#include "services/RandomDraws.h"
#include "services/Scrambling.h"
#include "services/FileLocation.h"
#include "worksheets/WorksheetItems.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QtTest>

using engines::FillInForm;

// Fixtures live in members rather than locals, so the helpers can reach them. Qt Test calls init
// before each test function and each data row, so no test sees another's files, messages or state.
class TestFillInForm : public QObject
{
    Q_OBJECT
    std::unique_ptr<FixtureTree> tree;
    // Collects every message the form shows; tests count msgs->recorded.texts() to check that a
    // problem is reported exactly once, or that nothing was reported at all.
    std::unique_ptr<MessageRecorder> msgs;
    // The state the form is built on. The tests read its counters (correctCount, wrongCount,
    // questionNumber, errorCounts, seriesLength) after each key or click, and expect the form to
    // have updated them in this same object.
    std::unique_ptr<ProgramState> s;

    // findChild searches all descendants recursively and returns null when no widget of type T
    // carries that object name, so a renamed widget shows up as a null pointer here.
    template <typename T>
    static T *child(QWidget *w, const char *name)
    {
        return w->findChild<T *>(QString::fromLatin1(name));
    }

    // An installation with one fill-in file of `items` items answered "an".
    // An installation with the data file `name` of `lines`, opened as a leaf opens it.
    bool install(const QString &name, const QStringList &lines, int runMode = 0)
    {
        // Data files and the praise file both go in pc/DATA of the fixture tree, and programFolder
        // below points at pc.
        tree->writeLines(QStringLiteral("pc/DATA/") + name, lines);
        // The praise file holds a single line; aWholeSeriesEndsWithPraiseAndPicture looks for its
        // first phrase in LovordLabel1 at the end of a series.
        tree->writeLines(QStringLiteral("pc/DATA/REOM9001.LOV"), {QStringLiteral("Well done!#All right.")});
        // A new state on every call, so no counters, worksheet lists or table entries carry over
        // from an earlier install within the same test.
        s = std::make_unique<ProgramState>();
        s->programFolder = tree->path(QStringLiteral("pc"));
        // The praise table is filled from index 1, and praiseFileCount = 1 marks that single entry
        // as the only one in use.
        s->praiseFileTable[1] = QStringLiteral("REOM9001.LOV");
        s->praiseFileCount = 1;
        s->marginUnit = 10;
        // The random state is prepared on the new ProgramState before the data file is checked and
        // before any form is built on it.
        services::initRandomState(*s);
        // The tests pass 0 for a practice series, 1 for worksheet mode (the worksheet panels show,
        // the answer box does not) and 2 for a test with the diagnosis labels and no squares.
        s->runMode = static_cast<RunMode>(runMode);
        s->currentDataFile = name;
        // False when the file is rejected; open then returns null, and its callers QVERIFY the
        // form before touching it.
        return services::checkDataFile(*s, name);
    }

    // `more` are further items, plain.
    std::unique_ptr<FillInForm> open(const QString &name, int items, int runMode = 0,
                                    const QString &text = QStringLiteral("Item %1: it is <an> apple."),
                                    const QStringList &more = {})
    {
        // Heading lines start with '$' and stay unscrambled. The plain one becomes the worksheet
        // header ("1.  Artiklar"), and the one marked '§' is the text aRightAnswerMovesOnAtOnce
        // expects in InstruktionsLabel.
        QStringList lines{QStringLiteral("$Artiklar"), QString::fromUtf8("$§Skriv rätt artikel."), QStringLiteral("$%Fill in.")};
        // Item i fills %1 in text, so every item line differs. This lets the worksheet test count
        // each one by its number, and aWrongFirstGapIsOfferedForCorrection tell items apart.
        for (int i = 1; i <= items; ++i)
            lines << services::scrambleLine(text.arg(i));
        for (const QString &m : more)
            lines << services::scrambleLine(m);
        if (!install(name, lines, runMode))
            return nullptr;
        // Built only after install succeeded, then shown and waited on before any key is sent.
        auto form = std::make_unique<FillInForm>(*s);
        form->show();
        // The form takes the keyboard itself, also on an X server without a window manager.
        if (!QTest::qWaitForWindowActive(form.get()))
            return nullptr;
        // Null comes back either when the file is rejected or when the window never becomes
        // active, so no test sends keystrokes to a form without focus.
        return form;
    }

    // Sends one key click per character, with Key_unknown and the character as the event text, so
    // the line edit inserts exactly that text whatever the keyboard layout. An empty string sends
    // nothing, which is how the empty-answer row submits an empty box.
    static void type(QWidget *w, const QString &text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Return is the key that submits whichever answer box has it.
    static void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }

    // Answers the rest of the series right, until the summary bar shows.
    bool playToTheEnd(FillInForm &form)
    {
        // Sets the time an answer stays on show to zero before playing, so the waits in the loop
        // stay short.
        s->answerShowSeconds = 0;
        // Capped at 40 rounds, so a form that never ends fails in the final wait instead of
        // looping forever. A ten-item series of two-gap items needs about 20 rounds, one box per
        // round.
        for (int i = 0; i < 40 && !child<QWidget>(&form, "Panel1")->isVisible(); ++i) {
            auto *e1 = child<QLineEdit>(&form, "Edit1");
            auto *e2 = child<QLineEdit>(&form, "Edit2");
            // Taken by value before typing, because judging an answer moves the series on to the
            // next item.
            const engines::FillInItem item = form.series().item();
            // Edit2 is tried first, so that while the second box of a two-gap item is open its
            // answer goes there, even if Edit1 still accepts input.
            if (e2->isVisible() && e2->isEnabled()) {
                type(e2, item.answers[1]);
                enter(e2);
            } else if (e1->isVisible() && e1->isEnabled()) {
                type(e1, item.answers[0]);
                enter(e1);
            } else {
                QTest::qWait(120); // an answer on show
            }
        }
        // One last wait with qWaitFor's default timeout, covering an answer still on show when the
        // loop ran out.
        return QTest::qWaitFor([&] { return child<QWidget>(&form, "Panel1")->isVisible(); });
    }

private slots:
    // Every test starts on an 800 by 600 screen; tests that change the override restore this size
    // themselves.
    void initTestCase() { platform::setScreenOverride({800, 600}); }
    void cleanupTestCase() { platform::setScreenOverride(QSize()); }
    void init()
    {
        // A new temporary folder tree for each test, so data files written by one test never reach
        // another.
        tree = std::make_unique<FixtureTree>();
        // Resetting first destroys the old recorder before the new one is constructed, so the two
        // never exist at the same time.
        msgs.reset();
        msgs = std::make_unique<MessageRecorder>();
    }

    // The screen shows the series' verdict, and the verdict is the form's
    // own kind of judging: spaces and the punctuation around an answer are
    // forgiven, capitals are not. A right answer moves on at once with a
    // right square; a wrong one brings the correct answer in maroon and
    // marks its square wrong.
    void theScreenShowsWhatTheSeriesCounted_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        // Each row name is the typed text itself, so the empty answer's row has an empty name.
        const struct { const char *typed; bool right; } rows[] = {
            {"an", true}, {" an", true}, {"an ", true}, {"an.", true},
            {"An", false}, {"AN", false}, {"a", false}, {"the", false}, {"", false},
        };
        for (const auto &r : rows)
            QTest::newRow(r.typed) << QString::fromLatin1(r.typed) << r.right;
    }
    void theScreenShowsWhatTheSeriesCounted()
    {
        QFETCH(QString, typed);
        QFETCH(bool, right);
        // Twelve items, each answered "an", file name BRL31031.DAT.
        auto form = open(QStringLiteral("BRL31031.DAT"), 12);
        QVERIFY(form);
        // Nine seconds keeps a wrong answer's correction on screen long enough to read Label14
        // before the series moves on.
        s->answerShowSeconds = 9;
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        auto *squares = child<ProgressSquares>(form.get(), "Aster1");
        auto *answer = child<QLabel>(form.get(), "Label14");
        QVERIFY(edit && squares && answer);
        type(edit, typed);
        enter(edit);
        // Exactly one of the two counters rises for a single answer, whichever verdict it gets.
        QCOMPARE(s->correctCount, right ? 1 : 0);
        QCOMPARE(s->wrongCount, right ? 0 : 1);
        // squareNumber counts from 1, so after the first answer it is 1 for either verdict;
        // isRight(1) then carries the verdict.
        QCOMPARE(squares->squareNumber(), 1);
        QCOMPARE(squares->isRight(1), right);
        if (right) {
            QCOMPARE(s->questionNumber, std::uint16_t(2)); // on at once
        } else {
            // A wrong answer shows the expected answer "an" in Label14, in dark red RGB (128, 0,
            // 0).
            QVERIFY(answer->isVisible());
            QCOMPARE(answer->text(), QStringLiteral("an"));
            QCOMPARE(answer->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        }
    }

    // A pupil who cannot see the squares hears the verdict: the skeleton
    // reads it out through the accessibility events a screen reader follows.
    void theVerdictIsReadOut_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("heard");
        // The right case expects one fixed word; the wrong case expects a fixed prefix followed by
        // the correct answer, here "an".
        QTest::newRow("right") << QStringLiteral("an") << QString::fromUtf8("Rätt.");
        QTest::newRow("wrong") << QStringLiteral("a") << QString::fromUtf8("Fel. Rätt svar: an");
    }
    void theVerdictIsReadOut()
    {
        QFETCH(QString, typed);
        QFETCH(QString, heard);
        auto form = open(QStringLiteral("BRL31031.DAT"), 12);
        QVERIFY(form);
        s->answerShowSeconds = 9;
        // VerdictLine is the label whose accessible name carries the spoken verdict; it has to be
        // visible before any answer is given.
        auto *line = child<QLabel>(form.get(), "VerdictLine");
        QVERIFY(line && line->isVisible()); // in the tree a screen reader reads
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        type(edit, typed);
        enter(edit);
        // Checked both on the widget and through the QAccessibleInterface that QAccessible hands
        // to assistive tools, so the text reaches the path a screen reader reads.
        QCOMPARE(line->accessibleName(), heard);
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(line);
        QVERIFY(read);
        QCOMPARE(read->text(QAccessible::Name), heard);
    }

    void aRightAnswerMovesOnAtOnce()
    {
        auto form = open(QStringLiteral("BRL31031.DAT"), 12);
        QVERIFY(form);
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        // The answer box already has focus once the form is active, so typing needs no click
        // first.
        QVERIFY(edit->isVisible() && edit->hasFocus());
        QCOMPARE(child<QLabel>(form.get(), "InstruktionsLabel")->text(), QString::fromUtf8("Skriv rätt artikel."));
        type(edit, QStringLiteral("an"));
        enter(edit);
        QCOMPARE(s->questionNumber, std::uint16_t(2));
        // After a right answer the box is emptied and stays visible for the next item.
        QVERIFY(edit->text().isEmpty() && edit->isVisible());
        QCOMPARE(s->correctCount, 1);
    }

    // A broken item never reaches the screen (a third gap used to crash the
    // form): a series answered "an" throughout is right throughout, and the
    // teacher learns which lines were skipped.
    void brokenItemsAreSkipped_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QString>("fault");
        // Each fault text is the reason the form gives for a line. The row name says what is wrong
        // with the broken line, which is written three times in each case.
        QTest::newRow("three gaps") << "a <b> c <d> e <f> g#help" << "svarsraden har 3 luckor (en eller två)";
        QTest::newRow("no gap") << "There is no gap here.#help" << "svarsraden har 0 luckor (en eller två)";
        QTest::newRow("gap not closed") << "It is <an apple." << "svarsraden har en lucka som inte stängs eller öppnas rätt";
        QTest::newRow("gap closed twice") << "It is <an>> apple." << "svarsraden har en lucka som inte stängs eller öppnas rätt";
        QTest::newRow("only alternatives") << "&an#&a" << "svarsraden saknas";
        // 5000 'x' characters after the gap make a line longer than the 4096-character limit named
        // in the expected fault.
        QTest::newRow("longer than a line is read") << QStringLiteral("It is <an> ") + QString(5000, QLatin1Char('x'))
                                                    << "raden har fler än 4096 tecken";
    }
    void brokenItemsAreSkipped()
    {
        QFETCH(QString, broken);
        QFETCH(QString, fault);
        // Items 3, 4, 5 (lines 6, 7, 8) are broken.
        auto form = open(QStringLiteral("BRL31031.DAT"), 2, 0, QStringLiteral("Item %1: it is <an> apple."),
                         {broken, broken, broken, QStringLiteral("It is <an> egg."), QStringLiteral("Look, <an> owl.")});
        QVERIFY(form);
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        // Only four good items exist (two numbered, two extra), yet ten answers of "an" must all
        // count right. The series therefore draws good items more than once and never a broken
        // one.
        for (int i = 0; i < 10; ++i) {
            QVERIFY(edit->isVisible());
            type(edit, QStringLiteral("an"));
            enter(edit);
        }
        QCOMPARE(s->correctCount, 10);
        QCOMPARE(s->wrongCount, 0);
        const QStringList texts = msgs->recorded.texts();
        QCOMPARE(texts.size(), 1); // each broken line named once
        for (const int line : {6, 7, 8})
            QVERIFY2(texts[0].contains(QStringLiteral("rad %1: %2").arg(line).arg(fault)), qPrintable(texts[0]));
        // The message names the file as faulty but, with good items left, lacks the closing text
        // that aFileOfBrokenItemsLeaves expects.
        QVERIFY(texts[0].contains(QStringLiteral("BRL31031.DAT är felaktig")));
        QVERIFY(!texts[0].contains(QStringLiteral("avslutas")));
    }

    // A file without one item that can be shown: the message, and the form leaves.
    void aFileOfBrokenItemsLeaves()
    {
        QStringList lines{QStringLiteral("$Artiklar")};
        for (int i = 1; i <= 3; ++i)
            lines << services::scrambleLine(QStringLiteral("a <b> c <d> e <f> %1").arg(i));
        QVERIFY(install(QStringLiteral("BRL31031.DAT"), lines));
        // Built directly instead of through open, because this form closes itself and open's wait
        // for an active window would fail.
        FillInForm form(*s);
        form.show();
        // QTRY_VERIFY keeps processing events until its timeout, so the form may close from a
        // queued step after show has returned.
        QTRY_VERIFY(!form.isVisible());
        const QStringList texts = msgs->recorded.texts();
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].contains(QStringLiteral("rad 2:")) && texts[0].contains(QStringLiteral("rad 4:"))
                     && texts[0].contains(QStringLiteral("avslutas")),
                 qPrintable(texts[0]));
    }

    void aWrongAnswerStaysOnScreenUntilSpace()
    {
        auto form = open(QStringLiteral("BRL31031.DAT"), 12);
        // Set after opening but before the answer, so a wrong answer would stay nine seconds
        // unless Space ends the wait.
        s->answerShowSeconds = 9;
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        type(edit, QStringLiteral("a"));
        enter(edit);
        auto *answer = child<QLabel>(form.get(), "Label14");
        QVERIFY(answer->isVisible());
        QCOMPARE(answer->text(), QStringLiteral("an"));
        QCOMPARE(answer->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        // While the correction is on show the answer box is hidden, and no new answer can be
        // typed.
        QVERIFY(!edit->isVisible());
        // Space goes to the form itself, not to the hidden box.
        QTest::keyClick(form.get(), Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(edit->isVisible(), 1000); // well before nine seconds
        QVERIFY(!answer->isVisible());
        // errorCounts is indexed by the current data file's slot; the one wrong answer leaves one
        // error to correct.
        QCOMPARE(s->errorCounts[s->dataFileIndex], 1);
    }

    void aWholeSeriesEndsWithPraiseAndPicture()
    {
        auto form = open(QStringLiteral("BRL31031.DAT"), 12);
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        // The default series is ten items long, so the tenth right answer brings up the summary
        // bar with praise and picture.
        for (int i = 0; i < 10; ++i) {
            type(edit, QStringLiteral("an"));
            enter(edit);
        }
        QVERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        QVERIFY(child<QWidget>(form.get(), "LovordPanel")->isVisible());
        QVERIFY(child<QLabel>(form.get(), "LovordLabel1")->text().contains(QStringLiteral("Well done!")));
        QVERIFY(child<QWidget>(form.get(), "BildPanelen")->isVisible());
        QVERIFY(!child<QPushButton>(form.get(), "Button1")->isEnabled()); // nothing to correct
        child<QPushButton>(form.get(), "Button2")->click(); // a new series
        // A new series starts again at question 1.
        QCOMPARE(s->questionNumber, std::uint16_t(1));
        QVERIFY(edit->isVisible());
    }

    void escapePausesAndContinueResumes()
    {
        auto form = open(QStringLiteral("BRL31031.DAT"), 12);
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        // Four answered items, so the resumed series continues at question 5.
        for (int i = 0; i < 4; ++i) {
            type(edit, QStringLiteral("an"));
            enter(edit);
        }
        // Escape in the answer box pauses: the summary bar shows and the box is disabled but not
        // hidden.
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        QVERIFY(!edit->isEnabled());
        // On a paused series Button2 continues the same series; after a finished series the same
        // button starts a new one.
        child<QPushButton>(form.get(), "Button2")->click();
        QCOMPARE(s->questionNumber, std::uint16_t(5));
        QVERIFY(edit->isEnabled() && edit->isVisible());
        QVERIFY(!child<QWidget>(form.get(), "Panel1")->isVisible());
    }

    void twoGapsAndHelp()
    {
        // The answers come from the second '#'-separated field, "Does" and "play"; the last two
        // fields are help texts that bitbtn2 reveals one per click.
        auto form = open(QStringLiteral("BRL35101.DAT"), 12, 0,
                         QStringLiteral("He <plays> football %1.#<Does> he <play> football?#Subjektet.#Verbet."));
        auto *answerBox1 = child<QLineEdit>(form.get(), "Edit1");
        auto *answerBox2 = child<QLineEdit>(form.get(), "Edit2");
        // Each help click shows the next help label; once both are shown the button hides.
        auto *help = child<QPushButton>(form.get(), "bitbtn2");
        QVERIFY(help->isVisible());
        help->click();
        QVERIFY(child<QLabel>(form.get(), "Label16")->isVisible());
        help->click();
        QVERIFY(child<QLabel>(form.get(), "Label17")->isVisible());
        QVERIFY(!help->isVisible());
        type(answerBox1, QStringLiteral("Does"));
        enter(answerBox1);
        // Answering the first box moves focus to the second, which is now visible.
        QVERIFY(answerBox2->isVisible() && answerBox2->hasFocus());
        type(answerBox2, QStringLiteral("play"));
        enter(answerBox2);
        // Only the second answer finishes the item and counts it right; the first alone changes no
        // counter.
        QCOMPARE(s->questionNumber, std::uint16_t(2));
        QCOMPARE(s->correctCount, 1);
    }

    // Each gap of a two-gap item shows its own verdict: a right answer stays
    // green beside a corrected one, whichever gap was wrong ("Do it 1"),
    // though the item as a whole counts wrong.
    void eachGapShowsItsOwnVerdict_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("shown1");
        QTest::addColumn<QString>("shown2");
        QTest::addColumn<bool>("right1");
        QTest::addColumn<bool>("right2");
        // Each row gives the two typed answers, the two answers expected on show, and whether each
        // gap should be marked right.
        QTest::newRow("first wrong, second right") << "Do" << "play" << "Does" << "play" << false << true;
        QTest::newRow("first right, second wrong") << "Does" << "plays" << "Does" << "play" << true << false;
        QTest::newRow("both wrong") << "Do" << "plays" << "Does" << "play" << false << false;
    }
    void eachGapShowsItsOwnVerdict()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, shown1);
        QFETCH(QString, shown2);
        QFETCH(bool, right1);
        QFETCH(bool, right2);
        auto form = open(QStringLiteral("BRL35101.DAT"), 12, 0,
                         QStringLiteral("He <plays> football %1.#<Does> he <play> football?#Subjektet."));
        s->answerShowSeconds = 9;
        auto *answerBox1 = child<QLineEdit>(form.get(), "Edit1");
        auto *answerBox2 = child<QLineEdit>(form.get(), "Edit2");
        type(answerBox1, first);
        enter(answerBox1);
        type(answerBox2, second);
        enter(answerBox2);
        auto *gap1 = child<QLabel>(form.get(), "Label14");
        auto *gap2 = child<QLabel>(form.get(), "Label15");
        QVERIFY(gap1->isVisible() && gap2->isVisible());
        QCOMPARE(gap1->text(), shown1);
        QCOMPARE(gap2->text(), shown2);
        // Each gap's label is coloured on its own: look::kGreen when that gap was right,
        // look::kMaroon when it was wrong.
        QCOMPARE(gap1->palette().color(QPalette::WindowText), right1 ? look::kGreen : look::kMaroon);
        QCOMPARE(gap2->palette().color(QPalette::WindowText), right2 ? look::kGreen : look::kMaroon);
        // One wrong gap makes the whole item wrong, so no row raises correctCount.
        QCOMPARE(s->correctCount, 0);
    }

    // "Do it": a do/does mistake in the first gap, the verb right, is a wrong
    // item. Its square stays white to the end of the series and through any
    // repaint after it, and Correct errors offers the item again.
    void aWrongFirstGapIsOfferedForCorrection()
    {
        auto form = open(QStringLiteral("BRL35101.DAT"), 12, 0,
                         QStringLiteral("He <plays> football %1.#<Does> he <play> football?#Subjektet."));
        s->answerShowSeconds = 0;
        auto *answerBox1 = child<QLineEdit>(form.get(), "Edit1");
        auto *answerBox2 = child<QLineEdit>(form.get(), "Edit2");
        auto *bar = child<QWidget>(form.get(), "Panel1");
        // Questions 2 and 7 get "Do" in the first gap; all the others are answered "Does".
        const QList<int> wrongAt{2, 7};
        QList<int> wrongItems;
        for (int q = 1; q <= 10; ++q) {
            // QTRY because even with zero display seconds the next item only comes back through
            // the event loop.
            QTRY_VERIFY(answerBox1->isVisible() && answerBox1->isEnabled());
            const bool wrong = wrongAt.contains(q);
            if (wrong)
                wrongItems << form->series().currentItem().number();
            type(answerBox1, wrong ? QStringLiteral("Do") : QStringLiteral("Does"));
            enter(answerBox1);
            // A wrong first gap still opens the second box; the item is judged only after both.
            QVERIFY(answerBox2->isEnabled());
            type(answerBox2, QStringLiteral("play"));
            enter(answerBox2);
        }
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(s->wrongCount, 2);
        QCOMPARE(s->correctCount, 8);
        auto *squares = child<ProgressSquares>(form.get(), "Aster1");
        // The grab taken once the bar shows is the reference image. Repainting the squares and the
        // whole form three times must reproduce it pixel for pixel, so no repaint turns a wrong
        // square back.
        const QImage ended = squares->grab().toImage();
        for (int repaint = 0; repaint < 3; ++repaint) {
            squares->repaint();
            form->repaint();
            QCOMPARE(squares->grab().toImage(), ended);
        }
        // isRight(q) must be false exactly at questions 2 and 7 and true at the other eight.
        for (int q = 1; q <= 10; ++q)
            QVERIFY2(squares->isRight(q) != wrongAt.contains(q), qPrintable(QString::number(q)));

        auto *correct = child<QPushButton>(form.get(), "Button1");
        QVERIFY(correct->isEnabled());
        correct->click();
        // The correction series holds just the two wrong items.
        QCOMPARE(s->seriesLength, 2);
        for (int i = 0; i < 2; ++i) {
            QTRY_VERIFY(answerBox1->isVisible() && answerBox1->isEnabled());
            QCOMPARE(form->series().currentItem().number(), wrongItems[i]); // the do/does mistakes, oldest first
            type(answerBox1, QStringLiteral("Does"));
            enter(answerBox1);
            type(answerBox2, QStringLiteral("play"));
            enter(answerBox2);
        }
        QTRY_VERIFY(bar->isVisible());
        // Once both are answered right, no errors remain for the file and Button1 is disabled
        // again.
        QCOMPARE(s->errorCounts[s->dataFileIndex], 0);
        QVERIFY(!correct->isEnabled());
    }

    // The lamp stands beside the box it judges, on whichever line that is.
    void theLampStandsBesideItsBox_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::newRow("gap on the first line") << QStringLiteral("It is <an> apple %1.");
        // The long sentence wraps at 800 by 600, putting the gap, and so the box, on the second
        // line.
        QTest::newRow("gap on the second line")
            << QStringLiteral("In the kitchen of my grandmother in the north of England there is <an> apple %1.");
    }
    void theLampStandsBesideItsBox()
    {
        QFETCH(QString, sentence);
        auto form = open(QStringLiteral("BRL31031.DAT"), 12, 0, sentence);
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        auto *lamp = child<QWidget>(form.get(), "LampShape");
        QVERIFY(edit->geometry().top() >= child<QLabel>(form.get(), "Label3")->y()); // laid out in its sentence
        // The lamp sits 3 pixels below the box's top edge, so it follows the box onto whichever
        // line it lands.
        QCOMPARE(lamp->y(), edit->y() + 3);
        QVERIFY(lamp->x() > edit->geometry().right());
        // Beside it: no further than the rest of its line, "apple 12." and a margin.
        QVERIFY2(lamp->x() - edit->geometry().right() < 150, qPrintable(QString::number(lamp->x() - edit->geometry().right())));
    }

    void theLampShowsWhetherTheTypingCanStillBeRight()
    {
        auto form = open(QStringLiteral("BRL31031.DAT"), 12);
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        auto *lamp = child<look::RoundedBox>(form.get(), "LampShape");
        // The lamp is shown by clicking lampknapp; clicking the lamp hides it and brings the
        // button back.
        child<QPushButton>(form.get(), "lampknapp")->click();
        QVERIFY(lamp->isVisible());
        // "a" can still become "an", so the lamp turns pure green; after "x" the text "ax" can no
        // longer match, so it turns pure red.
        type(edit, QStringLiteral("a"));
        QCOMPARE(lamp->colour(), QColor(0, 255, 0));
        type(edit, QStringLiteral("x"));
        QCOMPARE(lamp->colour(), QColor(255, 0, 0));
        QTest::mouseClick(lamp, Qt::LeftButton);
        QVERIFY(!lamp->isVisible());
        QVERIFY(child<QPushButton>(form.get(), "lampknapp")->isVisible());
    }

    void correctErrorsAsksTheWrongItemsAgain()
    {
        auto form = open(QStringLiteral("BRL31031.DAT"), 12);
        s->answerShowSeconds = 0;
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        for (int i = 0; i < 10; ++i) {
            // The first three answers ("x") are wrong and the other seven right, which leaves
            // three errors.
            type(edit, i < 3 ? QStringLiteral("x") : QStringLiteral("an"));
            enter(edit);
            // After each answer, waits until either the next item's box or, after the tenth, the
            // summary bar is visible.
            QTRY_VERIFY(edit->isVisible() || child<QWidget>(form.get(), "Panel1")->isVisible());
        }
        QTRY_VERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        auto *correct = child<QPushButton>(form.get(), "Button1");
        QVERIFY(correct->isEnabled());
        correct->click();
        QVERIFY(s->correctionMode);
        // Three errors give a correction series of three items, and the progress squares shrink to
        // three to match.
        QCOMPARE(s->seriesLength, 3);
        QCOMPARE(child<ProgressSquares>(form.get(), "Aster1")->squareCount(), 3);
        for (int i = 0; i < 3; ++i) {
            type(edit, QStringLiteral("an"));
            enter(edit);
        }
        QTRY_VERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        QCOMPARE(s->errorCounts[s->dataFileIndex], 0);
        QVERIFY(!correct->isEnabled());
    }

    // Every fill-in leaf of the menus opens on the installed material and runs a series to its end.
    void everyFillInLeafRuns()
    {
        // Runs on the built material rather than on a fixture file, with a state started as the
        // program starts it.
        s = std::make_unique<ProgramState>();
        QVERIFY(startOnBuiltMaterial(*s));
        // Forms are registered before any exercise is opened from the menus.
        app::registerAllForms();
        // The callback only calls show() on each dialog, so openExercise comes back while the form
        // is still open and the test can find it and answer it.
        const ModalRunnerStandIn shown([](QDialog *d) { d->show(); });
        int leaves = 0;
        for (const menus::Menu &m : menus::allMenus())
            for (const menus::MenuButton &b : m.buttons) {
                // Only exercise buttons whose form is FillInForm count as leaves; every other
                // button is passed over.
                if (b.action != menus::Action::Exercise || menus::formOf(b) != "FillInForm")
                    continue;
                ++leaves;
                const QString file = QString::fromLatin1(b.dataFile);
                QVERIFY2(menus::openExercise(*s, file, nullptr), qPrintable(file));
                // The form is looked for first as the active modal widget, then among the visible
                // top-level widgets.
                auto *form = qobject_cast<FillInForm *>(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : nullptr);
                if (!form)
                    for (QWidget *w : QApplication::topLevelWidgets())
                        if (auto *f = qobject_cast<FillInForm *>(w); f && f->isVisible())
                            form = f;
                QVERIFY2(form, qPrintable(file));
                for (int i = 0; i < 10; ++i) {
                    const engines::FillInItem item = form->series().item(); // a copy: judging moves on
                    // Every item must have one or two gaps; a failure names the file and the
                    // item's answer line.
                    QVERIFY2(item.gapCount == 1 || item.gapCount == 2, qPrintable(file + QLatin1Char(' ') + item.answerLine));
                    auto *e1 = child<QLineEdit>(form, "Edit1");
                    // setText puts the whole answer in at once instead of sending a key event per
                    // character.
                    e1->setText(item.answers[0]);
                    enter(e1);
                    if (item.gapCount == 2) {
                        auto *e2 = child<QLineEdit>(form, "Edit2");
                        QVERIFY2(e2->isEnabled(), qPrintable(file + QStringLiteral(" q%1 e1 %2 %3 '%4'").arg(s->questionNumber).arg(e1->isEnabled()).arg(e1->isVisible()).arg(item.answers[0])));
                        // The second answer is read from the series as it stands after the first
                        // Return, not from the copy taken before it.
                        e2->setText(form->series().item().answers[1]);
                        enter(e2);
                    }
                }
                QVERIFY2(child<QWidget>(form, "Panel1")->isVisible(), qPrintable(file));
                QCOMPARE(s->correctCount, 10);
                // sendPostedEvents with DeferredDelete runs pending deleteLater calls at once,
                // before the next leaf opens.
                form->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        // The built material is expected to hold exactly 36 fill-in leaves, so a change in the
        // menus shows up here.
        QCOMPARE(leaves, 36);
        // Across all leaves not one message may appear; a failure prints them all, one per line.
        QVERIFY2(msgs->recorded.entries.empty(), qPrintable(msgs->recorded.texts().join(QLatin1Char('\n'))));
    }

    void ctrlSTypesSharpS_data()
    {
        QTest::addColumn<int>("modifier");
        QTest::newRow("Ctrl+S") << int(Qt::ControlModifier);
        QTest::newRow("Alt+S") << int(Qt::AltModifier);
    }
    void ctrlSTypesSharpS()
    {
        QFETCH(int, modifier);
        auto form = open(QStringLiteral("BRL31031.DAT"), 12);
        // The clipboard is filled first, so the test can show that the ß shortcut leaves it
        // untouched.
        QGuiApplication::clipboard()->setText(QStringLiteral("copied earlier"));
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        type(edit, QStringLiteral("Stra"));
        // Both Ctrl+S and Alt+S must insert U+00DF, turning "Stra" into "Straß", instead of the
        // shortcut's usual meaning.
        QTest::keyClick(edit, Qt::Key_S, Qt::KeyboardModifiers(modifier));
        QCOMPARE(edit->text(), QString::fromUtf8("Straß"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("copied earlier"));
        edit->undo(); // as for any typing
        QVERIFY(!edit->text().contains(QChar(0x00DF)));
    }

    void worksheetModeShowsAPreviewAndThePanel()
    {
        // In worksheet mode the answer box stays hidden and the item is previewed with its gap
        // still written in angle brackets.
        auto form = open(QStringLiteral("BRL31031.DAT"), 12, 1);
        QVERIFY(!child<QLineEdit>(form.get(), "Edit1")->isVisible());
        QVERIFY(child<QLabel>(form.get(), "WorksheetLine1")->text().contains(QStringLiteral("<an>")));
        QVERIFY(child<QWidget>(form.get(), "SkrivutHelaPanelen")->isVisible());
        QVERIFY(child<QWidget>(form.get(), "SkrivutOverskriftPanel")->isVisible());
        // ValjaUtButton starts choosing items by hand, and each SkrivutSkickaButton click sends
        // the previewed item to the sheet.
        child<QPushButton>(form.get(), "ValjaUtButton")->click();
        child<QPushButton>(form.get(), "SkrivutSkickaButton")->click();
        QCOMPARE(s->worksheet.questions.size(), 3); // header, instruction, item
        // Exercise headers are numbered from 1 at the margin; items are indented and carry their
        // own number.
        QVERIFY(s->worksheet.questions[0].startsWith(QStringLiteral("1.  Artiklar")));
        QVERIFY(s->worksheet.questions[2].startsWith(QStringLiteral("   1. Item")));
        QVERIFY(s->worksheet.answers[2].contains(QStringLiteral("<an>")));
        // "Skrivarkö" stands clear of the sentence being chosen.
        WorksheetQueueWindow *queue = WorksheetQueueWindow::instance();
        QVERIFY(queue);
        queue->showList(false);
        for (const char *line : {"WorksheetLine1", "WorksheetLine2"}) {
            auto *l = child<QLabel>(form.get(), line);
            // Each preview line's rectangle is mapped to global coordinates and must not overlap
            // the queue window's frame.
            const QRect onScreen(l->mapToGlobal(QPoint(0, 0)), l->size());
            QVERIFY2(!queue->geometry().intersects(onScreen), line);
        }
        queue->hideWindow();
    }

    // A sheet never holds an item twice: 5 items chosen by hand, then the
    // computer asked for as many as the file has (37). The 32 others are
    // written, the teacher is told, and the printed sheet holds each once.
    void aWorksheetNeverRepeatsAnItem()
    {
        // Printing writes PDF files into the fixture tree, where the test reads them back.
        platform::PdfPrinting pdf(tree->path(QStringLiteral("pdf")));
        const PrintingStandIn toPdf(&pdf);
        // A file of 37 items opened in worksheet mode.
        auto form = open(QStringLiteral("BRL31031.DAT"), 37, 1);
        QVERIFY(form);
        child<QPushButton>(form.get(), "ValjaUtButton")->click();
        for (int k = 0; k < 5; ++k)
            child<QPushButton>(form.get(), "SkrivutSkickaButton")->click();
        // SkrivutAvbryt2Button leaves hand selection; SkrivutAntalButton switches to asking the
        // computer for a number of items.
        child<QPushButton>(form.get(), "SkrivutAvbryt2Button")->click();
        child<QPushButton>(form.get(), "SkrivutAntalButton")->click();
        auto *up = form->findChild<QToolButton *>(QStringLiteral("SkrivutSpinButtonUpp"));
        // Forty clicks on the up arrow must stop at 37, the number of items in the file.
        for (int k = 0; k < 40; ++k)
            QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(child<QLabel>(form.get(), "SkrivutAntalLabel")->text(), QStringLiteral("37"));
        child<QPushButton>(form.get(), "SkrivutKlartButton")->click();

        QStringList items; // the item lines, without their numbers
        // Only numbered item lines count. The text after the first ". " drops the item number, so
        // a repeated item would compare equal.
        for (const QString &line : s->worksheet.answers)
            if (worksheets::lineKind(line) == worksheets::LineKind::NumberedItem)
                items << line.section(QStringLiteral(". "), 1);
        QCOMPARE(items.size(), 37);
        // A set built from the same lines keeps all 37 entries only if no item appears twice.
        QCOMPARE(int(QSet<QString>(items.begin(), items.end()).size()), 37);
        QCOMPARE(s->worksheet.SheetItemCounter, 37);
        const QStringList told = msgs->recorded.texts();
        QCOMPARE(told.size(), 1);
        // 37 asked for, minus the 5 already chosen by hand, leaves the 32 the message says the
        // computer wrote. The message must also name the data file's path as files::shown gives
        // it.
        QVERIFY2(told[0].contains(QStringLiteral("Du bad om 37 uppgifter")) && told[0].contains(QStringLiteral("bara 32 uppgifter"))
                     && told[0].contains(files::shown(tree->path(QStringLiteral("pc/DATA/BRL31031.DAT")))),
                 qPrintable(told[0]));

        // The printed key holds each item once.
        if (!pdf::toolsAvailable())
            QSKIP("poppler-utils (pdftotext) is needed to read the printed sheet");
        // The sheet is printed again with the key; the PDF's text is then searched across every
        // page.
        child<QPushButton>(form.get(), "Skrivut1Button")->click();
        child<QPushButton>(form.get(), "SkrivutMedButton")->click();
        QVERIFY(!pdf.files().isEmpty());
        QString printed;
        for (const QString &file : pdf.files())
            printed += pdf::textLines(file).join(QLatin1Char('\n'));
        // Each "Item N: it is" text must appear exactly once across all printed pages together.
        for (int i = 1; i <= 37; ++i)
            QCOMPARE(int(printed.count(QStringLiteral("Item %1: it is").arg(i))), 1);
    }

    // A teacher collects items from two exercises and prints both sheets.
    void aWorksheetFromTwoExercises()
    {
        // Here the PDFs go to their own temporary folder rather than into the fixture tree.
        QTemporaryDir pdfDir;
        platform::PdfPrinting pdf(pdfDir.path());
        const PrintingStandIn toPdf(&pdf);
        {
            auto form = open(QStringLiteral("BRL31031.DAT"), 12, 1);
            child<QPushButton>(form.get(), "ValjaUtButton")->click();
            for (int i = 0; i < 3; ++i)
                child<QPushButton>(form.get(), "SkrivutSkickaButton")->click();
            child<QPushButton>(form.get(), "SkrivutAvbryt2Button")->click();
            child<QPushButton>(form.get(), "SkrivutAvbryt1Button")->click(); // Till menyn: the lists stay
        }
        // The first exercise's worksheet lists are kept and assigned back before the second form
        // opens, so both exercises land on one sheet.
        const WorksheetLists kept = s->worksheet;
        tree->writeLines(QStringLiteral("pc/DATA/BRL35101.DAT"),
                         {QStringLiteral("$Do it"), QStringLiteral("$%Make questions."),
                          services::scrambleLine(QStringLiteral("He <plays>.#<Does> he <play>?")),
                          services::scrambleLine(QStringLiteral("She <sings>.#<Does> she <sing>?"))});
        s->worksheet = kept;
        s->dataFileTable[++s->dataFileCount] = QStringLiteral("BRL35101.DAT"); // its own slot, as the list file gives it
        s->currentDataFile = QStringLiteral("BRL35101.DAT");
        // The second file is checked against the same state, which still holds the first file's
        // table entry.
        QVERIFY(services::checkDataFile(*s, s->currentDataFile));
        FillInForm second(*s);
        second.show();
        child<QPushButton>(&second, "SkrivutAntalButton")->click();
        child<QWidget>(&second, "SkrivutSpinButtonUpp")->findChild<QWidget *>(); // the arrows exist
        // One up-arrow click asks for the second file's two items. With the first exercise's three
        // items already on the sheet, they are numbered 4 and 5.
        QTest::mouseClick(child<QWidget>(&second, "SkrivutSpinButtonUpp"), Qt::LeftButton);
        child<QPushButton>(&second, "SkrivutKlartButton")->click();
        const QStringList q = s->worksheet.questions;
        // The second exercise gets header number 2.
        QVERIFY2(q.filter(QRegularExpression(QStringLiteral("^2\\.  Do it"))).size() == 1, qPrintable(q.join(QLatin1Char('|'))));
        QCOMPARE(q.filter(QRegularExpression(QStringLiteral("^   [45]\\. "))).size(), 2); // numbering runs on across exercises
        QVERIFY(q.join(QString()).contains(QStringLiteral("She")) && q.join(QString()).contains(QStringLiteral("He ")));
        child<QPushButton>(&second, "Skrivut1Button")->click();
        // Two true answers are queued for the dialogs the two prints raise.
        pdf.dialogAnswers = {true, true};
        child<QPushButton>(&second, "SkrivutUtanButton")->click();
        child<QPushButton>(&second, "SkrivutMedButton")->click();
        // At least two PDF files, one for each print.
        QVERIFY(pdf.files().size() >= 2);
    }

    // The keys in every state of a series: Escape never throws a series away
    // (only the visible summary bar's Leave closes the form), Enter presses
    // the summary bar's focused button, Space ends the wait for an answer.
    void keysInEveryState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<bool>("barShown");
        // Each row: state before the key, the key, whether the form is still open after it, and
        // whether the summary bar then shows.
        const struct { const char *state; int key; bool open, bar; } rows[] = {
            {"waiting", Qt::Key_Escape, true, true},   {"waiting", Qt::Key_Return, true, false},
            {"showing", Qt::Key_Escape, true, false},  {"showing", Qt::Key_Return, true, false},
            {"showing", Qt::Key_Space, true, false},   {"paused", Qt::Key_Escape, false, true},
            {"paused", Qt::Key_Return, true, false},   {"paused", Qt::Key_Space, true, false},
            {"ended", Qt::Key_Escape, false, true},    {"ended", Qt::Key_Return, true, false},
            {"ended", Qt::Key_Space, true, false},
        };
        for (const auto &r : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromLatin1(r.state), QKeySequence(r.key).toString())))
                << QString::fromLatin1(r.state) << r.key << r.open << r.bar;
    }
    void keysInEveryState()
    {
        QFETCH(QString, state);
        QFETCH(int, key);
        QFETCH(bool, stillOpen);
        QFETCH(bool, barShown);
        // The clock only moves when step is called, so the time-based guards in the form see
        // exactly the delays the test sets.
        SteppedClock clock;
        auto form = open(QStringLiteral("BRL31031.DAT"), 12);
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        auto *bar = child<QWidget>(form.get(), "Panel1");
        if (state == QLatin1String("showing")) {
            s->answerShowSeconds = key == Qt::Key_Space ? 9 : 1; // Space must end a long wait
            type(edit, QStringLiteral("the"));
            enter(edit);
        } else if (state == QLatin1String("paused")) {
            // Escape in the answer box pauses the series.
            QTest::keyClick(edit, Qt::Key_Escape);
        } else if (state == QLatin1String("ended")) {
            QVERIFY(playToTheEnd(*form));
            // A key a moment after the end is the pupil's own (see aStrayKeyAtTheEndKeepsThePicture).
            clock.step(2000);
        }
        // Before the key, the bar shows only in the paused and ended states.
        QCOMPARE(bar->isVisible(), state == QLatin1String("paused") || state == QLatin1String("ended"));
        // The key goes to whatever holds focus, as it would for a pupil; the form takes it when
        // nothing has focus.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, Qt::Key(key));
        // Escape in the paused or ended state closes the form; in the waiting state it pauses, and
        // in the showing state it changes nothing.
        QCOMPARE(form->isVisible(), stillOpen);
        if (!stillOpen)
            return;
        QCOMPARE(bar->isVisible(), barShown);
        if (state == QLatin1String("showing")) {
            // The series goes on: the next item comes (at once after Space).
            QTRY_VERIFY_WITH_TIMEOUT(edit->isVisible() && s->questionNumber == 2, 3000);
            QVERIFY(!bar->isVisible());
        }
    }

    // The space bar or Enter pressed just as the last answer's time ends (a
    // pupil ending the wait, or a key held down) must not press the focused
    // "Correct errors" and throw the reward picture away: the bar takes no
    // such key for a moment, nor any repeat of a key held down; afterwards a
    // deliberate press works.
    void aStrayKeyAtTheEndKeepsThePicture_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("the space bar") << int(Qt::Key_Space) << " ";
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r";
    }
    void aStrayKeyAtTheEndKeepsThePicture()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        SteppedClock clock;
        auto form = open(QStringLiteral("BRL31031.DAT"), 12);
        QVERIFY(form);
        s->answerShowSeconds = 9;
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        auto *bar = child<QWidget>(form.get(), "Panel1");
        auto *correct = child<QPushButton>(form.get(), "Button1");
        // The first and last items are answered wrong, so at the end Correct errors is enabled and
        // takes focus.
        for (int i = 1; i <= s->seriesLength; ++i) {
            QTRY_VERIFY(edit->isVisible() && edit->isEnabled());
            const bool wrong = i == 1 || i == s->seriesLength;
            type(edit, wrong ? QStringLiteral("x") : QStringLiteral("an"));
            enter(edit);
            if (wrong) // the pupil ends the wait
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_Space);
        }
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(child<QWidget>(form.get(), "BildPanelen")->isVisible());
        // The button a stray key would press is the focused Correct errors, Button1.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(correct));
        // Sends a raw press and release with the autorepeat flag set as given, to the current
        // focus widget, without QTest's key helpers.
        const auto press = [&](bool repeated) {
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text, repeated);
            QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text, repeated);
            QApplication::sendEvent(QApplication::focusWidget(), &down);
            QApplication::sendEvent(QApplication::focusWidget(), &up);
        };
        press(false);
        // 300 ms after the first press is still inside the moment in which the bar ignores keys.
        clock.step(300);
        press(false);
        QVERIFY(bar->isVisible());
        QVERIFY(child<QWidget>(form.get(), "BildPanelen")->isVisible());
        QVERIFY(!s->correctionMode);
        // A key held down past the moment repeats: still nothing.
        clock.step(2000);
        // With the clock past the moment, a repeated key is still ignored; only a fresh press
        // counts.
        press(true);
        QVERIFY(bar->isVisible());
        QVERIFY(!s->correctionMode);
        // A deliberate press after the moment corrects the errors.
        press(false);
        QVERIFY(!bar->isVisible());
        QVERIFY(s->correctionMode);
    }

    void aTestCountsToTwenty()
    {
        // runMode 2 is a test of 20 items, with the diagnosis labels in place of progress squares.
        auto form = open(QStringLiteral("BRLDI14.DAT"), 20, 2);
        // The counter reads question over total, starting at 1/20.
        QCOMPARE(child<QLabel>(form.get(), "DiagLabel3")->text(), QStringLiteral("1/20"));
        QCOMPARE(child<QLabel>(form.get(), "DiagLabel1")->text(), QStringLiteral("Diagnosis: Test"));
        // Aster1, the progress squares, is hidden in a test.
        QVERIFY(!child<QWidget>(form.get(), "Aster1")->isVisible());
        // After the last answer the counter shows the question answered, never 21/20.
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        for (int q = 1; q <= 20; ++q) {
            type(edit, QStringLiteral("an"));
            enter(edit);
        }
        QCOMPARE(child<QLabel>(form.get(), "DiagLabel3")->text(), QStringLiteral("20/20"));
        // DiagLabel5 reads 20 after twenty right answers.
        QCOMPARE(child<QLabel>(form.get(), "DiagLabel5")->text(), QStringLiteral("20"));
    }

    // On every shape of screen every button of the form stands wholly on it:
    // during a series, at its end, and with the worksheet panel.
    void everyButtonOnTheScreen_data()
    {
        // One row for each screen size and each other screen shape.
        addScreenRows(kScreenSizes + kOtherShapeScreens);
    }
    void everyButtonOnTheScreen()
    {
        QFETCH(QSize, screen);
        // Each row sets its own screen size; the size is set back to 800 by 600 at the end.
        platform::setScreenOverride(screen);
        for (const int runMode : {0, 1}) {
            s = std::make_unique<ProgramState>();
            QVERIFY(startOnBuiltMaterial(*s));
            // The main form is built on the state before the fill-in form opens and lives for one
            // loop round.
            MainForm main(*s);
            s->runMode = static_cast<RunMode>(runMode);
            // runMode is set before the file is checked and the form is built.
            s->currentDataFile = QStringLiteral("BRL35101.DAT"); // two gaps, lamp, rules and help
            QVERIFY(services::checkDataFile(*s, s->currentDataFile));
            FillInForm form(*s);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            // The form covers the whole screen, from its top-left corner.
            QCOMPARE(form.geometry(), QRect(QPoint(0, 0), screen));
            // buttonsOffScreen lists the buttons not wholly on the screen, so an empty list means
            // every button is on it.
            QCOMPARE(buttonsOffScreen(&form, screen, QPoint(0, 0)), QStringList());
            // Only practice mode is played to its end and checked again there; worksheet mode is
            // checked as it opens.
            if (runMode == 0) {
                QVERIFY(playToTheEnd(form));
                QCOMPARE(buttonsOffScreen(&form, screen, QPoint(0, 0)), QStringList());
            }
        }
        platform::setScreenOverride({800, 600});
    }

    // Not a check: the form on the built material, for a person to look at.
    void screenshots()
    {
        // An empty folder means no screenshots are wanted, and the test is skipped.
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("set VISTRA_SCREENSHOT_DIR to write screenshots");
        for (const QSize size : kScreenSizes) {
            for (const char *file : {"BRL31021.DAT", "BRL35101.DAT"}) {
                platform::setScreenOverride(size);
                s = std::make_unique<ProgramState>();
                QVERIFY(startOnBuiltMaterial(*s));
                MainForm main(*s);
                s->currentDataFile = QString::fromLatin1(file);
                QVERIFY(services::checkDataFile(*s, s->currentDataFile));
                FillInForm form(*s);
                form.show();
                QVERIFY(QTest::qWaitForWindowExposed(&form));
                // The first eight characters drop ".DAT", so a 1024 by 768 screen gives base names
                // such as dir/fillin-BRL35101-1024x768.
                const QString base = QStringLiteral("%1/fillin-%2-%3x%4").arg(dir, QString::fromLatin1(file).left(8)).arg(size.width()).arg(size.height());
                form.grab().save(base + QStringLiteral("-item.png"));
                auto *edit = child<QLineEdit>(&form, "Edit1");
                // "xyz" is a wrong answer, so the second picture shows the correction on screen.
                type(edit, QStringLiteral("xyz"));
                enter(edit);
                form.grab().save(base + QStringLiteral("-wrong.png"));
                // Then the rest of the series, right, to its end.
                QVERIFY(playToTheEnd(form));
                form.grab().save(base + QStringLiteral("-end.png"));
            }
        }
        // A worksheet from two real exercises, question sheet and answer key.
        platform::setScreenOverride({1024, 768});
        s = std::make_unique<ProgramState>();
        QVERIFY(startOnBuiltMaterial(*s));
        MainForm main(*s);
        // Worksheet mode is switched on through the main form before any fill-in form opens.
        main.toggleWorksheetMode();
        platform::PdfPrinting pdf(dir);
        const PrintingStandIn toPdf(&pdf);
        for (const char *file : {"BRL31021.DAT", "BRL35101.DAT"}) {
            s->currentDataFile = QString::fromLatin1(file);
            QVERIFY(services::checkDataFile(*s, s->currentDataFile));
            FillInForm form(*s);
            form.show();
            child<QPushButton>(&form, "SkrivutAntalButton")->click();
            // Seven up-arrow clicks raise the number of items the computer chooses for each file.
            for (int i = 0; i < 7; ++i)
                QTest::mouseClick(child<QWidget>(&form, "SkrivutSpinButtonUpp"), Qt::LeftButton);
            child<QPushButton>(&form, "SkrivutKlartButton")->click();
            if (QString::fromLatin1(file) == QLatin1String("BRL35101.DAT")) {
                // Only once the second file is done is the form captured and the sheets printed,
                // so the sheet holds both exercises.
                form.grab().save(dir + QStringLiteral("/fillin-worksheet-1024x768.png"));
                child<QPushButton>(&form, "Skrivut1Button")->click();
                pdf.dialogAnswers = {true, true};
                child<QPushButton>(&form, "SkrivutUtanButton")->click();
                child<QPushButton>(&form, "SkrivutMedButton")->click();
            }
        }
        // The screen goes back to the size the other tests expect.
        platform::setScreenOverride({800, 600});
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot in order;
// including the moc file supplies the meta-object for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(TestFillInForm)
#include "tst_fillinform.moc"
