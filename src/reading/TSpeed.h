#pragma once
// Reading speed: a text is drawn, the pupil sets a pace and starts, and the
// text is erased word by word from the top left at that pace, so that the
// pupil reads aloud ahead of the eraser. At the end: the time and the pace.
#include "services/ReadingTexts.h"

#include <QDialog>
#include <QTimer>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
struct ProgramState;

namespace reading {

// The drawing area: the text's words from the eraser on, painted from the
// model at the size of the screen.
class SpeedPage : public QWidget
{
public:
    explicit SpeedPage(QWidget *parent);
    void setText(const QStringList &lines);
    void setErased(int words);
    int erased() const { return erased_; }
    int wordCount() const { return int(words_.size()); }
    const QFont &textFont() const { return font_; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void fit();

    QStringList lines_;
    QList<services::SpeedWord> words_;
    int erased_ = 0;
    QFont font_;
    int pitch_ = 20;
};

class TSpeed : public QDialog
{
    Q_OBJECT
public:
    explicit TSpeed(ProgramState &state, QWidget *parent = nullptr);

    int textCount() const { return int(texts_.size()); }
    // Chooses text `number` (1-based) and draws it.
    void chooseText(int number);
    // The eraser's step: the next word goes, or the reading ends.
    void Timer1Timer();
    bool erasing() const { return Timer1.isActive(); }
    int timerInterval() const { return Timer1.interval(); }
    SpeedPage *page() const { return PaintBox1; }

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Statistik();
    void Button1Click();
    void ScrollBar1Change(int position);
    void showIntroduction();

    ProgramState &state_;
    QList<QStringList> texts_;
    QStringList lines_;
    services::SpeedCount count_;
    qint64 startedAt_ = 0;
    QTimer Timer1;

    QWidget *Stage = nullptr;
    QFrame *Panel3 = nullptr;
    QFrame *Panel4 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QFrame *Panel5 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label11 = nullptr;
    QScrollBar *ScrollBar1 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    SpeedPage *PaintBox1 = nullptr;
    QFrame *Panel1 = nullptr;
    QFrame *Panel2 = nullptr;
    QListWidget *ListBox1 = nullptr;
};

} // namespace reading
