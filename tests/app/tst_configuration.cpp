#include "FinishesWithin.h"
#include "TestSupport.h"
#include "app/Configuration.h"
#include "app/Startup.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace config;

namespace {

const QString kProgram = QStringLiteral(VISTRA_BIN_DIR "/vistra");

// The program started as a teacher's script starts it: headless, its
// messages on standard error. `limitFileSize`: every file it writes may hold
// no byte, as under `ulimit -f 0`, with the signal such a write raises left
// as the shell leaves it.
struct Run
{
    bool ended = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QString messages; // its "Vistra: …" lines on standard error
};
Run runProgram(const QStringList &args, bool limitFileSize = false)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VISTRA_MESSAGES"), QStringLiteral("stderr"));
    env.remove(QStringLiteral("VISTRA_CONFIG"));
    program.setProcessEnvironment(env);
    if (limitFileSize)
        program.setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit none{0, 0};
            ::setrlimit(RLIMIT_FSIZE, &none);
        });
    program.start(kProgram, args);
    Run run;
    run.ended = program.waitForFinished(60000);
    if (!run.ended) {
        program.kill();
        program.waitForFinished();
    }
    run.status = program.exitStatus();
    run.exitCode = program.exitCode();
    // Only the program's own lines: Qt has its say on standard error too.
    for (const QString &line : QString::fromUtf8(program.readAllStandardError()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Vistra: ")))
            run.messages += line + QLatin1Char('\n');
    return run;
}

} // namespace

class TestConfiguration : public QObject
{
    Q_OBJECT

    static ProgramState read(const QByteArray &ini)
    {
        ProgramState s;
        readConfiguration(s, IniFile::parse(ini));
        return s;
    }

private slots:
    void folders_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("diagnosis");
        QTest::newRow("plain")
            << QByteArray("[Path]\r\nBrlCDPath=/media/cd\r\nBrlPCPath=/opt/vistra\r\nBrlScoreDirectory=/srv/score\r\nBrlDiagnosPath=/srv/diag/\r\n")
            << "/opt/vistra" << "/media/cd" << "/srv/score/" << "/srv/diag";
        QTest::newRow("score already ends in a separator")
            << QByteArray("[Path]\nBrlScoreDirectory=/srv/score/\n") << "" << "" << "/srv/score/" << "/RESULTAT";
        QTest::newRow("windows separators and case")
            << QByteArray("[PATH]\nbrlpcpath = \\opt\\vistra\nBRLDIAGNOSPATH=\\srv\\diag\\\n")
            << "/opt/vistra" << "" << "" << "/srv/diag";
        QTest::newRow("empty diagnosis path falls back")
            << QByteArray("[Path]\nBrlPCPath=/opt/vistra\nBrlDiagnosPath=\n") << "/opt/vistra" << "" << "" << "/opt/vistra/RESULTAT";
        QTest::newRow("keys in another section do not count")
            << QByteArray("[Other]\nBrlPCPath=/x\n[Path]\n") << "" << "" << "" << "/RESULTAT";
        QTest::newRow("no file") << QByteArray() << "" << "" << "" << "/RESULTAT";
        QTest::newRow("diagnosis path with two trailing separators")
            << QByteArray("[Path]\nBrlDiagnosPath=\\srv\\diag\\\\\n") << "" << "" << "" << "/srv/diag";
        // Saved by an editor on Linux: UTF-8, perhaps with a byte-order mark.
        QTest::newRow("utf-8")
            << QByteArray("[Path]\nBrlPCPath=/home/l\xc3\xa4rare/vistra\n") << QString::fromUtf8("/home/lärare/vistra") << "" << ""
            << QString::fromUtf8("/home/lärare/vistra/RESULTAT");
        QTest::newRow("utf-8 with a byte-order mark")
            << QByteArray("\xef\xbb\xbf[Path]\r\nBrlPCPath=/opt/v\xc3\xa4stra\r\nBrlCDPath=/media/cd\r\n")
            << QString::fromUtf8("/opt/västra") << "/media/cd" << "" << QString::fromUtf8("/opt/västra/RESULTAT");
        QTest::newRow("windows-1252")
            << QByteArray("[Path]\nBrlPCPath=/home/l\xe4rare/vistra\n") << QString::fromUtf8("/home/lärare/vistra") << "" << ""
            << QString::fromUtf8("/home/lärare/vistra/RESULTAT");
        QTest::newRow("windows-1252 behind a byte-order mark")
            << QByteArray("\xef\xbb\xbf[Path]\nBrlPCPath=/home/l\xe4rare\n") << QString::fromUtf8("/home/lärare") << "" << ""
            << QString::fromUtf8("/home/lärare/RESULTAT");
    }
    void folders()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, program);
        QFETCH(QString, data);
        QFETCH(QString, score);
        QFETCH(QString, diagnosis);
        const ProgramState s = read(ini);
        QCOMPARE(s.programFolder, program);
        QCOMPARE(s.dataFolder, data);
        QCOMPARE(s.scoreFolder, score);
        QCOMPARE(s.diagnosisFolder, diagnosis);
    }

    void longFolderPathsAreKeptWhole()
    {
        const QByteArray longPath = "/home/teacher/" + QByteArray(120, 'x');
        QCOMPARE(read("[Path]\nBrlPCPath=" + longPath + "\n").programFolder, QString::fromLatin1(longPath));
    }

    void upgradeNoteIsWindows1252AndCutTo80()
    {
        const ProgramState s = read("[Upgraded]\nUppgraderad=Uppgraderad till version 2 \xe5r 2026 " + QByteArray(100, '.') + "\n");
        QVERIFY(s.upgradeNote.startsWith(QString::fromUtf8("Uppgraderad till version 2 år 2026")));
        QCOMPARE(s.upgradeNote.size(), 80);
    }

    void configurationIsLookedForInOrder()
    {
        FixtureTree t;
        t.writeLines(QStringLiteral("bin/brlconf.ini"), {QStringLiteral("[Path]")});
        t.writeLines(QStringLiteral("etc/Brlconf.Ini"), {QStringLiteral("[Path]")});
        Location where;
        where.systemPath = t.path(QStringLiteral("etc/Brlconf.Ini"));
        QCOMPARE(findConfiguration(where), where.systemPath);
        where.programDir = t.path(QStringLiteral("bin"));
        QCOMPARE(findConfiguration(where), t.path(QStringLiteral("bin/brlconf.ini"))); // any letter case
        where.environment = QStringLiteral("/from/env.ini");
        QCOMPARE(findConfiguration(where), where.environment);
        where.explicitPath = QStringLiteral("/from/option.ini");
        QCOMPARE(findConfiguration(where), where.explicitPath);
        QCOMPARE(findConfiguration(Location{}), QString());
    }

    void startUpWithoutConfigurationEndsWithTheWarning()
    {
        MessageRecorder m;
        ProgramState s;
        QVERIFY(!app::initialiseProgramState(s, IniFile::load(QStringLiteral("/nonexistent/Brlconf.Ini"))));
        QCOMPARE(m.recorded.texts(), QStringList{QStringLiteral("Kan inte hitta katalogen ") + QDir::toNativeSeparators(QStringLiteral("/DATA"))
                                                 + QString::fromUtf8("\nIngen inställningsfil (Brlconf.Ini) hittades.")});
    }

    // A teacher who finds the folder wrong must know which file to mend.
    void aMissingFolderNamesTheConfigurationRead()
    {
        MessageRecorder m;
        FixtureTree t;
        t.writeBytes(QStringLiteral("etc/Brlconf.Ini"), "\xef\xbb\xbf[Path]\nBrlPCPath=/nowhere/l\xc3\xa4rare\n");
        ProgramState s;
        QVERIFY(!app::initialiseProgramState(s, IniFile::load(t.path(QStringLiteral("etc/Brlconf.Ini")))));
        QCOMPARE(m.recorded.texts(),
                 QStringList{QStringLiteral("Kan inte hitta katalogen ") + QDir::toNativeSeparators(QStringLiteral("/DATA"))
                             + QString::fromUtf8("\nKatalogerna anges i inställningsfilen ")
                             + QDir::toNativeSeparators(t.path(QStringLiteral("etc/Brlconf.Ini"))) + QLatin1Char('.')});
    }

    // A DATA folder that is there but may not be looked into is said to be
    // so, beside the message of a missing one: the rights need mending, not
    // the configuration. (Run by another user when this is root, whom rights
    // do not stop.)
    void anUnreadableDataFolderIsNotJustMissing()
    {
        FixtureTree t;
        t.writeLines(QStringLiteral("pc/DATA/BRL31021.DAT"), {QStringLiteral("a")});
        t.writeBytes(QStringLiteral("Brlconf.Ini"), "[Path]\nBrlPCPath=" + t.path(QStringLiteral("pc")).toUtf8() + "\n");
        QFile::setPermissions(t.path(), QFileDevice::Permissions(0x7755));
        QFile::setPermissions(t.path(QStringLiteral("Brlconf.Ini")), QFileDevice::Permissions(0x6644));
        QVERIFY(QFile::setPermissions(t.path(QStringLiteral("pc")), QFileDevice::Permissions(0x7700)));
        const auto restore = qScopeGuard([&] { QFile::setPermissions(t.path(QStringLiteral("pc")), QFileDevice::Permissions(0x7755)); });
        QProcess child;
        if (::geteuid() == 0)
            child.setChildProcessModifier([] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(3);
            });
        else
            QVERIFY(QFile::setPermissions(t.path(QStringLiteral("pc")), QFileDevice::Permissions()));
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-child"), t.path(QStringLiteral("Brlconf.Ini"))});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()),
                 QStringLiteral("Kan inte hitta katalogen ") + QDir::toNativeSeparators(QStringLiteral("/DATA"))
                     + QString::fromUtf8("\nKatalogen ") + QDir::toNativeSeparators(t.path(QStringLiteral("pc/DATA")))
                     + QString::fromUtf8(" finns men kan inte läsas (åtkomst nekad).\nKatalogerna anges i inställningsfilen ")
                     + QDir::toNativeSeparators(t.path(QStringLiteral("Brlconf.Ini"))) + QLatin1Char('.'));
    }

    void startUpOnAnInstallation()
    {
        MessageRecorder m;
        FixtureTree t;
        t.writeLines(QStringLiteral("pc/data/BRL31021.DAT"), {QStringLiteral("a")});
        t.writeLines(QStringLiteral("pc/data/REOM9001.LOV"), {QStringLiteral("Well done!")});
        ProgramState s;
        s.runMode = RunMode::worksheet;
        s.correctionMode = true;
        const QByteArray ini = "[Path]\nBrlPCPath=" + t.path(QStringLiteral("pc")).toUtf8() + "\n";
        QVERIFY(app::initialiseProgramState(s, IniFile::parse(ini)));
        QCOMPARE(s.runMode, RunMode::Practice);
        QVERIFY(!s.correctionMode);
        QCOMPARE(s.dataFileCount, 1);
        QCOMPARE(s.praiseFileCount, 1); // found by listing, as no list file names it
        QCOMPARE(s.pictureCount, 26);
        QCOMPARE(s.dataFileIndex, 0);
        QVERIFY(m.recorded.entries.empty());
    }

    // What lies at the configuration's name is read only when it is an
    // ordinary file (a link to one is followed) of a sensible size: a pipe
    // there would hang the start, /dev/zero would fill the memory. It is told
    // instead, naming the file, and no folder is taken from it.
    void aConfigurationThatIsNoFileIsTold_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("problem"); // empty: read
        const QString tail = QString::fromUtf8(" Vistra kan inte starta utan inställningarna i den. Be den som sköter datorerna att rätta den.");
        QTest::newRow("an ordinary file") << "file" << QString();
        QTest::newRow("a link to an ordinary file") << "link" << QString();
        QTest::newRow("a named pipe") << "pipe" << QString::fromUtf8("är en namngiven pipe (FIFO) och inte en vanlig fil.") + tail;
        QTest::newRow("a folder") << "folder" << QString::fromUtf8("är en mapp och inte en vanlig fil.") + tail;
        QTest::newRow("a file of gigabytes") << "huge"
                                             << QString::fromUtf8("är för stor för att vara rätt (4294967296 byte, men högst 1048576 byte väntas).") + tail;
        QTest::newRow("a link to /dev/zero") << "zero" << QString::fromUtf8("är en enhetsfil och inte en vanlig fil.") + tail;
    }
    void aConfigurationThatIsNoFileIsTold()
    {
        QFETCH(QString, what);
        QFETCH(QString, problem);
        FixtureTree t;
        const QString path = t.path(QStringLiteral("Brlconf.Ini"));
        const QByteArray ini = "[Path]\nBrlPCPath=/opt/vistra\n";
        if (what == QLatin1String("file")) {
            t.writeBytes(QStringLiteral("Brlconf.Ini"), ini);
        } else if (what == QLatin1String("link")) {
            t.writeBytes(QStringLiteral("etc/real.ini"), ini);
            QVERIFY(QFile::link(t.path(QStringLiteral("etc/real.ini")), path));
        } else if (what == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (what == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (what == QLatin1String("huge")) {
            t.writeBytes(QStringLiteral("Brlconf.Ini"), ini);
            QVERIFY(QFile::resize(path, 4LL * 1024 * 1024 * 1024));
        } else {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        }
        IniFile loaded;
        QVERIFY2(finishesWithin(3000, [&] { loaded = IniFile::load(path); }, {path}), "a start never waits on the configuration");
        ProgramState s;
        readConfiguration(s, loaded);
        if (problem.isEmpty()) {
            QVERIFY(loaded.problem.isEmpty());
            QCOMPARE(s.programFolder, QStringLiteral("/opt/vistra"));
        } else {
            QCOMPARE(loaded.problem, QString::fromUtf8("Inställningsfilen ") + QDir::toNativeSeparators(path) + QLatin1Char(' ') + problem);
            QVERIFY(!loaded.loaded);
            QCOMPARE(s.programFolder, QString());
        }
        // A missing file is no problem: the start reports the missing folders instead.
        QVERIFY(IniFile::load(t.path(QStringLiteral("none.ini"))).problem.isEmpty());
    }

    // Beside the program or at the system's place, whatever lies at the name
    // is the configuration: a folder there is reported, not passed over for
    // another file.
    void aConfigurationNameTakenByAFolderIsFound()
    {
        FixtureTree t;
        QVERIFY(QDir().mkpath(t.path(QStringLiteral("bin/Brlconf.Ini"))));
        t.writeLines(QStringLiteral("etc/Brlconf.Ini"), {QStringLiteral("[Path]")});
        Location where;
        where.programDir = t.path(QStringLiteral("bin"));
        where.systemPath = t.path(QStringLiteral("etc/Brlconf.Ini"));
        QCOMPARE(findConfiguration(where), t.path(QStringLiteral("bin/Brlconf.Ini")));
    }

    // The program itself: told on standard error, and ended at once.
    void theProgramEndsOnAConfigurationThatIsNoFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("kind");
        QTest::newRow("--config /dev/zero") << "/dev/zero" << QString::fromUtf8("en enhetsfil");
        QTest::newRow("--config a named pipe") << "pipe" << QString::fromUtf8("en namngiven pipe (FIFO)");
    }
    void theProgramEndsOnAConfigurationThatIsNoFile()
    {
        QFETCH(QString, what);
        QFETCH(QString, kind);
        FixtureTree t;
        QString path = what;
        if (what == QLatin1String("pipe")) {
            path = t.path(QStringLiteral("Brlconf.Ini"));
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        QElapsedTimer took;
        took.start();
        const Run run = runProgram({QStringLiteral("--config"), path, QStringLiteral("--quit-when-idle")});
        QVERIFY2(run.ended, qPrintable(QStringLiteral("still running after %1 ms").arg(took.elapsed())));
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.messages, QString::fromUtf8("Vistra: fel: Inställningsfilen ") + QDir::toNativeSeparators(path) + QString::fromUtf8(" är ")
                                   + kind
                                   + QString::fromUtf8(" och inte en vanlig fil. Vistra kan inte starta utan inställningarna i "
                                                       "den. Be den som sköter datorerna att rätta den.\n"));
    }

    // Under a file-size limit (a quota, `ulimit -f`) the first write used to end
    // the program on the spot with SIGXFSZ, before anything was said; now the
    // write fails and the program goes on to tell it.
    void theProgramOutlivesAFileSizeLimit()
    {
        FixtureTree t;
        t.writeLines(QStringLiteral("pc/DATA/BRL31021.DAT"), {QStringLiteral("a")});
        t.writeLines(QStringLiteral("pc/DATA/REOM9001.LOV"), {QStringLiteral("Well done!")});
        QVERIFY(QDir().mkpath(t.path(QStringLiteral("pc/RESULTAT"))));
        QVERIFY(QDir().mkpath(t.path(QStringLiteral("score"))));
        t.writeBytes(QStringLiteral("Brlconf.Ini"), "[Path]\nBrlPCPath=" + t.path(QStringLiteral("pc")).toUtf8()
                                                         + "\nBrlScoreDirectory=" + t.path(QStringLiteral("score")).toUtf8() + "\n");
        const QStringList args{QStringLiteral("--config"), t.path(QStringLiteral("Brlconf.Ini")), QStringLiteral("--quit-when-idle")};
        const Run plain = runProgram(args);
        QVERIFY(plain.ended);
        QCOMPARE(plain.exitCode, 0);
        QCOMPARE(plain.messages, QString()); // nothing to tell without the limit

        const Run limited = runProgram(args, true);
        QVERIFY(limited.ended);
        QVERIFY2(limited.status == QProcess::NormalExit, "ended by a signal");
        QCOMPARE(limited.exitCode, 0);
        // The result folder takes no byte: the start's check of the folders tells it.
        QVERIFY2(limited.messages.startsWith(QStringLiteral("Vistra: "))
                     && limited.messages.contains(QDir::toNativeSeparators(t.path(QStringLiteral("pc/RESULTAT")))),
                 qPrintable(limited.messages));
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("config");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("error");
        QTest::newRow("nothing") << QStringList{"vistra"} << "" << QSize() << false;
        QTest::newRow("both") << QStringList{"vistra", "--config", "/x.ini", "--window", "800x600"} << "/x.ini" << QSize(800, 600) << false;
        QTest::newRow("pdf") << QStringList{"vistra", "--print-to-pdf", "/tmp/pdf"} << "" << QSize() << false;
        QTest::newRow("bad size") << QStringList{"vistra", "--window", "big"} << "" << QSize() << true;
        QTest::newRow("unknown") << QStringList{"vistra", "--fly"} << "" << QSize() << true;
    }
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, config);
        QFETCH(QSize, window);
        QFETCH(bool, error);
        const auto cl = app::parseCommandLine(args);
        QCOMPARE(cl.configPath, config);
        QCOMPARE(cl.window, window);
        QCOMPARE(!cl.error.isEmpty(), error);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A child: the start on the configuration file given, its messages on standard output.
    if (argc > 2 && QByteArray(argv[1]) == "--start-child") {
        MessageRecorder m;
        ProgramState s;
        app::initialiseProgramState(s, IniFile::load(QString::fromLocal8Bit(argv[2])));
        std::fputs(m.recorded.texts().join(QLatin1Char('\n')).toUtf8().constData(), stdout);
        return 0;
    }
    TestConfiguration test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_configuration.moc"
