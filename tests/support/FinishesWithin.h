#pragma once
// For checks that something never waits for good (on a named pipe in place of
// a file, say) without hanging the whole test when it does.
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <thread>
#include <unistd.h>

// Runs `work` on a thread of its own and answers whether it ended within `ms`.
// A named pipe in `pipes` that it may wait on for good is then opened and
// closed from both ends until it ends, so that a failing check does not hang
// the whole test.
inline bool finishesWithin(int ms, const std::function<void()> &work, const QStringList &pipes = {})
{
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < ms)
        QThread::msleep(5);
    const bool inTime = done;
    while (!done) {
        for (const QString &pipe : pipes)
            for (const int mode : {O_WRONLY, O_RDONLY}) {
                const int fd = ::open(QFile::encodeName(pipe).constData(), mode | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        QThread::msleep(5);
    }
    worker.join();
    return inTime;
}
