#pragma once
// The settings dialog: how many seconds (0..9) an exercise keeps the correct
// answer on screen after a wrong one. The value is written straight into
// ProgramState, so it holds for the rest of the run whichever button closes
// the dialog, and nothing is saved.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
struct ProgramState;

class TStallin : public QDialog
{
    Q_OBJECT
public:
    explicit TStallin(ProgramState &state, QWidget *parent = nullptr);

    // Creates the dialog, shows it modally on top of `parent` and destroys it.
    static void open(ProgramState &state, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void FormCreate();
    void layOut();
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void showSeconds();
    // True when the key is used up here and must not reach any control.
    bool FormKeyPress(QKeyEvent *e);

    ProgramState &state_;
    QFrame *YtterPanel = nullptr;
    QFrame *InnerPanel = nullptr;
    QLabel *OverPanel = nullptr;
    QLabel *DroejLabel = nullptr;
    QLabel *TidLabel = nullptr;
    QLabel *ExtraLabel = nullptr;
    QLabel *Extra2Label = nullptr;
    QWidget *SpinButton1 = nullptr;
    QToolButton *SpinButton1Up = nullptr;
    QToolButton *SpinButton1Down = nullptr;
    QPushButton *SparaButton = nullptr;
    QPushButton *AvbrytButton = nullptr;
};
