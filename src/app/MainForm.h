#pragma once
// The main form: the main menu in the middle of a blue screen, six pictures
// of Britain beside it, and the shared services every exercise calls.
#include <QWidget>
#include <array>
#include <memory>
#include <cstdint>

class QLabel;
class QFrame;
class QPushButton;
struct ProgramState;
namespace app { class EngineShell; }
namespace engines { class Shell; }

namespace look { class RoundedBox; }

// The scale of every form from the number of letters "A" (bold Arial, 19
// pixels) the screen's width takes: 51 letters is the design size.
int scalePercentFor(int letters);

// What measureScale finds on a screen of this width: the scale of the forms and
// the margin unit (the width of "L" in bold Arial 12 point).
struct ScreenMeasure
{
    int scalePercent = 100;
    int marginUnit = 0;
};
ScreenMeasure measureScreen(const QSize &screen);

class MainForm : public QWidget
{
    Q_OBJECT
public:
    explicit MainForm(ProgramState &state, QWidget *parent = nullptr);
    ~MainForm() override;

    ProgramState &state() { return state_; }

    // Start-up steps of the form, public for tests.
    void measureScale();
    void placeMenuPictures();
    void showPictureCaption(int i); // BildImage11MouseMove … BildImage23MouseMove

    // The main menu's own actions, public for tests.
    void openMenu(int button);     // Button1..Button6: Storbritannien … Läsa
    void toggleWorksheetMode();    // the worksheet switch
    void updateButtons();          // which buttons a pupil can press in this mode

    // The eleven menu buttons, top to bottom.
    const std::array<QPushButton *, 11> &menuButtons() const { return buttons_; }
    // "Egna övningar", below "Läsa" while the school's folder holds exercises.
    QPushButton *ownExercisesButton() const { return ownButton_; }
    void showOwnExercisesButton();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void createControls();
    void focusFirstButton();
    void releaseSound();
    void checkFolders();
    void layOut();

    ProgramState &state_;
    QLabel *headerLabel_ = nullptr;
    QLabel *background_ = nullptr;
    QFrame *menuPanel_ = nullptr;
    QLabel *titleLabel_ = nullptr;
    std::array<QPushButton *, 11> buttons_{};
    QPushButton *ownButton_ = nullptr;
    look::RoundedBox *worksheetBanner_ = nullptr;
    QLabel *worksheetLabel_ = nullptr;
    std::array<QLabel *, 6> pictures_{}; // BildImage11..13, BildImage21..23
    QLabel *captionLine1_ = nullptr;
    QLabel *captionLine2_ = nullptr;
    QLabel *measureLabel_ = nullptr;
    bool shownOnce_ = false;
    // What the exercise forms ask of the program, given to them while this form lives.
    std::unique_ptr<app::EngineShell> shell_;
    engines::Shell *previousShell_ = nullptr;
};
