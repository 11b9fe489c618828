#include "EngineFixture.h"
#include "controls/ProgressSquares.h"
#include "engines/WordFormForm.h"
#include "platform/Screen.h"
#include "services/DataFiles.h"
#include "services/Praise.h"
#include "services/RandomDraws.h"
#include "services/Scrambling.h"
#include "worksheets/WorksheetItems.h"
#include "worksheets/WorksheetText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using engines::WordFormForm;

class TestWordFormForm : public QObject, EngineTest
{
    Q_OBJECT

    static void type(QWidget *w, const QString &text) { EngineFixture::type(w, text); }
    static void enter(QWidget *w) { EngineFixture::enter(w); }

    // The word-form file `name` with `items` (plain), opened as its leaf opens it.
    std::unique_ptr<WordFormForm> open(const QString &name, const QStringList &items, RunMode mode = RunMode::Practice)
    {
        auto form = openForm<WordFormForm>(name, {QStringLiteral("$Plural"), QString::fromUtf8("$§Skriv substantivet i plural."),
                                            QStringLiteral("$%Write the plural.")}, items, mode);
        return form;
    }

    // Twelve items "child n" answered "children n".
    static QStringList children(int n = 12)
    {
        QStringList items;
        for (int i = 1; i <= n; ++i)
            items << QStringLiteral("child %1#children %1").arg(i);
        return items;
    }
    void answer(WordFormForm &form, bool right)
    {
        auto *edit = child<QLineEdit>(&form, "Edit1");
        type(edit, right ? form.series().item().answer : QStringLiteral("childs"));
        enter(edit);
    }

private slots:
    void init() { freshFixture(); }
    void cleanup() { dropFixture(); }

    // Letter case and the punctuation around an answer do not count; the
    // form's judging and what it shows agree.
    void judging_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::newRow("as given") << "mice" << true;
        QTest::newRow("capitals") << "Mice" << true;
        QTest::newRow("all capitals") << "MICE" << true;
        QTest::newRow("full stop") << "mice." << true;
        QTest::newRow("spaces") << " mice " << true;
        QTest::newRow("alternative") << "mouses" << true;
        QTest::newRow("wrong") << "mouse" << false;
        QTest::newRow("empty") << "" << false;
    }
    void judging()
    {
        QFETCH(QString, typed);
        QFETCH(bool, right);
        QStringList items;
        for (int i = 0; i < 12; ++i)
            items << QStringLiteral("mouse#mice#&mouses");
        auto form = open(QStringLiteral("BRL31041.DAT"), items);
        QVERIFY(form);
        s->answerShowSeconds = 9;
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        auto *shown = child<QLabel>(form.get(), "Label5");
        auto *squares = child<ProgressSquares>(form.get(), "Aster1");
        QVERIFY(edit && shown && squares);
        QVERIFY(edit->hasFocus());
        type(edit, typed);
        enter(edit);
        QCOMPARE(s->correctCount, right ? 1 : 0);
        QCOMPARE(s->wrongCount, right ? 0 : 1);
        QCOMPARE(squares->isRight(1), right);
        QCOMPARE(shown->isVisible(), !right); // a right answer moves on without showing anything
        QCOMPARE(s->questionNumber, std::uint16_t(2));
        if (!right) {
            QCOMPARE(shown->text(), QStringLiteral("mice"));
            QTest::qWait(250);
            QVERIFY(shown->isVisible()); // the answer time runs
            QTest::keyClick(form.get(), Qt::Key_Space); // the wait ends
            QTRY_VERIFY(!shown->isVisible());
            QVERIFY(edit->isEnabled() && edit->hasFocus());
        }
    }

    // "Ask me if I swim": the pupil reads the whole request.
    void askMeIf_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("shown");
        QTest::newRow("35102") << "BRL35102.DAT" << "swim#Do you swim?" << "Ask me if I swim";
        QTest::newRow("35104") << "BRL35104.DAT" << "likes tea#Does he like tea?" << "Ask me if he likes tea";
        QTest::newRow("other") << "BRL31041.DAT" << "swim#swam" << "swim";
    }
    void askMeIf()
    {
        QFETCH(QString, file);
        QFETCH(QString, item);
        QFETCH(QString, shown);
        auto form = open(file, QStringList(12, item));
        QVERIFY(form);
        auto *label = child<QLabel>(form.get(), "FrageLabel2");
        QVERIFY(label);
        QCOMPARE(label->text(), shown);
        QVERIFY(!child<QLabel>(form.get(), "FrageLabel1")->isVisible());
    }

    // A question too wide for the room left of the squares takes two lines,
    // both clear of the squares.
    void aLongQuestionWraps()
    {
        const QString question = QStringLiteral("The boys who live next door to my grandmother in Brighton play football on the beach every Saturday morning");
        auto form = open(QStringLiteral("BRL35071.DAT"), QStringList(12, question + QStringLiteral("#played")));
        QVERIFY(form);
        auto *l1 = child<QLabel>(form.get(), "FrageLabel1");
        auto *l2 = child<QLabel>(form.get(), "FrageLabel2");
        QVERIFY(l1 && l2);
        QVERIFY(l1->isVisible() && l2->isVisible());
        QCOMPARE(l1->text() + QLatin1Char(' ') + l2->text(), question); // no blank left over at the break
        const int squaresLeft = child<QWidget>(form.get(), "Aster1")->x();
        QVERIFY(l1->geometry().right() < squaresLeft && l2->geometry().right() < squaresLeft);
        QVERIFY(l2->y() > l1->y());
    }

    // A pause keeps the series' score: a pupil who pauses a test and goes on
    // does not lose what was already right.
    void aPauseKeepsTheScore()
    {
        auto form = open(QStringLiteral("BRL31041.DAT"), children());
        QVERIFY(form);
        s->answerShowSeconds = 0;
        answer(*form, true);
        answer(*form, false);
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        QTRY_VERIFY(edit->isEnabled());
        QCOMPARE(s->questionNumber, std::uint16_t(3));
        QTest::keyClick(edit, Qt::Key_Escape);
        auto *bar = child<QWidget>(form.get(), "Panel1");
        QVERIFY(bar->isVisible());
        QVERIFY(child<QPushButton>(form.get(), "Button1")->hasFocus()); // an error to correct
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        QVERIFY(child<QPushButton>(form.get(), "Button2")->hasFocus());
        QTest::keyClick(form->focusWidget(), Qt::Key_Return); // Continue
        QVERIFY(!bar->isVisible());
        QCOMPARE(s->questionNumber, std::uint16_t(3));
        QCOMPARE(s->correctCount, 1);
        QCOMPARE(s->wrongCount, 1);
        QVERIFY(edit->isEnabled() && edit->hasFocus());
    }

    // Ten answers end the series with praise and a picture; the wrong items
    // come back in "Correct errors".
    void aSeriesEndsAndItsErrorsComeBack()
    {
        SteppedClock clock;
        auto form = open(QStringLiteral("BRL31041.DAT"), children());
        QVERIFY(form);
        s->answerShowSeconds = 0;
        QStringList wrong;
        for (int i = 0; i < 10; ++i) {
            auto *edit = child<QLineEdit>(form.get(), "Edit1");
            QTRY_VERIFY(edit->isEnabled() || child<QWidget>(form.get(), "Panel1")->isVisible());
            const bool right = i != 3;
            if (!right)
                wrong << form->series().item().question;
            answer(*form, right);
        }
        QTRY_VERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        QCOMPARE(child<QLabel>(form.get(), "LovordLabel1")->text(), QStringLiteral("Praise ") + services::praiseFileName(*s).mid(4, 4));
        auto *correct = child<QPushButton>(form.get(), "Button1");
        QVERIFY(correct->isEnabled() && correct->hasFocus());
        clock.step(2000); // a deliberate key, a moment after the end
        QTest::keyClick(correct, Qt::Key_Return);
        QCOMPARE(s->seriesLength, std::uint16_t(1));
        QCOMPARE(form->series().item().question, wrong.value(0));
        QVERIFY(child<QLineEdit>(form.get(), "Edit1")->hasFocus());
    }

    // A worksheet gives the question with a line to write on, and the answer
    // with its alternatives.
    void worksheetLines()
    {
        auto form = open(QStringLiteral("BRL35021.DAT"), QStringList(12, QStringLiteral("go#went#&gone#&go")), RunMode::worksheet);
        QVERIFY(form);
        QVERIFY(!child<QLineEdit>(form.get(), "Edit1")->isVisible());
        QVERIFY(child<QLabel>(form.get(), "Label5")->isVisible()); // the teacher sees the answer
        form->writeCurrentItem(worksheets::Choice::ByHand);
        const QStringList q = s->worksheet.questions.mid(s->worksheet.questions.size() - 2);
        const QStringList a = s->worksheet.answers.mid(s->worksheet.answers.size() - 2);
        QVERIFY2(q.value(0).endsWith(QStringLiteral("go")) && a.value(0) == q.value(0), qPrintable(q.join('|')));
        QCOMPARE(q.value(1), QString(7, QLatin1Char(' ')) + QString(57, QLatin1Char('_')));
        QCOMPARE(a.value(1), QString(7, QLatin1Char(' ')) + QStringLiteral("went eller gone, go."));
        QVERIFY(!q.join(QLatin1Char(' ')).contains(QStringLiteral("went")));
    }

    // A long question goes onto the worksheet in lines that print within
    // the sheet, the second under the first's text, and none of it is lost.
    void aLongQuestionOnTheWorksheet()
    {
        const QString question = QStringLiteral("The boys who live next door to my grandmother in Brighton play football on the beach every Saturday morning");
        auto form = open(QStringLiteral("BRL35071.DAT"), QStringList(12, question + QStringLiteral("#played")), RunMode::worksheet);
        QVERIFY(form);
        const qsizetype before = s->worksheet.questions.size();
        form->writeCurrentItem(worksheets::Choice::ByHand);
        const QStringList q = s->worksheet.questions.mid(before);
        QCOMPARE(q.size(), 3);
        for (const QString &line : q)
            QVERIFY2(worksheets::fitsOnLine(line), qPrintable(line));
        QVERIFY(q[0].startsWith(worksheets::itemPrefix(1)));
        QVERIFY(q[1].startsWith(QString(7, QLatin1Char(' '))));
        QCOMPARE(q[0].mid(worksheets::itemPrefix(1).size()) + QLatin1Char(' ') + q[1].trimmed(), question);
        QCOMPARE(s->worksheet.answers.mid(before, 2), q.mid(0, 2));
    }

    // The form on every screen, for a person to look at.
    void screenshots_data() { addScreenRows(); }
    void screenshots()
    {
        QFETCH(QSize, screen);
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("VISTRA_SCREENSHOT_DIR is not set");
        const ScreenOverride onScreen(screen);
        auto form = open(QStringLiteral("BRL35102.DAT"), QStringList(12, QStringLiteral("swim#Do you swim?")));
        QVERIFY(form);
        const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        form->grab().save(dir + QStringLiteral("/wordform-") + size + QStringLiteral("-item.png"));
        s->answerShowSeconds = 9;
        answer(*form, false);
        form->grab().save(dir + QStringLiteral("/wordform-") + size + QStringLiteral("-wrong.png"));
    }
};

QTEST_MAIN(TestWordFormForm)
#include "tst_wordformform.moc"
