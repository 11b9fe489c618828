#pragma once
// The screen as layout code sees it. Every form reads its size here and
// nowhere else, so `--window WxH` and the tests can stand in for a screen.
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// The rectangle forms fill: the override when one is set, else the primary screen.
QRect screenGeometry();
inline QSize screenSize() { return screenGeometry().size(); }

// The part of a screen that forms lay their design out on: the largest area
// of the design's 4:3 shape, centred, in the screen's own coordinates. It is
// the whole screen at 640×480, 800×600 or 1024×768; a wide screen has bands
// at its sides, a 5:4 screen above and below. Scaling by its width is scaling
// by the smaller of width/640 and height/480.
QRect designRect(const QSize &screen);
inline QRect designRect() { return designRect(screenSize()); }

// Treat a window of this size as the screen (empty size: back to the real screen).
void setScreenOverride(const QSize &size);
bool hasScreenOverride();

// The screen's top left corner in global coordinates: with an override, the
// main window's, as that window stands for the screen.
QPoint screenOrigin();
void setScreenWindow(QWidget *window);

// Shows a form over the whole screen, borderless, by its own geometry, so it
// fills the screen even where no window manager honours full-screen requests.
// With a screen override it becomes an ordinary window of the override size.
void showAsScreen(QWidget *form);

} // namespace platform
