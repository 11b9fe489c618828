/*
 * Plays or flashes one dictation item at a time and judges what the pupil types. DictationSeries
 * compares the typed text with field 1 of the drawn item and records the result. DictationForm
 * builds its widgets in the constructor, then createControls settles the mode and exposure before
 * the first item is started. For each item, presentItem resets the widgets, draws the item and
 * starts presentTimer. When that timer fires, present plays the item's sound, flashes it, or does
 * both. A flash disables the answer box; flashTimer checks the clock until the exposure has
 * passed, and endFlash opens the box again. judge passes the outcome to ExerciseForm's carryOut.
 */
#include "listening/DictationForm.h"

#include "controls/Look.h"
#include "controls/ProgressSquares.h"
#include "core/Catalogue.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "platform/Clock.h"
#include "platform/FormScaling.h"
#include "services/AnswerChecking.h"
#include "services/Scrambling.h"
#include "services/Sounds.h"
#include "services/TextLayout.h"
#include "services/DataLayouts.h"
#include "worksheets/WorksheetPanel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace listening {

using namespace look;
using engines::Outcome;

namespace {

// Short names for the three ways of presenting an item; the handlers and mode checks below compare
// mode_ with them.
constexpr auto kOnlyHear = core::DictationPresentation::OnlyHeard;
constexpr auto kOnlySee = core::DictationPresentation::OnlySeen;
constexpr auto kSeeAndHear = core::DictationPresentation::SeenAndHeard;
// This is three times kShortestExposure and lies inside the 100 to 3000 range, so stepExposure's
// clamp keeps it until the pupil changes it.
constexpr int kSilentExposure = 300; // without sound the pupil needs a longer look

// The exposure as the pupil reads it, in seconds: "0.1 s" to "3.0 s".
QString exposureText(int milliseconds)
{
    // Worked example: 1500 ms becomes 1.5 and then "1.5 s". One decimal is always written, so 1000
    // ms gives "1.0 s".
    return QString::number(milliseconds / 1000.0, 'f', 1) + QStringLiteral(" s");
}

// What an item of each dictation is, for the button that repeats it: the
// second dictation is of sentences and the alphabet's first of letters; the
// others are of words (spelled, in "Jag stavar - du skriver").
struct RepeatCaption
{
    int program;
    const char *caption;
};
constexpr RepeatCaption kRepeatCaptions[] = {
    {51012, "&Repeat the sentence  -- F2"},
    {52021, "&Repeat the letter  -- F2"},
};

// The table is searched in order and the first program that matches wins. Any program that is not
// listed gets the caption for words. The "&" marks the Alt shortcut letter, and F2 matches the key
// that eventFilter handles.
QString repeatCaption(int program)
{
    for (const RepeatCaption &r : kRepeatCaptions)
        if (r.program == program)
            return QString::fromLatin1(r.caption);
    return QStringLiteral("&Repeat the word  -- F2");
}

} // namespace

DictationSeries::DictationSeries(ProgramState &state, int programNumber)
    : SeriesCore(state, programNumber, layouts::itemCheckOf(programNumber))
{
}

// The comparison rules come from the Dictation layout, not from the series. The outcome returned
// is whatever record builds from the verdict and the expected answer.
Outcome DictationSeries::judge(const QString &typed)
{
    const QString answer = currentItem().field(1);
    const bool right = judgeAnswer(answer, typed, layouts::layoutOf(core::ItemLayout::Dictation).comparison).isRight();
    return record(right, answer, true);
}

// series_ is declared before program_, so it is built first. The program number is therefore
// worked out again here, because program_ cannot be read while series_ is being initialised.
DictationForm::DictationForm(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent),
      series_(state, diagnosis::dataFileProgramNumber(state.currentDataFile)),
      program_(diagnosis::dataFileProgramNumber(state.currentDataFile))
{
    setObjectName(QStringLiteral("Diktam"));
    const int pc = state_.scalePercent;
    const QFont big = arialPixels(platform::scaled(29, pc), true);
    // The answer box accepts no more characters than the Dictation layout's answer limit.
    answerEdit_ = new AnswerBox(stage_, QStringLiteral("Edit1"), big, layouts::layoutOf(core::ItemLayout::Dictation).answerLimit);
    answerEdit_->installEventFilter(this); // F2 plays the word again
    // Hands the box to ExerciseForm, with judge() as its callback.
    useAnswerBox(answerEdit_, [this] { judge(); });
    rightAnswerLabel_ = makeLabel(stage_, QStringLiteral("Label5"), big, kMaroon);
    hintLabel_ = makeLabel(stage_, QStringLiteral("Label6"), arialPixels(platform::scaled(22, pc), true), kMaroon);
    flashLabel_ = makeLabel(stage_, QStringLiteral("BlinkLabel"), big, kNavy);
    // All three labels start hidden. The flash shows flashLabel_, a wrong answer shows
    // rightAnswerLabel_, and the help button shows hintLabel_.
    for (QLabel *l : {rightAnswerLabel_, hintLabel_, flashLabel_})
        l->hide();

    lamp_ = new engines::AnswerLamp(stage_, state_, &series_, 1, QStringLiteral("lampknapp"),
                                    QStringLiteral("Click to switch the lamp off."));
    lamp_->setComparison(layouts::layoutOf(core::ItemLayout::Dictation).comparison);
    // The lamp is toggled, and when it is on it colours the typed text against field 1 of the
    // current item. The focus goes back to the box only if the box can take it, because the box is
    // disabled during a flash.
    connect(lamp_->button(), &QPushButton::clicked, this, [this] {
        lamp_->toggle([](int) { return true; });
        if (lamp_->isOn())
            lamp_->recolour(1, answerEdit_->text(), series_.currentItem().field(1), series_.currentItem());
        if (answerEdit_->isVisible() && answerEdit_->isEnabled())
            answerEdit_->setFocus();
    });
    // While the lamp is on, every edit is coloured again, so the colouring always matches the
    // current text.
    connect(answerEdit_, &QLineEdit::textChanged, this, [this] {
        if (lamp_->isOn())
            lamp_->recolour(1, answerEdit_->text(), series_.currentItem().field(1), series_.currentItem());
    });

    const QFont buttons = arialPixels(platform::scaled(15, pc), true);
    auto button = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, stage_);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(buttons);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus); // the focus stays in the answer box
        return b;
    };
    repeatButton_ = button("repeatButton", repeatCaption(program_));
    onlyHearButton_ = button("onlyHearButton", QStringLiteral("Only &hear"));
    // Not Alt+S: that is the bar's "&Settings", on show with it in a pause.
    onlySeeButton_ = button("onlySeeButton", QStringLiteral("&Only see"));
    seeAndHearButton_ = button("seeAndHearButton", QStringLiteral("&Both see and hear"));
    // Not Alt+H: that is "Only &hear" beside it.
    helpButton_ = button("BitBtn2", QStringLiteral("Hel&p"));
    exposureSpin_ = new worksheets::SpinButton(stage_);
    exposureSpin_->setObjectName(QStringLiteral("exposureSpin"));
    exposureLabel_ = makeLabel(stage_, QStringLiteral("exposureLabel"), buttons, kNavy);
    exposureLabel_->setAlignment(Qt::AlignCenter);
    exposureLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    paintBackground(exposureLabel_, Qt::white);
    exposureCaption_ = makeLabel(stage_, QStringLiteral("exposureCaption"), buttons, kNavy);
    exposureCaption_->setText(QStringLiteral("Exposure time:"));

    // present() repeats the item in the current mode. If that starts a flash, flashing_ is true
    // and the box stays disabled until endFlash; otherwise the box is opened at once.
    connect(repeatButton_, &QPushButton::clicked, this, [this] {
        present();
        if (!flashing_) {
            answerEdit_->setEnabled(true);
            answerEdit_->setFocus();
        }
    });
    connect(onlyHearButton_, &QPushButton::clicked, this, [this] { setMode(kOnlyHear); });
    connect(onlySeeButton_, &QPushButton::clicked, this, [this] { setMode(kOnlySee); });
    connect(seeAndHearButton_, &QPushButton::clicked, this, [this] { setMode(kSeeAndHear); });
    // Each arrow moves the exposure by 100 ms, for example from 300 to 400. stepExposure clamps
    // the result.
    connect(exposureSpin_, &worksheets::SpinButton::upClicked, this, [this] { stepExposure(+100); });
    connect(exposureSpin_, &worksheets::SpinButton::downClicked, this, [this] { stepExposure(-100); });
    // Taking help is reported to the series, and the button is hidden so help can be taken only
    // once per item. presentItem shows the button again for the next item if that item has help.
    connect(helpButton_, &QPushButton::clicked, this, [this] {
        series_.helpTaken();
        hintLabel_->show();
        helpButton_->hide();
        if (answerEdit_->isEnabled())
            answerEdit_->setFocus();
    });

    presentTimer_.setSingleShot(true);
    presentTimer_.setObjectName(QStringLiteral("Timer5"));
    connect(&presentTimer_, &QTimer::timeout, this, &DictationForm::present);
    // Every 10 ms the timer compares the time elapsed since flashStartMs_ with the exposure. For
    // example, a flash started at 5000 ms with a 300 ms exposure ends on the first tick at or
    // after 5300 ms.
    flashTimer_.setInterval(10);
    flashTimer_.setObjectName(QStringLiteral("Timer3"));
    connect(&flashTimer_, &QTimer::timeout, this, [this] {
        if (platform::steadyMs() - flashStartMs_ >= exposure_)
            endFlash();
    });
    // This runs last because createControls calls layOut, setMode and goToNextItem, and all of
    // them use the widgets created above.
    createControls();
}

// Only sound levels 1 and 3 count as on; every other value counts as off.
bool DictationForm::soundOn() const
{
    return state_.soundLevel == 1 || state_.soundLevel == 3;
}

// The sound folder is chosen before anything can play. soundDictation_ records whether sound was
// on at this opening, and playItemSound and F2 check it again later.
void DictationForm::createControls()
{
    startFirstItem();
    state_.programNumber = static_cast<std::uint16_t>(program_);
    services::chooseSoundFolder(state_);
    // Programs with the OnlyHeard rule hide the three presentation buttons and do not allow the
    // lamp.
    alphabet_ = core::hasRule(program_, core::OnlyHeard);
    soundDictation_ = soundOn();
    startOpening(false);
    layOut();
    for (QWidget *w : {static_cast<QWidget *>(onlyHearButton_), static_cast<QWidget *>(onlySeeButton_),
                       static_cast<QWidget *>(seeAndHearButton_)})
        w->setVisible(!alphabet_);
    lamp_->setAllowed(!alphabet_);
    lamp_->putOut();
    // The alphabet is heard; without sound everything is seen, a little longer.
    mode_ = alphabet_ ? kOnlyHear : state_.dictationMode;
    exposure_ = kShortestExposure;
    // Without sound the mode is forced to "only see" and the exposure to 300 ms. setMode does not
    // store the mode when sound is off, so the pupil's saved choice in state_ is left as it was.
    if (!soundOn()) {
        mode_ = kOnlySee;
        exposure_ = kSilentExposure;
        for (QPushButton *b : {repeatButton_, onlyHearButton_, onlySeeButton_, seeAndHearButton_})
            b->setEnabled(false);
    }
    setMode(mode_);
    // The first item is started only after the mode and exposure are settled.
    goToNextItem();
}

// The widgets are stacked downwards: the instruction below the heading, the flash label one line
// below it, the answer box 1.5 lines lower, then the right answer and the hint. The lamp is a
// square 4 px shorter than the box, set to its left. For example, a 40 px box gives a 36 px lamp
// whose left edge is 48 px left of the box, leaving a 12 px gap.
void DictationForm::layOut()
{
    const int pc = state_.scalePercent;
    const QRect head = headingRect();
    moveInstruction(QPoint(head.x(), head.bottom() + 1 + instructionRect().height() / 3));
    const int line = QFontMetrics(answerEdit_->font()).height();
    const int left = head.x() + 4 * margin_;
    flashLabel_->move(left, instructionRect().y() + instructionRect().height() + line);
    answerEdit_->setGeometry(left, flashLabel_->y() + 3 * line / 2, stageWidth_ / 2, line + platform::scaled(8, pc));
    rightAnswerLabel_->move(left + 3, answerEdit_->geometry().bottom() + 1);
    hintLabel_->move(left + 3, rightAnswerLabel_->y() + 3 * line / 2);
    const int lampSize = answerEdit_->height() - 4;
    lamp_->lamp()->setGeometry(left - 4 * lampSize / 3, answerEdit_->y() + 2, lampSize, lampSize);

    // The row of presentation buttons above the summary bar.
    const int bh = platform::scaled(30, pc);
    // After setGeometry, b->width() is already the widened width. Each step of x is therefore the
    // natural width plus 2 margins, plus one more margin of gap.
    const int rowTop = summaryBarRect().y() - bh - margin_;
    int x = margin_;
    for (QPushButton *b : {onlyHearButton_, onlySeeButton_, seeAndHearButton_}) {
        b->adjustSize();
        b->setGeometry(x, rowTop, b->width() + 2 * margin_, bh);
        x += b->width() + margin_;
    }
    // Read as a sentence: "Exposure time:", the time in seconds, then the
    // arrows that change it.
    exposureCaption_->adjustSize();
    exposureCaption_->move(x + margin_, rowTop + (bh - exposureCaption_->height()) / 2);
    // The value label is sized for the longest text, "3.0 s", so its width does not change as the
    // exposure is stepped.
    const int valueWidth = exposureLabel_->fontMetrics().horizontalAdvance(exposureText(kLongestExposure)) + 2 * margin_;
    exposureLabel_->setGeometry(exposureCaption_->geometry().right() + 1 + margin_ / 2, rowTop, valueWidth, bh);
    // The arrows are 1.5 rows tall and start half a row above the row, so their bottom edge lines
    // up with it.
    exposureSpin_->setGeometry(exposureLabel_->geometry().right() + 1 + margin_ / 2, rowTop - bh / 2, bh, 3 * bh / 2);
    // The second row, one row higher, holds the lamp button, the repeat button and the help
    // button, each placed right of the one before it.
    const int upTop = rowTop - bh - margin_;
    lamp_->button()->setGeometry(margin_, upTop, bh + margin_, bh);
    repeatButton_->adjustSize();
    repeatButton_->setGeometry(lamp_->button()->geometry().right() + 1 + margin_, upTop, repeatButton_->width() + 2 * margin_, bh);
    helpButton_->adjustSize();
    helpButton_->setGeometry(repeatButton_->geometry().right() + 1 + margin_, upTop, helpButton_->width() + 2 * margin_, bh);
}

void DictationForm::setMode(core::DictationPresentation mode)
{
    mode_ = mode;
    // The pupil's choice outlives the form; a form without sound keeps its own.
    if (soundOn() && !alphabet_)
        state_.dictationMode = mode;
    // Only "only hear" hides the exposure controls; both modes that show the item keep them
    // visible.
    const bool seeing = mode_ != kOnlyHear;
    exposureSpin_->setVisible(seeing);
    exposureLabel_->setVisible(seeing);
    exposureCaption_->setVisible(seeing);
    exposureLabel_->setText(exposureText(exposure_));
    if (answerEdit_->isVisible() && answerEdit_->isEnabled() && !flashing_)
        answerEdit_->setFocus();
}

void DictationForm::stepExposure(int delta)
{
    // The value stays within 100 to 3000 ms: 3000 + 100 stays 3000, and 100 − 100 stays 100.
    exposure_ = std::clamp(exposure_ + delta, kShortestExposure, kLongestExposure);
    exposureLabel_->setText(exposureText(exposure_));
    if (answerEdit_->isEnabled())
        answerEdit_->setFocus();
}

// Any flash of the previous item is ended first, so its text and the disabled box do not carry
// over. Returns false, with the widgets already cleared, once the series has no next item.
bool DictationForm::presentItem()
{
    endFlash();
    answerEdit_->clear();
    rightAnswerLabel_->hide();
    hintLabel_->hide();
    helpButton_->hide();
    if (!series_.nextItem())
        return false;
    rightAnswerLabel_->setText(series_.currentItem().field(1));
    rightAnswerLabel_->adjustSize();
    flashLabel_->setText(series_.currentItem().field(1));
    flashLabel_->adjustSize();
    // Field 3 is the help, unless it is already one of the accepted answers.
    const QString third = services::unscrambleLine(series_.currentItem().storedLine()).section(QLatin1Char('#'), 2, 2);
    const QString help = third.startsWith(QLatin1Char('&')) ? QString() : third.trimmed();
    hintLabel_->setText(help);
    hintLabel_->adjustSize();
    helpButton_->setVisible(!help.isEmpty());
    // The box is as wide as the answer plus a scaled margin, but never less than a quarter of the
    // stage.
    answerEdit_->resize(std::max(rightAnswerLabel_->width() + platform::scaled(60, state_.scalePercent), stageWidth_ / 4), answerEdit_->height());
    lamp_->button()->setEnabled(true);
    repeatButton_->setEnabled(soundOn());
    offerAnswerBox(answerEdit_);
    // The item is heard or flashed a moment after it is ready.
    presentTimer_.start(2 * std::max(1, int(state_.answerShowSeconds)));
    return true;
}

// "Both see and hear" passes both tests, so the item is played and flashed. The box is cleared
// before a flash, so a repeated flash starts empty.
void DictationForm::present()
{
    presentTimer_.stop();
    if (mode_ != kOnlySee)
        playItemSound();
    if (mode_ != kOnlyHear) {
        answerEdit_->clear();
        flash();
    }
}

void DictationForm::playItemSound()
{
    // Nothing plays unless sound is on now and was on when the form opened. An empty name means
    // the item has no sound file.
    if (!soundOn() || !soundDictation_)
        return;
    const QString name = services::itemSoundName(state_.soundSubfolder, series_.itemNumber());
    if (!name.isEmpty())
        services::playWavSound(state_, name);
}

void DictationForm::flash()
{
    flashLabel_->show();
    // The box is disabled while the item is visible, so the pupil cannot copy it while it shows.
    answerEdit_->setEnabled(false);
    flashing_ = true;
    flashStartMs_ = platform::steadyMs();
    flashTimer_.start();
}

void DictationForm::endFlash()
{
    flashTimer_.stop();
    const bool was = flashing_;
    flashing_ = false;
    flashLabel_->hide();
    // The box opens after a flash only while its item waits for an answer.
    if (was && state_.questionNumber <= state_.seriesLength && !summaryBarShown() && !answerTimeRunning()) {
        answerEdit_->setEnabled(true);
        answerEdit_->setFocus();
    }
}

void DictationForm::judge()
{
    endFlash();
    // Stopping presentTimer keeps a pending presentation from playing or flashing after the answer
    // is given.
    presentTimer_.stop();
    answerEdit_->setEnabled(false);
    // The question number is read before series_.judge, so carryOut receives the value it had when
    // the answer was given.
    const int answered = state_.questionNumber;
    const Outcome o = series_.judge(answerEdit_->text());
    // The right answer is shown only under a wrong answer.
    if (!o.right)
        rightAnswerLabel_->show();
    carryOut(o, answered);
}

void DictationForm::resumeAnswering(bool)
{
    answerEdit_->setEnabled(true);
    answerEdit_->setFocus();
    lamp_->button()->setEnabled(true);
    repeatButton_->setEnabled(soundOn());
}

// Everything that could still act on the item is stopped: the pending presentation, the flash and
// any sound.
void DictationForm::answeringPaused()
{
    presentTimer_.stop();
    endFlash();
    services::stopSound();
    answerEdit_->setEnabled(false);
    lamp_->button()->setEnabled(false);
}

void DictationForm::seriesEnded()
{
    presentTimer_.stop();
    endFlash();
    // Sound is stopped only when sound is on.
    if (soundOn())
        services::stopSound();
    answerEdit_->setEnabled(false);
    lamp_->button()->setEnabled(false);
    repeatButton_->setEnabled(false);
    helpButton_->hide();
}

void DictationForm::seriesRestarted()
{
    rightAnswerLabel_->hide();
}

bool DictationForm::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == answerEdit_ && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // F2 is consumed even when nothing plays, so it never reaches the box or the base filter.
        // Other keys are passed on unchanged.
        if (k->key() == Qt::Key_F2) {
            if (soundOn() && soundDictation_ && mode_ != kOnlySee)
                playItemSound();
            return true;
        }
    }
    return ExerciseForm::eventFilter(watched, e);
}

} // namespace listening

// The menus open this form by its class name.
namespace listening {
namespace {

// Registration runs during static initialisation; the flag is kept only so that the call is made.
[[maybe_unused]] const bool kRegistered = core::registerForm("DictationForm", [](ProgramState &s, QWidget *parent) {
    return new DictationForm(s, parent);
});

} // namespace
} // namespace listening
