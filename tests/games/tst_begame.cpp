// The Be-game through its controls, on the games' stepped clock: races of
// one, two and three players run to their end and into the record table,
// and the edges of a race (time and points, the goal, the pause after a
// wrong answer, a pass, the names) checked where a pupil meets them.
#include "TestSupport.h"
#include "app/Forms.h"
#include "app/MainForm.h"
#include "controls/Look.h"
#include "controls/OptionRow.h"
#include "games/RecordTable.h"
#include "games/RecordWindow.h"
#include "games/BeGame.h"
#include "menus/SubMenu.h"
#include "services/DataFiles.h"
#include "services/RandomDraws.h"
#include "services/Scrambling.h"
#include "TypingNames.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace games;

namespace {

const QStringList kAmAreIs{"I <am> your new teacher.", "They <are> at school today.", "She <is> my little sister.",
                           "We <are> very hungry now.", "It <is> cold outside.", "You <are> late again, Tom.",
                           "He <is> in the garden with his dog.", "I <am> eleven years old.",
                           "My grandmother and my grandfather <are> coming to visit us next weekend with their old dog Rex."};
// Long enough for any answer's car to arrive and for the pause to end.
constexpr qint64 kSettleMs = 3000;

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestBeGame : public QObject, public TestFixture
{
    Q_OBJECT
    std::optional<SteppedClock> clock;

    // The game opened on a level file of `items` (a leaf has checked it),
    // on a screen of `screen`.
    std::unique_ptr<BeGame> open(const QStringList &items, const QString &file = QStringLiteral("BRL35091.DAT"),
                                const QSize &screen = QSize(800, 600), bool writeFile = true)
    {
        if (writeFile) {
            QStringList lines{QStringLiteral("; Be-spelet")};
            for (const QString &item : items)
                lines << services::scrambleLine(item);
            tree->writeLines(QStringLiteral("pc/DATA/") + file, lines);
        }
        platform::setScreenOverride(screen);
        const ScreenMeasure m = measureScreen(screen);
        s->scalePercent = static_cast<std::uint16_t>(m.scalePercent);
        s->marginUnit = static_cast<std::uint16_t>(m.marginUnit);
        services::initRandomState(*s);
        s->currentDataFile = file;
        if (writeFile && !services::checkDataFile(*s, file))
            return nullptr;
        auto form = std::make_unique<BeGame>(*s);
        form->show();
        // A refused file closes the game at once: there is no window to wait for.
        if (!form->refused() && !QTest::qWaitForWindowActive(form.get()))
            return nullptr;
        return form;
    }

    template <typename T = QWidget>
    static T *control(QWidget *form, const QString &name) { return findControl<T>(form, name); }
    static OptionButton *answerButton(QWidget *form, int k) { return control<OptionButton>(form, QStringLiteral("Panel%1").arg(k + 1)); }

    static void typeName(QLineEdit *edit, const QString &name)
    {
        edit->setFocus();
        edit->selectAll();
        for (const QChar c : name)
            QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Chooses the number of players with its button, types the names and starts.
    static bool startRace(BeGame *form, const QStringList &names)
    {
        auto *count = control<QPushButton>(form, QStringLiteral("Button%1").arg(names.size() + 2));
        if (!count)
            return false;
        count->click();
        for (int i = 0; i < names.size(); ++i) {
            auto *edit = control<QLineEdit>(form, QStringLiteral("Edit%1").arg(i + 1));
            if (!edit || !edit->isVisible())
                return false;
            typeName(edit, names[i]);
        }
        auto *start = control<QPushButton>(form, QStringLiteral("Button6"));
        if (!start || !start->isVisible())
            return false;
        QTest::keyClick(start, Qt::Key_Return);
        return form->answering();
    }

    // The button of the right word, or of a wrong one.
    static int buttonFor(BeGame *form, bool right)
    {
        const QStringList &words = form->offered();
        for (int i = 0; i < words.size(); ++i)
            if ((words[i].compare(form->rightWord(), Qt::CaseInsensitive) == 0) == right)
                return i + 1;
        return 0;
    }
    static void click(BeGame *form, int k, Qt::MouseButton mouse = Qt::LeftButton)
    {
        QTest::mouseClick(answerButton(form, k), mouse);
    }
    // The clock runs on until the car has arrived and the next question (or the end) is there.
    void settle(BeGame *form)
    {
        clock->step(kSettleMs);
        form->onTick();
    }
    static void hover(QWidget *w)
    {
        QEnterEvent e(QPointF(2, 2), w->mapTo(w->window(), QPointF(2, 2)), w->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(w, &e);
    }
    static QString gapSentence(BeGame *form)
    {
        QString text;
        for (const char *name : {"Label4", "Label5", "Label6"})
            if (auto *l = control<QLabel>(form, QString::fromLatin1(name)); l->isVisible())
                text += l->text();
        return text;
    }

private slots:
    void init()
    {
        freshFixture();
        clock.emplace();
        s->programFolder = tree->path(QStringLiteral("pc"));
        s->dataFolder = tree->path(QStringLiteral("cd"));
        QDir().mkpath(tree->path(QStringLiteral("score")));
        s->scoreFolder = tree->path(QStringLiteral("score")) + QLatin1Char('/');
    }
    void cleanup() { clock.reset(); }

    // A race run to its end through the form, its winner entered into the
    // level's record table. Each player answers right after his own time.
    void aRaceToTheRecordTable_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("delays"); // ms per answer, by player
        QTest::addColumn<int>("winner");
        QTest::addColumn<QString>("congratulation");
        QTest::newRow("one player") << QStringList{"Ann"} << QList<int>{1000} << 1 << "Congratulations, Ann! You did it!";
        // Equal points at the goal: the later player wins.
        QTest::newRow("two players, equal") << QStringList{"Ann", "Bo"} << QList<int>{1000, 1000} << 2
                                            << "Congratulations, Bo! You won!";
        QTest::newRow("three players") << QStringList{"Ann", "Bo", QString::fromUtf8("Åsa")} << QList<int>{2000, 500, 3000} << 2
                                       << "Congratulations, Bo! You won!";
    }
    void aRaceToTheRecordTable()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, delays);
        QFETCH(int, winner);
        QFETCH(QString, congratulation);
        const ModalRunnerStandIn shown([](QDialog *d) { d->show(); });
        auto form = open(kAmAreIs);
        QVERIFY(form);
        QVERIFY(startRace(form.get(), names));
        auto *end = control<QWidget>(form.get(), QStringLiteral("endPanel"));
        QList<int> answers(names.size(), 0);
        QList<qint64> expectedTime(names.size(), 0);
        for (int n = 0; n < 200 && !end->isVisible(); ++n) {
            QVERIFY(form->answering());
            const int p = form->race().current();
            // The player whose turn it is has the yellow name panel.
            QCOMPARE(control<QWidget>(form.get(), QStringLiteral("namePanel1"))->palette().color(QPalette::Window) == look::kYellow, p == 1);
            clock->step(delays[p - 1]);
            click(form.get(), buttonFor(form.get(), true));
            QVERIFY(!form->answering());
            ++answers[p - 1];
            expectedTime[p - 1] += delays[p - 1] / 10;
            settle(form.get());
        }
        QVERIFY(end->isVisible());
        QCOMPARE(form->race().winner(), winner);
        // The race ended at the end of a turn: everybody answered as often.
        QCOMPARE(answers, QList<int>(names.size(), answers[0]));
        for (int p = 1; p <= names.size(); ++p)
            QCOMPARE(form->race().totalTime(p), expectedTime[p - 1]);
        QCOMPARE(control<QLabel>(form.get(), QStringLiteral("endLabel"))->text(), congratulation);
        QVERIFY(control<QWidget>(form.get(), QStringLiteral("timePanel%1").arg(winner))->isVisible());
        QCOMPARE(control<QLabel>(form.get(), QStringLiteral("timeLabel%1").arg(winner))->text(), secondsText(expectedTime[winner - 1]));
        QVERIFY(!control<QWidget>(form.get(), QStringLiteral("Panel1"))->isVisible());
        // The winning car stands past the goal.
        QVERIFY(form->race().pastGoal(winner));

        control<QPushButton>(form.get(), QStringLiteral("endButton"))->click();
        auto *record = form->findChild<RecordWindow *>();
        QVERIFY(record);
        QCOMPARE(record->cellText(record->newRow(), 1).trimmed(), names[winner - 1]);
        control<QPushButton>(record, QStringLiteral("Button1"))->click(); // "Leave and save - Enter"
        const std::vector<RecordEntry> saved = readEntries(fileBytes(tree->path(QStringLiteral("score/BRL35091.BRR"))));
        QCOMPARE(saved.size(), std::size_t(1));
        QCOMPARE(saved[0].name, names[winner - 1]);
        QCOMPARE(int(saved[0].score), int(recordTenths(expectedTime[winner - 1])));
        // Back at the start for the next race, with the names kept.
        QVERIFY(control<QWidget>(form.get(), QStringLiteral("Panel11"))->isVisible());
        QVERIFY(!control<QWidget>(form.get(), QStringLiteral("Panel14"))->isVisible());
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(s->playerNames[i + 1], names[i]);
        QVERIFY2(msgs->recorded.entries.empty(), qPrintable(msgs->recorded.texts().join(QLatin1Char('\n'))));
    }

    // Every level on the installed material: a two-player race, one wrong
    // answer among the right ones, to the record table.
    void everyLevelOnTheInstalledMaterial_data()
    {
        QTest::addColumn<QString>("file");
        for (int n = 35091; n <= 35096; ++n)
            QTest::newRow(qPrintable(QString::number(n))) << QStringLiteral("BRL%1.DAT").arg(n);
    }
    void everyLevelOnTheInstalledMaterial()
    {
        QFETCH(QString, file);
        QVERIFY(startOnBuiltMaterial(*s));
        s->scoreFolder = tree->path(QStringLiteral("score")) + QLatin1Char('/');
        const ModalRunnerStandIn shown([](QDialog *d) { d->show(); });
        platform::setScreenOverride({1024, 768});
        services::initRandomState(*s);
        app::registerAllForms();
        QVERIFY(menus::openExercise(*s, file, nullptr));
        BeGame *form = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<BeGame *>(w); f && f->isVisible())
                form = f;
        QVERIFY(form && !form->refused());
        const std::unique_ptr<BeGame> owned(form);
        QVERIFY(startRace(form, {QStringLiteral("Ann"), QStringLiteral("Bo")}));
        auto *end = control<QWidget>(form, QStringLiteral("endPanel"));
        for (int n = 0; n < 400 && !end->isVisible(); ++n) {
            clock->step(1500);
            click(form, buttonFor(form, n != 3));
            settle(form);
        }
        QVERIFY(end->isVisible());
        control<QPushButton>(form, QStringLiteral("endButton"))->click();
        auto *record = form->findChild<RecordWindow *>();
        QVERIFY(record);
        control<QPushButton>(record, QStringLiteral("Button1"))->click();
        const QString table = tree->path(QStringLiteral("score/") + file.left(8) + QStringLiteral(".BRR"));
        QCOMPARE(readEntries(fileBytes(table)).size(), std::size_t(1));
        QVERIFY2(msgs->recorded.entries.empty(), qPrintable(msgs->recorded.texts().join(QLatin1Char('\n'))));
    }

    // The time a right answer takes decides how far the car goes; a slow or
    // a wrong answer still moves it a pixel.
    void timeAndPosition_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("points");
        QTest::newRow("3.4 s") << 3400 << true << 47;
        QTest::newRow("2.5 s") << 2500 << true << 48;
        QTest::newRow("60 s") << 60000 << true << 0;
        QTest::newRow("wrong") << 1200 << false << 0;
    }
    void timeAndPosition()
    {
        QFETCH(int, ms);
        QFETCH(bool, right);
        QFETCH(int, points);
        auto form = open(kAmAreIs);
        QVERIFY(form);
        QVERIFY(startRace(form.get(), {"Ann"}));
        auto *car = control<QWidget>(form.get(), QStringLiteral("car1"));
        const int start = car->x();
        clock->step(ms);
        QCOMPARE(form->questionHundredths(), qint64(ms / 10));
        click(form.get(), buttonFor(form.get(), right));
        QCOMPARE(form->race().position(1), points);
        QCOMPARE(form->race().totalTime(1), qint64(ms / 10));
        // The car runs by the clock, not by the timer's ticks.
        clock->step(1);
        form->onTick();
        QVERIFY(car->x() <= form->race().carLeft(1));
        settle(form.get());
        QCOMPARE(car->x(), form->race().carLeft(1));
        if (points == 0)
            QCOMPARE(car->x(), start + 1);
        else
            QVERIFY(car->x() > start + points);
    }

    // A sentence that begins with its gap offers the words with capitals.
    void capitalisedButtons_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("gap first") << QStringList{"<Am> I late?", "<Are> you ready?", "<Is> she here?"} << QStringList{"Am", "Are", "Is"};
        QTest::newRow("gap inside") << QStringList{"So <am> I.", "You <are> here.", "He <is> out."} << QStringList{"am", "are", "is"};
    }
    void capitalisedButtons()
    {
        QFETCH(QStringList, items);
        QFETCH(QStringList, buttons);
        auto form = open(items);
        QVERIFY(form);
        QVERIFY(startRace(form.get(), {"Ann"}));
        for (int round = 0; round < 3; ++round) {
            QStringList shown;
            for (int k = 1; k <= 8; ++k)
                if (answerButton(form.get(), k)->isVisible())
                    shown << answerButton(form.get(), k)->text();
            QCOMPARE(shown, buttons);
            // The word under the mouse stands in the gap in the buttons' form.
            hover(answerButton(form.get(), 1));
            QVERIFY(gapSentence(form.get()).startsWith(buttons[0]) == buttons[0][0].isUpper());
            click(form.get(), buttonFor(form.get(), true));
            QVERIFY(form->race().position(1) > 0);
            settle(form.get());
        }
    }

    // Before an answer the gap is empty: a sentence filled with the first
    // word ("She am our maths teacher.") would teach the wrong form. The
    // word under the mouse stands in it; the next question empties it again.
    void theGapIsEmptyUntilAnswered()
    {
        auto form = open(kAmAreIs);
        QVERIFY(form);
        QVERIFY(startRace(form.get(), {"Ann"}));
        auto *gap = control<QLabel>(form.get(), QStringLiteral("Label5"));
        for (int round = 0; round < 3; ++round) {
            QVERIFY(gap->isVisible());
            QVERIFY2(!gap->text().contains(QRegularExpression(QStringLiteral("[a-zA-Z]"))), qPrintable(gap->text()));
            QVERIFY(gap->width() > 0);
            // The text after the gap keeps clear of it.
            QVERIFY(control<QLabel>(form.get(), QStringLiteral("Label6"))->x() >= gap->x() + gap->fontMetrics().horizontalAdvance(gap->text()));
            hover(answerButton(form.get(), 2));
            QCOMPARE(gap->text(), form->offered()[1]);
            click(form.get(), buttonFor(form.get(), true));
            settle(form.get());
        }
    }

    // After a wrong answer the right word stands in the gap in red and its
    // button is lit for two seconds; no click counts meanwhile, neither for
    // this player nor as the next player's answer to the old sentence.
    void thePauseAfterAWrongAnswer()
    {
        s->answerShowSeconds = 5;
        auto form = open(kAmAreIs);
        QVERIFY(form);
        QVERIFY(startRace(form.get(), {"Ann", "Bo"}));
        const QString right = form->rightWord();
        auto *gap = control<QLabel>(form.get(), QStringLiteral("Label5"));
        const int other = buttonFor(form.get(), false);
        hover(answerButton(form.get(), other));
        QCOMPARE(gap->text(), form->offered()[other - 1]);
        QVERIFY(answerButton(form.get(), other)->isLit());

        clock->step(800);
        click(form.get(), other);
        QCOMPARE(gap->text(), right);
        QCOMPARE(gap->palette().color(QPalette::WindowText), look::kRed);
        QVERIFY(answerButton(form.get(), buttonFor(form.get(), true))->isLit());
        QVERIFY(!answerButton(form.get(), other)->isLit());
        QCOMPARE(form->race().current(), 2);

        // Clicks, a hover and a pass in the pause: nothing changes.
        clock->step(1000);
        form->onTick();
        QVERIFY(!form->answering());
        for (int k = 1; k <= 3; ++k) {
            click(form.get(), k);
            click(form.get(), k, Qt::RightButton);
            hover(answerButton(form.get(), k));
        }
        QCOMPARE(gap->text(), right);
        QCOMPARE(form->race().current(), 2);
        QCOMPARE(form->race().totalTime(2), qint64(0));
        QCOMPARE(form->race().totalTime(1), qint64(80));
        QCOMPARE(form->rightWord(), right);

        // Two seconds after the click the next player has a question of his own.
        clock->step(999);
        form->onTick();
        QVERIFY(!form->answering());
        clock->step(1);
        form->onTick();
        QVERIFY(form->answering());
        QCOMPARE(gap->palette().color(QPalette::WindowText), look::kBlue);
        QCOMPARE(control<QWidget>(form.get(), QStringLiteral("namePanel2"))->palette().color(QPalette::Window), look::kYellow);
        QCOMPARE(form->questionHundredths(), qint64(0));
        // The game waits by its own clock: the pupil's setting for the exercises stays.
        QCOMPARE(s->answerShowSeconds, 5);
    }

    // The keys 1 to 3 answer as the buttons do, wherever the focus is; a
    // digit of no button, and any digit in the pause after an answer, count
    // for nothing.
    void digitKeysAnswer_data()
    {
        QTest::addColumn<bool>("right");
        QTest::newRow("the right word's digit") << true;
        QTest::newRow("a wrong word's digit") << false;
    }
    void digitKeysAnswer()
    {
        QFETCH(bool, right);
        auto form = open(kAmAreIs);
        QVERIFY(form);
        QVERIFY(startRace(form.get(), {"Ann", "Bo"}));
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        for (const char *none : {"0", "4", "9"}) {
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(Qt::Key_0 + QString::fromLatin1(none).toInt()), QString::fromLatin1(none), Qt::NoModifier);
            QVERIFY(form->answering());
        }
        clock->step(800);
        const int k = buttonFor(form.get(), right);
        QVERIFY(k >= 1 && k <= 3);
        const QString digit = QString::number(k);
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(Qt::Key_0 + k), digit, Qt::NoModifier);
        QVERIFY(!form->answering());
        QCOMPARE(form->race().totalTime(1), qint64(80));
        QCOMPARE(form->race().current(), 2);
        // In the pause no digit answers for the next player.
        for (int d = 1; d <= 3; ++d)
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(Qt::Key_0 + d), QString::number(d), Qt::NoModifier);
        QCOMPARE(form->race().totalTime(2), qint64(0));
        settle(form.get());
        QVERIFY(form->answering());
    }

    // A right click on an answer button passes the turn: no time, no move,
    // and the next player's own question and clock.
    void aRightClickPassesTheTurn()
    {
        auto form = open(kAmAreIs);
        QVERIFY(form);
        QVERIFY(startRace(form.get(), {"Ann", "Bo"}));
        auto *car = control<QWidget>(form.get(), QStringLiteral("car1"));
        const int start = car->x();
        clock->step(4000);
        click(form.get(), 1, Qt::RightButton);
        QCOMPARE(form->race().current(), 2);
        QCOMPARE(form->race().totalTime(1), qint64(0));
        QCOMPARE(form->race().position(1), 0);
        QCOMPARE(car->x(), start);
        QVERIFY(form->answering());
        QCOMPARE(form->questionHundredths(), qint64(0));
        QVERIFY(!control<QWidget>(form.get(), QStringLiteral("Panel10"))->isVisible());
    }

    // The keys 1 to 3 choose as the buttons do. The start panel is the
    // program's interface: Swedish, whichever way the players were chosen.
    void choosingPlayers_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("heading");
        QTest::newRow("button 1") << 1 << false << "Skriv in ditt namn";
        QTest::newRow("button 2") << 2 << false << "Skriv in era namn";
        QTest::newRow("button 3") << 3 << false << "Skriv in era namn";
        QTest::newRow("key 1") << 1 << true << "Skriv in ditt namn";
        QTest::newRow("key 2") << 2 << true << "Skriv in era namn";
        QTest::newRow("key 3") << 3 << true << "Skriv in era namn";
    }
    void choosingPlayers()
    {
        QFETCH(int, count);
        QFETCH(bool, byKey);
        QFETCH(QString, heading);
        s->playerNames[1] = QStringLiteral("Karl-Johan Andersson"); // from another game: twenty characters
        auto form = open(kAmAreIs);
        QVERIFY(form);
        QVERIFY(!control<QWidget>(form.get(), QStringLiteral("Panel15"))->isVisible());
        if (byKey)
            QTest::keyClick(form.get(), char('0' + count));
        else
            control<QPushButton>(form.get(), QStringLiteral("Button%1").arg(count + 2))->click();
        QCOMPARE(control<QLabel>(form.get(), QStringLiteral("Label13"))->text(), heading);
        QCOMPARE(control<QLabel>(form.get(), QStringLiteral("Label9"))->text(), QStringLiteral("Hur många spelare?"));
        QCOMPARE(control<QPushButton>(form.get(), QStringLiteral("Button6"))->text(), QStringLiteral("&Starta"));
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(control<QWidget>(form.get(), QStringLiteral("Edit%1").arg(i))->isVisible(), i <= count);
            QCOMPARE(control<QLabel>(form.get(), QStringLiteral("Label%1").arg(13 + i))->text(), QStringLiteral("Spelare %1").arg(i));
        }
        auto *nameEdit1 = control<QLineEdit>(form.get(), QStringLiteral("Edit1"));
        QCOMPARE(nameEdit1->text(), QStringLiteral("Karl-Johan A")); // the field holds twelve
        QVERIFY(nameEdit1->hasFocus());
        // The keys choose only while no name is asked for: a digit now is part of a name.
        QTest::keyClick(form.get(), char('0' + count % 3 + 1));
        QCOMPARE(control<QLabel>(form.get(), QStringLiteral("Label13"))->text(), heading);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(control<QWidget>(form.get(), QStringLiteral("Edit%1").arg(i))->isVisible(), i <= count);
    }

    // Enter moves from name to name and then offers "&Start"; an empty field
    // holds the pupil there, and a race never starts with a nameless player.
    void typingNames()
    {
        auto form = open(kAmAreIs);
        QVERIFY(form);
        control<QPushButton>(form.get(), QStringLiteral("Button4"))->click();
        auto *nameEdit1 = control<QLineEdit>(form.get(), QStringLiteral("Edit1"));
        auto *nameEdit2 = control<QLineEdit>(form.get(), QStringLiteral("Edit2"));
        auto *start = control<QPushButton>(form.get(), QStringLiteral("Button6"));
        nameEdit1->clear();
        QTest::keyClick(nameEdit1, Qt::Key_Return);
        QVERIFY(nameEdit1->hasFocus());
        QVERIFY(!start->isVisible());
        typeName(nameEdit1, QString::fromUtf8("Åsa"));
        QVERIFY(nameEdit2->hasFocus());
        QCOMPARE(s->playerNames[1], QString::fromUtf8("Åsa"));
        typeName(nameEdit2, QStringLiteral("Bo"));
        QVERIFY(start->isVisible());
        QVERIFY(start->hasFocus());
        QVERIFY(!form->answering()); // the Enter of the last name does not start the race

        nameEdit2->clear();
        start->click();
        QCOMPARE(msgs->recorded.texts(), QStringList{QString::fromUtf8("Skriv in ett namn för spelare 2 innan loppet börjar.")});
        QVERIFY(!form->answering());
        QVERIFY(nameEdit2->hasFocus());
        typeName(nameEdit2, QStringLiteral("Bo"));
        start->click();
        QVERIFY(form->answering());
        QCOMPARE(control<QLabel>(form.get(), QStringLiteral("NamnLabel1"))->text(), QString::fromUtf8("Åsa"));
        QVERIFY(control<QWidget>(form.get(), QStringLiteral("car2"))->isVisible());
        QVERIFY(!control<QWidget>(form.get(), QStringLiteral("car3"))->isVisible());
    }

    // A name is kept as the record table shows it, without blanks at its
    // ends and with one between its words; one the table cannot hold is
    // refused, the character named whole, on Enter and on "&Start".
    void namesTheTableCanHold()
    {
        auto form = open(kAmAreIs);
        QVERIFY(form);
        control<QPushButton>(form.get(), QStringLiteral("Button4"))->click();
        auto *nameEdit1 = control<QLineEdit>(form.get(), QStringLiteral("Edit1"));
        auto *nameEdit2 = control<QLineEdit>(form.get(), QStringLiteral("Edit2"));
        auto *start = control<QPushButton>(form.get(), QStringLiteral("Button6"));
        s->playerNames[1].clear();
        nameEdit1->clear();
        typing::typeName(nameEdit1, QString::fromUtf8("李明😀Zoë"));
        QTest::keyClick(nameEdit1, Qt::Key_Return);
        QCOMPARE(msgs->recorded.texts(), QStringList{QString::fromUtf8("Tecknet 李 går inte att spara. Skriv namnet utan det!")});
        QVERIFY(nameEdit1->hasFocus());
        QVERIFY(s->playerNames[1].isEmpty());
        nameEdit1->clear();
        typing::typeName(nameEdit1, QString::fromUtf8(" Åsa\t Öberg "));
        QTest::keyClick(nameEdit1, Qt::Key_Return);
        QCOMPARE(s->playerNames[1], QString::fromUtf8("Åsa Öberg"));
        QVERIFY(nameEdit2->hasFocus());
        // A name changed without Enter is checked when the race starts.
        typing::typeName(nameEdit2, QStringLiteral("Bo"));
        QTest::keyClick(nameEdit2, Qt::Key_Return);
        QVERIFY(start->isVisible());
        nameEdit2->clear();
        typing::typeName(nameEdit2, QString::fromUtf8("Bo😀"));
        start->click();
        QCOMPARE(msgs->recorded.texts().size(), 2);
        QCOMPARE(msgs->recorded.texts()[1], QString::fromUtf8("Tecknet 😀 går inte att spara. Skriv namnet utan det!"));
        QVERIFY(!form->answering());
        QVERIFY(nameEdit2->hasFocus());
        nameEdit2->clear();
        typing::typeName(nameEdit2, QStringLiteral("B").append(QChar(0)).append(QLatin1Char('o')));
        start->click();
        QCOMPARE(msgs->recorded.texts().size(), 3);
        QCOMPARE(msgs->recorded.texts()[2], QString::fromUtf8("Namnet har ett osynligt tecken. Skriv namnet på nytt!"));
        QVERIFY(!form->answering());
        nameEdit2->clear();
        typing::typeName(nameEdit2, QStringLiteral("Bo"));
        start->click();
        QVERIFY(form->answering());
        QCOMPARE(control<QLabel>(form.get(), QStringLiteral("NamnLabel1"))->text(), QString::fromUtf8("Åsa Öberg"));
    }

    // Escape, or a right click on the background, offers the bar;
    // "&Fortsätt" takes it away, and Escape with the bar on show leaves.
    void leaving()
    {
        auto form = open(kAmAreIs);
        QVERIFY(form);
        auto *bar = control<QWidget>(form.get(), QStringLiteral("Panel10"));
        QVERIFY(!bar->isVisible());
        // Also from a name field: the window sees Escape wherever the focus is.
        control<QPushButton>(form.get(), QStringLiteral("Button3"))->click();
        QTest::keyClick(control<QLineEdit>(form.get(), QStringLiteral("Edit1")), Qt::Key_Escape);
        QVERIFY(bar->isVisible());
        QVERIFY(form->isVisible());
        control<QPushButton>(form.get(), QStringLiteral("Button1"))->click();
        QVERIFY(!bar->isVisible());
        QTest::mouseClick(control<QWidget>(form.get(), QStringLiteral("Stage")), Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(bar->isVisible());
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QVERIFY(!form->isVisible());
    }

    // A file the game cannot play is refused with a message that says why,
    // and the game goes; broken sentences alone are named and skipped.
    void filesTheGameRefuses_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<QString>("message");
        QStringList nine;
        for (const char *w : {"am", "are", "is", "was", "were", "isn't", "aren't", "wasn't", "weren't"})
            nine << QStringLiteral("They <%1> here.").arg(QLatin1String(w));
        QTest::newRow("nine words") << nine << true << false << QString::fromUtf8("\"weren't\" på rad 10 är det 9:e olika luckordet");
        QTest::newRow("missing") << QStringList{} << false << false << QString::fromUtf8("BRL35091.DAT finns inte eller är felaktig");
        QTest::newRow("a sentence without gap") << QStringList{"I <am> here.", "No gap.", "You <are> here."} << true << true
                                                << QStringLiteral("rad 3: meningen har ingen lucka");
    }
    void filesTheGameRefuses()
    {
        QFETCH(QStringList, items);
        QFETCH(bool, written);
        QFETCH(bool, plays);
        QFETCH(QString, message);
        auto form = open(items, QStringLiteral("BRL35091.DAT"), QSize(800, 600), written);
        QVERIFY(form);
        QCOMPARE(msgs->recorded.entries.size(), std::size_t(1));
        QVERIFY2(msgs->recorded.entries[0].text.contains(message), qPrintable(msgs->recorded.entries[0].text));
        QCOMPARE(form->refused(), !plays);
        if (!plays) {
            QTRY_VERIFY(!form->isVisible());
            return;
        }
        QVERIFY(startRace(form.get(), {"Ann"}));
        for (int round = 0; round < 3; ++round) {
            QVERIFY(form->rightWord() == QLatin1String("am") || form->rightWord() == QLatin1String("are"));
            click(form.get(), buttonFor(form.get(), true));
            settle(form.get());
        }
        QCOMPARE(msgs->recorded.entries.size(), std::size_t(1));
    }

    // Without the pictures a car is drawn, never a blank; with one, it is shown.
    void theCars()
    {
        QImage red(60, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        QDir().mkpath(tree->path(QStringLiteral("pc/BILD")));
        QVERIFY(red.save(tree->path(QStringLiteral("pc/BILD/BIL2.BMP")), "BMP"));
        auto form = open(kAmAreIs);
        QVERIFY(form);
        QVERIFY(startRace(form.get(), {"Ann", "Bo", "Cilla"}));
        auto *own = form->findChild<CarPicture *>(QStringLiteral("car1"));
        auto *picture = form->findChild<CarPicture *>(QStringLiteral("car2"));
        QVERIFY(own && picture);
        QVERIFY(own->drawsItself());
        QVERIFY(!picture->drawsItself());
        const QImage drawn = own->grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < drawn.height(); y += 2)
            for (int x = 0; x < drawn.width(); x += 2)
                colours.insert(drawn.pixel(x, y));
        QVERIFY2(colours.size() > 4, "the drawn car is a blank");
        const QImage shown = picture->grab().toImage();
        QCOMPARE(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(Qt::red));
    }

    // The leaves of "Be-spelet" open the game.
    void theMenuOpensTheGame()
    {
        app::registerAllForms();
        const ModalRunnerStandIn shown([](QDialog *d) { d->show(); });
        platform::setScreenOverride(QSize(800, 600));
        tree->writeLines(QStringLiteral("pc/DATA/BRL35094.DAT"), {services::scrambleLine(QStringLiteral("They <were> here."))});
        services::initRandomState(*s);
        QVERIFY(menus::openExercise(*s, QStringLiteral("BRL35094.DAT"), nullptr));
        BeGame *game = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *g = qobject_cast<BeGame *>(w); g && g->isVisible())
                game = g;
        QVERIFY(game);
        QCOMPARE(control<QLabel>(game, QStringLiteral("r1"))->text(), QStringLiteral("Was, were - Easy"));
        QCOMPARE(game->choices(), QStringList{"were"});
        game->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Not a check: the start, a race and its end at every size, to look at.
    void screenshots_data() { addScreenRows(); }
    void screenshots()
    {
        QFETCH(QSize, screen);
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("set VISTRA_SCREENSHOT_DIR to write screenshots");
        const auto name = [&](const char *stage) {
            return QStringLiteral("%1/begame-%2-%3x%4.png").arg(dir, QLatin1String(stage)).arg(screen.width()).arg(screen.height());
        };
        s->playerNames[1] = QStringLiteral("Ann");
        s->playerNames[2] = QStringLiteral("Bo");
        s->playerNames[3] = QStringLiteral("Mohammed Al");
        auto form = open(kAmAreIs, QStringLiteral("BRL35091.DAT"), screen);
        QVERIFY(form);
        QTest::keyClick(form.get(), '3');
        form->grab().save(name("start"));
        for (int i = 1; i <= 3; ++i)
            typeName(control<QLineEdit>(form.get(), QStringLiteral("Edit%1").arg(i)), s->playerNames[i]);
        form->grab().save(name("names"));
        control<QPushButton>(form.get(), QStringLiteral("Button6"))->click();
        QVERIFY(form->answering());
        const QList<int> delays{1500, 700, 4000};
        for (int n = 0; n < 10; ++n) {
            clock->step(delays[form->race().current() - 1]);
            click(form.get(), buttonFor(form.get(), true));
            settle(form.get());
        }
        // The long sentence takes two lines; passes bring it round.
        for (int n = 0; n < 30 && !control<QWidget>(form.get(), QStringLiteral("Label3"))->isVisible(); ++n)
            click(form.get(), 1, Qt::RightButton);
        form->grab().save(name("twolines"));
        clock->step(2000);
        click(form.get(), buttonFor(form.get(), false));
        clock->step(150);
        form->onTick();
        form->grab().save(name("wrong"));
        settle(form.get());
        // A car on its way, half-way through its run.
        clock->step(500);
        click(form.get(), buttonFor(form.get(), true));
        clock->step(120);
        form->onTick();
        form->grab().save(name("moving"));
        settle(form.get());
        for (int n = 0; n < 100 && !control<QWidget>(form.get(), QStringLiteral("endPanel"))->isVisible(); ++n) {
            clock->step(delays[form->race().current() - 1]);
            click(form.get(), buttonFor(form.get(), true));
            settle(form.get());
        }
        QTest::keyClick(form.get(), Qt::Key_Escape);
        form->grab().save(name("end"));
    }
};

QTEST_MAIN(TestBeGame)
#include "tst_begame.moc"
