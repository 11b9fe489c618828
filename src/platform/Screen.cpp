/*
 * Answers the screen's size and origin for layout code. An override size, once set, replaces the
 * primary screen, and the registered window gives the origin. designRect centres the largest 4:3
 * area in a size, and showAsScreen fills the screen borderless or, under an override, shows a
 * plain window.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace platform {
namespace {
QSize g_override;
QWidget *g_screenWindow = nullptr;
}

QPoint screenOrigin()
{
    if (g_override.isValid())
        return g_screenWindow ? g_screenWindow->geometry().topLeft() : QPoint(0, 0);
    return screenGeometry().topLeft();
}

void setScreenWindow(QWidget *window) { g_screenWindow = window; }

QRect screenGeometry()
{
    if (g_override.isValid())
        return QRect(QPoint(0, 0), g_override);
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->geometry();
    return QRect(0, 0, 1024, 768);
}

QRect designRect(const QSize &screen)
{
    // For 1920×1080: w = min(1920, 1440) = 1440 and h = min(1080, 1440) = 1080, so the rectangle
    // starts at x 240 with bands of 240 at each side.
    const int w = std::min(screen.width(), screen.height() * 4 / 3);
    const int h = std::min(screen.height(), screen.width() * 3 / 4);
    return QRect((screen.width() - w) / 2, (screen.height() - h) / 2, w, h);
}

void setScreenOverride(const QSize &size) { g_override = size; }
bool hasScreenOverride() { return g_override.isValid(); }

void showAsScreen(QWidget *form)
{
    const QRect r = screenGeometry();
    if (hasScreenOverride()) {
        form->setFixedSize(r.size());
        form->show();
        return;
    }
    form->setWindowFlag(Qt::FramelessWindowHint, true);
    form->setGeometry(r);
    form->showFullScreen();
    // Without a window manager (a kiosk session) nothing else gives the
    // borderless window the keyboard.
    form->activateWindow();
}

} // namespace platform
