#pragma once
// What an item of a fill-in exercise must hold in its layout. Layout 1 puts
// the answer line first (`answer-line#help1#help2#&alt…`), layout 2 a model
// line before it (`model-line#answer-line#help1#help2#&alt…`); which layout a
// program uses is the catalogue's (core/Catalogue.h).
#include <QString>

namespace layouts {

// Why a fill-in item (its plain, unscrambled line) cannot be shown in its
// layout: the answer line is missing, its gaps do not open and close in turn,
// or it has other than one or two gaps. Empty when the item can be shown.
// `vistra-data check` reports the same faults that make a form skip the item.
QString fillInItemFault(const QString &plainLine, int layout);
// The fields of an item line before its first alternative ("&" field): the
// model line, the answer line and the help texts of a fill-in item.
int plainFieldCount(const QStringList &fields);

} // namespace layouts
