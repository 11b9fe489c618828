/*
 * Tests the main menu form against a fixture folder tree. install() lays out data, pictures and
 * result folders under `tree`. start() then sets a screen override, builds a fresh ProgramState
 * from an ini pointing into that tree, and constructs a MainForm. The tests read the results back
 * through the fixture's `s`, `tree` and `msgs`: layout and scaling, the menu buttons and pictures,
 * and the messages recorded while the form starts. init() resets the fixture before each test, so
 * every test begins with an empty tree and no recorded messages.
 */
#include "TestSupport.h"
#include "app/Configuration.h"
#include "app/Startup.h"
#include "app/MainForm.h"
#include "controls/Look.h"
#include "platform/FormScaling.h"
#include "platform/Screen.h"
#include "services/FileLocation.h"
#include "services/Pictures.h"
#include "services/TextLayout.h"

#include <QFrame>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QProcess>
#include <QtTest>
#include <unistd.h>

class TestMainForm : public QObject, public TestFixture
{
    Q_OBJECT

    // An installation with pictures at every size, and writable result folders.
    void install(bool withPictures = true)
    {
        tree->writeLines(QStringLiteral("pc/DATA/BRL31021.DAT"), {QStringLiteral("I like <> music.")});
        // The score and diag folders are the ones start() writes into the ini; pc/RESULTAT is the
        // folder the diagnosis results fall back to when the diagnosis folder cannot be written.
        QDir().mkpath(tree->path(QStringLiteral("score")));
        QDir().mkpath(tree->path(QStringLiteral("diag")));
        QDir().mkpath(tree->path(QStringLiteral("pc/RESULTAT")));
        if (withPictures) {
            // One picture size per prefix; picturesBySize expects a 700-wide screen to get BRLL at
            // 180x124, 800 to get BRLM and 900 to get BRLS.
            const struct { const char *prefix; QSize size; } kinds[] = {
                {"BRLL", {180, 124}}, {"BRLM", {225, 160}}, {"BRLS", {290, 215}}};
            for (const auto &k : kinds)
                for (int n = 1; n <= 26; ++n) {
                    QImage img(k.size, QImage::Format_RGB32);
                    // The hue steps by 13 per picture, so picture 1 gets hue 13 and picture 26
                    // gets 338; all stay below 360 and each picture has its own colour.
                    img.fill(QColor::fromHsv(n * 13, 200, 200));
                    // Numbers are zero-padded to three digits: prefix BRLM with n = 7 gives
                    // cd/bild/BRLM007.bmp.
                    const QString rel = QStringLiteral("cd/bild/%1%2.bmp").arg(QLatin1String(k.prefix)).arg(n, 3, 10, QLatin1Char('0'));
                    QDir().mkpath(QFileInfo(tree->path(rel)).path());
                    img.save(tree->path(rel), "BMP");
                }
        }
    }

    std::unique_ptr<MainForm> start(const QSize &screen, const QByteArray &extraIni = {})
    {
        // The screen override is set before the state is built, so initialiseProgramState and the
        // form both measure this size.
        platform::setScreenOverride(screen);
        // A new ProgramState on every call, so nothing carries over from an earlier start() in the
        // same test.
        s = std::make_unique<ProgramState>();
        QByteArray ini = "[Path]\nBrlPCPath=" + tree->path(QStringLiteral("pc")).toUtf8()
            + "\nBrlCDPath=" + tree->path(QStringLiteral("cd")).toUtf8()
            + "\nBrlScoreDirectory=" + tree->path(QStringLiteral("score")).toUtf8() + "\n";
        // A non-empty extraIni takes the place of the whole BrlDiagnosPath line, e.g.
        // "BrlDiagnosPath=/proc\n", so the caller chooses the diagnosis folder.
        ini += extraIni.isEmpty() ? "BrlDiagnosPath=" + tree->path(QStringLiteral("diag")).toUtf8() + "\n" : extraIni;
        // Returns nullptr when the state cannot be initialised; callers check the result with
        // QVERIFY(form).
        if (!app::initialiseProgramState(*s, config::IniFile::parse(ini)))
            return nullptr;
        return std::make_unique<MainForm>(*s);
    }

private slots:
    void init() { freshFixture(); }

    void scalePercent_data()
    {
        QTest::addColumn<int>("letters");
        QTest::addColumn<int>("percent");
        // 51 letters is the design width and gives 100 percent; 52 gives 102 (52/51 ≈ 1.02) and 47
        // gives 92 (47/51 ≈ 0.92), while 49 (≈ 96) is close enough to stay at 100.
        QTest::newRow("51 letters: design size") << 51 << 100;
        QTest::newRow("49 letters: 96 is close enough") << 49 << 100;
        QTest::newRow("52 letters") << 52 << 102;
        QTest::newRow("47 letters") << 47 << 92;
    }
    void scalePercent()
    {
        QFETCH(int, letters);
        QFETCH(int, percent);
        QCOMPARE(scalePercentFor(letters), percent);
    }

    void theScreenIsMeasuredAndTheFormScaled_data()
    {
        addScreenRows();
    }
    void theScreenIsMeasuredAndTheFormScaled()
    {
        QFETCH(QSize, screen);
        install();
        auto form = start(screen);
        QVERIFY(form);
        // Bold 19-pixel Arial, the font whose letter count is compared with scalePercentFor().
        const QFont a19 = [] { QFont f(QStringLiteral("Arial")); f.setPixelSize(19); f.setBold(true); return f; }();
        int n = 0;
        // Measured on the design's 4:3 part: a wide screen scales by its height.
        while (services::textWidth(a19, QString(n, QLatin1Char('A'))) < platform::designRect(screen).width())
            ++n;
        // n ends as the smallest count of A's whose width reaches the design width, which is the
        // count the program is expected to have measured.
        QCOMPARE(int(s->scalePercent), scalePercentFor(n));
        // The margin unit is the pixel width of one bold 12-point "L".
        QCOMPARE(int(s->marginUnit), services::textWidth(services::boldArial(12), QStringLiteral("L")));
        FIND_CONTROL(QFrame, panel, form.get(), "Panel1");
        // The menu panel's design width of 301 is scaled by the same percent as everything else.
        QCOMPARE(panel->width(), platform::scaled(301, s->scalePercent));
        // The menu panel stands in the middle, under the credit strip.
        QCOMPARE(panel->x(), (screen.width() - panel->width()) / 2);
        FIND_CONTROL(QLabel, strip, form.get(), "Panel9");
        QVERIFY(panel->y() > strip->height());
        QVERIFY(panel->geometry().bottom() < screen.height());
        QCOMPARE(strip->width(), screen.width());
    }

    void elevenButtonsInOrder()
    {
        install();
        auto form = start({800, 600});
        QVERIFY(form);
        const QStringList captions = {"Storbritannien", "Dina ord", "Grammatik", "Skriva", "Lyssna - skriva",
                                      QString::fromUtf8("Läsa"), QString::fromUtf8("Göra arbetsblad"), "Diagnos",
                                      "Manual", "Om Vistra", "Avsluta"};
        // Object names do not follow screen order: the eighth button, Diagnos, is Button11, and
        // Button8 to Button10 follow it.
        const QStringList names = {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6",
                                   "Button7", "Button11", "Button8", "Button9", "Button10"};
        // Starting at -1 lets the first button sit at y = 0; each later button must be strictly
        // lower than the one before.
        int lastY = -1;
        for (int i = 0; i < 11; ++i) {
            QPushButton *b = form->menuButtons()[static_cast<std::size_t>(i)];
            QCOMPARE(b->text(), captions[i]);
            QCOMPARE(b->objectName(), names[i]);
            QVERIFY(b->y() > lastY);
            lastY = b->y();
        }
        FIND_CONTROL(QLabel, title, form.get(), "Label1");
        FIND_CONTROL(QWidget, shape, form.get(), "Shape1");
        FIND_CONTROL(QLabel, worksheetNote, form.get(), "Label2");
        QCOMPARE(title->text(), QStringLiteral("Vistra"));
        // At start the shape and the worksheet note are hidden, and no message has been recorded.
        QVERIFY(!shape->isVisible());
        QVERIFY(!worksheetNote->isVisible());
        QVERIFY(msgs->recorded.entries.empty());
    }

    void escapeAndQuitEndTheProgram_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("Avsluta") << false;
    }
    void escapeAndQuitEndTheProgram()
    {
        QFETCH(bool, byEscape);
        install();
        auto form = start({800, 600});
        QVERIFY(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Escape goes to the form itself; the other row clicks index 10, the Avsluta button.
        if (byEscape)
            QTest::keyClick(form.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(form->menuButtons()[10], Qt::LeftButton);
        QVERIFY(!form->isVisible());
    }

    void folderMessages_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("expected"); // "%T" stands for the fixture folder
        // The empty score path is inserted into the message as is, hence the two spaces in
        // "Katalogen  finns inte.".
        QTest::newRow("empty score folder")
            << QByteArray("BrlScoreDirectory=\nBrlDiagnosPath=%T/diag\n")
            << QStringList{QString::fromUtf8("Katalogen  finns inte.\nIngen inställningsfil (Brlconf.Ini) hittades.")};
        QTest::newRow("missing diagnosis folder")
            << QByteArray("BrlDiagnosPath=%T/nowhere\n")
            << QStringList{QString::fromUtf8("Katalogen %T/nowhere finns inte.\nIngen inställningsfil (Brlconf.Ini) hittades.")};
    }
    void folderMessages()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, expected);
        install(false);
        const QByteArray root = tree->path().toUtf8();
        // %T in the ini becomes the fixture root, so the paths point into this test's tree.
        ini.replace("%T", root);
        // The ini's first key wins, so these come before the fixture's own.
        platform::setScreenOverride({800, 600});
        s = std::make_unique<ProgramState>();
        QByteArray full = "[Path]\n" + ini + "BrlPCPath=" + root + "/pc\nBrlScoreDirectory=" + root + "/score\n";
        QVERIFY(app::initialiseProgramState(*s, config::IniFile::parse(full)));
        MainForm form(*s);
        QStringList want;
        // The loop takes each text by value, so replace() changes a copy; the folder is given in
        // native separators, as the messages name it.
        for (QString e : expected)
            want << QDir::toNativeSeparators(e.replace(QStringLiteral("%T"), tree->path()));
        // The messages are recorded while the MainForm is built and are compared in order.
        QCOMPARE(msgs->recorded.texts(), want);
    }

    void writeProtectedDiagnosisFolderIsToldOnce()
    {
        install(false);
        // Root may write anywhere it has permissions for, but not into /proc.
        QString locked = tree->path(QStringLiteral("locked"));
        if (geteuid() == 0) {
            locked = QStringLiteral("/proc");
        } else {
            QDir().mkpath(locked);
            // Read and execute only: the owner may list the folder but not create files in it.
            QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        // Writable again afterwards, also when a check fails, so that the fixture folder can go.
        const auto unlock = qScopeGuard([&] {
            if (geteuid() != 0)
                QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        // The locked folder is the diagnosis path; start() adds no other BrlDiagnosPath line.
        auto form = start({800, 600}, "BrlDiagnosPath=" + locked.toUtf8() + "\n");
        QVERIFY(form);
        const QString fallback = tree->path(QStringLiteral("pc/RESULTAT"));
        // Told once, at start, in words a pupil understands; the program's own folder is not named.
        const QStringList said = msgs->recorded.texts();
        // Exactly one message, even though the folder is probed at start.
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].startsWith(QString::fromUtf8("Diagnosresultat kan inte sparas på den här datorn med ditt konto: mappen ")
                                    + QDir::toNativeSeparators(locked)),
                 qPrintable(said[0]));
        QVERIFY2(said[0].contains(QString::fromUtf8("lägga till ditt konto i gruppen")), qPrintable(said[0]));
        QVERIFY(!said[0].contains(QDir::toNativeSeparators(fallback)));
        // Results go to pc/RESULTAT instead, and the check below finds no file left there.
        QCOMPARE(s->diagnosisFolder, fallback);
        QCOMPARE(QDir(fallback).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A full disk is told as a full disk, not as a folder the pupil may not write.
    void aFullResultsDiskIsToldAsSuch()
    {
        install(false);
        if (geteuid() != 0)
            QSKIP("mounting a small file system needs root (CI runs the tests as root)");
        const QString small = tree->path(QStringLiteral("small"));
        QDir().mkpath(small);
        // A 16 KB tmpfs mounted on the fixture folder gives a disk that fills quickly; mount needs
        // root, hence the skip above.
        if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                         QStringLiteral("size=16k"), QStringLiteral("tmpfs"), small})
            != 0)
            QSKIP("this machine cannot mount a tmpfs");
        // Unmounts even when a check fails, so the fixture folder can be removed.
        const auto unmount = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {small}); });
        QFile filler(small + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // Writes 4096-byte blocks until a write comes up short or a flush fails, that is until the
        // file system is full; the loop has no body.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        auto form = start({800, 600}, "BrlDiagnosPath=" + small.toUtf8() + "\n");
        QVERIFY(form);
        const QStringList said = msgs->recorded.texts();
        QCOMPARE(said.size(), 1);
        // The message names the full disk and the folder on it, not a missing permission.
        QVERIFY2(said[0].contains(QString::fromUtf8("ligger är full")), qPrintable(said[0]));
        QVERIFY2(said[0].contains(QDir::toNativeSeparators(small)), qPrintable(said[0]));
    }

    // The probe touches no file of the folder and leaves none behind; a file
    // that happens to bear a fixed probe name stays.
    void probeFileIsNeverLeftBehind()
    {
        install(false);
        const QString diag = tree->path(QStringLiteral("diag"));
        // A file that happens to carry the name temp.$$$ is placed in the folder first.
        QFile own(diag + QStringLiteral("/temp.$$$"));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("a pupil's file");
        own.close();
        QVERIFY(!files::folderIsWriteProtected(diag));
        // After the probe the folder holds exactly the one file it had before.
        QCOMPARE(QDir(diag).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("temp.$$$")});
        // A folder that does not exist counts as write-protected.
        QVERIFY(files::folderIsWriteProtected(tree->path(QStringLiteral("no-such-folder"))));
    }

    // A folder on a full disk takes no result: it counts as write-protected.
    // (A lowered file size limit stands in for the full disk.)
    void aFullDiskIsWriteProtected()
    {
        install(false);
        const QString diag = tree->path(QStringLiteral("diag"));
        bool protectedWhenFull = false;
        {
            // The limit applies only inside this block, so the folder listing below runs without
            // it.
            const FileSizeLimit full(0);
            protectedWhenFull = files::folderIsWriteProtected(diag);
        }
        QVERIFY(protectedWhenFull);
        QCOMPARE(QDir(diag).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void picturesBySize_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QSize>("pictureSize");
        QTest::newRow("700 wide") << QSize(700, 525) << "BRLL" << QSize(180, 124);
        QTest::newRow("800 wide") << QSize(800, 600) << "BRLM" << QSize(225, 160);
        QTest::newRow("900 wide") << QSize(900, 675) << "BRLS" << QSize(290, 215);
    }
    void picturesBySize()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, prefix);
        QFETCH(QSize, pictureSize);
        install();
        auto form = start(screen);
        QVERIFY(form);
        // Index 5 is the last of the six menu pictures; picturePath holds its name in the form
        // /BILD/<prefix><number>.BMP, e.g. /BILD/BRLM012.BMP for picture 12.
        const int last = s->menuPictureNumbers[5];
        QCOMPARE(s->picturePath, QDir::toNativeSeparators(QStringLiteral("/BILD/%1%2.BMP").arg(prefix).arg(last, 3, 10, QLatin1Char('0'))));
        // The six numbers must all differ: no picture appears twice on the menu.
        QSet<int> numbers(s->menuPictureNumbers.begin(), s->menuPictureNumbers.end());
        QCOMPARE(numbers.size(), 6);
        FIND_CONTROL(QFrame, panel, form.get(), "Panel1");
        const char *names[] = {"BildImage11", "BildImage12", "BildImage13", "BildImage21", "BildImage22", "BildImage23"};
        for (int i = 0; i < 6; ++i) {
            FIND_CONTROL(QLabel, pic, form.get(), names[i]);
            QCOMPARE(pic->size(), pictureSize);
            QVERIFY(!pic->isHidden());
            // The first three pictures end exactly at the panel's left edge; the last three start
            // at its right edge.
            if (i < 3)
                QCOMPARE(pic->x() + pic->width(), panel->x()); // flush against the menu
            else
                QCOMPARE(pic->x(), panel->x() + panel->width());
        }
        // The next picture handed out is the seventh of the run's order.
        QCOMPARE(s->pictureCursor, 7);
    }

    void missingPicturesAreHiddenWithoutAMessage()
    {
        install(false);
        auto form = start({800, 600});
        QVERIFY(form);
        // The first and the last of the six pictures are checked; install(false) wrote no pictures
        // at all.
        for (const char *name : {"BildImage11", "BildImage23"}) {
            FIND_CONTROL(QLabel, pic, form.get(), name);
            QVERIFY(pic->isHidden());
        }
        QVERIFY(msgs->recorded.entries.empty());
    }

    void captionAppearsOnMouseMove()
    {
        install();
        auto form = start({800, 600});
        QVERIFY(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        FIND_CONTROL(QLabel, captionLine1, form.get(), "Label3");
        QVERIFY(!captionLine1->isVisible());
        FIND_CONTROL(QLabel, pic, form.get(), "BildImage22");
        // The move event is sent straight to the picture at local point (10, 10); BildImage22 is
        // the fifth picture, hence menuPictureNumbers[4] below.
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), pic->mapToGlobal(QPointF(10, 10)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pic, &move);
        QVERIFY(captionLine1->isVisible());
        const QString caption = services::pictureCaptionText(*s, s->menuPictureNumbers[4], 800, services::CaptionTable::MainMenu);
        FIND_CONTROL(QLabel, captionLine2, form.get(), "Label4");
        // A long caption wraps onto Label4, and the two lines are joined with a space before
        // comparing.
        const QString shown = captionLine2->isVisible() ? captionLine1->text() + QLatin1Char(' ') + captionLine2->text() : captionLine1->text();
        QCOMPARE(shown, caption);
        // The first caption line starts right below the picture.
        QCOMPARE(captionLine1->y(), pic->y() + pic->height());
    }

    // The button the keyboard is on stands out as plainly as the exercise
    // bar's: its whole face changes colour, not a thin line on the navy, and
    // the caption stays readable on it.
    void theFocusedMenuButtonStandsOut()
    {
        install();
        auto form = start({1024, 768});
        QVERIFY(form);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The face colour is the most common exact pixel colour inside a 4-pixel inset, which
        // leaves out the border drawn around the button.
        auto faceOf = [](QPushButton *b) {
            const QImage img = b->grab().toImage();
            QHash<QRgb, int> counts;
            for (int y = 4; y < img.height() - 4; ++y)
                for (int x = 4; x < img.width() - 4; ++x)
                    ++counts[img.pixel(x, y)];
            QRgb most = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                if (it.value() > counts.value(most))
                    most = it.key();
            return QColor::fromRgb(most);
        };
        QPushButton *focused = form->menuButtons()[1];
        QPushButton *other = form->menuButtons()[2];
        focused->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(focused->hasFocus());
        const QColor on = faceOf(focused), off = faceOf(other);
        // A grey face beside a strongly coloured one: a change no eye misses.
        QVERIFY2(on.hsvSaturation() >= off.hsvSaturation() + 100,
                 qPrintable(on.name() + QStringLiteral(" / ") + off.name()));
        // The caption's ButtonText colour must reach 4.5:1 against the focused face.
        QVERIFY(look::contrastRatio(on, focused->palette().color(QPalette::ButtonText)) >= 4.5);
        // The ring moves with the keyboard.
        QTest::keyClick(form.get(), Qt::Key_Down);
        QTRY_VERIFY(other->hasFocus());
        QTRY_VERIFY2(faceOf(other).hsvSaturation() >= off.hsvSaturation() + 100, qPrintable(faceOf(other).name()));
        // Once the focus has moved on, the first button's face returns to exactly the unfocused
        // colour.
        QTRY_COMPARE(faceOf(focused), off);
    }

    // Not a check: pictures of the main menu on the built material, for a person to look at.
    void screenshots()
    {
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("set VISTRA_SCREENSHOT_DIR to write screenshots");
        // One picture per screen size, each from a fresh state started on the built material.
        for (const QSize size : kScreenSizes) {
            platform::setScreenOverride(size);
            s = std::make_unique<ProgramState>();
            QVERIFY(startOnBuiltMaterial(*s));
            MainForm form(*s);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.showPictureCaption(0);
            form.showPictureCaption(3);
            // Named by size, e.g. mainmenu-1024x768.png in the screenshot folder.
            QVERIFY(form.grab().save(QStringLiteral("%1/mainmenu-%2x%3.png").arg(dir).arg(size.width()).arg(size.height())));
        }
    }
};

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
