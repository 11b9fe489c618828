#include "services/SharedFile.h"

#include "services/FileLocation.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace services {
namespace {

// The system's reason for a failed call, in words a teacher understands;
// Qt's own (English) text for the rare ones.
QString reasonOf(int error, const QString &fallback)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("åtkomst nekad");
    case EROFS:
        return QStringLiteral("skrivskyddad enhet");
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("det finns inte plats på disken");
    case EISDIR:
        return QStringLiteral("det är en mapp");
    case EIO:
        return QStringLiteral("läs- eller skrivfel på enheten");
    default:
        return fallback;
    }
}

// The lock file as another process left it: its text and the time it was
// written. The same text and time for a long while mean the same lock.
struct LockSeen
{
    QByteArray text;
    qint64 written = 0;
    bool exists = false;
    bool operator==(const LockSeen &) const = default;
};

LockSeen lockSeen(const QString &lockPath)
{
    LockSeen seen;
    QFile f(lockPath);
    if (!f.open(QIODevice::ReadOnly))
        return seen;
    seen.exists = true;
    seen.text = f.read(1024);
    seen.written = QFileInfo(lockPath).lastModified().toMSecsSinceEpoch();
    return seen;
}

// A saver writes its name into the lock file a moment after making it, so a
// lock that stays empty this long was left by one that stopped in between.
constexpr int kEmptyLockMs = 1000;

// Polling steps are random and at most this long; a process that has just let
// go of a lock waits longer than that before it takes the lock again, so that
// another one waiting for it gets its turn.
constexpr unsigned kLongestStepUs = 2000;
// A lock let go of this recently counts as "just now" for that.
constexpr qint64 kJustNowMs = 20;

// When this process last let go of each lock.
class Releases
{
public:
    static void note(const QString &lockPath)
    {
        const QMutexLocker hold(&mutex());
        times()[lockPath].start();
    }
    static bool recent(const QString &lockPath)
    {
        const QMutexLocker hold(&mutex());
        const auto it = times().constFind(lockPath);
        return it != times().cend() && it->elapsed() < kJustNowMs;
    }

private:
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
    static QHash<QString, QElapsedTimer> &times()
    {
        static QHash<QString, QElapsedTimer> t;
        return t;
    }
};

// Whether a file can be made beside `path` at all; asked only when a lock
// could not be made, since it costs a file of its own.
bool folderTakesFiles(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    return files::isFolder(folder) && !files::FolderIsWriteProtected(folder);
}

} // namespace

// The lock beside the file, held for the life of the object.
//
// Qt's own waiting sleeps 100 ms and more between attempts, far longer than the
// lock is ever held, so it polls on its own in short random steps. A lock left
// by a process that died on this computer is taken over at once (QLockFile knows
// its process is gone). A lock of another computer is judged by how long this
// process has watched the very same lock file, never by its time stamp: that is
// the file server's clock, and a server a minute ahead would otherwise make
// every lock look abandoned. A lock still empty (its maker stopped between
// making it and writing its name into it) is given a shorter while.
class SharedFile::Lock
{
public:
    Lock(const QString &lockPath, int waitMs, int staleMs) : file_(lockPath), path_(lockPath)
    {
        file_.setStaleLockTime(0);
        // Only a process saving again and again does this; a pupil's computer saves minutes apart.
        if (Releases::recent(lockPath))
            QThread::usleep(kLongestStepUs + QRandomGenerator::global()->bounded(kLongestStepUs));
        QElapsedTimer waited;
        waited.start();
        LockSeen watched;
        QElapsedTimer watchedFor;
        QElapsedTimer lastLook;
        for (;;) {
            if (file_.tryLock(0)) {
                error_ = QLockFile::NoError;
                return;
            }
            error_ = file_.error();
            // No folder, or no right to create files in it: no waiting changes that.
            if (error_ == QLockFile::PermissionError
                || (error_ == QLockFile::UnknownError && !folderTakesFiles(lockPath)))
                return;
            // Held by another: taken over once the very same lock has sat there too long.
            // removeStaleLockFile() leaves it alone after all while a process of this
            // computer still holds it open. Looked at only now and then: on a network
            // share every look costs round trips.
            if (error_ == QLockFile::LockFailedError && (!lastLook.isValid() || lastLook.elapsed() >= 100)) {
                lastLook.start();
                const LockSeen seen = lockSeen(lockPath);
                const int patience = seen.text.isEmpty() ? std::min(staleMs, kEmptyLockMs) : staleMs;
                if (!seen.exists || !(seen == watched)) {
                    watched = seen;
                    watchedFor.start();
                } else if (watchedFor.elapsed() > patience) {
                    if (lockSeen(lockPath) == seen)
                        file_.removeStaleLockFile();
                    watched = {};
                    continue;
                }
            }
            // Any other error is tried again too: on a network share two computers creating
            // the lock together sometimes get one that means nothing but "try again".
            if (waited.elapsed() >= waitMs)
                return;
            QThread::usleep(QRandomGenerator::global()->bounded(200u, kLongestStepUs));
        }
    }
    ~Lock()
    {
        if (locked()) {
            file_.unlock();
            Releases::note(path_);
        }
    }
    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;
    bool locked() const { return error_ == QLockFile::NoError; }
    QLockFile::LockError error() const { return error_; }

private:
    QLockFile file_;
    QString path_;
    QLockFile::LockError error_ = QLockFile::UnknownError;
};

SharedFile::SharedFile(QString path, int recordSize) : path_(std::move(path)), recordSize_(recordSize) {}

SharedFile::Contents SharedFile::read() const
{
    Contents c;
    const QFileInfo info(path_);
    if (!info.exists())
        return c;
    const QString shown = files::shown(path_);
    if (info.isDir()) {
        c.status = Status::Unreadable;
        c.problem = QStringLiteral("%1 %2 är en mapp och inte en fil, så den kan varken läsas eller skrivas.").arg(noun_, shown);
        return c;
    }
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) {
        const int error = errno;
        if (error == ENOENT)
            return c; // gone since the look a moment ago
        c.status = Status::Unreadable;
        c.problem = QStringLiteral("%1 %2 kan inte läsas (%3).").arg(noun_, shown, reasonOf(error, f.errorString()));
        return c;
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        const int error = errno;
        c.status = Status::Unreadable;
        c.problem = QStringLiteral("%1 %2 kan inte läsas (%3).").arg(noun_, shown, reasonOf(error, f.errorString()));
        return c;
    }
    if (recordSize_ > 0 && bytes.size() % recordSize_ != 0) {
        c.status = Status::Broken;
        c.problem = QStringLiteral("%1 %2 är skadad (fel längd: %3 byte är inte ett helt antal poster om %4 byte) "
                                   "och skrivs inte över. Be läraren titta på den.")
                        .arg(noun_, shown)
                        .arg(bytes.size())
                        .arg(recordSize_);
        return c;
    }
    c.status = Status::Ok;
    c.bytes = std::move(bytes);
    return c;
}

QString SharedFile::lockProblem(int error) const
{
    const QString shown = files::shown(path_);
    const QString folder = QFileInfo(path_).absolutePath();
    if (!files::isFolder(folder))
        return QStringLiteral("%1 %2 kan inte skrivas: mappen %3 finns inte.").arg(noun_, shown, files::shown(folder));
    if (error == QLockFile::LockFailedError)
        return QStringLiteral("%1 %2 är upptagen av en annan dator. Försök igen om en stund.").arg(noun_, shown);
    if (error == QLockFile::PermissionError || files::FolderIsWriteProtected(folder))
        return QStringLiteral("%1 %2 kan inte skrivas (skrivskyddad mapp).").arg(noun_, shown);
    return QStringLiteral("%1 %2 kunde inte låsas för ändring (låsfilen %3). Försök igen om en stund.")
        .arg(noun_, shown, files::shown(lockPath()));
}

QString SharedFile::writeProblem(const QString &detail) const
{
    return QStringLiteral("%1 %2 kunde inte skrivas (%3). Den är som den var före ändringen.").arg(noun_, files::shown(path_), detail);
}

QString SharedFile::change(const Edit &edit)
{
    const Lock lock(lockPath(), lockWaitMs_, staleLockMs_);
    if (!lock.locked())
        return lockProblem(lock.error());

    const Contents current = read();
    if (current.status == Status::Broken || current.status == Status::Unreadable)
        return current.problem;
    const std::optional<QByteArray> changed = edit(current);
    if (!changed || (current.status == Status::Ok && *changed == current.bytes))
        return {};

    // Unbuffered, so that a write the disk refuses fails here: a buffered QSaveFile
    // reports the failed flush nowhere and commits the cut-off copy.
    QSaveFile out(path_);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int error = errno;
        const QString folder = QFileInfo(path_).absolutePath();
        if (files::FolderIsWriteProtected(folder))
            return QStringLiteral("%1 %2 kan inte skrivas (skrivskyddad mapp).").arg(noun_, files::shown(path_));
        return writeProblem(reasonOf(error, out.errorString()));
    }
    if (out.write(*changed) != changed->size() || out.error() != QFileDevice::NoError) {
        const int error = errno;
        const QString why = reasonOf(error, out.errorString());
        out.cancelWriting();
        return writeProblem(why);
    }
    // QSaveFile flushes to disk on commit but passes over a failure there, and a
    // network file system often reports a lost write only then.
    if (::fdatasync(out.handle()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        const int error = errno;
        out.cancelWriting();
        return writeProblem(reasonOf(error, QString::fromLocal8Bit(std::strerror(error))));
    }
    if (!out.commit()) {
        const int error = errno;
        return writeProblem(reasonOf(error, out.errorString()));
    }
    return {};
}

QString SharedFile::renameTo(const QString &newPath)
{
    const Lock lock(lockPath(), lockWaitMs_, staleLockMs_);
    if (!lock.locked())
        return lockProblem(lock.error());
    const QString shown = files::shown(path_);
    if (!QFileInfo::exists(path_))
        return QStringLiteral("%1 %2 finns inte.").arg(noun_, shown);
    if (QFileInfo::exists(newPath))
        return QStringLiteral("%1 %2 kan inte byta namn till %3: det finns redan en fil med det namnet.")
            .arg(noun_, shown, files::shown(QFileInfo(newPath).fileName()));
    QFile f(path_);
    if (!f.rename(newPath)) {
        const int error = errno;
        return QStringLiteral("%1 %2 kunde inte byta namn till %3 (%4).")
            .arg(noun_, shown, files::shown(QFileInfo(newPath).fileName()), reasonOf(error, f.errorString()));
    }
    return {};
}

} // namespace services
