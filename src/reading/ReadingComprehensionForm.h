#pragma once
// Reading comprehension: an English story to read, and questions about it
// with two or three answers, chosen with the mouse or the keys 1 to 3. The
// pupil switches between the text and the questions at any time.
#include "engines/ExerciseForm.h"
#include "engines/ShuffledAnswersSeries.h"

#include <QStringList>

class AnswerRows;
class QFrame;
class QLabel;
class QPushButton;
class QTextBrowser;

namespace reading {

class ComprehensionSeries : public engines::ShuffledAnswersSeries
{
public:
    ComprehensionSeries(ProgramState &state, int programNumber);
    QString question() const;
};

class ReadingComprehensionForm : public engines::ExerciseForm
{
    Q_OBJECT
public:
    explicit ReadingComprehensionForm(ProgramState &state, QWidget *parent = nullptr);

    ComprehensionSeries &series() { return series_; }
    bool textShown() const { return textShown_; }
    QStringList storyLines() const { return story_; }
    void writeCurrentItem(worksheets::Choice) override {}

protected:
    engines::SeriesCore &core() override { return series_; }
    bool presentItem() override;
    void resumeAnswering(bool fromStart) override;
    void answeringPaused() override;
    void seriesEnded() override;
    void seriesRestarted() override;
    void chooseOption(int row) override { judgeOption(row); }

private:
    void layOut();
    bool readStory();
    void toggleText();
    void showText(bool shown);
    void judgeOption(int place);

    ComprehensionSeries series_;
    QStringList story_;
    bool textShown_ = true;
    QLabel *questionLine1_ = nullptr;
    QLabel *questionLine2_ = nullptr;
    QLabel *rightAnswerLabel_ = nullptr;
    QPushButton *textButton_ = nullptr;
    QFrame *textFrame_ = nullptr;
    QFrame *textPanel_ = nullptr;
    QTextBrowser *textView_ = nullptr;
    AnswerRows *rows_ = nullptr;
};

} // namespace reading
