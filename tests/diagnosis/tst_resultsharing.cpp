// RDIAG.DIA as a school uses it: several computers saving into one file on a
// shared folder at the same moment, and computers switched off in the middle
// of a save. The savers are this program run again as child processes
// (--save-child), each reporting every pupil it saved on its standard output.
#include "core/ProgramState.h"
#include "core/PupilRecord.h"
#include "diagnosis/DiagnosisRules.h"
#include "platform/Clock.h"
#include "diagnosis/PupilRecordFile.h"
#include "diagnosis/ResultFile.h"
#include "games/RecordTable.h"
#include "games/XactLadder.h"
#include "services/SharedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <map>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace diagnosis;

namespace {

// The record child `prefix` saves as its pupil number `i`: every score, state and date different.
PupilRecord expectedPupil(const QString &prefix, int i)
{
    PupilRecord p;
    p.name = prefix + QLatin1Char('-') + QString::number(i);
    p.password = QStringLiteral("p%1").arg(i % 1000);
    std::uint32_t x = qHash(p.name) | 1u;
    for (int slot = 1; slot <= kSlots; ++slot) {
        x = x * 1103515245u + 12345u;
        p.score[slot] = static_cast<std::int32_t>((x >> 8) % 21);
        p.state[slot] = static_cast<std::uint8_t>((x >> 4) % 4);
        p.year[slot] = static_cast<std::uint16_t>(2000 + (x >> 12) % 30);
        p.month[slot] = static_cast<std::uint16_t>(1 + (x >> 16) % 12);
        p.day[slot] = static_cast<std::uint16_t>(1 + (x >> 20) % 28);
        p.hour[slot] = static_cast<std::uint16_t>((x >> 3) % 24);
        p.minute[slot] = static_cast<std::uint16_t>((x >> 9) % 60);
    }
    return p;
}

// A child: saves pupils prefix-first .. prefix-(first+count-1) into the folder's
// result file, one straight after the other or `pause` ms apart, as pupils do,
// taking over a lock left behind after `stale` ms (0: the program's own time).
int saveChild(const QStringList &args)
{
    if (args.size() < 4)
        return 2;
    ResultFile file(args[0]);
    const QString prefix = args[1];
    const int first = args[2].toInt();
    const int count = args[3].toInt();
    const int pause = args.value(4).toInt();
    if (const int stale = args.value(5).toInt(); stale > 0)
        file.setLockTimes(12000, stale);
    int failures = 0;
    for (int i = first; i < first + count; ++i) {
        if (pause > 0 && i > first)
            QThread::msleep(pause);
        const PupilRecord p = expectedPupil(prefix, i);
        std::printf("saving %d\n", i);
        std::fflush(stdout);
        const QString why = file.save(p);
        if (why.isEmpty()) {
            std::printf("saved %d\n", i);
            std::fflush(stdout);
        } else {
            std::fprintf(stderr, "%s: %s\n", qPrintable(p.name), qPrintable(why));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

// A child that is one school computer with one pupil's protocol open: it does
// what its standard input says, a line at a time, and answers each line with a
// line ("ok", or "fail: " and why):
//   load NAME          the pupil picks the name (loadPupil)
//   now ISO-MOMENT     this computer's clock (stepped by the test)
//   test SLOT SCORE    a test ends with SCORE right
//   practised SLOT     a practice is completed (the state only)
//   save               the protocol saves (a redraw or Leave)
int pupilChild(const QString &folder)
{
    ProgramState s;
    s.diagnosisFolder = folder;
    QTextStream in(stdin);
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        const QStringList words = line.split(QLatin1Char(' '));
        const QString command = words.value(0);
        QString problem;
        if (command == QLatin1String("load"))
            loadPupil(s, line.mid(5));
        else if (command == QLatin1String("now"))
            platform::setFixedNow(QDateTime::fromString(words.value(1), Qt::ISODate));
        else if (command == QLatin1String("test")) {
            s.currentTestSlot = words.value(1).toInt();
            recordDiagnosisResult(s, words.value(2).toInt(), nullptr);
        } else if (command == QLatin1String("practised"))
            s.currentPupil.state[words.value(1).toInt()] = Test;
        else if (command == QLatin1String("save"))
            problem = savePupil(s).problem;
        else
            problem = QStringLiteral("unknown command ") + line;
        std::printf("%s\n", problem.isEmpty() ? "ok" : qPrintable(QStringLiteral("fail: ") + problem));
        std::fflush(stdout);
    }
    return 0;
}

// A child that enters `count` results into a record table, or saves `count`
// X-act levels, as one computer of the school does: names prefix-0 … and, for
// the levels, the one pupil "Åsa Öberg" at every step too.
int gameChild(const QStringList &args)
{
    if (args.size() < 4)
        return 2;
    const QString folder = args[0], kind = args[1], prefix = args[2];
    const int count = args[3].toInt();
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        QString why;
        if (kind == QLatin1String("record")) {
            games::RecordEntry e;
            e.name = prefix + QLatin1Char('-') + QString::number(i);
            e.score = static_cast<std::uint16_t>(100 + i);
            e.setMoment(QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
            why = games::enterRecord(folder + QStringLiteral("/BRL1000.BRR"), e, false);
        } else {
            const QString path = folder + QStringLiteral("/RXACT.STE");
            why = games::saveLevel(path, prefix + QLatin1Char('-') + QString::number(i), 2 + i % 10);
            if (why.isEmpty())
                why = games::saveLevel(path, QStringLiteral("Åsa Öberg"), 2 + (i * 7 + prefix.size()) % 17);
        }
        if (!why.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

// One computer as the test drives it: a pupil child and its answers.
class Computer
{
public:
    explicit Computer(const QString &folder)
    {
        process_.setProgram(QCoreApplication::applicationFilePath());
        process_.setArguments({QStringLiteral("--pupil-child"), folder});
        process_.start();
    }
    ~Computer()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
    }
    // "ok" or what went wrong.
    QString operator()(const QString &line)
    {
        process_.write((line + QLatin1Char('\n')).toUtf8());
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(30000))
                return QStringLiteral("no answer to ") + line + QStringLiteral(": ") + QString::fromLocal8Bit(process_.readAllStandardError());
        return QString::fromUtf8(process_.readLine()).trimmed();
    }

private:
    QProcess process_;
};

QProcess *startChild(const QString &folder, const QString &prefix, int first, int count, QObject *parent, int pause = 0,
                     int stale = 0)
{
    auto *child = new QProcess(parent);
    child->setProgram(QCoreApplication::applicationFilePath());
    child->setArguments({QStringLiteral("--save-child"), folder, prefix, QString::number(first), QString::number(count),
                         QString::number(pause), QString::number(stale)});
    child->start();
    return child;
}

// The pupil numbers a child reported saved (or starting to save) in `output`.
QList<int> reported(const QByteArray &output, const QByteArray &what = "saved ")
{
    QList<int> numbers;
    for (const QByteArray &line : output.split('\n'))
        if (line.startsWith(what))
            numbers << line.mid(what.size()).toInt();
    return numbers;
}

// Checks that the result file is whole, that every record in it is exactly what
// its child saved, that no pupil is in it twice, and returns the pupils per prefix.
std::map<QString, QSet<int>> checkedContents(const QString &folder, QString *why)
{
    std::map<QString, QSet<int>> found;
    const ResultFile::Pupils pupils = ResultFile(folder).read();
    // No file yet is whole too: the caller checks that nobody reported saved is missing.
    if (pupils.status != services::SharedFile::Status::Ok && pupils.status != services::SharedFile::Status::Missing) {
        *why = QStringLiteral("the result file is not whole: ") + pupils.problem;
        return found;
    }
    for (const PupilRecord &r : pupils.records) {
        const int dash = int(r.name.lastIndexOf(QLatin1Char('-')));
        const QString prefix = r.name.left(dash);
        const int i = r.name.mid(dash + 1).toInt();
        if (recordBytes(r) != recordBytes(expectedPupil(prefix, i))) {
            *why = QStringLiteral("the record of %1 is not what was saved").arg(r.name);
            return found;
        }
        if (found[prefix].contains(i)) {
            *why = QStringLiteral("%1 is in the file twice").arg(r.name);
            return found;
        }
        found[prefix].insert(i);
    }
    return found;
}

QString findTool(const QString &name)
{
    const QString inPath = QStandardPaths::findExecutable(name);
    return inPath.isEmpty() ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")}) : inPath;
}

// A TCP port nobody listens on at the moment.
int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool portAnswers(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool answers = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

bool isMounted(const QString &mountPoint)
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 4 && QString::fromLocal8Bit(fields[4]) == mountPoint)
            return true;
    }
    return false;
}

// The server and the mounts end with the test also when it is killed (a
// time-out): sshfs unmounts its folder when it is told to stop.
void endWithTheTest(QProcess &process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// By default sshfs answers from what it saw of a file for up to 20 seconds, so
// one computer may open the result file as it was before the other's save and
// write that back (seen here: a pupil or two lost in 2,000 saves). An SMB or NFS
// share gives every opening the file as it is now; these options make sshfs do
// the same, as the README asks of a school's share.
const char *const kCoherent = "dir_cache=no,attr_timeout=0,entry_timeout=0,negative_timeout=0";

// One folder of a file server as two school computers see it: an sshd of its
// own on 127.0.0.1 (own host key, own authorized key, an unprivileged port) and
// two sshfs mounts of the same folder. Everything goes again with the object,
// also when a check failed half-way.
class SshfsShare
{
public:
    ~SshfsShare() { stop(); }

    // "" when the share is up, else why this machine cannot make one.
    QString start(int mountCount)
    {
        if (!dir_.isValid())
            return QStringLiteral("no temporary folder");
        const QString sshd = findTool(QStringLiteral("sshd"));
        const QString sshfs = findTool(QStringLiteral("sshfs"));
        const QString keygen = findTool(QStringLiteral("ssh-keygen"));
        fusermount_ = findTool(QStringLiteral("fusermount3"));
        if (fusermount_.isEmpty())
            fusermount_ = findTool(QStringLiteral("fusermount"));
        if (sshd.isEmpty() || sshfs.isEmpty() || keygen.isEmpty() || fusermount_.isEmpty())
            return QStringLiteral("sshd, sshfs, ssh-keygen or fusermount is not installed (openssh-server, sshfs, fuse3)");
        if (!QFileInfo::exists(QStringLiteral("/dev/fuse")))
            return QStringLiteral("/dev/fuse is missing: no FUSE on this machine");
        // sshd refuses to start without its privilege separation folder.
        if (!QFileInfo::exists(QStringLiteral("/run/sshd")) && !QDir().mkpath(QStringLiteral("/run/sshd")))
            return QStringLiteral("/run/sshd is missing and cannot be made (sshd needs it)");

        const QString d = dir_.path();
        for (const QString &key : {QStringLiteral("host_key"), QStringLiteral("client_key")})
            if (QProcess::execute(keygen, {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"),
                                           QString(), QStringLiteral("-f"), d + QLatin1Char('/') + key})
                != 0)
                return QStringLiteral("ssh-keygen failed");
        QFile::copy(d + QStringLiteral("/client_key.pub"), d + QStringLiteral("/authorized_keys"));
        QDir().mkpath(share());
        port_ = freePort();
        QFile config(d + QStringLiteral("/sshd_config"));
        if (!config.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write the sshd configuration");
        config.write(QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2/host_key\nPidFile %2/sshd.pid\n"
                                    "AuthorizedKeysFile %2/authorized_keys\nPasswordAuthentication no\n"
                                    "KbdInteractiveAuthentication no\nPubkeyAuthentication yes\n"
                                    "PermitRootLogin prohibit-password\nStrictModes no\nUsePAM no\n"
                                    "Subsystem sftp internal-sftp\nLogLevel ERROR\n")
                         .arg(port_)
                         .arg(d)
                         .toLocal8Bit());
        config.close();

        endWithTheTest(sshd_);
        sshd_.setProgram(sshd);
        sshd_.setArguments({QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), config.fileName()});
        sshd_.start();
        QElapsedTimer waited;
        waited.start();
        while (!portAnswers(port_)) {
            if (sshd_.state() == QProcess::NotRunning || waited.elapsed() > 10000)
                return QStringLiteral("sshd did not start: ") + QString::fromLocal8Bit(sshd_.readAllStandardError());
            QThread::msleep(20);
        }

        const passwd *user = ::getpwuid(::geteuid());
        const QString login = QString::fromLocal8Bit(user ? user->pw_name : "root");
        for (int i = 0; i < mountCount; ++i) {
            const QString point = d + QStringLiteral("/computer%1").arg(i + 1);
            QDir().mkpath(point);
            auto *mount = new QProcess;
            mounts_.emplace_back(mount, point);
            endWithTheTest(*mount);
            mount->setProgram(sshfs);
            mount->setArguments({QStringLiteral("-f"), QStringLiteral("-o"),
                                 QStringLiteral("IdentityFile=%1/client_key,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,"
                                                "BatchMode=yes,LogLevel=ERROR,port=%2,%3")
                                     .arg(d)
                                     .arg(port_)
                                     .arg(kCoherent),
                                 QStringLiteral("%1@127.0.0.1:%2").arg(login, share()), point});
            mount->start();
            waited.restart();
            while (!isMounted(point)) {
                if (mount->state() == QProcess::NotRunning || waited.elapsed() > 10000)
                    return QStringLiteral("sshfs could not mount the share: ") + QString::fromLocal8Bit(mount->readAllStandardError());
                QThread::msleep(20);
            }
        }
        return {};
    }

    // The folder on the server, and as computer i (1-based) sees it.
    QString share() const { return dir_.path() + QStringLiteral("/share"); }
    QString computer(int i) const { return mounts_.at(std::size_t(i - 1)).second; }

private:
    void stop()
    {
        for (auto &[process, point] : mounts_) {
            if (isMounted(point))
                QProcess::execute(fusermount_, {QStringLiteral("-u"), QStringLiteral("-z"), point});
            if (!process->waitForFinished(3000)) {
                process->kill();
                process->waitForFinished(3000);
            }
            delete process;
        }
        mounts_.clear();
        if (sshd_.state() != QProcess::NotRunning) {
            sshd_.terminate();
            if (!sshd_.waitForFinished(3000)) {
                sshd_.kill();
                sshd_.waitForFinished(3000);
            }
        }
    }

    QTemporaryDir dir_; // goes last, once nothing is mounted in it
    QString fusermount_;
    int port_ = 0;
    QProcess sshd_;
    std::vector<std::pair<QProcess *, QString>> mounts_;
};

// One folder as two school computers see it: the same local folder twice, or two
// sshfs mounts of one share.
struct TwoComputers
{
    QTemporaryDir local;
    SshfsShare share;
    QString server;        // the folder itself
    QStringList computers; // as each computer reaches it
    // "" when ready, else why this machine has no network file system to test on.
    QString start(bool network)
    {
        server = local.path();
        computers = {server, server};
        if (!network)
            return {};
        if (const QString why = share.start(2); !why.isEmpty())
            return QStringLiteral("No network file system to test on: ") + why;
        server = share.share();
        computers = {share.computer(1), share.computer(2)};
        return {};
    }
};

void addPlaces()
{
    QTest::addColumn<bool>("network");
    QTest::newRow("local folder") << false;
    QTest::newRow("two sshfs mounts of one share") << true;
}

} // namespace

class TestResultSharing : public QObject
{
    Q_OBJECT

private slots:
    void twoComputersSaveAtOnce_data()
    {
        QTest::addColumn<bool>("network");
        QTest::addColumn<int>("perComputer");
        QTest::newRow("local folder") << false << 1000;
        QTest::newRow("two sshfs mounts of one share") << true << 1000;
    }
    void twoComputersSaveAtOnce()
    {
        QFETCH(bool, network);
        QFETCH(int, perComputer);
        TwoComputers place;
        if (const QString why = place.start(network); !why.isEmpty())
            QSKIP(qPrintable(why));
        const QString server = place.server;
        const QStringList computers = place.computers;

        const QStringList prefixes = {QStringLiteral("Åsa"), QStringLiteral("örjan")};
        QElapsedTimer took;
        took.start();
        QObject owner;
        QList<QProcess *> children;
        for (int c = 0; c < 2; ++c)
            children << startChild(computers[c], prefixes[c], 0, perComputer, &owner);
        for (QProcess *child : children) {
            QVERIFY(child->waitForFinished(240000));
            QVERIFY2(child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0,
                     child->readAllStandardError().left(2000).constData());
            QCOMPARE(reported(child->readAllStandardOutput()).size(), perComputer);
        }
        qInfo("%s: %d saves by each of two computers in %lld ms", QTest::currentDataTag(), perComputer, took.elapsed());

        QString why;
        const auto found = checkedContents(server, &why);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        for (const QString &prefix : prefixes)
            QCOMPARE(found.count(prefix) ? found.at(prefix).size() : 0, perComputer);
        // Neither lock nor unfinished copy is left on the server. A ".fuse_hidden…"
        // file is not ours: FUSE keeps a file replaced while the other computer
        // still had it open under that name until sshfs lets go of it.
        QStringList left = QDir(server).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        left.removeIf([](const QString &name) {
            return name.startsWith(QLatin1String(".fuse_hidden")) || (name.startsWith(QLatin1String("RDIAG-")) && name.endsWith(QLatin1String(".BAK")));
        });
        QVERIFY2(left == QStringList{"RDIAG.DIA"}, qPrintable(left.join(QStringLiteral(", "))));
    }

    // The same pupil open on two computers, each a process of its own with its own
    // (stepped) clock: each save applies only what that computer changed, and an
    // older result never replaces a newer one.
    void samePupilOnTwoComputers_data() { addPlaces(); }
    void samePupilOnTwoComputers()
    {
        QFETCH(bool, network);
        TwoComputers place;
        if (const QString why = place.start(network); !why.isEmpty())
            QSKIP(qPrintable(why));
        const QString server = place.server;
        const QStringList computers = place.computers;
        PupilRecord other = expectedPupil(QStringLiteral("Bo"), 1);
        QCOMPARE(ResultFile(server).save(other), QString());
        PupilRecord asa = freshPupil();
        asa.name = QStringLiteral("Åsa Öberg");
        QCOMPARE(ResultFile(server).save(asa), QString());

        Computer a(computers[0]), b(computers[1]);
        const QString ok = QStringLiteral("ok");
        QCOMPARE(a(QStringLiteral("load Åsa Öberg")), ok);
        QCOMPARE(b(QStringLiteral("load åsa öberg")), ok);
        // A finishes test 12 with 19 right; B only leaves.
        QCOMPARE(a(QStringLiteral("now 2026-12-01T10:00:00")), ok);
        QCOMPARE(a(QStringLiteral("test 12 19")), ok);
        QCOMPARE(a(QStringLiteral("save")), ok);
        QCOMPARE(b(QStringLiteral("save")), ok);
        auto stored = [&] {
            for (const PupilRecord &r : ResultFile(server).read().records)
                if (sameName(r.name, asa.name))
                    return r;
            return PupilRecord{};
        };
        QCOMPARE(stored().score[12], 19);
        // B's clock is behind: its test of subject 12 is older than A's and does not replace it.
        QCOMPARE(b(QStringLiteral("now 2026-12-01T09:50:00")), ok);
        QCOMPARE(b(QStringLiteral("test 12 11")), ok);
        QCOMPARE(b(QStringLiteral("save")), ok);
        QCOMPARE(stored().score[12], 19);
        // Different subjects on the two computers: both stay.
        QCOMPARE(b(QStringLiteral("now 2026-12-01T10:05:00")), ok);
        QCOMPARE(b(QStringLiteral("test 5 17")), ok);
        QCOMPARE(b(QStringLiteral("save")), ok);
        QCOMPARE(a(QStringLiteral("practised 13")), ok);
        QCOMPARE(a(QStringLiteral("save")), ok);
        PupilRecord now = stored();
        QCOMPARE(now.score[12], 19);
        QCOMPARE(now.score[5], 17);
        QCOMPARE(int(now.state[13]), int(Test));
        // A newer test on A replaces its own older result.
        QCOMPARE(a(QStringLiteral("now 2026-12-01T10:20:00")), ok);
        QCOMPARE(a(QStringLiteral("test 12 20")), ok);
        QCOMPARE(a(QStringLiteral("save")), ok);
        QCOMPARE(b(QStringLiteral("save")), ok);
        now = stored();
        QCOMPARE(now.score[12], 20);
        QCOMPARE(now.score[5], 17);
        QCOMPARE(now.minute[12], 20);
        // Nobody else's record was touched.
        QCOMPARE(recordBytes(ResultFile(server).read().records.at(0)), recordBytes(other));
    }

    // The record tables and the X-act levels merge per entry under the same lock:
    // two computers entering results at once lose none, and a level is never lowered.
    void recordsAndLevelsFromTwoComputers_data() { addPlaces(); }
    void recordsAndLevelsFromTwoComputers()
    {
        QFETCH(bool, network);
        TwoComputers place;
        if (const QString why = place.start(network); !why.isEmpty())
            QSKIP(qPrintable(why));
        const QString server = place.server;
        const QStringList computers = place.computers;
        constexpr int kEach = 40;
        for (const QString &kind : {QStringLiteral("record"), QStringLiteral("level")}) {
            QObject owner;
            QList<QProcess *> children;
            const QStringList prefixes = {QStringLiteral("Bo"), QStringLiteral("Cia")};
            for (int c = 0; c < 2; ++c) {
                auto *child = new QProcess(&owner);
                child->setProgram(QCoreApplication::applicationFilePath());
                child->setArguments({QStringLiteral("--game-child"), computers[c], kind, prefixes[c], QString::number(kEach)});
                child->start();
                children << child;
            }
            for (QProcess *child : children) {
                QVERIFY(child->waitForFinished(120000));
                QVERIFY2(child->exitCode() == 0, child->readAllStandardError().constData());
            }
            if (kind == QLatin1String("record")) {
                QFile f(server + QStringLiteral("/BRL1000.BRR"));
                QVERIFY(f.open(QIODevice::ReadOnly));
                const std::vector<games::RecordEntry> entries = games::readEntries(f.readAll());
                QCOMPARE(int(entries.size()), 2 * kEach);
                QSet<QString> names;
                for (const games::RecordEntry &e : entries)
                    names.insert(e.name);
                QCOMPARE(int(names.size()), 2 * kEach);
            } else {
                const QString path = server + QStringLiteral("/RXACT.STE");
                for (const QString &prefix : prefixes)
                    for (int i = 0; i < kEach; ++i)
                        QCOMPARE(games::loadLevel(path, prefix + QLatin1Char('-') + QString::number(i), 20), 2 + i % 10);
                // The highest level either computer saved for the one pupil.
                int highest = 0;
                for (const QString &prefix : prefixes)
                    for (int i = 0; i < kEach; ++i)
                        highest = std::max(highest, 2 + int((i * 7 + prefix.size()) % 17));
                QCOMPARE(games::loadLevel(path, QStringLiteral("åsa öberg"), 20), highest);
            }
        }
    }

    // A computer switched off in the middle of a save: the file is whole and
    // holds every pupil whose save was reported, each time.
    void killedSavesLoseNothing()
    {
        QTemporaryDir local;
        const QString folder = local.path();
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        std::map<QString, QSet<int>> reportedSaved;
        int killedHoldingTheLock = 0;
        int killedBeforeDone = 0;
        QElapsedTimer took;
        took.start();
        QObject owner;
        for (int round = 1; round <= 100; ++round) {
            const QString prefix = QStringLiteral("Kim%1").arg(round);
            // Pupils save minutes apart, so the child pauses between its saves too (and a
            // save is never put off to let another computer in first, which would make the
            // kill land in that wait). It is killed at a moment within its first, second or
            // third save. A lock the killed one left is taken over once it has sat there for
            // the stale time, cut here from 10 s to half a second: a process that died is not
            // told from a live one of another computer with the same host name and number.
            QProcess *child = startChild(folder, prefix, 0, 100000, &owner, 30, 500);
            QVERIFY(child->waitForStarted());
            const int killedIn = int(random.bounded(0, 3));
            QByteArray output;
            while (!reported(output, "saving ").contains(killedIn)) {
                QVERIFY2(child->waitForReadyRead(20000), child->readAllStandardError().constData());
                output += child->readAllStandardOutput();
            }
            QThread::usleep(random.bounded(0u, 3000u));
            ::kill(pid_t(child->processId()), SIGKILL);
            QVERIFY(child->waitForFinished(10000));
            output += child->readAllStandardOutput();
            for (int i : reported(output))
                reportedSaved[prefix].insert(i);
            killedBeforeDone += !reported(output).contains(killedIn);
            if (QFileInfo::exists(folder + QStringLiteral("/RDIAG.DIA.lock")))
                ++killedHoldingTheLock;

            QString why;
            const auto found = checkedContents(folder, &why);
            QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("round %1 (seed %2): %3").arg(round).arg(seed).arg(why)));
            for (const auto &[name, saved] : reportedSaved)
                for (int i : saved)
                    QVERIFY2(found.count(name) && found.at(name).contains(i),
                             qPrintable(QStringLiteral("round %1 (seed %2): %3-%4 was reported saved and is not in the file")
                                            .arg(round)
                                            .arg(seed)
                                            .arg(name)
                                            .arg(i)));
            delete child;
        }
        const QStringList leftovers = QDir(folder).entryList({QStringLiteral("RDIAG.DIA.*")}, QDir::Files | QDir::Hidden);
        qInfo("100 saves killed in %lld ms: %d before they were done, %d of them holding the lock; "
              "%lld unfinished copies left behind",
              took.elapsed(), killedBeforeDone, killedHoldingTheLock, qlonglong(leftovers.size()));
        // The last lock of a killed saver is taken over by the next save.
        QCOMPARE(ResultFile(folder).save(expectedPupil(QStringLiteral("Last"), 1)), QString());
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/RDIAG.DIA.lock")));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 1 && args[1] == QLatin1String("--save-child"))
        return saveChild(args.mid(2));
    if (args.size() > 1 && args[1] == QLatin1String("--game-child"))
        return gameChild(args.mid(2));
    if (args.size() > 2 && args[1] == QLatin1String("--pupil-child"))
        return pupilChild(args[2]);
    TestResultSharing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_resultsharing.moc"
