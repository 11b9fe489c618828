// Shared files that a pupil, a cloned disk image or a broken disk has made
// hostile: links to the teacher's files, named pipes and devices in place of
// a file or its lock, locks of computers that look like this one, locks and
// folders this user may not read, and a disk that is full. Checks that need
// another user run this program again as a child (as "nobody" when the tests
// run as root, whom permissions do not stop).
#include "FinishesWithin.h"
#include "TestSupport.h"
#include "services/RegularFile.h"
#include "services/SharedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using services::FileRead;
using services::SharedFile;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool makePipe(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0;
}

// A process number that no process has on this computer.
qint64 deadPid()
{
    for (qint64 pid = 4194000; pid > 1000; --pid)
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            return pid;
    return 0;
}

// A change that adds one byte to what the file holds.
QString appendByte(SharedFile &file)
{
    return file.change([](const SharedFile::Contents &c) -> std::optional<QByteArray> { return c.bytes + "x"; });
}

// The child: one operation on a shared file, its outcome on standard output.
//   save FILE WAITMS   a change, as appendByte; prints the problem ("" when saved)
//   read FILE          prints the status number, a line break and the problem
int childMain(const QStringList &args)
{
    if (args.size() < 2)
        return 2;
    SharedFile file(args[1]);
    QString out;
    if (args[0] == QLatin1String("save")) {
        file.setLockTimes(args.value(2).toInt(), 60000);
        out = appendByte(file);
    } else if (args[0] == QLatin1String("read")) {
        const SharedFile::Contents c = file.read();
        out = QString::number(int(c.status)) + QLatin1Char('\n') + c.problem;
    } else {
        return 2;
    }
    const QByteArray bytes = out.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return 0;
}

constexpr uid_t kNobody = 65534;

// Runs childMain(args) in a child process: as the user nobody when this is
// root, else as this user. Its output, or nothing when it failed.
std::optional<QString> runChild(const QStringList &args, qint64 *tookMs = nullptr)
{
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(QStringList{QStringLiteral("--child")} + args);
    if (::geteuid() == 0)
        child.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(3);
        });
    QElapsedTimer took;
    took.start();
    child.start();
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    if (tookMs)
        *tookMs = took.elapsed();
    return QString::fromUtf8(child.readAllStandardOutput());
}

// A folder that the child (nobody, when root) may go into and make files in.
void openToEveryone(const QString &folder)
{
    QFile::setPermissions(folder, QFileDevice::Permissions(0x7777));
}

} // namespace

class TestSharedFile : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> dir_;
    QString folder() const { return dir_->path() + QStringLiteral("/RESULTAT"); }
    QString file() const { return folder() + QStringLiteral("/RDIAG.DIA"); }
    QString lock() const { return file() + QStringLiteral(".lock"); }
    // Everything in the shared folder: nothing may be left behind but the file.
    QStringList entries() const
    {
        return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    QString teachers(const QString &name = QStringLiteral("LARARE.DAT")) const
    {
        return dir_->path() + QStringLiteral("/teacher/") + name;
    }

private slots:
    void initTestCase() { std::signal(SIGPIPE, SIG_IGN); }
    void init()
    {
        dir_.emplace();
        QDir().mkpath(folder());
    }
    void cleanup()
    {
        // Made readable again, so that the folder can go whatever the test left.
        QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+rwx"), dir_->path()});
        dir_.reset();
        SharedFile::setWaitHook({});
    }

    // ---- reading an ordinary file, and nothing else ----

    void readRegularFile_data()
    {
        QTest::addColumn<QString>("what"); // what is put at the name
        QTest::addColumn<int>("links");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("problem"); // a part of it
        const int refuse = int(services::Links::Refuse);
        const int follow = int(services::Links::Follow);
        const int ok = int(FileRead::Status::Ok), missing = int(FileRead::Status::Missing), refused = int(FileRead::Status::Refused);
        QTest::newRow("a file") << "file" << refuse << ok << "";
        QTest::newRow("a file as large as allowed") << "full" << refuse << ok << "";
        QTest::newRow("nothing") << "nothing" << refuse << missing << "";
        QTest::newRow("a folder") << "folder" << refuse << refused << u8("är en mapp och inte en vanlig fil");
        QTest::newRow("a named pipe") << "pipe" << refuse << refused << u8("är en namngiven pipe (FIFO) och inte en vanlig fil");
        QTest::newRow("a named pipe behind a link") << "link to pipe" << follow << refused << u8("är en namngiven pipe (FIFO)");
        QTest::newRow("/dev/zero itself") << "device" << refuse << refused << u8("är en enhetsfil och inte en vanlig fil");
        QTest::newRow("a link to /dev/zero") << "link to device" << follow << refused << u8("är en enhetsfil");
        QTest::newRow("a link, refused") << "link" << refuse << refused << u8("är en symbolisk länk och inte en vanlig fil");
        QTest::newRow("a link, followed") << "link" << follow << ok << "";
        QTest::newRow("a link to nothing, followed") << "dangling link" << follow << missing << "";
        QTest::newRow("a link to nothing, refused") << "dangling link" << refuse << refused << u8("symbolisk länk");
        QTest::newRow("one byte too large") << "large" << refuse << refused
                                            << u8("är för stor för att vara rätt (1001 byte, men högst 1000 byte väntas)");
        QTest::newRow("far too large (sparse)") << "huge" << refuse << refused << u8("är för stor");
    }
    void readRegularFile()
    {
        QFETCH(QString, what);
        QFETCH(int, links);
        QFETCH(int, status);
        QFETCH(QString, problem);
        const QString path = folder() + QStringLiteral("/THE.FIL");
        const QByteArray content(300, 'a');
        const QString target = teachers();
        QVERIFY(writeFile(target, content));
        if (what == QLatin1String("file")) {
            QVERIFY(writeFile(path, content));
        } else if (what == QLatin1String("full")) {
            QVERIFY(writeFile(path, QByteArray(1000, 'b')));
        } else if (what == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (what == QLatin1String("pipe")) {
            QVERIFY(makePipe(path));
        } else if (what == QLatin1String("link to pipe")) {
            QVERIFY(makePipe(teachers(QStringLiteral("PIPE"))));
            QVERIFY(QFile::link(teachers(QStringLiteral("PIPE")), path));
        } else if (what == QLatin1String("device")) {
            // /dev/zero named directly.
        } else if (what == QLatin1String("link to device")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (what == QLatin1String("link")) {
            QVERIFY(QFile::link(target, path));
        } else if (what == QLatin1String("dangling link")) {
            QVERIFY(QFile::link(teachers(QStringLiteral("NONE")), path));
        } else if (what == QLatin1String("large")) {
            QVERIFY(writeFile(path, QByteArray(1001, 'c')));
        } else if (what == QLatin1String("huge")) {
            QVERIFY(writeFile(path, QByteArray()));
            QVERIFY(QFile::resize(path, 4LL * 1024 * 1024 * 1024));
        }
        const QString name = what == QLatin1String("device") ? QStringLiteral("/dev/zero") : path;
        FileRead read;
        QVERIFY2(finishesWithin(3000, [&] { read = services::readRegularFile(name, 1000, u8("Filen"), services::Links(links)); },
                                {path, teachers(QStringLiteral("PIPE"))}),
                 "a read never waits on what lies at the name");
        QCOMPARE(int(read.status), status);
        if (status == int(FileRead::Status::Ok))
            QCOMPARE(read.bytes, fileBytes(path));
        else
            QVERIFY(read.bytes.isEmpty());
        if (problem.isEmpty()) {
            QVERIFY2(read.problem.isEmpty(), qPrintable(read.problem));
        } else {
            QVERIFY2(read.problem.startsWith(u8("Filen ") + QDir::toNativeSeparators(name) + QLatin1Char(' ')), qPrintable(read.problem));
            QVERIFY2(read.problem.contains(problem), qPrintable(read.problem));
        }
        QCOMPARE(fileBytes(target), content); // never touched
    }

    // ---- replacing a file ----

    // The new file is whole, keeps the old one's permissions, and nothing is
    // left beside it.
    void replaceKeepsPermissionsAndLeavesNothing()
    {
        QVERIFY(writeFile(file(), "old"));
        QVERIFY(QFile::setPermissions(file(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                  | QFileDevice::WriteGroup));
        QCOMPARE(services::replaceFileAtomically(file(), "new bytes", u8("Diagnosfilen")), QString());
        QCOMPARE(fileBytes(file()), QByteArray("new bytes"));
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(file()).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0660));
        QCOMPARE(entries(), QStringList{"RDIAG.DIA"});
        // A new file is made as well.
        QCOMPARE(services::replaceFileAtomically(folder() + QStringLiteral("/NY.DAT"), "ny", u8("Filen")), QString());
        QCOMPARE(fileBytes(folder() + QStringLiteral("/NY.DAT")), QByteArray("ny"));
    }

    // A computer switched off half-way leaves its copy beside the file; the next change
    // removes it once it is old, and never a teacher's own file of a like name.
    void aCopyLeftHalfWayIsRemovedLater()
    {
        QVERIFY(writeFile(file(), "old"));
        const QString left = file() + QStringLiteral(".~tmp-Ab12Cd");
        const QString fresh = file() + QStringLiteral(".~tmp-Zz99Yy");
        const QString own = file() + QStringLiteral(".backup");
        for (const QString &path : {left, fresh, own})
            QVERIFY(writeFile(path, "x"));
        QFile old(left);
        QVERIFY(old.open(QIODevice::ReadWrite));
        QVERIFY(old.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
        old.close();
        QFile ownFile(own);
        QVERIFY(ownFile.open(QIODevice::ReadWrite));
        QVERIFY(ownFile.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
        ownFile.close();
        SharedFile f(file());
        QCOMPARE(f.change([](const SharedFile::Contents &) { return std::optional<QByteArray>("new"); }), QString());
        QCOMPARE(entries(), (QStringList{"RDIAG.DIA", "RDIAG.DIA.backup", "RDIAG.DIA.~tmp-Zz99Yy"}));
    }

    void replaceRefusesWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("kind");
        QTest::newRow("a link to the teacher's file") << "link" << u8("en symbolisk länk");
        QTest::newRow("a link to nothing yet") << "dangling link" << u8("en symbolisk länk");
        QTest::newRow("a named pipe") << "pipe" << u8("en namngiven pipe (FIFO)");
        QTest::newRow("a folder") << "folder" << u8("en mapp");
    }
    void replaceRefusesWhatIsNotAFile()
    {
        QFETCH(QString, what);
        QFETCH(QString, kind);
        QVERIFY(writeFile(teachers(), "the teacher's own"));
        if (what == QLatin1String("link"))
            QVERIFY(QFile::link(teachers(), file()));
        else if (what == QLatin1String("dangling link"))
            QVERIFY(QFile::link(teachers(QStringLiteral("NEW.DAT")), file()));
        else if (what == QLatin1String("pipe"))
            QVERIFY(makePipe(file()));
        else
            QVERIFY(QDir().mkpath(file()));
        QString problem;
        QVERIFY(finishesWithin(3000, [&] { problem = services::replaceFileAtomically(file(), "pupil's bytes", u8("Diagnosfilen")); },
                               {file()}));
        QCOMPARE(problem, u8("Diagnosfilen ") + QDir::toNativeSeparators(file()) + u8(" är ") + kind
                              + u8(" och inte en vanlig fil, så den skrivs inte över. Be läraren ta bort den."));
        QCOMPARE(fileBytes(teachers()), QByteArray("the teacher's own"));
        QVERIFY(!QFileInfo::exists(teachers(QStringLiteral("NEW.DAT"))));
        QCOMPARE(entries(), QStringList{"RDIAG.DIA"});
    }

    // ---- a shared file that is not a file ----

    // A pupil links the shared file to a file of the teacher's, or puts a
    // pipe or a link to a device in its place: the program neither reads
    // nor writes through it, never waits on it, and says what it found.
    void sharedFileThatIsNotAFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("problem");
        const QString tail = u8(" och inte en vanlig fil. Den läses inte och skrivs inte över. Be läraren ta bort den.");
        QTest::newRow("a link to the teacher's file") << "link" << u8("en symbolisk länk") + tail;
        QTest::newRow("a link to a file the teacher has not made yet") << "dangling link" << u8("en symbolisk länk") + tail;
        QTest::newRow("a link to /dev/zero") << "zero" << u8("en symbolisk länk") + tail;
        QTest::newRow("a named pipe") << "pipe" << u8("en namngiven pipe (FIFO)") + tail;
    }
    void sharedFileThatIsNotAFile()
    {
        QFETCH(QString, what);
        QFETCH(QString, problem);
        // The teacher's file is exactly what a result file could be: only its kind gives it away.
        const QByteArray teachersBytes(336, 't');
        QVERIFY(writeFile(teachers(), teachersBytes));
        if (what == QLatin1String("link"))
            QVERIFY(QFile::link(teachers(), file()));
        else if (what == QLatin1String("dangling link"))
            QVERIFY(QFile::link(teachers(QStringLiteral("NEW.DAT")), file()));
        else if (what == QLatin1String("zero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file()));
        else
            QVERIFY(makePipe(file()));

        SharedFile shared(file(), 336);
        shared.setNoun(u8("Diagnosfilen"));
        shared.setLockTimes(3000, 60000);
        SharedFile::Contents read;
        QString saved;
        QVERIFY2(finishesWithin(3000, [&] {
                     read = shared.read();
                     saved = appendByte(shared);
                 }, {file()}),
                 "a pipe or a device is never waited on");
        const QString expected = u8("Diagnosfilen ") + QDir::toNativeSeparators(file()) + u8(" är ") + problem;
        QCOMPARE(read.status, SharedFile::Status::Unreadable);
        QCOMPARE(read.problem, expected);
        QCOMPARE(saved, expected);
        QCOMPARE(fileBytes(teachers()), teachersBytes);
        QVERIFY(!QFileInfo::exists(teachers(QStringLiteral("NEW.DAT"))));
        // Left as it was for the teacher to see.
        QCOMPARE(services::specialFileKind(file()), what == QLatin1String("pipe") ? u8("en namngiven pipe (FIFO)") : u8("en symbolisk länk"));
        QCOMPARE(entries(), QStringList{"RDIAG.DIA"}); // no lock, no copy left
    }

    // A file far larger than any the program writes is not read into memory
    // (and never overwritten): a pupil's film renamed, or a disk gone wrong.
    void aFileTooLargeIsRefused()
    {
        QVERIFY(writeFile(file(), QByteArray(336 * 3, 'r')));
        SharedFile shared(file(), 336);
        shared.setNoun(u8("Diagnosfilen"));
        shared.setMaxBytes(336 * 2);
        const SharedFile::Contents read = shared.read();
        QCOMPARE(read.status, SharedFile::Status::Unreadable);
        QCOMPARE(read.problem, u8("Diagnosfilen ") + QDir::toNativeSeparators(file())
                                   + u8(" är för stor för att vara rätt (1008 byte, men högst 672 byte väntas). "
                                        "Den läses inte och skrivs inte över. Be läraren titta på den."));
        QCOMPARE(appendByte(shared), read.problem);
        QCOMPARE(fileBytes(file()).size(), 336 * 3);
        shared.setMaxBytes(336 * 3);
        QCOMPARE(shared.read().status, SharedFile::Status::Ok);
        QCOMPARE(SharedFile(file()).maxBytes(), SharedFile::kDefaultMaxBytes);
    }

    // ---- the lock ----

    // The lock's name taken by something that is no lock file: told at once,
    // as what it is, instead of waiting the whole wait and blaming another computer.
    void aLockThatIsNotAFileIsToldAtOnce_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder") << "folder" << u8("en mapp");
        QTest::newRow("a named pipe") << "pipe" << u8("en namngiven pipe (FIFO)");
        QTest::newRow("a link") << "link" << u8("en symbolisk länk");
        QTest::newRow("a link to nothing") << "dangling link" << u8("en symbolisk länk");
    }
    void aLockThatIsNotAFileIsToldAtOnce()
    {
        QFETCH(QString, what);
        QFETCH(QString, kind);
        QVERIFY(writeFile(file(), "before"));
        QVERIFY(writeFile(teachers(), "the teacher's own"));
        if (what == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(lock()));
        else if (what == QLatin1String("pipe"))
            QVERIFY(makePipe(lock()));
        else if (what == QLatin1String("link"))
            QVERIFY(QFile::link(teachers(), lock()));
        else
            QVERIFY(QFile::link(teachers(QStringLiteral("NONE")), lock()));
        SharedFile shared(file());
        shared.setNoun(u8("Diagnosfilen"));
        shared.setLockTimes(3000, 500);
        QString saved;
        QElapsedTimer took;
        took.start();
        QVERIFY(finishesWithin(8000, [&] { saved = appendByte(shared); }, {lock()}));
        QVERIFY2(took.elapsed() < 1000, qPrintable(QStringLiteral("took %1 ms").arg(took.elapsed())));
        QCOMPARE(saved, u8("Diagnosfilen ") + QDir::toNativeSeparators(file()) + u8(" kan inte ändras: låsfilen ")
                            + QDir::toNativeSeparators(lock()) + u8(" är ") + kind
                            + u8(" och inte en vanlig fil. Be läraren ta bort den."));
        QCOMPARE(fileBytes(file()), QByteArray("before"));
        QCOMPARE(fileBytes(teachers()), QByteArray("the teacher's own"));
        QVERIFY(!QFileInfo::exists(teachers(QStringLiteral("NONE"))));
    }

    // Classroom computers cloned from one image share their name and machine
    // id, and each boot makes a new boot id, so a lock of a live clone looks
    // like one this computer left before a reboot, or one of a process that
    // died here. It is watched like any other computer's and taken over only
    // when the very same lock has sat there for the stale time.
    void aCloneLockIsWatchedLikeAnyOther_data()
    {
        QTest::addColumn<QByteArray>("text");
        const QByteArray pid = QByteArray::number(deadPid());
        const QByteArray host = QSysInfo::machineHostName().toUtf8();
        const QByteArray machine = QSysInfo::machineUniqueId();
        QTest::newRow("a clone's lock with its boot id") << pid + "\nvistra\n" + host + "\n" + machine + "\n00000000-1111-2222-3333-444444444444\n";
        QTest::newRow("a clone's lock without machine ids") << pid + "\nvistra\n" + host + "\n";
        QTest::newRow("a clone's lock with its owner") << pid + "\nvistra\n" + host + "\n0123456789abcdef0123456789abcdef\n";
    }
    void aCloneLockIsWatchedLikeAnyOther()
    {
        QFETCH(QByteArray, text);
        QVERIFY(writeFile(file(), "before"));
        QVERIFY(writeFile(lock(), text));
        SharedFile shared(file());
        shared.setLockTimes(5000, 700);
        QElapsedTimer took;
        took.start();
        QCOMPARE(appendByte(shared), QString());
        QVERIFY2(took.elapsed() >= 700, qPrintable(QStringLiteral("taken over after %1 ms").arg(took.elapsed())));
        QCOMPARE(fileBytes(file()), QByteArray("beforex"));
        QCOMPARE(entries(), QStringList{"RDIAG.DIA"});
    }

    // While the clone's lock is held, a change waits and then says so.
    void aLiveCloneHoldsItsLock()
    {
        QVERIFY(writeFile(file(), "before"));
        QVERIFY(writeFile(lock(), QByteArray::number(deadPid()) + "\nvistra\n" + QSysInfo::machineHostName().toUtf8() + "\n"
                                      + QSysInfo::machineUniqueId() + "\nffffffff-1111-2222-3333-444444444444\n"));
        SharedFile shared(file());
        shared.setNoun(u8("Diagnosfilen"));
        shared.setLockTimes(400, 60000);
        QCOMPARE(appendByte(shared), u8("Diagnosfilen ") + QDir::toNativeSeparators(file())
                                         + u8(" är upptagen av en annan dator. Försök igen om en stund."));
        QCOMPARE(fileBytes(file()), QByteArray("before"));
        QVERIFY(QFileInfo::exists(lock()));
    }

    // The lock this very program holds (a change of the same file further up)
    // is never taken from it, however long it is held.
    void aLockOfThisProgramIsNeverTakenOver()
    {
        QVERIFY(writeFile(file(), "a"));
        SharedFile outer(file());
        SharedFile inner(file());
        inner.setLockTimes(400, 100);
        QString innerSaid;
        const QString outerSaid = outer.change([&](const SharedFile::Contents &c) -> std::optional<QByteArray> {
            innerSaid = appendByte(inner);
            return c.bytes + "b";
        });
        QCOMPARE(outerSaid, QString());
        QVERIFY2(innerSaid.contains(u8("upptagen")), qPrintable(innerSaid));
        QCOMPARE(fileBytes(file()), QByteArray("ab"));
        QCOMPARE(entries(), QStringList{"RDIAG.DIA"});
    }

    // The lock says who holds it, for a person looking at it and for the
    // other computers: process, program, computer and the program's own id.
    void theLockNamesItsOwner()
    {
        QByteArray seen;
        SharedFile shared(file());
        QCOMPARE(shared.change([&](const SharedFile::Contents &) -> std::optional<QByteArray> {
                     seen = fileBytes(lock());
                     return QByteArray("x");
                 }),
                 QString());
        const QList<QByteArray> lines = seen.split('\n');
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], QByteArray::number(QCoreApplication::applicationPid()));
        QCOMPARE(lines[2], QSysInfo::machineHostName().toUtf8());
        QCOMPARE(lines[3].size(), 32);
        QVERIFY(lines[3] != QSysInfo::machineUniqueId());
        QVERIFY(!QFileInfo::exists(lock()));
    }

    // A full disk is told as a full disk, also when it is the lock file that
    // cannot be written, and at once.
    void aFullDiskIsToldAsSuch()
    {
        QVERIFY(writeFile(file(), "before"));
        SharedFile shared(file());
        shared.setNoun(u8("Diagnosfilen"));
        shared.setLockTimes(3000, 60000);
        QString saved;
        QElapsedTimer took;
        took.start();
        {
            const FileSizeLimit full(0);
            saved = appendByte(shared);
        }
        QVERIFY2(took.elapsed() < 1000, qPrintable(QStringLiteral("took %1 ms").arg(took.elapsed())));
        QCOMPARE(saved, u8("Diagnosfilen ") + QDir::toNativeSeparators(file())
                            + u8(" kunde inte skrivas (det finns inte plats på disken). Den är som den var före ändringen."));
        QCOMPARE(fileBytes(file()), QByteArray("before"));
        QCOMPARE(entries(), QStringList{"RDIAG.DIA"});
    }

    // Another user's lock that this user may not read: said at once, with
    // what to do, not after the whole wait as a busy file.
    void anotherUsersUnreadableLockIsToldAtOnce()
    {
        openToEveryone(dir_->path());
        openToEveryone(folder());
        QVERIFY(writeFile(file(), "before"));
        QFile::setPermissions(file(), QFileDevice::Permissions(0x6666));
        QVERIFY(writeFile(lock(), "4242\nvistra\nlarare-dator\n"));
        QVERIFY(QFile::setPermissions(lock(), QFileDevice::Permissions()));
        qint64 took = 0;
        const std::optional<QString> saved = runChild({QStringLiteral("save"), file(), QStringLiteral("3000")}, &took);
        QVERIFY(saved);
        QVERIFY2(took < 2000, qPrintable(QStringLiteral("took %1 ms").arg(took)));
        QCOMPARE(*saved, u8("Filen ") + QDir::toNativeSeparators(file()) + u8(" kan inte ändras: låsfilen ")
                             + QDir::toNativeSeparators(lock())
                             + u8(" kan inte läsas (åtkomst nekad). Den har lämnats kvar av en annan användare. "
                                  "Be läraren ta bort den."));
        QCOMPARE(fileBytes(file()), QByteArray("before"));
    }

    // A folder this user may not look into: its file "kan inte läsas", with
    // the reason, rather than being reported missing; a save says the same
    // of the folder.
    void anUnreadableFolderIsNotMissing()
    {
        openToEveryone(dir_->path());
        QVERIFY(writeFile(file(), "before"));
        QVERIFY(QFile::setPermissions(folder(), QFileDevice::Permissions()));
        const std::optional<QString> read = runChild({QStringLiteral("read"), file()});
        QVERIFY(read);
        QCOMPARE(*read, QString::number(int(SharedFile::Status::Unreadable)) + QLatin1Char('\n') + u8("Filen ")
                            + QDir::toNativeSeparators(file()) + u8(" kan inte läsas (åtkomst nekad)."));
        const std::optional<QString> saved = runChild({QStringLiteral("save"), file(), QStringLiteral("3000")});
        QVERIFY(saved);
        QCOMPARE(*saved, u8("Filen ") + QDir::toNativeSeparators(file()) + u8(" kan inte skrivas: mappen ")
                             + QDir::toNativeSeparators(folder()) + u8(" kan inte läsas (åtkomst nekad)."));
        QVERIFY(QFile::setPermissions(folder(), QFileDevice::Permissions(0x7700)));
        QCOMPARE(fileBytes(file()), QByteArray("before"));
    }

    // ---- waiting ----

    // A change waiting for another computer's lock tells the wait hook now
    // and then how long it has waited, and that the wait is over; a change
    // started inside the hook waits without calling it again.
    void theWaitIsReported()
    {
        QVERIFY(writeFile(file(), "before"));
        QVERIFY(writeFile(lock(), "4242\nvistra\nskolans-dator-17\n"));
        QList<SharedFile::LockWait> waits;
        int depth = 0;
        int deepest = 0;
        QString innerSaid;
        SharedFile::setWaitHook([&](const SharedFile::LockWait &w) {
            waits << w;
            deepest = std::max(deepest, ++depth);
            if (waits.size() == 3) {
                SharedFile inner(file());
                inner.setLockTimes(200, 60000);
                innerSaid = appendByte(inner);
            }
            --depth;
        });
        SharedFile shared(file());
        shared.setLockTimes(600, 60000);
        QVERIFY(appendByte(shared).contains(u8("upptagen")));
        QVERIFY2(waits.size() >= 5, qPrintable(QString::number(waits.size())));
        QCOMPARE(deepest, 1);
        QVERIFY(innerSaid.contains(u8("upptagen")));
        for (int i = 0; i < waits.size(); ++i) {
            QCOMPARE(waits[i].path, file());
            QCOMPARE(waits[i].over, i == waits.size() - 1);
            if (i > 0 && !waits[i].over)
                QVERIFY(waits[i].waitedMs >= waits[i - 1].waitedMs);
        }
        QVERIFY(waits.first().waitedMs < 200);

        // A change that gets the lock at once is not reported at all.
        waits.clear();
        QVERIFY(QFile::remove(lock()));
        QCOMPARE(appendByte(shared), QString());
        QVERIFY(waits.isEmpty());
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 1 && args[1] == QLatin1String("--child"))
        return childMain(args.mid(2));
    TestSharedFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sharedfile.moc"
