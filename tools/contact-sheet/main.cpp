// Renders the pictures of one or more picture manifests (material/bild/*.pictures)
// as the material build renders them, side by side on one PNG, each under
// the name of its file: a sheet to look at a whole set at once, or to give
// to a reader who names what each picture shows.
//   vistra-contact-sheet OUT.png MANIFEST... [--columns N] [--scale PERCENT]
#include "MaterialBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = QGuiApplication::arguments();
    args.removeFirst();
    int columns = 6, scale = 100;
    for (int i = 0; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--columns") || args[i] == QLatin1String("--scale")) {
            (args[i] == QLatin1String("--columns") ? columns : scale) = std::max(1, args[i + 1].toInt());
            args.remove(i, 2);
            --i;
        }
    if (args.size() < 2) {
        std::fprintf(stderr, "Användning: vistra-contact-sheet UT.png MANIFEST... [--columns N] [--scale PROCENT]\n");
        return 2;
    }
    static const QRegularExpression lineRe(QStringLiteral("^(\\S+)\\s+(\\d+)x(\\d+)\\s+(\\S+)$"));
    struct Cell { QString name; QImage image; };
    QList<Cell> cells;
    QTemporaryDir tmp;
    int failures = 0;
    for (const QString &manifest : args.mid(1)) {
        QFile f(manifest);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "kan inte läsa %s\n", qPrintable(manifest));
            return 1;
        }
        const QDir base = QFileInfo(manifest).dir();
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            const auto m = lineRe.match(line);
            if (line.startsWith(QLatin1Char(';')) || !m.hasMatch())
                continue;
            const QString bmp = tmp.filePath(QString::number(cells.size()) + QStringLiteral(".bmp"));
            QImage image;
            if (MaterialBuilder::renderSvg(base.filePath(m.captured(4)), QSize(m.captured(2).toInt(), m.captured(3).toInt()), bmp))
                image.load(bmp);
            if (image.isNull()) {
                std::fprintf(stderr, "kan inte ritas: %s\n", qPrintable(m.captured(4)));
                ++failures;
            }
            cells.push_back({m.captured(1), image.scaled(image.size() * scale / 100, Qt::KeepAspectRatio, Qt::SmoothTransformation)});
        }
    }
    int cellW = 0, cellH = 0;
    for (const Cell &c : cells) {
        cellW = std::max(cellW, c.image.width());
        cellH = std::max(cellH, c.image.height());
    }
    const int label = 18, gap = 8;
    const int rows = (int(cells.size()) + columns - 1) / columns;
    QImage sheet(columns * (cellW + gap) + gap, rows * (cellH + label + gap) + gap, QImage::Format_RGB32);
    sheet.fill(QColor(200, 200, 200));
    QPainter p(&sheet);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 10));
    for (int i = 0; i < cells.size(); ++i) {
        const int x = gap + (i % columns) * (cellW + gap), y = gap + (i / columns) * (cellH + label + gap);
        p.drawImage(x, y, cells[i].image);
        p.drawText(QRect(x, y + cellH, cellW, label), Qt::AlignCenter, cells[i].name);
    }
    p.end();
    if (!sheet.save(args[0]))
        return 1;
    std::printf("%lld bilder på %s\n", static_cast<long long>(cells.size()), qPrintable(args[0]));
    return failures ? 1 : 0;
}
