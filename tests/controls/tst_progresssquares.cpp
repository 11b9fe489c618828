/*
 * Tests ProgressSquares, a widget that draws a column of answer squares. Each test builds a fresh
 * column with column(), moves it through setSquareNumber and markAnswer, then grabs it to an image
 * and checks pixel colours inside chosen squares. The ScreenOverride member fixes the screen at
 * 1024×768 for the object's lifetime, and every pixel position here depends on the square size
 * that follows from that. A square answered right shows a flower of several colours, a wrong one a
 * plain white inset, and one not yet reached only the square colour.
 */
#include "TestSupport.h"
#include "controls/ProgressSquares.h"
#include "platform/Screen.h"

#include <QSet>
#include <QtTest>

class TestProgressSquares : public QObject
{
    Q_OBJECT

    // The squares take their size from the screen's height.
    const ScreenOverride screen{QSize(1024, 768)};

    // Wraps the pixel at (x, y) in a QColor so it can be compared directly with named colours such
    // as Qt::black.
    static QColor at(const QImage &img, int x, int y) { return QColor(img.pixel(x, y)); }

    // A column of `n` squares, S wide, on the 768-high screen.
    std::unique_ptr<ProgressSquares> column(int n)
    {
        auto a = std::make_unique<ProgressSquares>();
        a->setSquareCount(n);
        a->resize(ProgressSquares::squareSize(), n * ProgressSquares::squareSize());
        a->setSquareColour(QColor(0, 0, 128));
        // Setting number 0 and then calling restart(true) starts a series with nothing answered,
        // so every square draws as not yet reached.
        a->setSquareNumber(0);
        a->restart(true);
        // Without this call the widget paints nothing, as hiddenDrawsNothing checks.
        a->setSquaresShown(true);
        return a;
    }

    // Colours inside square i (1 = the lowest), away from its outline.
    static QSet<QRgb> coloursOf(const QImage &img, int i, int n)
    {
        const int S = ProgressSquares::squareSize();
        // Square 1 is at the bottom, so its top edge is (n - i) * S. For n = 10, i = 1 and S = 55
        // that is 495, and rows 501 to 543 and columns 6 to 48 are sampled.
        const int top = (n - i) * S;
        QSet<QRgb> out;
        // The 6-pixel margin keeps the outline out of the set, so an untouched square yields
        // exactly one colour.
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
        // Each row pairs a screen height with the expected side of a square in pixels; 768 is the
        // height the fixture's screen has.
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
        QCOMPARE(ProgressSquares::squareSizeFor(height), size);
    }

    void trianglesPerFlower()
    {
        // Smaller arguments give more triangles: 45 gives 9, 26 gives 14 and 18 gives 21.
        QCOMPARE(ProgressSquares::triangleCount(45), 9);
        QCOMPARE(ProgressSquares::triangleCount(26), 14);
        QCOMPARE(ProgressSquares::triangleCount(18), 21);
    }

    void emptyColumn()
    {
        auto a = column(10);
        const QImage img = a->grab().toImage();
        const int S = ProgressSquares::squareSize();
        // Straight after setup no square is answered, so each of the ten interiors holds only the
        // square colour.
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(coloursOf(img, i, 10), QSet<QRgb>{QColor(0, 0, 128).rgb()});
        // x = 0 is the left edge, and y = 5 * S is the border between the fifth and sixth squares
        // from the top; both must be black outline.
        QCOMPARE(at(img, 0, 5 * S + 10), QColor(Qt::black)); // outline
        QCOMPARE(at(img, 10, 5 * S), QColor(Qt::black));
    }

    void mixedSeries()
    {
        auto a = column(10);
        for (bool right : {true, false, true}) {
            // Each pass moves on to the next square, and only the wrong answer is marked, so
            // squares 1 and 3 count as right.
            a->setSquareNumber(a->squareNumber() + 1);
            if (!right)
                a->markAnswer(false);
        }
        const QImage img = a->grab().toImage();
        QVERIFY(coloursOf(img, 1, 10).size() >= 2);                     // a flower
        QVERIFY(coloursOf(img, 2, 10).contains(QColor(Qt::white).rgb())); // the white inset
        QCOMPARE(coloursOf(img, 2, 10).size(), 1);
        QVERIFY(coloursOf(img, 3, 10).size() >= 2);
        // Square 4 was never reached, so it shows only the square colour.
        QCOMPARE(coloursOf(img, 4, 10), QSet<QRgb>{QColor(0, 0, 128).rgb()});
        const QString dir = screenshotFolder();
        // The screenshot is taken only when a folder is set, and only after the checks, because it
        // changes the current number and marks square 7 wrong.
        if (!dir.isEmpty()) {
            a->setSquareNumber(7);
            a->markAnswer(false);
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
            a->setSquareNumber(i);
            if (i == 2)
                a->markAnswer(false);
        }
        const QImage first = a->grab().toImage();
        QVERIFY(coloursOf(first, 2, 4).contains(QColor(Qt::white).rgb()));
        for (int repaint = 0; repaint < 3; ++repaint) {
            a->repaint();
            // Three repaints must give a pixel-identical image, so the flowers come out the same
            // each time they are drawn.
            QCOMPARE(a->grab().toImage(), first);
        }
        QVERIFY(!a->isRight(2));
        QVERIFY(a->isRight(1) && a->isRight(3) && a->isRight(4));
        // Going back to number 0 and restarting removes the wrong mark on square 2.
        a->setSquareNumber(0);
        a->restart(true);
        QVERIFY(a->isRight(2));
    }

    void restartClearsWrongMarks()
    {
        auto a = column(10);
        a->setSquareNumber(1);
        a->markAnswer(false);
        a->markAnswer(true); // writing true does nothing
        QVERIFY(!a->isRight(1));
        a->restart(true);
        QVERIFY(a->isRight(1));
    }

    void hiddenDrawsNothing()
    {
        auto a = column(3);
        a->setSquaresShown(false);
        // The image is filled with red first, so any pixel the widget painted would change it.
        QImage img(a->size(), QImage::Format_RGB32);
        img.fill(Qt::red);
        a->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(at(img, 10, 10), QColor(Qt::red));
    }
};

// Q_OBJECT sits in this .cpp, so the moc output included on the next line is needed for the class
// to link.
QTEST_MAIN(TestProgressSquares)
#include "tst_progresssquares.moc"
