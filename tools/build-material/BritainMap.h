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
inline constexpr int kWidth = 300;
inline constexpr int kHeight = 420;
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

// Draws the map; `problems` gets every name that runs off the picture or
// into another name (the drawing is made all the same).
QImage draw(const Atlas &atlas, QStringList *problems);

// Builds BILD/BRLMAP.BMP into `pictureDir` when the material sources pin the
// data (`materialDir`/npm/package.json) or an atlas is given, writing it only
// when it comes out different. A missing or unreadable atlas is an error.
// Returns the pictures it makes (so that they are not taken for stale ones).
QStringList build(const QString &materialDir, const QString &pictureDir, const QString &atlasPath,
                  QStringList &errors, int &written);

} // namespace britainmap
