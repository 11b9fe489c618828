#pragma once
// The teacher's password, asked before a teacher's window opens from the
// command line (`vistra --class-overview`, `vistra --teacher`). It checks the password as the
// diagnosis window's teacher login does (checkTeacherPassword), and, as
// there, the third wrong password ends the asking.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
struct ProgramState;

namespace diagnosis {

class TeacherLoginDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TeacherLoginDialog(ProgramState &s, QWidget *parent = nullptr);

    // Enter in the password field, or "Logga in".
    void passwordEntered();
    int wrongPasswords() const { return wrongPasswords_; }

private:
    ProgramState &s_;
    QLabel *prompt_ = nullptr;
    QLineEdit *password_ = nullptr;
    QLabel *wrong_ = nullptr;
    QPushButton *logIn_ = nullptr;
    QPushButton *cancel_ = nullptr;
    int wrongPasswords_ = 0;
};

// Asks for the teacher's password; true when it was accepted. The teacher is then logged in
// for the run (s.teacherMode), as after the diagnosis window's login.
bool askTeacherPassword(ProgramState &s, QWidget *parent = nullptr);

} // namespace diagnosis
