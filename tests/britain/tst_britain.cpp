// The three Storbritannien screens: the map with its facts, the flag chosen
// by the screen's width, and the anthem with its play and stop buttons;
// missing pictures and a missing recording, the keys that close a screen,
// the layout on every screen size, and each screen from its menu leaf on the
// installed material.
#include "TestSupport.h"
#include "app/Forms.h"
#include "app/MainForm.h"
#include "britain/InfoScreen.h"
#include "britain/FlagScreen.h"
#include "britain/AnthemScreen.h"
#include "britain/MapScreen.h"
#include "menus/MenuTable.h"
#include "menus/SubMenu.h"
#include "services/FileLocation.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace britain;

namespace {

const QString kMissing = QStringLiteral(" finns inte eller är felaktig");

// Every pair of the named rectangles that overlap, for a failure message.
QStringList overlapping(const QList<QPair<QString, QRect>> &parts)
{
    QStringList pairs;
    for (int i = 0; i < parts.size(); ++i)
        for (int j = i + 1; j < parts.size(); ++j)
            if (parts[i].second.intersects(parts[j].second))
                pairs << parts[i].first + QLatin1Char('/') + parts[j].first;
    return pairs;
}

// What each screen shows, by name and place (the anthem's verse line by line),
// with what lies outside the screen or overlaps for a failure message. Empty
// texts and pictures take no room.
QStringList layoutFaults(QWidget *form, const QSize &screen)
{
    QList<QPair<QString, QRect>> parts;
    for (QWidget *w : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w->isHidden() || qobject_cast<VerseSurface *>(w))
            continue;
        if (auto *l = qobject_cast<QLabel *>(w); l && l->text().isEmpty() && l->pixmap().isNull())
            continue;
        if (!w->geometry().isEmpty())
            parts << qMakePair(w->objectName(), w->geometry());
    }
    if (auto *verse = form->findChild<VerseSurface *>())
        for (int i = 0; i < verse->lines().size(); ++i)
            parts << qMakePair(QStringLiteral("verse line %1").arg(i + 1), verse->lineRect(i));
    QStringList faults = overlapping(parts);
    for (const auto &[name, rect] : parts)
        if (!QRect(QPoint(0, 0), screen).contains(rect))
            faults << name + QStringLiteral(" off the screen");
    return faults;
}

} // namespace

// Fails the test function with the faults of the screen's layout, if any.
#define CHECK_LAYOUT(form, screen)                                                                                     \
    do {                                                                                                               \
        const QStringList faults = layoutFaults((form), (screen));                                                     \
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));                                     \
    } while (false)

class TestBritain : public QObject, public TestFixture
{
    Q_OBJECT

    // The screen the forms see, scaled as the program scales itself at start.
    void setScreen(const QSize &screen)
    {
        platform::setScreenOverride(screen);
        const ScreenMeasure m = measureScreen(screen);
        s->scalePercent = std::uint16_t(m.scalePercent);
        s->marginUnit = std::uint16_t(m.marginUnit);
    }

    void picture(const QString &rel, const QSize &size, const QColor &colour = Qt::darkBlue)
    {
        QImage img(size, QImage::Format_RGB888);
        img.fill(colour);
        QDir().mkpath(QFileInfo(tree->path(rel)).path());
        QVERIFY(img.save(tree->path(rel), "BMP"));
    }

    // The pictures at the sizes the installed ones have.
    void installPictures()
    {
        picture(QStringLiteral("cd/BILD/BRLMAP.BMP"), {300, 420});
        picture(QStringLiteral("cd/BILD/BRFLAGG1.BMP"), {480, 240});
        picture(QStringLiteral("cd/BILD/BRFLAGG2.BMP"), {700, 350});
        picture(QStringLiteral("cd/BILD/BRFLAGG3.BMP"), {960, 480});
    }

    static std::unique_ptr<QDialog> create(const QString &screen, ProgramState &state)
    {
        if (screen == QLatin1String("map"))
            return std::make_unique<MapScreen>(state);
        if (screen == QLatin1String("flag"))
            return std::make_unique<FlagScreen>(state);
        return std::make_unique<AnthemScreen>(state);
    }

    // Shown and holding the keyboard, as a pupil finds it.
    static bool showActive(QWidget *form)
    {
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form);
    }

private slots:
    void init()
    {
        freshFixture();
        s->programFolder = tree->path(QStringLiteral("pc"));
        s->dataFolder = tree->path(QStringLiteral("cd"));
        setScreen({800, 600});
    }

    // Each flag has a size of its own here, so the size tells which was shown.
    void flagChosenByScreenWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QSize>("flag");
        QTest::newRow("699") << 699 << QSize(200, 100);
        QTest::newRow("700") << 700 << QSize(220, 110);
        QTest::newRow("900") << 900 << QSize(220, 110);
        QTest::newRow("901") << 901 << QSize(240, 120);
    }
    void flagChosenByScreenWidth()
    {
        QFETCH(int, width);
        QFETCH(QSize, flag);
        picture(QStringLiteral("cd/BILD/BRFLAGG1.BMP"), {200, 100});
        picture(QStringLiteral("cd/BILD/brflagg2.bmp"), {220, 110});
        picture(QStringLiteral("cd/BILD/BRFLAGG3.BMP"), {240, 120});
        setScreen({width, 600});
        FlagScreen form(*s);
        FIND_CONTROL(QLabel, image, &form, "Image1");
        QCOMPARE(image->pixmap().size(), flag);
        QCOMPARE(image->size(), flag);
        QCOMPARE(image->x(), (width - flag.width()) / 2);
        QVERIFY(msgs->recorded.entries.empty());
    }

    // A picture is taken from the program folder first and the data folder
    // second; one in neither, or one that cannot be read, is told with the
    // file message naming the data folder, and the screen opens without it.
    void picturesAndTheirMessage_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("installed"); // folders holding the file: pc (120×150), cd (100×140), broken
        QTest::addColumn<QSize>("shown");
        const QString map = QStringLiteral("BRLMAP.BMP");
        const QString flag = QStringLiteral("BRFLAGG2.BMP");
        QTest::newRow("map in both") << "map" << map << QStringList{"pc", "cd"} << QSize(120, 150);
        QTest::newRow("map in the data folder") << "map" << map << QStringList{"cd"} << QSize(100, 140);
        QTest::newRow("map missing") << "map" << map << QStringList{} << QSize();
        QTest::newRow("map unreadable") << "map" << map << QStringList{"broken"} << QSize();
        QTest::newRow("flag in both") << "flag" << flag << QStringList{"pc", "cd"} << QSize(120, 150);
        QTest::newRow("flag in the data folder") << "flag" << flag << QStringList{"cd"} << QSize(100, 140);
        QTest::newRow("flag missing") << "flag" << flag << QStringList{} << QSize();
        QTest::newRow("flag unreadable") << "flag" << flag << QStringList{"broken"} << QSize();
    }
    void picturesAndTheirMessage()
    {
        QFETCH(QString, screen);
        QFETCH(QString, file);
        QFETCH(QStringList, installed);
        QFETCH(QSize, shown);
        if (installed.contains(QLatin1String("pc")))
            picture(QStringLiteral("pc/BILD/") + file, {120, 150});
        if (installed.contains(QLatin1String("cd")))
            picture(QStringLiteral("cd/BILD/") + file, {100, 140});
        if (installed.contains(QLatin1String("broken")))
            tree->writeBytes(QStringLiteral("pc/BILD/") + file, QByteArray("BM not a picture"));
        auto form = create(screen, *s);
        QVERIFY(showActive(form.get()));
        FIND_CONTROL(QLabel, image, form.get(), "Image1");
        QCOMPARE(image->pixmap().size(), shown.isValid() ? shown : QSize(0, 0));
        const QStringList expected = shown.isValid()
            ? QStringList{}
            : QStringList{QStringLiteral("Filen ") + QDir::toNativeSeparators(tree->path(QStringLiteral("cd/BILD/")) + file) + kMissing};
        QCOMPARE(msgs->recorded.texts(), expected);
        // The screen is there with its texts and its panel all the same.
        QVERIFY(form->isVisible());
        FIND_CONTROL(QLabel, title, form.get(), "Label1");
        QVERIFY(!title->text().isEmpty());
        FIND_CONTROL(CaptionPanel, panel, form.get(), "Panel1");
        QVERIFY(panel->isVisible());
        CHECK_LAYOUT(form.get(), QSize(800, 600));
    }

    // The fact lines share one size, fitted beside the map from 20 points
    // down but never below 10; on a screen exactly 640 wide the title is 16
    // points and the lines 10.
    void mapTypeFitting_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("map");
        QTest::addColumn<int>("titlePoints"); // 0: the title keeps its pixel size
        QTest::addColumn<int>("factPoints");  // 0: whatever fits
        QTest::addColumn<bool>("room");       // whether the lines can fit beside the map
        QTest::newRow("640 wide") << QSize(640, 480) << QSize(300, 420) << 16 << 10 << true;
        QTest::newRow("641 wide") << QSize(641, 480) << QSize(300, 420) << 0 << 0 << true;
        QTest::newRow("640 wide, narrow map") << QSize(640, 480) << QSize(100, 300) << 16 << 10 << true;
        QTest::newRow("800 wide") << QSize(800, 600) << QSize(300, 420) << 0 << 0 << true;
        // A map wider than half the screen is made smaller and leaves the facts their room.
        QTest::newRow("a wide map is made smaller") << QSize(800, 600) << QSize(640, 400) << 0 << 0 << true;
        QTest::newRow("no map") << QSize(1024, 768) << QSize() << 0 << 0 << true;
    }
    void mapTypeFitting()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, map);
        QFETCH(int, titlePoints);
        QFETCH(int, factPoints);
        QFETCH(bool, room);
        if (map.isValid())
            picture(QStringLiteral("cd/BILD/BRLMAP.BMP"), map);
        setScreen(screen);
        MapScreen form(*s);
        const int margin = s->marginUnit;
        // The texts stand in a column 2 margins right of the map, which is at least a margin from the left.
        FIND_CONTROL(QLabel, image, &form, "Image1");
        QVERIFY(image->x() >= margin);
        const int x = image->x() + (map.isValid() ? image->width() : 0) + 2 * margin;
        if (map.isValid())
            QVERIFY(image->width() <= map.width() && image->width() <= screen.width() / 2);
        FIND_CONTROL(QLabel, title, &form, "Label1");
        QCOMPARE(title->text(), QStringLiteral("STORBRITANNIEN"));
        QCOMPARE(title->x(), x);
        if (titlePoints)
            QCOMPARE(title->font().pointSize(), titlePoints);
        else
            QVERIFY(title->font().pixelSize() >= 35);
        QVERIFY(form.factPointSize() >= 10);
        if (factPoints)
            QCOMPARE(form.factPointSize(), factPoints);
        int widest = 0;
        for (int n = 2; n <= 9; ++n) {
            FIND_CONTROL(QLabel, fact, &form, QStringLiteral("Label%1").arg(n));
            QCOMPARE(fact->font().pointSize(), form.factPointSize());
            QCOMPARE(fact->x(), x);
            widest = std::max(widest, fact->width());
        }
        // Fitted: every line beside the map, unless the lines are at their smallest.
        if (form.factPointSize() > 10)
            QVERIFY(x + widest <= screen.width() - image->x());
        if (room)
            CHECK_LAYOUT(&form, screen);
    }

    // The installed map is shown as large as the screen allows: whole on
    // the screen, clear of the title, the facts and the panel, and large
    // enough that its names are readable (at least about 12 pixels from
    // 1024 x 768 up, where it stands at least 640 pixels high).
    void theMapFillsTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("leastHeight");
        QTest::newRow("640x480") << QSize(640, 480) << 400;
        QTest::newRow("1024x768") << QSize(1024, 768) << 640;
        QTest::newRow("1366x768") << QSize(1366, 768) << 640;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 940;
    }
    void theMapFillsTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(int, leastHeight);
        QVERIFY(startOnBuiltMaterial(*s));
        setScreen(screen);
        MapScreen form(*s);
        QVERIFY(showActive(&form));
        QCOMPARE(msgs->recorded.texts(), QStringList{});
        FIND_CONTROL(QLabel, image, &form, "Image1");
        const QSize shown = image->pixmap().size();
        QCOMPARE(image->size(), shown);
        QVERIFY2(shown.height() >= leastHeight, qPrintable(QStringLiteral("%1 < %2").arg(shown.height()).arg(leastHeight)));
        // Its own shape, not stretched.
        const QImage drawn(files::locate(*s, QStringLiteral("BILD"), QStringLiteral("BRLMAP.BMP")));
        QVERIFY(!drawn.isNull());
        QVERIFY(qAbs(double(shown.width()) / shown.height() - double(drawn.width()) / drawn.height()) < 0.01);
        CHECK_LAYOUT(&form, screen);
    }

    void mapFacts()
    {
        MapScreen form(*s);
        const QStringList facts{
            QStringLiteral("Befolkning: Cirka 69 miljoner invånare."),
            QStringLiteral("Det officiella namnet på Storbritannien är"),
            QStringLiteral("UK dvs United Kingdom of Great Britain  "),
            QStringLiteral("and Northern Ireland. "),
            QStringLiteral("Självständigt kungarike sedan urminnes tid."),
            QStringLiteral("Språk: Engelska, minoriteter av keltiska"),
            QStringLiteral("språk, bl. a. walesiska (30 000 enspråkiga,"),
            QStringLiteral("500 000 tvåspråkiga)."),
        };
        int previousTop = -1;
        for (int n = 2; n <= 9; ++n) {
            FIND_CONTROL(QLabel, fact, &form, QStringLiteral("Label%1").arg(n));
            QCOMPARE(fact->text(), facts[n - 2]);
            QVERIFY(fact->y() > previousTop);
            previousTop = fact->y();
        }
    }

    // Esc, Alt+A and the "&Avbryt" panel or button close each screen,
    // wherever the focus is; a plain "a" does not.
    void closing_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("closes");
        for (const char *screen : {"map", "flag", "anthem"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, Esc").arg(screen))) << screen << "Esc" << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, Alt+A").arg(screen))) << screen << "Alt+A" << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, Avbryt").arg(screen))) << screen << "click" << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, a").arg(screen))) << screen << "a" << false;
        }
    }
    void closing()
    {
        QFETCH(QString, screen);
        QFETCH(QString, way);
        QFETCH(bool, closes);
        installPictures();
        auto form = create(screen, *s);
        QVERIFY(showActive(form.get()));
        QWidget *keys = form->focusWidget() ? form->focusWidget() : form.get();
        if (way == QLatin1String("Esc")) {
            QTest::keyClick(keys, Qt::Key_Escape);
        } else if (way == QLatin1String("Alt+A")) {
            QTest::keyClick(keys, Qt::Key_A, Qt::AltModifier);
        } else if (way == QLatin1String("a")) {
            QTest::keyClick(keys, Qt::Key_A);
        } else if (screen == QLatin1String("anthem")) {
            FIND_CONTROL(QPushButton, cancel, form.get(), "Button1");
            QCOMPARE(cancel->text(), QStringLiteral("&Avbryt"));
            QTest::mouseClick(cancel, Qt::LeftButton);
        } else {
            FIND_CONTROL(CaptionPanel, panel, form.get(), "Panel1");
            QCOMPARE(panel->text(), QStringLiteral("&Avbryt"));
            QTest::mouseClick(panel, Qt::LeftButton);
        }
        // A button's letter presses it as a click would, after a moment's flash.
        if (closes) {
            QTRY_VERIFY(!form->isVisible());
        } else {
            QTest::qWait(200);
            QVERIFY(form->isVisible());
        }
        QVERIFY(msgs->recorded.entries.empty());
    }

    // A press on the panel that is let go elsewhere is no click.
    void panelPressLetGoElsewhere()
    {
        MapScreen form(*s);
        QVERIFY(showActive(&form));
        FIND_CONTROL(CaptionPanel, panel, &form, "Panel1");
        QTest::mousePress(panel, Qt::LeftButton);
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(-5, -5));
        QVERIFY(form.isVisible());
    }

    // "&Spela upp" plays the recording directly in LJUD, whatever sound
    // folder an exercise left set, and leaves that folder as it was; the
    // buttons swap, and "A&vbryt uppspelning" stops and swaps them back.
    void playAndStop_data()
    {
        QTest::addColumn<QString>("subfolder");
        QTest::newRow("no sound folder") << "";
        QTest::newRow("an exercise's sound folder") << "B2411";
    }
    void playAndStop()
    {
        QFETCH(QString, subfolder);
        PlayedSounds sounds;
        const SoundStandIn standIn(&sounds);
        tree->writeBytes(QStringLiteral("cd/Ljud/England.wav"), QByteArray("RIFF"));
        tree->writeBytes(QStringLiteral("cd/Ljud/B2411/ENGLAND.WAV"), QByteArray("RIFF"));
        s->soundSubfolder = subfolder;
        {
            AnthemScreen form(*s);
            QVERIFY(showActive(&form));
            FIND_CONTROL(QPushButton, play, &form, "Button2");
            FIND_CONTROL(QPushButton, stop, &form, "Button3");
            FIND_CONTROL(QPushButton, cancel, &form, "Button1");
            QCOMPARE(play->text(), QStringLiteral("&Spela upp"));
            QCOMPARE(stop->text(), QStringLiteral("A&vbryt uppspelning"));
            QVERIFY(play->isVisible() && !stop->isVisible());
            QCOMPARE(stop->geometry(), play->geometry());
            QTest::mouseClick(play, Qt::LeftButton);
            QCOMPARE(sounds.played, QStringList{tree->path(QStringLiteral("cd/Ljud/England.wav"))});
            QVERIFY(!play->isVisible() && stop->isVisible());
            QVERIFY(cancel->hasFocus());
            QTest::mouseClick(stop, Qt::LeftButton);
            QCOMPARE(sounds.stops, 1);
            QVERIFY(play->isVisible() && !stop->isVisible());
            // Again from the beginning.
            QTest::mouseClick(play, Qt::LeftButton);
            QCOMPARE(sounds.played.size(), 2);
            QVERIFY(stop->isVisible());
            QCOMPARE(s->soundSubfolder, subfolder);
        }
        QCOMPARE(s->soundSubfolder, subfolder);
        QVERIFY(msgs->recorded.entries.empty());
    }

    // Without the recording (also where only an exercise's folder has one)
    // the pupil is told, nothing plays, and the buttons stay as they were.
    void missingRecording()
    {
        PlayedSounds sounds;
        const SoundStandIn standIn(&sounds);
        tree->writeBytes(QStringLiteral("cd/LJUD/B2411/ENGLAND.WAV"), QByteArray("RIFF"));
        s->soundSubfolder = QStringLiteral("B2411");
        AnthemScreen form(*s);
        QVERIFY(showActive(&form));
        FIND_CONTROL(QPushButton, play, &form, "Button2");
        FIND_CONTROL(QPushButton, stop, &form, "Button3");
        QTest::mouseClick(play, Qt::LeftButton);
        QCOMPARE(msgs->recorded.texts(), QStringList{QStringLiteral("Ljudfilen  ENGLAND.WAV  finns inte eller är felaktig.")});
        QVERIFY(sounds.played.isEmpty());
        QVERIFY(play->isVisible() && !stop->isVisible());
        QVERIFY(!form.played());
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        QCOMPARE(sounds.stops, 0);
        QCOMPARE(s->soundSubfolder, QStringLiteral("B2411"));
    }

    // "&Avbryt" stops the player only when this screen played the anthem:
    // a sound another screen started is left alone.
    void cancelStopsOnlyWhatItPlayed_data()
    {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<int>("stops");
        QTest::newRow("nothing played") << QStringList{} << 0;
        QTest::newRow("playing") << QStringList{"Button2"} << 1;
        QTest::newRow("played and stopped") << QStringList{"Button2", "Button3"} << 2;
    }
    void cancelStopsOnlyWhatItPlayed()
    {
        QFETCH(QStringList, presses);
        QFETCH(int, stops);
        PlayedSounds sounds;
        const SoundStandIn standIn(&sounds);
        tree->writeBytes(QStringLiteral("pc/LJUD/ENGLAND.WAV"), QByteArray("RIFF"));
        AnthemScreen form(*s);
        QVERIFY(showActive(&form));
        for (const QString &name : presses) {
            FIND_CONTROL(QPushButton, b, &form, name);
            QTest::mouseClick(b, Qt::LeftButton);
        }
        FIND_CONTROL(QPushButton, cancel, &form, "Button1");
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(sounds.stops, stops);
    }

    void anthemVerse()
    {
        AnthemScreen form(*s);
        FIND_CONTROL(QLabel, title, &form, "Label1");
        QCOMPARE(title->text(), QStringLiteral("GOD SAVE THE KING"));
        FIND_CONTROL(QLabel, music, &form, "musicCreditLabel");
        FIND_CONTROL(QLabel, words, &form, "textCreditLabel");
        QCOMPARE(music->text(), QStringLiteral("Musik: traditionell melodi."));
        QCOMPARE(words->text(), QStringLiteral("Text: okänd författare."));
        QCOMPARE(words->x(), music->x());
        auto *verse = form.findChild<VerseSurface *>();
        QVERIFY(verse);
        QCOMPARE(verse->lines(), (QStringList{"God save our gracious King,", "long live our noble King,", "God save the King!",
                                              "Send him victorious,", "happy and glorious,", "long to reign over us;",
                                              "God save the King!"}));
        // One left edge for every line, evenly spaced downwards.
        const int step = verse->lineRect(1).y() - verse->lineRect(0).y();
        QVERIFY(step > verse->lineRect(0).height());
        for (int i = 1; i < verse->lines().size(); ++i) {
            QCOMPARE(verse->lineRect(i).x(), verse->lineRect(0).x());
            QCOMPARE(verse->lineRect(i).y() - verse->lineRect(i - 1).y(), step);
        }
    }

    // Nothing overlaps and nothing leaves the screen, on every screen size.
    void layout_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QSize>("size");
        QList<QSize> sizes = kScreenSizes;
        sizes << QSize(1024, 600) << QSize(1280, 1024);
        for (const char *screen : {"map", "flag", "anthem"})
            for (const QSize &size : sizes)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3").arg(screen).arg(size.width()).arg(size.height())))
                    << screen << size;
    }
    void layout()
    {
        QFETCH(QString, screen);
        QFETCH(QSize, size);
        installPictures();
        setScreen(size);
        auto form = create(screen, *s);
        form->show();
        QCOMPARE(form->size(), size);
        CHECK_LAYOUT(form.get(), size);
        QVERIFY(msgs->recorded.entries.empty());
    }

    // Each screen from its leaf of the Storbritannien menu, on the material
    // the build installs: the pictures are there, and the anthem plays.
    void fromTheMenuOnTheInstalledMaterial_data()
    {
        QTest::addColumn<int>("leaf");
        QTest::addColumn<QString>("form");
        QTest::newRow("Karta") << 0 << "Karta";
        QTest::newRow("Flagga") << 1 << "Flagga";
        QTest::newRow("Nationalsång") << 2 << "Hymn";
    }
    void fromTheMenuOnTheInstalledMaterial()
    {
        QFETCH(int, leaf);
        QFETCH(QString, form);
        PlayedSounds sounds;
        const SoundStandIn standIn(&sounds);
        QVERIFY(startOnBuiltMaterial(*s));
        setScreen({1024, 768});
        app::registerAllForms();
        const ModalRunnerStandIn shown([](QDialog *d) { d->show(); });
        menus::SubMenu britain(*s, *menus::findMenu("BritainMenu"));
        QVERIFY(britain.buttons()[std::size_t(leaf)]->isEnabled());
        britain.buttons()[std::size_t(leaf)]->click();
        QDialog *opened = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == form && w->isVisible())
                opened = qobject_cast<QDialog *>(w);
        QVERIFY(opened);
        const std::unique_ptr<QDialog> owned(opened);
        QCOMPARE(msgs->recorded.texts(), QStringList{});
        CHECK_LAYOUT(opened, QSize(1024, 768));
        if (form == QLatin1String("Hymn")) {
            FIND_CONTROL(QPushButton, play, opened, "Button2");
            play->click();
            QCOMPARE(sounds.played.size(), 1);
            QVERIFY2(sounds.played[0].endsWith(QStringLiteral("LJUD/ENGLAND.WAV")), qPrintable(sounds.played[0]));
            QCOMPARE(msgs->recorded.texts(), QStringList{});
        } else {
            FIND_CONTROL(QLabel, image, opened, "Image1");
            QVERIFY(!image->pixmap().isNull());
        }
    }

    // Not a check: each screen on every screen size, for a person to look at.
    void screenshots()
    {
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("set VISTRA_SCREENSHOT_DIR to write screenshots");
        QVERIFY(startOnBuiltMaterial(*s));
        for (const QSize &size : kScreenSizes) {
            setScreen(size);
            for (const char *screen : {"map", "flag", "anthem"}) {
                auto form = create(QString::fromLatin1(screen), *s);
                form->show();
                QVERIFY(QTest::qWaitForWindowExposed(form.get()));
                const QString file = QStringLiteral("%1/britain-%2-%3x%4.png").arg(dir, QString::fromLatin1(screen)).arg(size.width()).arg(size.height());
                QVERIFY(form->grab().save(file));
            }
        }
    }
};

QTEST_MAIN(TestBritain)
#include "tst_britain.moc"
