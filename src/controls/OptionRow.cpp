#include "controls/OptionRow.h"

#include "controls/Look.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

const QColor kOptionGreen(0, 255, 128);

} // namespace

OptionButton::OptionButton(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setLineWidth(2);
    setLit(false);
    look::setTextColour(this, look::kMaroon);
}

void OptionButton::setLit(bool lit)
{
    lit_ = lit;
    setFrameStyle(QFrame::Panel | (lit ? QFrame::Sunken : QFrame::Raised));
    look::paintBackground(this, lit ? look::kYellow : kOptionGreen);
}

void OptionButton::enterEvent(QEnterEvent *e)
{
    QLabel::enterEvent(e);
    emit entered();
}

void OptionButton::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        emit leftClicked();
    else if (e->button() == Qt::RightButton)
        emit rightClicked();
}

OptionRow::OptionRow(QWidget *parent, int buttons, const QString &prefix, int firstNumber) : QFrame(parent)
{
    for (int i = 0; i < buttons; ++i) {
        auto *b = new OptionButton(this);
        b->setObjectName(prefix + QString::number(firstNumber + i));
        b->hide();
        const int option = i + 1;
        connect(b, &OptionButton::entered, this, [this, option] {
            if (!isEnabled())
                return;
            light(option);
            emit hovered(option);
        });
        connect(b, &OptionButton::leftClicked, this, [this, option] {
            if (isEnabled())
                emit chosen(option);
        });
        connect(b, &OptionButton::rightClicked, this, &OptionRow::pauseAsked);
        buttons_.push_back(b);
    }
}

void OptionRow::setOptions(const QStringList &texts, const QFont &font, int pad, int gap, int twoRowsFrom, int maxWidth)
{
    count_ = std::min<int>(int(texts.size()), int(buttons_.size()));
    // The width of a row of options first .. last - 1 in `f`.
    auto rowWidth = [&](const QFont &f, int first, int last) {
        const QFontMetrics fm(f);
        int w = gap;
        for (int i = first; i < last; ++i)
            w += fm.horizontalAdvance(texts[i]) + pad + gap;
        return w;
    };
    QFont f = font;
    bool twoRows = twoRowsFrom > 0 && count_ >= twoRowsFrom;
    auto widest = [&] {
        const int firstRow = twoRows ? (count_ + 1) / 2 : count_;
        return std::max(rowWidth(f, 0, firstRow), rowWidth(f, firstRow, count_));
    };
    if (maxWidth > 0) {
        if (!twoRows && count_ > 1 && widest() > maxWidth)
            twoRows = true;
        while (widest() > maxWidth && f.pixelSize() > 8)
            f.setPixelSize(f.pixelSize() - 1);
    }
    const QFontMetrics fm(f);
    const int height = fm.height() + pad / 2 + 4;
    const int firstRow = twoRows ? (count_ + 1) / 2 : count_;
    int x = gap, y = gap, right = 0;
    for (int i = 0; i < int(buttons_.size()); ++i) {
        OptionButton *b = buttons_[static_cast<std::size_t>(i)];
        if (i >= count_) {
            b->hide();
            b->clear();
            continue;
        }
        if (i == firstRow) { // the second row
            x = gap;
            y += height + gap;
        }
        b->setFont(f);
        b->setText(texts[i]);
        const int w = fm.horizontalAdvance(texts[i]) + pad;
        b->setGeometry(x, y, w, height);
        b->setLit(false);
        b->show();
        x += w + gap;
        right = std::max(right, x);
    }
    resize(std::max(right, gap), y + height + gap);
}

QString OptionRow::text(int option) const
{
    return option >= 1 && option <= count_ ? buttons_[static_cast<std::size_t>(option - 1)]->text() : QString();
}

void OptionRow::light(int option)
{
    for (int i = 0; i < count_; ++i)
        buttons_[static_cast<std::size_t>(i)]->setLit(i + 1 == option);
}

void OptionRow::setCaptionColour(const QColor &c)
{
    for (OptionButton *b : buttons_)
        look::setTextColour(b, c);
}

int OptionRow::optionForKey(const QKeyEvent *k) const
{
    const QString t = k->text();
    if (t.size() != 1 || !t[0].isDigit())
        return 0;
    const int n = t[0].digitValue();
    return n >= 1 && n <= count_ && buttons_[static_cast<std::size_t>(n - 1)]->isVisible() ? n : 0;
}
