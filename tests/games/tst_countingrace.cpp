// The counting race of the duel and the false friends: how a count is
// judged, what the corrections show, the name box, whole games through the
// form, and that a turn once judged never scores again.
#include "../engines/EngineFixture.h"
#include "games/NameBox.h"
#include "app/Forms.h"
#include "games/CountingRace.h"
#include "menus/SubMenu.h"
#include "services/RandomDraws.h"

#include <QLabel>
#include <QPushButton>

using namespace games;

namespace {

// Each item is the word, '#', then the sound its -s ends in; five end in z and five in s. Two
// turns of five lines show all ten once.
const QStringList kDuelHeader{QStringLiteral("$Duell"), QString::fromUtf8("$§Hur många slutar på ljudet [z]?")};
const QStringList kDuelItems{"dogs#z", "cats#s", "bees#z", "cups#s", "pens#z",
                             "books#s", "trees#z", "maps#s", "cars#z", "hats#s"};
const QStringList kFalseHeader{QStringLiteral("$Luringar"), QString::fromUtf8("$§Hur många av översättningarna är rätt?")};
// Each item is the pair shown, '#', then "sant" or "nej", then the right translation. The "nej"
// lines are the ones expected to show that translation in red once a count is judged.
const QStringList kFalseItems{QString::fromUtf8("gift = gift#nej#married"), QString::fromUtf8("boss = chef#sant#boss"),
                              QString::fromUtf8("bra = bra#nej#behå"), QString::fromUtf8("glass = glas#sant#glass"),
                              QString::fromUtf8("eventually = eventuellt#nej#till slut"),
                              QString::fromUtf8("hat = hatt#sant#hat"), QString::fromUtf8("kiss = kiss#nej#puss"),
                              QString::fromUtf8("dog = hund#sant#dog"), QString::fromUtf8("rock = rock#nej#sten"),
                              QString::fromUtf8("bread = bröd#sant#bread")};

// One red label for each of the five lines of a turn, in the order of form->turn().
const char *const kRedNames[] = {"markedWord1", "markedWord2", "markedWord3", "markedWord4", "markedWord5"};

// A square counts as filled when its palette's Window colour equals look::kYellow, which is what
// yellowSquares compares against.
QColor colourOf(QWidget *w) { return w->palette().color(QPalette::Window); }

} // namespace

// The helpers used below (openForm, child, fx, s, freshFixture, addScreenRows and the rest) come
// from EngineTest.
class TestCountingRace : public QObject, EngineTest
{
    Q_OBJECT

    std::unique_ptr<CountingRace> openDuel() { return openForm<CountingRace>(QStringLiteral("BRL31081.DAT"), kDuelHeader, kDuelItems); }
    // 25001 and 31081, the numbers in these file names, are the program numbers that
    // aLineAndItsCorrection passes to duelGameOf.
    std::unique_ptr<CountingRace> openFalse() { return openForm<CountingRace>(QStringLiteral("BRL25001.DAT"), kFalseHeader, kFalseItems); }

    static void enterName(CountingRace *form, const QString &name)
    {
        // Edit1 can already hold the last game's name (see theNameOfTheLastGameAndEscape).
        // Clearing it first keeps the typed name from being appended to the old one.
        auto *edit = child<QLineEdit>(form, "Edit1");
        edit->clear();
        EngineFixture::type(edit, name);
        EngineFixture::enter(edit);
    }
    // Sends the digit key for n, with n from 0 to 5, to the form. It reaches the same judging as
    // the count buttons SpeedButton1 to SpeedButton6, whose first button stands for zero.
    static void count(CountingRace *form, int n) { QTest::keyClick(form, char('0' + n)); }
    // The pupil's row is Shape1 to Shape20 (firstTag 1) and the computer's is Shape21 to Shape40
    // (firstTag 21). The judging table's square numbers use the same numbering.
    static int yellowSquares(CountingRace *form, int firstTag)
    {
        int n = 0;
        for (int t = firstTag; t < firstTag + kRowSquares; ++t)
            n += colourOf(child<QFrame>(form, QStringLiteral("Shape%1").arg(t).toLatin1().constData())) == look::kYellow;
        return n;
    }

private slots:
    void init() { freshFixture(); }
    void cleanup() { dropFixture(); }

    // A right count fills the pupil's row by the turn's matches, a wrong one
    // the computer's; a row stops at its twentieth square, and a turn with
    // no matches gives nobody anything.
    void judgingACount_data()
    {
        QTest::addColumn<int>("pupil");
        QTest::addColumn<int>("computer");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("match");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("pupilAfter");
        QTest::addColumn<int>("computerAfter");
        // Squares are numbered 1 to 20 for the pupil and 21 to 40 for the computer. The filled
        // squares are first to last, so first greater than last means none. For example, a wrong
        // count at computer 5+... rather, at pupil 5 and computer 7 with 3 matches gives squares
        // 28 to 30 and takes the computer from 7 to 10.
        QTest::addColumn<int>("over"); // 0 not over, 1 pupil won, 2 computer won
        QTest::newRow("right") << 0 << 0 << 3 << 3 << true << 1 << 3 << 3 << 0 << 0;
        QTest::newRow("right later") << 5 << 7 << 2 << 2 << true << 6 << 7 << 7 << 7 << 0;
        QTest::newRow("wrong") << 5 << 7 << 1 << 3 << false << 28 << 30 << 5 << 10 << 0;
        // No matches give first 5 and last 4, an empty range, and neither score moves, even though
        // the count is right.
        QTest::newRow("right, none match") << 4 << 4 << 0 << 0 << true << 5 << 4 << 4 << 4 << 0;
        QTest::newRow("wrong, none match") << 4 << 4 << 2 << 0 << false << 25 << 24 << 4 << 4 << 0;
        // 18 + 4 would be 22, but the row stops at 20. Only squares 19 and 20 are filled, and the
        // game is over with the pupil the winner.
        QTest::newRow("pupil past 20") << 18 << 3 << 4 << 4 << true << 19 << 20 << 20 << 3 << 1;
        QTest::newRow("pupil just 20") << 15 << 3 << 5 << 5 << true << 16 << 20 << 20 << 3 << 1;
        QTest::newRow("computer past 20") << 10 << 19 << 5 << 3 << false << 40 << 40 << 10 << 20 << 2;
        // A chosen count of 0 against 1 match is wrong. The computer goes from 18 to 19, which
        // fills square 39, and the game is not yet over at 19.
        QTest::newRow("computer at 19") << 10 << 18 << 0 << 1 << false << 39 << 39 << 10 << 19 << 0;
    }
    void judgingACount()
    {
        QFETCH(int, pupil);
        QFETCH(int, computer);
        QFETCH(int, chosen);
        QFETCH(int, match);
        DuelScore score;
        score.pupil = pupil;
        score.computer = computer;
        const CountVerdict v = judgeCount(score, chosen, match);
        QTEST(v.right, "right");
        QTEST(v.firstSquare, "first");
        QTEST(v.lastSquare, "last");
        QTEST(score.pupil, "pupilAfter");
        QTEST(score.computer, "computerAfter");
        QFETCH(int, over);
        QCOMPARE(score.over, over != 0);
        QCOMPARE(score.pupilWon, over == 1);
    }

    // What a line has and what it shows once the count is judged.
    void aLineAndItsCorrection_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("has");
        QTest::addColumn<bool>("corrected");
        QTest::addColumn<QString>("correction");
        QTest::addColumn<QString>("red");
        // In the duel, a word whose sound is z (in either case) is corrected by splitting off its
        // last letter: "dogs" shows "dog" with "s" in red. An s-word is left as it is.
        QTest::newRow("duel [z]") << 31081 << QStringList{"dogs", "z", ""} << true << true << "dog" << "s";
        QTest::newRow("duel [z] upper case") << 31081 << QStringList{"bees", "Z", ""} << true << true << "bee" << "s";
        QTest::newRow("duel [s]") << 31081 << QStringList{"cats", "s", ""} << false << false << "cats" << "";
        // A false friend ("nej") keeps its text up to and including "= " and shows the third field
        // in red. "Sant" counts as true regardless of case.
        QTest::newRow("false friend") << 25001 << QStringList{"gift = gift", "nej", "married"} << false << true << "gift = " << "married";
        QTest::newRow("right translation") << 25001 << QStringList{"boss = chef", "Sant", "boss"} << true << false << "boss = chef" << "";
        // Without an equals sign, the correction is the whole text followed by a single space.
        QTest::newRow("no equals sign") << 25001 << QStringList{"gift", "nej", "married"} << false << true << "gift " << "married";
    }
    void aLineAndItsCorrection()
    {
        QFETCH(int, program);
        QFETCH(QStringList, fields);
        const DuelLine l = duelLine(duelGameOf(program), fields[0], fields[1], fields[2]);
        QCOMPARE(l.text, fields[0]);
        QTEST(l.hasProperty, "has");
        QTEST(l.corrected, "corrected");
        QTEST(l.correction, "correction");
        QTEST(l.red, "red");
    }

    void thePrompts_data()
    {
        QTest::addColumn<int>("retries");
        QTest::addColumn<QString>("prompt");
        // With no retries, the base prompt passed in is returned unchanged. Retries 1 to 3 add one
        // '!' each, and from 4 on the prompt points to Escape.
        QTest::newRow("none") << 0 << "Skriv ditt namn.";
        QTest::newRow("1") << 1 << "Ditt namn tack!";
        QTest::newRow("2") << 2 << "Ditt namn tack!!";
        QTest::newRow("3") << 3 << "Ditt namn tack!!!";
        QTest::newRow("4") << 4 << "Avbryt med Escape.";
        QTest::newRow("100") << 100 << "Avbryt med Escape.";
    }
    void thePrompts()
    {
        QFETCH(int, retries);
        QTEST(namePrompt(retries, QStringLiteral("Skriv ditt namn.")), "prompt");
    }

    // The name box refuses an empty name, more insistently each time, and
    // starts the game with a name; Swedish letters are a name like any.
    void theNameBox()
    {
        auto form = openDuel();
        QVERIFY(form);
        FIND_CONTROL(QLabel, prompt, form.get(), "Label3");
        FIND_CONTROL(QLineEdit, edit, form.get(), "Edit1");
        FIND_CONTROL(QWidget, board, form.get(), "Panel1");
        QCOMPARE(QApplication::focusWidget(), edit);
        // The board stays hidden until a name is accepted. Both empty and blank entries leave it
        // hidden.
        QVERIFY(!board->isVisible());
        // Five empty entries: the fourth and the fifth both give the Escape hint, because the
        // prompt stops changing after four retries.
        const QStringList prompts{"Ditt namn tack!", "Ditt namn tack!!", "Ditt namn tack!!!", "Avbryt med Escape.", "Avbryt med Escape."};
        for (const QString &expected : prompts) {
            EngineFixture::enter(edit);
            QCOMPARE(prompt->text(), expected);
            QVERIFY(!board->isVisible());
        }
        // A name made only of spaces is refused like an empty one, and the board stays hidden.
        EngineFixture::type(edit, QStringLiteral("   "));
        EngineFixture::enter(edit);
        QVERIFY(!board->isVisible());
        enterName(form.get(), QString::fromUtf8("Åsa Öberg"));
        QVERIFY(board->isVisible());
        QVERIFY(!child<QWidget>(form.get(), "Panel3")->isVisible());
        QCOMPARE(child<QLabel>(form.get(), "Label2")->text(), QString::fromUtf8("Åsa Öberg"));
        // The accepted name is stored in s->playerNames[1]. That entry is what a new CountingRace
        // reads back in the next test.
        QCOMPARE(s->playerNames[1], QString::fromUtf8("Åsa Öberg"));
        // The title and question shown are expected in English, not taken from the Swedish header
        // lines written to the file.
        QCOMPARE(child<QLabel>(form.get(), "Overs1Label")->text(), QStringLiteral("Duel"));
        QCOMPARE(child<QLabel>(form.get(), "questionLabel")->text(), QStringLiteral("How many -s are pronounced [z]?"));
    }

    // The name of the last game stands in the box; Escape there leaves.
    void theNameOfTheLastGameAndEscape()
    {
        auto form = openDuel();
        QVERIFY(form);
        form->close();
        s->playerNames[1] = QStringLiteral("Kim");
        // The second form is built directly on the same state, so Edit1 is filled from
        // playerNames[1].
        CountingRace again(*s);
        again.show();
        QVERIFY(QTest::qWaitForWindowActive(&again));
        QCOMPARE(child<QLineEdit>(&again, "Edit1")->text(), QStringLiteral("Kim"));
        QTest::keyClick(child<QLineEdit>(&again, "Edit1"), Qt::Key_Escape);
        QVERIFY(!again.isVisible());
    }

    // A whole game the pupil wins: every count right; the row ends full, the
    // praise box congratulates, and Continue starts a new game.
    // Both games on the installed material, from their menu leaves, to the pupil's win.
    void onTheInstalledMaterial_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("false friends") << QStringLiteral("BRL25001.DAT");
        QTest::newRow("duel") << QStringLiteral("BRL31081.DAT");
    }
    void onTheInstalledMaterial()
    {
        QFETCH(QString, file);
        // This test replaces the fixture's state with a fresh ProgramState, so the game runs on
        // the built material rather than on the files written by openForm.
        fx->s = std::make_unique<ProgramState>();
        s = fx->s.get();
        QVERIFY(startOnBuiltMaterial(*s));
        services::initRandomState(*s);
        app::registerAllForms();
        // The lambda only shows each dialog. That lets openExercise return while the form stays
        // open, and the form is then found among the visible top-level widgets.
        const ModalRunnerStandIn shown([](QDialog *d) { d->show(); });
        QVERIFY(menus::openExercise(*s, file, nullptr));
        CountingRace *form = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<CountingRace *>(w); f && f->isVisible())
                form = f;
        QVERIFY(form);
        // The test takes ownership of the form found, so the form is deleted when the test ends.
        const std::unique_ptr<CountingRace> owned(form);
        enterName(form, QStringLiteral("Kim"));
        // Always counting right fills only the pupil's row, so the game must end. The 200-turn
        // bound keeps a failing game from looping forever.
        for (int turn = 0; turn < 200 && !form->score().over; ++turn)
            count(form, form->matchCount());
        QVERIFY(form->score().over && form->score().pupilWon);
        // Any message recorded during the game fails the test, and the failure prints the recorded
        // texts.
        QVERIFY2(fx->messages.recorded.entries.empty(), qPrintable(fx->messages.recorded.texts().join(QLatin1Char('\n'))));
    }

    void aGameThePupilWins()
    {
        auto form = openDuel();
        QVERIFY(form);
        enterName(form.get(), QStringLiteral("Kim"));
        for (int turn = 0; turn < 100 && !form->score().over; ++turn) {
            const int before = form->score().pupil;
            const int match = form->matchCount();
            count(form.get(), match);
            // A right count adds the turn's matches to the pupil's row, capped at kRowSquares, and
            // leaves the computer's row untouched.
            QCOMPARE(form->score().pupil, std::min(kRowSquares, before + match));
            QCOMPARE(form->score().computer, 0);
        }
        QVERIFY(form->score().over);
        QVERIFY(form->score().pupilWon);
        QCOMPARE(yellowSquares(form.get(), 1), kRowSquares);
        QCOMPARE(yellowSquares(form.get(), 21), 0);
        FIND_CONTROL(QWidget, bar, form.get(), "pauseBar");
        QVERIFY(bar->isVisible());
        // When the game is over, the pause bar is shown and the focus goes to Button4.
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(form.get(), "Button4"));
        QVERIFY(child<QWidget>(form.get(), "BildPanelen")->isVisible());
        QVERIFY(child<QWidget>(form.get(), "LovordPanel")->isVisible());
        QCOMPARE(child<QLabel>(form.get(), "LovordLabel1")->text(), QStringLiteral("Congratulations, Kim!"));
        // The count buttons are off: the game is over.
        const DuelScore end = form->score();
        // The end score is kept so that this extra right count can be shown to change nothing.
        count(form.get(), form->matchCount());
        QCOMPARE(form->score().pupil, end.pupil);

        // Button3 (Continue) starts a new game: the score is reset, the squares are cleared, and
        // the count buttons are enabled again.
        QTest::mouseClick(child<QPushButton>(form.get(), "Button3"), Qt::LeftButton);
        QVERIFY(!bar->isVisible());
        QVERIFY(!form->score().over);
        QCOMPARE(form->score().pupil, 0);
        QCOMPARE(yellowSquares(form.get(), 1), 0);
        QVERIFY(!child<QWidget>(form.get(), "BildPanelen")->isVisible());
        QVERIFY(!child<QWidget>(form.get(), "LovordPanel")->isVisible());
        QVERIFY(child<QPushButton>(form.get(), "SpeedButton1")->isEnabled());
    }

    // A game the computer wins, in false friends: every count wrong; each
    // wrong count shows the right one and the corrections, and waits for Next.
    void aGameTheComputerWins()
    {
        auto form = openFalse();
        QVERIFY(form);
        QCOMPARE(child<QLabel>(form.get(), "Overs1Label")->text(), QStringLiteral("False Friends"));
        enterName(form.get(), QStringLiteral("Kim"));
        FIND_CONTROL(QPushButton, next, form.get(), "NextPanel");
        FIND_CONTROL(QLabel, marker, form.get(), "SpeedPanel1");
        for (int turn = 0; turn < 100 && !form->score().over; ++turn) {
            const int match = form->matchCount();
            const int before = form->score().computer;
            // (match + 1) % 6 always differs from match within 0 to 5. For example, 5 gives 0 and
            // 2 gives 3, so every count in this game is wrong.
            count(form.get(), (match + 1) % 6);
            QCOMPARE(form->score().computer, std::min(kRowSquares, before + match));
            QCOMPARE(form->score().pupil, 0);
            if (form->score().over)
                break;
            QVERIFY(next->isVisible());
            QVERIFY(marker->isVisible());
            // After a wrong count, SpeedPanel1 shows the right count and NextPanel waits.
            QCOMPARE(marker->text(), QString::number(match));
            // Every false friend shows its right translation in red in place of its line.
            for (int i = 0; i < 5; ++i) {
                const DuelLine &l = form->turn()[size_t(i)];
                auto *red = child<QLabel>(form.get(), kRedNames[i]);
                // A red label is visible exactly for the lines without the property, which here
                // are the false friends.
                QCOMPARE(red->isVisible(), !l.hasProperty);
                if (!l.hasProperty)
                    QCOMPARE(red->text(), l.red);
            }
            // N and n both go on.
            QTest::keyClick(form.get(), Qt::Key_N, (turn % 2) ? Qt::ShiftModifier : Qt::NoModifier);
            // Either key hides Next and moves to the following turn.
            QVERIFY(!next->isVisible());
        }
        QVERIFY(form->score().over);
        QVERIFY(!form->score().pupilWon);
        QCOMPARE(yellowSquares(form.get(), 21), kRowSquares);
        QCOMPARE(child<QLabel>(form.get(), "LovordLabel1")->text(), QStringLiteral("Sorry, Kim. You lost to the computer."));
        QTest::keyClick(form.get(), Qt::Key_Escape); // Escape over the pause bar leaves
        QVERIFY(!form->isVisible());
    }

    // A turn is judged once. Escape and Continue after a judged count bring
    // back neither the count buttons nor a second score; before the count,
    // Continue gives the turn back as it was.
    void aJudgedTurnNeverScoresTwice()
    {
        auto form = openDuel();
        QVERIFY(form);
        enterName(form.get(), QStringLiteral("Kim"));
        FIND_CONTROL(QPushButton, zero, form.get(), "SpeedButton1");
        FIND_CONTROL(QPushButton, proceed, form.get(), "Button3");
        FIND_CONTROL(QWidget, bar, form.get(), "pauseBar");

        // Paused before the count: the turn goes on.
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QVERIFY(bar->isVisible());
        // While paused, the count buttons are disabled. Continue before any count enables them
        // again.
        QVERIFY(!zero->isEnabled());
        QTest::mouseClick(proceed, Qt::LeftButton);
        QVERIFY(zero->isEnabled());

        // A wrong count until one moves the computer's row.
        while (form->matchCount() == 0) {
            count(form.get(), 1);
            QTest::keyClick(form.get(), Qt::Key_N);
        }
        const int match = form->matchCount();
        count(form.get(), (match + 1) % 6);
        const DuelScore judged = form->score();
        // The computer's row was still at 0, so after this wrong count it holds exactly this
        // turn's matches.
        QCOMPARE(judged.computer, match);
        QVERIFY(!zero->isEnabled());

        // Two rounds of Escape and Continue show that pausing again after a judged turn still
        // brings nothing back.
        for (int round = 0; round < 2; ++round) {
            QTest::keyClick(form.get(), Qt::Key_Escape);
            QVERIFY(bar->isVisible());
            QTest::mouseClick(proceed, Qt::LeftButton);
            QVERIFY(!bar->isVisible());
            for (int n = 1; n <= 6; ++n)
                QVERIFY(!child<QPushButton>(form.get(), QStringLiteral("SpeedButton%1").arg(n).toLatin1().constData())->isEnabled());
            // Keys 0 to 5 include the right count. None of them may score, and neither may a click
            // on SpeedButton3.
            for (int n = 0; n <= 5; ++n)
                count(form.get(), n);
            QTest::mouseClick(child<QPushButton>(form.get(), "SpeedButton3"), Qt::LeftButton);
            QCOMPARE(form->score().computer, judged.computer);
            QCOMPARE(form->score().pupil, judged.pupil);
            QCOMPARE(yellowSquares(form.get(), 21), judged.computer);
        }
        // Next is still there and goes on to a turn that can be judged.
        QTest::mouseClick(child<QPushButton>(form.get(), "NextPanel"), Qt::LeftButton);
        QVERIFY(zero->isEnabled());
    }

    // Two turns show the file's ten items, each once, in the file's random
    // order; the third starts the order again.
    void turnsFollowTheRandomOrder()
    {
        auto form = openDuel();
        QVERIFY(form);
        enterName(form.get(), QStringLiteral("Kim"));
        QStringList seen;
        QList<QStringList> turns;
        for (int turn = 0; turn < 3; ++turn) {
            QStringList lines;
            for (const DuelLine &l : form->turn())
                lines << l.text;
            turns << lines;
            // A wrong count adds at most 5 to the computer per turn. That makes at most 15 in
            // three turns, so the game cannot end during the loop.
            count(form.get(), (form->matchCount() + 1) % 6);
            QTest::keyClick(form.get(), Qt::Key_N);
        }
        QStringList firstTwo = turns[0] + turns[1];
        firstTwo.sort();
        QStringList all = kDuelItems;
        // Only the part before the first '#' is the shown text, so the other fields are dropped
        // before comparing.
        for (QString &a : all)
            a = a.section(QLatin1Char('#'), 0, 0);
        all.sort();
        QCOMPARE(firstTwo, all);
        // The order repeats after ten items, so the third turn shows the first turn's five lines
        // in the same order.
        QCOMPARE(turns[2], turns[0]);
    }

    void screenshots_data() { addScreenRows(); }
    void screenshots()
    {
        QFETCH(QSize, screen);
        const QString dir = screenshotFolder();
        // Screenshots are taken only when that environment variable names a folder. Otherwise the
        // test is skipped.
        if (dir.isEmpty())
            QSKIP("VISTRA_SCREENSHOT_DIR is not set");
        const ScreenOverride size(screen);
        const QString name = dir + QStringLiteral("/countingrace-%1x%2").arg(screen.width()).arg(screen.height());
        {
            auto form = openDuel();
            QVERIFY(form);
            form->grab().save(name + QStringLiteral("-name.png"));
            enterName(form.get(), QStringLiteral("Kim"));
            // Two right counts, so the turn picture shows filled squares in the pupil's row.
            for (int i = 0; i < 2; ++i)
                count(form.get(), form->matchCount());
            form->grab().save(name + QStringLiteral("-turn.png"));
            while (form->matchCount() == 0) {
                count(form.get(), 1);
                QTest::keyClick(form.get(), Qt::Key_N);
            }
            // A wrong count on a turn with matches shows the corrections and the computer's
            // squares.
            count(form.get(), (form->matchCount() + 1) % 6);
            form->grab().save(name + QStringLiteral("-wrong.png"));
            QTest::keyClick(form.get(), Qt::Key_Escape);
            form->grab().save(name + QStringLiteral("-pause.png"));
        }
        auto form = openFalse();
        QVERIFY(form);
        enterName(form.get(), QStringLiteral("Kim"));
        count(form.get(), (form->matchCount() + 1) % 6);
        form->grab().save(name + QStringLiteral("-falsefriends.png"));
        QTest::keyClick(form.get(), Qt::Key_N);
        // After the wrong count and N, only right counts follow, so the pupil wins and the praise
        // box is captured.
        while (!form->score().over)
            count(form.get(), form->matchCount());
        form->grab().save(name + QStringLiteral("-won.png"));
    }
};

// Unlike the window-less BeRace test, these tests open forms and so need a full QApplication.
QTEST_MAIN(TestCountingRace)
#include "tst_countingrace.moc"
