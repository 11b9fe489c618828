#include "controls/CounterPanel.h"

#include "controls/Look.h"
#include "platform/FormScaling.h"

#include <QLabel>

using namespace look;

CounterPanel::CounterPanel(QWidget *parent, int pc, const QColor &face) : QFrame(parent)
{
    setObjectName(QStringLiteral("DiagPanel1"));
    paintBackground(this, face);
    titleStrip_ = new QFrame(this);
    titleStrip_->setObjectName(QStringLiteral("DiagPanel2"));
    paintBackground(titleStrip_, kGreen);
    title_ = makeLabel(titleStrip_, QStringLiteral("DiagLabel1"), arialPixels(platform::scaled(16, pc), true), Qt::white);
    title_->setAlignment(Qt::AlignCenter);
    const QFont caption = arialPixels(platform::scaled(15, pc), true);
    const QFont value = arialPixels(platform::scaled(18, pc), true);
    leftCaption_ = makeLabel(this, QStringLiteral("DiagLabel2"), caption, kGreen);
    leftValue_ = makeLabel(this, QStringLiteral("DiagLabel3"), value, kNavy);
    rightCaption_ = makeLabel(this, QStringLiteral("DiagLabel4"), caption, kGreen);
    rightValue_ = makeLabel(this, QStringLiteral("DiagLabel5"), value, kNavy);
    for (QLabel *l : {leftCaption_, leftValue_, rightCaption_, rightValue_}) {
        l->setAlignment(Qt::AlignCenter);
        paintBackground(l, kYellow);
    }
    setCaptions(QStringLiteral("Question"), QStringLiteral("Correct"));
    hide();
}

void CounterPanel::layOut(const QRect &area, int M, bool titleRoom)
{
    setGeometry(area);
    const int w = area.width();
    const int half = (w - 3 * M) / 2;
    titleStrip_->setGeometry(0, 0, w, area.height() / 3);
    title_->setGeometry(0, 0, w, titleStrip_->height());
    const int rowTop = titleRoom ? titleStrip_->height() + M / 2 : M / 2;
    const int rowHeight = (area.height() - rowTop) / 2;
    leftCaption_->setGeometry(M, rowTop, half, rowHeight);
    leftValue_->setGeometry(M, rowTop + rowHeight, half, rowHeight);
    rightCaption_->setGeometry(2 * M + half, rowTop, half, rowHeight);
    rightValue_->setGeometry(2 * M + half, rowTop + rowHeight, half, rowHeight);
}

void CounterPanel::showTitle(const QString &title)
{
    title_->setText(title);
    titleStrip_->show();
}

void CounterPanel::hideTitle()
{
    titleStrip_->hide();
}

void CounterPanel::setCaptions(const QString &left, const QString &right)
{
    leftCaption_->setText(left);
    rightCaption_->setText(right);
}

void CounterPanel::setValues(const QString &left, const QString &right)
{
    leftValue_->setText(left);
    rightValue_->setText(right);
    leftValue_->repaint();
    rightValue_->repaint();
}
