#pragma once
class QWidget;

namespace platform {

// Scales the positions, sizes and fonts of every control below `form` by
// percent/100, as the forms do when the screen is not the design size. The
// form itself keeps its geometry.
void scaleChildren(QWidget *form, int percent);

// percent/100 of v, rounded to the nearest pixel.
int scaled(int v, int percent);

} // namespace platform
