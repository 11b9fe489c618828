/*
 * Runs the vistra-data tool as a separate process and judges it only by its exit code, its
 * standard output and error, and the files it leaves. All slots build their input in one
 * FixtureTree that lasts for the whole test object, so a file from an earlier slot stays until a
 * later slot overwrites it. The tests expect these exit codes: 0 on success, 1 when check finds
 * faults in a file, and 2 when there is nothing to work on or the input or command is refused. The
 * administrator's commands read a configuration written by config(), whose diagnosis folder is the
 * fixture's res folder.
 */
#include "TestSupport.h"
#include "core/ProgramState.h"
#include "diagnosis/ClassOverview.h"
#include "diagnosis/PupilRecordFile.h"
#include "diagnosis/TeacherPassword.h"

#include <QProcess>
#include <QtTest>

// vistra-data as a teacher runs it: a separate program with exit codes.
class TestVistraData : public QObject
{
    Q_OBJECT

    struct Run
    {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    // Starts the tool from the build's binary folder, writes input to its standard input and then
    // closes that channel, so a command that reads a line, such as teacher-password, gets end of
    // input instead of waiting. It waits up to thirty seconds and does not check the result of
    // that wait before it collects the exit code and both outputs.
    static Run run(const QStringList &args, const QByteArray &input = {})
    {
        QProcess p;
        p.start(QStringLiteral(VISTRA_BIN_DIR "/vistra-data"), args);
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(30000);
        return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    }

    // One tree for every slot of the object. A file written by one slot, such as BRL31021.DAT or
    // the configuration, is still there in the next, and each call of config() rewrites the
    // configuration.
    FixtureTree t;

private slots:
    // Round trip. Pack turns the UTF-8 source with LF endings into an installed file with CR LF
    // endings; headings, the comment line and the blank line stay readable, while item lines are
    // scrambled. Unpack must then give back the exact source bytes, and check must accept the
    // packed file.
    void packThenUnpackGivesTheSourceBack()
    {
        const QByteArray source = QString::fromUtf8(
            "$Med eller utan artikel?\n$§Skriv a, an eller the – eller ingenting.\n$%Fill in a, an or the where needed.\n"
            ";author's note\n\nI like <> music.#Musik i allmänhet.\nShe is <an> engineer.#Yrke.#&a\n").toUtf8();
        t.writeBytes(QStringLiteral("src.txt"), source);
        const Run pack = run({QStringLiteral("pack"), t.path(QStringLiteral("src.txt")), t.path(QStringLiteral("BRL31021.DAT"))});
        QCOMPARE(pack.exitCode, 0);

        QFile installed(t.path(QStringLiteral("BRL31021.DAT")));
        QVERIFY(installed.open(QIODevice::ReadOnly));
        // Splitting on '\n' leaves each CR at the end of its piece, so every line compared below
        // ends in "\r" and the blank source line becomes "\r" alone.
        const QList<QByteArray> lines = installed.readAll().split('\n');
        QVERIFY(lines[0].endsWith('\r'));
        QCOMPARE(lines[0], QByteArray("$Med eller utan artikel?\r"));
        QCOMPARE(lines[1], QByteArray("$\xa7Skriv a, an eller the \x96 eller ingenting.\r")); // Windows-1252
        QCOMPARE(lines[3], QByteArray(";author's note\r"));
        QCOMPARE(lines[4], QByteArray("\r"));
        QVERIFY(lines[5].startsWith(')')); // items are scrambled
        QVERIFY(!lines[5].contains("music"));

        const Run unpack = run({QStringLiteral("unpack"), t.path(QStringLiteral("BRL31021.DAT"))});
        QCOMPARE(unpack.exitCode, 0);
        QCOMPARE(unpack.out, source);

        QCOMPARE(run({QStringLiteral("check"), t.path(QStringLiteral("BRL31021.DAT"))}).exitCode, 0);
    }

    // The smallest scrambled case: one item line that begins with ')' must unpack to the three
    // letters the test expects, with its CR LF turned into LF.
    void unpackOfTheScrambledExample()
    {
        t.writeBytes(QStringLiteral("abc.DAT"), QByteArray(")hii\r\n"));
        const Run r = run({QStringLiteral("unpack"), t.path(QStringLiteral("abc.DAT"))});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray("abc\n"));
    }

    // Packing to BRLMAN.TXT only turns LF into CR LF; the leading spaces and the text stay as
    // written, and nothing is scrambled.
    void manualStaysPlain()
    {
        t.writeBytes(QStringLiteral("man.txt"), QByteArray("  Vistra\nEn rad.\n"));
        QCOMPARE(run({QStringLiteral("pack"), t.path(QStringLiteral("man.txt")), t.path(QStringLiteral("BRLMAN.TXT"))}).exitCode, 0);
        QFile f(t.path(QStringLiteral("BRLMAN.TXT")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("  Vistra\r\nEn rad.\r\n"));
    }

    // Seven fixture lines. The first two, a heading and an item, draw nothing. The third to sixth
    // draw one report each. The seventh, an 83-character '$%' heading after the first item, draws
    // two, which makes six output lines and exit code 1. Each report starts with the path, the
    // line number and ": ".
    void checkFindsLayoutFaults()
    {
        t.writeLines(QStringLiteral("BAD.DAT"),
                     {QStringLiteral("$Heading"), QStringLiteral("first#help"), QStringLiteral("$Late heading"),
                      QStringLiteral("two##gaps"), QStringLiteral("#starts with a hash"),
                      QStringLiteral("x").repeated(300), QStringLiteral("$%") + QStringLiteral("y").repeated(81)});
        const Run r = run({QStringLiteral("check"), t.path(QStringLiteral("BAD.DAT"))});
        QCOMPARE(r.exitCode, 1);
        // Empty pieces are skipped, so the trailing newline does not count as a seventh report.
        const QStringList lines = QString::fromLocal8Bit(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QString p = t.path(QStringLiteral("BAD.DAT"));
        QCOMPARE(lines.size(), 6);
        QVERIFY(lines[0].startsWith(p + QStringLiteral(":3: ")));
        QVERIFY(lines[1].startsWith(p + QStringLiteral(":4: ")));
        QVERIFY(lines[2].startsWith(p + QStringLiteral(":5: ")));
        QVERIFY(lines[3].startsWith(p + QStringLiteral(":6: ")));
        QVERIFY(lines[4].startsWith(p + QStringLiteral(":7: "))); // header after the first item
        QVERIFY(lines[5].startsWith(p + QStringLiteral(":7: "))); // and too long
    }

    // A teacher's file saved as UTF-8 by an editor: the mark is named plainly.
    void checkNamesAByteOrderMark()
    {
        t.writeBytes(QStringLiteral("BRL31021.DAT"), QByteArray("\xef\xbb\xbf$Artiklar\r\n)hii#ok\r\n"));
        const Run r = run({QStringLiteral("check"), t.path(QStringLiteral("BRL31021.DAT"))});
        QCOMPARE(r.exitCode, 1);
        const QString out = QString::fromUtf8(r.out);
        QVERIFY2(out.startsWith(t.path(QStringLiteral("BRL31021.DAT")) + QStringLiteral(":1: ")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("UTF-8")) && out.contains(QStringLiteral("BOM")), qPrintable(out));
    }

    void checkWantsAnItem()
    {
        t.writeLines(QStringLiteral("EMPTY.DAT"), {QStringLiteral("$Only a heading"), QStringLiteral(";and a comment")});
        const Run r = run({QStringLiteral("check"), t.path(QStringLiteral("EMPTY.DAT"))});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.contains(":0: "));
    }

    // The administrator's commands, on a configuration of the test's own.
    QStringList config()
    {
        // Writes an INI file with CR LF endings whose [Path] BrlDiagnosPath names the fixture's
        // res folder. It creates that folder and returns the --config option pair, ready to go in
        // front of a command.
        t.writeBytes(QStringLiteral("etc/Brlconf.Ini"), "[Path]\r\nBrlDiagnosPath=" + t.path(QStringLiteral("res")).toLocal8Bit() + "\r\n");
        QDir().mkpath(t.path(QStringLiteral("res")));
        return {QStringLiteral("--config"), t.path(QStringLiteral("etc/Brlconf.Ini"))};
    }

    // The phrase arrives on standard input with its newline. The password file, which lands in
    // etc/larare beside the configuration, must hold a string beginning "$y$" rather than the
    // phrase, and must not be writable by others.
    void teacherPasswordIsSetAsAHash()
    {
        const Run r = run(config() << QStringLiteral("teacher-password"), "Tre små grodor\n");
        QCOMPARE(r.exitCode, 0);
        QFile f(t.path(QStringLiteral("etc/larare/Lararlosen")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray stored = f.readAll();
        QVERIFY2(stored.startsWith("$y$"), stored.constData());
        QVERIFY(!stored.contains("grodor"));
        QVERIFY(!(f.permissions() & QFileDevice::WriteOther));
    }

    void anOldPasswordIsCarriedOver()
    {
        // c is taken once, so both runs below use the same configuration.
        const QStringList c = config();
        t.writeBytes(QStringLiteral("res/BRL45444.DOT"), diagnosis::teacherPasswordRecord(QStringLiteral("Gammalt")));
        // --carry-over reads the old record from the diagnosis folder and removes the file. After
        // that, the phrase it held must pass checkTeacherPassword for a ProgramState pointing at
        // the same configuration and folder.
        Run r = run(c + QStringList{QStringLiteral("teacher-password"), QStringLiteral("--carry-over")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(!QFile::exists(t.path(QStringLiteral("res/BRL45444.DOT"))));
        ProgramState s;
        s.configurationFile = t.path(QStringLiteral("etc/Brlconf.Ini"));
        s.diagnosisFolder = t.path(QStringLiteral("res"));
        QVERIFY(diagnosis::checkTeacherPassword(s, QStringLiteral("Gammalt")).accepted);
        // Without an old file, --carry-over says so and writes nothing else.
        r = run(c + QStringList{QStringLiteral("teacher-password"), QStringLiteral("--carry-over")});
        // The first run removed the old file, so a second carry-over has nothing to read: exit 2,
        // with the file named on standard error.
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.err.contains("BRL45444.DOT"));
    }

    void backupsAreListedAndRestored()
    {
        const QStringList c = config();
        // With an empty folder the listing still succeeds and prints its empty-folder text, while
        // restore fails with 2 because no backup exists.
        Run r = run(c + QStringList{QStringLiteral("backups")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains("Inga"));
        r = run(c + QStringList{QStringLiteral("restore")});
        QCOMPARE(r.exitCode, 2);
        // Two pupils' worth of records as a save leaves them.
        const QByteArray records(2 * 336, '\0');
        // The backup names carry the time of the save. The listing must show that time in readable
        // form, count two pupils in the 672-byte backup and mark the six-byte one as damaged.
        t.writeBytes(QStringLiteral("res/RDIAG-20261201-100000-000.BAK"), records);
        t.writeBytes(QStringLiteral("res/RDIAG-20261201-110000-000.BAK"), QByteArray("broken"));
        r = run(c + QStringList{QStringLiteral("backups")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains("2026-12-01 10:00:00") && r.out.contains("2 elever") && r.out.contains("skadad"), r.out.constData());
        // Restore must write the intact backup's bytes to RDIAG.DIA, even though the damaged
        // backup has the later name.
        r = run(c + QStringList{QStringLiteral("restore")});
        QCOMPARE(r.exitCode, 0);
        QFile restored(t.path(QStringLiteral("res/RDIAG.DIA")));
        QVERIFY(restored.open(QIODevice::ReadOnly));
        QCOMPARE(restored.readAll(), records);
    }

    // Every pupil's results for an administrator's script: the class overview's CSV, from the
    // file named, from its folder, or from the configuration's folder; a damaged record is
    // named on standard error and its row kept.
    void resultsAsCsv()
    {
        const QStringList c = config();
        QByteArray records;
        // Two records that differ only in name: one with a non-ASCII letter and one that starts
        // with '='. Both get score 17, state Test and a moment in slot 2.
        for (const char *name : {"7A Åsa", "=1+1"}) {
            diagnosis::PupilRecord p;
            p.name = QString::fromUtf8(name);
            p.score[2] = 17;
            p.state[2] = diagnosis::Test;
            p.setMoment(2, QDateTime(QDate(2026, 11, 30), QTime(13, 5)));
            records += diagnosis::recordBytes(p);
        }
        t.writeBytes(QStringLiteral("res/RDIAG.DIA"), records);
        // The expected CSV is built in this process by the library functions, from the same bytes.
        // The tool must match it byte for byte for each of three ways to name the source: the
        // file, its folder, or no path at all with the configuration's folder.
        const diagnosis::ClassResults read = diagnosis::classResultsFrom(records);
        std::vector<const diagnosis::OverviewRow *> rows;
        for (const diagnosis::OverviewRow &row : read.rows)
            rows.push_back(&row);
        const QByteArray expected = diagnosis::classOverviewCsv(rows);
        for (const QStringList &args : {QStringList{"results", t.path(QStringLiteral("res/RDIAG.DIA"))},
                                        QStringList{"results", t.path(QStringLiteral("res"))}, c + QStringList{"results"}}) {
            const Run r = run(args);
            QCOMPARE(r.exitCode, 0);
            QCOMPARE(r.out, expected);
            QVERIFY(r.err.isEmpty());
        }
        // The expected text starts with the UTF-8 byte order mark, separates fields with ';' and
        // ends each row with CR LF. The name that starts with '=' is quoted and given a leading
        // apostrophe, so a spreadsheet does not read it as a formula.
        QVERIFY(expected.startsWith("\xEF\xBB\xBFNamn;Test 1 rätt;"));
        QVERIFY(expected.contains("\r\n7A \xC3\x85sa;;ej gjort;;17;godkänt;2026-11-30;"));
        QVERIFY(expected.contains("\r\n\"'=1+1\";"));

        // Each record is 336 bytes long, so offset 336 + 116 lies in the second record. Putting 9
        // there must be named on standard error as record 2, test 1, unknown state (9), while the
        // exit code stays 0 and the CSV keeps a row marked damaged.
        records[336 + 116] = char(9);
        t.writeBytes(QStringLiteral("res/RDIAG.DIA"), records);
        const Run r = run({QStringLiteral("results"), t.path(QStringLiteral("res"))});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.contains("post 2 är skadad: test 1 har ett okänt läge (9)"), r.err.constData());
        QVERIFY(r.out.contains("Skadad post 2"));

        // A missing file is not an empty class: exit 2, nothing on standard output, a message on
        // standard error.
        const Run missing = run({QStringLiteral("results"), t.path(QStringLiteral("inget/RDIAG.DIA"))});
        QCOMPARE(missing.exitCode, 2);
        QVERIFY(missing.out.isEmpty());
        QVERIFY2(missing.err.contains("saknas"), missing.err.constData());
    }

    // "%T" in an argument stands for the fixture root and is replaced in badInput. An empty
    // content writes no in.bin.
    void badInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("content"); // written to in.bin first
        QTest::newRow("missing file") << QStringList{"unpack", "%T/none.DAT"} << QByteArray();
        QTest::newRow("a folder") << QStringList{"check", "%T"} << QByteArray();
        QTest::newRow("undefined byte") << QStringList{"unpack", "%T/in.bin"} << QByteArray("ok\r\nbad \x81 byte\r\n");
        // The length 10 is passed because the data holds zero bytes; without it the array would
        // stop at the first zero and hold 8 bytes.
        QTest::newRow("binary") << QStringList{"check", "%T/in.bin"} << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10);
        // A lone 0xE9 byte before the newline is not valid UTF-8.
        QTest::newRow("source not utf-8") << QStringList{"pack", "%T/in.bin", "%T/out.DAT"} << QByteArray("caf\xe9\n");
        // Valid UTF-8, but the arrow has no byte in the code page that pack writes.
        QTest::newRow("source outside the code page") << QStringList{"pack", "%T/in.bin", "%T/out.DAT"} << QByteArray("arrow \xe2\x86\x92\n");
        QTest::newRow("no verb") << QStringList{} << QByteArray();
        QTest::newRow("unknown verb") << QStringList{"fly", "x"} << QByteArray();
    }
    // Every row must exit with 2, write something to standard error and nothing to standard
    // output, and leave no out.DAT; only the two pack rows could have written it.
    void badInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, content);
        if (!content.isEmpty())
            t.writeBytes(QStringLiteral("in.bin"), content);
        // Arguments are edited in place before the run, so a "%T/none.DAT" argument becomes a path
        // under the fixture root.
        for (QString &a : args)
            a.replace(QStringLiteral("%T"), t.path());
        const Run r = run(args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY(!r.err.isEmpty());
        QVERIFY(r.out.isEmpty());
        QVERIFY(!QFile::exists(t.path(QStringLiteral("out.DAT")))); // nothing written on failure
    }
};

// No widgets are involved, only processes and files, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestVistraData)
#include "tst_vistradata.moc"
