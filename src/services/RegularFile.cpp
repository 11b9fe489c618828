#include "services/RegularFile.h"

#include "services/FileLocation.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace services {
namespace {

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("en mapp");
    if (S_ISLNK(mode))
        return QStringLiteral("en symbolisk länk");
    if (S_ISFIFO(mode))
        return QStringLiteral("en namngiven pipe (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("en enhetsfil");
    if (S_ISSOCK(mode))
        return QStringLiteral("en socket");
    return QStringLiteral("en fil av okänt slag");
}

// Closes a descriptor when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }
    // Closes it now; the error of close() (a network file system reports a
    // lost write there), or 0.
    int close()
    {
        const int fd = std::exchange(fd_, -1);
        if (fd < 0 || ::close(fd) == 0 || errno == EINTR)
            return 0;
        return errno;
    }

private:
    int fd_;
};

// Writes all of `bytes`; 0 or the error.
int writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        p += n;
        left -= n;
    }
    return 0;
}

// A name beside `path` that nothing has: "RDIAG.DIA.~tmp-k3Fz9q". The mark tells
// a copy left by a computer switched off half-way from anybody's own files.
const QString kTemporaryMark = QStringLiteral(".~tmp-");

QString temporaryNameFor(const QString &path)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = path + kTemporaryMark;
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return name;
}

} // namespace

int removeLeftoverCopies(const QString &path, qint64 olderThanSecs)
{
    const QFileInfo target(path);
    const QString prefix = target.fileName() + kTemporaryMark;
    int removed = 0;
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-olderThanSecs);
    const QFileInfoList found = QDir(target.absolutePath()).entryInfoList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &f : found) {
        // Only ordinary files of exactly that name, and only old ones: a save that is slow
        // on a busy share is not cut off.
        if (f.isSymLink() || !f.fileName().startsWith(prefix) || f.lastModified().toUTC() > before)
            continue;
        if (QFile::remove(f.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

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
    case ELOOP:
        return QStringLiteral("det är en symbolisk länk");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("den finns inte");
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETUNREACH:
        return QStringLiteral("nätverksenheten svarar inte");
    default:
        return fallback.isEmpty() ? QString::fromLocal8Bit(std::strerror(error)) : fallback;
    }
}

QString specialFileKind(const QString &path)
{
    struct stat st = {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    return kindOf(st.st_mode);
}

FileRead readRegularFile(const QString &path, qint64 maxBytes, const QString &noun, Links links)
{
    FileRead r;
    if (path.isEmpty())
        return r;
    const QString shown = files::shown(path);
    const QByteArray native = QFile::encodeName(path);
    const auto refuse = [&](const QString &problem) {
        r.status = FileRead::Status::Refused;
        r.problem = problem;
        return r;
    };
    const auto unreadable = [&](int error) {
        r.error = error;
        return refuse(QStringLiteral("%1 %2 kan inte läsas (%3).").arg(noun, shown, reasonOf(error)));
    };
    const auto notRegular = [&](mode_t mode) {
        return refuse(QStringLiteral("%1 %2 är %3 och inte en vanlig fil.").arg(noun, shown, kindOf(mode)));
    };
    const auto tooLarge = [&](qint64 size) {
        return refuse(QStringLiteral("%1 %2 är för stor för att vara rätt (%3 byte, men högst %4 byte väntas).")
                          .arg(noun, shown)
                          .arg(size)
                          .arg(maxBytes));
    };

    // Looked at before it is opened: opening a named pipe waits for a writer
    // and opening a device can do things of its own.
    struct stat st = {};
    if (::lstat(native.constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return r;
        return unreadable(errno);
    }
    if (S_ISLNK(st.st_mode)) {
        if (links == Links::Refuse)
            return notRegular(st.st_mode);
        if (::stat(native.constData(), &st) != 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return r; // a link to nothing
            return unreadable(errno);
        }
    }
    if (!S_ISREG(st.st_mode))
        return notRegular(st.st_mode);
    if (st.st_size > maxBytes)
        return tooLarge(st.st_size);

    // Whatever has been put in its place since is caught here: a link by
    // O_NOFOLLOW, anything else by the look at what was opened. O_NONBLOCK
    // keeps the opening of a pipe from waiting.
    int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (links == Links::Refuse)
        flags |= O_NOFOLLOW;
    Descriptor fd(::open(native.constData(), flags));
    if (fd.get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return r;
        if (error == ELOOP && links == Links::Refuse)
            return notRegular(S_IFLNK);
        return unreadable(error);
    }
    if (::fstat(fd.get(), &st) != 0)
        return unreadable(errno);
    if (!S_ISREG(st.st_mode))
        return notRegular(st.st_mode);
    if (st.st_size > maxBytes)
        return tooLarge(st.st_size);

    // Read to the end, not to the size seen: the file may grow meanwhile, but
    // never past the limit.
    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(std::min<qint64>(st.st_size, maxBytes) + 1));
    qint64 total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > maxBytes)
                return tooLarge(total);
            bytes.resize(static_cast<qsizetype>(std::min<qint64>(total * 2 + 4096, maxBytes + 1)));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + total, static_cast<size_t>(bytes.size() - total));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return unreadable(errno);
        }
        if (n == 0)
            break;
        total += n;
    }
    if (total > maxBytes)
        return tooLarge(total);
    bytes.truncate(static_cast<qsizetype>(total));
    r.status = FileRead::Status::Ok;
    r.bytes = std::move(bytes);
    return r;
}

QString replaceFileAtomically(const QString &path, const QByteArray &bytes, const QString &noun)
{
    const QString shown = files::shown(path);
    const QString folder = QFileInfo(path).absolutePath();
    const auto notWritten = [&](int error) {
        switch (error) {
        case EACCES:
        case EPERM:
            return QStringLiteral("%1 %2 kan inte skrivas (skrivskyddad mapp).").arg(noun, shown);
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("%1 %2 kan inte skrivas: mappen %3 finns inte.").arg(noun, shown, files::shown(folder));
        default:
            return QStringLiteral("%1 %2 kunde inte skrivas (%3). Den är som den var före ändringen.").arg(noun, shown, reasonOf(error));
        }
    };

    // A link is replaced by the rename below, never written through; but a
    // link or pipe where the file should be means someone has been at the
    // folder, and the teacher should know rather than find it gone.
    struct stat target = {};
    bool existed = false;
    if (::lstat(QFile::encodeName(path).constData(), &target) == 0) {
        if (!S_ISREG(target.st_mode))
            return QStringLiteral("%1 %2 är %3 och inte en vanlig fil, så den skrivs inte över. Be läraren ta bort den.")
                .arg(noun, shown, kindOf(target.st_mode));
        existed = true;
    } else if (errno != ENOENT) {
        return notWritten(errno);
    }

    QString temporary;
    int made = -1;
    for (int attempt = 0; attempt < 100 && made < 0; ++attempt) {
        temporary = temporaryNameFor(path);
        made = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (made < 0 && errno != EEXIST)
            return notWritten(errno);
    }
    if (made < 0)
        return notWritten(EEXIST);
    Descriptor fd(made);
    const QByteArray nativeTemporary = QFile::encodeName(temporary);
    const auto giveUp = [&](int error) {
        fd.close();
        ::unlink(nativeTemporary.constData());
        return notWritten(error);
    };

    // The new file is what the old one was to the others in the group.
    if (existed) {
        if (::fchown(fd.get(), static_cast<uid_t>(-1), target.st_gid) != 0) {
            // Not a member of the file's group: it gets the folder's.
        }
        if (::fchmod(fd.get(), target.st_mode & 0777) != 0) {
            // Someone else's file: it gets the permissions every new file gets.
        }
    }
    if (const int error = writeAll(fd.get(), bytes))
        return giveUp(error);
    // On the disk before the name points at it: a power cut must leave the
    // old file or the new one, not an empty one. A network file system often
    // reports a lost write only here or at the close.
    if (::fdatasync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS)
        return giveUp(errno);
    if (const int error = fd.close()) {
        ::unlink(nativeTemporary.constData());
        return notWritten(error);
    }
    if (::rename(nativeTemporary.constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        ::unlink(nativeTemporary.constData());
        return notWritten(error);
    }
    // The new name on the disk too (best effort: some file systems refuse it).
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return {};
}

} // namespace services
