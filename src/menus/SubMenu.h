#pragma once
// A sub-menu: a column of buttons under a title, placed at its own spot on
// the screen. One class serves every menu of the tree, built from its row of
// the menu table.
#include <QDialog>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
struct ProgramState;

namespace menus {

struct Menu;

class SubMenu : public QDialog
{
    Q_OBJECT
public:
    SubMenu(ProgramState &state, const Menu &menu, QWidget *parent = nullptr);

    const std::vector<QPushButton *> &buttons() const { return buttons_; }

    // Opens the menu of that name modally on top of `parent`.
    static void open(ProgramState &state, const char *name, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void createControls();
    void press(int index);

    ProgramState &state_;
    const Menu &menu_;
    QFrame *panel_ = nullptr;
    QLabel *titleLabel_ = nullptr;
    std::vector<QPushButton *> buttons_;
};

// Opens a form of the registry (an exercise after its data file has passed
// checkDataFile, or a form without a data file) modally on top of `parent`.
void openForm(ProgramState &state, const char *className, QWidget *parent);

// Opens the exercise of a data file as its menu leaf would: checkDataFile first, then
// the form the catalogue of programs names for the file's program (the
// diagnosis files too). False when the file is no exercise, its form is not
// built, or the file does not pass checkDataFile.
bool openExercise(ProgramState &state, const QString &dataFile, QWidget *parent);

} // namespace menus
