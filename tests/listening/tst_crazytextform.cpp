// The crazy text: stories and their gaps read from the file, words asked for
// kind by kind (a kind without gaps takes one Enter), the words in the gaps
// and nothing else left of a "#", a long story printed on as many pages as
// it needs, and every installed story filled.
#include "../engines/EngineFixture.h"
#include "../platform/PdfReading.h"
#include "listening/CrazyTextForm.h"
#include "platform/Printing.h"
#include "platform/TextPrintout.h"
#include "services/DataFileFormat.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace listening;

namespace {

const QStringList kStories{QStringLiteral("$The #1 Picnic"),
                           QStringLiteral("We went to the #1 park with two #3."),
                           QStringLiteral("Dad fell into the #1 pond with his #3#"),
                           QStringLiteral("#"),
                           QStringLiteral("$The Zoo"),
                           QStringLiteral("We saw the #2 and the #1 #2."),
                           QStringLiteral("#")};

} // namespace

class TestCrazyTextForm : public QObject, EngineTest
{
    Q_OBJECT

    std::unique_ptr<CrazyTextForm> openPrank(const QStringList &lines = kStories)
    {
        return openForm<CrazyTextForm>(QStringLiteral("BRL41011.DAT"), {}, lines);
    }
    static void typeWords(CrazyTextForm *form, const QStringList &words)
    {
        auto *edit = form->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        for (const QString &w : words) {
            EngineFixture::type(edit, w);
            EngineFixture::enter(edit);
        }
    }

private slots:
    void init() { freshFixture(); }
    void cleanup() { dropFixture(); }

    void storiesAndGaps()
    {
        QStringList plain = kStories;
        const QList<CrazyStory> stories = crazyStories(plain);
        QCOMPARE(stories.size(), 2);
        QCOMPARE(stories[0].title, QStringLiteral("The #1 Picnic"));
        QCOMPARE(stories[0].gaps[1], 3); // the title's gap counts
        QCOMPARE(stories[0].gaps[2], 0);
        QCOMPARE(stories[0].gaps[3], 2);
        std::array<QStringList, 4> words{QStringList{}, {"red", "big"}, {}, {"cats"}};
        std::array<int, 4> used{};
        // A "#" at the end of a line goes, and a gap with no word left stays empty.
        QCOMPARE(fillCrazyLine(QStringLiteral("$A #1 day with #3 and #3#"), words, used), QStringLiteral("A red day with cats and "));
    }

    // One word is asked for in the singular, more in the plural.
    void oneWordOrMore()
    {
        auto form = openPrank();
        QVERIFY(form);
        auto *list = child<QListWidget>(form.get(), "ListBox1");
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(child<QLabel>(form.get(), "Label3")->text(), QStringLiteral("Type 1 adjective."));
        typeWords(form.get(), {"sleepy"});
        QCOMPARE(child<QLabel>(form.get(), "Label3")->text(), QStringLiteral("Type 2 nouns in the singular."));
    }

    // Three adjectives, no singular noun (one Enter), two plural nouns.
    void aStoryFilled()
    {
        auto form = openPrank();
        QVERIFY(form);
        auto *list = child<QListWidget>(form.get(), "ListBox1");
        QCOMPARE(list->count(), 2);
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(child<QLabel>(form.get(), "Label3")->text(), QStringLiteral("Type 3 adjectives."));
        typeWords(form.get(), {"purple", "noisy", "tiny"});
        QCOMPARE(child<QLabel>(form.get(), "Label3")->text(), QStringLiteral("Type 0 nouns in the singular."));
        typeWords(form.get(), {QString()});
        QCOMPARE(child<QLabel>(form.get(), "Label3")->text(), QStringLiteral("Type 2 nouns in the plural."));
        typeWords(form.get(), {"bananas", "teachers"});
        QVERIFY(child<QWidget>(form.get(), "Panel4")->isVisible());
        const QString text = form->result().join(QLatin1Char('\n'));
        QVERIFY2(!text.contains(QLatin1Char('#')), qPrintable(text));
        for (const char *w : {"purple", "noisy", "tiny", "bananas", "teachers"})
            QVERIFY2(text.contains(QLatin1String(w)), w);
        QVERIFY(form->result().first().startsWith(QStringLiteral("The ")));
        // A new story starts from the list again.
        child<QPushButton>(form.get(), "Button2")->click();
        QVERIFY(list->isVisible());
    }

    // A pupil who goes on typing after the last word has made the story
    // prints nothing: the keys land on "New story", and a print comes only
    // from a deliberate press of "Print" (and only one).
    void strayKeysAfterTheStoryPrintNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("the space bar") << int(Qt::Key_Space) << " ";
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r";
    }
    void strayKeysAfterTheStoryPrintNothing()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QTemporaryDir dir;
        platform::PdfPrinting printing(dir.path());
        const PrintingStandIn standIn(&printing);
        auto form = openPrank();
        QVERIFY(form);
        QTest::keyClick(child<QListWidget>(form.get(), "ListBox1"), Qt::Key_Return);
        typeWords(form.get(), {"purple", "noisy", "tiny"});
        typeWords(form.get(), {QString()});
        typeWords(form.get(), {"bananas", "teachers"});
        QVERIFY(child<QWidget>(form.get(), "Panel4")->isVisible());
        QCOMPARE(QApplication::focusWidget(), child<QPushButton>(form.get(), "Button2"));
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(key), text, Qt::NoModifier);
        QCOMPARE(printing.files().size(), 0);
        // The key started a new story instead: the list is back.
        QVERIFY(child<QListWidget>(form.get(), "ListBox1")->isVisible());

        // Print pressed on purpose prints once; keys after it print no more.
        QTest::keyClick(child<QListWidget>(form.get(), "ListBox1"), Qt::Key_Return);
        typeWords(form.get(), {"red", "big", "old"});
        typeWords(form.get(), {QString()});
        typeWords(form.get(), {"cats", "dogs"});
        QTest::keyClick(form.get(), Qt::Key_P, Qt::AltModifier);
        // A mnemonic presses its button a moment later, as a click shows it.
        QTRY_COMPARE(printing.files().size(), 1);
        QVERIFY(QApplication::focusWidget() != child<QPushButton>(form.get(), "BitBtn1"));
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(key), text, Qt::NoModifier);
        QCOMPARE(printing.files().size(), 1);
    }

    // Enter on an empty box is no word: nothing is added and the same word
    // is still asked for. A kind without gaps still takes its one Enter.
    void anEmptyBoxIsNoWord()
    {
        auto form = openPrank();
        QVERIFY(form);
        QTest::keyClick(child<QListWidget>(form.get(), "ListBox1"), Qt::Key_Return);
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        const QPoint first = edit->pos();
        typeWords(form.get(), {QString(), QStringLiteral("   ")});
        QCOMPARE(child<QLabel>(form.get(), "word1")->text(), QString());
        QCOMPARE(edit->pos(), first);
        QCOMPARE(form->askingKind(), 1);
        typeWords(form.get(), {"purple", QString(), "noisy", "tiny"});
        QCOMPARE(form->askingKind(), 2);
        typeWords(form.get(), {QString()});
        QCOMPARE(form->askingKind(), 3);
        typeWords(form.get(), {"bananas", QString(), "teachers"});
        QVERIFY(child<QWidget>(form.get(), "Panel4")->isVisible());
        const QString story = form->result().join(QLatin1Char('\n'));
        for (const char *w : {"purple", "noisy", "tiny", "bananas", "teachers"})
            QVERIFY2(story.contains(QLatin1String(w)), qPrintable(story));
    }

    // The printout: one document, with every line, over two pages when it is long.
    void aLongStoryPrintsOnEveryPage()
    {
        QVERIFY(pdf::toolsAvailable());
        QStringList lines{QStringLiteral("$A Long Day")};
        for (int i = 1; i <= 70; ++i)
            lines << QStringLiteral("Line %1 of the #1 story.").arg(i);
        lines << QStringLiteral("#");
        QTemporaryDir dir;
        platform::PdfPrinting printing(dir.path());
        const PrintingStandIn standIn(&printing);
        auto form = openPrank(lines);
        QVERIFY(form);
        QTest::keyClick(child<QListWidget>(form.get(), "ListBox1"), Qt::Key_Return);
        typeWords(form.get(), {"green"});
        typeWords(form.get(), {QString()});
        typeWords(form.get(), {QString()});
        // 70 gaps of one kind: only ten words are asked for, and the rest stay empty.
        QVERIFY(child<QWidget>(form.get(), "Panel4")->isVisible() || child<QWidget>(form.get(), "Panel3")->isVisible());
        if (child<QWidget>(form.get(), "Panel3")->isVisible())
            typeWords(form.get(), QStringList(12, QStringLiteral("green")));
        QVERIFY(child<QWidget>(form.get(), "Panel4")->isVisible());
        child<QPushButton>(form.get(), "BitBtn1")->click();
        QCOMPARE(printing.files().size(), 1);
        if (const QString shots = screenshotFolder(); !shots.isEmpty())
            QFile::copy(printing.files()[0], shots + QStringLiteral("/crazytext-story.pdf"));
        const QStringList printed = pdf::textLines(printing.files()[0]);
        const QString all = printed.join(QLatin1Char('\n'));
        QVERIFY2(all.contains(QStringLiteral("Line 70 of the")), qPrintable(all.right(200)));
        QVERIFY(all.contains(QStringLiteral("A Long Day")));
        QVERIFY2(pdf::pageCount(printing.files()[0]) >= 2, qPrintable(QString::number(pdf::pageCount(printing.files()[0]))));
    }

    // The layout of the story file: what the build refuses.
    void theFilesLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("finding");
        QTest::newRow("fine") << "$T\nA #1 #2 and #3.\n#\n" << "";
        QTest::newRow("eleven adjectives") << "$T\n" + QString("#1 ").repeated(11) + "\n#\n" << "11 luckor";
        QTest::newRow("hash at the end") << "$T\nA #1 cat#\n#\n" << "följas av 1, 2 eller 3";
        QTest::newRow("unclosed") << "$T\nA #1 cat\n" << "slutar inte";
        QTest::newRow("a comment") << "; note\n$T\nA #1 cat\n#\n" << "Stolliga texten";
    }
    void theFilesLayout()
    {
        QFETCH(QString, text);
        QFETCH(QString, finding);
        const auto r = dataformat::check(dataformat::pack(text.toUtf8(), true).bytes, QStringLiteral("BRL41011.DAT"));
        if (finding.isEmpty()) {
            QVERIFY2(r.findings.isEmpty(), qPrintable(r.findings.value(0).text));
        } else {
            QVERIFY(!r.findings.isEmpty());
            QVERIFY2(r.findings[0].text.contains(finding), qPrintable(r.findings[0].text));
        }
    }

    // Every installed story, filled with words of each kind.
    void everyInstalledStory()
    {
        fx->s = std::make_unique<ProgramState>();
        s = fx->s.get();
        QVERIFY(startOnBuiltMaterial(*s));
        s->currentDataFile = QStringLiteral("BRL41011.DAT");
        QVERIFY(services::checkDataFile(*s, s->currentDataFile));
        CrazyTextForm form(*s);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(form.stories().size() >= 8);
        auto *list = child<QListWidget>(&form, "ListBox1");
        for (int i = 0; i < form.stories().size(); ++i) {
            list->setCurrentRow(i);
            QTest::keyClick(list, Qt::Key_Return);
            for (int kind = 1; kind <= 3; ++kind)
                typeWords(&form, QStringList(std::max(1, std::min(form.stories()[i].gaps[std::size_t(kind)], 10)),
                                             QStringLiteral("word%1").arg(kind)));
            const QString text = form.result().join(QLatin1Char('\n'));
            QVERIFY2(!text.contains(QLatin1Char('#')), qPrintable(text));
            child<QPushButton>(&form, "Button2")->click();
        }
        QVERIFY(fx->messages.recorded.texts().isEmpty());
    }

    void screenshots_data() { addScreenRows(); }
    void screenshots()
    {
        QFETCH(QSize, screen);
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("VISTRA_SCREENSHOT_DIR is not set");
        const ScreenOverride size(screen);
        fx->s = std::make_unique<ProgramState>();
        s = fx->s.get();
        QVERIFY(startOnBuiltMaterial(*s));
        const ScreenMeasure m = measureScreen(screen);
        s->scalePercent = static_cast<std::uint16_t>(m.scalePercent);
        s->marginUnit = static_cast<std::uint16_t>(m.marginUnit);
        s->currentDataFile = QStringLiteral("BRL41011.DAT");
        QVERIFY(services::checkDataFile(*s, s->currentDataFile));
        CrazyTextForm form(*s);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QString name = dir + QStringLiteral("/crazytext-%1x%2").arg(screen.width()).arg(screen.height());
        form.grab().save(name + QStringLiteral("-list.png"));
        QTest::keyClick(child<QListWidget>(&form, "ListBox1"), Qt::Key_Return);
        typeWords(&form, {"purple", "noisy"});
        form.grab().save(name + QStringLiteral("-words.png"));
        for (int kind = form.askingKind(); kind <= 3; ++kind)
            typeWords(&form, QStringList(12, kind == 1 ? QStringLiteral("purple") : kind == 2 ? QStringLiteral("banana") : QStringLiteral("teachers")));
        form.grab().save(name + QStringLiteral("-story.png"));
    }
};

QTEST_MAIN(TestCrazyTextForm)
#include "tst_crazytextform.moc"
