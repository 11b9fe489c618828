// Reading comprehension: the text and the questions switched at any time,
// answers by click and keys (never while the text is shown, an answer is on
// show or the form is paused; never the empty third row), series of at most
// ten, praise, no correction series; a missing text; every installed story.
#include "../engines/EngineFixture.h"
#include "controls/AnswerRows.h"
#include "reading/ReadingComprehensionForm.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

using namespace reading;

namespace {

QStringList questions(int n, bool twoAnswers = false)
{
    QStringList items;
    for (int i = 1; i <= n; ++i)
        items << (twoAnswers ? QStringLiteral("Question %1?#Right %1#Wrong %1a#").arg(i)
                             : QStringLiteral("Question %1?#Right %1#Wrong %1a#Wrong %1b").arg(i));
    return items;
}

const QStringList kHeader{"$A Ghost Story", "$\u00A7Läs texten och svara på frågorna."};

} // namespace

class TestReadingComprehensionForm : public QObject, EngineTest
{
    Q_OBJECT

    std::unique_ptr<ReadingComprehensionForm> open(int items, bool twoAnswers = false, bool withText = true)
    {
        if (withText)
            fx->tree.writeLines(QStringLiteral("pc/DATA/BRL61051.LAS"),
                                {"- a note for teachers", "A Ghost Story", "It was a dark", "and stormy night.", "The end."});
        return openForm<ReadingComprehensionForm>(QStringLiteral("BRL61051.DAT"), kHeader, questions(items, twoAnswers));
    }

    static int rightRow(ReadingComprehensionForm *form)
    {
        return form->series().rightPlace();
    }

private slots:
    void init() { freshFixture(); }
    void cleanup() { dropFixture(); }

    void theTextFirstThenTheQuestions()
    {
        auto form = open(15);
        QVERIFY(form);
        QCOMPARE(s->seriesLength, 10);
        QVERIFY(form->textShown());
        QCOMPARE(form->storyLines(), (QStringList{"A Ghost Story", "It was a dark and stormy night.", "The end."}));
        FIND_CONTROL(QTextBrowser, memo, form.get(), "Memo1");
        QVERIFY(memo->isVisible());
        QVERIFY(memo->toPlainText().contains(QStringLiteral("It was a dark and stormy night.")));
        FIND_CONTROL(QLabel, heading, form.get(), "Overs1Label");
        QCOMPARE(heading->text(), QStringLiteral("Read the text."));

        // The keys answer nothing while the text covers the questions.
        QTest::keyClick(form.get(), Qt::Key_1);
        QCOMPARE(s->correctCount + s->wrongCount, 0);

        FIND_CONTROL(QPushButton, toggle, form.get(), "textButton");
        toggle->click();
        QVERIFY(!form->textShown());
        QCOMPARE(toggle->text(), QStringLiteral("&Read the text"));
        QCOMPARE(heading->text(), QStringLiteral("Answer the questions"));
        const int question = s->questionNumber;
        QTest::keyClick(form.get(), Qt::Key(Qt::Key_0 + rightRow(form.get())));
        QCOMPARE(s->correctCount, 1);
        QCOMPARE(s->questionNumber, question + 1);

        // Switching back and forth changes nothing in the series.
        toggle->click();
        toggle->click();
        QCOMPARE(s->correctCount, 1);
        QCOMPARE(s->questionNumber, question + 1);
    }

    void aWrongAnswerShowsTheRightOne()
    {
        auto form = open(12);
        QVERIFY(form);
        form->findChild<QPushButton *>(QStringLiteral("textButton"))->click();
        const int right = rightRow(form.get());
        const int wrong = right == 1 ? 2 : 1;
        const QString expected = form->series().currentItem().field(2);
        QTest::keyClick(form.get(), Qt::Key(Qt::Key_0 + wrong));
        QCOMPARE(s->wrongCount, 1);
        FIND_CONTROL(QLabel, answer, form.get(), "rightAnswerLabel");
        QVERIFY(answer->isVisible());
        QCOMPARE(answer->text(), expected);
        auto *rows = form->findChild<AnswerRows *>();
        QVERIFY(rows->isLit(right));
        // During the answer time the keys and clicks judge nothing.
        QTest::keyClick(form.get(), Qt::Key(Qt::Key_0 + right));
        QCOMPARE(s->correctCount + s->wrongCount, 1);
        QTest::keyClick(form.get(), Qt::Key_Space);
        QTRY_VERIFY(!answer->isVisible());
        QCOMPARE(s->questionNumber, 2);
    }

    void twoAnswersLeaveNoThirdRow()
    {
        auto form = open(10, true);
        QVERIFY(form);
        form->findChild<QPushButton *>(QStringLiteral("textButton"))->click();
        auto *rows = form->findChild<AnswerRows *>();
        QCOMPARE(rows->count(), 2);
        QVERIFY(!rows->answerPanel(3)->isVisible());
        QTest::keyClick(form.get(), Qt::Key_3);
        QCOMPARE(s->correctCount + s->wrongCount, 0);
    }

    // Paused, the keys answer nothing; Continue goes on with the counts and squares kept.
    void aPauseKeepsTheSeries()
    {
        auto form = open(10);
        QVERIFY(form);
        form->findChild<QPushButton *>(QStringLiteral("textButton"))->click();
        QTest::keyClick(form.get(), Qt::Key(Qt::Key_0 + rightRow(form.get())));
        QTest::keyClick(form.get(), Qt::Key_Escape);
        FIND_CONTROL(QWidget, bar, form.get(), "Panel1");
        QVERIFY(bar->isVisible());
        QTest::keyClick(form.get(), Qt::Key_1);
        QTest::keyClick(form.get(), Qt::Key_2);
        QCOMPARE(s->correctCount + s->wrongCount, 1);
        form->findChild<QPushButton *>(QStringLiteral("Button2"))->click();
        QVERIFY(!bar->isVisible());
        QCOMPARE(s->correctCount, 1);
        QCOMPARE(s->questionNumber, 2);
    }

    void aWholeSeriesEndsWithPraise()
    {
        auto form = open(8);
        QVERIFY(form);
        QCOMPARE(s->seriesLength, 8);
        form->findChild<QPushButton *>(QStringLiteral("textButton"))->click();
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(form.get(), Qt::Key(Qt::Key_0 + rightRow(form.get())));
        FIND_CONTROL(QWidget, praise, form.get(), "LovordPanel");
        QTRY_VERIFY(praise->isVisible());
        FIND_CONTROL(QPushButton, correct, form.get(), "Button1");
        QVERIFY(!correct->isEnabled()); // no list of wrong answers to correct
        QVERIFY(!form->findChild<QPushButton *>(QStringLiteral("textButton"))->isEnabled());
        // Continue: a new series of the same length, and praise can come again.
        form->findChild<QPushButton *>(QStringLiteral("Button2"))->click();
        QCOMPARE(s->questionNumber, 1);
        QVERIFY(form->findChild<QPushButton *>(QStringLiteral("textButton"))->isEnabled());
    }

    void aMissingTextIsTold()
    {
        fx->tree.writeLines(QStringLiteral("pc/DATA/BRL61051.DAT"), QStringList(kHeader) << questions(10));
        ProgramState st;
        st.programFolder = fx->tree.path(QStringLiteral("pc"));
        st.currentDataFile = QStringLiteral("BRL61051.DAT");
        QVERIFY(services::checkDataFile(st, st.currentDataFile));
        ReadingComprehensionForm form(st);
        form.show();
        QTRY_VERIFY(!form.isVisible());
        QVERIFY(fx->messages.recorded.texts().value(0).contains(QStringLiteral("BRL61051.LAS finns inte eller är felaktig")));
    }

    void everyInstalledStory_data()
    {
        QTest::addColumn<QString>("file");
        for (int n = 61051; n <= 61057; ++n)
            QTest::newRow(qPrintable(QString::number(n))) << QStringLiteral("BRL%1.DAT").arg(n);
    }
    void everyInstalledStory()
    {
        QFETCH(QString, file);
        ProgramState st;
        QVERIFY(startOnBuiltMaterial(st));
        st.currentDataFile = file;
        QVERIFY(services::checkDataFile(st, file));
        ReadingComprehensionForm form(st);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY2(fx->messages.recorded.texts().isEmpty(), qPrintable(fx->messages.recorded.texts().value(0)));
        QVERIFY(form.storyLines().size() >= 5);
        QCOMPARE(st.seriesLength, 10);
        form.findChild<QPushButton *>(QStringLiteral("textButton"))->click();
        for (int i = 0; i < 10; ++i) {
            QVERIFY(form.series().answers().size() >= 2);
            QTest::keyClick(&form, Qt::Key(Qt::Key_0 + form.series().rightPlace()));
        }
        QCOMPARE(st.correctCount, 10);
    }
};

QTEST_MAIN(TestReadingComprehensionForm)
#include "tst_readingcomprehensionform.moc"
