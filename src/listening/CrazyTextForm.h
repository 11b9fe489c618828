#pragma once
// The crazy text: the pupil picks a story, types adjectives and nouns
// without seeing it, and the words land in the story's gaps in a random
// order. The often absurd story can be printed.
#include "controls/FormBoxes.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <random>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
struct ProgramState;

namespace listening {

constexpr int kCrazyGapKinds = 3;
constexpr int kCrazyWordsOfAKind = 10;

struct CrazyStory
{
    QString title;     // without its "$"
    QStringList lines; // the title line first (with its "$"), then the text lines
    std::array<int, kCrazyGapKinds + 1> gaps{}; // [1] adjectives, [2] singular nouns, [3] plural nouns
};
// The stories of a file's plain lines.
QList<CrazyStory> crazyStories(const QStringList &plainLines);

// A story's line with its gaps filled from `words` (the next word of a kind
// from `used`), its "$" dropped; a "#" without its kind is dropped.
QString fillCrazyLine(const QString &line, const std::array<QStringList, kCrazyGapKinds + 1> &words,
                      std::array<int, kCrazyGapKinds + 1> &used);

class CrazyTextForm : public QDialog
{
    Q_OBJECT
public:
    explicit CrazyTextForm(ProgramState &state, QWidget *parent = nullptr);

    const QList<CrazyStory> &stories() const { return stories_; }
    int askingKind() const { return kind_; }
    QStringList result() const;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void createControls();
    void layOut();
    void chooseStory();
    void askForWords(int kind);
    void wordEntered();
    void fillStory();
    void printStory();
    void newStory();

    ProgramState &state_;
    std::mt19937 random_;
    QList<CrazyStory> stories_;
    int story_ = -1;
    int kind_ = 0;     // 1 adjectives, 2 singular nouns, 3 plural nouns, 4 done
    int next_ = 1;     // the number of the next word of the kind
    std::array<QStringList, kCrazyGapKinds + 1> words_;

    QWidget *stage_ = nullptr;
    int stageWidth_ = 0, stageHeight_ = 0, margin_ = 0;
    look::RoundedBox *titleOuterBox_ = nullptr;
    look::RoundedBox *titleInnerBox_ = nullptr;
    QLabel *titleLabel_ = nullptr;
    QFrame *storyListPanel_ = nullptr;
    QLabel *chooseStoryLabel_ = nullptr;
    QListWidget *storyList_ = nullptr;
    QFrame *wordsPanel_ = nullptr;
    QLabel *requestLabel_ = nullptr;
    std::array<QLabel *, kCrazyWordsOfAKind> wordLabels_{};
    QLineEdit *wordEdit_ = nullptr;
    QFrame *storyPanel_ = nullptr;
    QPlainTextEdit *storyText_ = nullptr;
    QPushButton *printButton_ = nullptr;
    QPushButton *newStoryButton_ = nullptr;
    QPushButton *leaveButton_ = nullptr;
};

} // namespace listening
