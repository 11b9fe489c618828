#pragma once
// Tell a story: the pupil picks one of the starters, three lines each, and
// goes on writing the story line by line; the story can be printed.
#include <QDialog>
#include <QStringList>
#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QFrame;
class QToolButton;
struct ProgramState;

namespace listening {

constexpr int kStarterLines = 3;

// The starters of a file's plain lines: three lines and "#" each.
QList<QStringList> storyStarters(const QStringList &plainLines);

class TellAStoryForm : public QDialog
{
    Q_OBJECT
public:
    explicit TellAStoryForm(ProgramState &state, QWidget *parent = nullptr);

    int starter() const { return starter_; }
    int starterCount() const { return int(starters_.size()); }
    QStringList story() const { return story_; }
    QStringList shownLines() const;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void placeStarterRow(int count);
    void showStarter(int n);
    void startStory();
    void lineEntered();
    void showStory();
    void printStory();
    void newStory();

    ProgramState &state_;
    QList<QStringList> starters_;
    int starter_ = 1;
    QStringList story_;
    int margin_ = 8;
    int rowTop_ = 0;

    QWidget *stage_ = nullptr;
    QFrame *starterPanel_ = nullptr;
    std::array<QLabel *, kStarterLines> labels_{};
    QLineEdit *lineEdit_ = nullptr;
    QLabel *starterCaption_ = nullptr;
    QLabel *starterNumberLabel_ = nullptr;
    QToolButton *nextStarterButton_ = nullptr;
    QToolButton *previousStarterButton_ = nullptr;
    QPushButton *okButton_ = nullptr;
    QPushButton *leaveButton_ = nullptr;
    QFrame *hintsPanel_ = nullptr;
    QFrame *storyPanel_ = nullptr;
    QPlainTextEdit *storyText_ = nullptr;
    QPushButton *printButton_ = nullptr;
    QPushButton *newStoryButton_ = nullptr;
    QPushButton *leaveStoryButton_ = nullptr;
};

} // namespace listening
