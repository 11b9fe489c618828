#pragma once
// The new-password dialog: the new password typed twice, never the old one.
// In teacher mode it sets the teacher's password, otherwise the pupil's; it
// writes no file itself.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
struct ProgramState;

namespace diagnosis {

class NewPasswordDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NewPasswordDialog(ProgramState &s, QWidget *parent = nullptr);
    // Whether a new password was set before the dialog closed.
    bool changed() const { return changed_; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void enterPressed();
    void textEdited();
    void say(const QString &message);
    QString &current();

    ProgramState &s_;
    QLabel *promptLabel_ = nullptr;
    QLabel *messageLabel_ = nullptr;
    QLineEdit *passwordBox_ = nullptr;
    QPushButton *leaveButton_ = nullptr;
    QString firstEntry_;
    bool messageShown_ = false;
    bool changed_ = false;
};

} // namespace diagnosis
