#pragma once
// The class overview on A4 paper, lying on its side: the pupils' table over as
// many pages as it needs, the page heading and the table's column headings
// repeated on each, then a page with the summary, the chart, the hardest
// tests and what the symbols mean. One print is one document.
#include "diagnosis/ClassOverview.h"

#include <QDateTime>
#include <QString>
#include <vector>

class QWidget;

namespace diagnosis {

struct OverviewPrintout
{
    QString source;    // the result file, as the heading names it
    QString selection; // which pupils, when not all ("namn med ”7B”, aktiva sedan 2026-09-01"); empty: all
    QDateTime printed;
    std::vector<const OverviewRow *> rows; // in the order the table shows them
};

// How many pupils' rows a page holds; the page count of a print of `rows` pupils.
int overviewRowsPerPage();
int overviewPageCount(int rows);

// Asks for the printer, then prints. False when nothing was printed (cancelled, or the print
// seam has told why).
bool printClassOverview(QWidget *dialogParent, const OverviewPrintout &what);

} // namespace diagnosis
