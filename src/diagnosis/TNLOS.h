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

class TNLOS : public QDialog
{
    Q_OBJECT
public:
    explicit TNLOS(ProgramState &s, QWidget *parent = nullptr);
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
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *maskedit1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QString FirstEntry;
    bool MessageShown = false;
    bool changed_ = false;
};

} // namespace diagnosis
