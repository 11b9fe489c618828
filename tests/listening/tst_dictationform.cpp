// Dictation and the alphabet through the form: the item's own recording,
// heard again with F2; the flash timed on a stepped clock, the answer box
// closed while it shows; the exposure between 0.1 and 3 s; without sound the
// form is "only see" for itself alone; the alphabet without mode buttons or
// lamp; a pause keeps the counts; a series on every installed leaf.
#include "../engines/EngineFixture.h"
#include "app/MainForm.h"
#include "listening/DictationForm.h"
#include "services/FileLocation.h"
#include "worksheets/WorksheetPanel.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace listening;

namespace {

QStringList words(int n)
{
    QStringList items;
    for (int i = 1; i <= n; ++i)
        items << QStringLiteral("word%1#-#Hjälp %1").arg(i);
    return items;
}

} // namespace

class TestDictationForm : public QObject, EngineTest
{
    Q_OBJECT

    PlayedSounds sounds;
    std::unique_ptr<SoundStandIn> standIn;

    std::unique_ptr<DictationForm> openDictation(const QString &file)
    {
        // The recordings the form plays, one per item.
        // "BRL51011.DAT" plays from B5111, "BRL52022.DAT" from B5222, ...
        const QString folder = QStringLiteral("B") + file.mid(3, 2) + file.mid(6, 2);
        for (int i = 1; i <= 12; ++i)
            fx->tree.writeBytes(QStringLiteral("pc/LJUD/%1/%1%2.WAV").arg(folder).arg(i, 3, 10, QLatin1Char('0')), QByteArray("RIFF"));
        QStringList header{QStringLiteral("$Lyssna - skriva"), QStringLiteral("$Diktamen"), QStringLiteral("$§Lyssna och skriv.")};
        return openForm<DictationForm>(file, header, words(12));
    }

    QLineEdit *edit(QWidget *f) { return child<QLineEdit>(f, "Edit1"); }
    void answer(DictationForm *form, bool right)
    {
        QTRY_VERIFY(edit(form)->isEnabled());
        EngineFixture::type(edit(form), right ? form->series().currentItem().field(1).toUpper() : QStringLiteral("xyz"));
        EngineFixture::enter(edit(form));
    }

private slots:
    void init()
    {
        freshFixture();
        sounds.played.clear();
        standIn = std::make_unique<SoundStandIn>(&sounds);
    }
    void cleanup()
    {
        standIn.reset();
        dropFixture();
    }

    // The button that plays the item again names what it plays.
    void theRepeatButtonNamesWhatItRepeats_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Diktamen 1: words") << "BRL51011.DAT" << "&Repeat the word  -- F2";
        QTest::newRow("Diktamen 2: sentences") << "BRL51012.DAT" << "&Repeat the sentence  -- F2";
        QTest::newRow("Skriv bokstaven: letters") << "BRL52021.DAT" << "&Repeat the letter  -- F2";
        QTest::newRow("Jag stavar: spelled words") << "BRL52022.DAT" << "&Repeat the word  -- F2";
    }
    void theRepeatButtonNamesWhatItRepeats()
    {
        QFETCH(QString, file);
        QFETCH(QString, caption);
        auto form = openDictation(file);
        QVERIFY(form);
        QCOMPARE(child<QPushButton>(form.get(), "repeatButton")->text(), caption);
    }

    // Each item is heard from its own recording, and again with F2; the
    // answer forgives letter case; a wrong one shows the right text.
    void heardItems()
    {
        auto form = openDictation(QStringLiteral("BRL51011.DAT"));
        QVERIFY(form);
        QTRY_COMPARE(sounds.played.size(), 1);
        QVERIFY2(sounds.played[0].endsWith(QStringLiteral("B5111/B5111%1.WAV").arg(form->series().itemNumber(), 3, 10, QLatin1Char('0'))),
                 qPrintable(sounds.played[0]));
        QTest::keyClick(edit(form.get()), Qt::Key_F2);
        QCOMPARE(sounds.played.size(), 2);
        QCOMPARE(sounds.played[1], sounds.played[0]);
        answer(form.get(), true);
        QCOMPARE(s->correctCount, 1);
        QTRY_COMPARE(sounds.played.size(), 3);
        answer(form.get(), false);
        FIND_CONTROL(QLabel, shown, form.get(), "Label5");
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), form->series().currentItem().field(1));
        // Help shows field 3 and no more.
        QTest::keyClick(form.get(), Qt::Key_Space);
        QTRY_VERIFY(edit(form.get())->isEnabled());
        FIND_CONTROL(QPushButton, help, form.get(), "BitBtn2");
        QVERIFY(help->isVisible());
        help->click();
        QCOMPARE(child<QLabel>(form.get(), "Label6")->text(), form->series().currentItem().field(3));
    }

    // Each button's mnemonic works while the help button shows beside the
    // mode buttons: Alt+H "Only hear", Alt+O "Only see", Alt+B "Both see
    // and hear", Alt+P the help; no letter is shared, so none only focuses.
    void theMnemonics_data()
    {
        QTest::addColumn<int>("letter");
        QTest::addColumn<int>("mode"); // the mode after the key; -1: the help shown
        QTest::newRow("Alt+O") << int(Qt::Key_O) << int(core::DictationPresentation::OnlySeen);
        QTest::newRow("Alt+B") << int(Qt::Key_B) << int(core::DictationPresentation::SeenAndHeard);
        QTest::newRow("Alt+H") << int(Qt::Key_H) << int(core::DictationPresentation::OnlyHeard);
        QTest::newRow("Alt+P") << int(Qt::Key_P) << -1;
    }
    void theMnemonics()
    {
        QFETCH(int, letter);
        QFETCH(int, mode);
        auto form = openDictation(QStringLiteral("BRL51011.DAT"));
        QVERIFY(form);
        QTRY_VERIFY(edit(form.get())->isEnabled());
        FIND_CONTROL(QPushButton, help, form.get(), "BitBtn2");
        FIND_CONTROL(QPushButton, hear, form.get(), "onlyHearButton");
        QVERIFY(help->isVisible() && hear->isVisible());
        if (letter == Qt::Key_H) // from another mode, so that the change shows
            child<QPushButton>(form.get(), "onlySeeButton")->click();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(letter), Qt::AltModifier);
        if (mode < 0) {
            QTRY_VERIFY(child<QLabel>(form.get(), "Label6")->isVisible());
            QCOMPARE(form->mode(), s->dictationMode);
        } else {
            QTRY_COMPARE(int(form->mode()), mode);
            QVERIFY(!child<QLabel>(form.get(), "Label6")->isVisible());
            QVERIFY(help->isVisible());
        }
    }

    // Only see: the item is flashed for the exposure time on the clock, the
    // box closed until it has gone; the exposure stays between 0.1 and 3 s.
    void theFlash()
    {
        SteppedClock clock;
        auto form = openDictation(QStringLiteral("BRL51011.DAT"));
        QVERIFY(form);
        child<QPushButton>(form.get(), "onlySeeButton")->click();
        QCOMPARE(form->mode(), core::DictationPresentation::OnlySeen);
        QCOMPARE(s->dictationMode, core::DictationPresentation::OnlySeen); // the pupil's choice outlives the form
        answer(form.get(), true);
        FIND_CONTROL(QLabel, blink, form.get(), "BlinkLabel");
        QTRY_VERIFY(blink->isVisible());
        QCOMPARE(blink->text(), form->series().currentItem().field(1));
        QVERIFY(!edit(form.get())->isEnabled());
        clock.step(60);
        QTest::qWait(40);
        QVERIFY(blink->isVisible());
        clock.step(50);
        QTRY_VERIFY(!blink->isVisible());
        QVERIFY(edit(form.get())->isEnabled());
        auto *up = child<QToolButton>(form.get(), "SkrivutSpinButtonUpp");
        auto *down = child<QToolButton>(form.get(), "SkrivutSpinButtonNed");
        QVERIFY(up && down);
        for (int i = 0; i < 40; ++i)
            up->click();
        QCOMPARE(form->exposure(), kLongestExposure);
        QCOMPARE(child<QLabel>(form.get(), "exposureLabel")->text(), QStringLiteral("3.0 s"));
        for (int i = 0; i < 40; ++i)
            down->click();
        QCOMPARE(form->exposure(), kShortestExposure);
        QVERIFY(sounds.played.isEmpty() || sounds.played.size() == 1); // heard before the choice, then no more
    }

    // The exposure control reads as a sentence: "Exposure time:", then the
    // time in seconds ("0.1 s"), then the arrows; whole and in one row on
    // every screen, clear of the buttons beside it.
    void theExposureControlReadsInOrder_data() { addScreenRows({QSize(640, 480), QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}); }
    void theExposureControlReadsInOrder()
    {
        QFETCH(QSize, screen);
        const ScreenOverride size(screen);
        auto form = openDictation(QStringLiteral("BRL51011.DAT"));
        QVERIFY(form);
        child<QPushButton>(form.get(), "onlySeeButton")->click();
        auto *caption = child<QLabel>(form.get(), "exposureCaption");
        auto *value = child<QLabel>(form.get(), "exposureLabel");
        auto *spin = child<QWidget>(form.get(), "exposureSpin");
        QVERIFY(caption->isVisible() && value->isVisible() && spin->isVisible());
        QCOMPARE(caption->text(), QStringLiteral("Exposure time:"));
        QCOMPARE(value->text(), QStringLiteral("0.1 s"));
        QVERIFY(caption->geometry().right() < value->x());
        QVERIFY(value->geometry().right() < spin->x());
        QVERIFY(child<QWidget>(form.get(), "seeAndHearButton")->geometry().right() < caption->x());
        for (QWidget *w : {static_cast<QWidget *>(caption), static_cast<QWidget *>(value)})
            QVERIFY(w->y() < spin->geometry().bottom() && w->geometry().bottom() > spin->y());
        for (int i = 0; i < 40; ++i)
            child<QToolButton>(form.get(), "SkrivutSpinButtonUpp")->click();
        QCOMPARE(value->text(), QStringLiteral("3.0 s"));
        QVERIFY2(value->sizeHint().width() <= value->width(), qPrintable(QStringLiteral("%1 > %2").arg(value->sizeHint().width()).arg(value->width())));
        QVERIFY(caption->sizeHint().width() <= caption->width());
        auto *stage = child<QWidget>(form.get(), "Stage");
        QVERIFY(stage->rect().contains(spin->geometry()));
    }

    // Without sound: only see, 0.3 s, nothing heard, and the program's own
    // choice left as it was.
    void withoutSound()
    {
        SteppedClock clock;
        auto form = openDictation(QStringLiteral("BRL51011.DAT"));
        QVERIFY(form);
        form->close();
        sounds.played.clear();
        s->soundLevel = 2;
        s->dictationMode = core::DictationPresentation::OnlyHeard;
        DictationForm silent(*s);
        silent.show();
        QVERIFY(QTest::qWaitForWindowActive(&silent));
        QCOMPARE(silent.mode(), core::DictationPresentation::OnlySeen);
        QCOMPARE(silent.exposure(), 300);
        QCOMPARE(s->dictationMode, core::DictationPresentation::OnlyHeard);
        for (const char *name : {"repeatButton", "onlyHearButton", "onlySeeButton", "seeAndHearButton"})
            QVERIFY2(!child<QPushButton>(&silent, name)->isEnabled(), name);
        QTest::keyClick(edit(&silent), Qt::Key_F2);
        QVERIFY(sounds.played.isEmpty());
    }

    // The alphabet: no mode buttons, no lamp; a pause keeps the counts.
    void theAlphabetAndAPause()
    {
        auto form = openDictation(QStringLiteral("BRL52022.DAT"));
        QVERIFY(form);
        for (const char *name : {"onlyHearButton", "onlySeeButton", "seeAndHearButton", "lampknapp"})
            QVERIFY2(!child<QWidget>(form.get(), name)->isVisible(), name);
        answer(form.get(), true);
        answer(form.get(), false);
        QTest::keyClick(form.get(), Qt::Key_Space);
        QTRY_VERIFY(edit(form.get())->isEnabled());
        QTest::keyClick(edit(form.get()), Qt::Key_Escape);
        QVERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        child<QPushButton>(form.get(), "Button2")->click(); // Continue
        QCOMPARE(s->correctCount, 1);
        QCOMPARE(s->wrongCount, 1);
        QVERIFY(edit(form.get())->isEnabled());
    }

    // Every installed leaf: a series to its end with the right texts.
    void everyInstalledLeafPlays()
    {
        fx->s = std::make_unique<ProgramState>();
        s = fx->s.get();
        QVERIFY(startOnBuiltMaterial(*s));
        services::initRandomState(*s);
        s->soundLevel = 1;
        for (const QString &file : {QStringLiteral("BRL51011.DAT"), QStringLiteral("BRL51012.DAT"), QStringLiteral("BRL52021.DAT"),
                                    QStringLiteral("BRL52022.DAT")}) {
            sounds.played.clear();
            s->currentDataFile = file;
            QVERIFY2(services::checkDataFile(*s, file), qPrintable(file));
            DictationForm form(*s);
            form.show();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            for (int q = 1; q <= 10; ++q) {
                QTRY_COMPARE(sounds.played.size(), q);
                QVERIFY2(QFile::exists(sounds.played.last()), qPrintable(sounds.played.last()));
                answer(&form, true);
            }
            QVERIFY2(child<QWidget>(&form, "Panel1")->isVisible(), qPrintable(file));
            QCOMPARE(s->correctCount, 10);
        }
        QVERIFY2(fx->messages.recorded.texts().isEmpty(), qPrintable(fx->messages.recorded.texts().join('\n')));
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
        services::initRandomState(*s);
        s->currentDataFile = QStringLiteral("BRL51012.DAT");
        QVERIFY(services::checkDataFile(*s, s->currentDataFile));
        DictationForm form(*s);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        child<QPushButton>(&form, "seeAndHearButton")->click();
        const QString name = dir + QStringLiteral("/dictation-%1x%2").arg(screen.width()).arg(screen.height());
        form.grab().save(name + QStringLiteral(".png"));
        EngineFixture::type(edit(&form), QStringLiteral("xyz"));
        EngineFixture::enter(edit(&form));
        form.grab().save(name + QStringLiteral("-wrong.png"));
    }
};

QTEST_MAIN(TestDictationForm)
#include "tst_dictationform.moc"
