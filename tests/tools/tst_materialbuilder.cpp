#include "MaterialBuilder.h"
#include "TestSupport.h"
#include "services/Scrambling.h"

#include <QImage>
#include <QtTest>

class TestMaterialBuilder : public QObject
{
    Q_OBJECT

private slots:
    void buildsTheInstalledTree()
    {
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/data/BRL31021.DAT"),
                     QString::fromUtf8("$Artiklar\n$§Skriv rätt artikel.\nI like <> music.\n").toUtf8());
        t.writeBytes(QStringLiteral("src/data/REOM9001.LOV"), QByteArray("Well done!\n"));
        t.writeBytes(QStringLiteral("src/data/BRLMAN.TXT"), QByteArray("  Manual\n"));
        t.writeBytes(QStringLiteral("src/bild/wide.svg"),
                     QByteArray("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 100'>"
                                "<rect width='200' height='100' fill='#ff0000'/><rect x='90' width='20' height='100' fill='#0000ff'/></svg>"));
        t.writeBytes(QStringLiteral("src/bild/set.pictures"), QByteArray("; a comment\nBRLL001.BMP 100x100 wide.svg\n"));
        t.writeBytes(QStringLiteral("src/ljud/B2411/B2411001.WAV"), QByteArray("RIFF"));
        t.writeBytes(QStringLiteral("src/regler/R31061.htm"), QString::fromUtf8("<html>\n<p>Genitiv – ägande</p>\n</html>\n").toUtf8());
        t.writeBytes(QStringLiteral("out/DATA/OLD.DAT"), QByteArray("stale"));

        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY2(b.run(), qPrintable(b.errors().join(QLatin1Char('\n'))));

        QFile dat(t.path(QStringLiteral("out/DATA/BRL31021.DAT")));
        QVERIFY(dat.open(QIODevice::ReadOnly));
        const QByteArray bytes = dat.readAll();
        QVERIFY(bytes.startsWith("$Artiklar\r\n$\xa7Skriv r\xe4tt artikel.\r\n)"));
        const QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(services::dekryptrad(cp1252::decode(lines[2].chopped(1))), QStringLiteral("I like <> music."));

        QFile man(t.path(QStringLiteral("out/DATA/BRLMAN.TXT")));
        QVERIFY(man.open(QIODevice::ReadOnly));
        QCOMPARE(man.readAll(), QByteArray("  Manual\r\n"));

        QFile list(t.path(QStringLiteral("out/DATA/datfiler.brl")));
        QVERIFY(list.open(QIODevice::ReadOnly));
        QCOMPARE(list.readAll(), QByteArray("BRL31021.DAT\r\nREOM9001.LOV\r\n"));
        QVERIFY(!QFile::exists(t.path(QStringLiteral("out/DATA/OLD.DAT"))));

        // Covering a square from a wide picture keeps its middle.
        QImage img(t.path(QStringLiteral("out/BILD/BRLL001.BMP")));
        QCOMPARE(img.size(), QSize(100, 100));
        QCOMPARE(QColor(img.pixel(50, 50)), QColor(0, 0, 255));
        QCOMPARE(QColor(img.pixel(2, 50)), QColor(255, 0, 0));
        QCOMPARE(QColor(img.pixel(97, 50)), QColor(255, 0, 0));

        QVERIFY(QFile::exists(t.path(QStringLiteral("out/LJUD/B2411/B2411001.WAV"))));
        QFile page(t.path(QStringLiteral("out/REGLER/R31061.htm")));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QCOMPARE(page.readAll(), QByteArray("<html>\r\n<p>Genitiv \x96 \xe4gande</p>\r\n</html>\r\n"));

        // A second run finds everything up to date.
        MaterialBuilder again(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY(again.run());
        QCOMPARE(again.written(), 0);
    }

    void brokenSourcesFailTheBuild()
    {
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/data/BRL1.DAT"), QByteArray("$Only headings\n"));
        t.writeBytes(QStringLiteral("src/data/BRL2.DAT"), QByteArray("caf\xe9\n"));
        t.writeBytes(QStringLiteral("src/bild/set.pictures"), QByteArray("BRL001.BMP 928x560 missing.svg\nnonsense line\n"));
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY(!b.run());
        const QString all = b.errors().join(QLatin1Char('\n'));
        QCOMPARE(b.errors().size(), 4);
        QVERIFY(all.contains(QStringLiteral("BRL1.DAT:0:")));
        QVERIFY(all.contains(QStringLiteral("BRL2.DAT")));
        QVERIFY(all.contains(QStringLiteral("missing.svg")));
        QVERIFY(!QFile::exists(t.path(QStringLiteral("out/DATA/BRL1.DAT"))));
    }
};

QTEST_MAIN(TestMaterialBuilder)
#include "tst_materialbuilder.moc"
