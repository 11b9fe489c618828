// The story generator (sentences from three lists, remarks after the 10th,
// 16th and 19th, the end after the 21st; short lists reshuffled, an empty one
// refused) and "Tell a story" (one grouping of three lines and "#", the
// starter number kept in range, the story written line by line, a long line
// cut at a word, printed), on fixtures and the installed material.
#include "../engines/EngineFixture.h"
#include "../platform/PdfReading.h"
#include "listening/StoryGenerator.h"
#include "listening/TellAStoryForm.h"
#include "services/DataFileFormat.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace listening;

namespace {

// Builds a three-section parts file: each section holds `each` numbered lines of one kind and is
// closed by "#". For each = 2 the lines are "Subject 1", "Subject 2", "#", "is doing 1", "is doing
// 2", "#", "somewhere 1", "somewhere 2", "#", which makes 3 * (each + 1) lines.
QStringList parts(int each)
{
    QStringList lines;
    // The order here fixes the section order; theRound relies on every sentence beginning with a
    // part from the first section ("Subject ").
    for (const char *kind : {"Subject", "is doing", "somewhere"}) {
        for (int i = 1; i <= each; ++i)
            lines << QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(i);
        lines << QStringLiteral("#");
    }
    return lines;
}

// Builds n groupings of exactly three lines, each closed by "#", so the file has 4 * n lines and
// starter s begins with "Starter s line one.".
QStringList starters(int n)
{
    QStringList lines;
    for (int s = 1; s <= n; ++s)
        lines << QStringLiteral("Starter %1 line one.").arg(s) << QStringLiteral("Line two of %1.").arg(s)
              << QStringLiteral("Line three of %1.").arg(s) << QStringLiteral("#");
    return lines;
}

} // namespace

class TestStories : public QObject, EngineTest
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each slot and cleanup after it, so no form or state carries over
    // from one test to the next.
    void init() { freshFixture(); }
    void cleanup() { dropFixture(); }

    void theRound()
    {
        // Thirty parts a section is more than a round uses, so no list runs out and no reshuffle
        // resets the count during the round.
        auto form = openForm<StoryGenerator>(QStringLiteral("BRL41021.DAT"), {}, parts(30));
        QVERIFY(form);
        // Button1 starts the round and each Button2 press moves to the next sentence, so before
        // the n-th press count() equals n.
        child<QPushButton>(form.get(), "Button1")->click();
        QStringList remarks;
        // remarks[i] is the remark shown with sentence i + 1: index 9 is the 10th sentence, 15 the
        // 16th and 18 the 19th.
        for (int n = 1; n <= 20; ++n) {
            QCOMPARE(form->count(), n);
            QVERIFY(form->sentence().startsWith(QStringLiteral("Subject ")) && form->sentence().endsWith(QLatin1Char('.')));
            remarks << form->remark();
            child<QPushButton>(form.get(), "Button2")->click();
        }
        QCOMPARE(remarks[9], QStringLiteral("You have seen 10 photos."));
        // The 11th sentence has no remark, so the 10th's remark must not linger past its own
        // sentence.
        QVERIFY(remarks[10].isEmpty());
        QCOMPARE(remarks[15], QStringLiteral("Are you taking this seriously?"));
        QCOMPARE(remarks[18], QStringLiteral("Just one more."));
        // Twenty Button2 presses after the start end the round and the form hides;
        // theInstalledMaterial makes the same count of presses as kStoryRound - 1.
        QVERIFY(!form->isVisible()); // after the 21st
    }

    // Five parts a list: reshuffled after five sentences, and the form stays.
    void shortListsStartAgain()
    {
        // Five parts a section run out well within a round. Thirty presses would end a round if
        // the count kept climbing, so a visible form and count() at most 5 show that the count
        // started again after the reshuffle.
        auto form = openForm<StoryGenerator>(QStringLiteral("BRL41021.DAT"), {}, parts(5));
        QVERIFY(form);
        child<QPushButton>(form.get(), "Button1")->click();
        for (int n = 0; n < 30; ++n)
            child<QPushButton>(form.get(), "Button2")->click();
        QVERIFY(form->isVisible());
        QVERIFY(form->count() <= 5);
    }

    // Each row gives the file name to judge the layout as and the lines to pack. An empty finding
    // means the layout must pass; otherwise the first finding must contain the given text.
    void theFilesLayouts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("finding");
        // parts(21) is the smallest parts file that passes, and parts(20) falls one line short in
        // every section.
        QTest::newRow("parts, fine") << "BRL41021.DAT" << parts(21) << "";
        QTest::newRow("parts, a short section") << "BRL41021.DAT" << parts(20) << "behöver minst 21";
        // parts(25) has 26 lines a section; the first 52 lines leave exactly two closed sections.
        QTest::newRow("parts, two sections") << "BRL41021.DAT" << parts(25).mid(0, 52) << "ska ha 3";
        // The generator passes over lines of blanks: they are no parts.
        QStringList blanks = parts(21);
        // Index 3 is the fourth part of the first section; as blanks it leaves 20 parts there, one
        // under the minimum.
        blanks[3] = QStringLiteral("   ");
        QTest::newRow("parts, a line of blanks in a full section") << "BRL41021.DAT" << blanks << "behöver minst 21";
        QStringList spaced = parts(22);
        // In parts(22), index 3 is again a part; "# " put in its place must be reported rather
        // than read as the end of a section.
        spaced[3] = QStringLiteral("# ");
        QTest::newRow("parts, a # with a blank") << "BRL41021.DAT" << spaced << "# ensamt";
        QTest::newRow("starters, fine") << "BRL41041.DAT" << starters(2) << "";
        // Four lines before the "#" make a starter grouping of the wrong size.
        QTest::newRow("starters, four lines") << "BRL41041.DAT" << (QStringList{"a", "b", "c", "d", "#"}) << "ska ha 3";
        // Three lines after the last "#" are never closed by one.
        QTest::newRow("starters, unclosed") << "BRL41041.DAT" << (starters(1) << "a" << "b" << "c") << "slutar inte";
    }
    void theFilesLayouts()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        QFETCH(QString, finding);
        // The lines are joined with a newline after each one, the last included, encoded as UTF-8
        // and packed with the flag true; the packed bytes are then checked under the row's file
        // name.
        const auto r = dataformat::check(dataformat::pack((lines.join('\n') + '\n').toUtf8(), true).bytes, file);
        if (finding.isEmpty()) {
            // value(0) yields a default finding when the list is empty, so building the message
            // never indexes past the end.
            QVERIFY2(r.findings.isEmpty(), qPrintable(r.findings.value(0).text));
        } else {
            QVERIFY(!r.findings.isEmpty());
            QVERIFY2(r.findings[0].text.contains(finding), qPrintable(r.findings[0].text));
        }
    }

    // One grouping: starter n is the n-th three lines before a "#"; its number
    // stays between 1 and the count; a story written, a long line cut, printed.
    void tellAStory()
    {
        // The print is judged by the PDF's text, so the PDF tools are required here, not skipped.
        QVERIFY(pdf::toolsAvailable());
        auto form = openForm<TellAStoryForm>(QStringLiteral("BRL41041.DAT"), {}, starters(3));
        QVERIFY(form);
        QCOMPARE(form->starterCount(), 3);
        QCOMPARE(form->shownLines().first(), QStringLiteral("Starter 1 line one."));
        // Three PageDowns from starter 1 stop at 3: the number stays within 1 and the count
        // instead of wrapping round.
        QTest::keyClick(form.get(), Qt::Key_PageDown);
        QTest::keyClick(form.get(), Qt::Key_PageDown);
        QTest::keyClick(form.get(), Qt::Key_PageDown);
        QCOMPARE(form->starter(), 3);
        QCOMPARE(form->shownLines().last(), QStringLiteral("Line three of 3."));
        QCOMPARE(child<QLabel>(form.get(), "Label8")->text(), QStringLiteral("3 of 3"));
        // SpeedButton2 steps back; one press and then four more from 3 stop at 1.
        child<QToolButton>(form.get(), "SpeedButton2")->click();
        QCOMPARE(form->starter(), 2);
        for (int i = 0; i < 4; ++i)
            child<QToolButton>(form.get(), "SpeedButton2")->click();
        QCOMPARE(form->starter(), 1);
        // BitBtn1 begins a story, and the edit line must appear with the focus.
        child<QPushButton>(form.get(), "BitBtn1")->click();
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        QVERIFY(edit->isVisible() && edit->hasFocus());
        EngineFixture::type(edit, QStringLiteral("And then the dog ran away."));
        EngineFixture::enter(edit);
        // Sixty "word " trimmed give 299 characters, enough for the form to cut the line at a
        // word.
        const QString longLine = QStringLiteral("word ").repeated(60).trimmed();
        EngineFixture::type(edit, longLine);
        EngineFixture::enter(edit);
        // After Enter on the long line, the part that was cut off stays in the edit for the pupil
        // to go on typing.
        QVERIFY(!edit->text().isEmpty()); // the rest stays to be typed on
        // Entering an empty line ends the story and brings up Panel6.
        edit->clear();
        EngineFixture::enter(edit);
        QVERIFY(child<QWidget>(form.get(), "Panel6")->isVisible());
        const QStringList story = form->story();
        // Five lines: the three starter lines, the typed sentence, and the kept first part of the
        // long line; the rest was cleared before the ending Enter.
        QCOMPARE(story.size(), 5);
        QCOMPARE(story[3], QStringLiteral("And then the dog ran away."));
        QVERIFY(story[4].size() < longLine.size());
        QTemporaryDir dir;
        // Printing goes to PDF files in the temporary folder while standIn lives, so the form's
        // print job can be counted and its text read back.
        platform::PdfPrinting printing(dir.path());
        const PrintingStandIn standIn(&printing);
        child<QPushButton>(form.get(), "BitBtn2")->click();
        QCOMPARE(printing.files().size(), 1);
        // A copy of the printed PDF is saved only when a screenshot folder is set.
        if (const QString shots = screenshotFolder(); !shots.isEmpty())
            QFile::copy(printing.files()[0], shots + QStringLiteral("/tell-a-story.pdf"));
        const QString printed = pdf::textLines(printing.files()[0]).join('\n');
        QVERIFY(printed.contains(QStringLiteral("Tell a story")));
        QVERIFY(printed.contains(QStringLiteral("And then the dog ran away.")));
        // Button2 starts afresh: the story is emptied and BitBtn1 is enabled again.
        child<QPushButton>(form.get(), "Button2")->click();
        QVERIFY(form->story().isEmpty());
        QVERIFY(child<QPushButton>(form.get(), "BitBtn1")->isEnabled());
    }

    // At the end of a story the focus is on "New story", not on "Print": the
    // Space and Enter a pupil goes on hitting start no print job, and one
    // deliberate press of Print prints once.
    void strayKeysDoNotPrint_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void strayKeysDoNotPrint()
    {
        QFETCH(int, key);
        auto form = openForm<TellAStoryForm>(QStringLiteral("BRL41041.DAT"), {}, starters(3));
        QVERIFY(form);
        QTemporaryDir dir;
        platform::PdfPrinting printing(dir.path());
        const PrintingStandIn standIn(&printing);
        child<QPushButton>(form.get(), "BitBtn1")->click();
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        // One sentence and then an empty line end the story; the focus must land on Button2.
        EngineFixture::type(edit, QStringLiteral("The end."));
        EngineFixture::enter(edit);
        EngineFixture::enter(edit);
        QVERIFY(child<QWidget>(form.get(), "Panel6")->isVisible());
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(form.get(), "Button2"));
        // The focus widget is looked up again for each press, since a key may move the focus or
        // start a new story.
        for (int i = 0; i < 17; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(printing.files().size(), 0);

        // A story shown again, printed once on purpose, then more stray keys.
        if (!child<QWidget>(form.get(), "Panel6")->isVisible()) {
            if (child<QPushButton>(form.get(), "BitBtn1")->isEnabled())
                child<QPushButton>(form.get(), "BitBtn1")->click();
            edit->clear();
            EngineFixture::enter(edit);
        }
        QVERIFY(child<QWidget>(form.get(), "Panel6")->isVisible());
        // One deliberate click prints exactly once, and eight more stray keys must add no file.
        child<QPushButton>(form.get(), "BitBtn2")->click();
        QCOMPARE(printing.files().size(), 1);
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(printing.files().size(), 1);
    }

    // The form covers the screen as every other form does, the starter
    // number ("16 of 16") is whole and the arrows beside it do not cover it,
    // and nothing lies off the screen or on top of its neighbour.
    void fillsTheScreen_data() { addScreenRows({QSize(640, 480), QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}); }
    void fillsTheScreen()
    {
        QFETCH(QSize, screen);
        // While `size` lives, the form sees the row's screen size.
        const ScreenOverride size(screen);
        auto form = openForm<TellAStoryForm>(QStringLiteral("BRL41041.DAT"), {}, starters(16));
        QVERIFY(form);
        QCOMPARE(form->size(), screen);
        // Fifteen PageDowns from 1 reach 16, the widest number text.
        for (int i = 0; i < 15; ++i)
            QTest::keyClick(form.get(), Qt::Key_PageDown);
        auto *number = child<QLabel>(form.get(), "Label8");
        QCOMPARE(number->text(), QStringLiteral("16 of 16"));
        // A size hint no wider than the label means "16 of 16" is not clipped.
        QVERIFY2(number->sizeHint().width() <= number->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(number->sizeHint().width()).arg(number->width())));
        // These controls stand left to right in one row; each must end before the next begins.
        const QStringList row{"Label7", "Label8", "SpeedButton1", "BitBtn1", "Button1"};
        for (int i = 0; i + 1 < row.size(); ++i) {
            const QWidget *a = findControl(form.get(), row[i]), *b = findControl(form.get(), row[i + 1]);
            QVERIFY2(a->geometry().right() < b->geometry().left(), qPrintable(row[i] + " / " + row[i + 1]));
        }
        // SpeedButton2 shares SpeedButton1's left edge.
        QCOMPARE(child<QWidget>(form.get(), "SpeedButton2")->x(), child<QWidget>(form.get(), "SpeedButton1")->x());
        // A story begun and then ended by an empty line gives the end layout, which is the one
        // checked below.
        child<QPushButton>(form.get(), "BitBtn1")->click();
        child<QLineEdit>(form.get(), "Edit1")->clear();
        EngineFixture::enter(child<QLineEdit>(form.get(), "Edit1"));
        QVERIFY(buttonsOffScreen(form.get(), screen, QPoint(0, 0)).isEmpty());
        // Every visible widget below the form's own children must lie wholly inside its parent;
        // the form's own area is checked for buttons by buttonsOffScreen.
        for (const QWidget *w : form->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(form.get()) || w->parentWidget() == form.get())
                continue;
            QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(w->objectName()));
        }
    }

    // The installed material: a round of the generator, every starter shown.
    void theInstalledMaterial()
    {
        // A state of its own, started on the built material, so the installed data files are the
        // ones read.
        fx->s = std::make_unique<ProgramState>();
        s = fx->s.get();
        QVERIFY(startOnBuiltMaterial(*s));
        s->currentDataFile = QStringLiteral("BRL41021.DAT");
        // The file must pass its check before the form opens on it.
        QVERIFY(services::checkDataFile(*s, s->currentDataFile));
        StoryGenerator generator(*s);
        generator.show();
        child<QPushButton>(&generator, "Button1")->click();
        for (int n = 1; n < kStoryRound; ++n) {
            QVERIFY(generator.sentence().endsWith(QLatin1Char('.')));
            child<QPushButton>(&generator, "Button2")->click();
        }
        QVERIFY(!generator.isVisible());
        s->currentDataFile = QStringLiteral("BRL41041.DAT");
        QVERIFY(services::checkDataFile(*s, s->currentDataFile));
        TellAStoryForm tell(*s);
        tell.show();
        QCOMPARE(tell.starterCount(), 16);
        // Each of the 16 starters must show only lines that are not blank; SpeedButton1 steps
        // forward, and after the 16th press the number stays at 16.
        for (int n = 1; n <= 16; ++n) {
            for (const QString &l : tell.shownLines())
                QVERIFY2(!l.trimmed().isEmpty(), qPrintable(QString::number(n)));
            child<QToolButton>(&tell, "SpeedButton1")->click();
        }
        QCOMPARE(tell.starter(), 16);
        // Nothing was reported through messages while both forms were opened and used.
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
        // The state's scale and margin unit come from the row's screen, so the images show the
        // layout at that size.
        const ScreenMeasure m = measureScreen(screen);
        s->scalePercent = static_cast<std::uint16_t>(m.scalePercent);
        s->marginUnit = static_cast<std::uint16_t>(m.marginUnit);
        const QString name = dir + QStringLiteral("/stories-%1x%2").arg(screen.width()).arg(screen.height());
        s->currentDataFile = QStringLiteral("BRL41021.DAT");
        StoryGenerator generator(*s);
        generator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&generator));
        // Images of the generator before and after Button1, and of "Tell a story" with a story
        // begun and then ended.
        generator.grab().save(name + QStringLiteral("-storygin-intro.png"));
        child<QPushButton>(&generator, "Button1")->click();
        generator.grab().save(name + QStringLiteral("-storygin.png"));
        s->currentDataFile = QStringLiteral("BRL41041.DAT");
        TellAStoryForm tell(*s);
        tell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tell));
        child<QPushButton>(&tell, "BitBtn1")->click();
        tell.grab().save(name + QStringLiteral("-tell.png"));
        // Return on the empty edit ends the story, which gives the end view.
        QTest::keyClick(child<QLineEdit>(&tell, "Edit1"), Qt::Key_Return);
        tell.grab().save(name + QStringLiteral("-tell-end.png"));
    }
};

QTEST_MAIN(TestStories)
#include "tst_stories.moc"
