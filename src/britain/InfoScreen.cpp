#include "britain/InfoScreen.h"

#include "controls/Look.h"
#include "core/ProgramState.h"
#include "platform/Messages.h"
#include "services/DataFiles.h"
#include "services/FileLocation.h"
#include "services/PictureFiles.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <algorithm>

namespace britain {

CaptionPanel::CaptionPanel(QWidget *parent, const QString &name, const QString &caption, const QFont &font)
    : QFrame(parent), caption_(caption)
{
    setObjectName(name);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    look::paintBackground(this, look::kBlue);
    look::setTextColour(this, look::kYellow);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
}

void CaptionPanel::fitCaption(int margin)
{
    const QFontMetrics fm(font());
    QString shown = caption_;
    shown.remove(QLatin1Char('&'));
    const int frame = 2 * frameWidth();
    resize(fm.horizontalAdvance(shown) + 4 * margin + frame, fm.height() + margin + frame);
}

void CaptionPanel::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    QPainter p(this);
    // Sunk a pixel while the mouse holds it down, as a button would be.
    const QRect r = contentsRect().translated(pressed_ ? QPoint(1, 1) : QPoint());
    style()->drawItemText(&p, r, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), true, caption_,
                          QPalette::WindowText);
}

void CaptionPanel::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return QFrame::mousePressEvent(e);
    pressed_ = true;
    setFrameShadow(QFrame::Sunken);
    update();
}

void CaptionPanel::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return QFrame::mouseReleaseEvent(e);
    const bool wasPressed = pressed_;
    pressed_ = false;
    setFrameShadow(QFrame::Raised);
    update();
    // A click is a press and a release on the panel; a release elsewhere cancels.
    if (wasPressed && rect().contains(e->position().toPoint()))
        emit clicked();
}

bool showPicture(const ProgramState &s, const QString &file, QLabel *image)
{
    const QString path = files::locate(s, QStringLiteral("BILD"), file);
    const QImage picture = path.isEmpty() ? QImage() : services::loadPicture(path);
    if (picture.isNull()) {
        image->clear();
        image->resize(0, 0);
        platform::messages().information(
            services::fileMessage(s, QStringLiteral("BILD"), file));
        return false;
    }
    image->setPixmap(QPixmap::fromImage(picture));
    image->resize(picture.size());
    return true;
}

namespace {

class CloseKeys : public QObject
{
public:
    CloseKeys(QWidget *form, std::function<void()> close) : QObject(form), close_(std::move(close)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        const bool escape = k->key() == Qt::Key_Escape;
        const bool altA = k->key() == Qt::Key_A && (k->modifiers() & Qt::AltModifier);
        if (!escape && !altA)
            return false;
        close_();
        return true;
    }

private:
    std::function<void()> close_;
};

} // namespace

void closeOnEscapeOrAltA(QWidget *form, std::function<void()> close)
{
    auto *filter = new CloseKeys(form, std::move(close));
    form->installEventFilter(filter);
    for (QWidget *w : form->findChildren<QWidget *>())
        w->installEventFilter(filter);
}

int typePercent(const ProgramState &s)
{
    return std::max<int>(100, s.scalePercent);
}

} // namespace britain
