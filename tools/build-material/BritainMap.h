#pragma once
// The map of the United Kingdom and Ireland (BILD/BRLMAP.BMP), drawn from
// real coastline data: Natural Earth's countries at 1:50 million as TopoJSON
// (the npm package world-atlas, pinned in material/npm). The coast is decoded
// and projected here; the borders inside Great Britain, the places and the
// names are ours, from a few real coordinates.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <QStringList>

namespace britainmap {

inline constexpr char kPicture[] = "BRLMAP.BMP";
// Large enough to fill the height of a 1920 x 1080 screen beside its facts;
// the map screen scales it down to smaller screens, names and all.
inline constexpr int kWidth = 720;
inline constexpr int kHeight = 1008;
// The npm project that fetches the data, in the material sources.
inline constexpr char kPackage[] = "npm/package.json";

// One country of the atlas. A polygon is a list of rings in degrees
// (x longitude, y latitude): its outline first, then its holes.
struct Country
{
    QString id;   // ISO 3166 numeric, as the atlas writes it ("826")
    QString name; // properties.name ("United Kingdom")
    QList<QList<QPolygonF>> polygons;
};

struct Atlas
{
    QList<Country> countries;
    QString error; // in Swedish; empty when the data was read
};

// Decodes the object `countries` of a TopoJSON topology: arcs quantized and
// delta-encoded when the topology has a transform, reversed where a ring
// names them as ~index, joined into closed rings.
Atlas decode(const QByteArray &topoJson);

// Transverse Mercator on the sphere about 4°W, 54.5°N: x east, y north, in
// radians of arc (1 = one Earth radius).
QPointF project(double lon, double lat);

// A name as the map shows it: the box of each of its lines, and the point
// of the place it names.
struct PlacedName
{
    QString text; // lines joined by a blank
    QList<QRectF> boxes;
    QPointF place;
};

// Where the map of `atlas` puts longitude `lon`, latitude `lat`, in pixels.
QPointF mapPoint(const Atlas &atlas, double lon, double lat);

// Draws the map; `problems` gets every name that runs off the picture, into
// another name or across the coast wherever it is put (the drawing is made
// all the same); `placed`, when given, where each name went. A town's name
// takes the first side of its place (its own first, then right, left, above,
// below) where it lies wholly on land or wholly at sea, clear of the rest.
QImage draw(const Atlas &atlas, QStringList *problems, QList<PlacedName> *placed = nullptr);

// Builds BILD/BRLMAP.BMP into `pictureDir` when the material sources pin the
// data (`materialDir`/npm/package.json) or an atlas is given, writing it only
// when it comes out different. A missing or unreadable atlas is an error.
// Returns the pictures it makes (so that they are not taken for stale ones).
QStringList build(const QString &materialDir, const QString &pictureDir, const QString &atlasPath,
                  QStringList &errors, int &written);

} // namespace britainmap
