#include "diagnosis/ClassOverviewChart.h"

#include "controls/Look.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace diagnosis {
namespace {

// A passed bar in the diagnosis green; on grey paper it prints dark.
const QColor kBar{0, 128, 0};
const QColor kHardBar{128, 0, 0};
const QColor kScaleLine{190, 190, 190};

} // namespace

QString hardestLegend()
{
    return QStringLiteral("Randiga staplar: de test som gruppen har svårast för.");
}

void paintPassChart(QPainter &p, const QRectF &area, const ClassSummary &summary, const std::vector<int> &hardest,
                    const QFont &font, qreal lineWidth)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font);
    const QFontMetricsF m(font, p.device());
    const qreal textHeight = m.height();
    const qreal scaleWidth = m.horizontalAdvance(QStringLiteral("100 %")) + 3 * lineWidth;
    // Room for the share above the highest bar and the test number under each.
    const QRectF plot(area.left() + scaleWidth + 2 * lineWidth, area.top() + textHeight + lineWidth,
                      area.width() - scaleWidth - 3 * lineWidth, area.height() - 2 * textHeight - 3 * lineWidth);
    if (plot.width() <= 0 || plot.height() <= 0) {
        p.restore();
        return;
    }

    // The scale: 0, 25, 50, 75 and 100 per cent, the lines across the plot light; a low
    // chart labels only every other line, so the labels never run into each other.
    const bool everyLine = plot.height() >= textHeight * 5;
    for (int percent = 0; percent <= 100; percent += 25) {
        const qreal y = plot.bottom() - plot.height() * percent / 100.0;
        p.setPen(QPen(percent == 0 ? QColor(Qt::black) : kScaleLine, lineWidth));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        if (!everyLine && percent % 50 != 0)
            continue;
        p.setPen(Qt::black);
        const QString label = QStringLiteral("%1 %").arg(percent);
        p.drawText(QRectF(area.left(), y - textHeight / 2, scaleWidth, textHeight), Qt::AlignRight | Qt::AlignVCenter, label);
    }
    p.setPen(QPen(Qt::black, lineWidth));
    p.drawLine(QPointF(plot.left(), plot.top()), QPointF(plot.left(), plot.bottom()));

    const qreal slotWidth = plot.width() / kSlots;
    const qreal barWidth = std::max<qreal>(lineWidth, slotWidth * 0.64);
    for (const TestSummary &t : summary) {
        if (t.slot < 1)
            continue;
        const qreal left = plot.left() + slotWidth * (t.slot - 1);
        const int percent = qRound(t.sharePassed() * 100);
        const qreal height = plot.height() * percent / 100.0;
        const QRectF bar(left + (slotWidth - barWidth) / 2, plot.bottom() - height, barWidth, height);
        const bool hard = std::find(hardest.begin(), hardest.end(), t.slot) != hardest.end();
        if (height > 0) {
            if (hard) {
                // Striped: white with dark slanting lines a quarter of the bar apart, drawn
                // rather than a brush pattern, whose lines shrink to a grey tint on paper.
                p.fillRect(bar, Qt::white);
                p.save();
                p.setClipRect(bar);
                p.setPen(QPen(kHardBar, lineWidth * 1.5));
                const qreal step = std::max<qreal>(4 * lineWidth, bar.width() / 4);
                for (qreal x = bar.left() - bar.height(); x < bar.right(); x += step)
                    p.drawLine(QPointF(x, bar.bottom()), QPointF(x + bar.height(), bar.top()));
                p.restore();
                p.setPen(QPen(kHardBar, lineWidth * 1.5));
            } else {
                p.fillRect(bar, kBar);
                p.setPen(QPen(Qt::black, lineWidth));
            }
            p.setBrush(Qt::NoBrush);
            p.drawRect(bar);
        }
        p.setPen(Qt::black);
        // The share above the bar, the test number under it.
        const QRectF valueBox(left, bar.top() - textHeight - lineWidth, slotWidth, textHeight);
        p.drawText(valueBox, Qt::AlignHCenter | Qt::AlignBottom, QString::number(percent));
        QFont numberFont = font;
        numberFont.setBold(hard);
        p.setFont(numberFont);
        p.drawText(QRectF(left, plot.bottom() + lineWidth, slotWidth, textHeight), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(t.slot));
        p.setFont(font);
    }
    p.restore();
}

PassChart::PassChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PassChart"));
    setAccessibleName(QStringLiteral("Andel godkända per test"));
    setAutoFillBackground(true);
    look::paintBackground(this, Qt::white);
    for (int slot = 1; slot <= kSlots; ++slot)
        summary_[static_cast<std::size_t>(slot - 1)].slot = slot;
}

void PassChart::setSummary(const ClassSummary &summary, const std::vector<int> &hardest)
{
    summary_ = summary;
    hardest_ = hardest;
    // A screen reader hears the chart's numbers, as a sighted teacher sees them.
    QStringList parts;
    for (const TestSummary &t : summary_)
        parts << QStringLiteral("test %1: %2").arg(t.slot).arg(percentText(t.sharePassed()));
    setAccessibleDescription(QStringLiteral("Andel godkända, ") + parts.join(QStringLiteral(", ")) + QLatin1Char('.'));
    update();
}

std::array<int, kSlots> PassChart::barPercents() const
{
    std::array<int, kSlots> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = qRound(summary_[i].sharePassed() * 100);
    return out;
}

QSize PassChart::minimumSizeHint() const
{
    const QFontMetrics m(font());
    return {m.horizontalAdvance(QStringLiteral("100 %")) + kSlots * m.horizontalAdvance(QStringLiteral("100")),
            m.height() * 6};
}

void PassChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintPassChart(p, QRectF(rect()).adjusted(4, 4, -6, -4), summary_, hardest_, font());
}

} // namespace diagnosis
