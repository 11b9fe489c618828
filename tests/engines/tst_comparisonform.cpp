/*
 * Tests the comparison engine form, where the pupil types one form of a word into Edit1 and, after
 * Enter, the second form into Edit2. The local open() gives a default two-line header, and
 * adjectives() builds a file of one repeated adjective item: the base word, the two forms and a
 * Swedish word. answerBoth() answers one whole item by typing into both boxes. The tests check the
 * scoring of both forms, the form's fixed wait, the pause from the second box, and which controls
 * each file's layout shows. They also check the worksheet lines, the default title, the layout
 * during a correction series, and take screenshots.
 */
#include "EngineFixture.h"
#include "controls/ProgressSquares.h"
#include "engines/ComparisonForm.h"

#include <QLabel>
#include <QPushButton>

using engines::ComparisonForm;

class TestComparisonForm : public QObject, EngineTest
{
    Q_OBJECT

    static void type(QWidget *w, const QString &text) { EngineFixture::type(w, text); }
    // Local wrappers, so the tests can call type() and enter() without the fixture's name.
    static void enter(QWidget *w) { EngineFixture::enter(w); }

    // The header is taken by value so an empty one can be replaced with the default heading and
    // instruction.
    std::unique_ptr<ComparisonForm> open(const QString &name, const QStringList &items, RunMode mode = RunMode::Practice,
                                  QStringList header = {})
    {
        if (header.isEmpty())
            header = {QStringLiteral("$Adjektiv"), QString::fromUtf8("$§Skriv komparativ och superlativ.")};
        auto form = openForm<ComparisonForm>(name, header, items, mode);
        return form;
    }
    // n copies of one item, so every item the series picks expects "bigger" and "biggest".
    static QStringList adjectives(int n = 12)
    {
        QStringList items;
        for (int i = 0; i < n; ++i)
            items << QString::fromUtf8("big#bigger#biggest#stor");
        return items;
    }
    // This relies on Edit2 opening at once after Enter in Edit1, which bothFormsCount checks.
    void answerBoth(ComparisonForm &form, const QString &first, const QString &second)
    {
        auto *e1 = child<QLineEdit>(&form, "Edit1");
        auto *e2 = child<QLineEdit>(&form, "Edit2");
        type(e1, first);
        enter(e1);
        type(e2, second);
        enter(e2);
    }

private slots:
    void init() { freshFixture(); }
    void cleanup() { dropFixture(); }

    // An item is right only when both forms are; each wrong form shows its
    // correction, and the second box opens at once after the first answer.
    void bothFormsCount_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("firstRight");
        QTest::addColumn<bool>("secondRight");
        // Outer punctuation and any capitals, even all of them, are accepted; a misspelled or
        // analytic form counts as wrong.
        QTest::newRow("both right") << "bigger" << "biggest" << true << true;
        QTest::newRow("outer punctuation") << "bigger." << "biggest!" << true << true;
        QTest::newRow("a capital is forgiven") << "Bigger" << "BIGGEST" << true << true;
        QTest::newRow("first wrong") << "more big" << "biggest" << false << true;
        QTest::newRow("second wrong") << "bigger" << "most big" << true << false;
        QTest::newRow("both wrong") << "biger" << "bigest" << false << false;
    }
    void bothFormsCount()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, firstRight);
        QFETCH(bool, secondRight);
        auto form = open(QStringLiteral("BRL32012.DAT"), adjectives());
        QVERIFY(form);
        auto *e1 = child<QLineEdit>(form.get(), "Edit1");
        auto *e2 = child<QLineEdit>(form.get(), "Edit2");
        auto *c1 = child<QLabel>(form.get(), "SvarsLabel1");
        auto *c2 = child<QLabel>(form.get(), "SvarsLabel2");
        auto *squares = child<ProgressSquares>(form.get(), "Aster1");
        QVERIFY(e1 && e2 && c1 && c2 && squares);
        // The second box stays hidden until the first form is answered.
        QVERIFY(e1->hasFocus() && !e2->isVisible());
        // The Swedish word is the fourth field of the item.
        QCOMPARE(child<QLabel>(form.get(), "SvenskaLabel")->text(), QStringLiteral("stor"));
        type(e1, first);
        enter(e1);
        // A correction shows under the first box only when the first form is wrong.
        QCOMPARE(c1->isVisible(), !firstRight);
        QVERIFY(e2->isVisible() && e2->isEnabled() && e2->hasFocus()); // at once
        type(e2, second);
        enter(e2);
        const bool right = firstRight && secondRight;
        QCOMPARE(s->correctCount, right ? 1 : 0);
        QCOMPARE(s->wrongCount, right ? 0 : 1);
        QCOMPARE(squares->isRight(1), right);
        // The series moves to question 2 whether the item was right or wrong.
        QCOMPARE(s->questionNumber, std::uint16_t(2));
        if (right) {
            QVERIFY(e1->hasFocus() && !e2->isVisible()); // the next item at once
        } else {
            QCOMPARE(c2->isVisible(), !secondRight);
            QCOMPARE(c1->text(), QStringLiteral("bigger"));
            // The correction is drawn in dark red, RGB 128, 0, 0.
            QCOMPARE(c1->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        }
    }

    // The form waits three seconds whatever the pupil has chosen, and leaves
    // the pupil's own choice as it was.
    void theWaitIsTheFormsOwn()
    {
        auto form = open(QStringLiteral("BRL32012.DAT"), adjectives());
        QVERIFY(form);
        // The pupil's showing time is set to zero, yet the form still waits.
        s->answerShowSeconds = 0;
        QElapsedTimer clock;
        clock.start();
        answerBoth(*form, QStringLiteral("biger"), QStringLiteral("biggest"));
        auto *e1 = child<QLineEdit>(form.get(), "Edit1");
        // The timeout is raised to 6 seconds, longer than the default, to outlast a wait of about
        // three seconds.
        QTRY_VERIFY_WITH_TIMEOUT(e1->isEnabled() && e1->hasFocus(), 6000);
        // 2900 ms allows 100 ms of slack below the three seconds.
        QVERIFY2(clock.elapsed() >= 2900, qPrintable(QString::number(clock.elapsed())));
        // The wait did not change the pupil's own setting.
        QCOMPARE(s->answerShowSeconds, 0);
    }

    // A pause from the second box comes back to it, and keeps the score.
    void aPauseInTheSecondBoxReturnsToIt()
    {
        auto form = open(QStringLiteral("BRL32012.DAT"), adjectives());
        QVERIFY(form);
        // The first item is answered right, so the correct count is 1 before the pause.
        answerBoth(*form, QStringLiteral("bigger"), QStringLiteral("biggest"));
        auto *e1 = child<QLineEdit>(form.get(), "Edit1");
        auto *e2 = child<QLineEdit>(form.get(), "Edit2");
        type(e1, QStringLiteral("bigger"));
        enter(e1);
        // Escape is pressed in the second box while the second item is half answered.
        QTest::keyClick(e2, Qt::Key_Escape);
        QVERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        QVERIFY(child<QPushButton>(form.get(), "Button2")->hasFocus());
        // Return on the focused Button2 ends the pause.
        QTest::keyClick(form->focusWidget(), Qt::Key_Return);
        QVERIFY(e2->isEnabled() && e2->hasFocus());
        // The half-answered item is not scored yet, so the count is still 1.
        QCOMPARE(s->correctCount, 1);
        type(e2, QStringLiteral("biggest"));
        enter(e2);
        QCOMPARE(s->correctCount, 2);
        // Two items answered, so the series stands at question 3.
        QCOMPARE(s->questionNumber, std::uint16_t(3));
    }

    // Only the adjective programs have a Rules button.
    void theRulesButton_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("shown");
        QTest::newRow("32012") << "BRL32012.DAT" << true;
        QTest::newRow("32014") << "BRL32014.DAT" << true;
        QTest::newRow("35031") << "BRL35031.DAT" << false;
    }
    void theRulesButton()
    {
        QFETCH(QString, file);
        QFETCH(bool, shown);
        // The same item is used for all three files; only the file name decides the layout.
        auto form = open(file, QStringList(12, QStringLiteral("sing#sang#sung#i – a – u")));
        QVERIFY(form);
        QCOMPARE(child<QPushButton>(form.get(), "Regelknapp")->isVisible(), shown);
        // Layout 1 has its help and lamp; layout 2 its Swedish word.
        const bool layoutOne = file == QStringLiteral("BRL35031.DAT");
        QCOMPARE(child<QPushButton>(form.get(), "BitBtn2")->isVisible(), layoutOne);
        QCOMPARE(child<QPushButton>(form.get(), "Lampknapp")->isVisible(), layoutOne);
        QCOMPARE(child<QLabel>(form.get(), "InstruktionsLabel")->isVisible(), layoutOne);
        // Button1 is labelled in Swedish in layout 1 and in English in layout 2.
        QCOMPARE(child<QPushButton>(form.get(), "Button1")->text(),
                 layoutOne ? QString::fromUtf8("Rätta f&elen") : QStringLiteral("Correct &errors"));
    }

    // The lamp tells whether what is typed can still become right.
    void theLamp()
    {
        auto form = open(QStringLiteral("BRL35031.DAT"), QStringList(12, QStringLiteral("sing#sang#sung#i – a – u")));
        QVERIFY(form);
        child<QPushButton>(form.get(), "Lampknapp")->click();
        auto *lamp = child<look::RoundedBox>(form.get(), "LampShape1");
        QVERIFY(lamp && lamp->isVisible());
        auto *e1 = child<QLineEdit>(form.get(), "Edit1");
        // "sa" can still become "sang", so the lamp is lime; "sau" cannot, so it turns red.
        type(e1, QStringLiteral("sa"));
        QCOMPARE(lamp->colour(), look::kLime);
        type(e1, QStringLiteral("u"));
        QCOMPARE(lamp->colour(), look::kRed);
    }

    // The question sheet has the word and a line to write on; the answers
    // stand in the key only.
    void worksheetLines_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("key");
        // In layout 2 the key adds the Swedish word in parentheses; in layout 1 it gives only the
        // two forms.
        QTest::newRow("layout 2") << "BRL32012.DAT" << "big#bigger#biggest#stor" << "bigger, biggest (stor)";
        QTest::newRow("layout 1") << "BRL35031.DAT" << "sing#sang#sung#i – a – u" << "sang, sung";
        // A base word far longer than the blank still gets a question line of the same 57
        // underscores.
        QTest::newRow("a long word")
            << "BRL35031.DAT"
            << "understand what the teacher says in the lesson on Monday morning before the break#understood#understood"
            << "understood, understood";
    }
    void worksheetLines()
    {
        QFETCH(QString, file);
        QFETCH(QString, item);
        QFETCH(QString, key);
        auto form = open(file, QStringList(12, item), RunMode::worksheet);
        QVERIFY(form);
        // In worksheet mode the correction label is visible with the answer.
        QVERIFY(child<QLabel>(form.get(), "SvarsLabel1")->isVisible()); // the teacher sees the answers
        form->writeCurrentItem(worksheets::Choice::ByHand);
        const QStringList &q = s->worksheet.questions;
        const QStringList &a = s->worksheet.answers;
        // The key and question lines are indented by seven spaces.
        QCOMPARE(a.last(), QString(7, QLatin1Char(' ')) + key);
        QCOMPARE(q.last(), QString(7, QLatin1Char(' ')) + QString(57, QLatin1Char('_')));
        // The two forms are fields 1 and 2 of the item.
        const QStringList answers = item.split(QLatin1Char('#')).mid(1, 2);
        // No line of the question sheet may contain either form.
        for (const QString &line : q)
            for (const QString &answer : answers)
                QVERIFY2(!line.contains(answer), qPrintable(line));
    }

    // Without a heading of its own the file is titled in Swedish.
    void aSwedishDefaultTitle()
    {
        // The only header line is the instruction, with no heading of its own.
        auto form = open(QStringLiteral("BRL32013.DAT"), adjectives(), RunMode::Practice, {QString::fromUtf8("$§Skriv.")});
        QVERIFY(form);
        QCOMPARE(child<QLabel>(form.get(), "Overs1Label")->text(), QStringLiteral("Komparation av adjektiv"));
    }

    // A correction series shows the form as the first series did: the
    // instruction where it stood (or hidden where the layout hides it),
    // clear of the heading, the squares and the question.
    void theCorrectionSeriesKeepsTheLayout_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("screen");
        // Two files times three screen sizes give six rows, each named e.g. "BRL32012.DAT
        // 640x480".
        for (const char *file : {"BRL32012.DAT", "BRL35031.DAT"})
            for (const QSize size : {QSize(640, 480), QSize(1024, 768), QSize(1920, 1080)})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3").arg(QLatin1String(file)).arg(size.width()).arg(size.height())))
                    << QString::fromLatin1(file) << size;
    }
    void theCorrectionSeriesKeepsTheLayout()
    {
        QFETCH(QString, file);
        QFETCH(QSize, screen);
        const ScreenOverride onScreen(screen);
        auto form = open(file, QStringList(12, QStringLiteral("sing#sang#sung#i – a – u")));
        QVERIFY(form);
        auto *instruction = child<QLabel>(form.get(), "InstruktionsLabel");
        auto *question = child<QWidget>(form.get(), "FrageLabel1");
        auto *squares = child<QWidget>(form.get(), "Aster1");
        QVERIFY(instruction && question && squares);
        // The instruction's visibility and place, and the question's place, are recorded before
        // any answer for comparison after the correction starts.
        const bool shownAtFirst = instruction->isVisible();
        const QRect firstPlace = instruction->geometry();
        const QRect questionPlace = question->geometry();
        auto *bar = child<QWidget>(form.get(), "Panel1");
        // At most twelve items are answered, stopping as soon as the bar appears at the end of the
        // series.
        for (int q = 1; q <= 12 && !bar->isVisible(); ++q) {
            // Waits until either the bar shows or the first box is enabled again after an answer's
            // wait.
            QTRY_VERIFY(bar->isVisible() || child<QLineEdit>(form.get(), "Edit1")->isEnabled());
            if (bar->isVisible())
                break;
            // Only item 2 gets a wrong first form, "sing", so the series ends with one error to
            // correct.
            answerBoth(*form, q == 2 ? QStringLiteral("sing") : QStringLiteral("sang"), QStringLiteral("sung"));
            if (q == 2) // Space ends the correction's wait
                QTest::keyClick(form.get(), Qt::Key_Space);
        }
        QTRY_VERIFY(bar->isVisible());
        // Button1 starts the correction series, which sets correctionMode.
        child<QPushButton>(form.get(), "Button1")->click();
        QVERIFY(s->correctionMode);
        if (const QString dir = screenshotFolder(); !dir.isEmpty())
            form->grab().save(dir + QStringLiteral("/comparison-%1-%2x%3-correcting.png").arg(file.mid(3, 5)).arg(screen.width()).arg(screen.height()));
        QCOMPARE(instruction->isVisible(), shownAtFirst);
        QCOMPARE(question->geometry(), questionPlace);
        // The place and overlap checks apply only where the layout shows the instruction.
        if (instruction->isVisible()) {
            QCOMPARE(instruction->geometry(), firstPlace);
            QVERIFY(!instruction->geometry().intersects(question->geometry()));
            QVERIFY(instruction->geometry().right() < squares->x());
        }
    }

    void screenshots_data() { addScreenRows(); }
    void screenshots()
    {
        QFETCH(QSize, screen);
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("VISTRA_SCREENSHOT_DIR is not set");
        const ScreenOverride onScreen(screen);
        // Each file gets its own form, which is destroyed at the end of its pass through the loop.
        for (const char *file : {"BRL32012.DAT", "BRL35031.DAT"}) {
            auto form = open(QString::fromLatin1(file), QStringList(12, QStringLiteral("sing#sang#sung#i – a – u")));
            QVERIFY(form);
            const QString name = dir + QStringLiteral("/comparison-%1-%2x%3").arg(QString::fromLatin1(file).mid(3, 5)).arg(screen.width()).arg(screen.height());
            // "sung" is not the first form of "sing", so the picture shows a wrong first answer.
            type(child<QLineEdit>(form.get(), "Edit1"), QStringLiteral("sung"));
            enter(child<QLineEdit>(form.get(), "Edit1"));
            form->grab().save(name + QStringLiteral("-wrong.png"));
        }
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestComparisonForm)
#include "tst_comparisonform.moc"
