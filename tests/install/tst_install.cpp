/*
 * Installs this build with cmake into a temporary prefix once, in initTestCase, and then checks
 * the installed tree: which files exist and are executable, the icon sizes, the paths written into
 * the configuration and the manual pages, and the modes of the record and result folders. It also
 * checks that the installed program starts headless, with or without a message. Every later test
 * reaches the prefix_ that initTestCase sets through at(), configFile(), varDir() and program().
 * As root, run() and asUser() start the program and ordinary tools through setpriv as other users.
 * QtTest runs slots in declaration order, and reinstallKeepsAChangedConfiguration leaves the
 * installed configuration changed, so the tests above it see the freshly installed file.
 */
#include "app/Configuration.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

// The installed copy as a school gets it: `cmake --install` of this build
// into a temporary prefix, then the installed program started headless with
// the installed configuration. Run as root (as CI does) it also starts the
// program as pupils who are, or are not, in the group vistra, and lets two
// pupils replace each other's result file.
class TestInstall : public QObject
{
    Q_OBJECT

    struct Run
    {
        // Becomes true only when the child exits normally within run()'s timeout; a crash or a
        // kill leaves it false.
        bool finished = false;
        // Assigned from the process even after a kill, so it only means something when finished is
        // true.
        int exitCode = -1;
        QStringList messages; // what a pupil would have seen in message boxes
        // The whole of standard error as text; messages holds only its lines that start with
        // "Vistra: ".
        QString err;
        // Raw standard output, compared byte for byte when a file is unpacked.
        QByteArray out;
    };

    // Holds the prefix, the DESTDIR tree and the scratch files, and is removed with everything in
    // it when the test object goes away.
    QTemporaryDir tmp_;
    // Empty until initTestCase. Every path helper below prepends it.
    QString prefix_;

    // The install folder macros are relative, because initTestCase skips any absolute one, so
    // joining them to prefix_ with one slash gives a path inside the temporary install.
    QString at(const QString &rel) const { return prefix_ + QLatin1Char('/') + rel; }
    // The folder macro and the file name are string literals joined at compile time.
    QString configFile() const { return at(QStringLiteral(VISTRA_SYSCONFDIR "/vistra/Brlconf.Ini")); }
    QString varDir() const { return at(QStringLiteral(VISTRA_LOCALSTATEDIR "/lib/vistra")); }
    QString program() const { return at(QStringLiteral(VISTRA_BINDIR "/vistra")); }

    // Effective uid 0 gates the tests that switch user or check group ownership.
    static bool isRoot() { return ::geteuid() == 0; }

    // Returns (gid_t)-1 when no such group exists; callers compare against that value before using
    // the id.
    static gid_t groupId(const char *name)
    {
        const group *g = ::getgrnam(name);
        // Only gr_gid is copied out, at once, from the record that getgrnam returns.
        return g ? g->gr_gid : static_cast<gid_t>(-1);
    }

    // setpriv arguments that run a command as `uid` with `gid` as its only group.
    static QStringList asUser(uid_t uid, gid_t gid)
    {
        // --clear-groups drops every supplementary group, so only `gid` decides group access. "--"
        // ends setpriv's options, so the command's own arguments are not read as setpriv options.
        return {QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(gid),
                QStringLiteral("--clear-groups"), QStringLiteral("--")};
    }

    // Returns the merged output as a log for failure messages. *exitCode is -1 on a timeout or a
    // crash, so a comparison with 0 fails.
    static QString cmakeInstall(const QStringList &args, const QString &destdir, int *exitCode)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // An empty destdir removes any inherited DESTDIR, so an outer environment cannot move this
        // install elsewhere.
        if (destdir.isEmpty())
            env.remove(QStringLiteral("DESTDIR"));
        else
            env.insert(QStringLiteral("DESTDIR"), destdir);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        // Naming the one component that the project installs keeps the
        // install's list of files (install_manifest.txt) as a real install
        // left it. A list left by a run as root is removed, not rewritten.
        QFile::remove(QStringLiteral(VISTRA_BUILD_DIR "/install_manifest_Unspecified.txt"));
        p.start(QStringLiteral(VISTRA_CMAKE), QStringList{QStringLiteral("--install"), QStringLiteral(VISTRA_BUILD_DIR),
                                                          QStringLiteral("--component"), QStringLiteral("Unspecified")} + args);
        *exitCode = p.waitForFinished(240000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromUtf8(p.readAll());
    }

    // Runs `command` headless with its messages on standard error, either
    // directly or, with `user` set, through setpriv as another user.
    static Run run(const QString &command, const QStringList &args, const QStringList &user = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program start with no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VISTRA_MESSAGES"), QStringLiteral("stderr"));
        // Removing VISTRA_CONFIG leaves the --config argument as the only choice of configuration
        // that this code passes.
        env.remove(QStringLiteral("VISTRA_CONFIG"));
        // As another user the child gets no XDG_RUNTIME_DIR from the caller and a HOME that does
        // not exist, so it does not use the invoking user's folders.
        if (!user.isEmpty()) {
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            env.insert(QStringLiteral("HOME"), QStringLiteral("/nonexistent"));
        }
        p.setProcessEnvironment(env);
        if (user.isEmpty())
            p.start(command, args);
        else
            p.start(QStringLiteral("setpriv"), user + QStringList{command} + args);
        Run r;
        // Allows 60 seconds; a child still running after that is killed, and finished stays false.
        r.finished = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit;
        if (!r.finished)
            p.kill();
        r.exitCode = p.exitCode();
        r.out = p.readAllStandardOutput();
        r.err = QString::fromUtf8(p.readAllStandardError());
        // Keeps only the message lines, for example "Vistra: information: Katalogen …" as
        // aMessageOfTheStartReachesStandardError expects.
        for (const QString &line : r.err.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("Vistra: ")))
                r.messages << line;
        return r;
    }

    Run startInstalled(const QString &config, const QStringList &user = {}) const
    {
        // --quit-when-idle makes the program end by itself, so run() can wait for it. The
        // configuration is always named explicitly.
        return run(program(), {QStringLiteral("--config"), config, QStringLiteral("--quit-when-idle")}, user);
    }

    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty, which callers catch with isEmpty().
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static bool writeAll(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        // False if the file cannot be opened or fewer bytes are written than given. WriteOnly
        // truncates any old content.
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

private slots:
    void initTestCase()
    {
        // A QSKIP in initTestCase skips every test, so any single absolute folder skips the whole
        // case.
        for (const char *dir : {VISTRA_BINDIR, VISTRA_LIBDIR, VISTRA_DATADIR, VISTRA_SYSCONFDIR, VISTRA_LOCALSTATEDIR, VISTRA_MANDIR, VISTRA_DOCDIR})
            if (QDir::isAbsolutePath(QString::fromUtf8(dir)))
                QSKIP("this build names an absolute install folder: an install into a temporary prefix would write outside it");
        QVERIFY(tmp_.isValid());
        // As root the program also runs as other users, who must reach the prefix.
        QFile::setPermissions(tmp_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                               | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        // The prefix is a subfolder, so the scratch files beside it stay out of the tree that
        // noInstalledFileHoldsAPassword scans.
        prefix_ = tmp_.filePath(QStringLiteral("prefix"));
        int exitCode = -1;
        // An empty destdir installs straight into the prefix.
        const QString log = cmakeInstall({QStringLiteral("--prefix"), prefix_}, {}, &exitCode);
        QVERIFY2(exitCode == 0, qPrintable(log));
    }

    void installsWhatADesktopExpects_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("executable");
        QTest::newRow("program") << QStringLiteral(VISTRA_BINDIR "/vistra") << true;
        QTest::newRow("teacher tool") << QStringLiteral(VISTRA_BINDIR "/vistra-data") << true;
        QTest::newRow("sound module") << QStringLiteral(VISTRA_LIBDIR "/vistra/vistra-sound.so") << false;
        // For a folder, isExecutable means search permission, which pupils need to reach the
        // material.
        QTest::newRow("material") << QStringLiteral(VISTRA_DATADIR "/vistra/DATA") << true;
        QTest::newRow("configuration") << QStringLiteral(VISTRA_SYSCONFDIR "/vistra/Brlconf.Ini") << false;
        QTest::newRow("desktop entry") << QStringLiteral(VISTRA_DATADIR "/applications/" VISTRA_APP_ID ".desktop") << false;
        QTest::newRow("metainfo") << QStringLiteral(VISTRA_DATADIR "/metainfo/" VISTRA_APP_ID ".metainfo.xml") << false;
        QTest::newRow("scalable icon") << QStringLiteral(VISTRA_DATADIR "/icons/hicolor/scalable/apps/vistra.svg") << false;
        QTest::newRow("manual page") << QStringLiteral(VISTRA_MANDIR "/man1/vistra.1") << false;
        QTest::newRow("teacher tool's manual page") << QStringLiteral(VISTRA_MANDIR "/man1/vistra-data.1") << false;
        QTest::newRow("teacher's guide") << QStringLiteral(VISTRA_DOCDIR "/LARARHANDLEDNING.md") << false;
    }

    void installsWhatADesktopExpects()
    {
        QFETCH(QString, file);
        QFETCH(bool, executable);
        const QFileInfo info(at(file));
        QVERIFY2(info.exists(), qPrintable(info.filePath()));
        // QCOMPARE with false also fails a file that is installed executable when it should not
        // be.
        QCOMPARE(info.isExecutable(), executable);
    }

    void iconIsRenderedAtEverySize_data()
    {
        QTest::addColumn<int>("size");
        // Splits a space-separated list into one row per size; "16 32" gives the rows 16 and 32.
        for (const QString &s : QStringLiteral(VISTRA_ICON_SIZES).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            QTest::newRow(qPrintable(s)) << s.toInt();
    }

    void iconIsRenderedAtEverySize()
    {
        QFETCH(int, size);
        // Both %1 take the same argument, so size 48 names the 48x48 folder.
        const QImage icon(at(QStringLiteral(VISTRA_DATADIR "/icons/hicolor/%1x%1/apps/vistra.png").arg(size)));
        QCOMPARE(icon.size(), QSize(size, size));
        QCOMPARE(icon.pixelColor(0, 0).alpha(), 0); // the tile's rounded corner
        // The centre pixel must be fully opaque. For size 48 it is pixel (24, 24).
        QCOMPARE(icon.pixelColor(size / 2, size / 2).alpha(), 255);
    }

    void configurationNamesTheFoldersOfThisInstall()
    {
        // Loads the installed configuration with the project's own IniFile reader.
        const config::IniFile ini = config::IniFile::load(configFile());
        QVERIFY(ini.loaded);
        const QString path = QStringLiteral("Path");
        // The PC path and the CD path both name the installed data folder.
        QCOMPARE(ini.value(path, QStringLiteral("BrlPCPath")), at(QStringLiteral(VISTRA_DATADIR "/vistra")));
        QCOMPARE(ini.value(path, QStringLiteral("BrlCDPath")), at(QStringLiteral(VISTRA_DATADIR "/vistra")));
        QCOMPARE(ini.value(path, QStringLiteral("BrlScoreDirectory")), varDir() + QStringLiteral("/score"));
        QCOMPARE(ini.value(path, QStringLiteral("BrlDiagnosPath")), varDir() + QStringLiteral("/resultat"));
    }

    // The manual pages tell a reader where this install keeps its files,
    // whatever prefix it was made for.
    void manualPagesNameTheFoldersOfThisInstall_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("named");
        // Paths with trailing slashes must appear in the page text.
        QTest::newRow("vistra") << QStringLiteral("vistra.1")
                                << QStringList{configFile(), varDir() + QStringLiteral("/score/"), varDir() + QStringLiteral("/resultat/"),
                                               at(QStringLiteral(VISTRA_DATADIR "/vistra/"))};
        QTest::newRow("vistra-data") << QStringLiteral("vistra-data.1") << QStringList{at(QStringLiteral(VISTRA_DATADIR "/vistra/DATA/"))};
    }

    void manualPagesNameTheFoldersOfThisInstall()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, named);
        const QString text = QString::fromUtf8(readAll(at(QStringLiteral(VISTRA_MANDIR "/man1/") + page)));
        QVERIFY(!text.isEmpty());
        for (const QString &path : named)
            QVERIFY2(text.contains(path), qPrintable(path));
        // Any '@' fails the page, which catches an unreplaced @NAME@ placeholder.
        QVERIFY(!text.contains(QLatin1Char('@')));
    }

    void recordAndResultFoldersAreForTheGroup_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("records") << QStringLiteral("score");
        QTest::newRow("results") << QStringLiteral("resultat");
    }

    void recordAndResultFoldersAreForTheGroup()
    {
        QFETCH(QString, folder);
        struct stat st {};
        // stat returns 0 on success.
        QCOMPARE(::stat(QFile::encodeName(varDir() + QLatin1Char('/') + folder).constData(), &st), 0);
        // 07777 masks off the file-type bits. 02770 is setgid (02000) plus rwx for owner and group
        // (0770).
        QCOMPARE(st.st_mode & 07777, mode_t(02770)); // setgid, group-writable, nothing for others, not sticky
        if (isRoot()) {
            // Only checked as root, since only root can give the folder to the group vistra.
            QCOMPARE(st.st_gid, groupId("vistra"));
            // New files give others nothing either, whatever a pupil's umask.
            QProcess acl;
            // -p keeps the leading slash of the path in getfacl's output.
            acl.start(QStringLiteral("getfacl"), {QStringLiteral("-p"), varDir() + QLatin1Char('/') + folder});
            QVERIFY(acl.waitForFinished(10000));
            const QByteArray defaults = acl.readAllStandardOutput();
            // Default ACL entries are inherited by files created in the folder, so "other" gets
            // nothing and the group gets rwx.
            QVERIFY2(defaults.contains("default:other::---") && defaults.contains("default:group::rwx"), defaults.constData());
        }
    }

    void installedProgramStartsWithoutAMessage()
    {
        const Run r = startInstalled(configFile());
        QVERIFY2(r.finished, qPrintable(r.err));
        // No message at all may appear with the installed configuration.
        QCOMPARE(r.messages, QStringList());
        QCOMPARE(r.exitCode, 0);
    }

    // The check above would pass with a program that never tells anything:
    // a folder that is missing must show.
    void aMessageOfTheStartReachesStandardError()
    {
        // Copies the configuration with the result folder replaced by one that does not exist.
        QByteArray config = readAll(configFile());
        const QString missing = tmp_.filePath(QStringLiteral("no-such-folder"));
        // The replacement works on raw bytes, so both paths are encoded as on disk.
        config.replace(QFile::encodeName(varDir() + QStringLiteral("/resultat")), QFile::encodeName(missing));
        const QString changed = tmp_.filePath(QStringLiteral("missing-results.ini"));
        QVERIFY(writeAll(changed, config));

        const Run r = startInstalled(changed);
        QVERIFY2(r.finished, qPrintable(r.err));
        // A message's lines are joined by " / " on standard error.
        QCOMPARE(r.messages, QStringList{QStringLiteral("Vistra: information: Katalogen ") + missing
                                         + QString::fromUtf8(" finns inte. / Katalogerna anges i inställningsfilen ") + changed
                                         + QLatin1Char('.')});
        // A missing folder is only information: the program still exits 0.
        QCOMPARE(r.exitCode, 0);
    }

    void aPupilStartsTheInstalledProgram_data()
    {
        QTest::addColumn<QByteArray>("group");
        QTest::addColumn<bool>("mayWrite");
        QTest::newRow("in the group vistra") << QByteArray("vistra") << true;
        // The group nogroup must exist on the machine, or the check of gid below fails.
        QTest::newRow("not in the group") << QByteArray("nogroup") << false;
    }

    void aPupilStartsTheInstalledProgram()
    {
        if (!isRoot())
            QSKIP("starting the program as another user needs root (CI runs the tests as root)");
        QFETCH(QByteArray, group);
        QFETCH(bool, mayWrite);
        const gid_t gid = groupId(group.constData());
        QVERIFY(gid != static_cast<gid_t>(-1));

        // Runs as uid 65534 with the row's group as its only group.
        const Run r = startInstalled(configFile(), asUser(65534, gid));
        QVERIFY2(r.finished, qPrintable(r.err));
        QCOMPARE(r.exitCode, 0);
        if (mayWrite) {
            QCOMPARE(r.messages, QStringList());
        } else {
            // Once, at start, before any test: what cannot be done and who mends it, no internal folder.
            QCOMPARE(r.messages.size(), 1);
            QVERIFY2(r.messages[0].contains(QStringLiteral("Diagnosresultat och rekord kan inte sparas på den här datorn")), qPrintable(r.messages[0]));
            QVERIFY2(r.messages[0].contains(QStringLiteral("i gruppen vistra")), qPrintable(r.messages[0]));
            QVERIFY2(!r.messages[0].contains(QStringLiteral("/share/")), qPrintable(r.messages[0]));
        }
        // The probe of the result folder leaves nothing behind.
        QCOMPARE(QDir(varDir() + QStringLiteral("/resultat")).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // What a school's administrator checks: results only the class can read, a teacher's
    // password no pupil can change or remove, and no password written in any installed file.
    void resultsAreTheClasssAlone()
    {
        if (!isRoot())
            QSKIP("running as other users needs root (CI runs the tests as root)");
        const gid_t gid = groupId("vistra");
        const QString results = varDir() + QStringLiteral("/resultat/RDIAG.DIA");
        QVERIFY(writeAll(tmp_.filePath(QStringLiteral("result.txt")), "a pupil's result\n"));
        // Owner read and other read, so uid 1 can read the source file.
        QFile::setPermissions(tmp_.filePath(QStringLiteral("result.txt")), QFile::ReadOwner | QFile::ReadOther);
        const QString tool = at(QStringLiteral(VISTRA_BINDIR "/vistra-data"));
        // Packs the file into the result folder as uid 1 in the group vistra.
        const Run saved = run(tool, {QStringLiteral("pack"), tmp_.filePath(QStringLiteral("result.txt")), results}, asUser(1, gid));
        QVERIFY2(saved.finished && saved.exitCode == 0, qPrintable(saved.err));
        // A user outside the group must fail to read it and get no bytes.
        const Run outsider = run(QStringLiteral("/bin/cat"), {results}, asUser(65534, groupId("nogroup")));
        QVERIFY(outsider.exitCode != 0);
        QVERIFY(outsider.out.isEmpty());
        const Run classmate = run(QStringLiteral("/bin/cat"), {results}, asUser(65534, gid));
        QCOMPARE(classmate.exitCode, 0);
        // Removes the result, leaving the folder as it was before this test.
        QVERIFY(QFile::remove(results));
    }

    void theTeachersPasswordIsOutOfPupilsReach()
    {
        if (!isRoot())
            QSKIP("running as other users needs root (CI runs the tests as root)");
        const QString tool = at(QStringLiteral(VISTRA_BINDIR "/vistra-data"));
        QProcess set;
        // teacher-password reads the new password from standard input, which is closed after one
        // line.
        set.start(tool, {QStringLiteral("--config"), configFile(), QStringLiteral("teacher-password")});
        set.write("Rätt lösen 42\n");
        set.closeWriteChannel();
        QVERIFY(set.waitForFinished(30000));
        QCOMPARE(set.exitCode(), 0);
        // The stored password lies under the configuration folder in larare/Lararlosen.
        const QString password = at(QStringLiteral(VISTRA_SYSCONFDIR "/vistra/larare/Lararlosen"));
        QVERIFY(QFile::exists(password));
        const QStringList pupil = asUser(65534, groupId("vistra"));
        // A pupil can read it, and can neither replace nor remove it.
        QCOMPARE(run(QStringLiteral("/bin/cat"), {password}, pupil).exitCode, 0);
        // rm -f exits nonzero here only when it is refused removal of an existing file.
        QVERIFY(run(QStringLiteral("/bin/rm"), {QStringLiteral("-f"), password}, pupil).exitCode != 0);
        // The shell exits nonzero when the redirection cannot open the file for writing.
        QVERIFY(run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo x > '%1'").arg(password)}, pupil).exitCode != 0);
        const Run again = run(QStringLiteral("/bin/sh"),
                              {QStringLiteral("-c"), QStringLiteral("echo mine | '%1' --config '%2' teacher-password").arg(tool, configFile())}, pupil);
        QVERIFY(again.finished);
        QVERIFY(again.exitCode != 0);
        // The pupil's attempt must fail with an error that names vistra-larare.
        QVERIFY2(again.err.contains(QStringLiteral("vistra-larare")), qPrintable(again.err));
        QVERIFY(QFile::exists(password));
        // The file must still begin with "$y$", and it must still exist.
        QVERIFY(readAll(password).startsWith("$y$"));
    }

    void noInstalledFileHoldsAPassword()
    {
        // Symbolic links are skipped, so only real files are read.
        QDirIterator it(prefix_, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            // Records and results from earlier tests, and the password hash, are left out.
            if (path.contains(QLatin1String("/lib/vistra/")) || path.endsWith(QLatin1String("/Lararlosen")))
                continue; // results, and the hash set above
            ++files;
            const QByteArray bytes = readAll(path);
            for (const QByteArray &word : {QByteArray("KORPMYRA"), QByteArray("Ada Prim"), QByteArray("korpmyra")})
                QVERIFY2(!bytes.contains(word), qPrintable(path));
        }
        // More than 100 files shows the scan really walked the install, so an empty or wrong
        // prefix cannot pass.
        QVERIFY(files > 100);
    }

    // Results and records are replaced through a scratch file renamed over
    // the old one (QSaveFile), which vistra-data uses as well: one pupil must
    // be able to replace what another wrote, whatever their umask.
    void pupilsReplaceEachOthersFiles()
    {
        if (!isRoot())
            QSKIP("running as two other users needs root (CI runs the tests as root)");
        const gid_t gid = groupId("vistra");
        QVERIFY(gid != static_cast<gid_t>(-1));
        QVERIFY(writeAll(tmp_.filePath(QStringLiteral("first.txt")), "first pupil\n"));
        QVERIFY(writeAll(tmp_.filePath(QStringLiteral("second.txt")), "second pupil\n"));
        QFile::setPermissions(tmp_.filePath(QStringLiteral("first.txt")), QFile::ReadOwner | QFile::ReadOther);
        QFile::setPermissions(tmp_.filePath(QStringLiteral("second.txt")), QFile::ReadOwner | QFile::ReadOther);
        const QString tool = at(QStringLiteral(VISTRA_BINDIR "/vistra-data"));
        const QString target = varDir() + QStringLiteral("/resultat/BRLTEST.DAT");

        // Both children inherit umask 022, which would clear group write on new files. The S_IWGRP
        // check below shows the folder's setup still gives it.
        const mode_t previous = ::umask(022);
        const Run first = run(tool, {QStringLiteral("pack"), tmp_.filePath(QStringLiteral("first.txt")), target}, asUser(1, gid));
        const Run second = run(tool, {QStringLiteral("pack"), tmp_.filePath(QStringLiteral("second.txt")), target}, asUser(65534, gid));
        ::umask(previous);
        QVERIFY2(first.finished && first.exitCode == 0, qPrintable(first.err));
        QVERIFY2(second.finished && second.exitCode == 0, qPrintable(second.err));

        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
        // The owner is the second pupil, because the file was replaced by one created by uid
        // 65534.
        QCOMPARE(st.st_uid, uid_t(65534));
        QCOMPARE(st.st_gid, gid);
        QVERIFY(st.st_mode & S_IWGRP);
        // Unpacked as the test's own user to read back what was stored.
        const Run unpack = run(tool, {QStringLiteral("unpack"), target});
        // Removed before the unpack is checked, so a failing check leaves no file behind.
        QVERIFY(QFile::remove(target));
        QVERIFY2(unpack.finished && unpack.exitCode == 0, qPrintable(unpack.err));
        QCOMPARE(unpack.out, QByteArray("second pupil\n"));
    }

    // A package is built under DESTDIR and not as the machine's root: the
    // configuration names the final folders, the folders get their modes and
    // the administrator is told what is left to do.
    void installUnderDestdirLeavesTheGroupToTheAdministrator()
    {
        const QString destdir = tmp_.filePath(QStringLiteral("destdir"));
        int exitCode = -1;
        // Without --prefix, the install uses the build's configured prefix beneath destdir.
        const QString log = cmakeInstall({}, destdir, &exitCode);
        QVERIFY2(exitCode == 0, qPrintable(log));
        // The log must tell the administrator how to create the group and add pupils.
        QVERIFY2(log.contains(QStringLiteral("groupadd --system vistra")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("adduser ELEV vistra")), qPrintable(log));

        const QString prefix = QStringLiteral(VISTRA_INSTALL_PREFIX);
        // The file lies under destdir, but the paths inside it name the final prefix without
        // destdir.
        const config::IniFile ini = config::IniFile::load(destdir + prefix + QStringLiteral("/" VISTRA_SYSCONFDIR "/vistra/Brlconf.Ini"));
        QCOMPARE(ini.value(QStringLiteral("Path"), QStringLiteral("BrlPCPath")), prefix + QStringLiteral("/" VISTRA_DATADIR "/vistra"));
        struct stat st {};
        const QString results = destdir + prefix + QStringLiteral("/" VISTRA_LOCALSTATEDIR "/lib/vistra/resultat");
        QCOMPARE(::stat(QFile::encodeName(results).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(02770));
        // The folder keeps the installing user's effective group.
        QCOMPARE(st.st_gid, ::getegid()); // not given to the group: that is the installer's job
        QVERIFY2(log.contains(QStringLiteral("sudo vistra-data teacher-password")), qPrintable(log));
    }

    // An administrator who pointed the folders at a network share keeps that
    // setting when Vistra is installed again; comments alone do not count.
    void reinstallKeepsAChangedConfiguration()
    {
        const QByteArray installed = readAll(configFile());
        QVERIFY(!installed.isEmpty());
        // A comment alone is added, which must not count as a change.
        QVERIFY(writeAll(configFile(), "; my own comment\n" + installed));
        int exitCode = -1;
        QString log = cmakeInstall({QStringLiteral("--prefix"), prefix_}, {}, &exitCode);
        QVERIFY2(exitCode == 0, qPrintable(log));
        // The reinstall puts back the installed content and leaves no .new file.
        QCOMPARE(readAll(configFile()), installed);
        QVERIFY(!QFile::exists(configFile() + QStringLiteral(".new")));

        QByteArray shared = installed;
        // Points the results at a network share, a real change of setting.
        shared.replace(QFile::encodeName(varDir() + QStringLiteral("/resultat")), "/mnt/vistra/resultat");
        QVERIFY(shared != installed);
        QVERIFY(writeAll(configFile(), shared));
        log = cmakeInstall({QStringLiteral("--prefix"), prefix_}, {}, &exitCode);
        QVERIFY2(exitCode == 0, qPrintable(log));
        QCOMPARE(readAll(configFile()), shared);
        // The changed file is kept, and the new default is written beside it as Brlconf.Ini.new,
        // which the log names.
        QCOMPARE(readAll(configFile() + QStringLiteral(".new")), installed);
        QVERIFY2(log.contains(QStringLiteral("Brlconf.Ini.new")), qPrintable(log));
    }
};

// Runs without a GUI application; the program under test gets its own offscreen platform from
// run().
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
