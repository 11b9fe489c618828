// Reveal the story (words dropped on their places, guesses typed, the boxes,
// the congratulation, drops refused on places already revealed, a missing
// file) and reading speed (the pace, the eraser on a stepped clock, the
// report, a text read in under a second), on fixtures and the installed material.
#include "../engines/EngineFixture.h"
#include "controls/Look.h"
#include "reading/ReadingSpeedForm.h"
#include "reading/RevealStoryForm.h"

#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using namespace reading;

namespace {

const QStringList kStories{"<Tom> Hello, Ann!", "<Ann> Hello, cat.", "#", "The cat sat.", "The cat, the hat.", "#"};

// Drops word `word` of the list on place `place`, as a drag from the list ends there.
bool dropWord(QWidget *form, const QString &word, int place)
{
    auto *list = form->findChild<QListWidget *>(QStringLiteral("ListBox1"));
    auto *label = form->findChild<QLabel *>(QStringLiteral("Label%1").arg(place));
    const auto items = list->findItems(word, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (items.isEmpty() || !label)
        return false;
    list->setCurrentItem(items.first());
    QMimeData mime;
    mime.setData(RevealStoryForm::wordMimeType(), QByteArray::number(list->row(items.first())));
    const QPoint at(label->width() / 2, label->height() / 2);
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &drop);
    return drop.isAccepted();
}

QString box(QWidget *form, const char *name)
{
    return form->findChild<QLabel *>(QString::fromLatin1(name))->text();
}

} // namespace

class TestRevealAndSpeed : public QObject, EngineTest
{
    Q_OBJECT

private slots:
    void init() { freshFixture(); }
    void cleanup() { dropFixture(); }

    void dragging()
    {
        auto form = openForm<RevealStoryForm>(QStringLiteral("BRL61011.DAT"), {}, kStories);
        QVERIFY(form);
        QCOMPARE(form->storyCount(), 2);
        form->startStory(1);
        FIND_CONTROL(QLabel, firstSpeaker, form.get(), "speaker1");
        QCOMPARE(firstSpeaker->text(), QStringLiteral("Tom"));
        QCOMPARE(box(form.get(), "Label1"), QStringLiteral("*****,"));
        QCOMPARE(box(form.get(), "Label2"), QStringLiteral("***!"));
        QCOMPARE(box(form.get(), "Label8"), QStringLiteral("*****,")); // row 2 starts at place 8
        FIND_CONTROL(QListWidget, list, form.get(), "ListBox1");
        QVERIFY(list->isVisible());
        QCOMPARE(list->count(), 4);

        // Letter case counts: "Hello" on the place of "Ann" is a wrong attempt.
        QVERIFY(dropWord(form.get(), QStringLiteral("Hello"), 2));
        QCOMPARE(form->attempts(), 1);
        QCOMPARE(form->rightAnswers(), 0);
        QVERIFY(dropWord(form.get(), QStringLiteral("Hello"), 1));
        QCOMPARE(box(form.get(), "Label1"), QStringLiteral("Hello,"));
        QCOMPARE(list->count(), 3);
        QCOMPARE(box(form.get(), "Panel5"), QStringLiteral("50 %"));
        QCOMPARE(box(form.get(), "Panel6"), QStringLiteral("25 %"));
        QCOMPARE(box(form.get(), "Panel8"), QStringLiteral("2"));

        // A place already revealed takes no word, so the other "Hello" stays for its own place.
        QVERIFY(!dropWord(form.get(), QStringLiteral("Hello"), 1));
        QCOMPARE(form->attempts(), 2);
        QCOMPARE(list->count(), 3);

        // The words laid out one after another in their row.
        FIND_CONTROL(QLabel, l2, form.get(), "Label2");
        QVERIFY(l2->x() > form->findChild<QLabel *>(QStringLiteral("Label1"))->geometry().right());

        QVERIFY(dropWord(form.get(), QStringLiteral("Ann"), 2));
        QVERIFY(dropWord(form.get(), QStringLiteral("Hello"), 8));
        QVERIFY(fx->messages.recorded.texts().isEmpty());
        QVERIFY(dropWord(form.get(), QStringLiteral("cat"), 9));
        QCOMPARE(fx->messages.recorded.texts(), QStringList{QStringLiteral("Congratulations! You made it!")});
        // Back at the start with every counter at 0.
        FIND_CONTROL(QWidget, start, form.get(), "Panel4");
        QVERIFY(start->isVisible());
        QCOMPARE(form->attempts(), 0);
        QCOMPARE(box(form.get(), "Panel5"), QStringLiteral("0 %"));
    }

    void guessing()
    {
        auto form = openForm<RevealStoryForm>(QStringLiteral("BRL61011.DAT"), {}, kStories);
        QVERIFY(form);
        FIND_CONTROL(QRadioButton, guess, form.get(), "RadioButton2");
        guess->setChecked(true);
        form->startStory(2);
        FIND_CONTROL(QLineEdit, edit, form.get(), "Edit1");
        QVERIFY(edit->isVisible());
        QVERIFY(!form->findChild<QListWidget *>(QStringLiteral("ListBox1"))->isVisible());

        // "cat." never matches: the mark is the program's to add.
        EngineFixture::type(edit, QStringLiteral("cat."));
        EngineFixture::enter(edit);
        QCOMPARE(form->rightAnswers(), 0);
        QCOMPARE(form->attempts(), 1);
        QVERIFY(edit->text().isEmpty());
        // "cat" reveals "cat", "cat," and nothing else, each a right answer.
        EngineFixture::type(edit, QStringLiteral("cat"));
        EngineFixture::enter(edit);
        QCOMPARE(form->rightAnswers(), 2);
        QCOMPARE(form->attempts(), 3);
        QCOMPARE(box(form.get(), "Label2"), QStringLiteral("cat"));
        QCOMPARE(box(form.get(), "Label9"), QStringLiteral("cat,"));
        // Typed again, it reveals nothing more.
        EngineFixture::type(edit, QStringLiteral("cat"));
        EngineFixture::enter(edit);
        QCOMPARE(form->rightAnswers(), 2);

        // Showing the story changes no counter and keeps the guesses.
        FIND_CONTROL(QPushButton, show, form.get(), "Button1");
        show->click();
        QCOMPARE(box(form.get(), "Label3"), QStringLiteral("sat."));
        QVERIFY(!edit->isEnabled());
        show->click();
        QCOMPARE(box(form.get(), "Label3"), QStringLiteral("***."));
        QCOMPARE(box(form.get(), "Label2"), QStringLiteral("cat"));
        QCOMPARE(form->attempts(), 4);

        for (const char *w : {"The", "sat", "the", "hat"}) {
            EngineFixture::type(edit, QString::fromLatin1(w));
            EngineFixture::enter(edit);
        }
        QCOMPARE(fx->messages.recorded.texts(), QStringList{QStringLiteral("Congratulations! You made it!")});
    }

    void escapeGoesBackThenCloses()
    {
        auto form = openForm<RevealStoryForm>(QStringLiteral("BRL61011.DAT"), {}, kStories);
        QVERIFY(form);
        FIND_CONTROL(QListWidget, stories, form.get(), "ListBox2");
        stories->setCurrentRow(1);
        QTest::keyClick(stories, Qt::Key_Return);
        FIND_CONTROL(QListWidget, list, form.get(), "ListBox1");
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(form->story().countedWords, 7);
        QTest::keyClick(list, Qt::Key_Escape);
        QVERIFY(form->findChild<QWidget *>(QStringLiteral("Panel4"))->isVisible());
        QVERIFY(form->isVisible());
        QTest::keyClick(stories, Qt::Key_Escape);
        QVERIFY(!form->isVisible());
    }

    void aFileWithoutStoriesIsTold()
    {
        fx->tree.writeLines(QStringLiteral("pc/DATA/BRL61011.DAT"), {"no separator"});
        ProgramState st;
        st.programFolder = fx->tree.path(QStringLiteral("pc"));
        st.currentDataFile = QStringLiteral("BRL61011.DAT");
        RevealStoryForm form(st);
        form.show();
        QTRY_VERIFY(!form.isVisible());
        QCOMPARE(fx->messages.recorded.texts().size(), 1);
        QVERIFY(fx->messages.recorded.texts().first().contains(QStringLiteral("BRL61011.DAT finns inte eller är felaktig")));
    }

    // Without a mouse: Enter on a word of the list picks it up and marks
    // the first hidden place; the arrows move the mark over the hidden
    // places (← → along the text, ↑ ↓ to the row above or below); Enter
    // puts the word there, judged as a drop; Escape puts it back.
    void placingByKeys()
    {
        auto form = openForm<RevealStoryForm>(QStringLiteral("BRL61011.DAT"), {}, kStories);
        QVERIFY(form);
        form->startStory(1);
        FIND_CONTROL(QListWidget, list, form.get(), "ListBox1");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list));
        const auto pick = [&](const QString &word) {
            const auto items = list->findItems(word, Qt::MatchExactly | Qt::MatchCaseSensitive);
            QVERIFY(!items.isEmpty());
            list->setCurrentItem(items.first());
            QTest::keyClick(list, Qt::Key_Return);
        };
        const auto marked = [&](int place) {
            auto *l = form->findChild<QLabel *>(QStringLiteral("Label%1").arg(place));
            return l->autoFillBackground() && l->palette().color(QPalette::Window) == look::kNavy;
        };
        QCOMPARE(form->chosenPlace(), 0);
        pick(QStringLiteral("cat"));
        QCOMPARE(form->chosenPlace(), 1);
        QVERIFY(marked(1));
        for (const auto &[key, place] : {std::pair{Qt::Key_Down, 8}, std::pair{Qt::Key_Right, 9}, std::pair{Qt::Key_Left, 8},
                                         std::pair{Qt::Key_Up, 1}, std::pair{Qt::Key_Right, 2}, std::pair{Qt::Key_Down, 9}}) {
            QTest::keyClick(list, key);
            QCOMPARE(form->chosenPlace(), place);
            QVERIFY(marked(place));
        }
        QVERIFY(!marked(1));
        QCOMPARE(list->currentItem()->text(), QStringLiteral("cat")); // the arrows moved the mark, not the list
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(box(form.get(), "Label9"), QStringLiteral("cat."));
        QCOMPARE(form->rightAnswers(), 1);
        QCOMPARE(form->attempts(), 1);
        QCOMPARE(form->chosenPlace(), 0);
        QVERIFY(!marked(9));
        QVERIFY(list->findItems(QStringLiteral("cat"), Qt::MatchExactly).isEmpty());

        // A wrong place is a wrong attempt, as a drop is; the word stays in the list.
        pick(QStringLiteral("Ann"));
        QCOMPARE(form->chosenPlace(), 1);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(form->attempts(), 2);
        QCOMPARE(form->rightAnswers(), 1);
        QCOMPARE(box(form.get(), "Label1"), QStringLiteral("*****,"));
        QCOMPARE(list->findItems(QStringLiteral("Ann"), Qt::MatchExactly).size(), 1);

        // Revealed places are passed over; Escape puts the word back and keeps the story.
        pick(QStringLiteral("Hello"));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(form->chosenPlace(), 8);
        QTest::keyClick(list, Qt::Key_Right); // 9 is revealed: back round to the first hidden place
        QCOMPARE(form->chosenPlace(), 1);
        QTest::keyClick(list, Qt::Key_Escape);
        QCOMPARE(form->chosenPlace(), 0);
        QVERIFY(!marked(1));
        QVERIFY(list->isVisible());
        QCOMPARE(form->attempts(), 2);
        QVERIFY(fx->messages.recorded.texts().isEmpty());
    }

    // ---- Reading speed ----

    void theEraserOnAStep()
    {
        SteppedClock clock;
        QStringList lines;
        for (int i = 0; i < 6; ++i)
            lines << QStringLiteral("one two three four five six seven eight nine ten");
        auto form = openForm<ReadingSpeedForm>(QStringLiteral("BRL61021.DAT"), {}, QStringList(lines) << "#" << "Short text." << "#");
        QVERIFY(form);
        QCOMPARE(form->textCount(), 2);
        FIND_CONTROL(QPushButton, start, form.get(), "Button1");
        QVERIFY(!start->isEnabled());
        form->chooseText(1);
        QVERIFY(start->isEnabled());
        FIND_CONTROL(QLabel, words, form.get(), "Label8");
        QCOMPARE(words->text(), QStringLiteral("60 ord"));
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label10"))->text(), QStringLiteral("3,9 bokstäver per ord") /* a decimal comma in Swedish */);
        FIND_CONTROL(QLabel, pace, form.get(), "Label11");
        QCOMPARE(pace->text(), QStringLiteral("120 ord / min"));

        start->click();
        QVERIFY(form->erasing());
        QCOMPARE(form->timerInterval(), 500);
        // The bar moved while erasing changes the pace at once.
        FIND_CONTROL(QScrollBar, bar, form.get(), "ScrollBar1");
        bar->setValue(600);
        QCOMPARE(form->timerInterval(), 400);
        QCOMPARE(pace->text(), QStringLiteral("150 ord / min"));
        for (int w = 0; w < 60; ++w) {
            clock.step(500);
            form->eraseNextWord();
        }
        QCOMPARE(form->page()->erased(), 60);
        QVERIFY(fx->messages.recorded.texts().isEmpty());
        form->eraseNextWord();
        QCOMPARE(fx->messages.recorded.texts(),
                 QStringList{QStringLiteral("Övningen är nu avslutad. Den tog 30 sekunder och din läshastighet var 120 ord per minut.")});
        QVERIFY(!form->erasing());
        QVERIFY(!start->isEnabled());

        // Another text, from the start again; read in under a second it still has a pace.
        form->chooseText(2);
        start->click();
        clock.step(300);
        form->eraseNextWord();
        clock.step(300);
        form->eraseNextWord();
        form->eraseNextWord();
        QCOMPARE(fx->messages.recorded.texts().last(),
                 QStringLiteral("Övningen är nu avslutad. Den tog 1 sekund och din läshastighet var 200 ord per minut."));
    }

    // While the text is erased the focus is on the pace bar, and → and ↑
    // read faster, ← and ↓ slower, Page Up/Down likewise by a larger step.
    void theArrowKeysSetThePace_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("faster");
        QTest::newRow("right") << int(Qt::Key_Right) << true;
        QTest::newRow("up") << int(Qt::Key_Up) << true;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << true;
        QTest::newRow("left") << int(Qt::Key_Left) << false;
        QTest::newRow("down") << int(Qt::Key_Down) << false;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << false;
    }
    void theArrowKeysSetThePace()
    {
        QFETCH(int, key);
        QFETCH(bool, faster);
        auto form = openForm<ReadingSpeedForm>(QStringLiteral("BRL61021.DAT"), {},
                                               {QStringLiteral("one two three four five six"), QStringLiteral("#")});
        QVERIFY(form);
        form->chooseText(1);
        FIND_CONTROL(QPushButton, start, form.get(), "Button1");
        start->click();
        FIND_CONTROL(QScrollBar, bar, form.get(), "ScrollBar1");
        QCOMPARE(QApplication::focusWidget(), bar);
        const int before = form->timerInterval();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY2(faster ? form->timerInterval() < before : form->timerInterval() > before,
                 qPrintable(QStringLiteral("%1 ms a word, %2 before").arg(form->timerInterval()).arg(before)));
    }

    void theInstalledMaterial()
    {
        ProgramState st;
        QVERIFY(startOnBuiltMaterial(st));
        st.currentDataFile = QStringLiteral("BRL61011.DAT");
        {
            RevealStoryForm form(st);
            QVERIFY(form.storyCount() >= 10);
            QVERIFY(fx->messages.recorded.texts().isEmpty());
            for (int n = 1; n <= form.storyCount(); ++n) {
                form.startStory(n);
                QVERIFY(form.story().countedWords > 0 && form.story().placesUsed <= 49);
            }
        }
        st.currentDataFile = QStringLiteral("BRL61021.DAT");
        ReadingSpeedForm speed(st);
        QVERIFY(speed.textCount() >= 8);
        QVERIFY(fx->messages.recorded.texts().isEmpty());
    }
};

QTEST_MAIN(TestRevealAndSpeed)
#include "tst_revealandspeed.moc"
