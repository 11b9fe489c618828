// A save that waits for another computer's lock on a shared file, with the
// program's own notice installed as at start: the window keeps painting and
// its timers run, a notice says what the save waits for and goes when the
// wait is over, and keys pressed meanwhile wait until the save is done, so
// that they cannot start a second save in the middle of the first. The keys
// come from the X server (XTEST) and are checked in the xcb run only.
#include "TestSupport.h"
#include "app/Startup.h"
#include "services/SharedFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLibrary>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using services::SharedFile;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString appendByte(SharedFile &file)
{
    return file.change([](const SharedFile::Contents &c) -> std::optional<QByteArray> { return c.bytes + "x"; });
}

QLabel *shownNotice()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("LockWaitNotice") && w->isVisible())
            return qobject_cast<QLabel *>(w);
    return nullptr;
}

// A window that counts how often it is painted.
class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// Key presses made by the X server itself (the XTEST extension), as a pupil's
// keyboard makes them; the libraries are loaded by name, so that the tests
// need no X development files. Works only on the xcb platform.
class XServerKeys
{
public:
    XServerKeys()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        x11_.setFileNameAndVersion(QStringLiteral("X11"), 6);
        xtst_.setFileNameAndVersion(QStringLiteral("Xtst"), 6);
        open_ = reinterpret_cast<OpenDisplay>(x11_.resolve("XOpenDisplay"));
        close_ = reinterpret_cast<CloseDisplay>(x11_.resolve("XCloseDisplay"));
        flush_ = reinterpret_cast<Flush>(x11_.resolve("XFlush"));
        keycode_ = reinterpret_cast<KeysymToKeycode>(x11_.resolve("XKeysymToKeycode"));
        fake_ = reinterpret_cast<FakeKeyEvent>(xtst_.resolve("XTestFakeKeyEvent"));
        if (open_ && close_ && flush_ && keycode_ && fake_)
            display_ = open_(nullptr);
    }
    ~XServerKeys()
    {
        if (display_)
            close_(display_);
    }
    bool usable() const { return display_ != nullptr; }
    void pressSpace()
    {
        const unsigned char code = keycode_(display_, 0x20 /* XK_space */);
        fake_(display_, code, 1, 0);
        fake_(display_, code, 0, 0);
        flush_(display_);
    }

private:
    using OpenDisplay = void *(*)(const char *);
    using CloseDisplay = int (*)(void *);
    using Flush = int (*)(void *);
    using KeysymToKeycode = unsigned char (*)(void *, unsigned long);
    using FakeKeyEvent = int (*)(void *, unsigned int, int, unsigned long);
    QLibrary x11_, xtst_;
    OpenDisplay open_ = nullptr;
    CloseDisplay close_ = nullptr;
    Flush flush_ = nullptr;
    KeysymToKeycode keycode_ = nullptr;
    FakeKeyEvent fake_ = nullptr;
    void *display_ = nullptr;
};

} // namespace

class TestLockWait : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> dir_;
    QString file() const { return dir_->path() + QStringLiteral("/RDIAG.DIA"); }
    QString lock() const { return file() + QStringLiteral(".lock"); }

private slots:
    void init()
    {
        dir_.emplace();
        QVERIFY(writeFile(file(), "before"));
        // Held by another computer for as long as the test wants.
        QVERIFY(writeFile(lock(), "4242\nvistra\nskolans-dator-17\n"));
        app::installLockWaitNotice();
    }
    void cleanup()
    {
        SharedFile::setWaitHook({});
        dir_.reset();
    }

    void theWindowKeepsPaintingAndSaysWhatItWaitsFor()
    {
        PaintCounter form;
        form.resize(320, 240);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, &form, [&] {
            ++ticks;
            form.update();
        });
        ticker.start(20);
        QString noticeSaid;
        QTimer::singleShot(800, &form, [&] {
            if (QLabel *notice = shownNotice())
                noticeSaid = notice->text();
        });

        SharedFile shared(file());
        shared.setNoun(u8("Diagnosfilen"));
        shared.setLockTimes(1500, 60000);
        const int paintsBefore = form.paints;
        QElapsedTimer took;
        took.start();
        const QString said = appendByte(shared);
        QVERIFY(took.elapsed() >= 1500);
        QVERIFY2(said.contains(u8("är upptagen av en annan dator")), qPrintable(said));
        QVERIFY2(ticks >= 20, qPrintable(QStringLiteral("the timer ran %1 times in 1.5 s").arg(ticks)));
        QVERIFY2(form.paints - paintsBefore >= 10, qPrintable(QStringLiteral("painted %1 times in 1.5 s").arg(form.paints - paintsBefore)));
        QCOMPARE(noticeSaid, u8("Väntar på att en annan dator ska spara klart i RDIAG.DIA …"));
        // Gone with the wait, and the ordinary cursor back.
        QVERIFY(!shownNotice());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(QFile(file()).size(), qint64(6));
    }

    // The other computer lets go after a moment: the save goes through, and a
    // wait that short shows no notice.
    void aShortWaitShowsNothing()
    {
        QWidget form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        bool noticeSeen = false;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, &form, [&] { noticeSeen = noticeSeen || shownNotice(); });
        watcher.start(5);
        QTimer::singleShot(150, &form, [&] { QFile::remove(lock()); });
        SharedFile shared(file());
        shared.setLockTimes(5000, 60000);
        QCOMPARE(appendByte(shared), QString());
        QVERIFY(!noticeSeen);
        QCOMPARE(QFile(file()).size(), qint64(7));
    }

    // The notice over a window of the design's size and a larger one, for a
    // person to look at: the window as it is painted during the wait, with
    // the notice where it stands on the screen.
    void screenshots_data() { addScreenRows({QSize(640, 480), QSize(1024, 768)}); }
    void screenshots()
    {
        QFETCH(QSize, screen);
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("set VISTRA_SCREENSHOT_DIR to write screenshots");
        QWidget form;
        form.setStyleSheet(QStringLiteral("background: #0000FF;"));
        form.setGeometry(QRect(QPoint(0, 0), screen));
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QImage picture;
        QTimer::singleShot(600, &form, [&] {
            QLabel *notice = shownNotice();
            if (!notice)
                return;
            picture = form.grab().toImage();
            QPainter painter(&picture);
            painter.drawPixmap(notice->pos() - form.pos(), notice->grab());
        });
        SharedFile shared(file());
        shared.setLockTimes(900, 60000);
        appendByte(shared);
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QStringLiteral("%1/lockwait-%2x%3.png").arg(dir).arg(screen.width()).arg(screen.height())));
    }

    // A key pressed during the wait is not taken while the save waits, so it
    // cannot start a second save then; it is taken once the save is done.
    void keysWaitUntilTheSaveIsDone()
    {
        XServerKeys keys;
        if (!keys.usable())
            QSKIP("Keys from the X server need the xcb platform (the _xcb run of this test).");
        QWidget form;
        auto *button = new QPushButton(QStringLiteral("Spara"), &form);
        int clicks = 0;
        connect(button, &QPushButton::clicked, &form, [&] { ++clicks; });
        form.resize(300, 200);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        button->setFocus();
        keys.pressSpace();
        if (!QTest::qWaitFor([&] { return clicks == 1; }, 3000))
            QSKIP("This X server does not give the window the keyboard.");

        QTimer::singleShot(400, &form, [&] { keys.pressSpace(); });
        int clicksDuringTheWait = -1;
        SharedFile shared(file());
        shared.setLockTimes(1200, 60000);
        shared.change([&](const SharedFile::Contents &) -> std::optional<QByteArray> { return std::nullopt; });
        clicksDuringTheWait = clicks;
        QCOMPARE(clicksDuringTheWait, 1);
        QTRY_COMPARE_WITH_TIMEOUT(clicks, 2, 3000);
    }
};

QTEST_MAIN(TestLockWait)
#include "tst_lockwait.moc"
