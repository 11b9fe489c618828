#include "diagnosis/DiagnosisPrintout.h"

#include "controls/Look.h"
#include "platform/Printing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace diagnosis {
namespace {

constexpr int kLeftMm = 15;
constexpr int kRightMm = 195;
constexpr int kRowStepMm = 8;
constexpr int kRuleMm = 10;

} // namespace

bool printDiagnosis(QWidget *dialogParent, const QString &pupilName, const std::vector<QStringList> &rows,
                    const std::array<int, 4> &columnPercents)
{
    if (!platform::printing().choosePrinter(dialogParent))
        return false;
    platform::PrintJob job;
    if (!job.isActive())
        return false; // the print seam has told why
    QPainter &p = job.painter();
    const QPrinter &printer = *job.printer();
    const int PW = printer.width();
    const int PH = printer.height();
    const auto x = [PW](int mm) { return platform::xMmToPixels(PW, mm); };
    const auto y = [PH](int mm) { return platform::yMmToPixels(PH, mm); };
    // The printed width is six sevenths of the page: 180 of its 210 mm.
    const auto percentToPixels = [PW](int percent) { return platform::roundHalfEven(percent * (PW * 6.0 / 7.0) / 100.0); };

    const QFont font = look::arialPoints(12, true);
    p.setFont(font);
    p.setPen(QPen(Qt::black, 0));
    // Positions are the tops of the texts; the painter writes on the baseline.
    const int ascent = QFontMetrics(font, &printer).ascent();
    const int L = x(kLeftMm) - 1;
    const int R = x(kRightMm) + 1;
    const auto text = [&](int left, int topPixels, const QString &t) { p.drawText(left, topPixels + ascent, t); };

    int Y = 2;
    text(x(20), y(Y + 2), QStringLiteral("Report of the diagnoses from \"Vistra\" for ") + pupilName + QLatin1Char('.'));
    Y += 10;

    // The screen lines its cells up with leading blanks; paper's letters are
    // wider than the screen's, so on paper every column from Subject on
    // holds its text without them, a millimetre from its rules, and is as
    // wide as its widest text. The columns stand where the screen's
    // proportions put them unless their texts need more; the subject column
    // gives up what the others need.
    const QFontMetrics metrics(font, &printer);
    const int pad = x(1);
    const auto shown = [](const QStringList &cells, int c) { return c == 0 ? cells.value(c) : cells.value(c).trimmed(); };
    std::array<int, 5> needed{};
    for (const QStringList &cells : rows)
        for (int c = 0; c < 5; ++c)
            needed[static_cast<std::size_t>(c)] =
                std::max(needed[static_cast<std::size_t>(c)], metrics.horizontalAdvance(shown(cells, c)) + 2 * pad);
    needed[0] = std::max(needed[0], metrics.horizontalAdvance(QStringLiteral("  20")) + pad);
    std::array<int, 5> columnLeft{x(kLeftMm), 0, 0, 0, 0};
    for (std::size_t c = 1; c < 5; ++c)
        columnLeft[c] = std::max(x(kLeftMm) + percentToPixels(columnPercents[c - 1]), columnLeft[c - 1] + needed[c - 1]);
    int right = R;
    for (std::size_t c = 4; c >= 2; --c) {
        columnLeft[c] = std::min(columnLeft[c], right - needed[c]);
        right = columnLeft[c];
    }
    const auto columnRight = [&](int c) { return c == 4 ? R : columnLeft[static_cast<std::size_t>(c) + 1]; };

    for (std::size_t r = 0; r < rows.size(); ++r) {
        const bool first = r == 0;
        const bool last = r + 1 == rows.size();
        const QStringList &cells = rows[r];
        p.drawLine(L, y(Y), L, y(Y + kRuleMm));
        p.drawLine(L, y(Y), R, y(Y));
        text(x(kLeftMm), y(Y + 2), cells.value(0));
        for (int c = 1; c < 5; ++c) {
            const int left = columnLeft[static_cast<std::size_t>(c)];
            p.drawLine(left - 1, y(Y), left - 1, y(Y + kRuleMm));
            // The total stands a millimetre lower, in the middle of its closed box.
            const int top = last && (c == 1 || c == 2) ? Y + 3 : Y + 2;
            const QString t = shown(cells, c);
            // Numbers (the results and the total) and "Total:" stand at the
            // right of their column, as on the screen; the rest at the left.
            const bool toTheRight = !first && (c == 2 || (last && c == 1));
            const int at = toTheRight ? columnRight(c) - pad - metrics.horizontalAdvance(t) : left + pad;
            text(at, y(top), t);
        }
        p.drawLine(R, y(Y), R, y(Y + kRuleMm));
        Y += kRowStepMm;
    }
    p.drawLine(L, y(Y + 2), R, y(Y + 2));
    return job.end();
}

} // namespace diagnosis
