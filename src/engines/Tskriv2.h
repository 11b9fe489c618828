#pragma once
// The comparison form: one word, two forms of it typed one under the other
// (comparative and superlative, or two verb forms). An item is right only
// when both are.
#include "engines/AnswerLamp.h"
#include "engines/ExerciseForm.h"
#include "engines/SeriesCore.h"

#include <array>

class QLineEdit;
class QLabel;
class QPushButton;

namespace engines {

struct ComparisonItem
{
    QString word;
    std::array<QString, 2> answers;
    QString extra; // layout 1: the help text; layout 2: the Swedish word
};

// 1 (35031: a word and two forms, with help) or 2 (adjectives, with the Swedish word).
int comparisonLayout(int programNumber);

class ComparisonSeries : public SeriesCore
{
public:
    ComparisonSeries(ProgramState &state, int programNumber);

    int layout() const { return layout_; }
    const ComparisonItem &item() const { return item_; }
    const ComparisonItem &nextItem();
    // Exact but for the punctuation around an answer; alternatives count for either box.
    Outcome judgeFirst(const QString &typed);
    Outcome judgeSecond(const QString &typed);

private:
    bool answerRight(const QString &expected, const QString &typed) const;

    int layout_;
    ComparisonItem item_;
    bool firstRight_ = false;
};

class Tskriv2 : public ExerciseForm
{
    Q_OBJECT
public:
    explicit Tskriv2(ProgramState &state, QWidget *parent = nullptr);

    ComparisonSeries &series() { return series_; }

    void writeCurrentItem(worksheets::Choice how) override;

protected:
    SeriesCore &core() override { return series_; }
    bool presentItem() override;
    void resumeAnswering(bool fromStart) override;
    void answeringPaused() override;
    void seriesEnded() override;
    void seriesRestarted() override;
    // Three seconds whatever the pupil's setting, which stays as it was.
    int answerSeconds() const override { return 3; }

private:
    void FormCreate();
    void judge(int box);
    void pause(int box);
    void LampknappClick();
    void recolourLamps();
    void BitBtn2Click();
    AnswerBox *box(int n) const { return n == 1 ? Edit1 : Edit2; }

    ComparisonSeries series_;
    int program_ = 0;
    int activeBox_ = 1;  // the box that awaits an answer
    int lineHeight_ = 0;

    QLabel *FrageLabel1 = nullptr;
    AnswerBox *Edit1 = nullptr;
    AnswerBox *Edit2 = nullptr;
    QLabel *SvarsLabel1 = nullptr;
    QLabel *SvarsLabel2 = nullptr;
    QWidget *SkiljeShape1 = nullptr;
    QWidget *SkiljeShape2 = nullptr;
    QLabel *SvenskaLabel = nullptr;
    AnswerLamp *lamp_ = nullptr;
    QPushButton *Lampknapp = nullptr;
    RoundedBox *LampShape1 = nullptr;
    RoundedBox *LampShape2 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QLabel *HjalpLabel = nullptr;
    QPushButton *Regelknapp = nullptr;
};

} // namespace engines
