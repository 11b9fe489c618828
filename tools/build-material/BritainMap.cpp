#include "BritainMap.h"
#include "BuildFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace britainmap {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kCentreLon = -4.0;
constexpr double kCentreLat = 54.5;
// The drawing's unit: a pixel of the first, 300 pixels wide map, so that
// the lines, dots and names keep their proportions at the size drawn.
constexpr double kUnit = kWidth / 300.0;
constexpr double kMargin = 6.0 * kUnit; // sea around the land

// The two countries the map is about, by ISO 3166 number.
const QString kUnitedKingdom = QStringLiteral("826");
const QString kIreland = QStringLiteral("372");

// Only polygons that come near the British Isles are drawn (France's reach
// round the world would not project sensibly).
const QRectF kNeighbourhood(QPointF(-16.0, 46.0), QPointF(8.0, 64.0));

const QColor kSea(0xCF, 0xE3, 0xF0);
const QColor kUkLand(0xF3, 0xE9, 0xC6);
const QColor kOtherLand(0xEC, 0xE9, 0xE2);
const QColor kCoast(0x33, 0x44, 0x55);
const QColor kNavy(0x1F, 0x2F, 0x5C);
const QColor kDarkGrey(0x33, 0x33, 0x33);
const QColor kGrey(0x77, 0x77, 0x77);
const QColor kHalo(255, 255, 255, 170);

// The borders inside Great Britain, from a few real points (longitude,
// latitude), each end a little out at sea: the land clips them.
// England and Scotland: the Sark at the head of the Solway Firth, the Liddel
// Water to Kershope Foot, Kershope Burn, Peel Fell and Carter Bar, the
// Cheviot ridge, down to the Tweed at Carham, the Tweed past Coldstream and
// Norham, and over the land to the sea north of Berwick-upon-Tweed.
const QList<QPointF> kEnglandScotland{
    {-3.14, 54.93}, {-3.05, 54.98}, {-3.02, 55.03}, {-2.93, 55.05}, {-2.82, 55.13}, {-2.67, 55.22},
    {-2.59, 55.28}, {-2.48, 55.35}, {-2.33, 55.40}, {-2.20, 55.43}, {-2.17, 55.47}, {-2.28, 55.56},
    {-2.32, 55.64}, {-2.25, 55.65}, {-2.16, 55.72}, {-2.07, 55.77}, {-2.03, 55.81}, {-1.96, 55.84},
};
// England and Wales: the Dee estuary, Saltney west of Chester, the Dee to
// Farndon and Bangor-on-Dee, round the Maelor near Whitchurch, Chirk,
// Llanymynech, the Long Mountain, Montgomery, Knighton, Presteigne,
// Hay-on-Wye, the Black Mountains to Pandy, Monmouth and the Wye to its
// mouth below Chepstow.
const QList<QPointF> kEnglandWales{
    {-3.14, 53.33}, {-3.02, 53.24}, {-2.94, 53.17}, {-2.88, 53.09}, {-2.92, 53.00}, {-2.73, 52.96},
    {-3.05, 52.93}, {-3.09, 52.78}, {-3.03, 52.63}, {-3.15, 52.53}, {-3.05, 52.34}, {-3.00, 52.27},
    {-3.13, 52.07}, {-2.95, 51.93}, {-2.72, 51.81}, {-2.67, 51.64}, {-2.62, 51.57},
};

enum class Kind { Nation, OtherNation, Capital, City };
enum class Side { Centre, Right, Left, Above, Below, AboveRight, BelowRight, AboveLeft, BelowLeft };

struct Place
{
    const char *name; // lines parted by \n
    double lon;
    double lat;
    Kind kind;
    Side side; // where the name stands from the place (Centre: on it, without a dot)
};

const Place kPlaces[] = {
    {"SCOTLAND", -4.25, 57.05, Kind::Nation, Side::Centre},
    {"ENGLAND", -1.45, 52.95, Kind::Nation, Side::Centre},
    {"WALES", -3.72, 52.38, Kind::Nation, Side::Centre},
    {"NORTHERN\nIRELAND", -7.4, 54.84, Kind::Nation, Side::Centre},
    {"IRELAND", -8.15, 52.85, Kind::OtherNation, Side::Centre},
    {"London", -0.13, 51.51, Kind::Capital, Side::Right},
    {"Edinburgh", -3.19, 55.95, Kind::Capital, Side::Right},
    {"Cardiff", -3.18, 51.48, Kind::Capital, Side::Below},
    {"Belfast", -5.93, 54.60, Kind::Capital, Side::Right},
    {"Dublin", -6.26, 53.35, Kind::Capital, Side::Left},
    {"Birmingham", -1.90, 52.48, Kind::City, Side::Right},
    {"Manchester", -2.24, 53.48, Kind::City, Side::Right},
    {"Glasgow", -4.25, 55.86, Kind::City, Side::Left},
    {"Liverpool", -2.98, 53.41, Kind::City, Side::Left},
};

QPointF position(const QJsonArray &p)
{
    return QPointF(p.at(0).toDouble(), p.at(1).toDouble());
}

struct Decoder
{
    QList<QPolygonF> arcs;
    QString error;

    bool readArcs(const QJsonObject &topology)
    {
        const QJsonObject transform = topology.value(QLatin1String("transform")).toObject();
        const bool quantized = !transform.isEmpty();
        const QPointF scale = quantized ? position(transform.value(QLatin1String("scale")).toArray()) : QPointF(1, 1);
        const QPointF translate = quantized ? position(transform.value(QLatin1String("translate")).toArray()) : QPointF();
        const QJsonArray all = topology.value(QLatin1String("arcs")).toArray();
        arcs.reserve(all.size());
        for (const QJsonValue &a : all) {
            QPolygonF arc;
            double x = 0, y = 0;
            for (const QJsonValue &v : a.toArray()) {
                const QJsonArray p = v.toArray();
                if (p.size() < 2) {
                    error = QStringLiteral("båge %1 har en punkt utan två koordinater").arg(arcs.size());
                    return false;
                }
                if (quantized) {
                    x += p.at(0).toDouble();
                    y += p.at(1).toDouble();
                    arc << QPointF(x * scale.x() + translate.x(), y * scale.y() + translate.y());
                } else {
                    arc << position(p);
                }
            }
            arcs << arc;
        }
        return true;
    }

    // A ring from its arcs: each arc after the first starts where the one
    // before it ended, so that point is taken once.
    bool ring(const QJsonArray &indices, QPolygonF *out)
    {
        for (const QJsonValue &v : indices) {
            const int i = v.toInt();
            const int index = i < 0 ? ~i : i;
            if (index >= arcs.size()) {
                error = QStringLiteral("bågen %1 finns inte (det finns %2)").arg(index).arg(arcs.size());
                return false;
            }
            QPolygonF arc = arcs[index];
            if (i < 0)
                std::reverse(arc.begin(), arc.end());
            if (!out->isEmpty() && !arc.isEmpty())
                arc.removeFirst();
            *out << arc;
        }
        return true;
    }

    bool polygon(const QJsonArray &rings, QList<QPolygonF> *out)
    {
        for (const QJsonValue &r : rings) {
            QPolygonF ring;
            if (!this->ring(r.toArray(), &ring))
                return false;
            *out << ring;
        }
        return true;
    }
};

QString idOf(const QJsonValue &id)
{
    return id.isDouble() ? QString::number(id.toInt()).rightJustified(3, QLatin1Char('0')) : id.toString();
}

const Country *find(const Atlas &atlas, const QString &id)
{
    for (const Country &c : atlas.countries)
        if (c.id == id)
            return &c;
    return nullptr;
}

bool nearBritain(const QList<QPolygonF> &polygon)
{
    return !polygon.isEmpty() && polygon.first().boundingRect().intersects(kNeighbourhood);
}

// Degrees to pixels: the United Kingdom and Ireland fill the picture, less
// a margin, and stand in its middle.
class Frame
{
public:
    explicit Frame(const Atlas &atlas)
    {
        QPolygonF outline;
        for (const QString &id : {kUnitedKingdom, kIreland})
            if (const Country *c = find(atlas, id))
                for (const QList<QPolygonF> &polygon : c->polygons)
                    if (nearBritain(polygon))
                        for (const QPointF &p : polygon.first())
                            outline << project(p.x(), p.y());
        QRectF bounds = outline.boundingRect();
        if (bounds.width() <= 0 || bounds.height() <= 0)
            bounds = QRectF(project(-10.5, 50.0), project(1.8, 60.9)).normalized();
        scale_ = std::min((kWidth - 2 * kMargin) / bounds.width(), (kHeight - 2 * kMargin) / bounds.height());
        centre_ = bounds.center();
    }

    QPointF operator()(double lon, double lat) const
    {
        const QPointF q = project(lon, lat) - centre_;
        return QPointF(kWidth / 2.0 + q.x() * scale_, kHeight / 2.0 - q.y() * scale_);
    }

    QPainterPath path(const Country &c) const
    {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        for (const QList<QPolygonF> &polygon : c.polygons) {
            if (!nearBritain(polygon))
                continue;
            for (const QPolygonF &ring : polygon) {
                QPolygonF drawn;
                drawn.reserve(ring.size());
                for (const QPointF &p : ring)
                    drawn << (*this)(p.x(), p.y());
                path.addPolygon(drawn);
                path.closeSubpath();
            }
        }
        return path;
    }

private:
    QPointF centre_;
    double scale_ = 1;
};

QFont fontFor(Kind kind)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setHintingPreference(QFont::PreferFullHinting);
    const bool nation = kind == Kind::Nation || kind == Kind::OtherNation;
    f.setPixelSize(int(std::lround((nation ? 10 : 9) * kUnit)));
    f.setBold(nation);
    if (nation)
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5 * kUnit);
    return f;
}

QColor colourFor(Kind kind)
{
    switch (kind) {
    case Kind::Nation:
    case Kind::Capital:
        return kNavy;
    case Kind::OtherNation:
        return kGrey;
    case Kind::City:
        break;
    }
    return kDarkGrey;
}

struct Name
{
    QString text;
    QList<QRectF> boxes; // one a line
    QList<QPointF> baselines;
    QFont font;
    QColor colour;
};

Name layOut(const Place &place, QPointF at, Side side, QPointF shift = {}, double spread = 1)
{
    Name n;
    n.text = QString::fromLatin1(place.name);
    n.font = fontFor(place.kind);
    if (n.text.contains(QLatin1Char('\n'))) {
        // A name of two lines fits a small country.
        n.font.setPixelSize(n.font.pixelSize() - int(std::lround(2 * kUnit)));
        n.font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    }
    n.colour = colourFor(place.kind);
    const QFontMetricsF fm(n.font);
    const QStringList lines = n.text.split(QLatin1Char('\n'));
    double width = 0;
    for (const QString &l : lines)
        width = std::max(width, fm.horizontalAdvance(l));
    const double lineHeight = fm.ascent() + fm.descent();
    const double height = lineHeight * lines.size();
    const double gap = (place.kind == Kind::Capital ? 6.0 : 4.0) * kUnit * spread;
    QPointF topLeft;
    switch (side) {
    case Side::Centre: topLeft = at + shift - QPointF(width / 2, height / 2); break;
    case Side::AboveRight: topLeft = QPointF(at.x() + gap / 2, at.y() - gap / 2 - height); break;
    case Side::BelowRight: topLeft = QPointF(at.x() + gap / 2, at.y() + gap / 2); break;
    case Side::AboveLeft: topLeft = QPointF(at.x() - gap / 2 - width, at.y() - gap / 2 - height); break;
    case Side::BelowLeft: topLeft = QPointF(at.x() - gap / 2 - width, at.y() + gap / 2); break;
    case Side::Right: topLeft = QPointF(at.x() + gap, at.y() - height / 2); break;
    case Side::Left: topLeft = QPointF(at.x() - gap - width, at.y() - height / 2); break;
    case Side::Above: topLeft = QPointF(at.x() - width / 2, at.y() - gap - height); break;
    case Side::Below: topLeft = QPointF(at.x() - width / 2, at.y() + gap - kUnit); break;
    }
    for (int i = 0; i < lines.size(); ++i) {
        const double lineWidth = fm.horizontalAdvance(lines[i]);
        const QPointF lineTopLeft(topLeft.x() + (width - lineWidth) / 2, topLeft.y() + i * lineHeight);
        n.boxes << QRectF(lineTopLeft, QSizeF(lineWidth, lineHeight));
        n.baselines << lineTopLeft + QPointF(0, fm.ascent());
    }
    return n;
}

// Whether `box` has land and sea both under it, in a picture of land and
// sea only: a name there runs across the coast.
bool crossesCoast(const QImage &landAndSea, const QRectF &box)
{
    const QRect r = box.toAlignedRect().intersected(landAndSea.rect());
    bool sea = false, land = false;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(landAndSea.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = line[x] & 0xFFFFFF;
            if (c == (kSea.rgb() & 0xFFFFFF))
                sea = true;
            else
                land = true; // the land's fills and the coast's line
            if (sea && land)
                return true;
        }
    }
    return false;
}

} // namespace

QPointF mapPoint(const Atlas &atlas, double lon, double lat) { return Frame(atlas)(lon, lat); }

QPointF project(double lon, double lat)
{
    const double phi = lat * kDegree;
    const double lambda = (lon - kCentreLon) * kDegree;
    const double b = std::cos(phi) * std::sin(lambda);
    return QPointF(std::atanh(b), std::atan2(std::tan(phi), std::cos(lambda)) - kCentreLat * kDegree);
}

Atlas decode(const QByteArray &topoJson)
{
    Atlas atlas;
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(topoJson, &parse);
    if (doc.isNull()) {
        atlas.error = QStringLiteral("är ingen JSON (%1 vid tecken %2)").arg(parse.errorString()).arg(parse.offset);
        return atlas;
    }
    const QJsonObject topology = doc.object();
    const QJsonObject countries = topology.value(QLatin1String("objects")).toObject().value(QLatin1String("countries")).toObject();
    if (topology.value(QLatin1String("type")).toString() != QLatin1String("Topology") || countries.isEmpty()) {
        atlas.error = QStringLiteral("är ingen TopoJSON-topologi med länderna (objects.countries)");
        return atlas;
    }
    Decoder decoder;
    if (!decoder.readArcs(topology)) {
        atlas.error = decoder.error;
        return atlas;
    }
    for (const QJsonValue &g : countries.value(QLatin1String("geometries")).toArray()) {
        const QJsonObject geometry = g.toObject();
        Country c;
        c.id = idOf(geometry.value(QLatin1String("id")));
        c.name = geometry.value(QLatin1String("properties")).toObject().value(QLatin1String("name")).toString();
        const QString type = geometry.value(QLatin1String("type")).toString();
        const QJsonArray arcs = geometry.value(QLatin1String("arcs")).toArray();
        bool ok = true;
        if (type == QLatin1String("Polygon")) {
            QList<QPolygonF> polygon;
            ok = decoder.polygon(arcs, &polygon);
            c.polygons << polygon;
        } else if (type == QLatin1String("MultiPolygon")) {
            for (const QJsonValue &p : arcs) {
                QList<QPolygonF> polygon;
                ok = ok && decoder.polygon(p.toArray(), &polygon);
                c.polygons << polygon;
            }
        } else {
            continue; // a country without land in the data
        }
        if (!ok) {
            atlas.error = QStringLiteral("%1: %2").arg(c.name, decoder.error);
            return atlas;
        }
        atlas.countries << c;
    }
    for (const auto &[id, name] : {std::pair{kUnitedKingdom, "United Kingdom"}, std::pair{kIreland, "Ireland"}})
        if (!find(atlas, id)) {
            atlas.error = QStringLiteral("har inte landet %1 (%2)").arg(QLatin1String(name), id);
            return atlas;
        }
    return atlas;
}

QImage draw(const Atlas &atlas, QStringList *problems, QList<PlacedName> *placed)
{
    const Frame frame(atlas);
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(kSea);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Land: the neighbours, then the United Kingdom over them; the coast and
    // the countries' borders after all the land, so no fill covers a line.
    QList<QPainterPath> land;
    QPainterPath uk;
    for (const Country &c : atlas.countries) {
        const QPainterPath path = frame.path(c);
        if (path.isEmpty())
            continue;
        if (c.id == kUnitedKingdom)
            uk = path;
        else
            p.fillPath(path, kOtherLand);
        land << path;
    }
    p.fillPath(uk, kUkLand);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kCoast, kUnit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPainterPath &path : land)
        p.drawPath(path);
    // Land and sea with the coast, before anything stands on them: where a
    // name would cross the coast.
    const QImage landAndSea = img.copy();

    // England's borders with Scotland and Wales, on the land only.
    p.save();
    p.setClipPath(uk);
    QPen border(kCoast, kUnit, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    border.setDashPattern({3.0, 2.0});
    p.setPen(border);
    for (const QList<QPointF> *line : {&kEnglandScotland, &kEnglandWales}) {
        QPolygonF drawn;
        for (const QPointF &pt : *line)
            drawn << frame(pt.x(), pt.y());
        p.drawPolyline(drawn);
    }
    p.restore();

    // The places and their dots.
    QList<QPair<QString, QRectF>> taken; // what a name must not cover
    for (const Place &place : kPlaces) {
        if (place.kind != Kind::Capital && place.kind != Kind::City)
            continue;
        const QPointF at = frame(place.lon, place.lat);
        const QColor colour = colourFor(place.kind);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        const double r = (place.kind == Kind::Capital ? 2.0 : 1.8) * kUnit;
        p.drawEllipse(at, r, r);
        double extent = r;
        if (place.kind == Kind::Capital) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(colour, kUnit));
            p.drawEllipse(at, 4.0 * kUnit, 4.0 * kUnit);
            extent = 4.5 * kUnit;
        }
        taken << qMakePair(QString::fromLatin1(place.name) + QStringLiteral(" (punkten)"),
                           QRectF(at - QPointF(extent, extent), QSizeF(2 * extent, 2 * extent)));
    }

    // The names: the nations' on their land, each town's on the first side
    // of its dot where it is clear of the coast, the picture's edge and
    // what is already there.
    const QRectF picture(1, 1, kWidth - 2, kHeight - 2);
    const double halo = 2.5 * kUnit;
    auto faults = [&](const Name &n, const QString &name) {
        QStringList hit;
        for (const QRectF &line : n.boxes) {
            if (!picture.contains(line) && !hit.contains(QString()))
                hit << QString();
            for (const auto &[other, box] : std::as_const(taken))
                if (line.intersects(box) && other != name && !hit.contains(other))
                    hit << other;
            if (crossesCoast(landAndSea, line.adjusted(-halo / 2, 0, halo / 2, 0)) && !hit.contains(QStringLiteral("kusten")))
                hit << QStringLiteral("kusten");
        }
        return hit;
    };
    for (const Place &place : kPlaces) {
        const QPointF at = frame(place.lon, place.lat);
        const QString name = QString::fromLatin1(place.name).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // The places a name may take, the one it is given first: a nation's
        // name moves a little about its point, a town's goes round its dot.
        struct Try
        {
            Side side;
            QPointF shift;
            double spread;
        };
        QList<Try> tries{{place.side, QPointF(), 1}};
        if (place.side == Side::Centre) {
            QList<QPointF> shifts;
            for (int dy = -6; dy <= 6; ++dy)
                for (int dx = -8; dx <= 8; ++dx)
                    if (dx || dy)
                        shifts << QPointF(dx * 4 * kUnit, dy * 4 * kUnit);
            std::stable_sort(shifts.begin(), shifts.end(), [](QPointF a, QPointF b) {
                return QPointF::dotProduct(a, a) < QPointF::dotProduct(b, b);
            });
            for (const QPointF &shift : std::as_const(shifts))
                tries << Try{Side::Centre, shift, 1};
        } else {
            // Beside the dot first, a little further off where the coast is close.
            for (const double spread : {1.0, 2.0, 3.0})
                for (Side side : {place.side, Side::Right, Side::Left, Side::Above, Side::Below, Side::AboveRight,
                                  Side::BelowRight, Side::AboveLeft, Side::BelowLeft})
                    if (side != place.side || spread > 1)
                        tries << Try{side, QPointF(), spread};
        }
        Name n = layOut(place, at, place.side);
        QStringList hit = faults(n, name);
        for (qsizetype i = 1; i < tries.size() && !hit.isEmpty(); ++i) {
            const Name tried = layOut(place, at, tries[i].side, tries[i].shift, tries[i].spread);
            if (faults(tried, name).isEmpty()) {
                n = tried;
                hit.clear();
            }
        }
        for (const QString &other : std::as_const(hit))
            *problems << (other.isEmpty() ? QStringLiteral("namnet %1 går utanför bilden").arg(name)
                          : other == QLatin1String("kusten") ? QStringLiteral("namnet %1 går över kusten").arg(name)
                                                             : QStringLiteral("namnet %1 går in i %2").arg(name, other));
        for (const QRectF &line : n.boxes)
            taken << qMakePair(name, line);
        if (placed)
            *placed << PlacedName{name, n.boxes, at};
        // A light halo keeps a name readable over the borders.
        p.setFont(n.font);
        const QStringList lines = n.text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            QPainterPath outline;
            outline.addText(n.baselines[i], n.font, lines[i]);
            p.strokePath(outline, QPen(kHalo, halo, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setPen(n.colour);
            p.drawText(n.baselines[i], lines[i]);
        }
    }
    p.end();
    return img;
}

QByteArray cut(const QByteArray &topoJson, QString *error)
{
    const Atlas atlas = decode(topoJson);
    if (!atlas.error.isEmpty()) {
        *error = atlas.error;
        return {};
    }
    const QJsonObject topology = QJsonDocument::fromJson(topoJson).object();
    const QJsonArray arcs = topology.value(QLatin1String("arcs")).toArray();
    const Frame frame(atlas);
    // A line drawn along a polygon's edge reaches a pen's width beyond it.
    const QRectF picture = QRectF(0, 0, kWidth, kHeight).adjusted(-2 * kUnit, -2 * kUnit, 2 * kUnit, 2 * kUnit);
    auto shown = [&](const Country &c, const QList<QPolygonF> &polygon) {
        if (!nearBritain(polygon))
            return false;
        if (c.id == kUnitedKingdom || c.id == kIreland)
            return true; // the frame is made from them
        // The outline as drawn, not its bounds: a ring round the date line
        // spans the whole world in degrees without coming near the picture.
        QPolygonF drawn;
        for (const QPointF &p : polygon.first())
            drawn << frame(p.x(), p.y());
        QPainterPath path;
        path.addPolygon(drawn);
        path.closeSubpath();
        return path.intersects(picture);
    };

    QList<int> kept;        // the arcs written, in the order first used
    QHash<int, int> number; // an arc's number in the cut, by its number in the atlas
    auto renumber = [&](const QJsonArray &ring) {
        QJsonArray out;
        for (const QJsonValue &v : ring) {
            const int i = v.toInt();
            const int index = i < 0 ? ~i : i;
            auto it = number.constFind(index);
            if (it == number.cend()) {
                it = number.insert(index, int(kept.size()));
                kept << index;
            }
            out << (i < 0 ? ~*it : *it);
        }
        return out;
    };
    QList<QByteArray> geometries;
    qsizetype next = 0; // decode() keeps the countries with land, in order
    for (const QJsonValue &g : topology.value(QLatin1String("objects")).toObject().value(QLatin1String("countries")).toObject()
                                   .value(QLatin1String("geometries")).toArray()) {
        QJsonObject geometry = g.toObject();
        const QString type = geometry.value(QLatin1String("type")).toString();
        const bool multi = type == QLatin1String("MultiPolygon");
        if (!multi && type != QLatin1String("Polygon"))
            continue;
        const Country &c = atlas.countries[next++];
        const QJsonArray polygons = multi ? geometry.value(QLatin1String("arcs")).toArray()
                                          : QJsonArray{geometry.value(QLatin1String("arcs"))};
        QJsonArray cutPolygons;
        for (qsizetype p = 0; p < polygons.size(); ++p) {
            if (!shown(c, c.polygons[p]))
                continue;
            QJsonArray rings;
            for (const QJsonValue &ring : polygons[p].toArray())
                rings << renumber(ring.toArray());
            cutPolygons << rings;
        }
        if (cutPolygons.isEmpty())
            continue;
        geometry.insert(QLatin1String("arcs"), multi ? QJsonValue(cutPolygons) : cutPolygons.first());
        geometries << QJsonDocument(geometry).toJson(QJsonDocument::Compact);
    }

    QByteArray out = "{\"type\":\"Topology\",\n";
    const QJsonValue transform = topology.value(QLatin1String("transform"));
    if (transform.isObject())
        out += "\"transform\":" + QJsonDocument(transform.toObject()).toJson(QJsonDocument::Compact) + ",\n";
    out += "\"objects\":{\"countries\":{\"type\":\"GeometryCollection\",\"geometries\":[\n";
    out += geometries.join(",\n");
    out += "\n]}},\n\"arcs\":[\n";
    QList<QByteArray> lines;
    for (const int index : std::as_const(kept))
        lines << QJsonDocument(arcs[index].toArray()).toJson(QJsonDocument::Compact);
    out += lines.join(",\n");
    out += "\n]}\n";
    return out;
}

QStringList build(const QString &materialDir, const QString &pictureDir, const QString &atlasPath,
                  QStringList &errors, int &written)
{
    const QString sources = materialDir + QLatin1Char('/') + QLatin1String(kData);
    if (atlasPath.isEmpty() && !QFileInfo::exists(sources))
        return {};
    const QString path = atlasPath.isEmpty() ? sources : atlasPath;
    const QString target = pictureDir + QLatin1Char('/') + QLatin1String(kPicture);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        errors << QStringLiteral("Kartan %1 ritas från kustdata (countries-50m.json i npm-paketet world-atlas, "
                                 "eller utdraget ur den i %2), men %3 finns inte eller kan inte läsas")
                      .arg(QLatin1String(kPicture), sources, path);
        return {QLatin1String(kPicture)};
    }
    const Atlas atlas = decode(f.readAll());
    if (!atlas.error.isEmpty()) {
        errors << QStringLiteral("%1 (kustdata till kartan %2): %3").arg(path, QLatin1String(kPicture), atlas.error);
        return {QLatin1String(kPicture)};
    }
    QStringList problems;
    const QImage img = draw(atlas, &problems);
    for (const QString &problem : problems)
        errors << QStringLiteral("%1: %2").arg(QLatin1String(kPicture), problem);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    QFile old(target);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return {QLatin1String(kPicture)};
    old.close();
    QDir().mkpath(pictureDir);
    if (buildfiles::writeAtomically(target, bytes))
        ++written;
    else
        errors << QStringLiteral("%1: kan inte skrivas").arg(target);
    return {QLatin1String(kPicture)};
}

} // namespace britainmap
