/*
 * Prints the overview on landscape A4 through the platform's print job. Everything is drawn in
 * millimetres, which a Sheet scales to the printer's pixels. printClassOverview splits the shown
 * rows into pages of overviewRowsPerPage rows. On each page it draws the page heading, the column
 * headings, the pupils' rows and then the table's rules over them; the last page is always the
 * summary page instead. columnLeftMm is the one place that positions a column, so the headings,
 * cells and rules of both the pupils' table and the summary line up.
 */
#include "diagnosis/ClassOverviewPrintout.h"

#include "controls/Look.h"
#include "diagnosis/ClassOverviewChart.h"
#include "diagnosis/ClassOverviewModel.h"
#include "diagnosis/PupilRecordFile.h"
#include "platform/Printing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <QHash>

#include <array>
#include <optional>

namespace diagnosis {
namespace {

// The page in millimetres, lying on its side.
constexpr qreal kPageWidthMm = 297;
constexpr qreal kPageHeightMm = 210;
constexpr qreal kMarginMm = 10;
constexpr qreal kTableTopMm = 25;      // under the page heading
constexpr qreal kColumnHeadMm = 10;    // the column headings: number and short name
// With the table top and the headings above it, rows of 5.2 mm give 31 rows a page (see
// overviewRowsPerPage).
constexpr qreal kRowMm = 5.2;
// The pupils' rows and the subject list at the foot of the summary page both stop here, one margin
// above the paper's lower edge: 210 − 10 = 200 mm.
constexpr qreal kLastRowBottomMm = kPageHeightMm - kMarginMm;

// Column widths in millimetres: the name, twenty tests, the number passed, the last activity.
constexpr qreal kNameMm = 52;
constexpr qreal kTestMm = 9.5;
constexpr qreal kPassedMm = 13;
constexpr qreal kLastMm = 22;

// Left edge in millimetres of a table column. The name column starts at the margin, and each test
// column from 1 onward starts one test width further on, followed by the passed and last-activity
// columns. For example, test column 3 starts at 10 + 52 + 2 × 9.5 = 81 mm. Any column past the
// passed one gets the last column's edge.
qreal columnLeftMm(int column)
{
    if (column == kNameColumn)
        return kMarginMm;
    if (column <= kSlots)
        return kMarginMm + kNameMm + kTestMm * (column - 1);
    if (column == kPassedColumn)
        return kMarginMm + kNameMm + kTestMm * kSlots;
    return kMarginMm + kNameMm + kTestMm * kSlots + kPassedMm;
}

// The table's right edge; the heading, the rules and the chart span from the margin to here. With
// twenty tests it lies at 10 + 52 + 190 + 13 + 22 = 287 mm, one margin short of the page's 297 mm.
constexpr qreal kTableRightMm = kMarginMm + kNameMm + kTestMm * kSlots + kPassedMm + kLastMm;

// Drawing on one page in millimetres, the painter's units being the printer's pixels.
class Sheet
{
public:
    // Across and down get separate scales, each taken from the printer's width or height over the
    // page's millimetres, so a millimetre maps to the paper in both directions even when the
    // resolutions differ.
    Sheet(QPainter &p, const QPrinter &printer) : p_(p), printer_(printer)
    {
        sx_ = printer.width() / kPageWidthMm;
        sy_ = printer.height() / kPageHeightMm;
    }
    QPainter &painter() { return p_; }
    qreal x(qreal mm) const { return mm * sx_; }
    qreal y(qreal mm) const { return mm * sy_; }
    QRectF rect(qreal left, qreal top, qreal width, qreal height) const { return {x(left), y(top), x(width), y(height)}; }
    // At least one device pixel wide, so a line never vanishes on a coarse printer; otherwise 0.2
    // mm.
    qreal hairline() const { return std::max<qreal>(1.0, x(0.2)); }

    // Sets font and pen every time and lets Qt lay the text out in the box, with alignment and
    // wrapping from `flags`; the many repeated table cells go through cell instead.
    void text(const QRectF &mmBox, const QString &t, const QFont &f, int flags, const QColor &colour = Qt::black)
    {
        p_.setFont(f);
        p_.setPen(colour);
        p_.drawText(rect(mmBox.left(), mmBox.top(), mmBox.width(), mmBox.height()), flags, t);
    }
    // One line of text in a table cell, centred or from the left: laid out once per distinct
    // text (a school's printout has a thousand rows but only a few dozen different cells).
    void cell(const QRectF &mmBox, const QString &t, const QFont &f, bool centred, const QColor &colour = Qt::black)
    {
        // An empty cell draws nothing and leaves the cache and the painter's state as they are.
        if (t.isEmpty())
            return;
        // Widths only hold for the font they were measured in, so a new font empties the cache and
        // makes new metrics for the printer's resolution rather than the screen's.
        if (f != cellFont_) {
            cellFont_ = f;
            metrics_.emplace(f, &printer_);
            widths_.clear();
        }
        auto it = widths_.constFind(t);
        if (it == widths_.cend())
            it = widths_.insert(t, metrics_->horizontalAdvance(t));
        const QRectF box = rect(mmBox.left(), mmBox.top(), mmBox.width(), mmBox.height());
        // Centring is done by hand from the cached width, because drawText at a point does no
        // alignment of its own.
        const qreal left = centred ? box.left() + (box.width() - *it) / 2 : box.left();
        // Puts the baseline so that the text's ascent-to-descent box is centred in the cell: half
        // the spare height above it, plus the ascent, reduces to this expression.
        const qreal baseline = box.top() + (box.height() + metrics_->ascent() - metrics_->descent()) / 2;
        // Font and pen are only set when they differ, which spares a state change on every one of
        // the many cells.
        if (p_.font() != f)
            p_.setFont(f);
        if (p_.pen().color() != colour)
            p_.setPen(colour);
        p_.drawText(QPointF(left, baseline), t);
    }

    // A width of 0 or less means the hairline; widths are in printer pixels, not millimetres.
    void line(qreal x1, qreal y1, qreal x2, qreal y2, qreal width = 0)
    {
        p_.setPen(QPen(Qt::black, width > 0 ? width : hairline()));
        p_.drawLine(QPointF(x(x1), y(y1)), QPointF(x(x2), y(y2)));
    }
    void fill(const QRectF &mmBox, const QColor &c) { p_.fillRect(rect(mmBox.left(), mmBox.top(), mmBox.width(), mmBox.height()), c); }

private:
    QPainter &p_;
    const QPrinter &printer_;
    qreal sx_ = 1;
    qreal sy_ = 1;
    QFont cellFont_;
    std::optional<QFontMetricsF> metrics_;
    QHash<QString, qreal> widths_;
};

// A font of the program's look at any fractional point size; the 10 is replaced at once by
// `points`.
QFont pointFont(qreal points, bool bold = false)
{
    QFont f = look::arialPoints(10, bold);
    f.setPointSizeF(points);
    return f;
}

// The heading of every page: what it is, from where, when, which pupils, and the page's number.
void pageHeading(Sheet &s, const OverviewPrintout &what, int page, int pages, int pupils)
{
    const qreal width = kTableRightMm - kMarginMm;
    s.text(QRectF(kMarginMm, kMarginMm, width, 7), QStringLiteral("Klassöversikt, diagnosen i Vistra"), pointFont(14, true),
           Qt::AlignLeft | Qt::AlignVCenter);
    // Drawn into the same box as the title but right-aligned, so the page number sits at the right
    // end of the heading.
    s.text(QRectF(kMarginMm, kMarginMm, width, 7), QStringLiteral("Sida %1 av %2").arg(page).arg(pages), pointFont(10),
           Qt::AlignRight | Qt::AlignVCenter);
    // The pupil count gets a singular or plural noun. The selection shows as "(alla)" when empty,
    // or as the filter's own text in brackets, so the paper says which pupils it covers.
    QString line = QStringLiteral("Utskriven %1. Diagnosfil: %2. %3 %4")
                       .arg(what.printed.toString(QStringLiteral("yyyy-MM-dd HH:mm")), what.source)
                       .arg(pupils)
                       .arg(pupils == 1 ? QStringLiteral("elev") : QStringLiteral("elever"));
    line += what.selection.isEmpty() ? QStringLiteral(" (alla).") : QStringLiteral(" (") + what.selection + QStringLiteral(").");
    s.text(QRectF(kMarginMm, kMarginMm + 7, width, 5), line, pointFont(9), Qt::AlignLeft | Qt::AlignVCenter);
    // A heavier rule under the heading, 0.4 mm scaled down the page into printer pixels.
    s.line(kMarginMm, kMarginMm + 13, kTableRightMm, kMarginMm + 13, s.y(0.4));
}

// The column headings of the table, `top` its upper edge; `first` the first column's heading.
void columnHeadings(Sheet &s, qreal top, const QString &first)
{
    // A light grey band behind the whole heading row, filled first so that the texts land on top
    // of it.
    s.fill(QRectF(kMarginMm, top, kTableRightMm - kMarginMm, kColumnHeadMm), QColor(230, 230, 230));
    const QFont number = pointFont(8, true);
    const QFont name = pointFont(6.5);
    s.text(QRectF(kMarginMm + 1, top, kNameMm - 2, kColumnHeadMm), first, pointFont(8, true), Qt::AlignLeft | Qt::AlignVCenter);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const qreal left = columnLeftMm(slot);
        // The test's number goes in the top 3.5 mm of the heading, and its short name wraps in the
        // rest. The subjects are too long for the column; the summary page lists them in full.
        s.text(QRectF(left, top + 0.5, kTestMm, 3.5), QString::number(slot), number, Qt::AlignHCenter | Qt::AlignVCenter);
        s.text(QRectF(left + 0.2, top + 3.8, kTestMm - 0.4, kColumnHeadMm - 4), testShortName(slot), name,
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
    }
    s.text(QRectF(columnLeftMm(kPassedColumn), top, kPassedMm, kColumnHeadMm), QStringLiteral("Godkända\ntest"), pointFont(7, true),
           Qt::AlignCenter);
    s.text(QRectF(columnLeftMm(kLastActivityColumn), top, kLastMm, kColumnHeadMm), QStringLiteral("Senast\naktiv"),
           pointFont(7, true), Qt::AlignCenter);
}

// The rules of a table from `top` to `bottom` with a line under its headings and each row.
void tableRules(Sheet &s, qreal top, qreal bottom, int rows)
{
    // The heading's top edge. The loop then draws rows + 1 lines: the first under the headings and
    // one under each row, so 31 rows give 32 lines.
    s.line(kMarginMm, top, kTableRightMm, top);
    for (int r = 0; r <= rows; ++r) {
        const qreal y = top + kColumnHeadMm + kRowMm * r;
        s.line(kMarginMm, y, kTableRightMm, y);
    }
    // A vertical line at each column's left edge, plus one at the table's right edge, all running
    // from the heading's top down to `bottom`.
    for (int c = 0; c < kOverviewColumns; ++c)
        s.line(columnLeftMm(c), top, columnLeftMm(c), bottom);
    s.line(kTableRightMm, top, kTableRightMm, bottom);
}

// Draws rows[from, to) on the current page with the first at the top of the table, so each row's
// position is counted from `from`.
void pupilRows(Sheet &s, const std::vector<const OverviewRow *> &rows, std::size_t from, std::size_t to)
{
    const QFont font = pointFont(8);
    const QFont bold = pointFont(8, true);
    for (std::size_t i = from; i < to; ++i) {
        const OverviewRow &row = *rows[i];
        const qreal top = kTableTopMm + kColumnHeadMm + kRowMm * qreal(i - from);
        // A damaged record has no results to show. Its whole row turns grey, and its name, record
        // number and damage are written across the test columns instead of cells.
        if (row.damaged()) {
            s.fill(QRectF(kMarginMm, top, kTableRightMm - kMarginMm, kRowMm), damagedBackground());
            s.text(QRectF(kMarginMm + 1, top, kNameMm - 2, kRowMm), overviewCell(row, kNameColumn), bold,
                   Qt::AlignLeft | Qt::AlignVCenter);
            s.text(QRectF(columnLeftMm(1) + 1, top, kTestMm * kSlots - 2, kRowMm),
                   QStringLiteral("Skadad post %1: %2").arg(row.recordNumber).arg(row.damage), font, Qt::AlignLeft | Qt::AlignVCenter);
            continue;
        }
        s.cell(QRectF(kMarginMm + 1, top, kNameMm - 2, kRowMm), row.record.name, font, false);
        for (int slot = 1; slot <= kSlots; ++slot) {
            const Outcome o = outcomeOf(row.record, slot);
            const QRectF cell(columnLeftMm(slot), top, kTestMm, kRowMm);
            // A test not taken keeps the paper's white; every other outcome gets its own
            // background under the symbol.
            if (o != Outcome::NotTaken)
                s.fill(cell, outcomeBackground(o));
            s.cell(cell, overviewCell(row, slot), font, true, outcomeForeground(o));
        }
        s.cell(QRectF(columnLeftMm(kPassedColumn), top, kPassedMm, kRowMm), overviewCell(row, kPassedColumn), font, true);
        s.cell(QRectF(columnLeftMm(kLastActivityColumn), top, kLastMm, kRowMm), overviewCell(row, kLastActivityColumn), font, true);
    }
}

// The last page: the counts per test, the chart, the hardest tests, what the symbols mean and every subject.
void summaryPage(Sheet &s, const std::vector<const OverviewRow *> &rows)
{
    // The summary is worked out from the printed rows, so this page covers the same group as the
    // pupils' pages.
    const ClassSummary summary = summarise(rows);
    const std::vector<int> hardest = hardestTests(summary);
    const ClassSummaryModel counts;
    qreal top = kTableTopMm;
    columnHeadings(s, top, QStringLiteral("Sammanställning"));
    const QFont font = pointFont(8);
    const QFont bold = pointFont(8, true);
    // One row per outcome, then the share row, where r equals kShareRow. outcomeOfRow is called
    // for the share row as well, but its outcome is only used when `share` is false.
    for (int r = 0; r <= ClassSummaryModel::kShareRow; ++r) {
        const qreal rowTop = top + kColumnHeadMm + kRowMm * r;
        const bool share = r == ClassSummaryModel::kShareRow;
        const Outcome o = ClassSummaryModel::outcomeOfRow(r);
        const QString label = share ? QStringLiteral("Andel godkända") : outcomeSymbol(o) + QLatin1Char(' ') + outcomeName(o);
        if (!share)
            s.fill(QRectF(kMarginMm, rowTop, kNameMm, kRowMm), outcomeBackground(o));
        s.text(QRectF(kMarginMm + 1, rowTop, kNameMm - 2, kRowMm), label, bold, Qt::AlignLeft | Qt::AlignVCenter,
               share ? QColor(Qt::black) : outcomeForeground(o));
        for (const TestSummary &t : summary) {
            // The share as a whole percent: a test that two of three pupils passed gives 0.667 ×
            // 100, rounded to 67%.
            const QString value = share ? QString::number(qRound(t.sharePassed() * 100)) + QStringLiteral("%")
                                        : QString::number(t.count(o));
            s.text(QRectF(columnLeftMm(t.slot), rowTop, kTestMm, kRowMm), value, share ? bold : font, Qt::AlignCenter);
        }
    }
    // The table ends under the share row. The rules are drawn after the texts and fills so that
    // nothing covers them.
    const qreal tableBottom = top + kColumnHeadMm + kRowMm * (ClassSummaryModel::kShareRow + 1);
    tableRules(s, top, tableBottom, ClassSummaryModel::kShareRow + 1);

    top = tableBottom + 4;
    s.text(QRectF(kMarginMm, top, 150, 5), QStringLiteral("Andel godkända per test (procent av gruppen)"), pointFont(10, true),
           Qt::AlignLeft | Qt::AlignVCenter);
    top += 6;
    const qreal chartHeight = 62;
    // The chart gets its box in printer pixels and a line one and a half hairlines wide; it marks
    // the hardest tests it is given.
    paintPassChart(s.painter(), s.rect(kMarginMm, top, kTableRightMm - kMarginMm, chartHeight), summary, hardest, pointFont(8),
                   s.hairline() * 1.5);
    top += chartHeight + 2;

    QString hard = QStringLiteral("Svårast för gruppen: ");
    // When no one has taken any test, the hardest list is empty and a sentence says so. Otherwise
    // each hardest test is named with its passed count over those who took it.
    if (hardest.empty()) {
        hard += QStringLiteral("inget test är gjort än.");
    } else {
        QStringList parts;
        for (int slot : hardest) {
            // Slots count from 1, while the summary is indexed from 0.
            const TestSummary &t = summary[static_cast<std::size_t>(slot - 1)];
            parts << QStringLiteral("test %1, %2 (%3 av %4 godkända)")
                         .arg(slot)
                         .arg(diagnosisSubject(slot))
                         .arg(t.count(Outcome::Passed))
                         .arg(t.taken());
        }
        hard += parts.join(QStringLiteral("; ")) + QLatin1Char('.');
    }
    s.text(QRectF(kMarginMm, top, kTableRightMm - kMarginMm, 5), hard, pointFont(9, true), Qt::AlignLeft | Qt::AlignVCenter);
    top += 5;
    s.text(QRectF(kMarginMm, top, kTableRightMm - kMarginMm, 4.5), hardestLegend(), pointFont(8), Qt::AlignLeft | Qt::AlignVCenter);
    top += 5;
    QStringList legend;
    for (int r = 0; r < kOutcomes; ++r) {
        const Outcome o = ClassSummaryModel::outcomeOfRow(r);
        legend << outcomeSymbol(o) + QLatin1Char(' ') + outcomeName(o) + QStringLiteral(": ") + outcomeMeaning(o);
    }
    s.text(QRectF(kMarginMm, top, kTableRightMm - kMarginMm, 4.5), legend.join(QStringLiteral(".   ")) + QLatin1Char('.'),
           pointFont(8), Qt::AlignLeft | Qt::AlignVCenter);
    top += 6;
    // The subjects in full, in two columns, for the short names of the headings.
    const qreal half = (kTableRightMm - kMarginMm) / 2;
    // The rest of the page, down to the last row's bottom, is split into ten lines, so the subject
    // list fills whatever space the texts above leave.
    const qreal lineMm = (kLastRowBottomMm - top) / 10;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const int col = (slot - 1) / 10;
        const int line = (slot - 1) % 10;
        s.text(QRectF(kMarginMm + col * half, top + line * lineMm, half, lineMm),
               QStringLiteral("%1. %2 (%3)").arg(slot).arg(diagnosisSubject(slot), testShortName(slot)), pointFont(8),
               Qt::AlignLeft | Qt::AlignVCenter);
    }
}

} // namespace

// The rows that fit between the headings and the bottom margin: (200 − 25 − 10) / 5.2 = 31.7,
// truncated to 31.
int overviewRowsPerPage()
{
    return int((kLastRowBottomMm - kTableTopMm - kColumnHeadMm) / kRowMm);
}

int overviewPageCount(int rows)
{
    const int perPage = overviewRowsPerPage();
    // Whole pages of pupils, rounded up, plus one page for the summary: 0 pupils give 1 page, 31
    // give 2 and 32 give 3.
    return (rows + perPage - 1) / perPage + 1;
}

bool printClassOverview(QWidget *dialogParent, const OverviewPrintout &what)
{
    // If the choice of printer is cancelled, nothing is printed and false is returned. The job
    // then starts in landscape, with copies left to the printer.
    if (!platform::printing().choosePrinter(dialogParent))
        return false;
    platform::PrintJob job(platform::PrintJob::Copies::ByPrinter, platform::PrintJob::Orientation::Landscape);
    if (!job.isActive())
        return false;
    QPainter &p = job.painter();
    Sheet sheet(p, *job.printer());
    const int perPage = overviewRowsPerPage();
    const int pupils = int(what.rows.size());
    const int pages = overviewPageCount(pupils);
    for (int page = 1; page <= pages; ++page) {
        // The first page comes with the job. Each later page needs newPage, and if that fails the
        // print stops with nothing more drawn.
        if (page > 1 && !job.newPage())
            return false;
        pageHeading(sheet, what, page, pages, pupils);
        // The last page is always the summary, even with no pupils, so no pupils' table is drawn
        // on it.
        if (page == pages) {
            summaryPage(sheet, what.rows);
            break;
        }
        // Page p takes rows (p − 1) × 31 up to p × 31, with the last pupils' page cut off at the
        // row count. With 40 pupils, page 2 holds the nine rows from index 31 up to 40.
        const std::size_t from = std::size_t(page - 1) * std::size_t(perPage);
        const std::size_t to = std::min(what.rows.size(), from + std::size_t(perPage));
        columnHeadings(sheet, kTableTopMm, QStringLiteral("Namn"));
        pupilRows(sheet, what.rows, from, to);
        // The rules go over the drawn rows, so the grey fills don't hide the lines, and they stop
        // under this page's last row.
        tableRules(sheet, kTableTopMm, kTableTopMm + kColumnHeadMm + kRowMm * qreal(to - from), int(to - from));
    }
    // The caller gets whatever ending the job reports.
    return job.end();
}

} // namespace diagnosis
