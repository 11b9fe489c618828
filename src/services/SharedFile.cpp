#include "services/SharedFile.h"

#include "services/FileLocation.h"
#include "services/RegularFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace services {
namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// Who holds a lock is told by an id that this running program makes for
// itself, never by its computer's name and process number: the computers of
// a classroom are often copies of one disk image, with the same name and
// machine id, and a process number that is dead on one of them may be a
// program saving right now on another.
const QByteArray &ownerId()
{
    static const QByteArray id = [] {
        QByteArray bytes(16, '\0');
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 4);
        return bytes.toHex();
    }();
    return id;
}

// What a lock file says: process number, program and computer (for a person
// looking at it), then the owner's id.
QByteArray lockContents()
{
    const QString program = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("vistra")
                                                                          : QCoreApplication::applicationName();
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + program.toUtf8() + '\n'
        + QSysInfo::machineHostName().toUtf8() + '\n' + ownerId() + '\n';
}

QByteArray ownerIdIn(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    return lines.size() > 3 ? lines[3].trimmed() : QByteArray();
}

// The lock file as another process left it: its text and the time it was
// written. The same text and time for a long while mean the same lock.
struct LockSeen
{
    QByteArray text;
    qint64 writtenNs = 0;
    qint64 size = -1;
    bool exists = false;
    bool operator==(const LockSeen &) const = default;
};

enum class Look { Seen, Gone, NotAFile, Unreadable };

// Looks at the lock file without ever waiting on it: a pipe there would
// hold an ordinary open for good.
Look lookAt(const QString &lockPath, LockSeen *seen, int *error)
{
    *seen = {};
    const QByteArray name = native(lockPath);
    struct stat st = {};
    if (::lstat(name.constData(), &st) != 0) {
        *error = errno;
        return errno == EACCES ? Look::Unreadable : Look::Gone;
    }
    if (!S_ISREG(st.st_mode))
        return Look::NotAFile;
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        if (errno == ELOOP)
            return Look::NotAFile;
        // Not EPERM: an sshfs share gives it for a lock deleted a moment ago.
        return errno == EACCES ? Look::Unreadable : Look::Gone;
    }
    Look look = Look::Seen;
    if (::fstat(fd, &st) != 0) {
        look = Look::Gone; // a network share cannot tell of a file deleted a moment ago
    } else if (!S_ISREG(st.st_mode)) {
        look = Look::NotAFile;
    } else {
        char buffer[1024];
        ssize_t n;
        do
            n = ::read(fd, buffer, sizeof buffer);
        while (n < 0 && errno == EINTR);
        seen->exists = true;
        seen->text = QByteArray(buffer, n > 0 ? qsizetype(n) : 0);
        seen->writtenNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        seen->size = st.st_size;
    }
    ::close(fd);
    return look;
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

// A copy of a save cut off half-way is removed at the next change once it is this old.
constexpr qint64 kLeftoverCopySecs = 600;

// A wait shorter than this is not reported: most waits are a few milliseconds.
constexpr qint64 kQuietWaitMs = 50;
// How often a wait is reported: often enough for a window to paint smoothly.
constexpr qint64 kReportEveryMs = 25;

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
// could not be made for a reason that says nothing, since it costs a file of its own.
bool folderTakesFiles(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    return files::isFolder(folder) && !files::folderIsWriteProtected(folder);
}

SharedFile::WaitHook &waitHook()
{
    static SharedFile::WaitHook hook;
    return hook;
}

// Whether this thread is inside the wait hook: a change started from there
// waits without calling it again.
thread_local bool insideHook = false;

// Tells the wait hook about one wait, now and then, and that it is over.
class WaitReport
{
public:
    explicit WaitReport(const QString &path) : path_(path) {}
    ~WaitReport()
    {
        if (told_)
            call({path_, waited_, true});
    }
    WaitReport(const WaitReport &) = delete;
    WaitReport &operator=(const WaitReport &) = delete;

    void now(qint64 waitedMs)
    {
        waited_ = waitedMs;
        if (waitedMs < kQuietWaitMs || insideHook || !waitHook())
            return;
        if (last_.isValid() && last_.elapsed() < kReportEveryMs)
            return;
        last_.start();
        told_ = true;
        call({path_, waitedMs, false});
    }

private:
    static void call(const SharedFile::LockWait &wait)
    {
        const SharedFile::WaitHook hook = waitHook(); // a copy: the hook may install another
        if (!hook || insideHook)
            return;
        insideHook = true;
        hook(wait);
        insideHook = false;
    }

    QString path_;
    qint64 waited_ = 0;
    QElapsedTimer last_;
    bool told_ = false;
};

} // namespace

// The lock beside the file, held for the life of the object: a file made
// with O_EXCL, so exactly one process can make it, holding lockContents().
//
// Qt's own waiting sleeps 100 ms and more between attempts, far longer than the
// lock is ever held, so it polls in short random steps. A lock of another
// program is taken over only when this process has watched the very same lock
// file (its text and time stamp) for the stale time: never by its time stamp
// alone, which is the file server's clock (a server a minute ahead would make
// every lock look abandoned), and never because its process number is dead
// here (see ownerId()). A lock still empty (its maker stopped between making
// it and writing into it) is given a shorter while.
//
// Whatever cannot get better by waiting is told at once: no folder, no right
// to make files in it, a full disk, and a lock "file" that is a folder, pipe,
// link or unreadable file.
class SharedFile::Lock
{
public:
    enum class Failure {
        None,
        Busy,             // another held it for the whole wait
        NoFolder,         // the folder does not exist
        FolderUnreadable, // the folder cannot be looked into
        ReadOnlyFolder,   // no right to make files in it
        ReadOnlyDevice,
        NoRoom,           // full disk or quota
        NotAFile,         // the lock's name is taken by a folder, pipe, link …
        LockUnreadable,   // a lock file this user may not read
        Other,
    };

    Lock(const QString &lockPath, const QString &filePath, int waitMs, int staleMs) : path_(lockPath)
    {
        // Only a process saving again and again does this; a pupil's computer saves minutes apart.
        if (Releases::recent(lockPath))
            QThread::usleep(kLongestStepUs + QRandomGenerator::global()->bounded(kLongestStepUs));
        WaitReport report(filePath);
        QElapsedTimer waited;
        waited.start();
        LockSeen watched;
        QElapsedTimer watchedFor;
        QElapsedTimer lastLook;
        for (;;) {
            if (tryMake())
                return;
            if (failure_ != Failure::Busy && failure_ != Failure::Other)
                return;
            // Held by another: taken over once the very same lock has sat there too long.
            // Looked at only now and then: on a network share every look costs round trips.
            if (failure_ == Failure::Busy && (!lastLook.isValid() || lastLook.elapsed() >= 100)) {
                lastLook.start();
                LockSeen seen;
                const Look look = lookAt(lockPath, &seen, &error_);
                // Told only when it stays so: a share in the middle of a change can mislead for a moment.
                if (look == Look::NotAFile && !specialFileKind(lockPath).isEmpty()) {
                    failure_ = Failure::NotAFile;
                    return;
                }
                if (look == Look::Unreadable) {
                    failure_ = Failure::LockUnreadable;
                    return;
                }
                if (look == Look::Gone) {
                    watched = {};
                    continue;
                }
                if (look == Look::Seen) {
                    const int patience = seen.text.isEmpty() ? std::min(staleMs, kEmptyLockMs) : staleMs;
                    // This process's own lock (another change of the same file, further up) is never taken.
                    const bool ours = ownerIdIn(seen.text) == ownerId();
                    if (!(seen == watched)) {
                        watched = seen;
                        watchedFor.start();
                    } else if (!ours && watchedFor.elapsed() > patience) {
                        takeOver(seen);
                        watched = {};
                        continue;
                    }
                }
            }
            // Any other error is tried again too: on a network share two computers creating
            // the lock together sometimes get one that means nothing but "try again".
            if (waited.elapsed() >= waitMs)
                return;
            report.now(waited.elapsed());
            QThread::usleep(QRandomGenerator::global()->bounded(200u, kLongestStepUs));
        }
    }
    ~Lock()
    {
        if (!locked())
            return;
        // Only our own lock goes: one taken over from us (we took longer than the stale
        // time) belongs to another now.
        LockSeen seen;
        int error = 0;
        if (lookAt(path_, &seen, &error) == Look::Seen && seen.text == made_)
            ::unlink(native(path_).constData());
        Releases::note(path_);
    }
    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;

    bool locked() const { return failure_ == Failure::None; }
    Failure failure() const { return failure_; }
    int error() const { return error_; }
    QString path() const { return path_; }

private:
    // One attempt to make the lock file; sets failure_ and error_.
    bool tryMake()
    {
        const QByteArray name = native(path_);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            error_ = errno;
            failure_ = failureOf(error_);
            return false;
        }
        // Readable by the others of the group whatever this user's umask: a lock they
        // cannot read is one they cannot judge.
        (void)::fchmod(fd, 0644);
        const QByteArray text = lockContents();
        qsizetype written = 0;
        while (written < text.size()) {
            const ssize_t n = ::write(fd, text.constData() + written, static_cast<size_t>(text.size() - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                error_ = n < 0 ? errno : EIO;
                ::close(fd);
                ::unlink(name.constData());
                failure_ = failureOf(error_) == Failure::Busy ? Failure::Other : failureOf(error_);
                return false;
            }
            written += n;
        }
        if (::close(fd) != 0 && errno != EINTR) {
            error_ = errno;
            ::unlink(name.constData());
            failure_ = failureOf(error_) == Failure::Busy ? Failure::Other : failureOf(error_);
            return false;
        }
        made_ = text;
        failure_ = Failure::None;
        error_ = 0;
        return true;
    }

    Failure failureOf(int error) const
    {
        switch (error) {
        case EEXIST:
            return Failure::Busy;
        case ENOENT:
        case ENOTDIR:
            return Failure::NoFolder;
        case EACCES: {
            const QByteArray folder = native(QFileInfo(path_).absolutePath());
            return ::access(folder.constData(), X_OK) != 0 ? Failure::FolderUnreadable : Failure::ReadOnlyFolder;
        }
        case EROFS:
            return Failure::ReadOnlyDevice;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Failure::NoRoom;
        case ELOOP:
            return Failure::NotAFile;
        default:
            // An sshfs share answers EPERM when another computer made the lock a moment
            // before, and an immutable folder does too: only a probe tells them apart.
            return folderTakesFiles(path_) ? Failure::Other : Failure::ReadOnlyFolder;
        }
    }

    // Removes the lock `seen` that was left behind. Moved aside first and looked at
    // there, so that when another process took it over a moment ago and made a lock
    // of its own, that lock is put back rather than removed.
    void takeOver(const LockSeen &seen)
    {
        const QString aside = path_ + QStringLiteral(".stale-") + QString::fromLatin1(ownerId().left(8));
        const QByteArray asideName = native(aside);
        if (::rename(native(path_).constData(), asideName.constData()) != 0)
            return; // gone already, or cannot be moved: looked at again
        LockSeen moved;
        int error = 0;
        if (lookAt(aside, &moved, &error) != Look::Seen || moved == seen) {
            ::unlink(asideName.constData());
            return;
        }
        if (::link(asideName.constData(), native(path_).constData()) != 0 && errno != EEXIST)
            ::rename(asideName.constData(), native(path_).constData());
        ::unlink(asideName.constData());
    }

    QString path_;
    QByteArray made_;
    Failure failure_ = Failure::Other;
    int error_ = 0;
};

SharedFile::SharedFile(QString path, int recordSize) : path_(std::move(path)), recordSize_(recordSize) {}

SharedFile::WaitHook SharedFile::setWaitHook(WaitHook hook)
{
    return std::exchange(waitHook(), std::move(hook));
}

SharedFile::Contents SharedFile::read() const
{
    Contents c;
    const FileRead file = readRegularFile(path_, maxBytes_, noun_, Links::Refuse);
    if (file.status == FileRead::Status::Missing)
        return c;
    if (file.status == FileRead::Status::Refused) {
        c.status = Status::Unreadable;
        c.problem = file.problem;
        if (file.error == 0) {
            c.problem += QStringLiteral(" Den läses inte och skrivs inte över. ");
            c.problem += specialFileKind(path_).isEmpty() ? QStringLiteral("Be läraren titta på den.")
                                                           : QStringLiteral("Be läraren ta bort den.");
        }
        return c;
    }
    if (recordSize_ > 0 && file.bytes.size() % recordSize_ != 0) {
        c.status = Status::Broken;
        c.problem = QStringLiteral("%1 %2 är skadad (fel längd: %3 byte är inte ett helt antal poster om %4 byte) "
                                   "och skrivs inte över. Be läraren titta på den.")
                        .arg(noun_, files::shown(path_))
                        .arg(file.bytes.size())
                        .arg(recordSize_);
        return c;
    }
    c.status = Status::Ok;
    c.bytes = file.bytes;
    return c;
}

QString SharedFile::lockProblem(const Lock &lock) const
{
    const QString shown = files::shown(path_);
    const QString folder = files::shown(QFileInfo(path_).absolutePath());
    const QString lockShown = files::shown(lock.path());
    switch (lock.failure()) {
    case Lock::Failure::None:
        return {};
    case Lock::Failure::Busy:
        return QStringLiteral("%1 %2 är upptagen av en annan dator. Försök igen om en stund.").arg(noun_, shown);
    case Lock::Failure::NoFolder:
        return QStringLiteral("%1 %2 kan inte skrivas: mappen %3 finns inte.").arg(noun_, shown, folder);
    case Lock::Failure::FolderUnreadable:
        return QStringLiteral("%1 %2 kan inte skrivas: mappen %3 kan inte läsas (åtkomst nekad).").arg(noun_, shown, folder);
    case Lock::Failure::ReadOnlyFolder:
        return QStringLiteral("%1 %2 kan inte skrivas (skrivskyddad mapp).").arg(noun_, shown);
    case Lock::Failure::ReadOnlyDevice:
        return QStringLiteral("%1 %2 kan inte skrivas (skrivskyddad enhet).").arg(noun_, shown);
    case Lock::Failure::NoRoom:
        return QStringLiteral("%1 %2 kunde inte skrivas (det finns inte plats på disken). Den är som den var före ändringen.")
            .arg(noun_, shown);
    case Lock::Failure::NotAFile: {
        QString kind = specialFileKind(lock.path());
        if (kind.isEmpty())
            kind = QStringLiteral("något annat än en vanlig fil");
        return QStringLiteral("%1 %2 kan inte ändras: låsfilen %3 är %4 och inte en vanlig fil. Be läraren ta bort den.")
            .arg(noun_, shown, lockShown, kind);
    }
    case Lock::Failure::LockUnreadable:
        return QStringLiteral("%1 %2 kan inte ändras: låsfilen %3 kan inte läsas (%4). Den har lämnats kvar av en annan "
                              "användare. Be läraren ta bort den.")
            .arg(noun_, shown, lockShown, reasonOf(lock.error()));
    case Lock::Failure::Other:
        break;
    }
    return QStringLiteral("%1 %2 kunde inte låsas för ändring (låsfilen %3: %4). Försök igen om en stund.")
        .arg(noun_, shown, lockShown, reasonOf(lock.error()));
}

QString SharedFile::change(const Edit &edit)
{
    const Lock lock(lockPath(), path_, lockWaitMs_, staleLockMs_);
    if (!lock.locked())
        return lockProblem(lock);

    const Contents current = read();
    if (current.status == Status::Broken || current.status == Status::Unreadable)
        return current.problem;
    const std::optional<QByteArray> changed = edit(current);
    if (!changed || (current.status == Status::Ok && *changed == current.bytes))
        return {};
    const QString problem = replaceFileAtomically(path_, *changed, noun_);
    if (problem.isEmpty())
        removeLeftoverCopies(path_, kLeftoverCopySecs);
    return problem;
}

QString SharedFile::renameTo(const QString &newPath)
{
    const Lock lock(lockPath(), path_, lockWaitMs_, staleLockMs_);
    if (!lock.locked())
        return lockProblem(lock);
    const QString shown = files::shown(path_);
    struct stat st = {};
    if (::lstat(native(path_).constData(), &st) != 0)
        return QStringLiteral("%1 %2 finns inte.").arg(noun_, shown);
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("%1 %2 är %3 och inte en vanlig fil, så den flyttas inte. Be läraren ta bort den.")
            .arg(noun_, shown, specialFileKind(path_));
    if (::lstat(native(newPath).constData(), &st) == 0)
        return QStringLiteral("%1 %2 kan inte byta namn till %3: det finns redan en fil med det namnet.")
            .arg(noun_, shown, files::shown(QFileInfo(newPath).fileName()));
    if (::rename(native(path_).constData(), native(newPath).constData()) != 0) {
        const int error = errno;
        return QStringLiteral("%1 %2 kunde inte byta namn till %3 (%4).")
            .arg(noun_, shown, files::shown(QFileInfo(newPath).fileName()), reasonOf(error));
    }
    return {};
}

} // namespace services
