#pragma once
// The word-form form: a word or phrase is given, and the pupil types the form
// the instruction asks for (a plural, a past tense, an adverb …) into one box.
#include "engines/ExerciseForm.h"
#include "engines/SeriesCore.h"

class QLineEdit;
class QLabel;
class QPushButton;

namespace engines {

struct WordFormItem
{
    QString question; // shown
    QString answer;   // typed; the alternatives are the item's "&" fields
};

// The word-form item of an item's fields; diagnosis test 16 asks the other way round.
WordFormItem readWordFormItem(const services::Item &fields, int programNumber);

class WordFormSeries : public SeriesCore
{
public:
    WordFormSeries(ProgramState &state, int programNumber);

    const WordFormItem &item() const { return item_; }
    const WordFormItem &nextItem();
    // Letter case does not count, nor the punctuation around the answer.
    Outcome judge(const QString &typed);

private:
    WordFormItem item_;
};

class WordFormForm : public ExerciseForm
{
    Q_OBJECT
public:
    explicit WordFormForm(ProgramState &state, QWidget *parent = nullptr);

    WordFormSeries &series() { return series_; }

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
    void judge();
    bool rulesButtonShown() const;

    WordFormSeries series_;
    int program_ = 0;
    int lineHeight_ = 0;

    QLabel *questionLine1_ = nullptr;
    QLabel *questionLine2_ = nullptr;
    AnswerBox *answerBox_ = nullptr;
    QLabel *answerLabel_ = nullptr;
    QPushButton *helpButton_ = nullptr;
};

} // namespace engines
