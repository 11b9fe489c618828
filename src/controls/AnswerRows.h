#pragma once
// Three numbered answer rows, one under the other: a number panel ("1", "2",
// "3") and a panel with the answer's text. The row under the mouse turns
// aqua; a left click chooses it, a right click asks for a pause. An item may
// have two answers: the third row then hides and answers nothing. The
// picture show uses it, and so does reading comprehension.
#include <QFrame>
#include <QStringList>

#include <array>

class QLabel;
class QKeyEvent;

class AnswerRows : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 3;
    explicit AnswerRows(QWidget *parent);

    // Rows `top` … downwards within `width`, each `rowHeight` high with
    // `rowGap` between them; the number panels square.
    void layOut(int left, int top, int rowHeight, int rowGap, int textWidth);
    // The answers of a new item (two or three), no row lit: all in one size,
    // the largest up to `largest` (in points, never under 8) at which the
    // longest fits its row.
    void setAnswers(const QStringList &texts, const QFont &largest);
    int count() const { return count_; }
    QString text(int row) const; // 1-based
    // Choosing answers at all: off while an answer is on show or the form is paused.
    void setChoosable(bool on);
    bool choosable() const { return choosable_; }
    // The right answer on show: its row aqua, the mouse lights no other.
    void showRight(int row);
    // The row a key chooses: 1 to count() for the digits of rows shown, else 0.
    int rowForKey(const QKeyEvent *k) const;

    QFrame *numberPanel(int row) const { return numbers_[std::size_t(row - 1)]; }
    QFrame *answerPanel(int row) const { return panels_[std::size_t(row - 1)]; }
    QLabel *answerLabel(int row) const { return labels_[std::size_t(row - 1)]; }
    bool isLit(int row) const { return lit_ == row; }

signals:
    void chosen(int row);
    void pauseAsked();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    int rowOf(QObject *o) const;
    void light(int row);

    std::array<QFrame *, kRows> numbers_{};
    std::array<QLabel *, kRows> numberLabels_{};
    std::array<QFrame *, kRows> panels_{};
    std::array<QLabel *, kRows> labels_{};
    int count_ = 0;
    int lit_ = 0;
    bool choosable_ = true;
    bool following_ = true; // the mouse lights rows
};
