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

    // A test item that a practice file has taught fails the build, named by
    // file and line, even where its gaps and hints are laid out differently.
    void testItemCopiedFromPracticeFailsTheBuild()
    {
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/data/BRL36013.DAT"),
                     QByteArray("$Adverb\nWe waited <patiently> (patient) for the bus.\nShe sings <beautifully> (beautiful).\n"));
        t.writeBytes(QStringLiteral("src/regler/R36011.htm"), QByteArray("<p>Adverb</p>\n"));
        t.writeBytes(QStringLiteral("src/data/BROVN115.DAT"),
                     QByteArray("He <speaks> French.#He <doesn't> <speak> French.#&does not\n"));
        t.writeBytes(QStringLiteral("src/data/BRLDI20.DAT"),
                     QByteArray("$Adverb\n; comment\nPlease speak <slowly>. (slow)\nwe  waited <PATIENTLY> for the bus. (patient)\n"));
        t.writeBytes(QStringLiteral("src/data/BRLDI15.DAT"),
                     QByteArray("He <speaks> French.#He <doesn't speak> French.#&does not speak\nShe <sings>.#<Does> she <sing>?\n"));
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY(!b.run());
        QCOMPARE(b.errors().size(), 2);
        QVERIFY2(b.errors()[0].contains(QStringLiteral("BRLDI15.DAT:1:")) && b.errors()[0].contains(QStringLiteral("BROVN115.DAT:1")),
                 qPrintable(b.errors()[0]));
        QVERIFY2(b.errors()[1].contains(QStringLiteral("BRLDI20.DAT:4:")) && b.errors()[1].contains(QStringLiteral("BRL36013.DAT:2")),
                 qPrintable(b.errors()[1]));
    }

    // A rules page that shows an item of an exercise whose Rules button opens
    // it fails the build, named by file, line and page; so does a page the
    // button would not find.
    void completedItemOnItsRulesPageFailsTheBuild()
    {
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/data/BRL34051.DAT"),
                     QByteArray("$It is\n<There is> a cat in our garden.#Det finns#&There's\n<It's> windy.#&It is\n"));
        t.writeBytes(QStringLiteral("src/regler/R34051.htm"),
                     QByteArray("<html><head><title>It's windy</title></head><body><ul>\n"
                                "<li><b><font color=\"#008000\">There is</font></b>\n a cat in our garden. &ndash; <i>Det finns</i></li>\n"
                                "</ul></body></html>\n"));
        // Sentence by sentence, with curly apostrophes on the page.
        t.writeBytes(QStringLiteral("src/data/BRL31061.DAT"),
                     QByteArray("This bike belongs to Tom. It's <Tom's> bike.\nThe dog has a ball. It's the <dog's> ball.\n"));
        t.writeBytes(QStringLiteral("src/regler/R31061.htm"),
                     QString::fromUtf8("<p>It\u2019s <b>Tom\u2019s</b> bike.</p><p>It's the dog's bowl.</p>").toUtf8());
        // No Rules button: its page is never opened from it.
        t.writeBytes(QStringLiteral("src/data/BRL31021.DAT"), QByteArray("<There is> a cat in our garden.\n"));
        t.writeBytes(QStringLiteral("src/data/BRL35121.DAT"), QByteArray("I <made> a cake.\n"));
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY(!b.run());
        const QStringList e = b.errors();
        QCOMPARE(e.size(), 3);
        QVERIFY2(e[0].contains(QStringLiteral("BRL31061.DAT:1:")) && e[0].contains(QStringLiteral("R31061.htm")), qPrintable(e[0]));
        QVERIFY2(e[1].contains(QStringLiteral("BRL34051.DAT:2:")) && e[1].contains(QStringLiteral("R34051.htm")), qPrintable(e[1]));
        QVERIFY2(e[2].contains(QStringLiteral("BRL35121.DAT")) && e[2].contains(QStringLiteral("R35121.htm")), qPrintable(e[2]));
    }
};

QTEST_MAIN(TestMaterialBuilder)
#include "tst_materialbuilder.moc"
