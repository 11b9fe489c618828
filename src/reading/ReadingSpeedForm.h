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

class ReadingSpeedForm : public QDialog
{
    Q_OBJECT
public:
    explicit ReadingSpeedForm(ProgramState &state, QWidget *parent = nullptr);

    int textCount() const { return int(texts_.size()); }
    // Chooses text `number` (1-based) and draws it.
    void chooseText(int number);
    // The eraser's step: the next word goes, or the reading ends.
    void eraseNextWord();
    bool erasing() const { return eraseTimer_.isActive(); }
    int timerInterval() const { return eraseTimer_.interval(); }
    SpeedPage *page() const { return page_; }

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void showTextCounts();
    void startErasing();
    void setPace(int position);
    void showIntroduction();

    ProgramState &state_;
    QList<QStringList> texts_;
    QStringList lines_;
    services::SpeedCount count_;
    qint64 startedAt_ = 0;
    QTimer eraseTimer_;

    QWidget *stage_ = nullptr;
    QFrame *controlFrame_ = nullptr;
    QFrame *controlPanel_ = nullptr;
    QPushButton *startButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    QFrame *paceBox_ = nullptr;
    QLabel *paceCaption_ = nullptr;
    QLabel *paceLabel_ = nullptr;
    QScrollBar *paceBar_ = nullptr;
    QLabel *wordsLabel_ = nullptr;
    QLabel *lettersLabel_ = nullptr;
    QLabel *lettersPerWordLabel_ = nullptr;
    SpeedPage *page_ = nullptr;
    QFrame *introFrame_ = nullptr;
    QFrame *introPanel_ = nullptr;
    QListWidget *textList_ = nullptr;
};

} // namespace reading
