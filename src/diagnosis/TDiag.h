#pragma once
// The diagnosis window: a pupil picks a name (with its password, if any) or
// starts as a new user; the teacher logs in as "Lärare" to archive all
// results, remove single records and change the teacher password.
#include "diagnosis/Tdiaprot.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct ProgramState;

namespace diagnosis {

class TDiag : public QDialog
{
    Q_OBJECT
public:
    TDiag(ProgramState &s, DiagnosisHooks hooks, QWidget *parent = nullptr);
    ~TDiag() override;

    // The window's own steps, public for tests.
    void newUser();
    void nameEntered();
    void listChosen();
    void passwordEntered();
    void removeRequested();
    void archiveAll();
    // Removes the record named NameToDelete after asking.
    void SparaRaderaProt();
    void leave();

    // 0 none, 2 removal with the pupil's password, 3 without.
    int DeleteOption = 0;
    bool DeleteRequested = false;
    bool TeacherCheckPending = true;
    QString NameToDelete;
    int WrongPasswordCount = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;

private:
    void fillList();
    void askPassword();
    void wrongPassword();
    void OpenProtocol();
    void showPrompt(QLabel *prompt);
    void changeTeacherPassword();
    void offerLostResults();
    bool nameFitsTheFile(const QString &name);

    ProgramState &s_;
    DiagnosisHooks hooks_;
    QFrame *Panel2 = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *OverskriftLabel = nullptr;
    QLabel *SkrivDittNamnLabel = nullptr;
    QLabel *SkrivLosenLabel = nullptr;
    QLabel *FelLosenLabel = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *MaskEdit1 = nullptr;
    QPushButton *NyAnvandareButton = nullptr;
    QLabel *ListOverskriftLabel = nullptr;
    QListWidget *ListBox1 = nullptr;
    QFrame *Panel3 = nullptr;
    QLabel *LararLabel = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button2 = nullptr;
    QFrame *Regelpanel = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Button5 = nullptr;
    QFrame *Panel4 = nullptr;
    QPushButton *AvbrytButton = nullptr;
    bool closing_ = false;
};

} // namespace diagnosis
