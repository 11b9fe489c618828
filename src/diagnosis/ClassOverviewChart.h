#pragma once
// The bar chart of the class overview: the share of the group that passed
// each test. Each bar carries its number, and the hardest tests are striped
// rather than solid, so the chart reads on a black-and-white printout as well
// as on the screen. The window and the printout draw it with the same code.
#include "diagnosis/ClassOverview.h"

#include <QFont>
#include <QWidget>

class QPainter;

namespace diagnosis {

// Draws the chart into `area`: a scale of 0 to 100 per cent at the left, a bar per test
// with its share above it and its number below, the hardest tests striped.
// `lineWidth` is the width of a thin line in the painter's units.
void paintPassChart(QPainter &p, const QRectF &area, const ClassSummary &summary, const std::vector<int> &hardest,
                    const QFont &font, qreal lineWidth = 1.0);

// The line under the chart that says what the stripes mean.
QString hardestLegend();

class PassChart : public QWidget
{
    Q_OBJECT
public:
    explicit PassChart(QWidget *parent = nullptr);

    void setSummary(const ClassSummary &summary, const std::vector<int> &hardest);
    // What each bar shows, per cent of the group passed, by slot [slot - 1].
    std::array<int, kSlots> barPercents() const;
    const std::vector<int> &hardest() const { return hardest_; }

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    ClassSummary summary_{};
    std::vector<int> hardest_;
};

} // namespace diagnosis
