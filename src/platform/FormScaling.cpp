#include "platform/FormScaling.h"

#include <QWidget>
#include <cmath>

namespace platform {

int scaled(int v, int percent)
{
    return static_cast<int>(std::lround(static_cast<double>(v) * percent / 100.0));
}

void scaleChildren(QWidget *form, int percent)
{
    if (percent == 100)
        return;
    const auto children = form->findChildren<QWidget *>();
    for (QWidget *w : children) {
        if (w->isWindow())
            continue;
        const QRect g = w->geometry();
        w->setGeometry(scaled(g.x(), percent), scaled(g.y(), percent),
                       scaled(g.width(), percent), scaled(g.height(), percent));
        // Only fonts set on the control itself: inherited ones follow their parent.
        if (w->testAttribute(Qt::WA_SetFont)) {
            QFont f = w->font();
            if (f.pixelSize() > 0)
                f.setPixelSize(std::max(1, scaled(f.pixelSize(), percent)));
            else
                f.setPointSizeF(std::max(1.0, std::round(f.pointSizeF() * percent / 100.0)));
            w->setFont(f);
        }
    }
}

} // namespace platform
