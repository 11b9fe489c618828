/*
 * Tests the about box in a temporary tree where the program folder is "pc" and the data folder is
 * "cd". The screen starts as 800×600 for every slot, and layout measures it again for each screen
 * row. picture() writes plain BMP files whose sizes the layout checks rely on. The names are in
 * mixed case and spread over both folders, so the tests cover finding pictures whatever the case
 * and looking in the program folder before the data folder. Clicks go through the window at a
 * control's place, so they reach whatever takes the click there, as a mouse click would.
 */
#include "TestSupport.h"
#include "app/Configuration.h"
#include "app/Startup.h"
#include "app/MainForm.h"
#include "menus/AboutBox.h"
#include "platform/Screen.h"
#include "services/TextLayout.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestAboutBox : public QObject, public TestFixture
{
    Q_OBJECT

    void measureScreen(const QSize &screen)
    {
        // Sets the screen override and copies the measured scale and margin unit into the state,
        // so a box built afterwards lays itself out for that screen; the global ::measureScreen is
        // called here, not this member.
        platform::setScreenOverride(screen);
        const ScreenMeasure m = ::measureScreen(screen);
        s->scalePercent = std::uint16_t(m.scalePercent);
        s->marginUnit = std::uint16_t(m.marginUnit);
    }

    void picture(const QString &rel, const QSize &size)
    {
        // Only the picture's size matters to the tests; the colour is arbitrary.
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        // The folder is made first, because QImage::save does not create missing folders.
        QDir().mkpath(QFileInfo(tree->path(rel)).path());
        QVERIFY(img.save(tree->path(rel), "BMP"));
    }

    // The about box's pictures, in the data folder under names of any case.
    void installPictures()
    {
        // The sizes are the ones layout checks: 160×120 for the three side pictures and 64×64 for
        // the two icons.
        picture(QStringLiteral("cd/bild/omvistra.bmp"), {1024, 768});
        for (const char *side : {"cd/BILD/OMSIDA1.BMP", "cd/BILD/OMSIDA2.BMP", "cd/BILD/omsida3.bmp"})
            picture(QString::fromLatin1(side), {160, 120});
        picture(QStringLiteral("cd/bild/OmInfo.bmp"), {64, 64});
        picture(QStringLiteral("cd/BILD/OMHJALP.BMP"), {64, 64});
    }

private slots:
    void init()
    {
        freshFixture();
        // Pictures are looked for in both folders; programFolderPicturesComeFirst puts one under
        // "pc".
        s->programFolder = tree->path(QStringLiteral("pc"));
        s->dataFolder = tree->path(QStringLiteral("cd"));
        measureScreen({800, 600});
    }

    // Each row lists controls to click and whether Panel1 and Panel2 are visible afterwards. A
    // second click on an icon hides its panel, and the other icon swaps the panels. A click
    // anywhere else hides the open panel, even one on the panel itself or on its text.
    void clicksShowAndHideThePanels_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("panel1");
        QTest::addColumn<bool>("panel2");
        QTest::newRow("nothing yet") << QStringList{} << false << false;
        QTest::newRow("info") << QStringList{"Image2"} << true << false;
        QTest::newRow("info twice") << QStringList{"Image2", "Image2"} << false << false;
        QTest::newRow("support") << QStringList{"Image3"} << false << true;
        QTest::newRow("support twice") << QStringList{"Image3", "Image3"} << false << false;
        QTest::newRow("support, then info") << QStringList{"Image3", "Image2"} << true << false;
        QTest::newRow("info, then support") << QStringList{"Image2", "Image3"} << false << true;
        QTest::newRow("info, then the background") << QStringList{"Image2", "Image1"} << false << false;
        QTest::newRow("support, then the background") << QStringList{"Image3", "Image1"} << false << false;
        QTest::newRow("info, then a side picture") << QStringList{"Image2", "Image5"} << false << false;
        QTest::newRow("info, then the title") << QStringList{"Image2", "Label1"} << false << false;
        QTest::newRow("support, then the maker") << QStringList{"Image3", "MakerNameLabel"} << false << false;
        QTest::newRow("info, then its panel") << QStringList{"Image2", "Panel1"} << false << false;
        QTest::newRow("info, then the panel's text") << QStringList{"Image2", "Panel1Line2"} << false << false;
        QTest::newRow("support, then its panel") << QStringList{"Image3", "Panel2"} << false << false;
        QTest::newRow("background, then info") << QStringList{"Image1", "Image2"} << true << false;
    }
    void clicksShowAndHideThePanels()
    {
        QFETCH(QStringList, clicks);
        QFETCH(bool, panel1);
        QFETCH(bool, panel2);
        installPictures();
        AboutBox form(*s);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (const QString &name : clicks) {
            FIND_CONTROL(QWidget, w, &form, name);
            // Through the window at the control's place, as a mouse would: a
            // text lets the click through to what lies beneath.
            const QPoint at = w->mapTo(&form, QPoint(w->width() / 2, w->height() / 2));
            QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        }
        FIND_CONTROL(QWidget, info, &form, "Panel1");
        FIND_CONTROL(QWidget, support, &form, "Panel2");
        QCOMPARE(info->isVisible(), panel1);
        QCOMPARE(support->isVisible(), panel2);
        // No sequence of clicks closes the box.
        QVERIFY(form.isVisible());
    }

    void escapeAndLeaveClose_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("&Leave") << false;
    }
    void escapeAndLeaveClose()
    {
        QFETCH(bool, byEscape);
        installPictures();
        AboutBox form(*s);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        FIND_CONTROL(QPushButton, leave, &form, "Button1");
        QCOMPARE(leave->text(), QStringLiteral("&Leave"));
        if (byEscape)
            QTest::keyClick(&form, Qt::Key_Escape);
        else
            QTest::mouseClick(leave, Qt::LeftButton);
        QVERIFY(!form.isVisible());
    }

    void titleAndUpgradeNote()
    {
        s->upgradeNote = QStringLiteral("Skolversion 2, juni");
        AboutBox form(*s);
        FIND_CONTROL(QLabel, title, &form, "Label1");
        FIND_CONTROL(QLabel, upgrade, &form, "upgradeLabel");
        QCOMPARE(title->text(), QStringLiteral("Vistra 0.1"));
        // The upgrade note is shown after a fixed prefix.
        QCOMPARE(upgrade->text(), QStringLiteral("Uppgraderad: Skolversion 2, juni"));
    }

    void layout_data()
    {
        addScreenRows();
    }
    void layout()
    {
        QFETCH(QSize, screen);
        measureScreen(screen);
        installPictures();
        AboutBox form(*s);
        const int margin = s->marginUnit;
        const int screenWidth = screen.width();
        const int screenHeight = screen.height();
        FIND_CONTROL(QWidget, leave, &form, "Button1");
        // Leave is centred, and its top sits 5/4 of its height above the bottom; on a 600-high
        // screen with a 40-high button, y = 600 - 200 / 4 = 550.
        QCOMPARE(leave->x(), (screenWidth - leave->width()) / 2);
        QCOMPARE(leave->y(), screenHeight - 5 * leave->height() / 4);

        FIND_CONTROL(QWidget, info, &form, "Image2");
        FIND_CONTROL(QWidget, help, &form, "Image3");
        QCOMPARE(info->size(), QSize(64, 64));
        // The info icon ends two margin units left of Leave, with its bottom a fifth of Leave's
        // height above Leave's top; help mirrors it on the right at the same height.
        QCOMPARE(info->x() + info->width() + 2 * margin, leave->x());
        QCOMPARE(info->y() + info->height() + leave->height() / 5, leave->y());
        QCOMPARE(help->x(), leave->x() + leave->width() + 2 * margin);
        QCOMPARE(help->y(), info->y());

        QList<QWidget *> sides;
        for (const char *name : {"Image4", "Image5", "Image6"}) {
            FIND_CONTROL(QWidget, side, &form, QString::fromLatin1(name));
            sides << side;
        }
        // Three 120-high pictures down the left edge with four equal gaps; on 600 high the gap is
        // (600 - 360) / 4 = 60, giving y = 60, 240 and 420.
        const int sideGap = (screenHeight - 3 * 120) / 4;
        QCOMPARE(sides[0]->geometry(), QRect(0, sideGap, 160, 120));
        QCOMPARE(sides[1]->y(), 2 * sideGap + 120);
        QCOMPARE(sides[2]->y(), 3 * sideGap + 240);

        // Title centred; credits in two columns, clear of the pictures and the icons.
        FIND_CONTROL(QWidget, title, &form, "Label1");
        QCOMPARE(title->x(), (screenWidth - title->width()) / 2);
        QVERIFY(title->y() > 0);
        const QStringList roles = {"AuthorsLabel", "ProgrammersLabel", "PhotoLabel", "SoundLabel", "MapLabel", "MakerLabel"};
        const QStringList names = {"AuthorsNamesLabel", "ProgrammersNamesLabel", "PhotoNamesLabel", "SoundNamesLabel", "MapNamesLabel", "MakerNameLabel"};
        FIND_CONTROL(QLabel, first, &form, roles[0]);
        FIND_CONTROL(QWidget, firstName, &form, names[0]);
        FIND_CONTROL(QWidget, upgrade, &form, "upgradeLabel");
        const int lineHeight = first->height();
        // The title and 18 credit lines together are centred above the icons: the title's top is
        // half of what remains. With info at y 486 and 20-high lines, (486 - 360) / 2 = 63.
        const int titleTop = (info->y() - 18 * lineHeight) / 2;
        QCOMPARE(title->y(), titleTop);
        // bottom() + 1 is the first row below the title, so the upgrade note touches it.
        QCOMPARE(upgrade->y(), title->geometry().bottom() + 1);
        // Each role and its names share a line, the roles lie right of the 160-wide side pictures,
        // and every line falls on the grid of line heights counted from the title's top.
        for (int i = 0; i < roles.size(); ++i) {
            FIND_CONTROL(QWidget, role, &form, roles[i]);
            FIND_CONTROL(QWidget, name, &form, names[i]);
            QCOMPARE(role->x(), first->x());
            QCOMPARE(name->x(), firstName->x());
            QCOMPARE(name->y(), role->y());
            QVERIFY(role->geometry().right() < name->x());
            QVERIFY(role->x() > 160);
            QVERIFY(name->geometry().right() < screenWidth);
            QVERIFY(name->geometry().bottom() < info->y());
            QCOMPARE((role->y() - titleTop) % lineHeight, 0);
        }

        FIND_CONTROL(QWidget, panel1, &form, "Panel1");
        FIND_CONTROL(QWidget, panel2, &form, "Panel2");
        // Both panels take the same place: centred, level with the first credit line, above the
        // icons, holding all their labels, and hidden at first.
        QCOMPARE(panel1->x(), (screenWidth - panel1->width()) / 2);
        QCOMPARE(panel1->y(), first->y());
        QCOMPARE(panel2->geometry(), panel1->geometry());
        QVERIFY(panel1->geometry().bottom() < info->y());
        for (QWidget *panel : {panel1, panel2})
            for (QLabel *line : panel->findChildren<QLabel *>())
                QVERIFY(panel->rect().contains(line->geometry()));
        QVERIFY(panel1->isHidden());
        QVERIFY(panel2->isHidden());
    }

    void missingPicturesLeaveTheirPlacesEmpty()
    {
        // With no pictures installed, every picture label is left empty. The info icon keeps its
        // 64×64 place and still opens its panel, and no message is recorded.
        AboutBox form(*s);
        for (const char *name : {"Image1", "Image2", "Image3", "Image4", "Image5", "Image6"}) {
            FIND_CONTROL(QLabel, pic, &form, QString::fromLatin1(name));
            QVERIFY(pic->pixmap().isNull());
        }
        FIND_CONTROL(QWidget, info, &form, "Image2");
        FIND_CONTROL(QWidget, infoPanel, &form, "Panel1");
        QCOMPARE(info->size(), QSize(64, 64));
        QVERIFY(msgs->recorded.entries.empty());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(info, Qt::LeftButton);
        QVERIFY(infoPanel->isVisible());
    }

    void programFolderPicturesComeFirst()
    {
        installPictures();
        // A 48×40 picture in the program folder takes precedence over the 64×64 one in the data
        // folder; help exists only in the data folder and keeps 64×64.
        picture(QStringLiteral("pc/BILD/OMINFO.BMP"), {48, 40});
        AboutBox form(*s);
        FIND_CONTROL(QWidget, info, &form, "Image2");
        FIND_CONTROL(QWidget, help, &form, "Image3");
        QCOMPARE(info->size(), QSize(48, 40));
        QCOMPARE(help->size(), QSize(64, 64));
    }

    // Not a check: the about box on the built material, for a person to look at.
    void screenshots()
    {
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("set VISTRA_SCREENSHOT_DIR to write screenshots");
        for (const QSize size : kScreenSizes) {
            platform::setScreenOverride(size);
            ProgramState state;
            QVERIFY(startOnBuiltMaterial(state));
            MainForm main(state);
            AboutBox form(state);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            // %4 is left open for a suffix: nothing for the plain box, "-project" and "-support"
            // after toggling each panel in turn.
            const QString name = QStringLiteral("%1/about-%2x%3%4.png").arg(dir).arg(size.width()).arg(size.height());
            QVERIFY(form.grab().save(name.arg(QString())));
            form.toggleProjectPanel();
            QVERIFY(form.grab().save(name.arg(QStringLiteral("-project"))));
            form.toggleSupportPanel();
            QVERIFY(form.grab().save(name.arg(QStringLiteral("-support"))));
        }
    }
};

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
