#pragma once
// The map of the United Kingdom and Ireland (BILD/BRLMAP.BMP), drawn from
// real coastline data: Natural Earth's countries at 1:50 million as TopoJSON
// (the npm package world-atlas, pinned in material/npm), of which the sources
// keep the part the map shows (material/map), so that the build needs no
// network. The coast is decoded and projected here; the borders inside Great
// Britain, the places and the names are ours, from a few real coordinates.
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
// The coastline data the map is drawn from, in the material sources: the
// atlas cut to what the map shows (see cut()).
inline constexpr char kData[] = "map/britain-50m.json";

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

// The topology `topoJson` (world-atlas's countries-50m.json) cut to what the
// map draws: the polygons of the United Kingdom and Ireland and those of the
// other countries that reach into the picture, with only the arcs they use,
// each arc's numbers as they were. The map drawn from the cut is the map
// drawn from the whole. One arc and one country a line, so that a new
// version shows as a readable change. Empty, with `error` set (in Swedish),
// when the atlas cannot be read.
QByteArray cut(const QByteArray &topoJson, QString *error);

// Builds BILD/BRLMAP.BMP into `pictureDir` from `atlasPath`, or when none is
// given from the sources' data (`materialDir`/map/britain-50m.json) if they
// have it, writing it only when it comes out different. A missing or
// unreadable atlas is an error.
// Returns the pictures it makes (so that they are not taken for stale ones).
QStringList build(const QString &materialDir, const QString &pictureDir, const QString &atlasPath,
                  QStringList &errors, int &written);

} // namespace britainmap
