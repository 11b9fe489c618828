#pragma once
// "Egna övningar" for the pupils: the school's own exercises by title, each
// opened in its form as a menu leaf opens an exercise.
#include "services/OwnExercises.h"

#include <QDialog>

class QListWidget;
class QPushButton;
struct ProgramState;

namespace teacher {

class OwnExerciseMenu : public QDialog
{
    Q_OBJECT
public:
    OwnExerciseMenu(ProgramState &state, QWidget *parent = nullptr);

    // Opens the exercise of that row as its menu leaf would; false when it cannot open.
    bool openRow(int row);
    QListWidget *list() const { return list_; }

    // Opens an own exercise's data file in its form; false after the message.
    static bool openExercise(ProgramState &state, const QString &dataFile, QWidget *parent);

protected:
    void showEvent(QShowEvent *e) override;

private:
    ProgramState &state_;
    QList<own::Exercise> exercises_;
    QListWidget *list_ = nullptr;
    QPushButton *openButton_ = nullptr;
    QPushButton *backButton_ = nullptr;
};

} // namespace teacher
