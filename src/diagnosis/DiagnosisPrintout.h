#pragma once
// A pupil's protocol on one A4 page: a title line and the grid as a ruled
// table, exactly the texts the protocol shows.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class QWidget;

namespace diagnosis {

// `rows`: the grid's rows of cell texts, the header first and the total last;
// `columnPercents`: the left edges of columns 1..4 in percent of the printed
// width. Asks for the printer first; false when nothing was printed.
bool printDiagnosis(QWidget *dialogParent, const QString &pupilName, const std::vector<QStringList> &rows,
                    const std::array<int, 4> &columnPercents);

} // namespace diagnosis
