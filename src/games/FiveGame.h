#pragma once
// The Five game: five right answers as fast as possible. Each question comes
// from one of three files drawn at random: two ask the player to choose a
// word with the mouse, the third to type a translation. Every right answer
// lights a circle and shows its time; the total can go into the game's
// record table, where a lower time is better.
#include "controls/FormBoxes.h"
#include "services/Item.h"

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <array>
#include <random>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class AnswerBox;
class OptionRow;
class SummaryBar;
struct ProgramState;

namespace games {

class NameBox;

constexpr int kFiveOptionButtons = 7;
constexpr int kFiveQuestions = 5;

// The game's three files: verbs and opposites are chosen with the mouse,
// the translations typed.
enum class FiveFile { ChooseVerb = 1, Opposite = 2, Translate = 3 };
constexpr FiveFile kFiveFileKinds[] = {FiveFile::ChooseVerb, FiveFile::Opposite, FiveFile::Translate};
QString fiveFile(FiveFile kind);

// A question of the game, from an item's fields (field 1 first).
struct FiveQuestion
{
    QString question;    // may hold one part marked "<…>"
    QString rightAnswer; // field 2
    QStringList options; // sorted; empty for a typed question
    QString hint;        // the text of a field "!…", or empty
};
FiveQuestion fiveQuestion(const QStringList &fields, bool choice);
// Why an item (its fields) cannot be asked, in Swedish, or "" when it can.
QString fiveItemFault(const QStringList &fields, bool choice);

// A time in tenths of a second as the game shows it: "7.3".
QString tenthsText(int tenths);

class FiveGame : public QDialog
{
    Q_OBJECT
public:
    explicit FiveGame(ProgramState &state, QWidget *parent = nullptr);

    // Why the game's files cannot be played, or "" (the form closes at once).
    QString refusal() const { return refusal_; }
    FiveFile fileKind() const { return fileKind_; }
    const FiveQuestion &current() const { return question_; }
    int totalTenths() const { return totalTenths_; }
    bool finished() const { return finished_; }

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    QString checkFiles() const;
    void createControls();
    void beginSeries();
    void startGame(const QString &name);
    void drawFile();
    void goToNextItem();
    void showQuestion();
    void judge(const QString &given, int option);
    void markRight(int n);
    void clearCircles();
    void endSeries();
    void pause();
    void resume();
    void endCorrection();
    void animateWaiting();
    void enterPrizeList();
    void continueGame();
    void leaveGame();
    void showSettings();
    void setCircle(int n, const QColor &c, bool showR);

    ProgramState &state_;
    QString openingFile_;  // the record table is always that of the menu's file
    int openingProgram_ = 0;
    QString refusal_;
    std::mt19937 random_;
    QWidget *stage_ = nullptr;
    int stageWidth_ = 0, stageHeight_ = 0, margin_ = 0;

    look::HeadingBox heading_;
    QFrame *progressPanel_ = nullptr;
    std::array<QLabel *, kFiveQuestions> circles_{};
    std::array<QLabel *, kFiveQuestions> rLabels_{};
    std::array<QLabel *, kFiveQuestions> timeLabels_{};
    QLabel *startLabel_ = nullptr;
    QLabel *goalLabel_ = nullptr;
    QLabel *totalTimeLabel_ = nullptr;
    QLabel *instructionLabel_ = nullptr;
    QLabel *questionLabel_ = nullptr;
    QLabel *translationLabel_ = nullptr;
    QLabel *rightAnswerLabel_ = nullptr;
    OptionRow *optionRow_ = nullptr;
    AnswerBox *answerEdit_ = nullptr;
    QFrame *infoPanel_ = nullptr;
    QLabel *infoText_ = nullptr;
    QLabel *namePrompt_ = nullptr;
    QLineEdit *nameEdit_ = nullptr;
    NameBox *nameBox_ = nullptr;
    SummaryBar *pauseBar_ = nullptr;
    QPushButton *prizeListButton_ = nullptr;
    QPushButton *continueButton_ = nullptr;
    QPushButton *leaveButton_ = nullptr;
    QPushButton *settingsButton_ = nullptr;
    QTimer correctionTimer_; // a wrong answer's correction on show
    int tickCount_ = 0; // tenths of a second it has been on show
    QTimer waitTimer_; // the waiting animation

    FiveFile fileKind_ = FiveFile::ChooseVerb;
    services::Item item_; // the item the question is made of
    FiveQuestion question_;
    int animationStep_ = 0;
    bool started_ = false;   // the name is given and a game runs or has run
    bool finished_ = false;  // five right answers
    bool entered_ = false;   // this game's result has gone to the record window
    qint64 questionStartMs_ = 0;
    int totalTenths_ = 0;
};

} // namespace games
