#pragma once
// X-act: a ladder of up to twenty levels of translations. Three right answers
// take the pupil a level up, each wrong answer a level down; the top brings a
// diploma with the pupil's name on it. A pupil can save the level reached
// and fetch it again another day, on any of the school's computers.
#include "controls/FormBoxes.h"
#include "games/XactLadder.h"
#include "services/Item.h"
#include "worksheets/WorksheetPanel.h"

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <random>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class AnswerBox;
class SummaryBar;
struct ProgramState;

namespace engines { class AnswerLamp; }

namespace games {

class NameBox;

// The diploma with `name` written across it, centred, in navy Arial 20 pt
// 110 pixels from its top (smaller when a long name would not fit).
QImage diplomaWithName(const QImage &diploma, const QString &name);

class TStegran : public QDialog, public worksheets::WorksheetHost
{
    Q_OBJECT
public:
    explicit TStegran(ProgramState &state, QWidget *parent = nullptr);

    int level() const { return XactLevel; }
    int levelCount() const { return levels_.levelCount; }
    // The question on show.
    const services::Item &currentItem() const { return item_; }
    // RXACT.STE in the diagnosis folder, where every computer of the school finds it.
    QString levelFile() const;
    bool diplomaShown() const;

    // Worksheet host.
    void showNextItem() override { NyPost(); }
    void writePendingHeader(worksheets::Choice how) override;
    void writeCurrentItem(worksheets::Choice how) override;
    int itemsInFile() const override;
    worksheets::SheetItem currentSheetItem() override;
    void leaveForm() override { close(); }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    bool TestaStegreFilen();
    void FormCreate();
    void layOut();
    void NyPost();
    void judge();
    void VisaDiplom();
    void UppgraderaNivRutan(int points);
    void askName(bool saving);
    void nameEntered(const QString &name);
    void pause();
    void Timer1Timer();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void HaemtaNivaa2Click();
    void LampknappClick();

    ProgramState &state_;
    std::mt19937 random_;
    QWidget *Stage = nullptr;
    int W = 0, H = 0, M = 0;
    bool worksheet_ = false;

    std::vector<QString> lines_; // the data file's plain lines, read once at opening
    services::Item item_;        // the question on show
    XactLevels levels_;
    XactOrders orders_;
    int XactLevel = 1;
    bool savingName_ = false;
    bool firstItem_ = true;
    bool showingAnswer_ = false;
    int tickLimit_ = 0;

    look::HeadingBox heading_;
    QLabel *InstruktionsLabel = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    AnswerBox *Edit1 = nullptr;
    engines::AnswerLamp *lamp_ = nullptr;
    QWidget *NivPanel = nullptr;
    look::RoundedBox *NivYtterShape = nullptr;
    look::RoundedBox *NivInnerShape = nullptr;
    QLabel *NivLabel1 = nullptr;
    QLabel *NivLabel2 = nullptr;
    QProgressBar *Gauge1 = nullptr;
    QFrame *namnruta = nullptr;
    QLabel *NamnLabel1 = nullptr;
    QLabel *NamnLabel2 = nullptr;
    QLineEdit *Edit2 = nullptr;
    NameBox *nameBox_ = nullptr;
    QFrame *DiplomPanel = nullptr;
    QLabel *Image1 = nullptr;
    SummaryBar *Panel1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *HaemtaNivaa2 = nullptr;
    QWidget *SkrivutOverskriftPanel = nullptr;
    worksheets::WorksheetPanel *SkrivutHelaPanelen = nullptr;
    QTimer Timer1;
    int tickCount_ = 0; // tenths of a second the answer has been on show
};

} // namespace games
