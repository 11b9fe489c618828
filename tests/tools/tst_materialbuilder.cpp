/*
 * Drives the material build end to end with Qt Test. Each slot lays out a throwaway source tree
 * with FixtureTree, runs a MaterialBuilder from its src folder into its out folder, and then
 * checks the written files, the result of run() and the text of errors() and notes(). Several
 * slots run a second builder over the same tree to check that up-to-date output is left alone and
 * that edits or deletions carry through. The helpers in the anonymous namespace make tones at a
 * set loudness and read back WAV files, so that sound output can be measured in the same way the
 * build measures it. Slots that change PATH restore it before asserting, so a failing check cannot
 * leave the process without its tools.
 */
#include "Anthem.h"
#include "Loudness.h"
#include "MaterialBuilder.h"
#include "Pronunciation.h"
#include "Speech.h"
#include "TestSupport.h"
#include "WavFile.h"
#include "services/Scrambling.h"

#include <QImage>
#include <QtTest>

namespace {

// Reads a whole file into memory, or yields an empty array when it cannot be opened, so callers
// cannot tell a missing file from an empty one.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// `seconds` of a tone at `hz`, `db` loud in LUFS, as a WAV file at 22 050 Hz.
std::vector<double> tone(double seconds, double hz, double db, int rate = 22050)
{
    // The sample count is truncated: 0.5 s at 22 050 Hz gives 11 025 samples.
    std::vector<double> x(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(2 * M_PI * hz * double(i) / rate);
    // Scales by the gap between the wanted level and the measured one, in dB, so the returned
    // samples measure `db` LUFS; a tone at kTarget therefore passes the build's loudness check.
    loudness::amplify(x, db - loudness::integrated(x, rate));
    return x;
}
// Wraps tone() in WAV bytes at 22 050 Hz, ready to be written into the fixture tree as a
// recording.
QByteArray toneFile(double seconds, double hz, double db)
{
    return loudness::wavFile(tone(seconds, hz, db), 22050);
}

// The peak in the first `from` seconds against that in the first `to`.
double rise(const QString &path, double from, double to)
{
    // Both limits are turned into sample counts at the file's own rate: with from 0.01 and to 0.2
    // at 22 050 Hz, the early peak covers the first 220 samples and the later one the first 4 410.
    const loudness::Pcm pcm = loudness::readWav(bytesOf(path));
    double early = 0, later = 0;
    // Stops at the shorter of the file and the `to` window, so a file shorter than `to` is
    // measured over its whole length.
    for (std::size_t i = 0; i < pcm.samples.size() && i < std::size_t(to * pcm.sampleRate); ++i) {
        later = std::max(later, std::abs(pcm.samples[i]));
        if (i < std::size_t(from * pcm.sampleRate))
            early = std::max(early, std::abs(pcm.samples[i]));
    }
    // A file that is silent or empty in the window yields 1, which fails a check that expects a
    // soft start below 0.15.
    return later > 0 ? early / later : 1;
}

// Measures a WAV file's integrated loudness from its decoded samples, the measure that the
// builder's loudness rules are tested against.
double lufsOf(const QString &path)
{
    const loudness::Pcm pcm = loudness::readWav(bytesOf(path));
    return loudness::integrated(pcm.samples, pcm.sampleRate);
}

// The build's notes about rules pages; the other notes (loudness, pronunciation)
// come with every run.
QStringList rulesPageNotes(const MaterialBuilder &b)
{
    // QStringList::filter is case-sensitive by default, so only notes holding the marker text
    // exactly as written count.
    return b.notes().filter(QStringLiteral("regelsidan"));
}

} // namespace

// Each private slot is a separate test run by QTEST_MAIN; a slot ending in _data supplies rows to
// the slot of the same name without the suffix, which fetches them with QFETCH.
class TestMaterialBuilder : public QObject
{
    Q_OBJECT

private slots:
    // Covers the whole installed tree at once: exercise data, the manual, the picture list,
    // signals and rules pages, plus a stale output file that must go.
    void buildsTheInstalledTree()
    {
        // A FixtureTree provides a fresh folder for each slot, so no output from one slot can leak
        // into another.
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/data/BRL31021.DAT"),
                     QString::fromUtf8("$Artiklar\n$§Skriv rätt artikel.\nI like <> music.\n").toUtf8());
        t.writeBytes(QStringLiteral("src/data/REOM9001.LOV"), QByteArray("Well done!\n"));
        t.writeBytes(QStringLiteral("src/data/BRLMAN.TXT"), QByteArray("  Manual\n"));
        t.writeBytes(QStringLiteral("src/bild/wide.svg"),
                     QByteArray("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 100'>"
                                "<rect width='200' height='100' fill='#ff0000'/><rect x='90' width='20' height='100' fill='#0000ff'/></svg>"));
        // Lines starting with ';' are comments; the other line names the output picture, its size
        // and the source it is made from.
        t.writeBytes(QStringLiteral("src/bild/set.pictures"), QByteArray("; a comment\nBRLL001.BMP 100x100 wide.svg\n"));
        t.writeBytes(QStringLiteral("src/ljud/SIGNAL/PLING.WAV"), toneFile(0.5, 880, loudness::kTarget));
        t.writeBytes(QStringLiteral("src/regler/R31061.htm"), QString::fromUtf8("<html>\n<p>Genitiv – ägande</p>\n</html>\n").toUtf8());
        t.writeBytes(QStringLiteral("out/DATA/OLD.DAT"), QByteArray("stale"));

        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        // The joined errors become the failure message, so a broken build shows why it failed.
        QVERIFY2(b.run(), qPrintable(b.errors().join(QLatin1Char('\n'))));

        QFile dat(t.path(QStringLiteral("out/DATA/BRL31021.DAT")));
        QVERIFY(dat.open(QIODevice::ReadOnly));
        const QByteArray bytes = dat.readAll();
        // Output is CP-1252 with CRLF endings, so § and ä become single bytes; the expected prefix
        // runs one byte into the third line to show that the item line is stored scrambled and not
        // as plain text.
        QVERIFY(bytes.startsWith("$Artiklar\r\n$\xa7Skriv r\xe4tt artikel.\r\n)"));
        const QList<QByteArray> lines = bytes.split('\n');
        // lines[2] is the third line, the only item; decoding and unscrambling it must give the
        // source text back.
        QCOMPARE(services::unscrambleLine(cp1252::decode(lines[2].chopped(1))), QStringLiteral("I like <> music."));

        QFile man(t.path(QStringLiteral("out/DATA/BRLMAN.TXT")));
        QVERIFY(man.open(QIODevice::ReadOnly));
        // The manual is copied with its leading blanks kept and only its line ending changed.
        QCOMPARE(man.readAll(), QByteArray("  Manual\r\n"));

        QFile list(t.path(QStringLiteral("out/DATA/datfiler.brl")));
        QVERIFY(list.open(QIODevice::ReadOnly));
        // The list names the .DAT and .LOV files, each ending in CRLF, and leaves out the manual.
        QCOMPARE(list.readAll(), QByteArray("BRL31021.DAT\r\nREOM9001.LOV\r\n"));
        QVERIFY(!QFile::exists(t.path(QStringLiteral("out/DATA/OLD.DAT"))));

        // Covering a square from a wide picture keeps its middle.
        QImage img(t.path(QStringLiteral("out/BILD/BRLL001.BMP")));
        // The 200×100 picture is scaled to height 100 and cut to its middle 100 columns, x 50 to
        // 150; the blue stripe at x 90–110 lands at 40–60.
        QCOMPARE(img.size(), QSize(100, 100));
        // Column 50 lies in that stripe, so it must be blue; columns 2 and 97 lie outside it and
        // stay red.
        QCOMPARE(QColor(img.pixel(50, 50)), QColor(0, 0, 255));
        QCOMPARE(QColor(img.pixel(2, 50)), QColor(255, 0, 0));
        QCOMPARE(QColor(img.pixel(97, 50)), QColor(255, 0, 0));

        QVERIFY(QFile::exists(t.path(QStringLiteral("out/LJUD/SIGNAL/PLING.WAV"))));
        QFile page(t.path(QStringLiteral("out/REGLER/R31061.htm")));
        QVERIFY(page.open(QIODevice::ReadOnly));
        // The en dash becomes the CP-1252 byte 0x96 and ä becomes 0xE4, each line ending in CRLF.
        QCOMPARE(page.readAll(), QByteArray("<html>\r\n<p>Genitiv \x96 \xe4gande</p>\r\n</html>\r\n"));

        // A second run finds everything up to date.
        MaterialBuilder again(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY(again.run());
        // written() counts the files this run wrote, so zero means nothing was rewritten.
        QCOMPARE(again.written(), 0);
    }

    // Every fault in every source is reported within one run instead of the build stopping at the
    // first.
    void brokenSourcesFailTheBuild()
    {
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/data/BRL1.DAT"), QByteArray("$Only headings\n"));
        // 0xE9 on its own is not valid UTF-8, so this file cannot be read as UTF-8 source.
        t.writeBytes(QStringLiteral("src/data/BRL2.DAT"), QByteArray("caf\xe9\n"));
        // One picture line points at a source that is not there and one cannot be parsed at all.
        t.writeBytes(QStringLiteral("src/bild/set.pictures"), QByteArray("BRL001.BMP 928x560 missing.svg\nnonsense line\n"));
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY(!b.run());
        const QString all = b.errors().join(QLatin1Char('\n'));
        // Four errors are expected for these faults, of which the lines below check three by name.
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
        // The test items below carry the same items as the practice files, with the gaps, case,
        // spacing and hints placed differently.
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/data/BRL36013.DAT"),
                     QByteArray("$Adverb\nWe waited <patiently> (patient) for the bus.\nShe sings <beautifully> (beautiful).\n"));
        // Gives the practice exercise a rules page that holds none of its items, so the test
        // counts only copy errors.
        t.writeBytes(QStringLiteral("src/regler/R36011.htm"), QByteArray("<p>Adverb</p>\n"));
        t.writeBytes(QStringLiteral("src/data/BROVN115.DAT"),
                     QByteArray("He <speaks> French.#He <doesn't> <speak> French.#&does not\n"));
        t.writeBytes(QStringLiteral("src/data/BRLDI20.DAT"),
                     QByteArray("$Adverb\n; comment\nPlease speak <slowly>. (slow)\nwe  waited <PATIENTLY> for the bus. (patient)\n"));
        t.writeBytes(QStringLiteral("src/data/BRLDI15.DAT"),
                     QByteArray("He <speaks> French.#He <doesn't speak> French.#&does not speak\nShe <sings>.#<Does> she <sing>?\n"));
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY(!b.run());
        // Exactly two errors, in this order: the BRLDI15 copy first, then the BRLDI20 copy, each
        // naming the practice file and line it came from.
        QCOMPARE(b.errors().size(), 2);
        QVERIFY2(b.errors()[0].contains(QStringLiteral("BRLDI15.DAT:1:")) && b.errors()[0].contains(QStringLiteral("BROVN115.DAT:1")),
                 qPrintable(b.errors()[0]));
        QVERIFY2(b.errors()[1].contains(QStringLiteral("BRLDI20.DAT:4:")) && b.errors()[1].contains(QStringLiteral("BRL36013.DAT:2")),
                 qPrintable(b.errors()[1]));
    }

    // The Five game draws its three files with one count: unequal counts fail the build.
    void theFiveGamesFilesMatch()
    {
        FixtureTree t;
        // Two items, two items and one item; the odd file must be named with its count of 1.
        t.writeBytes(QStringLiteral("src/data/BRL41031.DAT"), QByteArray("She <___> here.#is#are\nWe <___> here.#are#is\n"));
        t.writeBytes(QStringLiteral("src/data/BRL41032.DAT"), QByteArray("Opposite of <hot>?#cold#warm\nOpposite of <big>?#small#tall\n"));
        t.writeBytes(QStringLiteral("src/data/BRL41033.DAT"), QByteArray("springa#run\n"));
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY(!b.run());
        QVERIFY2(b.errors().join('\n').contains(QStringLiteral("BRL41033.DAT: 1")), qPrintable(b.errors().join('\n')));
    }

    // A test item is a copy when the whole item is: a word form's question
    // with its answer, a choice item's sentence. Answers that every item of a
    // kind shares ("d", "adverb") or a word asked the other way round are no copy.
    void whatCountsAsACopy_data()
    {
        QTest::addColumn<QString>("practiceFile");
        QTest::addColumn<QString>("practice");
        QTest::addColumn<QString>("testFile");
        QTest::addColumn<QString>("test");
        QTest::addColumn<bool>("copy");
        // Case and a closing full stop differ, yet the question and answer pair is the same, so it
        // counts as a copy.
        QTest::newRow("word form, same pair") << "BRL31051.DAT" << "box#boxes" << "BRLDI06.DAT" << "Box#boxes." << true;
        // The same two words with the question and answer swapped are not a copy.
        QTest::newRow("word form, other direction") << "BRL31041.DAT" << "boxes (singular)#box" << "BRLDI06.DAT" << "box#boxes" << false;
        QTest::newRow("word form, same answer") << "BRL35033.DAT" << "walk#walked" << "BRLDI09.DAT" << "We (walk) home yesterday.#walked" << false;
        QTest::newRow("click, same verb") << "BRL35011.DAT" << "played#d#t#id" << "BRLDI12.DAT" << "played#d#t#id" << true;
        // "d#t#id" is what every click item offers; only the verb marks a copy.
        QTest::newRow("click, same answer") << "BRL35011.DAT" << "played#d#t#id" << "BRLDI12.DAT" << "cleaned#d#t#id" << false;
        QTest::newRow("click, same label") << "BRL36011.DAT" << "She sings <well>.#adverb#adjektiv" << "BRLDI19.DAT"
                                           << "He runs <fast>.#adverb#adjektiv" << false;
    }
    void whatCountsAsACopy()
    {
        QFETCH(QString, practiceFile);
        QFETCH(QString, practice);
        QFETCH(QString, testFile);
        QFETCH(QString, test);
        QFETCH(bool, copy);
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/data/") + practiceFile, ("$Practice\n" + practice + "\n").toUtf8());
        t.writeBytes(QStringLiteral("src/data/") + testFile, ("$Test\n" + test + "\n").toUtf8());
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        // The result is not checked, since other checks may fail these one-line files; only the
        // marker text in the errors decides the row.
        b.run();
        const bool found = b.errors().join(QLatin1Char('\n')).contains(QStringLiteral("provuppgiften"));
        QVERIFY2(found == copy, qPrintable(b.errors().join(QLatin1Char('\n'))));
    }

    // A test that asks for an irregular or doubled form and also accepts the
    // word with a plain regular ending lets through the pupil who never learnt
    // the form: the build names the item. A regular answer, a form asked from
    // the other direction, or a practice file that accepts both are no fault.
    void aTestAcceptingTheRegularFormFailsTheBuild_data()
    {
        // `accepted` is the regular spelling the error must quote, or empty when no such error is
        // wanted.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("accepted");
        // Answers after '&' are further spellings the item accepts; here the regular plural of the
        // compound is one of them.
        QTest::newRow("-s on a compound") << "BRLDI07.DAT" << "father-in-law#fathers-in-law#&father-in-laws#&fathers in law"
                                          << "father-in-laws";
        QTest::newRow("-es on a Latin word") << "BRLDI07.DAT" << "nucleus#nuclei#&nucleuses" << "nucleuses";
        QTest::newRow("-s after a hint") << "BRLDI05.DAT" << "knife (plural)#knives#&knifes" << "knifes";
        QTest::newRow("-ed without doubling") << "BRLDI11.DAT" << "travel#travelled#&traveled" << "traveled";
        QTest::newRow("-ed on an irregular verb") << "BRLDI09.DAT" << "burn#burnt#&burned" << "burned";
        QTest::newRow("-d on an irregular verb") << "BRLDI09.DAT" << "shine#shone#&shined" << "shined";
        // buses is itself the regular -es plural, so accepting it is no fault.
        QTest::newRow("regular answer") << "BRLDI06.DAT" << "bus#buses#&busses" << "";
        QTest::newRow("other direction") << "BRLDI05.DAT" << "geese (singular)#goose#&gooses" << "";
        QTest::newRow("another form, not regular") << "BRLDI07.DAT" << "milk tooth#milk teeth#&milk-teeth" << "";
        // The same kind of item in a practice file raises no error.
        QTest::newRow("practice file") << "BROVN107.DAT" << "radius#radii#&radiuses" << "";
    }
    void aTestAcceptingTheRegularFormFailsTheBuild()
    {
        QFETCH(QString, file);
        QFETCH(QString, item);
        QFETCH(QString, accepted);
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/data/") + file, ("$Test\n; comment\n" + item + "\n").toUtf8());
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        b.run();
        QStringList found;
        for (const QString &e : b.errors())
            if (e.contains(QStringLiteral("regelbundna")))
                found << e;
        if (accepted.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
            return;
        }
        QCOMPARE(found.size(), 1);
        QVERIFY2(found[0].contains(file + QStringLiteral(":3:")) && found[0].contains(QLatin1Char('"') + accepted + QLatin1Char('"')),
                 qPrintable(found[0]));
    }

    // An in-law compound is taken with hyphens and with spaces alike, in every
    // exercise, practice, test and word list: the build names an item that
    // takes one spelling and not the other. An in-law in the question only,
    // the in-laws on their own, or a sentence to fill in are not looked at.
    void anInLawTakenOnlyOneWayFailsTheBuild_data()
    {
        // `missing` lists each spelling the error must quote as not accepted; an empty list means
        // no error is wanted.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("practice, hyphens only") << "BRL31052.DAT" << "mother-in-law#mothers-in-law"
                                                << QStringList{"mothers in law"};
        QTest::newRow("test, hyphens only") << "BRLDI07.DAT" << "father-in-law#fathers-in-law" << QStringList{"fathers in law"};
        QTest::newRow("spaces only") << "BROVN105.DAT" << "brother-in-law (plural)#brothers in law" << QStringList{"brothers-in-law"};
        // The plain forms are taken both ways, but the form with the article has only its
        // hyphenated spelling, so only that one is reported.
        QTest::newRow("word list, each form") << "DEF_3.re1" << "your husband's brother#brother-in-law#&a brother-in-law#&brother in law"
                                              << QStringList{"a brother in law"};
        QTest::newRow("both ways") << "BROVN107.DAT" << "sister-in-law#sisters-in-law#&sisters in law" << QStringList{};
        QTest::newRow("in the question only") << "BRL31052.DAT" << "mother-in-law (svärmor)#mothers" << QStringList{};
        // in-laws alone is not a compound with a head word, so the item raises nothing.
        QTest::newRow("in-laws on their own") << "GLOSOR_1.re1" << "svärföräldrar#in-laws#&the in-laws" << QStringList{};
        // A sentence with gaps is not looked at, even when the in-law is written with hyphens.
        QTest::newRow("sentence to fill in") << "BRL35043.DAT" << "My <mother-in-law> lives here.#Where <does> she <live>?"
                                             << QStringList{};
    }
    void anInLawTakenOnlyOneWayFailsTheBuild()
    {
        QFETCH(QString, file);
        QFETCH(QString, item);
        QFETCH(QStringList, missing);
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/data/") + file, ("$Plural\n; comment\n" + item + "\n").toUtf8());
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        b.run();
        QStringList found;
        for (const QString &e : b.errors())
            if (e.contains(QStringLiteral("in-law-sammansättning")))
                found << e;
        if (missing.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
            return;
        }
        QCOMPARE(found.size(), 1);
        QVERIFY2(found[0].contains(file + QStringLiteral(":3:")), qPrintable(found[0]));
        // The single error must name every missing spelling, each in quotes.
        for (const QString &m : missing)
            QVERIFY2(found[0].contains(QLatin1Char('"') + m + QLatin1Char('"')), qPrintable(found[0]));
    }

    // A rules page that shows an item of an exercise whose Rules button opens
    // it fails the build, named by file, line and page; so does a page the
    // button would not find.
    void completedItemOnItsRulesPageFailsTheBuild()
    {
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/data/BRL34051.DAT"),
                     QByteArray("$It is\n<There is> a cat in our garden.#Det finns#&There's\n<It's> windy.#&It is\n"));
        // The page shows the first item with its answer filled in and its translation, which must
        // fail the build.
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
        // This exercise gets no page at all; the test expects an error naming R35121.htm as the
        // page its button would look for.
        t.writeBytes(QStringLiteral("src/data/BRL35121.DAT"), QByteArray("I <made> a cake.\n"));
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY(!b.run());
        const QStringList e = b.errors();
        QCOMPARE(e.size(), 3);
        QVERIFY2(e[0].contains(QStringLiteral("BRL31061.DAT:1:")) && e[0].contains(QStringLiteral("R31061.htm")), qPrintable(e[0]));
        QVERIFY2(e[1].contains(QStringLiteral("BRL34051.DAT:2:")) && e[1].contains(QStringLiteral("R34051.htm")), qPrintable(e[1]));
        QVERIFY2(e[2].contains(QStringLiteral("BRL35121.DAT")) && e[2].contains(QStringLiteral("R35121.htm")), qPrintable(e[2]));
    }
    // A multiple-choice exercise's own page (the synonyms' pages, which their
    // list opens) must not show one of its sentences completed either.
    void aSynonymPageShowingASentenceFailsTheBuild()
    {
        FixtureTree t;
        // The exercise file's name is lower case and must still be matched with its page.
        t.writeBytes(QStringLiteral("src/data/brl22251.DAT"),
                     QByteArray("$Synonymer\nCan I <borrow> your pen, please?\nCould you <lend> me a pound?\n"));
        t.writeBytes(QStringLiteral("src/data/r22251.r01"), QByteArray());
        t.writeBytes(QStringLiteral("src/regler/R22251.htm"),
                     QByteArray("<p>Can I <b>borrow</b> your pen, please? &ndash; <i>Får jag låna din penna?</i></p>\n"
                                "<p>Could you lend me your bike?</p>\n"));
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY(!b.run());
        QCOMPARE(b.errors().size(), 1);
        QVERIFY2(b.errors()[0].contains(QStringLiteral("brl22251.DAT:2:")) && b.errors()[0].contains(QStringLiteral("R22251.htm")),
                 qPrintable(b.errors()[0]));
        QVERIFY(QFile::exists(t.path(QStringLiteral("out/DATA/r22251.r01"))));
    }

    // Every page a pupil can open from the menu an exercise sits in counts:
    // the pages of its neighbours' Rules buttons and the pages they link to,
    // whatever form the items have (a typed sentence, a word's forms in a
    // row). A page of another menu is only listed.
    void aPageReachedFromTheMenuMustNotShowAnItem_data()
    {
        // `givenAway` means the build must fail naming the item and page; `listed` means one
        // rules-page note is expected.
        QTest::addColumn<QString>("dataFile");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("givenAway");
        QTest::addColumn<bool>("listed"); // for a person to judge
        // No Rules button of its own; its neighbours open R350321.htm.
        QTest::newRow("a neighbour's page, a verb's forms")
            << "BRL35031.DAT" << "sing#sang#sung#i – a – u" << "R350321.htm"
            << "<tr><td>sing <i>(sjunga)</i></td><td>sang</td><td>sung</td></tr>" << true << false;
        // A gloss between the word and its forms does not stop the match.
        QTest::newRow("an adjective's forms with a gloss between")
            << "BRL32014.DAT" << "good#better#best#bra" << "R320121.htm"
            << "<tr><td>good <i>(bra)</i></td><td><b>better</b></td><td><b>best</b></td></tr>" << true << false;
        // The forms appear, but beside another word, so nothing is given away.
        QTest::newRow("forms of another word")
            << "BRL32014.DAT" << "good#better#best#bra" << "R320121.htm"
            << "<p>tall – taller – tallest; better, best</p>" << false << false;
        QTest::newRow("a word and its typed form")
            << "BRL36012.DAT" << "whole#wholly" << "R36011.htm"
            << "<tr><td>whole tappar e:t</td><td>whole – <b>wholly</b></td></tr>" << true << false;
        QTest::newRow("a typed answer sentence")
            << "BRL35104.DAT" << "likes tea#Does he like tea?" << "R35101.htm"
            << "<li><b>Does</b> he like tea? – <i>Tycker han om te?</i></li>" << true << false;
        QTest::newRow("a clicked sentence")
            << "BRL35111.DAT" << "The <window> was broken by the storm.#Passiv#Aktiv" << "R35111.htm"
            << "<p>The window was broken by the storm.</p>" << true << false;
        // The same sentence on a page of another menu does not fail the build and is listed as one
        // note.
        QTest::newRow("a page of another menu")
            << "BRL37014.DAT" << "The Mona Lisa was painted <by> Leonardo da Vinci." << "R35111.htm"
            << "<p>The Mona Lisa was painted by Leonardo da Vinci.</p>" << false << true;
    }
    void aPageReachedFromTheMenuMustNotShowAnItem()
    {
        QFETCH(QString, dataFile);
        QFETCH(QString, item);
        QFETCH(QString, pageName);
        QFETCH(QString, html);
        QFETCH(bool, givenAway);
        QFETCH(bool, listed);
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/data/") + dataFile, (QStringLiteral("$Rubrik\n") + item + QLatin1Char('\n')).toUtf8());
        t.writeBytes(QStringLiteral("src/regler/") + pageName, html.toUtf8());
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        // run() must fail exactly when the page gives the item away.
        QCOMPARE(b.run(), !givenAway);
        if (givenAway) {
            QCOMPARE(b.errors().size(), 1);
            QVERIFY2(b.errors()[0].contains(dataFile + QStringLiteral(":2:")) && b.errors()[0].contains(pageName),
                     qPrintable(b.errors()[0]));
        }
        QCOMPARE(rulesPageNotes(b).size(), listed ? 1 : 0);
    }

    // A page linked from a page the menu opens is read too.
    void aLinkedPageMustNotShowAnItem()
    {
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/data/BRL34011.DAT"), QByteArray("$Who eller which\nThis is the girl <who> won the race.\n"));
        t.writeBytes(QStringLiteral("src/regler/R34011.htm"), QByteArray("<p>Se också <a href=\"R34021.htm\">som</a>.</p>"));
        // The two pages link to each other, so the walk over links returns to the first page; the
        // item is shown only on the linked page, and the test expects one error naming that page.
        t.writeBytes(QStringLiteral("src/regler/R34021.htm"), QByteArray("<p>Se <a href='R34011.htm'>who</a>.</p><p>This is the girl who won the race.</p>"));
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY(!b.run());
        QCOMPARE(b.errors().size(), 1);
        QVERIFY2(b.errors()[0].contains(QStringLiteral("BRL34011.DAT:2:")) && b.errors()[0].contains(QStringLiteral("R34021.htm")),
                 qPrintable(b.errors()[0]));
    }

    // The same sentence with another subject or object, or a word more or
    // less, is listed for a person to judge and does not fail the build.
    void nearMatchesAreListed_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("listed");
        // Only the object differs, so the page is listed as a near match.
        QTest::newRow("another object") << "My grandmother <baked> a cake." << "<p>My grandmother baked a pie.</p>" << true;
        QTest::newRow("another subject and object")
            << "My grandmother <baked> a cake for us." << "<p>My uncle baked a pie for us. – <i>Min farbror bakade.</i></p>" << true;
        QTest::newRow("a word more") << "My grandmother <baked> a cake." << "<p>My grandmother baked a big cake.</p>" << true;
        QTest::newRow("a part of the sentence")
            << "Thank you <very> much for helping me." << "<p>Thank you very much! – <i>Tack så mycket!</i></p>" << true;
        // Of five words only "baked" is shared, which is not near enough to list.
        QTest::newRow("only the pattern") << "My grandmother <baked> a cake." << "<p>Tom baked some bread.</p>" << false;
        // Three words is too short a sentence to judge, so nothing is listed.
        QTest::newRow("too short to judge") << "I <baked> it." << "<p>I baked them.</p>" << false;
        // Two of five words changed is still listed; compare the row above with only one word
        // shared.
        QTest::newRow("two words of five changed") << "My grandmother <baked> a cake." << "<p>My uncle baked a pie.</p>" << true;
    }
    void nearMatchesAreListed()
    {
        QFETCH(QString, item);
        QFETCH(QString, html);
        QFETCH(bool, listed);
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/data/BRL35121.DAT"), (QStringLiteral("$Do eller make\n") + item + QLatin1Char('\n')).toUtf8());
        t.writeBytes(QStringLiteral("src/regler/R35121.htm"), html.toUtf8());
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY2(b.run(), qPrintable(b.errors().join(QLatin1Char('\n'))));
        const QStringList notes = rulesPageNotes(b);
        QCOMPARE(notes.size(), listed ? 1 : 0);
        if (listed)
            QVERIFY2(notes[0].contains(QStringLiteral("BRL35121.DAT:2:")) && notes[0].contains(QStringLiteral("R35121.htm")),
                     qPrintable(notes[0]));
    }

    // The program keeps 199 exercise files apart; a 200th would share the
    // place of every unknown name, so the build refuses it.
    void aTwoHundredthExerciseFileFailsTheBuild_data()
    {
        // 199 files must pass and 200 must fail with an error that mentions 199.
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("fine");
        QTest::newRow("199") << 199 << true;
        QTest::newRow("200") << 200 << false;
    }
    void aTwoHundredthExerciseFileFailsTheBuild()
    {
        QFETCH(int, files);
        QFETCH(bool, fine);
        FixtureTree t;
        // arg(i, 4, 10, '0') pads the number to four digits: i = 1 gives BRX90001.DAT and i = 199
        // gives BRX90199.DAT.
        for (int i = 1; i <= files; ++i)
            t.writeBytes(QStringLiteral("src/data/BRX9%1.DAT").arg(i, 4, 10, QLatin1Char('0')), QByteArray("ord#word\n"));
        // The .LOV file is written in both rows, and the row with 199 exercise files still passes,
        // so it takes none of the places counted.
        t.writeBytes(QStringLiteral("src/data/REOM9001.LOV"), QByteArray("Good#Great#Fine\n"));
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QCOMPARE(b.run(), fine);
        if (!fine)
            QVERIFY2(b.errors().join('\n').contains(QStringLiteral("199")), qPrintable(b.errors().join('\n')));
    }

    // The installed material keeps within the program's table.
    void theInstalledMaterialFitsTheTable()
    {
        // VISTRA_SHARE_DIR is supplied at compile time and points at the installed material, not
        // at a fixture tree.
        QFile list(QStringLiteral(VISTRA_SHARE_DIR "/DATA/datfiler.brl"));
        if (!list.exists())
            QSKIP("the material is not built");
        QVERIFY(list.open(QIODevice::ReadOnly));
        int exercises = 0;
        // Lines are trimmed before the test, so a CRLF ending does not hide a .DAT name; the
        // upper-casing counts lower-case names too.
        for (const QByteArray &line : list.readAll().split('\n'))
            if (line.trimmed().toUpper().endsWith(".DAT"))
                ++exercises;
        // kExerciseFileRoom is the same room the build enforces, so the check follows any change
        // to it.
        QVERIFY2(exercises <= MaterialBuilder::kExerciseFileRoom, qPrintable(QString::number(exercises)));
        qInfo("%d exercise files of %d places", exercises, MaterialBuilder::kExerciseFileRoom);
    }

    // Recording n of a spoken file says item n of the installed file, counted
    // as the program counts items; a reordered file moves its recordings with
    // its items, and only a changed text is spoken anew.
    void spokenItemsAreRecordedFromTheirOwnItems()
    {
        FixtureTree t;
        // A heading, two comment lines and a blank line are skipped, leaving three items numbered
        // 1 to 3.
        t.writeBytes(QStringLiteral("src/data/BRL24011.DAT"),
                     QByteArray("$Rimord\n; pairs\n\nbear - hair#YES#NO\nhome - come#NO#YES\n; more\nkey - tea#YES#NO\n"));
        t.writeBytes(QStringLiteral("src/data/BRL35011.DAT"), QByteArray("$Tidd\nplayed#d#t#id\nwanted#id#d#t\n"));
        const QString src = t.path(QStringLiteral("src"));
        const QString out = t.path(QStringLiteral("out"));
        const QString rhymes = t.path(QStringLiteral("out/LJUD/B2411/"));
        MaterialBuilder b(src, out);
        QVERIFY2(b.run(), qPrintable(b.errors().join(QLatin1Char('\n'))));
        // Three rhyme pairs and two words: five recordings made.
        QCOMPARE(b.synthesised(), 5);
        // Recordings are numbered from 001 in a folder named after the exercise file, one file per
        // item.
        QCOMPARE(QDir(rhymes).entryList(QDir::Files),
                 QStringList({QStringLiteral("B2411001.WAV"), QStringLiteral("B2411002.WAV"), QStringLiteral("B2411003.WAV")}));
        QCOMPARE(QDir(t.path(QStringLiteral("out/LJUD/B3511"))).entryList(QDir::Files),
                 QStringList({QStringLiteral("B3511001.WAV"), QStringLiteral("B3511002.WAV")}));
        for (const QString &name : {QStringLiteral("B2411/B2411001.WAV"), QStringLiteral("B3511/B3511002.WAV")}) {
            const WavFile w = WavFile::read(t.path(QStringLiteral("out/LJUD/") + name));
            QVERIFY2(w.problem.isEmpty(), qPrintable(name + QLatin1String(": ") + w.problem));
            // Format 1 is plain PCM in the WAV header: mono, 22 050 Hz, 16-bit.
            QCOMPARE(w.format, 1);
            QCOMPARE(w.channels, 1);
            QCOMPARE(w.sampleRate, 22050);
            QCOMPARE(w.bits, 16);
            QVERIFY2(w.seconds > 0.3 && w.seconds < 4, qPrintable(QString::number(w.seconds)));
            // As loud as every recording, to the ear, with its peaks under the ceiling.
            const double level = lufsOf(t.path(QStringLiteral("out/LJUD/") + name));
            // Made recordings must sit within 0.1 LU of the target, much tighter than the build's
            // tolerance.
            QVERIFY2(std::abs(level - loudness::kTarget) < 0.1, qPrintable(QString::number(level)));
            QVERIFY2(w.peakDb < loudness::kCeilingDb + 0.01, qPrintable(QString::number(w.peakDb)));
        }
        // The pair is two words with a pause: longer than a word of its own.
        QVERIFY(WavFile::read(rhymes + QStringLiteral("B2411001.WAV")).seconds
                > WavFile::read(t.path(QStringLiteral("out/LJUD/B3511/B3511001.WAV"))).seconds + 0.3);
        const QByteArray bear = bytesOf(rhymes + QStringLiteral("B2411001.WAV"));
        const QByteArray key = bytesOf(rhymes + QStringLiteral("B2411003.WAV"));
        // Different texts must give different recordings, which the reordering check below relies
        // on.
        QVERIFY(bear != key);

        MaterialBuilder again(src, out);
        QVERIFY(again.run());
        // With nothing changed, nothing is written or spoken again.
        QCOMPARE(again.written(), 0);
        QCOMPARE(again.synthesised(), 0);

        // The last item moves first and the middle one goes: the recordings follow.
        t.writeBytes(QStringLiteral("src/data/BRL24011.DAT"), QByteArray("$Rimord\n; moved\nkey - tea#YES#NO\n\nbear - hair#YES#NO\n"));
        MaterialBuilder moved(src, out);
        QVERIFY2(moved.run(), qPrintable(moved.errors().join(QLatin1Char('\n'))));
        QCOMPARE(moved.synthesised(), 0);
        QCOMPARE(QDir(rhymes).entryList(QDir::Files), QStringList({QStringLiteral("B2411001.WAV"), QStringLiteral("B2411002.WAV")}));
        QCOMPARE(bytesOf(rhymes + QStringLiteral("B2411001.WAV")), key);
        QCOMPARE(bytesOf(rhymes + QStringLiteral("B2411002.WAV")), bear);

        // Only key's text changes, so only item 1 is spoken anew while bear's recording stays as
        // it was.
        t.writeBytes(QStringLiteral("src/data/BRL24011.DAT"), QByteArray("$Rimord\nkey - sea#YES#NO\nbear - hair#YES#NO\n"));
        MaterialBuilder edited(src, out);
        QVERIFY(edited.run());
        QCOMPARE(edited.synthesised(), 1);
        QVERIFY(bytesOf(rhymes + QStringLiteral("B2411001.WAV")) != key);
        QCOMPARE(bytesOf(rhymes + QStringLiteral("B2411002.WAV")), bear);

        // A spoken file that is gone takes its recordings with it.
        QFile::remove(t.path(QStringLiteral("src/data/BRL35011.DAT")));
        MaterialBuilder gone(src, out);
        QVERIFY(gone.run());
        QVERIFY(QDir(t.path(QStringLiteral("out/LJUD/B3511"))).entryList(QDir::Files).isEmpty());
    }

    // The dictation's recordings: a sentence slower than the same words as a
    // word item, a letter by its name, a word spelled letter by letter.
    void dictationRecordings()
    {
        FixtureTree t;
        // The same text in two dictation files; the test expects the second file's recording to be
        // the slower sentence.
        t.writeBytes(QStringLiteral("src/data/BRL51011.DAT"), QByteArray("$Diktamen 1\nWe went to the beach.#-\n"));
        t.writeBytes(QStringLiteral("src/data/BRL51012.DAT"), QByteArray("$Diktamen 2\nWe went to the beach.#-\n"));
        // A single letter is said by its name and the word in the next file is spelled out.
        t.writeBytes(QStringLiteral("src/data/BRL52021.DAT"), QByteArray("$Alfabetet\nh#-\n"));
        t.writeBytes(QStringLiteral("src/data/BRL52022.DAT"), QByteArray("$Alfabetet\nhouse#-\n"));
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY2(b.run(), qPrintable(b.errors().join(QLatin1Char('\n'))));
        // Reads a made recording's length by its path under out/LJUD.
        const auto seconds = [&](const char *name) { return WavFile::read(t.path(QStringLiteral("out/LJUD/")) + QLatin1String(name)).seconds; };
        const double word = seconds("B5111/B5111001.WAV"), sentence = seconds("B5112/B5112001.WAV");
        const double letter = seconds("B5221/B5221001.WAV"), spelled = seconds("B5222/B5222001.WAV");
        // The sentence must take at least 15 % longer than the same words said as a word item.
        QVERIFY2(sentence > word * 1.15, qPrintable(QStringLiteral("%1 s against %2 s").arg(sentence).arg(word)));
        QVERIFY2(letter > 0.3 && letter < 2, qPrintable(QString::number(letter)));
        // Five names with four pauses of 0.6 s.
        QVERIFY2(spelled > letter + 4 * 0.6, qPrintable(QStringLiteral("%1 s against %2 s").arg(spelled).arg(letter)));
    }

    void spokenTextOfAnItem_data()
    {
        // `saying` is a speech::Saying stored as an int, because the test data columns here are
        // plain types; it is cast back in the slot.
        QTest::addColumn<int>("saying");
        QTest::addColumn<QString>("field1");
        QTest::addColumn<QString>("said");
        const int word = int(speech::Saying::Word);
        const int pair = int(speech::Saying::Pair);
        // A pair is said as two words with a 400 ms break between them.
        const QString pause = QStringLiteral(", <break time=\"400ms\"/>");
        QTest::newRow("word") << word << QStringLiteral("played") << QStringLiteral("played");
        // Angle-bracket marks and the blanks around and between words are dropped.
        QTest::newRow("marks and blanks go") << word << QStringLiteral("  I <played>  ") << QStringLiteral("I played");
        QTest::newRow("pair") << pair << QStringLiteral("bear - hair") << (QStringLiteral("bear") + pause + QStringLiteral("hair"));
        // The en dash splits the pair, but the hyphen inside well-known is kept.
        QTest::newRow("en dash, hyphen kept") << pair << QString::fromUtf8("well-known \u2013 shown")
                                              << (QStringLiteral("well-known") + pause + QStringLiteral("shown"));
        QTest::newRow("a word's dash is no pair") << word << QStringLiteral("bear - hair") << QStringLiteral("bear - hair");
        // The spoken text is markup, so & must be written as &amp;.
        QTest::newRow("text, not markup") << word << QStringLiteral("fish & chips") << QStringLiteral("fish &amp; chips");
        // Text in double square brackets is passed through unchanged.
        QTest::newRow("phonemes") << word << QStringLiteral("[[w'IkId]]") << QStringLiteral("[[w'IkId]]");
        // A pair with nothing on either side of the dash gives an empty text.
        QTest::newRow("nothing to say") << pair << QStringLiteral(" - ") << QString();
        const int letter = int(speech::Saying::Letter);
        const int spelled = int(speech::Saying::Spelled);
        const QString gap = QStringLiteral(", <break time=\"600ms\"/>");
        QTest::newRow("a letter's name") << letter << QStringLiteral("h") << QStringLiteral("aitch");
        QTest::newRow("a capital's name") << letter << QStringLiteral("Z") << QStringLiteral("zed");
        // Letter mode takes a single character only; two give an empty text.
        QTest::newRow("two letters are no letter") << letter << QStringLiteral("ab") << QString();
        // Spelled words are said letter by letter with 600 ms breaks; some letters are given in
        // brackets instead of by name.
        QTest::newRow("spelled") << spelled << QStringLiteral("cat") << (QStringLiteral("see") + gap + QStringLiteral("[[eI]]") + gap + QStringLiteral("tee"));
        // The hyphen is said too, as one more name between the letters.
        QTest::newRow("spelled with a hyphen") << spelled << QStringLiteral("x-ray")
                                               << (QStringLiteral("ex") + gap + QStringLiteral("hyphen") + gap + QStringLiteral("ar") + gap
                                                   + QStringLiteral("[[eI]]") + gap + QStringLiteral("why"));
        // A sentence is wrapped to be spoken at the slowest rate, which is why dictation sentences
        // take longer.
        QTest::newRow("a sentence, slower") << int(speech::Saying::Sentence) << QStringLiteral("I can swim.")
                                            << QStringLiteral("<prosody rate=\"x-slow\">I can swim.</prosody>");
    }
    void spokenTextOfAnItem()
    {
        QFETCH(int, saying);
        QFETCH(QString, field1);
        QFETCH(QString, said);
        // spokenText is called directly here, with no build and no speech tool.
        QCOMPARE(speech::spokenText(speech::Saying(saying), field1), said);
    }

    // An override mends one item, found by its text wherever it stands; an
    // override that mends nothing, a broken line and recordings put in by
    // hand fail the build, named by file and line.
    void overridesMendItemsAndFaultsAreNamed()
    {
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/data/BRL24011.DAT"), QByteArray("bear - hair#YES#NO\nhome - come#NO#YES\n"));
        t.writeBytes(QStringLiteral("src/data/BRL35011.DAT"), QByteArray("played#d#t#id\nwanted#id#d#t\n"));
        // Fields are split at '#', with blanks around them ignored, and the file name matches
        // regardless of case; the first override finds "home - come" as item 2.
        t.writeBytes(QStringLiteral("src/ljud/speech-overrides.txt"),
                     QByteArray("; mended speech\nBRL24011.DAT # home - come # played - wanted\nbrl35011.dat#wanted#[[w'0ntI2d]]\n"));
        const QString src = t.path(QStringLiteral("src"));
        const QString out = t.path(QStringLiteral("out"));
        MaterialBuilder b(src, out);
        QVERIFY2(b.run(), qPrintable(b.errors().join(QLatin1Char('\n'))));
        // Item 2 was mended, so its recording must exist and differ from item 1.
        const QByteArray mended = bytesOf(t.path(QStringLiteral("out/LJUD/B2411/B2411002.WAV")));
        QVERIFY(!mended.isEmpty());
        QVERIFY(mended != bytesOf(t.path(QStringLiteral("out/LJUD/B2411/B2411001.WAV"))));
        // Said as field 1 "played - wanted" would be, and so as a pair.
        QVERIFY(WavFile::read(t.path(QStringLiteral("out/LJUD/B2411/B2411002.WAV"))).seconds
                > WavFile::read(t.path(QStringLiteral("out/LJUD/B3511/B3511001.WAV"))).seconds
                      + WavFile::read(t.path(QStringLiteral("out/LJUD/B3511/B3511002.WAV"))).seconds);
        // The overrides file is a build input and is not copied into the output.
        QVERIFY(!QFile::exists(t.path(QStringLiteral("out/LJUD/speech-overrides.txt"))));

        t.writeBytes(QStringLiteral("src/ljud/speech-overrides.txt"),
                     QByteArray("BRL24011.DAT#home - come#played - wanted\n"
                                "BRL24011.DAT#bear - chair#bear, chair\n"
                                "BRL24011.DAT#no text here\n"
                                "BRL24011.DAT#home - come#again\n"
                                "BRL31021.DAT#I like <> music.#music\n"));
        t.writeBytes(QStringLiteral("src/ljud/b3511/B3511001.WAV"), QByteArray("RIFF"));
        MaterialBuilder faults(src, out);
        QVERIFY(!faults.run());
        const QStringList e = faults.errors();
        QCOMPARE(e.size(), 5);
        QVERIFY2(e[0].contains(QStringLiteral("speech-overrides.txt:3:")), qPrintable(e[0]));
        QVERIFY2(e[1].contains(QStringLiteral("speech-overrides.txt:4:")) && e[1].contains(QStringLiteral("rad 1")), qPrintable(e[1]));
        QVERIFY2(e[2].contains(QStringLiteral("b3511")) && e[2].contains(QStringLiteral("BRL35011.DAT")), qPrintable(e[2]));
        QVERIFY2(e[3].contains(QStringLiteral("speech-overrides.txt:2:")) && e[3].contains(QStringLiteral("bear - chair")), qPrintable(e[3]));
        QVERIFY2(e[4].contains(QStringLiteral("speech-overrides.txt:5:")) && e[4].contains(QStringLiteral("BRL31021.DAT")), qPrintable(e[4]));
        // What is made from the items is never replaced by a copy.
        QCOMPARE(bytesOf(t.path(QStringLiteral("out/LJUD/B3511/B3511001.WAV"))).left(4), QByteArray("RIFF"));
        QVERIFY(bytesOf(t.path(QStringLiteral("out/LJUD/B3511/B3511001.WAV"))).size() > 4);
    }

    // The anthem is played from its score: as long as its music, following
    // its tempo changes, and the tail after it; played once and kept, played
    // again when the score changes, gone with its score.
    void theAnthemIsPlayedFromItsScore()
    {
        FixtureTree t;
        // In 3/4 with crotchet units, bar one is three beats at 120 a minute and bar two is three
        // beats at 60 after the inline tempo change.
        const QByteArray score("X:1\nT:Test\nM:3/4\nL:1/4\nQ:1/4=120\nK:G\nG A B | [Q:1/4=60] c B A |]\n");
        t.writeBytes(QStringLiteral("src/music/england.abc"), score);
        const QString src = t.path(QStringLiteral("src"));
        const QString out = t.path(QStringLiteral("out"));
        const QString wav = t.path(QStringLiteral("out/LJUD/ENGLAND.WAV"));
        // The music cache sits beside src and out in the fixture tree; it must always hold one
        // file for the current score.
        const QDir cache(t.path(QStringLiteral("speech-cache/music")));
        MaterialBuilder b(src, out);
        QVERIFY2(b.run(), qPrintable(b.errors().join(QLatin1Char('\n'))));
        const WavFile w = WavFile::read(wav);
        QVERIFY2(w.problem.isEmpty(), qPrintable(w.problem));
        QVERIFY(w.format == 1 && w.bits == 16 && w.channels == 1 && w.sampleRate == anthem::kSampleRate);
        // 1.5 s at 120 crotchets a minute, 3 s at 60, then the tail.
        QVERIFY2(w.seconds > 4.3 + anthem::kTail && w.seconds <= 4.5 + anthem::kTail, qPrintable(QString::number(w.seconds)));
        QVERIFY2(std::abs(lufsOf(wav) - loudness::kTarget) < 0.1 && w.peakDb < loudness::kCeilingDb + 0.01,
                 qPrintable(QStringLiteral("%1 LUFS, peak %2 dB").arg(lufsOf(wav)).arg(w.peakDb)));
        const QByteArray first = bytesOf(wav);
        QCOMPARE(cache.entryList(QDir::Files).size(), 1);

        MaterialBuilder again(src, out);
        QVERIFY(again.run());
        QCOMPARE(again.written(), 0);

        // A one-note change to the score must give a new recording while the cache still holds a
        // single file.
        t.writeBytes(QStringLiteral("src/music/england.abc"), QByteArray(score).replace("c B A", "c B G"));
        MaterialBuilder edited(src, out);
        QVERIFY2(edited.run(), qPrintable(edited.errors().join(QLatin1Char('\n'))));
        QCOMPARE(edited.written(), 1);
        QVERIFY(bytesOf(wav) != first);
        QCOMPARE(cache.entryList(QDir::Files).size(), 1);

        // With the score gone, the recording must go too.
        QFile::remove(t.path(QStringLiteral("src/music/england.abc")));
        MaterialBuilder gone(src, out);
        QVERIFY(gone.run());
        QVERIFY(!QFile::exists(wav));
    }

    // A score abc2midi finds fault with, a recording put in by hand or a
    // missing tool fails the build, naming the line, the file or the package.
    void aBrokenAnthemFailsTheBuild_data()
    {
        QTest::addColumn<QByteArray>("score");
        QTest::addColumn<QString>("copy");
        QTest::addColumn<bool>("withoutTools");
        QTest::addColumn<QString>("named");
        // A valid score used by the rows that fault something other than the score.
        const QByteArray fine("X:1\nT:Test\nM:3/4\nL:1/4\nK:G\nG A B |]\n");
        QTest::newRow("a bar too long") << QByteArray("X:1\nT:Test\nM:3/4\nL:1/4\nK:G\nG A B |\nc B A G |]\n") << QString()
                                        << false << QStringLiteral("england.abc:7:");
        QTest::newRow("a recording in ljud") << fine << QStringLiteral("src/ljud/england.wav") << false
                                             << QStringLiteral("ljud/england.wav");
        // PATH is emptied of tools, so the error must name the abcmidi package.
        QTest::newRow("no abc2midi") << fine << QString() << true << QStringLiteral("abcmidi");
    }
    void aBrokenAnthemFailsTheBuild()
    {
        QFETCH(QByteArray, score);
        QFETCH(QString, copy);
        QFETCH(bool, withoutTools);
        QFETCH(QString, named);
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/music/england.abc"), score);
        if (!copy.isEmpty())
            t.writeBytes(copy, toneFile(0.5, 440, loudness::kTarget));
        const QByteArray path = qgetenv("PATH");
        if (withoutTools)
            qputenv("PATH", t.path().toLocal8Bit());
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        const bool ok = b.run();
        // PATH is restored before any check, since a failing QVERIFY returns at once and would
        // leave it changed for the later slots.
        qputenv("PATH", path);
        QVERIFY(!ok);
        // Each row's fault gives exactly one error.
        QCOMPARE(b.errors().size(), 1);
        QVERIFY2(b.errors()[0].contains(named), qPrintable(b.errors()[0]));
    }

    // The installed anthem: the whole first verse, in the program's format, heard.
    void theBuiltAnthem()
    {
        if (!QFile::exists(QStringLiteral(VISTRA_SHARE_DIR "/DATA/datfiler.brl")))
            QSKIP("the material is not built");
        const WavFile w = WavFile::read(QStringLiteral(VISTRA_SHARE_DIR "/LJUD/ENGLAND.WAV"));
        QVERIFY2(w.problem.isEmpty(), qPrintable(w.problem));
        QVERIFY(w.format == 1 && w.bits == 16 && w.channels == 1 && w.sampleRate == 22050);
        // The whole first verse runs between 35 and 45 seconds.
        QVERIFY2(w.seconds >= 35 && w.seconds <= 45, qPrintable(QString::number(w.seconds)));
        const QString path = QStringLiteral(VISTRA_SHARE_DIR "/LJUD/ENGLAND.WAV");
        // The installed file only has to be within the build's tolerance, not the 0.1 LU asked of
        // freshly made test recordings.
        QVERIFY2(std::abs(lufsOf(path) - loudness::kTarget) <= loudness::kTolerance && w.peakDb < loudness::kCeilingDb + 0.01,
                 qPrintable(QStringLiteral("%1 LUFS, peak %2 dB").arg(lufsOf(path)).arg(w.peakDb)));
        // The first chord swells in: no click at the start.
        QVERIFY2(rise(path, 0.01, 0.2) < 0.15, qPrintable(QString::number(rise(path, 0.01, 0.2))));
    }

    // The loudness measure: a full-scale 1 kHz tone reads -3 LUFS at any rate
    // (as BS.1770 has it), the silence around a sound does not count, a high
    // whistle sounds louder than a low hum of the same power.
    void loudnessIsMeasuredAsTheEarHearsIt_data()
    {
        QTest::addColumn<std::vector<double>>("samples");
        QTest::addColumn<int>("rate");
        QTest::addColumn<double>("lufs");
        // A full-scale sine of amplitude 1, not adjusted like tone() is.
        const auto full = [](double seconds, double hz, int rate) {
            std::vector<double> x(std::size_t(seconds * rate));
            for (std::size_t i = 0; i < x.size(); ++i)
                x[i] = std::sin(2 * M_PI * hz * double(i) / rate);
            return x;
        };
        // A full-scale sine reads -3.01 LUFS, the same at both rates.
        QTest::newRow("1 kHz at 22 050 Hz") << full(2, 1000, 22050) << 22050 << -3.01;
        QTest::newRow("1 kHz at 48 kHz") << full(2, 1000, 48000) << 48000 << -3.01;
        // 1 s of silence, then 1 s of tone copied in at sample 22 050, then padding to 4 s.
        std::vector<double> padded(22050 * 2, 0.0);
        const std::vector<double> middle = full(1, 1000, 22050);
        std::copy(middle.cbegin(), middle.cend(), padded.begin() + 22050);
        padded.resize(22050 * 4, 0.0);
        // Of the 400 ms blocks only those that hold some of the tone count
        // (those at its edges lower it by 1.1 dB); without the gate: -9 LUFS.
        QTest::newRow("the silence around it does not count") << padded << 22050 << -4.15;
        // -3.01 + 3.4 ≈ 0.4 LUFS.
        QTest::newRow("a 5 kHz whistle, 3.4 dB louder to the ear") << full(2, 5000, 22050) << 22050 << 0.4;
        // -3.01 - 6.2 ≈ -9.2 LUFS.
        QTest::newRow("a 40 Hz hum, 6 dB quieter to the ear") << full(2, 40, 22050) << 22050 << -9.2;
        // All-zero input reads at the floor of -200 rather than minus infinity.
        QTest::newRow("silence") << std::vector<double>(22050, 0.0) << 22050 << -200.0;
    }
    void loudnessIsMeasuredAsTheEarHearsIt()
    {
        QFETCH(std::vector<double>, samples);
        QFETCH(int, rate);
        QFETCH(double, lufs);
        const double measured = loudness::integrated(samples, rate);
        // 0.3 LU of slack covers the gated edge blocks and the weighting of each row.
        QVERIFY2(std::abs(measured - lufs) < 0.3, qPrintable(QString::number(measured)));
    }

    // A dictionary entry in Festival's OALD phones, in IPA; and what the
    // comparison with espeak-ng's IPA folds away and what it keeps.
    void dictionaryPronunciations_data()
    {
        // `syllables` is a lexicon entry's syllable list, each syllable with its phones and a
        // stress digit; `same` says whether the two IPA strings must fold to the same form.
        QTest::addColumn<QString>("syllables");
        QTest::addColumn<QString>("espeak");
        QTest::addColumn<bool>("same");
        // A full vowel where the dictionary has a weak one must stay a difference.
        QTest::newRow("autumn, a weak second vowel") << QStringLiteral("(((oo) 1) ((t @ m) 0))") << QString::fromUtf8("ˈɔːtʌm") << false;
        QTest::newRow("lives, the verb") << QStringLiteral("(((l i v z) 1))") << QString::fromUtf8("lˈaɪvz") << false;
        QTest::newRow("near: espeak-ng's short i") << QStringLiteral("(((n i@) 1))") << QString::fromUtf8("nˈiə") << true;
        QTest::newRow("about: ɐ is ə") << QStringLiteral("(((@) 0) ((b au t) 1))") << QString::fromUtf8("ɐbˈaʊt") << true;
        QTest::newRow("bottle: a syllabic l") << QStringLiteral("(((b o) 1) ((t l) 0))") << QString::fromUtf8("bˈɒtəl") << true;
        QTest::newRow("church") << QStringLiteral("(((ch @@ ch) 1))") << QString::fromUtf8("tʃˈɜːtʃ") << true;
        QTest::newRow("friend: espeak-ng's ɛ is e") << QStringLiteral("(((f r e n d) 1))") << QString::fromUtf8("fɹˈɛnd") << true;
        QTest::newRow("every: ɛ and a short i") << QStringLiteral("(((e v) 1) ((r i) 0))") << QString::fromUtf8("ˈɛvɹɪ") << true;
        QTest::newRow("hair: eə stays eə") << QStringLiteral("(((h e@) 1))") << QString::fromUtf8("hˈeə") << true;
        // Different words must not fold together.
        QTest::newRow("fish is not fresh") << QStringLiteral("(((f i sh) 1))") << QString::fromUtf8("fɹˈɛʃ") << false;
    }
    void dictionaryPronunciations()
    {
        QFETCH(QString, syllables);
        QFETCH(QString, espeak);
        QFETCH(bool, same);
        const QString ipa = pronunciation::ipaOfSyllables(syllables);
        // Every row's entry must convert to some IPA before comparing.
        QVERIFY(!ipa.isEmpty());
        // Both sides go through the same folding, and only the result of the comparison is
        // checked.
        QCOMPARE(pronunciation::comparable(ipa) == pronunciation::comparable(espeak), same);
    }

    // The build lists, for a person, every spoken word espeak-ng says
    // otherwise than a British dictionary; without one it says so and fails nothing.
    void spokenWordsAreComparedWithADictionary()
    {
        FixtureTree t;
        // Three words spoken: played matches the lexicon, wanted differs from it and hoped is
        // absent from it.
        t.writeBytes(QStringLiteral("src/data/BRL35011.DAT"), QByteArray("$Tidd\nplayed#d#t#id\nwanted#id#d#t\nhoped#t#d#id\n"));
        // The file opens with a header line; wanted has two entries and the last line cannot be
        // parsed, yet the run must still succeed.
        t.writeBytes(QStringLiteral("lexicon.out"), QByteArray("MNCL\n"
                                                              "(\"played\" v (((p l ei d) 1)))\n"
                                                              "(\"wanted\" v (((w aa n) 1) ((t i d) 0)))\n"
                                                              "(\"wanted\" j (((w oo n) 1) ((t i d) 0)))\n"
                                                              "a line it cannot read\n"));
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        // Lexicons must be set before run(); this builder uses the fixture file.
        b.setLexicons({t.path(QStringLiteral("lexicon.out"))});
        QVERIFY2(b.run(), qPrintable(b.errors().join(QLatin1Char('\n'))));
        const QString notes = b.notes().join(QLatin1Char('\n'));
        // Both of wanted's dictionary forms are listed after espeak-ng's form, with the file it
        // appears in.
        QVERIFY2(notes.contains(QString::fromUtf8("wanted (BRL35011.DAT): espeak-ng /wˈɒntɪd/, ordboken /ˈwɑːntɪd/, /ˈwɔːntɪd/")),
                 qPrintable(notes));
        // A word that matches or has no entry gets no note.
        QVERIFY2(!notes.contains(QStringLiteral("played (")) && !notes.contains(QStringLiteral("hoped")), qPrintable(notes));

        // The second half only holds on a machine without a British dictionary, so it is skipped
        // where one is installed.
        if (QFileInfo::exists(QString::fromLatin1(pronunciation::kLexiconFolder)))
            QSKIP("a British dictionary is installed here");
        MaterialBuilder without(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY(without.run());
        // Without a dictionary the build still succeeds and its notes name the package to install.
        QVERIFY2(without.notes().join(QLatin1Char('\n')).contains(QLatin1String(pronunciation::kLexiconPackage)),
                 qPrintable(without.notes().join(QLatin1Char('\n'))));
    }

    // Every recording in LJUD, made or copied, is measured: one too loud, too
    // quiet or with a peak over the ceiling fails the build, named.
    void aRecordingOfAnotherLoudnessFailsTheBuild_data()
    {
        QTest::addColumn<QByteArray>("wav");
        QTest::addColumn<bool>("fails");
        QTest::newRow("at the level") << toneFile(1, 440, loudness::kTarget) << false;
        // 0.2 dB inside the tolerance still passes.
        QTest::newRow("just inside") << toneFile(1, 440, loudness::kTarget + loudness::kTolerance - 0.2) << false;
        // 3 dB off in either direction fails.
        QTest::newRow("3 dB too loud") << toneFile(1, 440, loudness::kTarget + 3) << true;
        QTest::newRow("3 dB too quiet") << toneFile(1, 440, loudness::kTarget - 3) << true;
        std::vector<double> click = tone(1, 440, loudness::kTarget);
        // One sample at 0.99 halfway through the 22 050 samples pushes the peak over the ceiling
        // while hardly changing the loudness.
        click[11025] = 0.99;
        QTest::newRow("a click over the ceiling") << loudness::wavFile(click, 22050) << true;
        // Four bytes are no WAV file at all; this also fails and is named.
        QTest::newRow("not a recording") << QByteArray("RIFF") << true;
    }
    void aRecordingOfAnotherLoudnessFailsTheBuild()
    {
        QFETCH(QByteArray, wav);
        QFETCH(bool, fails);
        FixtureTree t;
        // A copied recording is checked in the same way as a made one.
        t.writeBytes(QStringLiteral("src/ljud/SIGNAL/PLING.WAV"), wav);
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QCOMPARE(b.run(), !fails);
        if (fails) {
            QCOMPARE(b.errors().size(), 1);
            // The error names the output path with the platform's separators.
            QVERIFY2(b.errors()[0].contains(QDir::toNativeSeparators(QStringLiteral("LJUD/SIGNAL/PLING.WAV"))), qPrintable(b.errors()[0]));
        }
    }

    // A machine without the speech tools is told which package to install.
    void missingSpeechToolIsNamed()
    {
        FixtureTree t;
        // One item to speak, so the missing speech tool is the only fault.
        t.writeBytes(QStringLiteral("src/data/BRL35011.DAT"), QByteArray("played#d#t#id\n"));
        const QByteArray path = qgetenv("PATH");
        // PATH points at the fixture root, where no speech tool can be found.
        qputenv("PATH", t.path().toLocal8Bit());
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        const bool ok = b.run();
        // PATH is restored before the checks so that a failure cannot leave it changed.
        qputenv("PATH", path);
        QVERIFY(!ok);
        QCOMPARE(b.errors().size(), 1);
        // The single error must name the espeak-ng package.
        QVERIFY2(b.errors()[0].contains(QStringLiteral("espeak-ng")), qPrintable(b.errors()[0]));
    }
};

// Creates the application object and runs every slot; the moc include below is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestMaterialBuilder)
#include "tst_materialbuilder.moc"
