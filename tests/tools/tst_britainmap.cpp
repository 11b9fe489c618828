#include "BritainMap.h"
#include "MaterialBuilder.h"
#include "TestSupport.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// Two arcs, quantized and delta-encoded: arc 0 runs (-10,50) (-8,50) (-8,52),
// arc 1 on from there (-10,52) and back to (-10,50). The United Kingdom goes
// round them forwards, Ireland backwards (~1 then ~0).
const QByteArray kTwoArcs(R"({"type":"Topology",
 "transform":{"scale":[0.5,0.25],"translate":[-10,50]},
 "arcs":[[[0,0],[4,0],[0,8]],[[4,8],[-4,0],[0,-8]]],
 "objects":{"countries":{"type":"GeometryCollection","geometries":[
  {"type":"Polygon","id":826,"properties":{"name":"United Kingdom"},"arcs":[[0,1]]},
  {"type":"MultiPolygon","id":"372","properties":{"name":"Ireland"},"arcs":[[[-2,-1]]]}]}}})");

// Two boxes about as large as the two countries, in plain degrees (no
// transform), so that every name has its place on the map.
const QByteArray kTwoBoxes(R"({"type":"Topology",
 "arcs":[[[-8.2,50],[1.8,50],[1.8,60.9],[-8.2,60.9],[-8.2,50]],[[-10.4,51.4],[-6,51.4],[-6,55.4],[-10.4,55.4],[-10.4,51.4]]],
 "objects":{"countries":{"type":"GeometryCollection","geometries":[
  {"type":"Polygon","id":"826","properties":{"name":"United Kingdom"},"arcs":[[0]]},
  {"type":"Polygon","id":"372","properties":{"name":"Ireland"},"arcs":[[1]]}]}}})");

// The United Kingdom as a box whose east coast runs close east of London
// (0.3°E), where London's name, on its right by choice, would cross it.
const QByteArray kCoastByLondon(R"({"type":"Topology",
 "arcs":[[[-8.2,50],[0.3,50],[0.3,60.9],[-8.2,60.9],[-8.2,50]],[[-10.4,51.4],[-6,51.4],[-6,55.4],[-10.4,55.4],[-10.4,51.4]]],
 "objects":{"countries":{"type":"GeometryCollection","geometries":[
  {"type":"Polygon","id":"826","properties":{"name":"United Kingdom"},"arcs":[[0]]},
  {"type":"Polygon","id":"372","properties":{"name":"Ireland"},"arcs":[[1]]}]}}})");

// The two boxes with what a cut must leave out: a country without land, put
// first so that it shifts every later country's place among the geometries;
// a French polygon across the ocean; Switzerland, in the neighbourhood but off
// the picture; and an arc nothing uses. France's polygon east of the United
// Kingdom reaches into the picture's margin and stays.
const QByteArray kNeighbours(R"({"type":"Topology",
 "arcs":[[[-8.2,50],[1.8,50],[1.8,60.9],[-8.2,60.9],[-8.2,50]],[[-10.4,51.4],[-6,51.4],[-6,55.4],[-10.4,55.4],[-10.4,51.4]],
  [[1.9,50],[5,50],[5,51.5],[1.9,51.5],[1.9,50]],[[-54,2],[-51,2],[-51,6],[-54,6],[-54,2]],
  [[6,46],[10,46],[10,47.8],[6,47.8],[6,46]],[[0,0],[1,1]]],
 "objects":{"countries":{"type":"GeometryCollection","geometries":[
  {"type":null,"id":"010","properties":{"name":"Antarctica"}},
  {"type":"Polygon","id":"826","properties":{"name":"United Kingdom"},"arcs":[[0]]},
  {"type":"MultiPolygon","id":"250","properties":{"name":"France"},"arcs":[[[3]],[[2]]]},
  {"type":"Polygon","id":"756","properties":{"name":"Switzerland"},"arcs":[[4]]},
  {"type":"Polygon","id":"372","properties":{"name":"Ireland"},"arcs":[[1]]}]}}})");

// A ring in degrees as the map draws it, its sides followed closely (the
// projection bends them).
QPolygonF drawnRing(const britainmap::Atlas &atlas, const QPolygonF &ring)
{
    QPolygonF drawn;
    for (qsizetype i = 0; i + 1 < ring.size(); ++i)
        for (int step = 0; step < 50; ++step) {
            const QPointF p = ring[i] + (ring[i + 1] - ring[i]) * (step / 50.0);
            drawn << britainmap::mapPoint(atlas, p.x(), p.y());
        }
    return drawn;
}

// Whether a box lies wholly on land or wholly at sea: land is inside any
// outline (where two countries meet, a name may cross their border).
bool clearOf(const QList<QPolygonF> &outlines, const QRectF &box)
{
    int land = 0, points = 0;
    for (int i = 0; i <= 16; ++i)
        for (int j = 0; j <= 6; ++j) {
            const QPointF p(box.left() + box.width() * i / 16, box.top() + box.height() * j / 6);
            ++points;
            for (const QPolygonF &outline : outlines)
                if (outline.containsPoint(p, Qt::OddEvenFill)) {
                    ++land;
                    break;
                }
        }
    return land == 0 || land == points;
}

} // namespace

class TestBritainMap : public QObject
{
    Q_OBJECT

private slots:
    void decodesArcsIntoRings()
    {
        const britainmap::Atlas atlas = britainmap::decode(kTwoArcs);
        QVERIFY2(atlas.error.isEmpty(), qPrintable(atlas.error));
        QCOMPARE(atlas.countries.size(), 2);
        const QPolygonF square{{-10, 50}, {-8, 50}, {-8, 52}, {-10, 52}, {-10, 50}};
        const britainmap::Country &uk = atlas.countries[0];
        QCOMPARE(uk.id, QStringLiteral("826"));
        QCOMPARE(uk.polygons.size(), 1);
        QCOMPARE(uk.polygons[0], QList<QPolygonF>{square});
        const britainmap::Country &ireland = atlas.countries[1];
        QCOMPARE(ireland.name, QStringLiteral("Ireland"));
        QPolygonF backwards(square.crbegin(), square.crend());
        QCOMPARE(ireland.polygons, QList<QList<QPolygonF>>{{backwards}});
    }

    // Up is north and right is east, about 4°W.
    void projectsNorthUpAndEastRight()
    {
        const QPointF centre = britainmap::project(-4.0, 54.5);
        QVERIFY(qAbs(centre.x()) < 1e-12 && qAbs(centre.y()) < 1e-12);
        const QPointF london = britainmap::project(-0.13, 51.51);
        const QPointF edinburgh = britainmap::project(-3.19, 55.95);
        QVERIFY(london.x() > edinburgh.x() && london.y() < edinburgh.y());
        // One degree of latitude is one degree of arc along the central meridian.
        QCOMPARE(britainmap::project(-4.0, 55.5).y(), qDegreesToRadians(1.0));
    }

    // The sources hold the coastline data: the build draws the map from
    // them, without a network and without being told where they are.
    void theMapIsDrawnFromTheSourcesOnceAndKept()
    {
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/") + QLatin1String(britainmap::kData), kTwoBoxes);
        const QString bmp = t.path(QStringLiteral("out/BILD/BRLMAP.BMP"));
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY2(b.run(), qPrintable(b.errors().join(QLatin1Char('\n'))));
        QCOMPARE(b.written(), 1);
        QStringList problems;
        QCOMPARE(QImage(bmp).convertToFormat(QImage::Format_RGB32),
                 britainmap::draw(britainmap::decode(kTwoBoxes), &problems).convertToFormat(QImage::Format_RGB32));

        MaterialBuilder again(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY(again.run());
        QCOMPARE(again.written(), 0);
        QVERIFY(QFile::exists(bmp));
    }

    // The cut the sources keep draws the very map the whole atlas draws,
    // and holds nothing the map does not show.
    void theCutKeepsWhatTheMapShows_data()
    {
        QTest::addColumn<QByteArray>("atlas");
        QTest::addColumn<QStringList>("countries");
        QTest::addColumn<int>("arcs");
        QTest::newRow("neighbours near and far") << kNeighbours << QStringList{"United Kingdom", "France", "Ireland"} << 3;
        QTest::newRow("arcs shared and reversed") << kTwoArcs << QStringList{"United Kingdom", "Ireland"} << 2;
    }

    void theCutKeepsWhatTheMapShows()
    {
        QFETCH(QByteArray, atlas);
        QFETCH(QStringList, countries);
        QFETCH(int, arcs);
        QString error;
        const QByteArray cut = britainmap::cut(atlas, &error);
        QVERIFY2(!cut.isEmpty(), qPrintable(error));
        const britainmap::Atlas whole = britainmap::decode(atlas);
        const britainmap::Atlas part = britainmap::decode(cut);
        QVERIFY2(part.error.isEmpty(), qPrintable(part.error));
        QStringList names;
        for (const britainmap::Country &c : part.countries)
            names << c.name;
        QCOMPARE(names, countries);
        QCOMPARE(QJsonDocument::fromJson(cut).object().value(QLatin1String("arcs")).toArray().size(), arcs);
        QStringList problems;
        QCOMPARE(britainmap::draw(part, &problems), britainmap::draw(whole, &problems));
        // Cut again, it is the same to the byte: a regenerated file differs
        // only where the atlas did.
        QCOMPARE(britainmap::cut(cut, &error), cut);
    }

    void aBrokenAtlasIsNotCut()
    {
        QString error;
        QCOMPARE(britainmap::cut(QByteArray(kTwoArcs).replace("372", "250"), &error), QByteArray());
        QVERIFY2(error.contains(QStringLiteral("Ireland (372)")), qPrintable(error));
    }

    // Every name lies clear of the coast, on the picture and off the other
    // names, where the coast comes close to a town's first choice too; and
    // it is large enough to read when the map is shown about 640 pixels
    // high (a 1024 x 768 screen): at least 12 pixels.
    void namesStandClearOfTheCoast_data()
    {
        QTest::addColumn<QByteArray>("atlas");
        QTest::newRow("two boxes") << kTwoBoxes;
        QTest::newRow("coast by London") << kCoastByLondon;
    }
    void namesStandClearOfTheCoast()
    {
        QFETCH(QByteArray, atlas);
        const britainmap::Atlas a = britainmap::decode(atlas);
        QVERIFY2(a.error.isEmpty(), qPrintable(a.error));
        QStringList problems;
        QList<britainmap::PlacedName> placed;
        const QImage img = britainmap::draw(a, &problems, &placed);
        QCOMPARE(img.size(), QSize(britainmap::kWidth, britainmap::kHeight));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QCOMPARE(placed.size(), 14);
        QList<QPolygonF> outlines;
        for (const britainmap::Country &c : a.countries)
            outlines << drawnRing(a, c.polygons[0][0]);
        const QRectF picture(0, 0, britainmap::kWidth, britainmap::kHeight);
        for (qsizetype i = 0; i < placed.size(); ++i) {
            const britainmap::PlacedName &n = placed[i];
            for (const QRectF &box : n.boxes) {
                QVERIFY2(clearOf(outlines, box), qPrintable(n.text));
                QVERIFY2(picture.contains(box), qPrintable(n.text));
                QVERIFY2(box.height() * 640 / britainmap::kHeight >= 12, qPrintable(n.text));
                for (qsizetype j = 0; j < i; ++j)
                    for (const QRectF &other : placed[j].boxes)
                        QVERIFY2(!box.intersects(other), qPrintable(n.text + QStringLiteral(" / ") + placed[j].text));
            }
            // A town's name stays beside its dot.
            if (n.text == QLatin1String("London")) {
                const QRectF around = n.boxes[0].adjusted(-100, -100, 100, 100);
                QVERIFY(around.contains(n.place));
            }
        }
    }

    void withoutItsDataTheMapFailsTheBuild_data()
    {
        QTest::addColumn<QByteArray>("atlas"); // empty: no file at all
        QTest::addColumn<bool>("named");       // given to the builder, else in the sources
        QTest::addColumn<QString>("message");
        QTest::newRow("named, missing") << QByteArray() << true << QStringLiteral("finns inte");
        QTest::newRow("not JSON") << QByteArray("<html>") << true << QStringLiteral("ingen JSON");
        QTest::newRow("the sources' copy not JSON") << QByteArray("<html>") << false << QStringLiteral("ingen JSON");
        QTest::newRow("no Ireland") << QByteArray(kTwoArcs).replace("372", "250") << true << QStringLiteral("Ireland (372)");
        QTest::newRow("the sources' copy without Ireland") << QByteArray(kTwoArcs).replace("372", "250") << false
                                                          << QStringLiteral("Ireland (372)");
        QTest::newRow("an arc too many") << QByteArray(kTwoArcs).replace("[[0,1]]", "[[0,5]]") << true << QStringLiteral("bågen 5");
    }

    void withoutItsDataTheMapFailsTheBuild()
    {
        QFETCH(QByteArray, atlas);
        QFETCH(bool, named);
        QFETCH(QString, message);
        FixtureTree t;
        const QString file = named ? QStringLiteral("countries.json") : QStringLiteral("src/") + QLatin1String(britainmap::kData);
        if (!atlas.isEmpty())
            t.writeBytes(file, atlas);
        QDir().mkpath(t.path(QStringLiteral("src")));
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        if (named)
            b.setAtlas(t.path(file));
        QVERIFY(!b.run());
        const QString all = b.errors().join(QLatin1Char('\n'));
        QVERIFY2(all.contains(message) && all.contains(QLatin1String(britainmap::kPicture)) && all.contains(t.path(file)), qPrintable(all));
        QVERIFY(!QFile::exists(t.path(QStringLiteral("out/BILD/BRLMAP.BMP"))));
    }

    // A material tree without the map's data (a school's own, say) builds
    // without the map.
    void sourcesWithoutTheDataBuildNoMap()
    {
        FixtureTree t;
        QDir().mkpath(t.path(QStringLiteral("src")));
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY2(b.run(), qPrintable(b.errors().join(QLatin1Char('\n'))));
        QVERIFY(!QFile::exists(t.path(QStringLiteral("out/BILD/BRLMAP.BMP"))));
    }
};

QTEST_MAIN(TestBritainMap)
#include "tst_britainmap.moc"
