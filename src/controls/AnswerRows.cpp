#include "controls/AnswerRows.h"

#include "controls/Look.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

const QColor kAqua{0, 255, 255};

QFrame *raised(QWidget *parent, const QString &name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameStyle(QFrame::Panel | QFrame::Raised);
    f->setLineWidth(2);
    f->setAutoFillBackground(true);
    f->setMouseTracking(true);
    return f;
}

} // namespace

AnswerRows::AnswerRows(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AnswerRows"));
    for (int i = 0; i < kRows; ++i) {
        const int row = i + 1;
        numbers_[std::size_t(i)] = raised(this, QStringLiteral("NrPanel%1").arg(row));
        numberLabels_[std::size_t(i)] = look::makeLabel(numbers_[std::size_t(i)], QStringLiteral("NrLabel%1").arg(row),
                                                        look::arialPixels(19, true), look::kNavy);
        numberLabels_[std::size_t(i)]->setText(QString::number(row));
        numberLabels_[std::size_t(i)]->setAlignment(Qt::AlignCenter);
        panels_[std::size_t(i)] = raised(this, QStringLiteral("AlternativPanel%1").arg(row));
        labels_[std::size_t(i)] = look::makeLabel(panels_[std::size_t(i)], QStringLiteral("AltLabel%1").arg(row),
                                                  look::arialPixels(19, true), look::kNavy);
        for (QWidget *w : {static_cast<QWidget *>(numbers_[std::size_t(i)]), static_cast<QWidget *>(numberLabels_[std::size_t(i)]),
                           static_cast<QWidget *>(panels_[std::size_t(i)]), static_cast<QWidget *>(labels_[std::size_t(i)])}) {
            w->installEventFilter(this);
            w->setMouseTracking(true);
            w->setCursor(Qt::PointingHandCursor);
        }
    }
    light(0);
}

void AnswerRows::layOut(int left, int top, int rowHeight, int rowGap, int textWidth)
{
    const int width = rowHeight + rowGap + textWidth;
    setGeometry(left, top, width, kRows * rowHeight + (kRows - 1) * rowGap);
    for (int i = 0; i < kRows; ++i) {
        const int y = i * (rowHeight + rowGap);
        numbers_[std::size_t(i)]->setGeometry(0, y, rowHeight, rowHeight);
        numberLabels_[std::size_t(i)]->setGeometry(0, 0, rowHeight, rowHeight);
        numberLabels_[std::size_t(i)]->setFont(look::arialPixels(std::max(12, rowHeight / 2), true));
        panels_[std::size_t(i)]->setGeometry(rowHeight + rowGap, y, textWidth, rowHeight);
        labels_[std::size_t(i)]->setGeometry(rowHeight / 3, 0, textWidth - rowHeight / 3, rowHeight);
    }
}

void AnswerRows::setAnswers(const QStringList &texts, const QFont &largest)
{
    count_ = int(std::min<qsizetype>(texts.size(), kRows));
    // The label starts a third of a row's height into its panel; as much stays free at its end.
    const int room = labels_[0]->width() - labels_[0]->x();
    QFont font = largest;
    const auto widest = [&] {
        const QFontMetrics fm(font);
        int w = 0;
        for (int i = 0; i < count_; ++i)
            w = std::max(w, fm.horizontalAdvance(texts[i]));
        return w;
    };
    while (widest() > room && font.pointSize() > 8)
        font.setPointSize(font.pointSize() - 1);
    for (int i = 0; i < kRows; ++i) {
        const bool shown = i < count_;
        labels_[std::size_t(i)]->setFont(font);
        labels_[std::size_t(i)]->setText(shown ? texts[i] : QString());
        numbers_[std::size_t(i)]->setVisible(shown);
        panels_[std::size_t(i)]->setVisible(shown);
    }
    following_ = true;
    light(0);
}

QString AnswerRows::text(int row) const
{
    return row >= 1 && row <= count_ ? labels_[std::size_t(row - 1)]->text() : QString();
}

void AnswerRows::setChoosable(bool on)
{
    choosable_ = on;
    if (!on && following_)
        light(0);
}

void AnswerRows::showRight(int row)
{
    following_ = false;
    light(row);
}

int AnswerRows::rowForKey(const QKeyEvent *k) const
{
    const int row = k->key() - Qt::Key_0;
    return row >= 1 && row <= count_ ? row : 0;
}

int AnswerRows::rowOf(QObject *o) const
{
    for (int i = 0; i < kRows; ++i)
        if (o == numbers_[std::size_t(i)] || o == numberLabels_[std::size_t(i)] || o == panels_[std::size_t(i)]
            || o == labels_[std::size_t(i)])
            return i + 1;
    return 0;
}

void AnswerRows::light(int row)
{
    lit_ = row;
    for (int i = 0; i < kRows; ++i) {
        const QColor c = i + 1 == row ? kAqua : palette().color(QPalette::Button);
        look::paintBackground(numbers_[std::size_t(i)], c);
        look::paintBackground(panels_[std::size_t(i)], c);
    }
}

bool AnswerRows::eventFilter(QObject *watched, QEvent *e)
{
    const int row = rowOf(watched);
    if (!row || row > count_)
        return QWidget::eventFilter(watched, e);
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) {
        if (following_ && choosable_ && lit_ != row)
            light(row);
        return false;
    }
    if (e->type() == QEvent::MouseButtonPress) {
        const auto *m = static_cast<QMouseEvent *>(e);
        if (m->button() == Qt::RightButton) {
            emit pauseAsked();
            return true;
        }
        if (m->button() == Qt::LeftButton && choosable_) {
            emit chosen(row);
            return true;
        }
        return true;
    }
    return QWidget::eventFilter(watched, e);
}
