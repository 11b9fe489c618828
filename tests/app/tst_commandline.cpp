// What the desktop and a shell expect of the program: --help and --version
// answer on a machine without a display, the usage names every option the
// program takes, and the windows say which launcher entry they belong to.
#include "app/Startup.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString kProgram = QStringLiteral(VISTRA_BIN_DIR "/vistra");

struct Answer
{
    bool ended = false;
    int exitCode = -1;
    QString out;
    QString err;
};

// The program run from a shell with no display at all: no X, no Wayland, no platform chosen.
Answer runWithoutDisplay(const QStringList &args)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "VISTRA_CONFIG"})
        env.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(env);
    program.start(kProgram, args);
    Answer a;
    a.ended = program.waitForFinished(30000);
    if (!a.ended) {
        program.kill();
        program.waitForFinished();
    }
    a.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    a.out = QString::fromUtf8(program.readAllStandardOutput());
    a.err = QString::fromUtf8(program.readAllStandardError());
    return a;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected"); // a pattern the whole answer matches
        QTest::newRow("--help") << QStringList{"--help"} << QStringLiteral("^Användning: vistra \\[--config FIL\\].*");
        QTest::newRow("-h") << QStringList{"-h"} << QStringLiteral("^Användning: vistra .*");
        QTest::newRow("--version") << QStringList{"--version"} << QStringLiteral("^vistra \\d+\\.\\d+\\.\\d+\\n$");
    }
    void answersWithoutADisplay()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        const Answer a = runWithoutDisplay(args);
        QVERIFY(a.ended);
        QVERIFY2(a.exitCode == 0, qPrintable(a.err));
        const QRegularExpression re(expected, QRegularExpression::DotMatchesEverythingOption);
        QVERIFY2(re.match(a.out).hasMatch(), qPrintable(a.out));
    }

    // The usage line lists each option the parser takes, with its argument;
    // each is taken, and one the usage does not list is refused with the usage.
    void theUsageListsEveryOption_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("listed");
        QTest::newRow("config") << QStringList{"--config", "/x.ini"} << QStringLiteral("[--config FIL]");
        QTest::newRow("window") << QStringList{"--window", "800x600"} << QStringLiteral("[--window BREDDxHÖJD]");
        QTest::newRow("pdf") << QStringList{"--print-to-pdf", "/tmp/p"} << QStringLiteral("[--print-to-pdf KATALOG]");
        QTest::newRow("exercise") << QStringList{"--exercise", "BRL31021.DAT"} << QStringLiteral("[--exercise DATAFIL]");
        QTest::newRow("quit") << QStringList{"--quit-when-idle"} << QStringLiteral("[--quit-when-idle]");
        QTest::newRow("class overview") << QStringList{"--class-overview"} << QStringLiteral("[--class-overview]");
        QTest::newRow("help") << QStringList{"--help"} << QStringLiteral("[--help]");
        QTest::newRow("version") << QStringList{"--version"} << QStringLiteral("[--version]");
    }
    void theUsageListsEveryOption()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, listed);
        const app::CommandLine cl = app::parseCommandLine(QStringList{"vistra"} + args);
        QVERIFY2(cl.error.isEmpty(), qPrintable(cl.error));
        const QString usageLine = app::usageText().section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(usageLine.contains(listed), qPrintable(usageLine));
        const QString refused = app::parseCommandLine({"vistra", "--fly"}).error;
        QVERIFY2(refused.contains(usageLine), qPrintable(refused));
    }

    // A dock or task bar finds the program's launcher entry, icon and name by this name.
    void theWindowsBelongToTheLauncherEntry()
    {
        app::setUpApplication();
        QCOMPARE(QGuiApplication::desktopFileName(), app::desktopFileName());
        QVERIFY2(QFile::exists(QStringLiteral(VISTRA_SOURCE_DIR "/dist/") + QGuiApplication::desktopFileName()
                               + QStringLiteral(".desktop")),
                 qPrintable(QGuiApplication::desktopFileName()));
    }
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
