/*
 * Lays lines of text out on A4 pages and prints them. pagesOf plans the pages from heights in
 * millimetres alone, opening a new page when the next line would pass the bottom margin.
 * printTextLines measures both fonts on the chosen printer and hands those heights to pagesOf. It
 * then draws each planned page, advancing by the same heights and gaps, so the printed lines fall
 * where the plan put them.
 */
#include "platform/TextPrintout.h"

#include "platform/Printing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace platform {

QList<QStringList> pagesOf(const QStringList &lines, const TextPrintLayout &layout, double lineHeightMm, double titleHeightMm,
                           int pageHeightMm)
{
    // Starts with one empty page, so an empty list of lines still yields one page with nothing on
    // it.
    QList<QStringList> pages{QStringList{}};
    double y = layout.topMm;
    const double bottom = pageHeightMm - layout.bottomMm;
    for (int i = 0; i < lines.size(); ++i) {
        const bool title = i == 0 && layout.firstLineIsTitle;
        const double height = title ? titleHeightMm : lineHeightMm;
        // A line that does not fit opens a new page only when the current page already holds a
        // line, so a line taller than the page goes alone on a page instead of opening empty
        // pages. With the defaults and 6 mm lines and title, the title takes 20 to 30 mm and the
        // lines start at 30, 37, and so on. The line at 268 ends at 274, inside the 277 limit; the
        // next, at 275, goes over.
        if (y + height > bottom && !pages.back().isEmpty()) {
            pages.push_back({});
            y = layout.topMm;
        }
        pages.back() << lines[i];
        y += height + (title ? layout.titleGapMm : layout.lineGapMm);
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
    QFont titleFont = font;
    if (layout.titlePoints > 0)
        titleFont.setPointSize(layout.titlePoints);
    titleFont.setBold(layout.firstLineIsTitle);
    // A line's height in millimetres, a little more than its type's.
    const auto heightMm = [&](const QFont &f) { return double(yPixelsToMm(PH, QFontMetrics(f, &printer).height())) + 0.5; };
    const double lineHeightMm = heightMm(font);
    const double titleHeightMm = heightMm(titleFont);
    // The pages are planned with the heights they are printed with, the
    // title's own included, so that no line runs into the bottom margin.
    const QList<QStringList> pages = pagesOf(lines, layout, lineHeightMm, titleHeightMm);
    // Lines stand at fractions of a millimetre, so that the spacing is even.
    const auto yPixels = [PH](double mm) { return roundHalfEven(mm * PH / double(kA4HeightMm)); };
    // Counts lines over all pages, so only the very first line of the print can be the title.
    int index = 0;
    for (int page = 0; page < pages.size(); ++page) {
        if (page > 0 && !job.newPage())
            return false;
        double y = layout.topMm;
        for (const QString &line : pages[page]) {
            const bool title = index == 0 && layout.firstLineIsTitle;
            p.setFont(title ? titleFont : font);
            // yPixels gives the line's top; adding the current font's ascent moves to the
            // baseline, which is the point drawText takes.
            p.drawText(xMmToPixels(PW, layout.leftMm), yPixels(y) + QFontMetrics(p.font(), &printer).ascent(), line);
            y += (title ? titleHeightMm + layout.titleGapMm : lineHeightMm + layout.lineGapMm);
            ++index;
        }
    }
    return job.end();
}

} // namespace platform
