#pragma once
// The settings dialog: how many seconds (0..9) an exercise keeps the correct
// answer on screen after a wrong one. The value is written straight into
// ProgramState; "Spara" (or Enter) keeps it for the rest of the run, "Avbryt"
// (or Escape) puts back the value the dialog opened with. Nothing is saved
// to disk. The arrows, the arrow keys and the digits set the value.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
struct ProgramState;

class SettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SettingsDialog(ProgramState &state, QWidget *parent = nullptr);

    // Creates the dialog, shows it modally on top of `parent` and destroys it.
    static void open(ProgramState &state, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void createControls();
    void layOut();
    void addSecond();
    void removeSecond();
    void setSeconds(int seconds); // kept within 0..9
    void showSeconds();
    void cancel();
    // True when the key is used up here and must not reach any control.
    bool handleKey(QKeyEvent *e);

    ProgramState &state_;
    const int secondsBefore_;
    QFrame *outerPanel_ = nullptr;
    QFrame *innerPanel_ = nullptr;
    QLabel *titleLabel_ = nullptr;
    QLabel *delayCaption_ = nullptr;
    QLabel *secondsLabel_ = nullptr;
    QLabel *noteLabel1_ = nullptr;
    QLabel *noteLabel2_ = nullptr;
    QWidget *secondsSpin_ = nullptr;
    QToolButton *secondsUpButton_ = nullptr;
    QToolButton *secondsDownButton_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
};
