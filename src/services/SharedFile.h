#pragma once
// A file in a folder that several computers share (the diagnosis results, the
// teacher password). Every change is made under a lock file beside it, on what
// the file holds at that moment, and lands on disk in one rename: two computers
// saving at once both keep their change, and a save cut off half-way leaves
// the file as it was. The lock is held for the few milliseconds of one change,
// never while a window waits for the user.
//
// What lies at the file's name is never trusted to be the file: a link, a
// named pipe, a device or a folder there is refused and named, never read
// through or written through (services/RegularFile.h).
#include "services/RegularFile.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace services {

// A file that several computers may change at the same moment.
class SharedFile
{
public:
    // recordSize > 0: the file is records of that size back to back; another length is a broken file.
    explicit SharedFile(QString path, int recordSize = 0);

    enum class Status { Missing, Ok, Unreadable, Broken };
    struct Contents
    {
        Status status = Status::Missing;
        QByteArray bytes;  // empty unless Ok
        QString problem;   // Swedish, for the user; empty when Ok or Missing
    };
    // Anything but an ordinary file at the name (a link, a pipe, a folder …) and a file larger than
    // setMaxBytes() are Unreadable, with the problem saying what was found.
    Contents read() const;

    // Under the lock: re-reads the file, gives what it holds to `edit`, and replaces the file atomically
    // with what `edit` returns (std::nullopt: leave it as it is). A Broken or Unreadable file is never
    // overwritten and `edit` is not called. Returns "" when the change is on disk (or none was needed),
    // else why it is not, in Swedish.
    using Edit = std::function<std::optional<QByteArray>(const Contents &current)>;
    QString change(const Edit &edit);

    // Under the lock: renames the file to `newPath` (never over an existing file). "" or the problem, in Swedish.
    QString renameTo(const QString &newPath);

    QString path() const { return path_; }

    // How the messages name the file, capitalised: "Diagnosfilen", "Lärarlösenfilen" ("Filen" unless set).
    void setNoun(const QString &noun) { noun_ = noun; }
    // How long a change waits for another computer's lock, and how long the very same lock must have
    // sat there before it counts as left by a computer that stopped half-way and is taken over.
    void setLockTimes(int waitMs, int staleMs)
    {
        lockWaitMs_ = waitMs;
        staleLockMs_ = staleMs;
    }
    // The lock file beside the file.
    QString lockPath() const { return path_ + QStringLiteral(".lock"); }

    // The most bytes the file can hold and still be this program's: a larger one is refused unread
    // (and so never overwritten). A file of records sets what its largest sensible count makes.
    static constexpr qint64 kDefaultMaxBytes = 64LL * 1024 * 1024;
    void setMaxBytes(qint64 maxBytes) { maxBytes_ = maxBytes; }
    qint64 maxBytes() const { return maxBytes_; }

    // While a change waits for another computer's lock, the hook is called now and then (every few
    // hundredths of a second, once the wait has lasted a moment) with the file and how long it has
    // waited, and once more with `over` set when the wait has ended, either way. The program shows the
    // wait and keeps its windows painted there; the hook must not start a change itself. A change that
    // begins inside the hook waits without calling it. Returns the hook before; an empty one: none.
    struct LockWait
    {
        QString path;      // the shared file, not its lock
        qint64 waitedMs = 0;
        bool over = false;
    };
    using WaitHook = std::function<void(const LockWait &)>;
    static WaitHook setWaitHook(WaitHook hook);

private:
    class Lock;
    QString lockProblem(const Lock &lock) const;

    QString path_;
    int recordSize_ = 0;
    QString noun_ = QStringLiteral("Filen");
    int lockWaitMs_ = 12000;
    int staleLockMs_ = 10000;
    qint64 maxBytes_ = kDefaultMaxBytes;
};

} // namespace services
