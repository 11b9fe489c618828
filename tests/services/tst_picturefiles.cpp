#include "TestSupport.h"
#include "services/PictureFiles.h"

#include <QtTest>

// The direct reader must give exactly what Qt's own reader gives.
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
};

QTEST_GUILESS_MAIN(TestPictureFiles)
#include "tst_picturefiles.moc"
