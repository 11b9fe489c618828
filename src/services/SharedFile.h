#pragma once
// A file in a folder that several computers share (the diagnosis results, the
// teacher password). Every change is made under a lock file beside it, on what
// the file holds at that moment, and lands on disk in one rename: two computers
// saving at once both keep their change, and a save cut off half-way leaves
// the file as it was. The lock is held for the few milliseconds of one change,
// never while a window waits for the user.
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
    // How long a change waits for another computer's lock, and the age at which a lock left by a
    // computer that stopped half-way is taken over (a lock of a dead process on this computer at once).
    void setLockTimes(int waitMs, int staleMs)
    {
        lockWaitMs_ = waitMs;
        staleLockMs_ = staleMs;
    }
    // The lock file beside the file.
    QString lockPath() const { return path_ + QStringLiteral(".lock"); }

private:
    class Lock;
    QString lockProblem(int error) const;
    QString writeProblem(const QString &detail) const;

    QString path_;
    int recordSize_ = 0;
    QString noun_ = QStringLiteral("Filen");
    int lockWaitMs_ = 12000;
    int staleLockMs_ = 10000;
};

} // namespace services
