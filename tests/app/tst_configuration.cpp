#include "TestSupport.h"
#include "app/Configuration.h"
#include "app/Startup.h"

#include <QtTest>

using namespace config;

class TestConfiguration : public QObject
{
    Q_OBJECT

    static ProgramState read(const QByteArray &ini)
    {
        ProgramState s;
        ReadConfiguration(s, IniFile::parse(ini));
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
        QCOMPARE(s.ProgramFolder, program);
        QCOMPARE(s.DataFolder, data);
        QCOMPARE(s.ScoreFolder, score);
        QCOMPARE(s.DiagnosisFolder, diagnosis);
    }

    void longFolderPathsAreKeptWhole()
    {
        const QByteArray longPath = "/home/teacher/" + QByteArray(120, 'x');
        QCOMPARE(read("[Path]\nBrlPCPath=" + longPath + "\n").ProgramFolder, QString::fromLatin1(longPath));
    }

    void upgradeNoteIsWindows1252AndCutTo80()
    {
        const ProgramState s = read("[Upgraded]\nUppgraderad=Uppgraderad till version 2 \xe5r 2026 " + QByteArray(100, '.') + "\n");
        QVERIFY(s.UpgradeNote.startsWith(QString::fromUtf8("Uppgraderad till version 2 år 2026")));
        QCOMPARE(s.UpgradeNote.size(), 80);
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

    void startUpOnAnInstallation()
    {
        MessageRecorder m;
        FixtureTree t;
        t.writeLines(QStringLiteral("pc/data/BRL31021.DAT"), {QStringLiteral("a")});
        t.writeLines(QStringLiteral("pc/data/REOM9001.LOV"), {QStringLiteral("Well done!")});
        ProgramState s;
        s.RunMode = RunMode::Worksheet;
        s.CorrectionMode = true;
        const QByteArray ini = "[Path]\nBrlPCPath=" + t.path(QStringLiteral("pc")).toUtf8() + "\n";
        QVERIFY(app::initialiseProgramState(s, IniFile::parse(ini)));
        QCOMPARE(s.RunMode, RunMode::Practice);
        QVERIFY(!s.CorrectionMode);
        QCOMPARE(s.DataFileCount, 1);
        QCOMPARE(s.PraiseFileCount, 1); // found by listing, as no list file names it
        QCOMPARE(s.PictureCount, 26);
        QCOMPARE(s.DataFileIndex, 0);
        QVERIFY(m.recorded.entries.empty());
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

QTEST_GUILESS_MAIN(TestConfiguration)
#include "tst_configuration.moc"
