#pragma once
// The Be-game: a car race for one to three players. Each in turn clicks the
// form of "be" that fills the gap of a sentence; a quick right answer carries
// the car far, a wrong one hardly at all. The first car past the goal wins,
// and the winner's time may go into the level's record table.
#include "games/BeRace.h"
#include "services/Item.h"

#include <QDialog>
#include <QImage>
#include <array>

class OptionRow;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class SummaryBar;
struct ProgramState;
namespace look { class RoundedBox; }

namespace games {

// A car on the track: the installed picture when there is one, otherwise a
// plain car drawn in the player's colour, so that no lane is ever empty.
class CarPicture : public QWidget
{
public:
    CarPicture(QWidget *parent, const QImage &picture, const QColor &colour);
    bool drawsItself() const { return picture_.isNull(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QImage picture_;
    QColor colour_;
};

class BeGame : public QDialog
{
    Q_OBJECT
public:
    explicit BeGame(ProgramState &state, QWidget *parent = nullptr);

    // Reads the words to choose from; false (after its message) when the
    // file cannot be played.
    bool readChoices();
    void goToNextItem();
    // A left click on answer button `button` (1-based).
    void judgeOption(int button);
    // The current question's time so far, in hundredths of a second.
    qint64 questionHundredths() const;
    void lineUpCars();
    void showTime(int player, qint64 hundredths);
    void resetGame();

    // "1", "2", "3" or the keys 1, 2, 3.
    void choosePlayers(int count);
    void startWithNames(); // "&Start"
    void closeRaceEnd(); // "OK" after a race
    // The clock's tick: the car runs on, and when it has arrived and the
    // right word has been shown long enough, the next question comes.
    void onTick();

    const BeRace &race() const { return race_; }
    const QStringList &choices() const { return words_; }
    // The words on the buttons now, and the word the gap asks for.
    const QStringList &offered() const { return offered_; }
    QString rightWord() const { return right_; }
    // The question on show, the alternatives its judging takes.
    const services::Item &currentItem() const { return item_; }
    // Whether a click on an answer button counts now.
    bool answering() const { return phase_ == Phase::Asking; }
    // Whether the game could not read a playable file and offers nothing to play.
    bool refused() const { return refused_; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    enum class Phase { Choosing, Asking, Moving, Ended };

    void layOut();
    void placeButtons();
    void placeSentence(const QString &sentence);
    void showInGap(const QString &word, const QColor &colour);
    void passTurn();
    void nameEntered(int field);
    QString storableName(int field);
    void showEnd();
    void showBar();
    void paintNamePanels(int lit);
    bool drawItem();
    int carTop(int player) const;
    QFont points(int pt) const;

    ProgramState &state_;
    int program_ = 0;
    int scale_ = 100;   // the scale, in per cent
    int unit_ = 10;     // the margin unit at this scale
    int stageWidth_ = 0, stageHeight_ = 0; // the design's part of the screen
    int carW_ = 0, carH_ = 0;
    int trackTop_ = 0, trackBottom_ = 0;
    int goalLeft_ = 0;

    BeRace race_;
    Phase phase_ = Phase::Choosing;
    bool refused_ = false;
    int playerCount_ = 1;
    QStringList words_;
    QStringList offered_;
    QSet<int> brokenItems_;
    QString right_;
    services::Item item_; // the question on show
    QString sentence_;
    bool wrongShown_ = false;
    qint64 questionStart_ = 0;
    // The car on its way and when the next question may come.
    int movingPlayer_ = 0;
    int moveFrom_ = 0, moveTo_ = 0;
    qint64 moveStart_ = 0;
    qint64 nextQuestionAt_ = 0;
    std::array<QString, kMaxPlayers> names_;

    QWidget *stage_ = nullptr;
    look::RoundedBox *titleBox_ = nullptr;
    QLabel *titleLabel_ = nullptr;
    QLabel *levelLabel_ = nullptr;
    QLabel *instructionLabel_ = nullptr;
    QLabel *otherLineLabel_ = nullptr;
    QLabel *beforeGapLabel_ = nullptr;
    QLabel *gapLabel_ = nullptr;
    QLabel *afterGapLabel_ = nullptr;
    OptionRow *answerRow_ = nullptr;
    QFrame *trackPanel_ = nullptr;
    QFrame *goalLine_ = nullptr;
    QLabel *goalLabel_ = nullptr;
    std::array<CarPicture *, kMaxPlayers> cars_{};
    std::array<QFrame *, kMaxPlayers> namePanels_{};
    std::array<QLabel *, kMaxPlayers> nameLabels_{};
    std::array<QFrame *, kMaxPlayers> timePanels_{};
    std::array<QLabel *, kMaxPlayers> timeLabels_{};
    QFrame *startPanel_ = nullptr;
    QLabel *playerCountLabel_ = nullptr;
    std::array<QPushButton *, kMaxPlayers> countButtons_{}; // Button3, Button4, Button5
    QFrame *namesPanel_ = nullptr;
    QLabel *namesPromptLabel_ = nullptr;
    std::array<QLabel *, kMaxPlayers> playerLabels_{}; // Label14 .. Label16
    std::array<QLineEdit *, kMaxPlayers> edits_{};      // Edit1 .. Edit3
    QPushButton *startButton_ = nullptr;
    QFrame *endPanel_ = nullptr;
    QLabel *endLabel_ = nullptr;
    QPushButton *endButton_ = nullptr;
    SummaryBar *pauseBar_ = nullptr;
    QPushButton *continueButton_ = nullptr;
    QPushButton *leaveButton_ = nullptr;
    QTimer *tickTimer_ = nullptr;
};

} // namespace games
