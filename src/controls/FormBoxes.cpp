#include "controls/FormBoxes.h"

#include "services/TextLayout.h"

#include <QFontMetrics>
#include <algorithm>
#include <QFrame>
#include <QLabel>

namespace look {

namespace {

QFrame *namedPanel(QWidget *parent, const QString &name, const QColor &colour)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    paintBackground(f, colour);
    return f;
}

} // namespace

HeadingBox HeadingBox::create(QWidget *parent)
{
    HeadingBox h;
    h.outer = new RoundedBox(parent, kYellow);
    h.outer->setObjectName(QStringLiteral("OverskriftYtterShape"));
    h.inner = new RoundedBox(parent, kNavy);
    h.inner->setObjectName(QStringLiteral("OverskriftInnerShape"));
    h.line1 = makeLabel(parent, QStringLiteral("Overs1Label"), arialPoints(30, true), kYellow);
    h.line2 = makeLabel(parent, QStringLiteral("Overs2Label"), arialPoints(20, true), kYellow);
    h.line3 = makeLabel(parent, QStringLiteral("Overs3Label"), arialPoints(18, true), kYellow);
    for (QLabel *l : {h.line1, h.line2, h.line3})
        l->setAlignment(Qt::AlignCenter);
    return h;
}

void HeadingBox::place(const QRect &outerRect)
{
    outer->setGeometry(outerRect);
    inner->setGeometry(outerRect.adjusted(6, 6, -6, -6));
}

void HeadingBox::draw(const QString &t1, const QString &t2, const QString &t3, int M)
{
    const QRect I = inner->geometry();
    const int n = int(!t1.isEmpty()) + int(!t2.isEmpty()) + int(!t3.isEmpty());
    // The sizes are the design's, for the box's height on a screen 480
    // pixels high; a larger screen has a larger box and larger letters.
    constexpr int kDesignInnerHeight = 480 / 48 * 8 - 12;
    const double grow = std::max(1.0, double(I.height()) / kDesignInnerHeight);
    auto fit = [&](QLabel *l, int designPt, int minPt, int widthLimit) {
        QFont f = arialPoints(int(designPt * grow + 0.5), true);
        while (services::textWidth(f, l->text()) > widthLimit && f.pointSize() > minPt)
            f.setPointSize(f.pointSize() - 1);
        l->setFont(f);
        l->adjustSize();
    };
    line1->setText(t1);
    line2->setText(t2);
    line3->setText(t3);
    line2->setVisible(n >= 2);
    line3->setVisible(n >= 3);
    const int limit = I.width() - 2 * M;
    if (n <= 1) {
        fit(line1, 30, 10, limit);
    } else {
        fit(line1, 20, 10, limit);
        fit(line2, 20, 10, limit);
        const int pt = std::min(line1->font().pointSize(), line2->font().pointSize());
        QFont f = arialPoints(pt, true);
        line1->setFont(f);
        line1->adjustSize();
        while (I.top() + (I.height() - 2 * line1->height()) / 3 < 3 * M / 2 && f.pointSize() > 1) {
            f.setPointSize(f.pointSize() - 1);
            line1->setFont(f);
            line1->adjustSize();
        }
        line2->setFont(f);
        line2->adjustSize();
        if (n == 3) {
            QFont f3 = arialPoints(std::max(8, f.pointSize() - 2), true);
            line3->setFont(f3);
            line3->adjustSize();
            while ((services::textWidth(f3, t3) > limit || I.height() - 2 * line1->height() < line3->height())
                   && f3.pointSize() > 8) {
                f3.setPointSize(f3.pointSize() - 1);
                line3->setFont(f3);
                line3->adjustSize();
            }
        }
    }
    const int h = line1->height();
    for (QLabel *l : {line1, line2, line3})
        l->setGeometry(I.left() + M / 2, l->y(), I.width() - M, l->height());
    if (n <= 1) {
        line1->move(line1->x(), I.top() + (I.height() - h) / 2);
    } else if (n == 2) {
        const int g = I.height() - 2 * h;
        line1->move(line1->x(), I.top() + g / 3);
        line2->move(line2->x(), I.top() + 2 * g / 3 + h);
    } else {
        const int g = I.height() - 2 * h - line3->height();
        line1->move(line1->x(), I.top() + g / 4);
        line2->move(line2->x(), I.top() + 2 * g / 4 + 3 * h / 4);
        line3->move(line3->x(), line2->y() + line2->height());
    }
    for (QLabel *l : {line1, line2, line3})
        l->raise();
}

PraiseBox PraiseBox::create(QWidget *parent)
{
    PraiseBox p;
    p.panel = namedPanel(parent, QStringLiteral("LovordPanel"), kBlue);
    p.outer = namedPanel(p.panel, QStringLiteral("LovordYttershape"), kBlue);
    p.inner = namedPanel(p.outer, QStringLiteral("lovordinnershape"), kYellow);
    p.label = makeLabel(p.inner, QStringLiteral("LovordLabel1"), arialPoints(30, true), kNavy);
    p.label->setAlignment(Qt::AlignCenter);
    p.panel->hide();
    return p;
}

void PraiseBox::show(const QStringList &words, int M)
{
    outer->setGeometry(0, 0, panel->width(), panel->height());
    inner->setGeometry(M / 2, M / 2, panel->width() - M, panel->height() - M);
    const QString text = words.join(QLatin1Char(' ')).trimmed();
    label->setText(text);
    QFont f = arialPoints(30, true);
    auto fits = [&] {
        const QFontMetrics fm(f);
        return fm.horizontalAdvance(text) <= inner->width() - M && fm.height() <= inner->height() - M / 2;
    };
    while (!fits() && f.pointSize() > 10)
        f.setPointSize(f.pointSize() - 1);
    label->setFont(f);
    label->setGeometry(0, 0, inner->width(), inner->height());
    panel->show();
    panel->raise();
}

PicturePanel PicturePanel::create(QWidget *parent)
{
    PicturePanel p;
    p.panel = namedPanel(parent, QStringLiteral("BildPanelen"), parent->palette().color(QPalette::Button));
    p.image = new QLabel(p.panel);
    p.image->setObjectName(QStringLiteral("Image1"));
    p.image->setAlignment(Qt::AlignCenter);
    p.panel->hide();
    return p;
}

WorksheetBox WorksheetBox::create(QWidget *parent)
{
    WorksheetBox b;
    b.panel = new QWidget(parent);
    b.panel->setObjectName(QStringLiteral("SkrivutOverskriftPanel"));
    auto *outer = new RoundedBox(b.panel, kYellow);
    outer->setObjectName(QStringLiteral("SkrivutOverskriftShape1"));
    auto *inner = new RoundedBox(b.panel, kMaroon);
    inner->setObjectName(QStringLiteral("SkrivutOverskriftShape2"));
    b.label = makeLabel(b.panel, QStringLiteral("SkrivutOverskriftLabel"), arialPixels(32, true), kYellow);
    b.label->setText(QStringLiteral("Utskrifter"));
    b.label->setAlignment(Qt::AlignCenter);
    b.panel->hide();
    return b;
}

void WorksheetBox::draw(bool show, const QRect &rect)
{
    panel->setVisible(show);
    if (!show)
        return;
    panel->setGeometry(rect);
    const QRect r(QPoint(0, 0), rect.size());
    auto *outer = panel->findChild<QWidget *>(QStringLiteral("SkrivutOverskriftShape1"));
    auto *inner = panel->findChild<QWidget *>(QStringLiteral("SkrivutOverskriftShape2"));
    outer->setGeometry(r);
    inner->setGeometry(r.adjusted(6, 6, -6, -6));
    label->setGeometry(inner->geometry());
    label->raise();
}

} // namespace look
