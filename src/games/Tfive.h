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

class Tfive : public QDialog
{
    Q_OBJECT
public:
    explicit Tfive(ProgramState &state, QWidget *parent = nullptr);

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
    void FormCreate();
    void Inled();
    void startGame(const QString &name);
    void slumpafil();
    void NyPost();
    void showQuestion();
    void judge(const QString &given, int option);
    void UpdateR(int n);
    void RestoreR();
    void Avslutning();
    void pause();
    void resume();
    void Timer1Timer();
    void Timer5Timer();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void BitBtn1Click();
    void setCircle(int n, const QColor &c, bool showR);

    ProgramState &state_;
    QString openingFile_;  // the record table is always that of the menu's file
    int openingProgram_ = 0;
    QString refusal_;
    std::mt19937 random_;
    QWidget *Stage = nullptr;
    int W = 0, H = 0, M = 0;

    look::HeadingBox heading_;
    QFrame *rpanel = nullptr;
    std::array<QLabel *, kFiveQuestions> circles_{};
    std::array<QLabel *, kFiveQuestions> rLabels_{};
    std::array<QLabel *, kFiveQuestions> tid_{};
    QLabel *Panel10 = nullptr;
    QLabel *Panel11 = nullptr;
    QLabel *ttid = nullptr;
    QLabel *InstruktionsLabel = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Oversattlabel = nullptr;
    QLabel *Label7 = nullptr;
    OptionRow *Panel1 = nullptr;
    AnswerBox *Edit1 = nullptr;
    QFrame *info = nullptr;
    QLabel *infoText_ = nullptr;
    QLabel *namePrompt_ = nullptr;
    QLineEdit *Edit2 = nullptr;
    NameBox *nameBox_ = nullptr;
    SummaryBar *Panel9 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Bitbtn1 = nullptr;
    QTimer Timer1; // a wrong answer's correction on show
    int tickCount_ = 0; // tenths of a second it has been on show
    QTimer Timer5; // the waiting animation

    FiveFile fileKind_ = FiveFile::ChooseVerb;
    services::Item item_; // the item the question is made of
    FiveQuestion question_;
    int AnimationStep = 0;
    bool started_ = false;   // the name is given and a game runs or has run
    bool finished_ = false;  // five right answers
    bool entered_ = false;   // this game's result has gone to the record window
    qint64 questionStartMs_ = 0;
    int totalTenths_ = 0;
};

} // namespace games
