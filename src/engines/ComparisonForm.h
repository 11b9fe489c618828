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

class ComparisonForm : public ExerciseForm
{
    Q_OBJECT
public:
    explicit ComparisonForm(ProgramState &state, QWidget *parent = nullptr);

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
    void createControls();
    void judge(int box);
    void pause(int box);
    void onLampButton();
    void recolourLamps();
    void onHelpButton();
    AnswerBox *box(int n) const { return n == 1 ? answerBox1_ : answerBox2_; }

    ComparisonSeries series_;
    int program_ = 0;
    int activeBox_ = 1;  // the box that awaits an answer
    int lineHeight_ = 0;

    QLabel *questionLabel_ = nullptr;
    AnswerBox *answerBox1_ = nullptr;
    AnswerBox *answerBox2_ = nullptr;
    QLabel *answerLabel1_ = nullptr;
    QLabel *answerLabel2_ = nullptr;
    QWidget *divider1_ = nullptr;
    QWidget *divider2_ = nullptr;
    QLabel *swedishLabel_ = nullptr;
    AnswerLamp *lamp_ = nullptr;
    QPushButton *lampButton_ = nullptr;
    RoundedBox *lamp1_ = nullptr;
    RoundedBox *lamp2_ = nullptr;
    QPushButton *helpButton_ = nullptr;
    QLabel *helpLabel_ = nullptr;
    QPushButton *rulesButton_ = nullptr;
};

} // namespace engines
