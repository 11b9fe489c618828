#pragma once
// The worksheet lines of a fill-in item: what the question sheet and the
// answer key print for it.
#include "engines/FillInSeries.h"

#include <QStringList>

struct ProgramState;

namespace engines {

// The worksheet lines of an item: prefix + text for both lists, the answers
// blanked out in the question list. `byComputer` is the "&Klart" way.
struct WorksheetLines
{
    QStringList questions;
    QStringList answers;
};
WorksheetLines fillInWorksheetLines(ProgramState &s, const FillInItem &item, const QString &prefix, bool byComputer);

} // namespace engines
