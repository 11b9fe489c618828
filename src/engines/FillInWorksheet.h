#pragma once
// The worksheet lines of a fill-in item: what the question sheet and the
// answer key print for it.
#include "engines/FillInSeries.h"

#include <QStringList>

namespace engines {

// The worksheet lines of an item: prefix + text for both lists, the answers
// blanked out in the question list. `byComputer` is the "&Klart" way.
//
// The item's number (`prefix`) stands once, on its first line; every further
// line starts under the text with seven blanks. The lines are broken where
// they print: each line of either list fits the sheet in the printer's type,
// with its blanks as long as they print. A model line's marked words are
// bold runs (worksheets::boldRun); the answer key keeps its answers in angle
// brackets, an empty answer ("no article") as a dash, as the screen shows it.
struct WorksheetLines
{
    QStringList questions;
    QStringList answers;
};
WorksheetLines fillInWorksheetLines(const FillInItem &item, const QString &prefix, bool byComputer);

} // namespace engines
