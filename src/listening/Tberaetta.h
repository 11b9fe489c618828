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

class Tberaetta : public QDialog
{
    Q_OBJECT
public:
    explicit Tberaetta(ProgramState &state, QWidget *parent = nullptr);

    int starter() const { return starter_; }
    int starterCount() const { return int(starters_.size()); }
    QStringList story() const { return story_; }
    QStringList shownLines() const;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void showStarter(int n);
    void BitBtn1Click();
    void lineEntered();
    void VisaStory();
    void BitBtn2Click();
    void Button2Click();

    ProgramState &state_;
    QList<QStringList> starters_;
    int starter_ = 1;
    QStringList story_;
    int M = 8;

    QFrame *Panel2 = nullptr;
    std::array<QLabel *, kStarterLines> labels_{};
    QLineEdit *Edit1 = nullptr;
    QLabel *Label8 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *Button1 = nullptr;
    QFrame *Panel5 = nullptr;
    QFrame *Panel6 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
};

} // namespace listening
