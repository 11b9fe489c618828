#include "platform/TextPrintout.h"

#include "platform/Printing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace platform {

QList<QStringList> pagesOf(const QStringList &lines, const TextPrintLayout &layout, double lineHeightMm, int pageHeightMm)
{
    QList<QStringList> pages{QStringList{}};
    double y = layout.topMm;
    const double bottom = pageHeightMm - layout.bottomMm;
    for (int i = 0; i < lines.size(); ++i) {
        if (y + lineHeightMm > bottom && !pages.back().isEmpty()) {
            pages.push_back({});
            y = layout.topMm;
        }
        pages.back() << lines[i];
        y += lineHeightMm + (i == 0 && layout.firstLineIsTitle ? layout.titleGapMm : layout.lineGapMm);
    }
    return pages;
}

bool printTextLines(QWidget *dialogParent, const QStringList &lines, const TextPrintLayout &layout)
{
    if (!printing().choosePrinter(dialogParent))
        return false;
    PrintJob job;
    if (!job.isActive())
        return false;
    QPainter &p = job.painter();
    const QPrinter &printer = *job.printer();
    const int PW = printer.width(), PH = printer.height();
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(layout.points);
    p.setFont(font);
    p.setPen(QPen(Qt::black, 0));
    const QFontMetrics metrics(font, &printer);
    const double lineHeightMm = double(yPixelsToMm(PH, metrics.height())) + 0.5;
    const QList<QStringList> pages = pagesOf(lines, layout, lineHeightMm);
    // Lines stand at fractions of a millimetre, so that the spacing is even.
    const auto yPixels = [PH](double mm) { return roundHalfEven(mm * PH / double(kA4HeightMm)); };
    QFont titleFont = font;
    if (layout.titlePoints > 0)
        titleFont.setPointSize(layout.titlePoints);
    titleFont.setBold(layout.firstLineIsTitle);
    int index = 0;
    for (int page = 0; page < pages.size(); ++page) {
        if (page > 0 && !job.newPage())
            return false;
        double y = layout.topMm;
        for (const QString &line : pages[page]) {
            const bool title = index == 0 && layout.firstLineIsTitle;
            p.setFont(title ? titleFont : font);
            p.drawText(xMmToPixels(PW, layout.leftMm), yPixels(y) + QFontMetrics(p.font(), &printer).ascent(), line);
            y += (title ? double(yPixelsToMm(PH, QFontMetrics(titleFont, &printer).height())) + 0.5 : lineHeightMm)
                 + (title ? layout.titleGapMm : layout.lineGapMm);
            ++index;
        }
    }
    return job.end();
}

} // namespace platform
