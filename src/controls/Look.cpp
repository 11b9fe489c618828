#include "controls/Look.h"

#include "platform/Screen.h"

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>

#include <cmath>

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

QPalette programPalette()
{
    const QColor face = kFace;
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    QPalette p;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, face);
        p.setColor(group, QPalette::WindowText, black);
        p.setColor(group, QPalette::Base, white);
        p.setColor(group, QPalette::AlternateBase, QColor(245, 245, 245));
        p.setColor(group, QPalette::Text, black);
        p.setColor(group, QPalette::Button, face);
        p.setColor(group, QPalette::ButtonText, black);
        p.setColor(group, QPalette::BrightText, white);
        p.setColor(group, QPalette::Light, white);
        p.setColor(group, QPalette::Midlight, QColor(227, 227, 227));
        p.setColor(group, QPalette::Mid, QColor(160, 160, 160));
        p.setColor(group, QPalette::Dark, QColor(105, 105, 105));
        p.setColor(group, QPalette::Shadow, QColor(64, 64, 64));
        // Navy as the program's own bars; white on it is 16:1.
        p.setColor(group, QPalette::Highlight, kNavy);
        p.setColor(group, QPalette::HighlightedText, white);
        p.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 220));
        p.setColor(group, QPalette::ToolTipText, black);
        p.setColor(group, QPalette::PlaceholderText, QColor(95, 95, 95));
        p.setColor(group, QPalette::Link, QColor(0, 0, 204));
        p.setColor(group, QPalette::LinkVisited, QColor(85, 26, 139));
    }
    // A control that takes no input is greyed, yet still readable.
    const QColor greyed(109, 109, 109);
    p.setColor(QPalette::Disabled, QPalette::Window, face);
    p.setColor(QPalette::Disabled, QPalette::Base, face);
    p.setColor(QPalette::Disabled, QPalette::AlternateBase, face);
    p.setColor(QPalette::Disabled, QPalette::Button, face);
    p.setColor(QPalette::Disabled, QPalette::WindowText, greyed);
    p.setColor(QPalette::Disabled, QPalette::Text, greyed);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, greyed);
    p.setColor(QPalette::Disabled, QPalette::PlaceholderText, greyed);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return p;
}

void applyProgramLook()
{
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    // After the style: setting a style hands the application the style's own
    // palette, or the desktop theme's.
    QApplication::setPalette(programPalette());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &c) {
        auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QLabel *makeLiveLine(QWidget *parent, const QString &name)
{
    auto *line = new QLabel(parent);
    line->setObjectName(name);
    // Shown, or no screen reader finds it; a pixel, so nobody else does.
    line->setGeometry(0, 0, 1, 1);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setFocusPolicy(Qt::NoFocus);
    line->setAccessibleDescription(QStringLiteral("Rätt eller fel"));
    line->show();
    return line;
}

void announce(QLabel *line, const QString &text)
{
    // The name alone: a text would leave a dot of it on the form.
    line->setAccessibleName(text);
    QAccessibleEvent changed(line, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    // An alert is read out at once, wherever the focus is.
    QAccessibleEvent alert(line, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void announceVerdict(QWidget *form, bool right, const QString &rightAnswer)
{
    const QString name = QStringLiteral("VerdictLine");
    QLabel *line = form->findChild<QLabel *>(name);
    if (!line)
        line = makeLiveLine(form, name);
    QString text = right ? QStringLiteral("Rätt.") : QStringLiteral("Fel.");
    if (!right && !rightAnswer.isEmpty())
        text += QStringLiteral(" Rätt svar: ") + rightAnswer;
    announce(line, text);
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
