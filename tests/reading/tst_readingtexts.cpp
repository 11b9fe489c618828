// The reading activities' texts apart from any window: the stories to
// reveal (rows, speakers, places, hidden forms, the word list), the shares in
// per cent, the texts read at a pace, the story lines of the reading
// comprehension, the zodiac board's places, the horoscope and the trick of
// Top nine; and the data check of each layout.
#include "services/DataFileFormat.h"
#include "services/ReadingTexts.h"

#include <QtTest>
#include <numeric>
#include <set>

using namespace services;

namespace {

QByteArray installed(const QStringList &lines)
{
    return dataformat::pack((lines.join('\n') + '\n').toUtf8(), true).bytes;
}

QStringList horoscopeFile()
{
    QStringList lines;
    for (const ZodiacSign &z : kZodiac) {
        while (lines.size() < z.firstLine - 1)
            lines << QString();
        for (int n = z.firstLine; n <= z.lastLine; ++n)
            lines << QStringLiteral("%1 line %2.").arg(QLatin1String(z.name)).arg(n);
        for (int c = 1; c <= 3; ++c)
            lines << QStringLiteral("$%1 closing %2").arg(QLatin1String(z.name)).arg(c);
        lines << QString();
    }
    return lines;
}

} // namespace

class TestReadingTexts : public QObject
{
    Q_OBJECT

private slots:
    void hiddenForms_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("hidden");
        QTest::newRow("full stop") << "bed." << "***.";
        QTest::newRow("apostrophe") << "don't" << "*****";
        QTest::newRow("comma") << "Hello," << "*****,";
        QTest::newRow("exclamation") << "Ann!" << "***!";
        QTest::newRow("hyphen inside") << "well-known" << "*********";
        QTest::newRow("ends in a dash") << "so-" << "-";
        QTest::newRow("one letter") << "I" << "*";
    }
    void hiddenForms()
    {
        QFETCH(QString, word);
        QFETCH(QString, hidden);
        QCOMPARE(hiddenForm(word), hidden);
    }

    void aSpeakerAndItsWords()
    {
        const RevealStory s = parseRevealStory({QStringLiteral("<Tom> Hello, Ann!")});
        QCOMPARE(s.rowNames[0], QStringLiteral("Tom"));
        QCOMPARE(s.words.size(), 2);
        QCOMPARE(s.words[0].hidden, QStringLiteral("*****,"));
        QCOMPARE(s.words[0].bare, QStringLiteral("Hello"));
        QCOMPARE(s.words[1].hidden, QStringLiteral("***!"));
        QCOMPARE(s.countedWords, 2);
    }

    // Nine words fill a row's seven places and two of the next; the next row goes on after them.
    void aLongRowSpills()
    {
        const RevealStory s = parseRevealStory({QStringLiteral("a b c d e f g h i"), QStringLiteral("j k"),
                                                QStringLiteral("l")});
        QCOMPARE(s.words[8].place, 9);
        QCOMPARE(s.words[9].place, 10); // "j" straight after "i"
        QCOMPARE(s.words[11].place, 15); // row 3 starts at its own first place
    }

    void aDashIsNeitherHiddenNorCounted()
    {
        const RevealStory s = parseRevealStory({QStringLiteral("cold - and wet.")});
        QCOMPARE(s.countedWords, 3);
        QCOMPARE(s.words[1].hidden, QStringLiteral("-"));
        QVERIFY(!revealWordList(s).contains(QStringLiteral("-")));
        QCOMPARE(revealWordList(s), (QStringList{"and", "cold", "wet"}));
    }

    void tooManyWordsAreKeptOffTheScreen()
    {
        QStringList rows;
        for (int r = 0; r < 8; ++r)
            rows << QStringLiteral("a b c d e f g");
        const RevealStory s = parseRevealStory(rows);
        QCOMPARE(s.placesUsed, 56);
        QCOMPARE(s.words.size(), kRevealPlaces);
        QCOMPARE(s.countedWords, kRevealPlaces);
    }

    void storiesEndAtTheirSeparator()
    {
        const auto stories = revealStories({"one", "#", "two", "three", "#", "left over"});
        QCOMPARE(stories.size(), 2);
        QCOMPARE(stories[1], (QStringList{"two", "three"}));
    }

    void percents_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("whole");
        QTest::addColumn<int>("percent");
        QTest::newRow("1 of 3") << 1 << 3 << 33;
        QTest::newRow("1 of 8, a half to the even") << 1 << 8 << 12;
        QTest::newRow("3 of 8, a half to the even") << 3 << 8 << 38;
        QTest::newRow("none") << 0 << 5 << 0;
        QTest::newRow("no attempts") << 0 << 0 << 0;
        QTest::newRow("all") << 7 << 7 << 100;
    }
    void percents()
    {
        QFETCH(int, part);
        QFETCH(int, whole);
        QFETCH(int, percent);
        QCOMPARE(percentHalfEven(part, whole), percent);
    }

    void speedTextsAndTheirWords()
    {
        const auto texts = speedTexts({"One two three.", "Four a", "#", QString(80, 'x') + "yz", "", "not read", "#"});
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[1], QStringList{QString(80, 'x')}); // 80 characters, and an empty line ends it
        const auto words = speedWords(texts[0]);
        QCOMPARE(words.size(), 5);
        QCOMPARE(words[4].text, QStringLiteral("a")); // a one-letter word at a line's end
        QCOMPARE(words[1].text, QStringLiteral("two "));
        const SpeedCount c = speedCount(texts[0]);
        QCOMPARE(c.words, 5);
        QCOMPARE(c.letters, 17);
    }

    void paces_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("perMinute");
        QTest::newRow("start") << 500 << 500 << 120;
        QTest::newRow("slowest") << 1 << 999 << 60;
        QTest::newRow("fastest") << 900 << 100 << 600;
        QTest::newRow("a half to the even") << 840 << 160 << 375;
    }
    void paces()
    {
        QFETCH(int, position);
        QFETCH(int, ms);
        QFETCH(int, perMinute);
        QCOMPARE(msPerWord(position), ms);
        QCOMPARE(wordsPerMinuteAt(position), perMinute);
    }

    void readingPaceNeverDividesByZero()
    {
        QCOMPARE(readingPace(60, 30000), 120);
        QCOMPARE(readingPace(5, 400), 750);
        QCOMPARE(readingPace(5, 0), 300000);
        QCOMPARE(readingPace(0, 0), 0);
    }

    void storyLinesAsShown_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("dash, comment, a short line")
            << QStringList{"- about", "$ comment", "Title", "in the", "garden.", "End."}
            << QStringList{"Title", "in the garden.", "End."};
        QTest::newRow("the title is never joined")
            << QStringList{"A Ghost Story", "It was a dark night.", "The end."}
            << QStringList{"A Ghost Story", "It was a dark night.", "The end."};
        QTest::newRow("the last line stays")
            << QStringList{"Title", "A long first paragraph.", "$ last"} << QStringList{"Title", "A long first paragraph.", "$ last"};
    }
    void storyLinesAsShown()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, shown);
        QCOMPARE(adjustStoryLines(lines), shown);
    }

    void storyTextFiles()
    {
        QCOMPARE(storyTextFileOf(QStringLiteral("BRL61051.DAT")), QStringLiteral("BRL61051.LAS"));
        QCOMPARE(storyTextFileOf(QStringLiteral("/x/y/brl61057.dat")), QStringLiteral("brl61057.LAS"));
    }

    void zodiacBoard_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("sign");
        QTest::newRow("TAURUS where ARIES overlaps it") << QPoint(50, 120) << "TAURUS";
        QTest::newRow("VIRGO") << QPoint(300, 400) << "VIRGO";
        QTest::newRow("PISCES") << QPoint(600, 50) << "PISCES";
        // The edges that once chose a neighbour.
        QTest::newRow("SAGITTARIUS's left edge") << QPoint(560, 420) << "SAGITTARIUS";
        QTest::newRow("SAGITTARIUS's right edge") << QPoint(685, 420) << "SAGITTARIUS";
        QTest::newRow("CAPRICORN's bottom") << QPoint(600, 340) << "CAPRICORN";
        QTest::newRow("left margin") << QPoint(4, 60) << "";
        QTest::newRow("the calm middle") << QPoint(330, 200) << "";
    }
    void zodiacBoard()
    {
        QFETCH(QPoint, at);
        QFETCH(QString, sign);
        const int found = zodiacSignAt(at.x(), at.y());
        QCOMPARE(found < 0 ? QString() : QString::fromLatin1(kZodiac[std::size_t(found)].name), sign);
    }

    // Every place's own middle chooses its sign.
    void everyPlaceChoosesItsSign()
    {
        for (int i = 0; i < kSigns; ++i) {
            const ZodiacSign &z = kZodiac[std::size_t(i)];
            QCOMPARE(zodiacSignAt(z.placeX + kZodiacPlaceWidth / 2, z.placeY + kZodiacPlaceHeight / 2), i);
        }
    }

    void horoscopes()
    {
        const QStringList file = horoscopeFile();
        std::mt19937 random(7);
        for (int sign = 0; sign < kSigns; ++sign) {
            const QStringList h = composeHoroscope(file, sign, random);
            const QString name = QString::fromLatin1(kZodiac[std::size_t(sign)].name);
            QCOMPARE(h.size(), 1 + kHoroscopeLines + kHoroscopeClosingLines);
            QCOMPARE(h.first(), QStringLiteral("   ") + name);
            int previous = 0;
            for (int i = 1; i <= kHoroscopeLines; ++i) {
                QVERIFY2(h[i].startsWith(name + QStringLiteral(" line ")), qPrintable(h[i]));
                const int n = h[i].section(QLatin1Char(' '), 2).chopped(1).toInt();
                QVERIFY(n > previous); // in the file's order
                previous = n;
            }
            for (int c = 1; c <= 3; ++c)
                QCOMPARE(h[kHoroscopeLines + c], QStringLiteral("%1 closing %2").arg(name).arg(c));
        }
        // Two horoscopes of one sign usually differ.
        std::set<QStringList> seen;
        for (int i = 0; i < 5; ++i)
            seen.insert(composeHoroscope(file, 0, random));
        QVERIFY(seen.size() > 1);
    }

    // Whatever the order and whichever name, two true answers find it.
    void topNineFindsTheFavourite()
    {
        std::mt19937 random(11);
        for (int round = 0; round < 20; ++round) {
            std::array<int, 9> places{};
            std::iota(places.begin(), places.end(), 0);
            std::shuffle(places.begin(), places.end(), random);
            for (int favourite = 0; favourite < 9; ++favourite) {
                const auto at = std::find(places.begin(), places.end(), favourite) - places.begin();
                const int first = int(at) / 3 + 1;
                const auto regroup = topNineRegroup(first);
                std::array<int, 9> after{};
                for (int j = 0; j < 9; ++j)
                    after[std::size_t(j)] = places[std::size_t(regroup[std::size_t(j)] - 1)];
                const auto at2 = std::find(after.begin(), after.end(), favourite) - after.begin();
                const int second = int(at2) / 3 + 1;
                QCOMPARE(after[std::size_t(3 * (second - 1))], favourite);
            }
        }
    }

    void dataChecks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("finding");
        QTest::newRow("reveal, fine") << "BRL61011.DAT" << QStringList{"<Tom> Hello, Ann!", "<Ann> Hi!", "#"} << "";
        QStringList fifty;
        for (int r = 0; r < 7; ++r)
            fifty << QStringLiteral("a b c d e f g");
        fifty[6] += QStringLiteral(" h");
        QTest::newRow("reveal, 50 words") << "BRL61011.DAT" << (QStringList(fifty) << "#") << "ordplatser";
        QTest::newRow("reveal, eight rows") << "BRL61011.DAT" << QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "#"} << "rader";
        QTest::newRow("reveal, unclosed") << "BRL61011.DAT" << QStringList{"a", "#", "b"} << "slutar inte";
        QTest::newRow("reveal, a header") << "BRL61011.DAT" << QStringList{"$Title", "a", "#"} << "$-";
        QTest::newRow("speed, fine") << "BRL61021.DAT" << QStringList{"One line of text.", "#"} << "";
        QStringList thirty;
        for (int i = 0; i < 30; ++i)
            thirty << QStringLiteral("Line %1.").arg(i);
        QTest::newRow("speed, 30 lines") << "BRL61021.DAT" << (QStringList(thirty) << "#") << "30 rader";
        QTest::newRow("speed, an empty line") << "BRL61021.DAT" << QStringList{"a", "", "b", "#"} << "tom rad";
        QTest::newRow("speed, a long line") << "BRL61021.DAT" << QStringList{QString(81, 'a'), "#"} << "81 tecken";
        QTest::newRow("speed, two spaces") << "BRL61021.DAT" << QStringList{"a  b", "#"} << "mellanslag";
        QTest::newRow("questions, fine") << "BRL61051.DAT" << QStringList{"$A Ghost Story", "Who?#Ann#Tom#Sam", "Where?#Here#There#"} << "";
        QTest::newRow("questions, no wrong answer") << "BRL61051.DAT" << QStringList{"Who?#Ann"} << "fråga#rätt svar";
        QTest::newRow("questions, no right answer") << "BRL61051.DAT" << QStringList{"Who?##Tom#Sam"} << "fråga#rätt svar";
        QTest::newRow("questions, twice the same") << "BRL61051.DAT" << QStringList{"Who?#Ann#ann#Sam"} << "samma svar";
        QTest::newRow("story text, fine") << "BRL61051.LAS" << QStringList{"Title", "It was dark."} << "";
        QTest::newRow("story text, a gap") << "BRL61051.LAS" << QStringList{"Title", "", "It was dark."} << "tom rad";
        QTest::newRow("word list, fine") << "BRL61032.ORD" << QStringList{"luck#tur", "brave#modig"} << "";
        QTest::newRow("word list, no Swedish") << "BRL61032.ORD" << QStringList{"luck"} << "engelskt ord#svenskt ord";
        QTest::newRow("horoscope, fine") << "BRL61031.DAT" << horoscopeFile() << "";
        QStringList shifted = horoscopeFile();
        shifted.removeAt(40); // one TAURUS line missing: every later sign moves
        QTest::newRow("horoscope, a line missing") << "BRL61031.DAT" << shifted << "slutraderna";
        QStringList closing = horoscopeFile();
        closing[28] = QStringLiteral("Lucky number 7"); // ARIES's first closing line without its "$"
        QTest::newRow("horoscope, a closing line without $") << "BRL61031.DAT" << closing << "rad 29";
    }
    void dataChecks()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        QFETCH(QString, finding);
        const bool plain = file.endsWith(QLatin1String(".LAS"));
        const auto r = dataformat::check(plain ? dataformat::pack((lines.join('\n') + '\n').toUtf8(), false).bytes : installed(lines), file);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        if (finding.isEmpty()) {
            QVERIFY2(r.findings.isEmpty(), qPrintable(r.findings.value(0).text));
        } else {
            QVERIFY2(!r.findings.isEmpty(), "no finding");
            bool found = false;
            for (const auto &f : r.findings)
                found = found || f.text.contains(finding);
            QVERIFY2(found, qPrintable(r.findings[0].text));
        }
    }
};

QTEST_GUILESS_MAIN(TestReadingTexts)
#include "tst_readingtexts.moc"
