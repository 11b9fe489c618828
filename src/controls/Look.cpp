#include "controls/Look.h"

#include "platform/Screen.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace look {

QFont arialPixels(int px, bool bold, bool italic)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QFont arialPoints(int pt, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(pt);
    f.setBold(bold);
    return f;
}

QFont typewriterPixels(int px)
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(px);
    return f;
}

QColor modeColour(RunMode runMode)
{
    return isWorksheet(runMode) ? kMaroon : kNavy;
}

void paintBackground(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void setTextColour(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}

QString barButtonStyle(int ring)
{
    return QStringLiteral("QPushButton { background: #f0f0f0; color: black; border: %1px solid #f0f0f0; border-radius: 4px; }"
                          "QPushButton:disabled { color: #a0a0a0; }"
                          "QPushButton:focus { background: #ffff80; border: %1px solid #ffd700; }")
        .arg(ring);
}

QPixmap lampGlyph(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(80, 80, 80), 1));
    p.setBrush(QColor(255, 230, 60)); // the glass, lit
    p.drawEllipse(QRectF(size * 0.18, size * 0.04, size * 0.64, size * 0.62));
    p.setBrush(QColor(150, 150, 150)); // the base
    p.drawRect(QRectF(size * 0.36, size * 0.66, size * 0.28, size * 0.26));
    return pm;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QFont &font, const QColor &colour)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(font);
    setTextColour(l, colour);
    return l;
}

QFrame *makePanel(QWidget *parent, const QString &name, const QColor &colour)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    paintBackground(f, colour);
    return f;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, const QFont &font, bool autoDefault)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(font);
    b->setAutoDefault(autoDefault);
    return b;
}

QFrame *raisedPanel(QWidget *parent, const QString &name, const QColor &colour, int lineWidth)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameStyle(QFrame::Panel | QFrame::Raised);
    f->setLineWidth(lineWidth);
    paintBackground(f, colour);
    return f;
}

namespace {

class EscapeCancels : public QObject
{
public:
    EscapeCancels(QWidget *window, std::function<void()> cancel) : QObject(window), cancel_(std::move(cancel)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
            cancel_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> cancel_;
};

} // namespace

void cancelOnEscape(QWidget *window, std::function<void()> cancel)
{
    auto *filter = new EscapeCancels(window, std::move(cancel));
    window->installEventFilter(filter);
    for (QWidget *w : window->findChildren<QWidget *>())
        w->installEventFilter(filter);
}

RoundedBox::RoundedBox(QWidget *parent, const QColor &colour, bool ellipse)
    : QWidget(parent), colour_(colour), ellipse_(ellipse)
{
}

void RoundedBox::setColour(const QColor &c)
{
    colour_ = c;
    update();
}

void RoundedBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(colour_);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (ellipse_)
        p.drawEllipse(r);
    else
        p.drawRoundedRect(r, std::min(16.0, height() / 4.0), std::min(16.0, height() / 4.0));
}

QWidget *fullScreenStage(QWidget *form)
{
    const QSize screen = platform::screenSize();
    form->setGeometry(QRect(platform::screenOrigin(), screen));
    paintBackground(form, form->palette().color(QPalette::Button));
    auto *stage = new QWidget(form);
    stage->setObjectName(QStringLiteral("Stage"));
    stage->setGeometry(platform::designRect(screen));
    return stage;
}

} // namespace look
