#pragma once
// The word trainer: the pupil picks a word list, gives a name and translates
// series of ten words. A right answer scores more the longer the word and the
// quicker the answer; a series' score can go into the list's record table.
// In worksheet mode the window shows each word with its translation and
// writes the chosen words to the worksheet.
#include "engines/AnswerLamp.h"
#include "engines/ExerciseForm.h"
#include "engines/SeriesCore.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace games { class NameBox; }

namespace vocabulary {

// What a right answer adds to the score: 100 and a point a letter of the
// answer, less a point for every half second taken (hundredths / 50),
// halved when the pupil has the wrong-letter lamp on.
double wordScore(int answerLength, qint64 hundredths, bool lampShown);

// A series over the chosen list, with the list's own order and queue.
class WordListSeries : public engines::SeriesCore
{
public:
    WordListSeries(ProgramState &state);

    // The list the series draws from (its path).
    void setList(const QString &path) { path_ = path; }
    const QString &list() const { return path_; }

    // The next word, into currentItem(); false when the list has none.
    bool nextWord() { return drawItem(); }
    // Judged exactly (letter case counts), but for a punctuation mark at either end.
    engines::Outcome judge(const QString &typed);

    int queuedErrors() const override;

protected:
    int itemCount() const override;
    int drawNumber() override;
    services::Item readItem(int n) override;
    void forEachStoredItem(const std::function<void(int item, int line, const QString &text)> &visit) const override;
    QString fileName() const override;
    int queue(Queue op) override;

private:
    QString path_;
};

// Where the word trainer stands: the list of lists on show, the name asked
// for a chosen list, or the words of the list being trained.
enum class NameBoxState { ChoosingList, AskingName, Training };

class WordTrainer : public engines::ExerciseForm
{
    Q_OBJECT
public:
    explicit WordTrainer(ProgramState &state, QWidget *parent = nullptr);

    WordListSeries &series() { return series_; }
    double seriesScore() const { return seriesScore_; }
    NameBoxState nameBoxState() const { return nameBoxState_; }

    void writePendingHeader(worksheets::Choice how) override;
    void writeCurrentItem(worksheets::Choice how) override;
    int itemsInFile() const override;

protected:
    engines::SeriesCore &core() override { return series_; }
    bool presentItem() override;
    void resumeAnswering(bool fromStart) override;
    void answeringPaused() override;
    void seriesEnded() override;
    void seriesRestarted() override;
    void openRecordTable() override;

    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void createControls();
    void layOut();
    void chooseList(bool byDoubleClick);
    void openChosenList();
    void nameEntered(const QString &name);
    void backToLists();
    void judge();
    void updateScore(int questionNumber);
    void updateMistakesLeft();
    void showListTitle();
    void onLampButton();
    void recolourLamp();
    bool instructionShown() const;

    WordListSeries series_;
    int program_ = 0; // 1001 ordinary lists, 1002 special lists
    bool listChosen_ = false;
    NameBoxState nameBoxState_ = NameBoxState::ChoosingList;
    double seriesScore_ = 0;
    qint64 questionStartMs_ = 0;
    bool tableUsed_ = false;
    int fontPoints_ = 22;

    QLabel *listTitleLabel_ = nullptr;
    QFrame *listPanel_ = nullptr;
    QFrame *listInnerPanel_ = nullptr;
    QLabel *pickFileLabel_ = nullptr;
    QListWidget *listBox_ = nullptr;
    QListWidget *fileListBox_ = nullptr;
    QFrame *namePanel_ = nullptr;
    QFrame *nameInnerPanel_ = nullptr;
    QLabel *namePromptLabel_ = nullptr;
    QLabel *pressEnterLabel_ = nullptr;
    QLineEdit *nameEdit_ = nullptr;
    games::NameBox *nameBox_ = nullptr;
    QLabel *questionLine1_ = nullptr;
    QLabel *questionLine2_ = nullptr;
    AnswerBox *answerEdit_ = nullptr;
    QLabel *rightAnswerLabel_ = nullptr;
    engines::AnswerLamp *lamp_ = nullptr;
    QFrame *mistakesPanel_ = nullptr;
    QLabel *restingLabel_ = nullptr;
    QLabel *mistakesLabel_ = nullptr;
    QLabel *mistakesCountLabel_ = nullptr;
};

} // namespace vocabulary
