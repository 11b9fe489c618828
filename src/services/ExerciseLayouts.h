#pragma once
// Which item layout each exercise's data file uses, by program number: the
// digits that end the file's base name (31021 for "BRL31021.DAT", 14 for
// "BRLDI14.DAT", 114 for "BROVN114.DAT").
#include <QString>

namespace layouts {

// The program number of a data file name; 0 when its base name ends in no digit.
int programNumberOf(const QString &fileName);

// The fill-in layout of a program: 1 (answer line first), 2 (model line,
// then answer line), or 0 when the program is no fill-in exercise.
int fillInLayout(int programNumber);

} // namespace layouts
