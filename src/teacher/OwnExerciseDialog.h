#pragma once
// One exercise of the school's own, as the teacher writes it: its title and
// kind, the instructions on screen and on the worksheet, an optional rules
// text, and its items in the item table. "Provkör" opens it in its form as a
// pupil sees it; "Spara" checks it with the layouts' own checks and saves it
// under the folder's lock.
#include "services/OwnExercises.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct ProgramState;

namespace teacher {

class ItemTableEditor;

class OwnExerciseDialog : public QDialog
{
    Q_OBJECT
public:
    // `e` with an empty id is a new exercise.
    OwnExerciseDialog(ProgramState &state, const own::Exercise &e, QWidget *parent = nullptr);

    // The exercise as the dialog's fields hold it now.
    own::Exercise exercise() const;
    // The dialog's steps, public for tests. True when saved.
    bool save();
    void tryOut();
    ItemTableEditor *editor() const { return editor_; }

signals:
    void saved(const QString &id);

protected:
    void reject() override;

private:
    void kindChosen();
    void showProblems();
    bool hasUnsavedChanges() const;

    ProgramState &state_;
    own::Exercise exercise_; // as last read or saved
    QLineEdit *title_ = nullptr;
    QComboBox *kind_ = nullptr;
    QLineEdit *author_ = nullptr;
    QLineEdit *instruction_ = nullptr;
    QLineEdit *worksheet_ = nullptr;
    QPlainTextEdit *rules_ = nullptr;
    ItemTableEditor *editor_ = nullptr;
    QLabel *problems_ = nullptr;
    QPushButton *tryButton_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QPushButton *closeButton_ = nullptr;
};

} // namespace teacher
