#pragma once
// Lines of text on A4: the crazy text, the stories and the horoscope print
// this way. One print is one document; a line that would pass the bottom
// margin starts a new page, so a long text never loses its end.
#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

struct TextPrintLayout
{
    int points = 12;        // Arial
    int leftMm = 25;
    int topMm = 20;
    int bottomMm = 20;      // kept free at the foot of each page
    int titleGapMm = 4;     // after the first line, when it is a title
    int lineGapMm = 1;      // between the other lines
    bool firstLineIsTitle = true;
    int titlePoints = 0;    // the title's size, 0: as the other lines
};

// Asks for the printer, then prints `lines`; false when nothing was printed
// (the user cancelled, or the print seam has told why).
bool printTextLines(QWidget *dialogParent, const QStringList &lines, const TextPrintLayout &layout = {});

// The lines of each page as `printTextLines` lays them out on a page of
// `pageHeightMm`, with a line `lineHeightMm` high and the title (when the
// first line is one) `titleHeightMm`: every line once, none in the bottom
// margin unless it is alone on its page.
QList<QStringList> pagesOf(const QStringList &lines, const TextPrintLayout &layout, double lineHeightMm, double titleHeightMm,
                           int pageHeightMm = 297);

} // namespace platform
