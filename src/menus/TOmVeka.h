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

class TOmVeka : public QDialog
{
    Q_OBJECT
public:
    // The credit lines of the box: roles and names, one pair a line.
    static constexpr std::size_t kCreditLines = 6;
    explicit TOmVeka(ProgramState &state, QWidget *parent = nullptr);
    ~TOmVeka() override;

    // Full screen and modal until closed.
    int exec() override;

    void Image1Click(); // the background
    void Image2Click(); // about the project
    void Image3Click(); // support
    void PanelClick();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void FormCreate();
    void loadPictures();
    void layOut();

    ProgramState &state_;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *UppgradLabel = nullptr;
    std::array<QLabel *, kCreditLines> roles_{};
    std::array<QLabel *, kCreditLines> names_{};
    QLabel *Image4 = nullptr;
    QLabel *Image5 = nullptr;
    QLabel *Image6 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Image3 = nullptr;
    QPushButton *Button1 = nullptr;
    QFrame *Panel1 = nullptr;
    QFrame *Panel2 = nullptr;
};
