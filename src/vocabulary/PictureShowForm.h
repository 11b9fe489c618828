#pragma once
// The picture show: a picture of a plant or an animal and its Swedish name,
// and two or three English names to choose from with the mouse or the keys
// 1 to 3. The birds' calls can be heard.
#include "engines/ExerciseForm.h"
#include "engines/ShuffledAnswersSeries.h"

#include <QStringList>
#include <set>

class AnswerRows;
class QLabel;
class QPushButton;

namespace vocabulary {

// The picture of item `item` of program `program`: "VAXTER/B214105.BMP" for
// item 5 of 21410; empty from item 100 on, which have no picture.
QString pictureOfItem(int program, int item);
// The call of item `item` of the birds (21510), "GOK.WAV"; empty when it has none.
QString birdCallOfItem(int item);

class PictureShowSeries : public engines::ShuffledAnswersSeries
{
public:
    PictureShowSeries(ProgramState &state, int programNumber);
    const QStringList &names() const { return answers(); }
};

class PictureShowForm : public engines::ExerciseForm
{
    Q_OBJECT
public:
    explicit PictureShowForm(ProgramState &state, QWidget *parent = nullptr);

    PictureShowSeries &series() { return series_; }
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
    void createControls();
    void layOut();
    void judgeOption(int place);
    void playItemSound();
    void stopCall();
    void showPicture();
    bool callOffered() const;

    PictureShowSeries series_;
    int program_ = 0;
    bool birds_ = false;
    bool callStarted_ = false;
    std::set<QString> missingPictures_; // told once an opening
    QLabel *swedishWordLabel_ = nullptr;
    QLabel *rightAnswerLabel_ = nullptr;
    QPushButton *hearSoundButton_ = nullptr;
    AnswerRows *rows_ = nullptr;
    QLabel *pictureLabel_ = nullptr;
};

} // namespace vocabulary
