#pragma once
// The diagnosis window: a pupil picks a name (with its password, if any) or
// starts as a new user; the teacher logs in as "Lärare" to archive all
// results, remove single records and change the teacher password.
#include "diagnosis/ProtocolWindow.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct ProgramState;

namespace diagnosis {

class DiagnosisWindow : public QDialog
{
    Q_OBJECT
public:
    DiagnosisWindow(ProgramState &s, DiagnosisHooks hooks, QWidget *parent = nullptr);
    ~DiagnosisWindow() override;

    // The window's own steps, public for tests.
    void newUser();
    void nameEntered();
    void listChosen();
    void passwordEntered();
    void removeRequested();
    void archiveAll();
    // Removes the record named nameToDelete_ after asking.
    void saveOrDeleteProtocol();
    void leave();

    // 0 none, 2 removal with the pupil's password, 3 without.
    int deleteOption_ = 0;
    bool deleteRequested_ = false;
    bool teacherCheckPending_ = true;
    QString nameToDelete_;
    int wrongPasswordCount_ = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;

private:
    void fillList();
    void askPassword();
    void wrongPassword();
    void openProtocol();
    void showPrompt(QLabel *prompt);
    void changeTeacherPassword();
    void offerLostResults();
    bool nameFitsTheFile(const QString &name);

    ProgramState &s_;
    DiagnosisHooks hooks_;
    QFrame *frame_ = nullptr;
    QFrame *area_ = nullptr;
    QLabel *headingLabel_ = nullptr;
    QLabel *namePrompt_ = nullptr;
    QLabel *passwordPrompt_ = nullptr;
    QLabel *wrongPasswordPrompt_ = nullptr;
    QLineEdit *nameBox_ = nullptr;
    QLineEdit *passwordBox_ = nullptr;
    QPushButton *newUserButton_ = nullptr;
    QLabel *listHeading_ = nullptr;
    QListWidget *pupilList_ = nullptr;
    QFrame *teacherPanel_ = nullptr;
    QLabel *teacherLabel_ = nullptr;
    QPushButton *removeAllButton_ = nullptr;
    QPushButton *removeWithPasswordButton_ = nullptr;
    QPushButton *removeWithoutPasswordButton_ = nullptr;
    QPushButton *infoButton_ = nullptr;
    QPushButton *classOverviewButton_ = nullptr;
    QPushButton *ownExercisesButton_ = nullptr; // the school's own exercises (teacher/)
    QFrame *infoPanel_ = nullptr;
    QLabel *infoHeading_ = nullptr;
    QPushButton *closeInfoButton_ = nullptr;
    QFrame *leavePanel_ = nullptr;
    QPushButton *leaveButton_ = nullptr;
    bool closing_ = false;
};

} // namespace diagnosis
