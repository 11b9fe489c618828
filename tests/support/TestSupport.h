#pragma once
// Helpers shared by the tests: the fixture most test classes start from,
// fixture folders, guards that install a stand-in for one of the program's
// seams for the life of a scope, and finding a form's controls.
#include "app/Configuration.h"
#include "core/ProgramState.h"
#include "app/Startup.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/Printing.h"
#include "platform/Screen.h"
#include "platform/Sound.h"
#include "services/Cp1252.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QSize>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <sys/resource.h>

// Records every message box for the life of a test.
class MessageRecorder
{
public:
    MessageRecorder() { previous_ = platform::setMessages(&recorded); }
    ~MessageRecorder()
    {
        // Only undo our own installation: a newer recorder may have replaced it.
        platform::Messages *current = platform::setMessages(previous_);
        if (current != &recorded)
            platform::setMessages(current);
    }
    platform::RecordedMessages recorded;

private:
    platform::Messages *previous_ = nullptr;
};

// A stand-in for the printer seam for the life of a scope; the previous one
// comes back also when a check fails half-way and returns early.
class PrintingStandIn
{
public:
    explicit PrintingStandIn(platform::Printing *p) : previous_(platform::setPrinting(p)) {}
    ~PrintingStandIn() { platform::setPrinting(previous_); }
    PrintingStandIn(const PrintingStandIn &) = delete;
    PrintingStandIn &operator=(const PrintingStandIn &) = delete;

private:
    platform::Printing *previous_;
};

// A modal runner for the life of a scope (forms shown, not run in their own
// loop); exec() again afterwards, whatever happened in between.
class ModalRunnerStandIn
{
public:
    explicit ModalRunnerStandIn(std::function<void(QDialog *)> runner) { platform::setModalRunner(std::move(runner)); }
    ~ModalRunnerStandIn() { platform::setModalRunner({}); }
    ModalRunnerStandIn(const ModalRunnerStandIn &) = delete;
    ModalRunnerStandIn &operator=(const ModalRunnerStandIn &) = delete;
};

// The screen forms see, `size` (an empty size: the real screen), for the life
// of a scope; the screen before comes back afterwards.
class ScreenOverride
{
public:
    explicit ScreenOverride(const QSize &size)
        : previous_(platform::hasScreenOverride() ? platform::screenSize() : QSize())
    {
        platform::setScreenOverride(size);
    }
    ~ScreenOverride() { platform::setScreenOverride(previous_); }
    ScreenOverride(const ScreenOverride &) = delete;
    ScreenOverride &operator=(const ScreenOverride &) = delete;

private:
    QSize previous_;
};

// A stand-in for the sound player for the life of a scope; the player before
// comes back afterwards.
class SoundStandIn
{
public:
    explicit SoundStandIn(platform::Sound *sound) : previous_(platform::setSound(sound)) {}
    ~SoundStandIn() { platform::setSound(previous_); }
    SoundStandIn(const SoundStandIn &) = delete;
    SoundStandIn &operator=(const SoundStandIn &) = delete;

private:
    platform::Sound *previous_;
};

// A sound player that plays nothing and keeps the paths it was given, and
// counts the stops: the tests of the forms that play sounds.
class PlayedSounds : public platform::Sound
{
public:
    bool play(const QString &path) override
    {
        played << path;
        return true;
    }
    void stop() override { ++stops; }
    void close() override {}
    QString errorText() const override { return {}; }
    void setErrorHandler(std::function<void(const QString &)>) override {}
    QStringList played;
    int stops = 0;
};

// A clock stopped at `t` for the life of a scope; the real time afterwards.
class FixedNow
{
public:
    explicit FixedNow(const QDateTime &t) { platform::setFixedNow(t); }
    ~FixedNow() { platform::setFixedNow(std::nullopt); }
    FixedNow(const FixedNow &) = delete;
    FixedNow &operator=(const FixedNow &) = delete;
};

// The games' steady clock moved by hand for the life of a scope.
class SteppedClock
{
public:
    SteppedClock() { platform::setSteppedClock(true); }
    ~SteppedClock() { platform::setSteppedClock(false); }
    SteppedClock(const SteppedClock &) = delete;
    SteppedClock &operator=(const SteppedClock &) = delete;
    void step(qint64 ms) { platform::stepSteadyMs(ms); }
};

// The random generator seeded with `seed` for the life of a scope; seeded
// from the clock again afterwards.
class FixedSeed
{
public:
    explicit FixedSeed(std::uint32_t seed) { platform::setFixedSeed(seed); }
    ~FixedSeed() { platform::setFixedSeed(std::nullopt); }
    FixedSeed(const FixedSeed &) = delete;
    FixedSeed &operator=(const FixedSeed &) = delete;
};

// The size a file may grow to, lowered for the life of a scope: a stand-in for
// a full disk that needs no special file system. Writes past it fail with EFBIG.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lower = saved_;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit saved_{};
};

// A throw-away installation: programFolder with the given sub-folders.
struct FixtureTree
{
    QTemporaryDir dir;

    QString path(const QString &rel = {}) const { return rel.isEmpty() ? dir.path() : dir.path() + QLatin1Char('/') + rel; }

    // Writes `lines` (CR LF, Windows-1252) to rel.
    void writeLines(const QString &rel, const QStringList &lines) const
    {
        QByteArray bytes;
        for (const QString &l : lines)
            bytes += cp1252::encode(l) + "\r\n";
        writeBytes(rel, bytes);
    }
    void writeBytes(const QString &rel, const QByteArray &bytes) const
    {
        const QString p = path(rel);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
};

// What most test classes start every test function from: a fresh
// ProgramState `s`, every message box recorded in `msgs`, an empty
// throw-away installation `tree`, and the real screen. A test class derives
// from it beside QObject and calls freshFixture() first in init(). The
// fixture of the test function before goes first, and with it every stand-in
// it holds, so nothing of one test function reaches the next however it
// ended; the last one goes with the test object.
class TestFixture
{
public:
    ~TestFixture() { dropFixture(); }

protected:
    void freshFixture()
    {
        dropFixture();
        screen_.emplace(QSize());
        tree = std::make_unique<FixtureTree>();
        msgs = std::make_unique<MessageRecorder>();
        s = std::make_unique<ProgramState>();
    }

    // Every print of this test function becomes a PDF file in a folder of
    // its own (the printer's folder()), without a dialog, through a stand-in
    // of type P that lives as long as the fixture.
    template <class P = platform::PdfPrinting>
    P *printToPdf()
    {
        printingStandIn_.reset();
        auto printing = std::make_unique<P>(pdfFolder_.emplace().path());
        P *p = printing.get();
        pdfPrinting_ = std::move(printing);
        printingStandIn_.emplace(p);
        return p;
    }

    std::unique_ptr<FixtureTree> tree;
    std::unique_ptr<MessageRecorder> msgs;
    std::unique_ptr<ProgramState> s;

private:
    // The stand-ins go before what they stand for, and the state before them.
    void dropFixture()
    {
        s.reset();
        msgs.reset();
        printingStandIn_.reset();
        pdfPrinting_.reset();
        pdfFolder_.reset();
        tree.reset();
        screen_.reset();
    }

    // platform::setScreenOverride() within a test function is undone with the fixture.
    std::optional<ScreenOverride> screen_;
    std::optional<QTemporaryDir> pdfFolder_;
    std::unique_ptr<platform::Printing> pdfPrinting_;
    std::optional<PrintingStandIn> printingStandIn_;
};

// The control `name` of type T below `parent` (every control has its name as
// objectName), or nullptr when there is none.
template <class T = QWidget>
T *findControl(const QObject *parent, const QString &name)
{
    return parent ? parent->findChild<T *>(name) : nullptr;
}

// Why a control could not be found, for the failure message.
inline QByteArray missingControlText(const QObject *parent, const QString &name, const char *type)
{
    const QString where = !parent ? QStringLiteral("(no form)")
                                  : QString::fromLatin1(parent->metaObject()->className()) + QLatin1Char(' ') + parent->objectName();
    return QStringLiteral("%1 has no %2 named %3").arg(where.trimmed(), QString::fromLatin1(type), name).toUtf8();
}

// Declares `var`, the control `name` of type T below `parent`. A form without
// it fails the test function here, naming the control, instead of crashing
// further on. (A macro: only the test function itself can stop on a failure.)
#define FIND_CONTROL(T, var, parent, name)                                                                             \
    T *const var = findControl<T>((parent), (name));                                                                   \
    QVERIFY2(var, missingControlText((parent), (name), #T).constData())

// What a dark desktop theme hands every program (as Breeze Dark or
// Adwaita-dark do): light text on dark grey.
inline QPalette darkDesktopPalette()
{
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::WindowText, text);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::AlternateBase, window);
        p.setColor(g, QPalette::Text, text);
        p.setColor(g, QPalette::Button, window);
        p.setColor(g, QPalette::ButtonText, text);
        p.setColor(g, QPalette::Highlight, QColor(61, 174, 233));
        p.setColor(g, QPalette::HighlightedText, Qt::white);
        p.setColor(g, QPalette::ToolTipBase, window);
        p.setColor(g, QPalette::ToolTipText, text);
        p.setColor(g, QPalette::PlaceholderText, QColor(140, 140, 140));
        p.setColor(g, QPalette::Light, QColor(80, 80, 80));
        p.setColor(g, QPalette::Mid, QColor(40, 40, 40));
        p.setColor(g, QPalette::Dark, QColor(20, 20, 20));
    }
    return p;
}

// The desktop's theme, light or dark, then the program's look over it, as
// at the program's start.
inline void startUnderDesktopTheme(bool dark)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(dark ? darkDesktopPalette() : QApplication::style()->standardPalette());
    app::setUpApplication();
}

// Screenshots are for a person to look at: the folder they go to, made when
// asked for, or empty when VISTRA_SCREENSHOT_DIR is not set. They show the
// program's look as a pupil sees it, over a light desktop theme or, with
// VISTRA_SCREENSHOT_DARK=1, a dark one.
inline QString screenshotFolder()
{
    const QString dir = qEnvironmentVariable("VISTRA_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            startUnderDesktopTheme(qEnvironmentVariableIntValue("VISTRA_SCREENSHOT_DARK") != 0);
    }
    return dir;
}

// The screens every form is looked at on: the three of the design's shape,
// and the wide screens most schools have today.
inline const QList<QSize> kScreenSizes{QSize(640, 480), QSize(800, 600), QSize(1024, 768),
                                       QSize(1366, 768), QSize(1920, 1080)};

// The screens of schools today whose shape is not the design's: wide, 5:4
// and a small netbook. Every form must lie wholly on them.
inline const QList<QSize> kOtherShapeScreens{QSize(1366, 768), QSize(1920, 1080), QSize(1600, 900),
                                             QSize(1920, 1200), QSize(1280, 1024), QSize(1024, 600)};

// A run's start on the material built in this tree.
inline bool startOnBuiltMaterial(ProgramState &s)
{
    return app::initialiseProgramState(s, config::IniFile::load(QStringLiteral(VISTRA_BIN_DIR "/Brlconf.Ini")));
}

// A "screen" column with a row for each of the three screens.
inline void addScreenRows(const QList<QSize> &sizes = kScreenSizes)
{
    QTest::addColumn<QSize>("screen");
    for (const QSize &size : sizes)
        QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()))) << size;
}

// Every button below `window` that lies partly or wholly off a screen of
// `screen`'s size, by name, for a failure message; `window` stands at `origin`.
inline QStringList buttonsOffScreen(const QWidget *window, const QSize &screen, const QPoint &origin)
{
    QStringList off;
    for (const QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        const QRect onScreen(origin + b->mapTo(window, QPoint(0, 0)), b->size());
        if (!QRect(QPoint(0, 0), screen).contains(onScreen))
            off << b->objectName() + QLatin1Char(' ') + b->text();
    }
    return off;
}
