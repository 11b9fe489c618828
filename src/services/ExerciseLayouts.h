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

// Why a fill-in item (its plain, unscrambled line) cannot be shown in its
// layout: the answer line is missing, its gaps do not open and close in turn,
// or it has other than one or two gaps. Empty when the item can be shown.
// `vistra-data check` reports the same faults that make a form skip the item.
QString fillInItemFault(const QString &plainLine, int layout);
// The fields of an item line before its first alternative ("&" field): the
// model line, the answer line and the help texts of a fill-in item.
int plainFieldCount(const QStringList &fields);

} // namespace layouts
