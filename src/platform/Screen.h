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
