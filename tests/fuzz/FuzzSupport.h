#pragma once
// What every fuzz target shares: Qt started once and without a screen,
// message boxes that are only recorded, a throw-away installation folder and
// a fixed random seed, so that an input does the same thing every time.
#include "core/ProgramState.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz {

// Messages are kept for the input that is running, and dropped after it.
inline platform::RecordedMessages &messages()
{
    static platform::RecordedMessages recorded;
    return recorded;
}

// Qt's own warnings would drown libFuzzer's report; a fatal one still ends the run.
inline void quietQt(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtFatalMsg)
        std::abort();
}

// Starts Qt headless, once per process (from LLVMFuzzerInitialize).
inline void startQt()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQt);
    static int argc = 1;
    static char name[] = "vistra-fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    platform::setFixedSeed(1);
    platform::setMessages(&messages());
}

// A folder for the files an input becomes, made once per process: each
// input writes the files it needs over the last input's.
class Installation
{
public:
    static Installation &get()
    {
        static Installation inst;
        return inst;
    }
    QString path(const QString &rel = {}) const
    {
        return rel.isEmpty() ? dir_.path() : dir_.path() + QLatin1Char('/') + rel;
    }
    void write(const QString &rel, const QByteArray &bytes) const
    {
        const QString p = path(rel);
        QDir().mkpath(QFileInfo(p).path());
        // A new file rather than one cut to nothing: ext4 writes a file cut
        // to nothing out to disk when it is closed, which costs milliseconds.
        QFile::remove(p);
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly))
            std::abort(); // the fuzzing itself is broken, not the program
        f.write(bytes);
    }
    // A fresh state on this installation: both folders here, so that no
    // lookup wanders through the machine's own folders.
    std::unique_ptr<ProgramState> state() const
    {
        auto s = std::make_unique<ProgramState>();
        s->programFolder = path();
        s->dataFolder = path();
        return s;
    }

private:
    Installation() { QDir().mkpath(path(QStringLiteral("DATA"))); }
    QTemporaryDir dir_;
};

inline QByteArray bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Ends the input: the messages it brought are dropped.
struct InputScope
{
    ~InputScope() { messages().clear(); }
};

// One target for a family of readers: the input's first byte chooses which of
// `kinds` reads the rest, and a variant for it (which of its files, which
// answers are wrong, how many items).
using Kind = void (*)(const QByteArray &bytes, int variant);
inline int readWithKind(const std::uint8_t *data, std::size_t size, std::initializer_list<Kind> kinds)
{
    if (size < 1)
        return 0;
    InputScope scope;
    const int n = int(kinds.size());
    kinds.begin()[data[0] % n](bytesOf(data + 1, size - 1), data[0] / n);
    return 0;
}

// A property of the program that an input broke: libFuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                                                     \
    do {                                                                                                       \
        if (!(cond)) {                                                                                         \
            fprintf(stderr, "FUZZ_CHECK failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);                     \
            std::abort();                                                                                      \
        }                                                                                                      \
    } while (0)

} // namespace fuzz
