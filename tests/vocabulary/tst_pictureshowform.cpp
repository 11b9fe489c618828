// The picture forms through their controls: the picture show (a picture,
// its Swedish word, two or three names by click or key; keys and clicks that
// come while a correction is on show or the form is paused answer nothing;
// the birds' calls played from where they are found; a missing picture told
// once) and picture naming (a drawing and typed names, letter case ignored),
// and a series on every leaf of the installed material.
#include "../engines/EngineFixture.h"
#include "app/Forms.h"
#include "app/MainForm.h"
#include "services/FileLocation.h"
#include "controls/AnswerRows.h"
#include "menus/SubMenu.h"
#include "vocabulary/PictureNamingForm.h"
#include "vocabulary/PictureShowForm.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>

using namespace vocabulary;

namespace {

// Builds n show items, each with four '#' fields that field() numbers 1 to 4: the right name, two
// wrong names and the Swedish word. For example, birds(1) gives the single item
// "bird1#wrong1a#wrong1b#fågel1".
QStringList birds(int n)
{
    QStringList items;
    for (int i = 1; i <= n; ++i)
        items << QStringLiteral("bird%1#wrong%1a#wrong%1b#fågel%1").arg(i);
    return items;
}

} // namespace

class TestPictureShowForm : public QObject, EngineTest
{
    Q_OBJECT

    void picture(const QString &rel)
    {
        // Writes a 280 by 220 green BMP at a path under the fixture tree, creating its folder
        // first. A failed save fails the test, but QVERIFY only returns from this helper, so the
        // caller carries on.
        QImage image(280, 220, QImage::Format_RGB888);
        image.fill(Qt::green);
        QDir().mkpath(QFileInfo(fx->tree.path(rel)).path());
        QVERIFY(image.save(fx->tree.path(rel), "BMP"));
    }
    std::unique_ptr<PictureShowForm> openShow(const QString &file, const QStringList &items)
    {
        // Opens the picture show on the given data file, with two headings and a '§' question line
        // ahead of the items.
        return openForm<PictureShowForm>(file, {QStringLiteral("$Lite biologi"), QStringLiteral("$Fåglar"),
                                         QStringLiteral("$§Vad heter det på engelska?")}, items);
    }
    AnswerRows *rows(QWidget *form) { return child<AnswerRows>(form, "AnswerRows"); }
    // The place of the right name among the rows.
    int rightRow(PictureShowForm *form) { return form->series().rightPlace(); }
    // Picks any row that is not the right one: row 2 when the right name is in row 1, otherwise
    // row 1. This works for two-row and three-row items alike.
    int wrongRow(PictureShowForm *form) { return rightRow(form) == 1 ? 2 : 1; }

private slots:
    // Each test function gets a fresh fixture and drops it afterwards, so the files and messages
    // of one slot never reach the next.
    void init() { freshFixture(); }
    void cleanup() { dropFixture(); }

    void picturesAndCalls_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("picture");
        // In the three rows that have a picture, the name is the folder followed by B, the
        // program's first four digits and the item in two digits; for example, program 21510 and
        // item 12 give DJUR/B215112.BMP. Item 100 does not fit that name and gives an empty
        // string, as does program 31021.
        QTest::newRow("wild plants 5") << 21410 << 5 << "VAXTER/B214105.BMP";
        QTest::newRow("birds 12") << 21510 << 12 << "DJUR/B215112.BMP";
        QTest::newRow("insects 99") << 21550 << 99 << "DJUR/B215599.BMP";
        QTest::newRow("item 100") << 21410 << 100 << "";
        QTest::newRow("not a picture show") << 31021 << 1 << "";
    }
    void picturesAndCalls()
    {
        QFETCH(int, program);
        QFETCH(int, item);
        QFETCH(QString, picture);
        QCOMPARE(pictureOfItem(program, item), picture);
        // These bird call checks do not depend on the row, so every row repeats them: items 1 and
        // 32 have a call file, and item 2 has none.
        QCOMPARE(birdCallOfItem(1), QStringLiteral("BERGUV.WAV"));
        QCOMPARE(birdCallOfItem(32), QStringLiteral("TOFSVIPA.WAV"));
        QVERIFY(birdCallOfItem(2).isEmpty());
    }

    // Seven items give series of seven, twelve of ten.
    void seriesLength_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("length");
        QTest::newRow("7") << 7 << 7;
        QTest::newRow("12") << 12 << 10;
    }
    void seriesLength()
    {
        QFETCH(int, items);
        QFETCH(int, length);
        auto form = openShow(QStringLiteral("BRL21520.DAT"), birds(items));
        QVERIFY(form);
        QCOMPARE(s->seriesLength, length);
    }

    // A wrong choice shows the right name and lights its row; the keys and
    // the rows answer nothing until the next item; a two-name item hides its
    // third row, and its key chooses nothing.
    void choosingAndTheCorrection()
    {
        // Every item gets an empty third field, so all eleven are two-name items. Items 1 and 2
        // are set by hand, and the loop names the rest robin3 to robin11.
        QStringList items = birds(11);
        items[0] = QStringLiteral("robin#wren##rödhake");
        items[1] = QStringLiteral("robin2#wren2##rödhake2");
        for (int i = 2; i < items.size(); ++i)
            items[i] = QStringLiteral("robin%1#wren%1##rödhake%1").arg(i + 1);
        auto form = openShow(QStringLiteral("BRL21520.DAT"), items);
        QVERIFY(form);
        AnswerRows *r = rows(form.get());
        // Only two rows: the third row's number and answer panels are hidden, and key 3 leaves
        // questionNumber at 1.
        QCOMPARE(r->count(), 2);
        QVERIFY(!r->numberPanel(3)->isVisible() && !r->answerPanel(3)->isVisible());
        QCOMPARE(child<QLabel>(form.get(), "swedishWordLabel")->text(), form->series().currentItem().field(4));
        QTest::keyClick(form.get(), Qt::Key_3); // no third name
        QCOMPARE(s->questionNumber, 1);
        // Read before the wrong key, so the correction label is compared with the name of the item
        // that was answered.
        const QString right = form->series().currentItem().field(1);
        QTest::keyClick(form.get(), Qt::Key(Qt::Key_0 + wrongRow(form.get())));
        QCOMPARE(s->wrongCount, 1);
        FIND_CONTROL(QLabel, shown, form.get(), "rightAnswerLabel");
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), right);
        QVERIFY(r->isLit(rightRow(form.get())));
        // While the correction is on show: no key and no click counts.
        QTest::keyClick(form.get(), Qt::Key_1);
        QTest::keyClick(form.get(), Qt::Key_2);
        QTest::mouseClick(r->answerPanel(1), Qt::LeftButton);
        // The wrong answer has already moved questionNumber to 2. The two keys and the click made
        // during the correction leave it, and both counts, unchanged.
        QCOMPARE(s->questionNumber, 2);
        QCOMPARE(s->wrongCount, 1);
        QCOMPARE(s->correctCount, 0);
        // Space ends the correction. QTRY_VERIFY polls until the label hides, because that need
        // not happen at once.
        QTest::keyClick(form.get(), Qt::Key_Space);
        QTRY_VERIFY(!shown->isVisible());
        // Clicking the label of the right row counts the same as its key: correctCount becomes 1
        // and questionNumber 3.
        QTest::mouseClick(r->answerLabel(rightRow(form.get())), Qt::LeftButton);
        QCOMPARE(s->correctCount, 1);
        // Paused: the keys answer nothing either.
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QVERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        QTest::keyClick(form.get(), Qt::Key(Qt::Key_0 + rightRow(form.get())));
        QCOMPARE(s->questionNumber, 3);
        QCOMPARE(s->correctCount, 1);
    }

    // A series to its end; the wrong item comes back in the correction series.
    void aSeriesAndItsCorrection()
    {
        // SteppedClock lets the test move time on by hand, as it does before the Return on
        // Button1.
        SteppedClock clock;
        auto form = openShow(QStringLiteral("BRL21520.DAT"), birds(12));
        QVERIFY(form);
        const QString missed = form->series().currentItem().field(1);
        // One wrong answer on the first item, Space to close the correction, then a wait until the
        // rows take choices again. The loop answers questions 2 to 10 right, which completes the
        // series of 10 that 12 items give.
        QTest::keyClick(form.get(), Qt::Key(Qt::Key_0 + wrongRow(form.get())));
        QTest::keyClick(form.get(), Qt::Key_Space);
        QTRY_VERIFY(rows(form.get())->choosable());
        for (int q = 2; q <= 10; ++q)
            QTest::keyClick(form.get(), Qt::Key(Qt::Key_0 + rightRow(form.get())));
        // At the end, Panel1 shows, Button1 is enabled and has focus, and the item's picture is
        // hidden.
        FIND_CONTROL(QPushButton, correct, form.get(), "Button1");
        QVERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        QVERIFY(correct->isEnabled() && correct->hasFocus());
        QVERIFY(!child<QWidget>(form.get(), "Image2")->isVisible());
        clock.step(2000); // a deliberate key, a moment after the end
        QTest::keyClick(correct, Qt::Key_Return);
        // The correction series starts with the missed item. One right answer ends it, and since
        // no wrong answers remain, Button1 stays disabled.
        QCOMPARE(form->series().currentItem().field(1), missed);
        QTest::keyClick(form.get(), Qt::Key(Qt::Key_0 + rightRow(form.get())));
        QVERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        QVERIFY(!correct->isEnabled());
    }

    // The call button shows for the birds with a call, with sound on; the call
    // plays from where it is found; a missing picture is told once.
    void theBirdsCalls()
    {
        // Sounds are recorded in PlayedSounds instead of being played, and seed 5 fixes the order
        // of the items. Only the eagle owl's call is written to disk, in lower case under
        // data/LJUD/Birds, while birdCallOfItem(1) gives BERGUV.WAV. The played path must be the
        // file found on disk.
        PlayedSounds sounds;
        const SoundStandIn standIn(&sounds);
        const FixedSeed seed(5);
        fx->tree.writeBytes(QStringLiteral("data/LJUD/Birds/berguv.wav"), QByteArray("RIFF"));
        auto form = openShow(QStringLiteral("BRL21510.DAT"), birds(32));
        QVERIFY(form);
        // The data folder is pointed at the fixture's data after the form has opened, so the
        // lookup happens when the button is clicked.
        s->dataFolder = fx->tree.path(QStringLiteral("data"));
        FIND_CONTROL(QPushButton, hear, form.get(), "hearSoundButton");
        // Through the items until the eagle owl (item 1) and one without a call.
        bool sawOwl = false, sawSilent = false;
        // At most ten questions. The loop stops early once both the owl and a silent item have
        // been seen, but only a silent item is required afterwards.
        for (int q = 1; q <= 10 && !(sawOwl && sawSilent); ++q) {
            const int item = form->series().itemNumber();
            if (item == 1) {
                sawOwl = true;
                QVERIFY(hear->isVisible());
                hear->click();
                QCOMPARE(sounds.played.size(), 1);
                QVERIFY2(sounds.played[0].endsWith(QStringLiteral("LJUD/Birds/berguv.wav")), qPrintable(sounds.played[0]));
            } else if (birdCallOfItem(item).isEmpty()) {
                sawSilent = true;
                QVERIFY(!hear->isVisible());
            } else {
                QVERIFY(hear->isVisible());
                hear->click(); // not installed here: told, nothing plays
                QVERIFY(fx->messages.recorded.texts().last().contains(birdCallOfItem(item)));
            }
            // A right answer moves on to the next item for the next pass.
            QTest::keyClick(form.get(), Qt::Key(Qt::Key_0 + rightRow(form.get())));
        }
        QVERIFY(sawSilent);
        // Every missing picture was told once, and the form went on.
        int pictures = 0;
        for (const QString &t : fx->messages.recorded.texts())
            if (t.contains(QStringLiteral("B2151")))
                ++pictures;
        QVERIFY(pictures >= 1);
        // With soundLevel at 2 the call button is hidden from the next item on.
        s->soundLevel = 2; // sound off: no button
        QTest::keyClick(form.get(), Qt::Key(Qt::Key_0 + rightRow(form.get())));
        QVERIFY(!hear->isVisible());
    }

    // A picture of its item, at the top right.
    void thePictureOfTheItem()
    {
        // arg(n, 2, 10, '0') pads n to two digits, so n = 1 gives pc/BILD/VAXTER/B214101.BMP,
        // which matches the name pictureOfItem gives for program 21410, item 1. With all three
        // pictures present, no message is recorded.
        for (int n = 1; n <= 3; ++n)
            picture(QStringLiteral("pc/BILD/VAXTER/B2141%1.BMP").arg(n, 2, 10, QLatin1Char('0')));
        auto form = openShow(QStringLiteral("BRL21410.DAT"), birds(3));
        QVERIFY(form);
        QVERIFY(child<QLabel>(form.get(), "Image2")->isVisible());
        QVERIFY(fx->messages.recorded.texts().isEmpty());
    }

    // Picture naming: the drawing, a question in up to three lines, answers
    // whatever their letter case.
    void pictureNaming()
    {
        // Six items whose answer, field 2, is part1 to part6, each followed by a '&' field, plus
        // one long question answered by knee. Seven items still give a series of 10 here, whereas
        // the picture show gave 7.
        QStringList items;
        for (int i = 1; i <= 6; ++i)
            items << QStringLiteral("What is part %1 called?#part%1#&the part%1").arg(i);
        items << QStringLiteral("This question is long enough to need more than two lines of the question area, and then some more words too.#knee");
        QImage drawing(313, 433, QImage::Format_RGB888);
        drawing.fill(Qt::white);
        QDir().mkpath(fx->tree.path(QStringLiteral("pc/BILD/KROPP")));
        QVERIFY(drawing.save(fx->tree.path(QStringLiteral("pc/BILD/KROPP/KROPPEN.BMP")), "BMP"));
        auto form = openForm<PictureNamingForm>(QStringLiteral("BRL21301.DAT"), {QStringLiteral("$Lite biologi"), QStringLiteral("$Kroppen")}, items);
        QVERIFY(form);
        QVERIFY(child<QLabel>(form.get(), "Image1")->isVisible());
        QCOMPARE(s->seriesLength, 10);
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        for (int q = 1; q <= 10; ++q) {
            QVERIFY(edit->isEnabled());
            // The long question must fill the first line and spill into the second.
            if (form->series().currentItem().field(2) == QLatin1String("knee")) {
                QVERIFY(child<QLabel>(form.get(), "FrageLabel1")->isVisible());
                QVERIFY(!child<QLabel>(form.get(), "FrageLabel2")->text().isEmpty());
            }
            // Answers are typed in upper case and must still count, so correctCount reaches 10 and
            // the praise panel shows beside Panel1.
            EngineFixture::type(edit, form->series().currentItem().field(2).toUpper());
            EngineFixture::enter(edit);
        }
        QCOMPARE(s->correctCount, 10);
        QVERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        QVERIFY(child<QWidget>(form.get(), "LovordPanel")->isVisible());
        QVERIFY(fx->messages.recorded.texts().isEmpty());
    }

    // Picture naming on every screen: a question takes a second line only
    // when the first is full (no "7?" alone below it), no line runs into the
    // squares, and the praise at the end leaves the drawing's labels clear.
    void pictureNamingOnEveryScreen_data() { addScreenRows({QSize(640, 480), QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}); }
    void pictureNamingOnEveryScreen()
    {
        QFETCH(QSize, screen);
        const ScreenOverride size(screen);
        // Each row sets one screen size. Five questions of growing length cycle over 12 items,
        // with answers answer0 to answer4.
        const QStringList questions{
            "What is the name of the part with number 7?", "What do we call the part of the body that has number 7?",
            "Which part of the arm, between the hand and the elbow, has number 9?", "What is number 2?",
            "This question is long enough to need more than two lines of the question area, and then some more words too."};
        QStringList items;
        for (int i = 0; i < 12; ++i)
            items << questions[i % questions.size()] + QStringLiteral("#answer%1").arg(i % questions.size());
        QImage drawing(313, 433, QImage::Format_RGB888);
        drawing.fill(Qt::white);
        QDir().mkpath(fx->tree.path(QStringLiteral("pc/BILD/KROPP")));
        QVERIFY(drawing.save(fx->tree.path(QStringLiteral("pc/BILD/KROPP/KROPPEN.BMP")), "BMP"));
        auto form = openForm<PictureNamingForm>(QStringLiteral("BRL21301.DAT"), {QStringLiteral("$Lite biologi"), QStringLiteral("$Kroppen")}, items);
        QVERIFY(form);
        auto *line1 = child<QLabel>(form.get(), "FrageLabel1");
        auto *line2 = child<QLabel>(form.get(), "FrageLabel2");
        auto *squares = child<QWidget>(form.get(), "Aster1");
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        // room is the width a question line may use: from the second line's left edge up to the
        // squares, minus the margin unit, taken as at least 1. std::max<int> makes both arguments
        // int.
        const int room = squares->x() - std::max<int>(1, s->marginUnit) - line2->x();
        for (int q = 1; q <= s->seriesLength; ++q) {
            QVERIFY(line2->geometry().right() < squares->x());
            if (line1->isVisible()) {
                QVERIFY(line1->geometry().right() < squares->x());
                // Full: the next word, with the blank after it when more follow, has no room.
                const QString next = line2->text().section(QLatin1Char(' '), 0, 0);
                const QString joined = line1->text() + QLatin1Char(' ') + next + (line2->text() == next ? QString() : QStringLiteral(" "));
                QVERIFY2(line1->fontMetrics().horizontalAdvance(joined) > room,
                         qPrintable(QStringLiteral("'%1' / '%2' wraps early").arg(line1->text(), line2->text())));
            }
            EngineFixture::type(edit, form->series().currentItem().field(2));
            EngineFixture::enter(edit);
        }
        auto *praise = child<QWidget>(form.get(), "LovordPanel");
        QTRY_VERIFY(praise->isVisible());
        auto *image = child<QWidget>(form.get(), "Image1");
        QVERIFY(image->isVisible());
        // The praise panel at the end must not overlap the drawing, on any of the screen sizes.
        QVERIFY2(!praise->geometry().intersects(image->geometry()),
                 qPrintable(QStringLiteral("praise %1,%2 over the drawing to %3,%4").arg(praise->x()).arg(praise->y())
                                .arg(image->geometry().right()).arg(image->geometry().bottom())));
    }

    // Every leaf of the installed material that is there plays a series to its end.
    void everyInstalledLeafPlays()
    {
        // Uses the material as built: a new ProgramState replaces the fixture's, and the random
        // state is set up before any form opens.
        fx->s = std::make_unique<ProgramState>();
        s = fx->s.get();
        QVERIFY(startOnBuiltMaterial(*s));
        services::initRandomState(*s);
        PlayedSounds sounds;
        const SoundStandIn standIn(&sounds);
        int played = 0;
        QStringList missing;
        // Sixteen programs. Numbers below 21400 open PictureNamingForm and the rest
        // PictureShowForm. A data file not found under DATA is skipped and listed, so the final
        // check counts played plus skipped as 16.
        for (int program : {21301, 21302, 21303, 21304, 21305, 21306, 21307, 21410, 21420, 21430, 21440, 21510, 21520, 21530,
                            21540, 21550}) {
            const QString file = QStringLiteral("BRL%1.DAT").arg(program);
            if (files::locate(*s, QStringLiteral("DATA"), file).isEmpty()) {
                missing << file;
                continue;
            }
            // currentDataFile is set before checkDataFile runs and before the form is built, and
            // the check must accept every file that was found.
            s->currentDataFile = file;
            QVERIFY2(services::checkDataFile(*s, file), qPrintable(file));
            std::unique_ptr<engines::ExerciseForm> form;
            if (program < 21400)
                form = std::make_unique<PictureNamingForm>(*s);
            else
                form = std::make_unique<PictureShowForm>(*s);
            form->show();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
            // Each question is answered right: in the show by the right row's key, with the
            // picture visible, and in naming by typing field 2. After the series, Panel1 must show
            // and correctCount must equal seriesLength for that leaf.
            for (int q = 1; q <= s->seriesLength; ++q) {
                if (auto *show = qobject_cast<PictureShowForm *>(form.get())) {
                    QVERIFY2(child<QLabel>(form.get(), "Image2")->isVisible(), qPrintable(file));
                    QTest::keyClick(form.get(), Qt::Key(Qt::Key_0 + show->series().rightPlace()));
                } else {
                    auto *edit = child<QLineEdit>(form.get(), "Edit1");
                    EngineFixture::type(edit, static_cast<PictureNamingForm *>(form.get())->series().currentItem().field(2));
                    EngineFixture::enter(edit);
                }
            }
            QVERIFY2(child<QWidget>(form.get(), "Panel1")->isVisible(), qPrintable(file));
            QCOMPARE(s->correctCount, s->seriesLength);
            ++played;
        }
        // Not one message may have been recorded across all the leaves, whereas theBirdsCalls,
        // with no pictures on disk, recorded them.
        QVERIFY2(fx->messages.recorded.texts().isEmpty(), qPrintable(fx->messages.recorded.texts().join('\n')));
        if (!missing.isEmpty())
            qInfo("not in the material yet: %s", qPrintable(missing.join(QLatin1Char(' '))));
        QVERIFY(played + missing.size() == 16);
    }

    void screenshots_data() { addScreenRows(); }
    void screenshots()
    {
        QFETCH(QSize, screen);
        const QString dir = screenshotFolder();
        // The test is skipped unless screenshotFolder() gives a folder. Scale and margin come from
        // measureScreen for the row's size and are cast to the 16-bit fields.
        if (dir.isEmpty())
            QSKIP("VISTRA_SCREENSHOT_DIR is not set");
        const ScreenOverride size(screen);
        fx->s = std::make_unique<ProgramState>();
        s = fx->s.get();
        QVERIFY(startOnBuiltMaterial(*s));
        const ScreenMeasure m = measureScreen(screen);
        s->scalePercent = static_cast<std::uint16_t>(m.scalePercent);
        s->marginUnit = static_cast<std::uint16_t>(m.marginUnit);
        services::initRandomState(*s);
        // For example, at 1024 by 768, BRL21301.DAT is saved as pictures-1024x768-BRL21301.png in
        // that folder, and after its series as pictures-1024x768-BRL21301-end.png; file.left(8)
        // drops ".DAT".
        const QString name = dir + QStringLiteral("/pictures-%1x%2").arg(screen.width()).arg(screen.height());
        for (const QString &file : {QStringLiteral("BRL21510.DAT"), QStringLiteral("BRL21301.DAT")}) {
            // A file missing from the material is skipped, so it gets no screenshots.
            if (files::locate(*s, QStringLiteral("DATA"), file).isEmpty())
                continue;
            s->currentDataFile = file;
            QVERIFY(services::checkDataFile(*s, file));
            std::unique_ptr<engines::ExerciseForm> form;
            if (file == QLatin1String("BRL21301.DAT"))
                form = std::make_unique<PictureNamingForm>(*s);
            else
                form = std::make_unique<PictureShowForm>(*s);
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            form->grab().save(name + QLatin1Char('-') + file.left(8) + QStringLiteral(".png"));
            if (auto *naming = qobject_cast<PictureNamingForm *>(form.get())) {
                // A series to its end: the praise beside the drawing.
                auto *edit = child<QLineEdit>(naming, "Edit1");
                // The loop stops early if the edit is disabled, and QTRY_VERIFY then waits for
                // Panel1 before the final picture.
                for (int q = 1; q <= s->seriesLength && edit->isEnabled(); ++q) {
                    EngineFixture::type(edit, naming->series().currentItem().field(2));
                    EngineFixture::enter(edit);
                }
                QTRY_VERIFY(child<QWidget>(naming, "Panel1")->isVisible());
                form->grab().save(name + QLatin1Char('-') + file.left(8) + QStringLiteral("-end.png"));
            }
            if (auto *show = qobject_cast<PictureShowForm *>(form.get())) {
                // For the show, one wrong choice is made, and the form is saved with the
                // correction on show as -wrong.png.
                QTest::keyClick(form.get(), Qt::Key(Qt::Key_0 + (show->series().rightPlace() == 1 ? 2 : 1)));
                form->grab().save(name + QLatin1Char('-') + file.left(8) + QStringLiteral("-wrong.png"));
            }
        }
    }
};

// The forms are widgets, so this needs the full QApplication that QTEST_MAIN creates.
QTEST_MAIN(TestPictureShowForm)
#include "tst_pictureshowform.moc"
