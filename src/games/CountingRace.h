#pragma once
// The counting race against the computer, for two games on one form: the
// false friends ("Luringar", 25001) and the duel of the [z] sound (31081).
// Each turn shows five lines; the pupil says with a count button how many
// have the game's property. A right count fills the pupil's row by that
// many squares, a wrong one the computer's; the first full row wins.
#include "controls/FormBoxes.h"

#include <QDialog>
#include <QString>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class SummaryBar;
struct ProgramState;

namespace games {

class NameBox;

// What tells one game on the form from the other.
struct DuelGame
{
    int program;
    const char *heading;
    const char *question;     // questionLabel_
    const char *targetWord;   // upper case; field 2 of a line with the property
    bool falseFriends;        // corrections show the right translation, not the [z]
};
// The game of `program`; the duel for a number that is neither.
const DuelGame &duelGameOf(int program);

constexpr int kRowSquares = 20;

// One line of a turn, read from the item's fields.
struct DuelLine
{
    QString text;        // field 1, shown
    bool hasProperty = false;
    QString correction;  // shown in place of the line after the count is judged
    QString red;         // in red right of the correction; empty: nothing red
    bool corrected = false; // whether the line shows its correction after judging
};
DuelLine duelLine(const DuelGame &game, const QString &field1, const QString &field2, const QString &field3);

struct DuelScore
{
    int pupil = 0;     // squares won, at most kRowSquares
    int computer = 0;
    bool over = false;
    bool pupilWon = false;
};
// The count judged: the side that wins the turn's squares and the tags of
// the squares that turn yellow (first > last: none).
struct CountVerdict
{
    bool right = false;
    int firstSquare = 1;
    int lastSquare = 0;
};
CountVerdict judgeCount(DuelScore &score, int chosen, int matchCount);

class CountingRace : public QDialog
{
    Q_OBJECT
public:
    explicit CountingRace(ProgramState &state, QWidget *parent = nullptr);

    const DuelScore &score() const { return score_; }
    int matchCount() const { return matchCount_; }
    const std::array<DuelLine, 5> &turn() const { return lines_; }

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void createControls();
    void beginSeries();
    void layOutBoard();
    void nameEntered(const QString &name);
    void goToNextItem();
    void judgeChosenCount(int chosen);
    void endSeries();
    void showPauseBar(bool focusLeave);
    void showNextTurn();
    void continueGame();
    void leaveGame();
    void setCountButtonsEnabled(bool enabled);
    QFrame *square(int tag) const { return squares_[tag - 1]; }

    ProgramState &state_;
    const DuelGame *game_ = nullptr;
    QWidget *stage_ = nullptr;
    int stageWidth_ = 0, stageHeight_ = 0, margin_ = 0;

    look::HeadingBox heading_;
    look::PraiseBox praise_;
    QFrame *picturePanel_ = nullptr;
    QLabel *instructionLabel_ = nullptr;
    QLabel *questionLabel_ = nullptr;
    std::array<QLabel *, 5> lineLabels_{};
    std::array<QLabel *, 5> correctionLabels_{};
    std::array<QLabel *, 5> markedWordLabels_{};
    QFrame *countPanel_ = nullptr;
    std::array<QPushButton *, 6> countButtons_{};
    QLabel *rightCountLabel_ = nullptr;
    QPushButton *nextButton_ = nullptr;
    QFrame *scoreBoard_ = nullptr;
    QFrame *scoreBoardFrame_ = nullptr;
    QFrame *scoreBoardInner_ = nullptr;
    std::array<QFrame *, 40> squares_{};
    QLabel *computerLabel_ = nullptr;
    QLabel *pupilLabel_ = nullptr;
    QFrame *namePanel_ = nullptr;
    QLabel *namePromptLabel_ = nullptr;
    QLabel *pressEnterLabel_ = nullptr;
    QLineEdit *nameEdit_ = nullptr;
    NameBox *nameBox_ = nullptr;
    SummaryBar *pauseBar_ = nullptr;
    QPushButton *continueButton_ = nullptr;
    QPushButton *leaveButton_ = nullptr;

    std::array<DuelLine, 5> lines_{};
    int matchCount_ = 0;
    DuelScore score_;
    bool playing_ = false;     // the name is entered: the form takes every key
    bool turnJudged_ = false;  // the count of the turn on screen has been judged
};

} // namespace games
