#pragma once
// The look every form shares: Arial (Liberation Sans on Linux), the colours
// that mark the mode, and the palette settings the forms use to paint them.
#include "core/RunMode.h"
#include <QColor>
#include <QFont>

class QWidget;

namespace look {

inline const QColor kNavy{0, 0, 128};    // practice
inline const QColor kMaroon{128, 0, 0};  // worksheet mode
inline const QColor kGreen{0, 128, 0};   // diagnosis
inline const QColor kBlue{0, 0, 255};
inline const QColor kYellow{255, 255, 0};
inline const QColor kLime{0, 255, 0};
inline const QColor kRed{255, 0, 0};

// Arial of a height in pixels, as the forms are designed.
QFont arialPixels(int px, bool bold = false, bool italic = false);
// Arial in points, where a size is given in points.
QFont arialPoints(int pt, bool bold = false);

// The colour of the mode: maroon in worksheet mode, navy otherwise.
QColor modeColour(RunMode runMode);

void paintBackground(QWidget *w, const QColor &c);
void setTextColour(QWidget *w, const QColor &c);

} // namespace look
