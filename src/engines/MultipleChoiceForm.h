#pragma once
// The multiple-choice form: a sentence with one gap, and a button for every
// word the file's gaps ask for. The word under the mouse stands in the gap.
#include "engines/ExerciseForm.h"
#include "engines/SeriesCore.h"

class OptionRow;
class QLabel;
class QPushButton;

namespace engines {

constexpr int kMaxChoiceOptions = 12;
constexpr int kMaxChoiceWordLength = 11;

// The distinct gap words of a file's items (plain lines), in lower case, in
// the order they first occur, at most twelve.
QStringList collectGapWords(const QStringList &plainItems);
// The set an item offers: capitalised when its gap word begins with a capital.
QStringList offeredSet(const QStringList &words, const QString &gapWord);
// The worksheet's instruction from the options: "A or an ?", "In, on or at ?".
QString choiceInstruction(const QStringList &words);
// The explanation of "a or an" after a wrong choice, by the item's code and
// the word after the gap; one or two lines.
QStringList articleExplanation(int code, const QString &after);

class ChoiceSeries : public SeriesCore
{
public:
    ChoiceSeries(ProgramState &state, int programNumber);
    // Reads the file's gap words; false when the file gives none.
    bool collectOptions();
    const QStringList &words() const { return words_; }
    const QString &sentence() const { return sentence_; }
    int code() const { return code_; }
    bool nextItem();
    Outcome judge(const QString &chosen);

private:
    QStringList words_;
    QString sentence_;
    int code_ = 0;
};

class MultipleChoiceForm : public ExerciseForm
{
    Q_OBJECT
public:
    explicit MultipleChoiceForm(ProgramState &state, QWidget *parent = nullptr);

    ChoiceSeries &series() { return series_; }
    void writeCurrentItem(worksheets::Choice how) override;

protected:
    SeriesCore &core() override { return series_; }
    bool presentItem() override;
    void resumeAnswering(bool fromStart) override;
    void answeringPaused() override;
    void seriesEnded() override;
    void seriesRestarted() override;


private:
    void createControls();
    void judgeOption(int option);
    void chooseOption(int option) override { judgeOption(option); }
    void showInGap(const QString &word);

    ChoiceSeries series_;
    int program_ = 0;
    int lineStep_ = 0;
    int sentencePoints_ = 14;
    bool showingAnswer_ = false;
    QStringList offered_;
    QString before_, gap_, after_;

    QLabel *beforeGap_ = nullptr;
    QLabel *gapWord_ = nullptr;
    QLabel *afterGap_ = nullptr;
    QLabel *otherLine_ = nullptr;
    QLabel *correctAnswerLabel_ = nullptr;
    QLabel *afterCorrectAnswer_ = nullptr;
    QLabel *explanation1_ = nullptr;
    QLabel *explanation2_ = nullptr;
    OptionRow *options_ = nullptr;
    QPushButton *rulesButton_ = nullptr;
};

} // namespace engines
