#pragma once
// "Egna övningar" for the teacher: the school's own exercises (title, kind,
// author, date) with New, Edit, Copy, Delete, Import and Export. Opened after
// the teacher's login, from the diagnosis window or `vistra --teacher`.
#include "services/OwnExercises.h"

#include <QDialog>
#include <functional>

class QFileSystemWatcher;
class QLabel;
class QPushButton;
class QTableWidget;
struct ProgramState;

namespace teacher {

class OwnExerciseDialog;

class OwnExercisesWindow : public QDialog
{
    Q_OBJECT
public:
    OwnExercisesWindow(ProgramState &state, QWidget *parent = nullptr);

    // What the buttons do, public for tests. The dialogs they open are
    // non-modal children (`openDialog()`), so the list stays in view.
    void refresh();
    OwnExerciseDialog *newExercise();
    OwnExerciseDialog *editSelected();
    void copySelected();
    void deleteSelected();
    // Reads a readable file, checks it, shows what is wrong and opens it to be mended and saved.
    OwnExerciseDialog *importFile(const QString &path);
    // Writes the selected exercise's readable source to `path`; false after a message.
    bool exportSelected(const QString &path);

    const QList<own::Exercise> &exercises() const { return exercises_; }
    void select(const QString &id);
    OwnExerciseDialog *openDialog() const { return dialog_; }

    // Where the file dialogs' answers come from (tests give their own);
    // `save` asks for a file to write. Returns the previous chooser.
    using FileChooser = std::function<QString(QWidget *parent, bool save, const QString &suggested)>;
    static FileChooser setFileChooser(FileChooser chooser);

private:
    const own::Exercise *selected() const;
    OwnExerciseDialog *open(const own::Exercise &e);
    void updateButtons();

    ProgramState &state_;
    QList<own::Exercise> exercises_;
    QLabel *folderLabel_ = nullptr;
    QTableWidget *table_ = nullptr;
    QPushButton *newButton_ = nullptr;
    QPushButton *editButton_ = nullptr;
    QPushButton *copyButton_ = nullptr;
    QPushButton *deleteButton_ = nullptr;
    QPushButton *importButton_ = nullptr;
    QPushButton *exportButton_ = nullptr;
    QPushButton *closeButton_ = nullptr;
    QFileSystemWatcher *watcher_ = nullptr;
    OwnExerciseDialog *dialog_ = nullptr;
};

} // namespace teacher
