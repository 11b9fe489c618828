#pragma once
// Helpers shared by the tests: fixture folders and the message recorder.
#include "app/Configuration.h"
#include "core/ProgramState.h"
#include "app/Startup.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/Printing.h"
#include "services/Cp1252.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QSize>
#include <functional>
#include <memory>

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

// A throw-away installation: ProgramFolder with the given sub-folders.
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

// Screenshots are for a person to look at: the folder they go to, made when
// asked for, or empty when VISTRA_SCREENSHOT_DIR is not set.
inline QString screenshotFolder()
{
    const QString dir = qEnvironmentVariable("VISTRA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QDir().mkpath(dir);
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
