// The Five game: the questions it makes of its three files, the files it
// refuses, and whole games through the form on a stepped clock — a finished
// game enters one result with its real time, an unfinished one none.
#include "../engines/EngineFixture.h"
#include "app/Forms.h"
#include "controls/OptionRow.h"
#include "menus/SubMenu.h"
#include "services/RandomDraws.h"
#include "games/RecordTable.h"
#include "games/FiveGame.h"
#include "TypingNames.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace games;

namespace {

// Items for the form's own file are '#'-separated: the question first, then the right answer, then
// the other options. Each item here has four options, which is within the seven-button limit
// tested below.
const QStringList kChooseVerb{"She <___> to school every day.#walks#walk#walked#walking",
                              "They <___> football on Sundays.#play#plays#played#playing",
                              "He <___> a letter yesterday.#wrote#write#writes#written",
                              "We <___> in London now.#live#lives#lived#living",
                              "The dog <___> all night.#barked#bark#barks#barking",
                              "I <___> tea every morning.#drink#drinks#drank#drunk"};
// Opposites are the default content of BRL41032.DAT. anEighthOptionIsRefused passes a changed copy
// instead.
const QStringList kOpposites{"What is the opposite of <cheap>?#expensive#poor#small#heavy",
                             "What is the opposite of <early>?#late#slow#tired#dark",
                             "What is the opposite of <full>?#empty#thin#short#cold",
                             "What is the opposite of <open>?#closed#broken#deep#soft",
                             "What is the opposite of <win>?#lose#fall#leave#sleep",
                             "What is the opposite of <buy>?#sell#pay#give#cost"};
// Typed items hold a source word, the answer to type, and a field starting with "&". fromUtf8
// keeps the non-ASCII letter intact.
const QStringList kVerbs{"springa#run#&to run", "simma#swim#&to swim", "sova#sleep#&to sleep",
                         QString::fromUtf8("äta#eat#&to eat"), "skriva#write#&to write", "sjunga#sing#&to sing"};

// Builds the lines of a data file. The "$Femman" header stays as given, and each item line is
// passed through services::scrambleLine.
QStringList scrambled(const QStringList &items)
{
    QStringList out{QStringLiteral("$Femman")};
    for (const QString &i : items)
        out << services::scrambleLine(i);
    return out;
}

// An unreadable or absent file yields an empty byte array, so readEntries gets empty input rather
// than the test failing here.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each test starts from a fresh fixture from init() and drops it in cleanup(). fx and s are used
// here without being declared, so they come from EngineTest.
class TestFiveGame : public QObject, EngineTest
{
    Q_OBJECT

    // The game on the three files; `opposites` stands in for BRL41032.DAT.
    std::unique_ptr<FiveGame> openFive(const QStringList &opposites = kOpposites)
    {
        // The form's other two files are written before it opens, because a missing one makes the
        // form refuse to open, as aMissingFileIsTold shows.
        fx->tree.writeLines(QStringLiteral("pc/DATA/BRL41032.DAT"), scrambled(opposites));
        fx->tree.writeLines(QStringLiteral("pc/DATA/BRL41033.DAT"), scrambled(kVerbs));
        // The form opens on its own file, with the "$Femman" header and the choice items. A
        // refused file gives back a null pointer.
        auto form = openForm<FiveGame>(QStringLiteral("BRL41031.DAT"), {QStringLiteral("$Femman")}, kChooseVerb);
        // s is only checked, not assumed, before the score folder is set on it; the folder path
        // ends in a slash, as in onTheInstalledMaterial.
        if (s)
            s->scoreFolder = fx->tree.path(QStringLiteral("score/"));
        // The score folder is created so that a finished game has somewhere to write its record
        // file.
        QDir().mkpath(fx->tree.path(QStringLiteral("score")));
        return form;
    }
    QString recordFile() const { return fx->tree.path(QStringLiteral("score/BRL41031.BRR")); }

    // The player's name goes into Edit2, and Enter starts the game. An empty or unsavable name
    // keeps the box open instead, as theNameBox shows.
    static void start(FiveGame *form, const QString &name)
    {
        auto *edit = child<QLineEdit>(form, "Edit2");
        EngineFixture::type(edit, name);
        EngineFixture::enter(edit);
    }
    // Answers the question on screen through its controls, right or wrong.
    static void answer(FiveGame *form, bool right)
    {
        // The question is read before answering, because an answer moves the form on to the next
        // question.
        const FiveQuestion &q = form->current();
        // Typed questions are answered in Edit1. "xyz" serves as the wrong answer, and none of the
        // fixture answers is "xyz".
        if (form->fileKind() == FiveFile::Translate) {
            auto *edit = child<QLineEdit>(form, "Edit1");
            QVERIFY(edit->isVisible() && edit->isEnabled());
            edit->setFocus();
            EngineFixture::type(edit, right ? q.rightAnswer : QStringLiteral("xyz"));
            EngineFixture::enter(edit);
            return;
        }
        auto *row = child<OptionRow>(form, "Panel1");
        QVERIFY(row->isVisible() && row->isEnabled());
        // Options are numbered from 1. The first button whose text matches the right answer (or
        // differs from it, when right is false) is clicked.
        for (int k = 1; k <= row->count(); ++k)
            if ((row->text(k) == q.rightAnswer) == right) {
                QTest::mouseClick(row->button(k), Qt::LeftButton);
                return;
            }
        // This is reached only if no option fits the request, for example when asking for a wrong
        // option and every option equals the right answer.
        QFAIL("no option to click");
    }
    // The wrong answer's correction waits: Space ends it at the next tick.
    static void endTheWait(FiveGame *form)
    {
        // The end only takes effect on a timer tick, so QTRY_VERIFY polls until Label7 is hidden
        // instead of checking it once.
        QTest::keyClick(form, Qt::Key_Space);
        QTRY_VERIFY(!form->findChild<QLabel *>(QStringLiteral("Label7"))->isVisible());
    }

private slots:
    void init() { freshFixture(); }
    void cleanup() { dropFixture(); }

    // Options are fields 2 on, up to an empty one or a "!" or "£" field,
    // sorted; a "!" field anywhere is the hint; a typed question has none.
    void aQuestionFromItsFields_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("choice");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("hint");
        // Options are sorted alphabetically, and the right answer is among them: walk, walked,
        // walks.
        QTest::newRow("sorted") << QStringList{"q <x>", "walks", "walk", "walked"} << true << QStringList{"walk", "walked", "walks"} << "";
        // The empty fourth field ends the options, so "c" after it is never seen.
        QTest::newRow("stops at empty") << QStringList{"q", "b", "a", "", "c"} << true << QStringList{"a", "b"} << "";
        // A "!" field ends the options and also becomes the hint, with the "!" dropped.
        QTest::newRow("stops at hint") << QStringList{"q", "b", "a", "!gå", "c"} << true << QStringList{"a", "b"} << "gå";
        // A "£" field ends the options like "!" does, but gives no hint.
        QTest::newRow("stops at pound") << QStringList{"q", "b", "a", QString::fromUtf8("£x"), "c"} << true << QStringList{"a", "b"} << "";
        // With choice false, no options are built even though fields follow. The "!" field is
        // still taken as the hint.
        QTest::newRow("typed") << QStringList{"springa", "run", "&to run", "!verb"} << false << QStringList{} << "verb";
        // The 40-character option is cut to 30 before sorting, so "a" comes first.
        QTest::newRow("long cut at 30") << QStringList{"q", QString(40, QLatin1Char('x')), "a"} << true
                                        << QStringList{"a", QString(30, QLatin1Char('x'))} << "";
    }
    void aQuestionFromItsFields()
    {
        QFETCH(QStringList, fields);
        QFETCH(bool, choice);
        const FiveQuestion q = fiveQuestion(fields, choice);
        QCOMPARE(q.question, fields[0]);
        QCOMPARE(q.rightAnswer, fields[1]);
        QTEST(q.options, "options");
        QTEST(q.hint, "hint");
    }

    void itemFaults_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("choice");
        QTest::addColumn<QString>("fault");
        // Seven options fill the seven buttons and raise no fault. An eighth option gives a
        // message naming both counts.
        QTest::newRow("seven") << QStringList{"q", "a", "b", "c", "d", "e", "f", "g"} << true << "";
        QTest::newRow("eight") << QStringList{"q", "a", "b", "c", "d", "e", "f", "g", "h"} << true
                               << "8 svarsalternativ, men spelet har bara 7 knappar";
        // A choice item with only the right answer is refused. A typed item with an empty answer
        // is refused too.
        QTest::newRow("one option") << QStringList{"q", "a"} << true << "bara ett svarsalternativ";
        QTest::newRow("typed") << QStringList{"simma", "swim"} << false << "";
        QTest::newRow("no answer") << QStringList{"simma", ""} << false << QString::fromUtf8("rätt svar saknas");
    }
    void itemFaults()
    {
        QFETCH(QStringList, fields);
        QFETCH(bool, choice);
        QTEST(fiveItemFault(fields, choice), "fault");
    }

    // An item with eight options has no eighth button: the game refuses its
    // file, says where, and closes.
    void anEighthOptionIsRefused()
    {
        QStringList opposites = kOpposites;
        opposites[3] = QStringLiteral("What is the opposite of <open>?#closed#a#b#c#d#e#f#g");
        // The form closes as soon as it has opened: it never stays to take the keyboard.
        QVERIFY(!openFive(opposites));
        const QString told = fx->messages.recorded.texts().join(QLatin1Char('\n'));
        QVERIFY2(told.contains(QLatin1String("BRL41032.DAT")) && told.contains(QLatin1String("rad 5"))
                     && told.contains(QLatin1String("8 svarsalternativ")),
                 qPrintable(told));
    }

    void aMissingFileIsTold()
    {
        // Only BRL41032.DAT is written. The message must name the missing BRL41033.DAT.
        fx->tree.writeLines(QStringLiteral("pc/DATA/BRL41032.DAT"), scrambled(kOpposites));
        QVERIFY(!openForm<FiveGame>(QStringLiteral("BRL41031.DAT"), {QStringLiteral("$Femman")}, kChooseVerb));
        const QString told = fx->messages.recorded.texts().join(QLatin1Char('\n'));
        QVERIFY2(told.contains(QLatin1String("BRL41033.DAT")), qPrintable(told));
    }

    // A whole game: five right answers, one wrong one on the way, which
    // costs time but never counts. The times are the stepped clock's; the
    // finished game enters one record, once, into the table of BRL41031.
    // The game on the installed material, from its menu: five right answers,
    // one wrong among them (a typed one with a capital is right), to the record table.
    void onTheInstalledMaterial()
    {
        // The stepped clock moves only when step() is called, so every time checked in these tests
        // is exact.
        SteppedClock clock;
        fx->s = std::make_unique<ProgramState>();
        s = fx->s.get();
        ProgramState &st = *s;
        QVERIFY(startOnBuiltMaterial(st));
        st.scoreFolder = fx->tree.path(QStringLiteral("score")) + QLatin1Char('/');
        QDir().mkpath(fx->tree.path(QStringLiteral("score")));
        // The random state is set up before the menu opens the exercise, so the game's draws have
        // a source.
        services::initRandomState(st);
        app::registerAllForms();
        // Dialogs are shown rather than run modally, so the menu call returns and the test can
        // drive the form.
        const ModalRunnerStandIn shown([](QDialog *d) { d->show(); });
        QVERIFY(menus::openExercise(st, QStringLiteral("BRL41031.DAT"), nullptr));
        FiveGame *form = nullptr;
        // The form is found as the visible FiveGame among the top-level windows. The unique_ptr
        // then deletes it at the end of the test.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<FiveGame *>(w); f && f->isVisible())
                form = f;
        QVERIFY(form);
        const std::unique_ptr<FiveGame> owned(form);
        start(form, QStringLiteral("Kim"));
        // The 40-round cap ends the loop if the game never finishes. Round 2 answers wrongly and
        // uses `continue`, so it takes no place among the five right answers.
        for (int q = 0; q < 40 && !form->finished(); ++q) {
            clock.step(1500);
            if (q == 2) {
                answer(form, false);
                endTheWait(form);
                continue;
            }
            if (form->fileKind() == FiveFile::Translate) { // a capital first letter is no fault
                auto *edit = child<QLineEdit>(form, "Edit1");
                QString typed = form->current().rightAnswer;
                // Only the first letter is raised. The right answer cannot be empty, because such
                // items are refused, as itemFaults shows.
                typed[0] = typed[0].toUpper();
                edit->setFocus();
                EngineFixture::type(edit, typed);
                EngineFixture::enter(edit);
            } else {
                answer(form, true);
            }
        }
        QVERIFY(form->finished());
        QCOMPARE(st.correctCount, 5);
        {
            // The record dialog presses its Button1 as soon as it appears, so the entry is written
            // right away.
            const ModalRunnerStandIn saveAtOnce([](QDialog *d) {
                d->show();
                d->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
            });
            QTest::mouseClick(child<QPushButton>(form, "Button1"), Qt::LeftButton); // High scores
        }
        const auto entries = readEntries(fileBytes(fx->tree.path(QStringLiteral("score/BRL41031.BRR"))));
        QCOMPARE(int(entries.size()), 1);
        // The stored score equals the form's total in tenths of a second.
        QCOMPARE(int(entries[0].score), form->totalTenths());
        QVERIFY2(fx->messages.recorded.entries.empty(), qPrintable(fx->messages.recorded.texts().join(QLatin1Char('\n'))));
    }

    void aFinishedGameEntersOneRecordWithItsRealTime()
    {
        SteppedClock clock;
        auto form = openFive();
        QVERIFY(form);
        start(form.get(), QStringLiteral("Kim"));
        QCOMPARE(s->playerNames[1], QStringLiteral("Kim"));
        // Milliseconds each right answer takes. The wrong answer's second is added on top of
        // these.
        const int steps[] = {2300, 4100, 1000, 700, 12345};
        for (int q = 0; q < kFiveQuestions; ++q) {
            // The wrong answer's 1000 ms plus the 4100 ms step gives 5100 ms for question 2, shown
            // below as "5.1".
            if (q == 1) { // a wrong answer first: a second of it counts
                clock.step(1000);
                answer(form.get(), false);
                QVERIFY(child<QLabel>(form.get(), "Label7")->isVisible());
                QCOMPARE(child<QLabel>(form.get(), "Label7")->text(), form->current().rightAnswer);
                // The wrong answer left correctCount at 1, the first question only.
                QCOMPARE(s->correctCount, 1);
                endTheWait(form.get());
            }
            clock.step(steps[q]);
            answer(form.get(), true);
            QCOMPARE(s->correctCount, q + 1);
            QVERIFY(child<QLabel>(form.get(), QStringLiteral("r%1").arg(q + 1).toLatin1().constData())->isVisible());
        }
        QVERIFY(form->finished());
        QCOMPARE(s->wrongCount, 1);
        // Examples: 2300 ms shows as "2.3", and 12345 ms shows as "12.3".
        const QStringList times{"2.3", "5.1", "1.0", "0.7", "12.3"};
        for (int q = 0; q < kFiveQuestions; ++q)
            QCOMPARE(child<QLabel>(form.get(), QStringLiteral("time%1").arg(q + 1).toLatin1().constData())->text(), times[q]);
        // The tenths sum to 214, shown as "21.4".
        QCOMPARE(form->totalTenths(), 23 + 51 + 10 + 7 + 123);
        QCOMPARE(child<QLabel>(form.get(), "totalTimeLabel")->text(), QStringLiteral("21.4"));
        FIND_CONTROL(QWidget, bar, form.get(), "Panel9");
        FIND_CONTROL(QPushButton, prize, form.get(), "Button1");
        QVERIFY(bar->isVisible());
        QVERIFY(prize->isEnabled());
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(form.get(), "Button2"));

        int windows = 0;
        {
            // windows counts every record dialog opened inside this block.
            const ModalRunnerStandIn saveAtOnce([&windows](QDialog *d) {
                ++windows;
                d->show();
                d->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
            });
            QTest::mouseClick(prize, Qt::LeftButton);
            QVERIFY(!prize->isEnabled());
            // Neither the button nor its key enters the game again.
            QTest::keyClick(form.get(), Qt::Key_P, Qt::AltModifier);
            QTest::mouseClick(prize, Qt::LeftButton);
        }
        QCOMPARE(windows, 1);
        const auto entries = readEntries(fileBytes(recordFile()));
        QCOMPARE(int(entries.size()), 1);
        QCOMPARE(entries[0].name, QStringLiteral("Kim"));
        QCOMPARE(int(entries[0].score), 214);

        // Continue: a new game, which may enter its own result when finished.
        QTest::mouseClick(child<QPushButton>(form.get(), "Button2"), Qt::LeftButton);
        QVERIFY(!bar->isVisible());
        QVERIFY(!form->finished());
        QCOMPARE(form->totalTenths(), 0);
        QCOMPARE(child<QLabel>(form.get(), "time1")->text(), QString());
        QVERIFY(!child<QLabel>(form.get(), "r1")->isVisible());
    }

    // A paused, unfinished game enters nothing; the pause stops no clock,
    // whatever kind of question is on screen, so a time is always the time
    // the question took.
    void aPausedGameEntersNothingAndItsClockRuns()
    {
        SteppedClock clock;
        // The fixed seed decides which questions appear. The check after the loop makes sure one
        // of them was typed.
        const FixedSeed seed(7);
        auto form = openFive();
        QVERIFY(form);
        start(form.get(), QStringLiteral("Kim"));
        FIND_CONTROL(QWidget, bar, form.get(), "Panel9");
        FIND_CONTROL(QPushButton, prize, form.get(), "Button1");
        int windows = 0;
        // Every dialog is counted and closed at once. An unfinished game must open none.
        const ModalRunnerStandIn counted([&windows](QDialog *d) {
            ++windows;
            d->close();
        });
        bool typedPaused = false;
        for (int q = 0; q < kFiveQuestions; ++q) {
            clock.step(1000);
            // Escape brings up the bar. The record button stays disabled while the game is
            // unfinished, so the click and Alt+P after it open nothing.
            QTest::keyClick(form.get(), Qt::Key_Escape);
            QVERIFY(bar->isVisible());
            QVERIFY(!prize->isEnabled());
            QTest::mouseClick(prize, Qt::LeftButton);
            QTest::keyClick(form.get(), Qt::Key_P, Qt::AltModifier);
            typedPaused |= form->fileKind() == FiveFile::Translate;
            // 1000 ms before the pause, 30000 ms paused and 500 ms after add up to 31500 ms, shown
            // as "31.5". This shows the pause stopped no clock.
            clock.step(30000);
            QTest::mouseClick(child<QPushButton>(form.get(), "Button2"), Qt::LeftButton);
            QVERIFY(!bar->isVisible());
            clock.step(500);
            // The fifth question is left unanswered, so the game never finishes.
            if (q == kFiveQuestions - 1)
                break;
            answer(form.get(), true);
            QCOMPARE(child<QLabel>(form.get(), QStringLiteral("time%1").arg(q + 1).toLatin1().constData())->text(), QStringLiteral("31.5"));
        }
        QVERIFY2(typedPaused, "the seed gave no typed question: choose another");
        // Leaving before the fifth answer enters nothing.
        QTest::keyClick(form.get(), Qt::Key_Escape);
        // Button3 on the bar closes the form. With no finished game, there is no record file
        // afterwards.
        QTest::mouseClick(child<QPushButton>(form.get(), "Button3"), Qt::LeftButton);
        QVERIFY(!form->isVisible());
        QCOMPARE(windows, 0);
        QVERIFY(!QFile::exists(recordFile()));
    }

    // The name box before the game: the same prompts as the duel's; Escape
    // there brings the bar, and Continue the box again.
    void theNameBox()
    {
        auto form = openFive();
        QVERIFY(form);
        FIND_CONTROL(QLineEdit, edit, form.get(), "Edit2");
        FIND_CONTROL(QLabel, prompt, form.get(), "namePrompt");
        QCOMPARE(QApplication::focusWidget(), edit);
        // Enter on an empty name only changes the prompt and shows the info panel.
        EngineFixture::enter(edit);
        QCOMPARE(prompt->text(), QStringLiteral("Ditt namn tack!"));
        QVERIFY(child<QWidget>(form.get(), "info")->isVisible());
        // Escape inside the name box brings up the same bar as during play, with the record button
        // disabled.
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(child<QWidget>(form.get(), "Panel9")->isVisible());
        QVERIFY(!child<QPushButton>(form.get(), "Button1")->isEnabled());
        QTest::mouseClick(child<QPushButton>(form.get(), "Button2"), Qt::LeftButton);
        QVERIFY(edit->isEnabled());
        QCOMPARE(QApplication::focusWidget(), edit);
        // A name the record table cannot hold stays in the box, its character named whole.
        typing::typeName(edit, QString::fromUtf8("Åsa😀"));
        EngineFixture::enter(edit);
        QCOMPARE(fx->messages.recorded.texts(), QStringList{QString::fromUtf8("Tecknet 😀 går inte att spara. Skriv namnet utan det!")});
        QVERIFY(child<QWidget>(form.get(), "info")->isVisible());
        QCOMPARE(edit->text(), QString::fromUtf8("Åsa😀"));
        QCOMPARE(QApplication::focusWidget(), edit);
        edit->clear();
        // Leading and trailing spaces and tabs are trimmed before the name is stored.
        typing::typeName(edit, QString::fromUtf8(" Åsa\t "));
        EngineFixture::enter(edit);
        QVERIFY(!child<QWidget>(form.get(), "info")->isVisible());
        QCOMPARE(s->playerNames[1], QString::fromUtf8("Åsa"));
    }

    void screenshots_data() { addScreenRows(); }
    void screenshots()
    {
        QFETCH(QSize, screen);
        const QString dir = screenshotFolder();
        // Screenshots are taken only when a folder is configured. Otherwise the test is skipped.
        if (dir.isEmpty())
            QSKIP("VISTRA_SCREENSHOT_DIR is not set");
        const ScreenOverride size(screen);
        SteppedClock clock;
        const FixedSeed seed(7);
        const QString name = dir + QStringLiteral("/five-%1x%2").arg(screen.width()).arg(screen.height());
        auto form = openFive();
        QVERIFY(form);
        form->grab().save(name + QStringLiteral("-welcome.png"));
        start(form.get(), QStringLiteral("Kim"));
        bool choice = false, typed = false;
        for (int q = 0; q < kFiveQuestions; ++q) {
            // Steps grow by 100 ms per question, so every answer time differs.
            clock.step(2300 + 100 * q);
            // The first typed question and the first choice question are each captured once. The
            // choice one is also captured after a wrong answer, with the wait ended before the
            // right answer.
            if (form->fileKind() == FiveFile::Translate && !typed) {
                typed = true;
                form->grab().save(name + QStringLiteral("-typed.png"));
            } else if (form->fileKind() != FiveFile::Translate && !choice) {
                choice = true;
                form->grab().save(name + QStringLiteral("-choice.png"));
                answer(form.get(), false);
                form->grab().save(name + QStringLiteral("-wrong.png"));
                endTheWait(form.get());
            }
            answer(form.get(), true);
        }
        form->grab().save(name + QStringLiteral("-end.png"));
    }
};

// The test class is declared in this .cpp file, so the generated .moc must be included here.
QTEST_MAIN(TestFiveGame)
#include "tst_fivegame.moc"
