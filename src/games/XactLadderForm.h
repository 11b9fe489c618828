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

class XactLadderForm : public QDialog, public worksheets::WorksheetHost
{
    Q_OBJECT
public:
    explicit XactLadderForm(ProgramState &state, QWidget *parent = nullptr);

    int level() const { return level_; }
    int levelCount() const { return levels_.levelCount; }
    // The question on show.
    const services::Item &currentItem() const { return item_; }
    // RXACT.STE in the diagnosis folder, where every computer of the school finds it.
    QString levelFile() const;
    bool diplomaShown() const;

    // worksheet host.
    void showNextItem() override { goToNextItem(); }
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
    bool readLevelFile();
    void createControls();
    void layOut();
    void goToNextItem();
    void judge();
    void showDiploma();
    void updateLevelBox(int points);
    void askName(bool saving);
    void nameEntered(const QString &name);
    void pause();
    void onAnswerShown();
    void continueLadder();
    void askNameToSave();
    void leaveLadder();
    void askNameToLoad();
    void onLampButton();

    ProgramState &state_;
    std::mt19937 random_;
    QWidget *stage_ = nullptr;
    int stageWidth_ = 0, stageHeight_ = 0, margin_ = 0;
    bool worksheet_ = false;

    std::vector<QString> lines_; // the data file's plain lines, read once at opening
    services::Item item_;        // the question on show
    XactLevels levels_;
    XactOrders orders_;
    int level_ = 1;
    bool savingName_ = false;
    bool firstItem_ = true;
    bool showingAnswer_ = false;
    int tickLimit_ = 0;

    look::HeadingBox heading_;
    QLabel *instructionLabel_ = nullptr;
    QLabel *questionLabel_ = nullptr;
    QLabel *rightAnswerLabel_ = nullptr;
    AnswerBox *answerEdit_ = nullptr;
    engines::AnswerLamp *lamp_ = nullptr;
    QWidget *levelPanel_ = nullptr;
    look::RoundedBox *levelOuterBox_ = nullptr;
    look::RoundedBox *levelInnerBox_ = nullptr;
    QLabel *levelCaption_ = nullptr;
    QLabel *levelNumberLabel_ = nullptr;
    QProgressBar *levelGauge_ = nullptr;
    QFrame *namePanel_ = nullptr;
    QLabel *namePromptLabel_ = nullptr;
    QLabel *pressEnterLabel_ = nullptr;
    QLineEdit *nameEdit_ = nullptr;
    NameBox *nameBox_ = nullptr;
    QFrame *diplomaPanel_ = nullptr;
    QLabel *diplomaPicture_ = nullptr;
    SummaryBar *pauseBar_ = nullptr;
    QPushButton *continueButton_ = nullptr;
    QPushButton *saveLevelButton_ = nullptr;
    QPushButton *leaveButton_ = nullptr;
    QPushButton *chooseLevelButton_ = nullptr;
    QWidget *worksheetHeadingPanel_ = nullptr;
    worksheets::WorksheetPanel *worksheetPanel_ = nullptr;
    QTimer answerTimer_;
    int tickCount_ = 0; // tenths of a second the answer has been on show
};

} // namespace games
