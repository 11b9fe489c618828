#pragma once
// Dictation and the alphabet: the pupil hears a word, a sentence, a letter's
// name or a spelled word (or sees it flashed for a moment, or both) and
// types it.
#include "core/ProgramState.h"
#include "engines/AnswerLamp.h"
#include "engines/ExerciseForm.h"
#include "engines/SeriesCore.h"

#include <QTimer>

class QLabel;
class QLineEdit;
class QPushButton;
namespace worksheets { class SpinButton; }

namespace listening {

// The exposure of a flashed item, in milliseconds.
constexpr int kShortestExposure = 100;
constexpr int kLongestExposure = 3000;

class DictationSeries : public engines::SeriesCore
{
public:
    DictationSeries(ProgramState &state, int programNumber);
    bool nextItem() { return drawItem(); }
    // Letter case does not count, nor a punctuation mark at either end.
    engines::Outcome judge(const QString &typed);
};

class DictationForm : public engines::ExerciseForm
{
    Q_OBJECT
public:
    explicit DictationForm(ProgramState &state, QWidget *parent = nullptr);

    DictationSeries &series() { return series_; }
    // The form's own way of presenting, which starts from the program's
    // choice; without sound it is "only see" for this opening alone.
    core::DictationPresentation mode() const { return mode_; }
    int exposure() const { return exposure_; }
    bool flashing() const { return flashing_; }
    void writeCurrentItem(worksheets::Choice) override {}

protected:
    engines::SeriesCore &core() override { return series_; }
    bool presentItem() override;
    void resumeAnswering(bool fromStart) override;
    void answeringPaused() override;
    void seriesEnded() override;
    void seriesRestarted() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void createControls();
    void layOut();
    void present();
    void flash();
    void endFlash();
    void playItemSound();
    void setMode(core::DictationPresentation mode);
    void stepExposure(int delta);
    void judge();
    bool soundOn() const;

    DictationSeries series_;
    int program_ = 0;
    bool alphabet_ = false;
    bool soundDictation_ = false;
    core::DictationPresentation mode_ = core::DictationPresentation::OnlyHeard;
    int exposure_ = kShortestExposure;
    bool flashing_ = false;
    qint64 flashStartMs_ = 0;
    QTimer presentTimer_; // the new item's presentation, a moment after it shows
    QTimer flashTimer_;   // watches the clock while an item is flashed

    AnswerBox *answerEdit_ = nullptr;
    QLabel *rightAnswerLabel_ = nullptr;
    QLabel *hintLabel_ = nullptr;
    QLabel *flashLabel_ = nullptr;
    engines::AnswerLamp *lamp_ = nullptr;
    QPushButton *repeatButton_ = nullptr;
    QPushButton *onlyHearButton_ = nullptr;
    QPushButton *onlySeeButton_ = nullptr;
    QPushButton *seeAndHearButton_ = nullptr;
    worksheets::SpinButton *exposureSpin_ = nullptr;
    QLabel *exposureLabel_ = nullptr;
    QLabel *exposureCaption_ = nullptr;
    QPushButton *helpButton_ = nullptr;
};

} // namespace listening
