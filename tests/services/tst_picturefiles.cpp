#include "TestSupport.h"
#include "services/PictureFiles.h"

#include <QtEndian>
#include <QtTest>

namespace {

// The two headers of a 24-bit BMP as a reader meets them, any value allowed.
QByteArray bmpHeaders(qint32 width, qint32 height, quint32 dataOffset = 54, quint32 headerSize = 40)
{
    QByteArray b(54, '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 54 + 3);
    put32(10, dataOffset);
    put32(14, headerSize);
    put32(18, quint32(width));
    put32(22, quint32(height));
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(24, b.data() + 28);
    return b;
}

} // namespace

// The direct reader must give exactly what Qt's own reader gives. This test
// builds the reader with the undefined-behaviour sanitizer: arithmetic on a
// header value that overflows stops it.
class TestPictureFiles : public QObject
{
    Q_OBJECT

private slots:
    void sameAsQtReader_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("rows padded") << QSize(7, 5); // 21 bytes a row, padded to 24
        QTest::newRow("menu picture") << QSize(290, 215);
        QTest::newRow("one pixel") << QSize(1, 1);
    }
    void sameAsQtReader()
    {
        QFETCH(QSize, size);
        FixtureTree t;
        QImage img(size, QImage::Format_RGB888);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                img.setPixelColor(x, y, QColor(x * 37 % 256, y * 53 % 256, (x + y) * 11 % 256));
        QVERIFY(img.save(t.path(QStringLiteral("p.bmp")), "BMP"));
        const QImage direct = services::loadPicture(t.path(QStringLiteral("p.bmp")));
        const QImage qt(t.path(QStringLiteral("p.bmp")));
        QCOMPARE(direct.size(), size);
        QCOMPARE(direct.convertToFormat(QImage::Format_RGB32), qt.convertToFormat(QImage::Format_RGB32));
    }

    void otherPicturesFallBackAndBrokenOnesAreNull()
    {
        FixtureTree t;
        QImage png(4, 3, QImage::Format_ARGB32);
        png.fill(Qt::red);
        QVERIFY(png.save(t.path(QStringLiteral("p.png")), "PNG"));
        QCOMPARE(services::loadPicture(t.path(QStringLiteral("p.png"))).size(), QSize(4, 3));
        t.writeBytes(QStringLiteral("short.bmp"), QByteArray("BM") + QByteArray(60, '\x7f'));
        QVERIFY(services::loadPicture(t.path(QStringLiteral("short.bmp"))).isNull());
        QVERIFY(services::loadPicture(t.path(QStringLiteral("none.bmp"))).isNull());
    }

    // Header values that a file may hold but no picture has: the direct reader
    // leaves them to Qt's reader (which makes nothing of most of them), and no
    // arithmetic overflows (a height of -2^31 was negated).
    void impossibleHeadersAreLeftToQt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray pixel("\x10\x20\x30", 3);
        QTest::newRow("height -2^31") << bmpHeaders(1, INT_MIN) + pixel; // 57 bytes
        QTest::newRow("width -2^31") << bmpHeaders(INT_MIN, 1) + pixel;
        QTest::newRow("height 2^31-1") << bmpHeaders(1, INT_MAX) + pixel;
        QTest::newRow("sides of 2^31-1") << bmpHeaders(INT_MAX, INT_MAX) + pixel;
        QTest::newRow("pixels beyond the file") << bmpHeaders(16384, -16384) + pixel;
        QTest::newRow("header beyond the file") << bmpHeaders(1, 1, 54, 0xFFFFFFFFu) + pixel;
    }
    void impossibleHeadersAreLeftToQt()
    {
        QFETCH(QByteArray, bytes);
        FixtureTree t;
        t.writeBytes(QStringLiteral("p.bmp"), bytes);
        QCOMPARE(services::loadPicture(t.path(QStringLiteral("p.bmp"))), QImage::fromData(bytes));
    }

    // Rows stored top down (a negative height) come out in their order.
    void topDownRows()
    {
        FixtureTree t;
        QByteArray rows("\x00\x00\xff\x00" // red, padded to four bytes
                        "\xff\x00\x00\x00", // blue
                        8);
        t.writeBytes(QStringLiteral("p.bmp"), bmpHeaders(1, -2) + rows);
        const QImage img = services::loadPicture(t.path(QStringLiteral("p.bmp")));
        QCOMPARE(img.size(), QSize(1, 2));
        QCOMPARE(img.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(img.pixel(0, 1), qRgb(0, 0, 255));
    }
};

QTEST_GUILESS_MAIN(TestPictureFiles)
#include "tst_picturefiles.moc"
