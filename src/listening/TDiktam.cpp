#include "listening/TDiktam.h"

#include "controls/Look.h"
#include "controls/TAster.h"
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

constexpr auto kOnlyHear = core::DictationPresentation::OnlyHeard;
constexpr auto kOnlySee = core::DictationPresentation::OnlySeen;
constexpr auto kSeeAndHear = core::DictationPresentation::SeenAndHeard;
constexpr int kSilentExposure = 300; // without sound the pupil needs a longer look

} // namespace

DictationSeries::DictationSeries(ProgramState &state, int programNumber)
    : SeriesCore(state, programNumber, layouts::itemCheckOf(programNumber))
{
}

Outcome DictationSeries::judge(const QString &typed)
{
    const QString answer = currentItem().field(1);
    const bool right = judgeAnswer(answer, typed, services::Comparison::AnyLetterCaseButOuterPunctuation).isRight();
    return record(right, answer, true);
}

TDiktam::TDiktam(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent),
      series_(state, diagnosis::GeProgramtal(state.CurrentDataFile)),
      program_(diagnosis::GeProgramtal(state.CurrentDataFile))
{
    setObjectName(QStringLiteral("Diktam"));
    const int pc = state_.ScalePercent;
    const QFont big = arialPixels(platform::scaled(29, pc), true);
    Edit1 = new AnswerBox(Stage, QStringLiteral("Edit1"), big, layouts::layoutOf(core::ItemLayout::Dictation).answerLimit);
    Edit1->installEventFilter(this); // F2 plays the word again
    useAnswerBox(Edit1, [this] { judge(); });
    Label5 = makeLabel(Stage, QStringLiteral("Label5"), big, kMaroon);
    Label6 = makeLabel(Stage, QStringLiteral("Label6"), arialPixels(platform::scaled(22, pc), true), kMaroon);
    BlinkLabel = makeLabel(Stage, QStringLiteral("BlinkLabel"), big, kNavy);
    for (QLabel *l : {Label5, Label6, BlinkLabel})
        l->hide();

    lamp_ = new engines::AnswerLamp(Stage, state_, &series_, 1, QStringLiteral("lampknapp"),
                                    QStringLiteral("Click here for disappearing"));
    connect(lamp_->button(), &QPushButton::clicked, this, [this] {
        lamp_->toggle([](int) { return true; });
        if (lamp_->isOn())
            lamp_->recolour(1, Edit1->text(), series_.currentItem().field(1), series_.currentItem());
        if (Edit1->isVisible() && Edit1->isEnabled())
            Edit1->setFocus();
    });
    connect(Edit1, &QLineEdit::textChanged, this, [this] {
        if (lamp_->isOn())
            lamp_->recolour(1, Edit1->text(), series_.currentItem().field(1), series_.currentItem());
    });

    const QFont buttons = arialPixels(platform::scaled(15, pc), true);
    auto button = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, Stage);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(buttons);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus); // the focus stays in the answer box
        return b;
    };
    UpprepaButton = button("UpprepaButton", QStringLiteral("&Repeat the word  -- F2"));
    BaraHoraButton = button("BaraHoraButton", QStringLiteral("Only &hear"));
    BaraseordetButton = button("BaraseordetButton", QStringLiteral("Only &see"));
    SeochHoraButton = button("SeochHoraButton", QStringLiteral("&Both see and hear"));
    BitBtn2 = button("BitBtn2", QStringLiteral("&Help"));
    TidSpinButton = new worksheets::SpinButton(Stage);
    TidSpinButton->setObjectName(QStringLiteral("TidSpinButton"));
    SeTidPanel = makeLabel(Stage, QStringLiteral("SeTidPanel"), buttons, kNavy);
    SeTidPanel->setAlignment(Qt::AlignCenter);
    SeTidPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    paintBackground(SeTidPanel, Qt::white);
    SeIntervalLabel = makeLabel(Stage, QStringLiteral("SeIntervalLabel"), buttons, kNavy);
    SeIntervalLabel->setText(QStringLiteral("Exposure time:"));

    connect(UpprepaButton, &QPushButton::clicked, this, [this] {
        present();
        if (!flashing_) {
            Edit1->setEnabled(true);
            Edit1->setFocus();
        }
    });
    connect(BaraHoraButton, &QPushButton::clicked, this, [this] { setMode(kOnlyHear); });
    connect(BaraseordetButton, &QPushButton::clicked, this, [this] { setMode(kOnlySee); });
    connect(SeochHoraButton, &QPushButton::clicked, this, [this] { setMode(kSeeAndHear); });
    connect(TidSpinButton, &worksheets::SpinButton::upClicked, this, [this] { stepExposure(+100); });
    connect(TidSpinButton, &worksheets::SpinButton::downClicked, this, [this] { stepExposure(-100); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        series_.helpTaken();
        Label6->show();
        BitBtn2->hide();
        if (Edit1->isEnabled())
            Edit1->setFocus();
    });

    presentTimer_.setSingleShot(true);
    presentTimer_.setObjectName(QStringLiteral("Timer5"));
    connect(&presentTimer_, &QTimer::timeout, this, &TDiktam::present);
    flashTimer_.setInterval(10);
    flashTimer_.setObjectName(QStringLiteral("Timer3"));
    connect(&flashTimer_, &QTimer::timeout, this, [this] {
        if (platform::steadyMs() - flashStartMs_ >= exposure_)
            endFlash();
    });
    FormCreate();
}

bool TDiktam::soundOn() const
{
    return state_.SoundLevel == 1 || state_.SoundLevel == 3;
}

void TDiktam::FormCreate()
{
    startFirstItem();
    state_.ProgramNumber = static_cast<std::uint16_t>(program_);
    services::GeLjudDirectory(state_);
    alphabet_ = core::hasRule(program_, core::OnlyHeard);
    soundDictation_ = soundOn();
    startOpening(false);
    layOut();
    for (QWidget *w : {static_cast<QWidget *>(BaraHoraButton), static_cast<QWidget *>(BaraseordetButton),
                       static_cast<QWidget *>(SeochHoraButton)})
        w->setVisible(!alphabet_);
    lamp_->setAllowed(!alphabet_);
    lamp_->putOut();
    // The alphabet is heard; without sound everything is seen, a little longer.
    mode_ = alphabet_ ? kOnlyHear : state_.DictationMode;
    exposure_ = kShortestExposure;
    if (!soundOn()) {
        mode_ = kOnlySee;
        exposure_ = kSilentExposure;
        for (QPushButton *b : {UpprepaButton, BaraHoraButton, BaraseordetButton, SeochHoraButton})
            b->setEnabled(false);
    }
    setMode(mode_);
    NyPost();
}

void TDiktam::layOut()
{
    const int pc = state_.ScalePercent;
    const QRect head = headingRect();
    moveInstruction(QPoint(head.x(), head.bottom() + 1 + instructionRect().height() / 3));
    const int line = QFontMetrics(Edit1->font()).height();
    const int left = head.x() + 4 * M;
    BlinkLabel->move(left, instructionRect().y() + instructionRect().height() + line);
    Edit1->setGeometry(left, BlinkLabel->y() + 3 * line / 2, W / 2, line + platform::scaled(8, pc));
    Label5->move(left + 3, Edit1->geometry().bottom() + 1);
    Label6->move(left + 3, Label5->y() + 3 * line / 2);
    const int lampSize = Edit1->height() - 4;
    lamp_->lamp()->setGeometry(left - 4 * lampSize / 3, Edit1->y() + 2, lampSize, lampSize);

    // The row of presentation buttons above the summary bar.
    const int bh = platform::scaled(30, pc);
    const int rowTop = summaryBarRect().y() - bh - M;
    int x = M;
    for (QPushButton *b : {BaraHoraButton, BaraseordetButton, SeochHoraButton}) {
        b->adjustSize();
        b->setGeometry(x, rowTop, b->width() + 2 * M, bh);
        x += b->width() + M;
    }
    TidSpinButton->setGeometry(x, rowTop - bh / 2, bh, 3 * bh / 2);
    SeTidPanel->setGeometry(x + bh + M / 2, rowTop, 3 * bh / 2, bh);
    SeIntervalLabel->adjustSize();
    SeIntervalLabel->move(x + bh + M / 2 + 3 * bh / 2 + M / 2, rowTop + (bh - SeIntervalLabel->height()) / 2);
    const int upTop = rowTop - bh - M;
    lamp_->button()->setGeometry(M, upTop, bh + M, bh);
    UpprepaButton->adjustSize();
    UpprepaButton->setGeometry(lamp_->button()->geometry().right() + 1 + M, upTop, UpprepaButton->width() + 2 * M, bh);
    BitBtn2->adjustSize();
    BitBtn2->setGeometry(UpprepaButton->geometry().right() + 1 + M, upTop, BitBtn2->width() + 2 * M, bh);
}

void TDiktam::setMode(core::DictationPresentation mode)
{
    mode_ = mode;
    // The pupil's choice outlives the form; a form without sound keeps its own.
    if (soundOn() && !alphabet_)
        state_.DictationMode = mode;
    const bool seeing = mode_ != kOnlyHear;
    TidSpinButton->setVisible(seeing);
    SeTidPanel->setVisible(seeing);
    SeIntervalLabel->setVisible(seeing);
    SeTidPanel->setText(QString::number(exposure_ / 100));
    if (Edit1->isVisible() && Edit1->isEnabled() && !flashing_)
        Edit1->setFocus();
}

void TDiktam::stepExposure(int delta)
{
    exposure_ = std::clamp(exposure_ + delta, kShortestExposure, kLongestExposure);
    SeTidPanel->setText(QString::number(exposure_ / 100));
    if (Edit1->isEnabled())
        Edit1->setFocus();
}

bool TDiktam::presentItem()
{
    endFlash();
    Edit1->clear();
    Label5->hide();
    Label6->hide();
    BitBtn2->hide();
    if (!series_.nextItem())
        return false;
    Label5->setText(series_.currentItem().field(1));
    Label5->adjustSize();
    BlinkLabel->setText(series_.currentItem().field(1));
    BlinkLabel->adjustSize();
    // Field 3 is the help, unless it is already one of the accepted answers.
    const QString third = services::dekryptrad(series_.currentItem().storedLine()).section(QLatin1Char('#'), 2, 2);
    const QString help = third.startsWith(QLatin1Char('&')) ? QString() : third.trimmed();
    Label6->setText(help);
    Label6->adjustSize();
    BitBtn2->setVisible(!help.isEmpty());
    Edit1->resize(std::max(Label5->width() + platform::scaled(60, state_.ScalePercent), W / 4), Edit1->height());
    lamp_->button()->setEnabled(true);
    UpprepaButton->setEnabled(soundOn());
    offerAnswerBox(Edit1);
    // The item is heard or flashed a moment after it is ready.
    presentTimer_.start(2 * std::max(1, int(state_.AnswerShowSeconds)));
    return true;
}

void TDiktam::present()
{
    presentTimer_.stop();
    if (mode_ != kOnlySee)
        Ljudet();
    if (mode_ != kOnlyHear) {
        Edit1->clear();
        flash();
    }
}

void TDiktam::Ljudet()
{
    if (!soundOn() || !soundDictation_)
        return;
    const QString name = services::itemSoundName(state_.SoundSubfolder, series_.itemNumber());
    if (!name.isEmpty())
        services::SpelaUppWavLjud(state_, name);
}

void TDiktam::flash()
{
    BlinkLabel->show();
    Edit1->setEnabled(false);
    flashing_ = true;
    flashStartMs_ = platform::steadyMs();
    flashTimer_.start();
}

void TDiktam::endFlash()
{
    flashTimer_.stop();
    const bool was = flashing_;
    flashing_ = false;
    BlinkLabel->hide();
    // The box opens after a flash only while its item waits for an answer.
    if (was && state_.QuestionNumber <= state_.SeriesLength && !summaryBarShown() && !answerTimeRunning()) {
        Edit1->setEnabled(true);
        Edit1->setFocus();
    }
}

void TDiktam::judge()
{
    endFlash();
    presentTimer_.stop();
    Edit1->setEnabled(false);
    const int answered = state_.QuestionNumber;
    const Outcome o = series_.judge(Edit1->text());
    if (!o.right)
        Label5->show();
    carryOut(o, answered);
}

void TDiktam::resumeAnswering(bool)
{
    Edit1->setEnabled(true);
    Edit1->setFocus();
    lamp_->button()->setEnabled(true);
    UpprepaButton->setEnabled(soundOn());
}

void TDiktam::answeringPaused()
{
    presentTimer_.stop();
    endFlash();
    services::stopSound();
    Edit1->setEnabled(false);
    lamp_->button()->setEnabled(false);
}

void TDiktam::seriesEnded()
{
    presentTimer_.stop();
    endFlash();
    if (soundOn())
        services::stopSound();
    Edit1->setEnabled(false);
    lamp_->button()->setEnabled(false);
    UpprepaButton->setEnabled(false);
    BitBtn2->hide();
}

void TDiktam::seriesRestarted()
{
    Label5->hide();
}

bool TDiktam::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == Edit1 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_F2) {
            if (soundOn() && soundDictation_ && mode_ != kOnlySee)
                Ljudet();
            return true;
        }
    }
    return ExerciseForm::eventFilter(watched, e);
}

} // namespace listening

// The menus open this form by its class name.
namespace listening {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("TDiktam", [](ProgramState &s, QWidget *parent) {
    return new TDiktam(s, parent);
});

} // namespace
} // namespace listening
