/*
 * Tests TAster, a widget that draws a column of answer squares for a series. column() builds a
 * fresh widget for each test, which is then driven with setRutNummer and setRatt, grabbed to an
 * image and checked by the pixel colours inside single squares. The ScreenOverride member holds
 * the screen at 1024×768 while the object lives, and the square size every position depends on
 * follows from that height. A square answered right draws a flower of several colours, a wrong one
 * a plain white inset, and an unreached one only the square colour.
 */
#include "TestSupport.h"
#include "controls/TAster.h"
#include "platform/Screen.h"

#include <QSet>
#include <QtTest>

class TestTAster : public QObject
{
    Q_OBJECT

    // The squares take their size from the screen's height.
    const ScreenOverride screen{QSize(1024, 768)};

    // Turns the raw pixel at (x, y) into a QColor so it compares directly with named colours.
    static QColor at(const QImage &img, int x, int y) { return QColor(img.pixel(x, y)); }

    // A column of `n` squares, S wide, on the 768-high screen.
    std::unique_ptr<TAster> column(int n)
    {
        auto a = std::make_unique<TAster>();
        a->setMaxAntalRutor(n);
        a->resize(TAster::squareSize(), n * TAster::squareSize());
        a->setAsterColor(QColor(0, 0, 128));
        // Number 0 followed by setStarta(true) begins a series with no square answered.
        a->setRutNummer(0);
        a->setStarta(true);
        // Without setVisa(true) the widget paints nothing; hiddenDrawsNothing relies on that.
        a->setVisa(true);
        return a;
    }

    // Colours inside square i (1 = the lowest), away from its outline.
    static QSet<QRgb> coloursOf(const QImage &img, int i, int n)
    {
        const int S = TAster::squareSize();
        // Squares count from the bottom, so square i starts at (n - i) * S. With n = 4, i = 2 and
        // S = 55 the top is 110, and rows 116 to 158 are sampled.
        const int top = (n - i) * S;
        QSet<QRgb> out;
        // Staying 6 pixels inside each edge leaves the outline out, so an untouched square gives a
        // single colour.
        for (int y = top + 6; y < top + S - 6; ++y)
            for (int x = 6; x < S - 6; ++x)
                out.insert(img.pixel(x, y));
        return out;
    }

private slots:
    void squareSize_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("size");
        // Each row gives a screen height and the square side expected for it; 768 matches the
        // fixture's screen.
        QTest::newRow("480") << 480 << 30;
        QTest::newRow("600") << 600 << 45;
        QTest::newRow("768") << 768 << 55;
        QTest::newRow("864") << 864 << 60;
        QTest::newRow("1024") << 1024 << 65;
        QTest::newRow("1200") << 1200 << 70;
    }
    void squareSize()
    {
        QFETCH(int, height);
        QFETCH(int, size);
        QCOMPARE(TAster::squareSizeFor(height), size);
    }

    void trianglesPerFlower()
    {
        // The count grows as the argument shrinks: 45 gives 9, 26 gives 14 and 18 gives 21.
        QCOMPARE(TAster::triangleCount(45), 9);
        QCOMPARE(TAster::triangleCount(26), 14);
        QCOMPARE(TAster::triangleCount(18), 21);
    }

    void emptyColumn()
    {
        auto a = column(10);
        const QImage img = a->grab().toImage();
        const int S = TAster::squareSize();
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(coloursOf(img, i, 10), QSet<QRgb>{QColor(0, 0, 128).rgb()});
        // The left edge at x = 0 and the border at y = 5 * S between the fifth and sixth squares
        // from the top are both outline.
        QCOMPARE(at(img, 0, 5 * S + 10), QColor(Qt::black)); // outline
        QCOMPARE(at(img, 10, 5 * S), QColor(Qt::black));
    }

    void mixedSeries()
    {
        auto a = column(10);
        for (bool right : {true, false, true}) {
            // Each step moves to the next square; only the false entry is marked, so squares 1 and
            // 3 stay right.
            a->setRutNummer(a->RutNummer() + 1);
            if (!right)
                a->setRatt(false);
        }
        const QImage img = a->grab().toImage();
        QVERIFY(coloursOf(img, 1, 10).size() >= 2);                     // a flower
        QVERIFY(coloursOf(img, 2, 10).contains(QColor(Qt::white).rgb())); // the white inset
        QCOMPARE(coloursOf(img, 2, 10).size(), 1);
        QVERIFY(coloursOf(img, 3, 10).size() >= 2);
        QCOMPARE(coloursOf(img, 4, 10), QSet<QRgb>{QColor(0, 0, 128).rgb()});
        const QString dir = screenshotFolder();
        // Runs only when a screenshot folder is set, and after the checks, since it changes the
        // current number and marks square 7 wrong.
        if (!dir.isEmpty()) {
            a->setRutNummer(7);
            a->setRatt(false);
            a->grab().save(dir + QStringLiteral("/taster-mixed.png"));
        }
    }

    // A finished column keeps showing how each item went, through any number
    // of repaints, with the same flowers; only the next series' start
    // (Starta) clears it.
    void aFullColumnKeepsItsOutcomes()
    {
        auto a = column(4);
        for (int i = 1; i <= 4; ++i) {
            a->setRutNummer(i);
            if (i == 2)
                a->setRatt(false);
        }
        const QImage first = a->grab().toImage();
        QVERIFY(coloursOf(first, 2, 4).contains(QColor(Qt::white).rgb()));
        for (int repaint = 0; repaint < 3; ++repaint) {
            a->repaint();
            // Each of three repaints must reproduce the first image exactly, so the flowers are
            // drawn the same way every time.
            QCOMPARE(a->grab().toImage(), first);
        }
        QVERIFY(!a->isRight(2));
        QVERIFY(a->isRight(1) && a->isRight(3) && a->isRight(4));
        // Number 0 and a new start clear the wrong mark, so square 2 reads as right again.
        a->setRutNummer(0);
        a->setStarta(true);
        QVERIFY(a->isRight(2));
    }

    void startaClearsWrongMarks()
    {
        auto a = column(10);
        a->setRutNummer(1);
        a->setRatt(false);
        a->setRatt(true); // writing true does nothing
        QVERIFY(!a->isRight(1));
        a->setStarta(true);
        QVERIFY(a->isRight(1));
    }

    void hiddenDrawsNothing()
    {
        auto a = column(3);
        a->setVisa(false);
        QImage img(a->size(), QImage::Format_RGB32);
        // The red fill stays visible only if render painted nothing over it.
        img.fill(Qt::red);
        a->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(at(img, 10, 10), QColor(Qt::red));
    }
};

// Q_OBJECT is declared in this .cpp, so the moc output included on the next line is needed to
// link.
QTEST_MAIN(TestTAster)
#include "tst_taster.moc"
