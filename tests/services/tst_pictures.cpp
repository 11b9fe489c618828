#include "TestSupport.h"
#include "core/ProgramState.h"
#include "services/Pictures.h"
#include "services/RandomDraws.h"
#include "services/TextLayout.h"

#include <QSet>
#include <QtTest>

using namespace services;

class TestPictures : public QObject
{
    Q_OBJECT
    std::unique_ptr<ProgramState> s;

private slots:
    void init() { s = std::make_unique<ProgramState>(); }

    void randomOrderIsAPermutationAndResetsDraws()
    {
        s->drawPositions[4] = 9;
        s->itemCounts[4] = 9;
        s->errorCounts[4] = 2;
        s->errorQueue[1] = {5, 4};
        initRandomState(*s);
        QSet<int> seen;
        for (int v : s->randomOrder)
            seen.insert(v);
        QCOMPARE(seen.size(), 1000);
        QVERIFY(seen.contains(1) && seen.contains(1000));
        QCOMPARE(s->drawPositions[4], 1);
        QCOMPARE(s->itemCounts[4], 0);
        QCOMPARE(s->errorCounts[4], 0);
        QCOMPARE(s->errorQueue[1].itemNo, 0);
        QCOMPARE(s->dataFileIndex, 0);
    }

    void differentSeedsGiveDifferentOrders()
    {
        const auto orderFromSeed = [this](std::uint32_t seed) {
            const FixedSeed fixed(seed);
            initRandomState(*s);
            return s->randomOrder;
        };
        const auto first = orderFromSeed(1);
        const auto second = orderFromSeed(2);
        QVERIFY(!std::equal(first.begin(), first.end(), second.begin()));
    }

    void picturesCycleThroughAllTwentySix()
    {
        initRandomState(*s);
        QSet<int> firstRound;
        QList<int> order;
        for (int i = 0; i < 26; ++i) {
            const int n = drawPictureNumber(*s, 1024);
            QVERIFY(n >= 1 && n <= 26);
            firstRound.insert(n);
            order << n;
        }
        QCOMPARE(firstRound.size(), 26);
        QCOMPARE(drawPictureNumber(*s, 1024), order[0]); // and round again
        // The order follows the run's random order.
        int j = 0;
        for (int v : s->randomOrder)
            if (v <= 26)
                QCOMPARE(v, order[j++]);
    }

    void captions_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("caption");
        QTest::newRow("menu 14") << true << 14 << 800 << QStringLiteral(u"King Alfred the Great (849\u2013899).");
        QTest::newRow("reward 15") << false << 15 << 800 << "Royal Pavilion, Brighton.";
        QTest::newRow("reward 14") << false << 14 << 800 << QStringLiteral(u"King Alfred the Great (849\u2013899): one of London's oldest statues.");
        QTest::newRow("menu 23") << true << 23 << 800 << "The tube.";
        QTest::newRow("reward 23") << false << 23 << 800 << "Stonehenge.";
        // What the picture shows, as a sentence of English says it: a Beefeater
        // in front of the Tower with a game of cricket on the green beside him;
        // on a narrow screen the cricket is too small to see.
        QTest::newRow("reward 25 wide") << false << 25 << 700 << "A Beefeater and a game of cricket.";
        QTest::newRow("reward 25 narrow") << false << 25 << 640 << "A Beefeater.";
        QTest::newRow("menu 24") << true << 24 << 640 << "A piper.";
        QTest::newRow("reward 24") << false << 24 << 1024 << "A piper in the Scottish Highlands.";
        // The queen of the Iceni under today's spelling of her name, not an
        // "ancient Queen".
        QTest::newRow("menu 16") << true << 16 << 640 << "Queen Boadicea.";
        QTest::newRow("reward 16") << false << 16 << 1024 << "Queen Boadicea with her daughters in her war chariot.";
        QTest::newRow("menu 25 narrow") << true << 25 << 640 << "Stonehenge.";
        QTest::newRow("reward 26") << false << 26 << 1024 << "The Highlands, Scotland.";
        QTest::newRow("reward 20") << false << 20 << 1024 << "A soldier of the King's Life Guard.";
        QTest::newRow("menu 3") << true << 3 << 1024 << "The King's Guard.";
        QTest::newRow("reward 18") << false << 18 << 1024 << "Golders Green, north-west London.";
        QTest::newRow("reward 9") << false << 9 << 1024 << "Chi Chi, the giant panda at London Zoo from 1958 to 1972.";
    }
    void captions()
    {
        QFETCH(bool, menu);
        QFETCH(int, n);
        QFETCH(int, width);
        QFETCH(QString, caption);
        QCOMPARE(pictureCaptionText(*s, n, width, menu ? CaptionTable::MainMenu : CaptionTable::Reward), caption);
        QCOMPARE(s->pictureCaption, caption);
    }

    // One rule for the whole table, wherever a caption is shown: it ends with
    // its full stop (or the question mark of a question), never with two.
    void everyCaptionEndsWithOneStop()
    {
        for (const auto table : {CaptionTable::MainMenu, CaptionTable::Reward})
            for (const int width : {640, 1024})
                for (int n = 1; n <= 26; ++n) {
                    const QString caption = pictureCaptionText(*s, n, width, table);
                    const QString where = QStringLiteral("%1 %2 at %3: \"%4\"")
                                              .arg(table == CaptionTable::MainMenu ? "menu" : "reward")
                                              .arg(n)
                                              .arg(width)
                                              .arg(caption);
                    QVERIFY2(caption.endsWith(QLatin1Char('.')) || caption.endsWith(QLatin1Char('?')), qPrintable(where));
                    QVERIFY2(!caption.endsWith(QLatin1String("..")) && !caption.endsWith(QLatin1String(" .")), qPrintable(where));
                }
    }

    // A main-menu caption has two lines of 8 point under its picture; what does
    // not fit is lost. On the smallest screen (640 wide) the column beside the
    // menu panel (301 wide) is about 160 pixels.
    void menuCaptionsFitTheirTwoLines()
    {
        const int column = (640 - 301) / 2 - 8;
        for (int n = 1; n <= 26; ++n) {
            const QString caption = pictureCaptionText(*s, n, 640, CaptionTable::MainMenu);
            const QStringList lines = breakIntoLines(caption, column, 2, kMenuCaptionPointSize);
            QVERIFY2(lines.join(QString()).remove(QLatin1Char(' ')) == QString(caption).remove(QLatin1Char(' ')), qPrintable(caption));
        }
    }

    // A reward caption stands on one line of 15 pixels, bold, over its picture,
    // whose panel is 58/64 of the screen's width: 580 pixels on a 640 screen,
    // less a margin of 10 on each side.
    void rewardCaptionsFitTheirLine()
    {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(15);
        font.setBold(true);
        for (const int width : {640, 1024})
            for (int n = 1; n <= 26; ++n) {
                const QString caption = pictureCaptionText(*s, n, width, CaptionTable::Reward);
                QVERIFY2(textWidth(font, caption) + 2 * 10 <= 640 / 64 * 58, qPrintable(caption));
            }
    }

    void aFileIsDrawnWithoutRepetitionThenAgain()
    {
        initRandomState(*s);
        const int f = 3;
        s->itemCounts[f] = 5;
        QList<int> items;
        for (int i = 0; i < 6; ++i)
            items << drawItemNumber(*s, s->drawPositions[f], f);
        QCOMPARE(QSet<int>(items.begin(), items.begin() + 5), (QSet<int>{1, 2, 3, 4, 5}));
        QCOMPARE(items[5], items[0]);
        QCOMPARE(s->drawPositions[f], 2);
    }

    void filesOfTheSameSizeShareTheirOrder()
    {
        initRandomState(*s);
        s->itemCounts[1] = 12;
        s->itemCounts[2] = 12;
        s->praiseItemCounts[1] = 12;
        for (int i = 0; i < 12; ++i) {
            const int a = drawItemNumber(*s, s->drawPositions[1], 1);
            QCOMPARE(drawItemNumber(*s, s->drawPositions[2], 2), a);
            QCOMPARE(drawPraiseNumber(*s, s->praiseDrawPositions[1], 1), a);
        }
    }

    void numbersOutsideTheTableKeepTheCaption()
    {
        pictureCaptionText(*s, 5, 800);
        QCOMPARE(pictureCaptionText(*s, 0, 800), QStringLiteral("Tower Bridge, London."));
        QCOMPARE(pictureCaptionText(*s, 27, 800), QStringLiteral("Tower Bridge, London."));
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
