#pragma once
// The about box: a picture of London over the whole screen with the program's
// name, version and credits, and two panels behind the icons beside the
// leave button: about the project (lime) and where to get support (red).
#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QPushButton;
struct ProgramState;

// The version shown in the title; it follows the project's version.
inline constexpr const char *kVistraVersion = "0.1";

class AboutBox : public QDialog
{
    Q_OBJECT
public:
    // The credit lines of the box: roles and names, one pair a line.
    static constexpr std::size_t kCreditLines = 6;
    explicit AboutBox(ProgramState &state, QWidget *parent = nullptr);
    ~AboutBox() override;

    // Full screen and modal until closed.
    int exec() override;

    void clickBackground(); // the background
    void toggleProjectPanel(); // about the project
    void toggleSupportPanel(); // support
    void hidePanels();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void createControls();
    void loadPictures();
    void layOut();

    ProgramState &state_;
    QLabel *background_ = nullptr;
    QLabel *titleLabel_ = nullptr;
    QLabel *upgradeLabel_ = nullptr;
    std::array<QLabel *, kCreditLines> roles_{};
    std::array<QLabel *, kCreditLines> names_{};
    QLabel *sidePicture1_ = nullptr;
    QLabel *sidePicture2_ = nullptr;
    QLabel *sidePicture3_ = nullptr;
    QLabel *projectIcon_ = nullptr;
    QLabel *supportIcon_ = nullptr;
    QPushButton *leaveButton_ = nullptr;
    QFrame *projectPanel_ = nullptr;
    QFrame *supportPanel_ = nullptr;
};
