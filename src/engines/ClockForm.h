#pragma once
// The clock: an analogue face shows a time in five-minute steps, and the
// pupil types how it is said. Item n of the file is the time n shows.
#include "engines/AnswerLamp.h"
#include "engines/ExerciseForm.h"
#include "engines/SeriesCore.h"

class QLabel;
class QLineEdit;

namespace engines {

// The hands of item n (1..144): degrees clockwise from twelve. The hour
// hand moves on with the minutes, rounded to whole degrees, halves to even.
struct ClockHands
{
    int hour = 0;
    int minute = 0;
};
ClockHands clockHands(int itemNumber);

// A time as an American says it, which a Swedish school accepts beside the
// British: "ten after one", "quarter of two"; half past stays half past.
// Empty when the time has no other form.
QString americanTime(const QString &time);

// The face: numerals, a blue hour hand, a red minute hand, painted to the
// widget's size.
class ClockFace : public QWidget
{
public:
    explicit ClockFace(QWidget *parent);
    void setItem(int itemNumber);
    int item() const { return item_; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int item_ = 1;
};

class ClockSeries : public SeriesCore
{
public:
    ClockSeries(ProgramState &state, int programNumber);
    const QString &answer() const { return answer_; }
    // Every way the item's time is accepted: the answer, its alternatives,
    // and each of them as an American says it.
    QStringList acceptedTimes() const;
    bool nextItem();
    Outcome judge(const QString &typed);

private:
    QString answer_;
};

class ClockForm : public ExerciseForm
{
    Q_OBJECT
public:
    explicit ClockForm(ProgramState &state, QWidget *parent = nullptr);

    ClockSeries &series() { return series_; }
    void writeCurrentItem(worksheets::Choice) override {}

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

    ClockSeries series_;

    ClockFace *clockFace_ = nullptr;
    QLabel *itIsLabel_ = nullptr;
    AnswerBox *answerBox_ = nullptr;
    QLabel *answerLabel_ = nullptr;
    AnswerLamp *lamp_ = nullptr;
};

} // namespace engines
