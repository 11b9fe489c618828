#pragma once
// Picture naming: a numbered drawing of the body at the left, and questions
// about its parts; the pupil types each part's English name.
#include "engines/ExerciseForm.h"
#include "engines/WordFormForm.h"

class QLabel;
class QLineEdit;

namespace vocabulary {

// The drawing of program `program` ("KROPP/KROPPEN.BMP" for 21301), empty for any other.
QString drawingOf(int program);

class PictureNamingForm : public engines::ExerciseForm
{
    Q_OBJECT
public:
    explicit PictureNamingForm(ProgramState &state, QWidget *parent = nullptr);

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
    void createControls();
    void judge();

    engines::WordFormSeries series_;
    int program_ = 0;
    QLabel *drawingLabel_ = nullptr;
    QLabel *questionLine1_ = nullptr;
    QLabel *questionLine2_ = nullptr;
    AnswerBox *answerEdit_ = nullptr;
    QLabel *rightAnswerLabel_ = nullptr;
};

} // namespace vocabulary
