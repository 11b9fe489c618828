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

class TPrank : public QDialog
{
    Q_OBJECT
public:
    explicit TPrank(ProgramState &state, QWidget *parent = nullptr);

    const QList<CrazyStory> &stories() const { return stories_; }
    int askingKind() const { return kind_; }
    QStringList result() const;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void FormCreate();
    void layOut();
    void chooseStory();
    void MataInOrd(int kind);
    void wordEntered();
    void SettInOrd();
    void BitBtn1Click();
    void Button2Click();

    ProgramState &state_;
    std::mt19937 random_;
    QList<CrazyStory> stories_;
    int story_ = -1;
    int kind_ = 0;     // 1 adjectives, 2 singular nouns, 3 plural nouns, 4 done
    int next_ = 1;     // the number of the next word of the kind
    std::array<QStringList, kCrazyGapKinds + 1> words_;

    QWidget *Stage = nullptr;
    int W = 0, H = 0, M = 0;
    look::RoundedBox *Shape1 = nullptr;
    look::RoundedBox *Shape2 = nullptr;
    QLabel *Label2 = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QFrame *Panel3 = nullptr;
    QLabel *Label3 = nullptr;
    std::array<QLabel *, kCrazyWordsOfAKind> ord_{};
    QLineEdit *Edit1 = nullptr;
    QFrame *Panel4 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button1 = nullptr;
};

} // namespace listening
