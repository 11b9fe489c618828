// The word trainer through its controls: choosing a list and a name, series
// scored by length and time on a stepped clock, the lamp halving the points,
// wrong words corrected, the record table entered once with a score it can
// hold, the way back with Escape, worksheet mode, and a series on every list
// of the installed material.
#include "TestSupport.h"
#include "app/Forms.h"
#include "app/MainForm.h"
#include "games/RecordTable.h"
#include "platform/Screen.h"
#include "services/RandomDraws.h"
#include "services/Scrambling.h"
#include "services/WordLists.h"
#include "vocabulary/WordTrainer.h"
#include "worksheets/WorksheetQueueWindow.h"
#include "../platform/PdfReading.h"
#include "TypingNames.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <cmath>

using namespace vocabulary;

namespace {

// Twelve food words, each as word#translation. Some have a further accepted answer after #&, which
// the "An apple" row of aCapitalFirstLetter relies on. Twelve words are more than a ten-word
// series needs, and twelve is where the worksheet count stops.
QStringList foodWords()
{
    return {QStringLiteral("äpple#apple#&an apple"), QStringLiteral("bröd#bread"),   QStringLiteral("ost#cheese"),
            QStringLiteral("mjölk#milk"),           QStringLiteral("smör#butter"),  QStringLiteral("ägg#egg#&an egg"),
            QStringLiteral("fisk#fish"),            QStringLiteral("soppa#soup"),   QStringLiteral("kaka#cake#&a cake"),
            QStringLiteral("päron#pear#&a pear"),   QStringLiteral("ris#rice"),     QStringLiteral("gröt#porridge")};
}

} // namespace

// init writes two lists into a fresh fixture tree under an 800x600 screen. Each test then builds
// its own state with freshState, or directly, before opening the trainer.
class TestWordTrainer : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenOverride> screen_;
    std::unique_ptr<FixtureTree> tree;
    std::unique_ptr<MessageRecorder> messages;
    // Rebuilt by freshState for each test. cleanup resets it before the tree whose folders it
    // points into.
    std::unique_ptr<ProgramState> s;

    // Writes a list file under pc/DATA: the header lines unchanged, then each item passed through
    // scrambleLine.
    void writeList(const QString &name, const QStringList &header, const QStringList &items)
    {
        QStringList lines = header;
        for (const QString &i : items)
            lines << services::scrambleLine(i);
        tree->writeLines(QStringLiteral("pc/DATA/") + name, lines);
    }
    // Program and data folders are the fixture's pc folder. Scores go to score/, which is created
    // here and given a trailing slash. Scale and margin follow the current, possibly overridden,
    // screen.
    void freshState(RunMode mode, int program)
    {
        s = std::make_unique<ProgramState>();
        s->programFolder = s->dataFolder = tree->path(QStringLiteral("pc"));
        s->scoreFolder = tree->path(QStringLiteral("score")) + QLatin1Char('/');
        QDir().mkpath(tree->path(QStringLiteral("score")));
        const ScreenMeasure m = measureScreen(platform::screenSize());
        s->scalePercent = static_cast<std::uint16_t>(m.scalePercent);
        s->marginUnit = static_cast<std::uint16_t>(m.marginUnit);
        services::initRandomState(*s);
        s->runMode = mode;
        // In these tests 1002 shows the two .re2 lists written in init, and 1001 the .re1 list
        // written in screenshots.
        s->programNumber = static_cast<std::uint16_t>(program);
        s->answerShowSeconds = 2;
    }
    // Returns null if the window never becomes active, so callers check it first.
    std::unique_ptr<WordTrainer> open()
    {
        auto form = std::make_unique<WordTrainer>(*s);
        form->show();
        if (!QTest::qWaitForWindowActive(form.get()))
            return nullptr;
        return form;
    }
    template <typename T>
    static T *child(QWidget *w, const char *name) { return w->findChild<T *>(QString::fromLatin1(name)); }
    // Sends each character as a click carrying only its text, with no key code, so letters such as
    // å and ö arrive as typed.
    static void type(QWidget *w, const QString &text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Picks a list as a pupil would: select, focus, Return. In the lists init writes, row 0 is
    // BATHROOM and row 1 is FOOD.
    static void chooseRow(WordTrainer *form, int row)
    {
        auto *list = child<QListWidget>(form, "ListBox1");
        list->setCurrentRow(row);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
    }
    static void giveName(WordTrainer *form, const QString &name)
    {
        // The name box is visible only once a list has been chosen.
        auto *edit = child<QLineEdit>(form, "Edit2");
        QVERIFY(edit->isVisible());
        edit->clear();
        type(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // The word on screen answered, right (its translation) or wrong.
    void answer(WordTrainer *form, bool right)
    {
        // field(2) of the current item is its translation, which is always right; xyz counts as
        // wrong.
        auto *edit = child<QLineEdit>(form, "Edit1");
        // The box must be enabled; after a wrong answer it stays disabled until endTheWait.
        QVERIFY(edit->isVisible() && edit->isEnabled());
        type(edit, right ? form->series().currentItem().field(2) : QStringLiteral("xyz"));
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Space ends the wait after an answer. The wait counts as over once the answer box is enabled
    // again or the end panel shows, polled by QTRY_VERIFY.
    static void endTheWait(WordTrainer *form)
    {
        QTest::keyClick(form, Qt::Key_Space);
        QTRY_VERIFY(child<QLineEdit>(form, "Edit1")->isEnabled() || child<QWidget>(form, "Panel1")->isVisible());
    }

private slots:
    void init()
    {
        // Every test starts on 800x600 unless it overrides the screen again.
        screen_ = std::make_unique<ScreenOverride>(QSize(800, 600));
        tree = std::make_unique<FixtureTree>();
        messages = std::make_unique<MessageRecorder>();
        // FOOD.re2 has its instruction as a header line plus the twelve words. BATHROOM.re2 has
        // only a comment and no words, the empty list of anEmptyListAndTheWayBack.
        writeList(QStringLiteral("FOOD.re2"), {QStringLiteral("$§Skriv ordet på engelska.")}, foodWords());
        writeList(QStringLiteral("BATHROOM.re2"), {QStringLiteral("; nothing but a comment")}, {});
    }
    void cleanup()
    {
        // Resets run in reverse order of creation, with the screen override last.
        s.reset();
        messages.reset();
        tree.reset();
        screen_.reset();
    }

    // Ten words answered right, each after the same time: 100 points and one a
    // letter, less two a second counted in hundredths. The total is rounded to
    // the nearest whole point on screen and in the list's table, once.
    void aSeriesScoresAndGoesIntoTheTable_data()
    {
        QTest::addColumn<int>("msPerAnswer");
        // 2000 ms costs 4 points a word.
        QTest::newRow("two seconds") << 2000;
        // 2.27 s costs 4.54 points a word: 45.4 in all, so the total ends in .6
        // and a time cut to whole seconds or a score cut down would both show.
        QTest::newRow("2.27 seconds") << 2270;
    }
    // Each right answer adds 100 plus the translation's letter count, less 0.002 per ms. For
    // example, cheese at 2000 ms gives 100 + 6 − 4 = 102. The exact sum must match seriesScore,
    // while the label and the table show it rounded with qRound.
    void aSeriesScoresAndGoesIntoTheTable()
    {
        QFETCH(int, msPerAnswer);
        freshState(RunMode::Practice, 1002);
        // While it exists, time moves only by step(), so each answer takes exactly msPerAnswer.
        SteppedClock clock;
        auto form = open();
        QVERIFY(form);
        auto *list = child<QListWidget>(form.get(), "ListBox1");
        // Two lists, FOOD and BATHROOM. Row 1 shows FOOD's title rather than its file name.
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QStringLiteral("Our food"));
        chooseRow(form.get(), 1);
        QCOMPARE(child<QLabel>(form.get(), "InstruktionsLabel")->text(), QStringLiteral("Skriv ordet på engelska."));
        giveName(form.get(), QStringLiteral("Kim"));
        QCOMPARE(s->playerNames[1], QStringLiteral("Kim"));
        QCOMPARE(child<QLabel>(form.get(), "listTitleLabel")->text(), QStringLiteral("Our food"));
        double expected = 0;
        for (int q = 1; q <= 10; ++q) {
            // DiagLabel3 counts the questions from 1/10 to 10/10.
            QCOMPARE(child<QLabel>(form.get(), "DiagLabel3")->text(), QStringLiteral("%1/10").arg(q));
            clock.step(msPerAnswer);
            // Added before answering, while the current item is still the word being answered.
            expected += 100 + form->series().currentItem().field(2).size() - 0.002 * msPerAnswer;
            answer(form.get(), true);
        }
        QVERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        QCOMPARE(form->seriesScore(), expected);
        QCOMPARE(child<QLabel>(form.get(), "DiagLabel5")->text(), QString::number(qRound(expected)));
        // With 2270 ms the fraction is above .5, so qRound gives one more than cutting the score
        // down would.
        if (msPerAnswer == 2270)
            QVERIFY(expected - std::floor(expected) > 0.5);
        QVERIFY(child<QWidget>(form.get(), "BildPanelen")->isVisible());
        FIND_CONTROL(QPushButton, table, form.get(), "Button3");
        QCOMPARE(table->text(), QStringLiteral("&Table"));
        QVERIFY(table->isEnabled());
        // Button1 corrects wrong words; with none, it stays disabled.
        QVERIFY(!child<QPushButton>(form.get(), "Button1")->isEnabled()); // no errors to correct
        {
            const ModalRunnerStandIn save([](QDialog *d) {
                d->show();
                d->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
            });
            table->click();
        }
        // The table can be entered only once per series.
        QVERIFY(!table->isEnabled());
        // Scores are saved in score/ under the list's stem with the extension .BRR.
        QFile f(tree->path(QStringLiteral("score/FOOD.BRR")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const auto entries = games::readEntries(f.readAll());
        QCOMPARE(int(entries.size()), 1);
        QCOMPARE(entries[0].name, QStringLiteral("Kim"));
        QCOMPARE(int(entries[0].score), qRound(expected));
        QVERIFY(messages->recorded.texts().isEmpty());
    }

    // The lamp and its button lie wholly on the stage, beside the answer box
    // and clear of it, on every screen, while the pupil answers and at the
    // end of the series.
    void theLampStaysOnTheScreen_data() { addScreenRows({QSize(640, 480), QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}); }
    void theLampStaysOnTheScreen()
    {
        QFETCH(QSize, screen);
        const ScreenOverride size(screen);
        freshState(RunMode::Practice, 1002);
        auto form = open();
        QVERIFY(form);
        chooseRow(form.get(), 1);
        giveName(form.get(), QStringLiteral("Kim"));
        auto *stage = child<QWidget>(form.get(), "Stage");
        auto *lamp = child<QWidget>(form.get(), "LampShape");
        auto *button = child<QWidget>(form.get(), "lampknapp");
        auto *edit = child<QWidget>(form.get(), "Edit1");
        // A hidden widget counts as on stage. Otherwise its rectangle, mapped into stage
        // coordinates, must lie wholly inside the stage.
        const auto onStage = [&](QWidget *w) {
            return w->isHidden() || stage->rect().contains(QRect(w->mapTo(stage, QPoint(0, 0)), w->size()));
        };
        // The lamp is turned on before the first question and stays on through all ten.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(lamp->isVisible());
        for (int q = 1; q <= 10; ++q) {
            QVERIFY2(onStage(lamp), qPrintable(QStringLiteral("question %1: lamp at %2,%3").arg(q).arg(lamp->x()).arg(lamp->y())));
            QVERIFY(onStage(button));
            QVERIFY(!lamp->geometry().intersects(edit->geometry()));
            answer(form.get(), true);
        }
        // The end panel may appear after a delay, so it is polled.
        QTRY_VERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        QVERIFY2(onStage(lamp), qPrintable(QStringLiteral("end: lamp at %1,%2").arg(lamp->x()).arg(lamp->y())));
        QVERIFY(onStage(button));
    }

    // With the lamp on, a right answer earns half; slow answers can take the
    // score below nothing, and the table gets 0 rather than a wrapped number.
    void theLampHalvesAndASlowSeriesEntersNothing()
    {
        // The first answer comes at time 0 with the lamp on: (100 + letters) / 2, so bread gives
        // 52.5.
        freshState(RunMode::Practice, 1002);
        SteppedClock clock;
        auto form = open();
        QVERIFY(form);
        chooseRow(form.get(), 1);
        giveName(form.get(), QStringLiteral("Kim"));
        QTest::mouseClick(child<QPushButton>(form.get(), "lampknapp"), Qt::LeftButton);
        QVERIFY(child<QWidget>(form.get(), "LampShape")->isVisible());
        const double first = (100.0 + form->series().currentItem().field(2).size()) / 2;
        answer(form.get(), true);
        QCOMPARE(form->seriesScore(), first);
        // Clicking the lamp turns it off, so the next nine answers earn full points, less their
        // time.
        QTest::mouseClick(child<QWidget>(form.get(), "LampShape"), Qt::LeftButton);
        double expected = first;
        for (int q = 2; q <= 10; ++q) {
            // Each of these answers is negative for every food word; cheese gives −74. The nine of
            // them outweigh any first score, which is at most 54 for porridge.
            clock.step(90000); // 90 s: 100 + a − 180
            expected += 100 + form->series().currentItem().field(2).size() - 180;
            answer(form.get(), true);
        }
        QCOMPARE(form->seriesScore(), expected);
        QVERIFY(expected < 0);
        const ModalRunnerStandIn save([](QDialog *d) {
            d->show();
            d->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        });
        child<QPushButton>(form.get(), "Button3")->click();
        QFile f(tree->path(QStringLiteral("score/FOOD.BRR")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const auto entries = games::readEntries(f.readAll());
        QCOMPARE(int(entries.size()), 1);
        // A negative score is stored as 0.
        QCOMPARE(int(entries[0].score), 0);
    }

    // The lamp's button is reached by Tab from the answer box and works by
    // the space bar or Enter; the focus then goes back to the answer.
    void theLampByTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        // The key event carries both the key code and the matching text.
        QTest::newRow("the space bar") << int(Qt::Key_Space) << " ";
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r";
    }
    void theLampByTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        freshState(RunMode::Practice, 1002);
        auto form = open();
        QVERIFY(form);
        chooseRow(form.get(), 1);
        giveName(form.get(), QStringLiteral("Kim"));
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        auto *button = child<QPushButton>(form.get(), "lampknapp");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
        // At most 12 Tabs, so an unreachable button fails the check below instead of looping
        // forever.
        for (int tabs = 0; tabs < 12 && QApplication::focusWidget() != button; ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button));
        if (const QString shots = screenshotFolder(); !shots.isEmpty() && key == Qt::Key_Space)
            form->grab().save(shots + QStringLiteral("/wordtrainer-lamp-focused.png"));
        QTest::sendKeyEvent(QTest::Click, button, Qt::Key(key), text, Qt::NoModifier);
        QVERIFY(child<QWidget>(form.get(), "LampShape")->isVisible());
        // After the button is used, focus returns to the answer box.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
        // The answer is still the pupil's to give, at half the points.
        const double half = (100.0 + form->series().currentItem().field(2).size()) / 2;
        // The clock is made just before answering, so the answer costs no time and scores exactly
        // half.
        SteppedClock clock;
        answer(form.get(), true);
        QCOMPARE(form->seriesScore(), half);
    }

    // A wrong word shows its translation, comes back in the correction series,
    // and leaves the queue when it is answered right there.
    void aWrongWordIsCorrectedLater()
    {
        SteppedClock clock;
        freshState(RunMode::Practice, 1002);
        auto form = open();
        QVERIFY(form);
        chooseRow(form.get(), 1);
        giveName(form.get(), QStringLiteral("Kim"));
        // Word and translation are read before the wrong answer moves the series on.
        const QString wrongWord = form->series().currentItem().field(1);
        const QString translation = form->series().currentItem().field(2);
        answer(form.get(), false);
        FIND_CONTROL(QLabel, shown, form.get(), "rightAnswerLabel");
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), translation);
        endTheWait(form.get());
        // Nine right answers finish the series of ten.
        for (int q = 2; q <= 10; ++q)
            answer(form.get(), true);
        FIND_CONTROL(QPushButton, correct, form.get(), "Button1");
        QVERIFY(correct->isEnabled());
        // At the end, focus lands on the correction button.
        QVERIFY(correct->hasFocus());
        clock.step(2000); // a deliberate key, a moment after the end
        QTest::keyClick(correct, Qt::Key_Return);
        // Panel13 holds the correction series, and Label17 shows how many wrong words are left in
        // the queue.
        QVERIFY(child<QWidget>(form.get(), "Panel13")->isVisible());
        QCOMPARE(child<QLabel>(form.get(), "Label17")->text(), QStringLiteral("1"));
        QCOMPARE(form->series().currentItem().field(1), wrongWord);
        answer(form.get(), true);
        QCOMPARE(child<QLabel>(form.get(), "Label17")->text(), QStringLiteral("0"));
        QVERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        QCOMPARE(form->seriesScore(), 0.0); // a correction series does not score
        // With the queue empty, correction is no longer offered.
        QVERIFY(!correct->isEnabled());
    }

    // A word typed on its own may begin with a capital ("Apple" for apple);
    // a capital the answer has is still needed ("monday" for Monday).
    void aCapitalFirstLetter_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::newRow("Apple") << QString::fromUtf8("äpple#apple#&an apple") << "Apple" << true;
        QTest::newRow("An apple") << QString::fromUtf8("äpple#apple#&an apple") << "An apple" << true;
        // An accepted answer after #& may also take a capital: "Island" matches isle's sibling
        // answer island.
        QTest::newRow("Swedish letter") << QString::fromUtf8("ö#island#&isle") << "Island" << true;
        QTest::newRow("capitals throughout") << QString::fromUtf8("äpple#apple") << "APPLE" << false;
        QTest::newRow("monday") << QString::fromUtf8("måndag#Monday") << "monday" << false;
        QTest::newRow("Monday") << QString::fromUtf8("måndag#Monday") << "Monday" << true;
    }
    void aCapitalFirstLetter()
    {
        QFETCH(QString, word);
        QFETCH(QString, typed);
        QFETCH(bool, right);
        // FOOD is rewritten as twelve copies of one word, so the first word is that word whatever
        // is drawn.
        writeList(QStringLiteral("FOOD.re2"), {QString::fromUtf8("$§Skriv ordet på engelska.")}, QStringList(12, word));
        freshState(RunMode::Practice, 1002);
        auto form = open();
        QVERIFY(form);
        chooseRow(form.get(), 1);
        giveName(form.get(), QStringLiteral("Kim"));
        QCOMPARE(form->series().currentItem().field(1), word.section(QLatin1Char('#'), 0, 0));
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        type(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        // Exactly one of the two counters moves.
        QCOMPARE(s->correctCount, right ? 1 : 0);
        QCOMPARE(s->wrongCount, right ? 0 : 1);
    }

    // The name box refuses a name the record table cannot hold, naming the
    // character whole, and one of blanks only; the name taken is the one the
    // table will show: no blanks at its ends, one between its words.
    void theNameBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("prompt"); // the box's prompt after a refusal; empty: taken
        QTest::addColumn<QString>("told");   // the message box, if any
        const QString first = QStringLiteral("Type your name.");
        const QString invisible = QString::fromUtf8("Namnet har ett osynligt tecken. Skriv namnet på nytt!");
        // The message names the emoji as one whole character, although it takes two UTF-16 units.
        QTest::newRow("an emoji") << QString::fromUtf8("Zoë😀") << first << QString::fromUtf8("Tecknet 😀 går inte att spara. Skriv namnet utan det!");
        // The first character that cannot be stored is named: 李 comes before 😀.
        QTest::newRow("Chinese") << QString::fromUtf8("李明😀Zoë") << first << QString::fromUtf8("Tecknet 李 går inte att spara. Skriv namnet utan det!");
        QTest::newRow("a control character") << QStringLiteral("Zo\u0007e") << first << invisible;
        QTest::newRow("a zero-width space") << QStringLiteral("Zo\u200be") << first << invisible;
        // A name of blanks only gives no message; only the prompt changes.
        QTest::newRow("blanks and a tab") << QStringLiteral(" \t  ") << QStringLiteral("Ditt namn tack!") << QString();
        QTest::newRow("taken") << QString::fromUtf8("Zoë") << QString() << QString();
    }
    void theNameBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, prompt);
        QFETCH(QString, told);
        freshState(RunMode::Practice, 1002);
        auto form = open();
        QVERIFY(form);
        chooseRow(form.get(), 1);
        auto *edit = child<QLineEdit>(form.get(), "Edit2");
        edit->clear();
        typing::typeName(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        // At most one message, and exactly the one expected.
        QCOMPARE(messages->recorded.texts(), told.isEmpty() ? QStringList() : QStringList{told});
        if (!prompt.isEmpty()) {
            QCOMPARE(child<QLabel>(form.get(), "NamnLabel1")->text(), prompt);
            QCOMPARE(form->nameBoxState(), vocabulary::NameBoxState::AskingName);
            QVERIFY(s->playerNames[1].isEmpty());
            // The refused text stays in the box to be mended.
            QCOMPARE(edit->text(), typed); // nothing typed is lost
            QCOMPARE(QApplication::focusWidget(), edit);
            // The pupil mends the name in the box and goes on.
            edit->clear();
            // Outer blanks are dropped and the inner run of space, tab and space becomes one
            // space: "Zoë Li".
            typing::typeName(edit, QString::fromUtf8(" Zoë \t Li "));
            QTest::keyClick(edit, Qt::Key_Return);
            QCOMPARE(s->playerNames[1], QString::fromUtf8("Zoë Li"));
        } else {
            // An acceptable name is taken unchanged.
            QCOMPARE(s->playerNames[1], typed);
        }
        // Every row ends in training.
        QCOMPARE(form->nameBoxState(), vocabulary::NameBoxState::Training);
    }

    // A list without words is said once and the pupil picks another; Escape
    // goes from the name box back to the lists, and from the lists out.
    void anEmptyListAndTheWayBack()
    {
        freshState(RunMode::Practice, 1002);
        auto form = open();
        QVERIFY(form);
        chooseRow(form.get(), 0); // BATHROOM: a comment only
        // One message for the wordless list, and the list panel stays up.
        QCOMPARE(messages->recorded.texts().size(), 1);
        QVERIFY2(messages->recorded.texts()[0].contains(QStringLiteral("finns inte eller är felaktig")),
                 qPrintable(messages->recorded.texts()[0]));
        QVERIFY(child<QWidget>(form.get(), "Panel2")->isVisible());
        QCOMPARE(form->nameBoxState(), vocabulary::NameBoxState::ChoosingList);
        chooseRow(form.get(), 1);
        QCOMPARE(form->nameBoxState(), vocabulary::NameBoxState::AskingName);
        // Escape from the name box goes back to choosing a list and hides the name panel.
        QTest::keyClick(child<QLineEdit>(form.get(), "Edit2"), Qt::Key_Escape);
        QCOMPARE(form->nameBoxState(), vocabulary::NameBoxState::ChoosingList);
        QVERIFY(child<QWidget>(form.get(), "Panel2")->isVisible());
        QVERIFY(!child<QWidget>(form.get(), "namePanel")->isVisible());
        // An empty name is refused.
        chooseRow(form.get(), 1);
        child<QLineEdit>(form.get(), "Edit2")->clear();
        // An empty name keeps the trainer asking.
        QTest::keyClick(child<QLineEdit>(form.get(), "Edit2"), Qt::Key_Return);
        QCOMPARE(form->nameBoxState(), vocabulary::NameBoxState::AskingName);
        QTest::keyClick(child<QLineEdit>(form.get(), "Edit2"), Qt::Key_Escape);
        QTest::keyClick(child<QListWidget>(form.get(), "ListBox1"), Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        // Still only the one message: the Escapes and the empty name added none.
        QCOMPARE(messages->recorded.texts().size(), 1);
    }

    // worksheet mode shows each word with its translation and writes the
    // list's header, its instruction and the words with blanks and answers.
    void theWorksheetGetsTheWords()
    {
        // Worksheet mode asks no name and shows each word with its translation.
        freshState(RunMode::worksheet, 1002);
        auto form = open();
        QVERIFY(form);
        chooseRow(form.get(), 1);
        QVERIFY(child<QLabel>(form.get(), "rightAnswerLabel")->isVisible());
        QVERIFY(!child<QLineEdit>(form.get(), "Edit1")->isVisible());
        QVERIFY(!child<QWidget>(form.get(), "namePanel")->isVisible());
        // All twelve words form the series.
        QCOMPARE(s->seriesLength, 12);
        const QString first = form->series().currentItem().field(1), firstAnswer = form->series().currentItem().field(2);
        QTest::mouseClick(child<QPushButton>(form.get(), "ValjaUtButton"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(form.get(), "SkrivutSkickaButton"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(form.get(), "SkrivutSkickaButton"), Qt::LeftButton);
        const WorksheetLists &ws = s->worksheet;
        // The answer sheet's header is the question header plus ". Facit.". Each word is numbered
        // after three spaces, and its blank is 7 spaces and 37 underscores. The answer line starts
        // with 7 spaces and the translation.
        QCOMPARE(ws.questions.value(0), QStringLiteral("1.  Ordförrådet ---Our food"));
        QCOMPARE(ws.answers.value(0), QStringLiteral("1.  Ordförrådet ---Our food. Facit."));
        QCOMPARE(ws.questions.value(1), QStringLiteral("     Översätt följande ord:"));
        QCOMPARE(ws.questions.value(2), QStringLiteral("   1. ") + first);
        QCOMPARE(ws.questions.value(3), QString(7, QLatin1Char(' ')) + QString(37, QLatin1Char('_')));
        QVERIFY2(ws.answers.value(3).startsWith(QString(7, QLatin1Char(' ')) + firstAnswer), qPrintable(ws.answers.value(3)));
        // Six lines in all: header, instruction, the word, its blank, and two lines not checked
        // here.
        QCOMPARE(ws.questions.size(), 6);
    }

    // The computer picks the words: the count stops at the list's words; the
    // sheet and its key print with the list's header and every word.
    void theWorksheetPrints()
    {
        QVERIFY(pdf::toolsAvailable());
        QTemporaryDir dir;
        platform::PdfPrinting printing(dir.path());
        const PrintingStandIn standIn(&printing);
        freshState(RunMode::worksheet, 1002);
        auto form = open();
        QVERIFY(form);
        chooseRow(form.get(), 1);
        child<QPushButton>(form.get(), "SkrivutAntalButton")->click();
        for (int i = 0; i < 20; ++i)
            QTest::mouseClick(child<QToolButton>(form.get(), "SkrivutSpinButtonUpp"), Qt::LeftButton);
        QCOMPARE(s->worksheet.SheetItemCount, 12);
        child<QPushButton>(form.get(), "SkrivutKlartButton")->click();
        QCOMPARE(s->worksheet.SheetItemCounter, 12);
        WorksheetQueueWindow &printer = WorksheetQueueWindow::create(*s);
        // Printed twice, first without and then with answers: files()[0] is the sheet and
        // files()[1] the key.
        for (bool answers : {false, true}) {
            s->worksheet.PrintWithAnswers = answers;
            printer.askAndPrint();
        }
        QCOMPARE(printing.files().size(), 2);
        const QString questions = pdf::textLines(printing.files()[0]).join(QLatin1Char('\n'));
        const QString key = pdf::textLines(printing.files()[1]).join(QLatin1Char('\n'));
        QVERIFY2(questions.contains(QStringLiteral("Ordförrådet ---Our food")), qPrintable(questions));
        QVERIFY(questions.contains(QStringLiteral("Översätt följande ord:")));
        QVERIFY(key.contains(QStringLiteral("Our food. Facit.")));
        for (const QString &item : foodWords()) {
            // Each word appears on the sheet, and each translation (section 1) appears in the key.
            QVERIFY2(questions.contains(item.section(QLatin1Char('#'), 0, 0)), qPrintable(item));
            QVERIFY2(key.contains(item.section(QLatin1Char('#'), 1, 1)), qPrintable(item));
        }
        if (const QString shots = screenshotFolder(); !shots.isEmpty()) {
            QFile::copy(printing.files()[0], shots + QStringLiteral("/wordtrainer-worksheet.pdf"));
            QFile::copy(printing.files()[1], shots + QStringLiteral("/wordtrainer-worksheet-key.pdf"));
        }
    }

    // Every list of both kinds on the installed material: a readable title,
    // and a series of ten words answered with their own translations.
    void everyInstalledListPlaysASeries_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<int>("lists");
        // Program number and the expected count of lists on the built material.
        QTest::newRow("ordinary") << 1001 << 23;
        QTest::newRow("special") << 1002 << 12;
    }
    void everyInstalledListPlaysASeries()
    {
        QFETCH(int, program);
        QFETCH(int, lists);
        // Built directly rather than by freshState: the folders come from the built material, but
        // scores still go to the fixture's score folder.
        s = std::make_unique<ProgramState>();
        QVERIFY(startOnBuiltMaterial(*s));
        s->scoreFolder = tree->path(QStringLiteral("score")) + QLatin1Char('/');
        services::initRandomState(*s);
        for (int row = 0; row < lists; ++row) {
            s->programNumber = static_cast<std::uint16_t>(program);
            auto form = open();
            QVERIFY(form);
            auto *list = child<QListWidget>(form.get(), "ListBox1");
            QCOMPARE(list->count(), lists);
            // A title of its own, not the file's stem.
            const QString stem = QFileInfo(child<QListWidget>(form.get(), "fileListBox")->item(row)->text()).completeBaseName();
            QVERIFY2(list->item(row)->text() != stem, qPrintable(stem));
            chooseRow(form.get(), row);
            giveName(form.get(), QStringLiteral("Kim"));
            for (int q = 1; q <= 10; ++q) {
                // Every word drawn must have both a word and a translation.
                QVERIFY2(!form->series().currentItem().field(1).isEmpty() && !form->series().currentItem().field(2).isEmpty(), qPrintable(s->listPath));
                answer(form.get(), true);
            }
            QVERIFY2(child<QWidget>(form.get(), "Panel1")->isVisible(), qPrintable(s->listPath));
            QCOMPARE(s->correctCount, 10);
            // Closed before the next list opens a fresh form.
            form->close();
        }
        QVERIFY2(messages->recorded.texts().isEmpty(), qPrintable(messages->recorded.texts().join('\n')));
    }

    void screenshots_data() { addScreenRows(); }
    void screenshots()
    {
        QFETCH(QSize, screen);
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("VISTRA_SCREENSHOT_DIR is not set");
        const ScreenOverride size(screen);
        const QString name = dir + QStringLiteral("/wordtrainer-%1x%2").arg(screen.width()).arg(screen.height());
        freshState(RunMode::Practice, 1002);
        auto form = open();
        QVERIFY(form);
        form->grab().save(name + QStringLiteral("-lists.png"));
        chooseRow(form.get(), 1);
        form->grab().save(name + QStringLiteral("-name.png"));
        giveName(form.get(), QStringLiteral("Kim"));
        form->grab().save(name + QStringLiteral("-word.png"));
        QTest::mouseClick(child<QPushButton>(form.get(), "lampknapp"), Qt::LeftButton);
        form->grab().save(name + QStringLiteral("-lamp.png"));
        answer(form.get(), false);
        form->grab().save(name + QStringLiteral("-wrong.png"));
        endTheWait(form.get());
        for (int q = 2; q <= 10; ++q)
            answer(form.get(), true);
        form->grab().save(name + QStringLiteral("-end.png"));
        child<QPushButton>(form.get(), "Button1")->click();
        form->grab().save(name + QStringLiteral("-correcting.png"));
        form->close();
        // The worksheet picture uses a 1001 list written here, GLOSOR_1.re1, which has no header
        // lines.
        freshState(RunMode::worksheet, 1001);
        writeList(QStringLiteral("GLOSOR_1.re1"), {}, foodWords());
        auto sheet = open();
        QVERIFY(sheet);
        chooseRow(sheet.get(), 0);
        sheet->grab().save(name + QStringLiteral("-worksheet.png"));
    }
};

QTEST_MAIN(TestWordTrainer)
#include "tst_wordtrainer.moc"
