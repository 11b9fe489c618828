#pragma once
// Reveal the story: a short text hidden as stars, revealed word by word by
// dragging words from the sorted word list onto their places, or by typing
// guesses. Three boxes show the share of right answers, the share of the text
// solved and the attempts.
#include "services/ReadingTexts.h"

#include <QDialog>
#include <QLabel>
#include <array>

class QFrame;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
struct ProgramState;

namespace reading {

// A word's place in the story: it takes a dragged word when its word is still hidden.
class WordPlace : public QLabel
{
    Q_OBJECT
public:
    WordPlace(QWidget *parent, int place);
    int place() const { return place_; }
    void setOpen(bool open) { open_ = open; }
    bool isOpen() const { return open_; }

signals:
    void dropped(int place, int listRow);

protected:
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    int place_;
    bool open_ = false; // still hidden: a drop is taken
};

class RevealStoryForm : public QDialog
{
    Q_OBJECT
public:
    explicit RevealStoryForm(ProgramState &state, QWidget *parent = nullptr);

    // The mime type of a word dragged from the word list (its row as text).
    static QString wordMimeType();

    int attempts() const { return attempts_; }
    int rightAnswers() const { return right_; }
    int storyCount() const { return int(stories_.size()); }
    const services::RevealStory &story() const { return story_; }

    // Starts story `number` (1-based) in the mode chosen on the start panel.
    void startStory(int number);
    // The place a word picked up by keys would go to (marked on screen); 0: none.
    int chosenPlace() const { return chosenPlace_; }

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void resetStory();
    void readStories();
    void arrangePlaces();
    void dropWordOn(int place, int listRow);
    void judgeGuess();
    void updateStatus();
    void showStory();
    void hideStory();
    void toggleStory();
    void startDrag();
    // Placing without a mouse: the word picked in the list goes to a place
    // chosen with the arrows, and Enter puts it there as a drop would.
    bool placeByKey(const QKeyEvent *k);
    void choosePlace(int place); // 0: none
    int firstOpenPlace() const;
    int openPlaceAlong(int from, int step) const;  // the next hidden place in reading order, round the end
    int openPlaceInRow(int from, int rowStep) const; // the hidden place nearest above or below, or `from`

    ProgramState &state_;
    int pc_ = 100;
    QList<QStringList> stories_;
    services::RevealStory story_;
    std::array<QString, services::kRevealPlaces + 1> hidden_;   // each place's text while not shown whole
    std::array<QString, services::kRevealPlaces + 1> answers_;  // the word without its mark ("" when none)
    std::array<QString, services::kRevealPlaces + 1> full_;     // the word as written; "" once revealed
    std::array<bool, services::kRevealPlaces + 1> revealed_{};
    int attempts_ = 0;
    int right_ = 0;
    bool storyShown_ = false;
    int chosenPlace_ = 0;
    QPoint pressAt_;

    QWidget *stage_ = nullptr;
    QLabel *titleShadowLabel_ = nullptr;
    QLabel *titleLabel_ = nullptr;
    QFrame *topRule_ = nullptr;
    QFrame *bottomRule_ = nullptr;
    QFrame *choicePanel_ = nullptr;
    QLabel *chooseTextLabel_ = nullptr;
    QListWidget *storyList_ = nullptr;
    QGroupBox *kindBox_ = nullptr;
    QRadioButton *moveWordsButton_ = nullptr;
    QRadioButton *guessWordsButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    QFrame *storyPanel_ = nullptr;
    std::array<QLabel *, services::kRevealRows> speakerLabels_{};
    std::array<WordPlace *, services::kRevealPlaces + 1> places_{};
    std::array<QFrame *, 3> statusBoxes_{};
    QLabel *rightPercentLabel_ = nullptr;
    QLabel *solvedPercentLabel_ = nullptr;
    QLabel *attemptsLabel_ = nullptr;
    QListWidget *wordList_ = nullptr;
    QLabel *dragHint_ = nullptr;
    QFrame *guessPanel_ = nullptr;
    QLabel *guessLabel_ = nullptr;
    QLineEdit *guessEdit_ = nullptr;
    QPushButton *showStoryButton_ = nullptr;
};

} // namespace reading
