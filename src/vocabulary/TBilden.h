#pragma once
// Picture naming: a numbered drawing of the body at the left, and questions
// about its parts; the pupil types each part's English name.
#include "engines/ExerciseForm.h"
#include "engines/TSKRIV.h"

class QLabel;
class QLineEdit;

namespace vocabulary {

// The drawing of program `program` ("KROPP/KROPPEN.BMP" for 21301), empty for any other.
QString drawingOf(int program);

class TBilden : public engines::ExerciseForm
{
    Q_OBJECT
public:
    explicit TBilden(ProgramState &state, QWidget *parent = nullptr);

    engines::WordFormSeries &series() { return series_; }
    void writeCurrentItem(worksheets::Choice) override {}

protected:
    engines::SeriesCore &core() override { return series_; }
    bool presentItem() override;
    void resumeAnswering(bool fromStart) override;
    void answeringPaused() override;
    void seriesEnded() override;
    void seriesRestarted() override;

private:
    void FormCreate();
    void judge();

    engines::WordFormSeries series_;
    int program_ = 0;
    QLabel *Image1Drawing = nullptr;
    QLabel *FrageLabel1 = nullptr;
    QLabel *FrageLabel2 = nullptr;
    AnswerBox *Edit1 = nullptr;
    QLabel *SvarsLabel = nullptr;
};

} // namespace vocabulary
