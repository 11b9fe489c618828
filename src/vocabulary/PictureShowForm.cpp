/*
 * Runs a multiple-choice picture exercise: each item shows a picture found from the program and
 * item numbers, its Swedish word from field 4, and answer rows filled from the shuffled-answers
 * series. The constructor builds the widgets, and createControls() sets the program number, lays
 * them out, caps the series length and asks for the first item. presentItem() then fills each
 * item, and judgeOption() passes a choice through the series and on to carryOut(). For the birds
 * program a button plays the item's call from a sound folder of its own, and a started call is
 * stopped when the item changes, answering pauses or the series ends.
 */
#include "vocabulary/PictureShowForm.h"

#include "controls/AnswerRows.h"
#include "controls/Look.h"
#include "controls/ProgressSquares.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "services/DataFiles.h"
#include "services/FileLocation.h"
#include "services/PictureFiles.h"
#include "services/Sounds.h"
#include "services/DataLayouts.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <array>

namespace vocabulary {

using namespace look;
using engines::Outcome;

namespace {

// The only program number for which birds_ is set and calls are offered.
constexpr int kBirds = 21510;
// The most items one series asks; a shorter file gives a shorter series.
constexpr int kMaxSeries = 10;
// Picture box size at 100 percent, scaled by the state's scale percent.
constexpr int kPictureWidth = 280, kPictureHeight = 220;

struct BirdCall
{
    int item;
    const char *file;
};
// The birds whose calls come with the program, by their place in the file.
constexpr std::array<BirdCall, 15> kBirdCalls{{
    {1, "BERGUV.WAV"},  {3, "BLAMES.WAV"},    {4, "BOFINK.WAV"},  {7, "SV_FLUGS.WAV"},  {10, "GOK.WAV"},
    {13, "KATTUGGL.WAV"}, {15, "KOLTRAST.WAV"}, {16, "KORP.WAV"},  {17, "KRAKA.WAV"},    {22, "RODHAKE.WAV"},
    {25, "SKATA.WAV"},  {26, "SPILLKRA.WAV"}, {28, "SANGLARK.WAV"}, {30, "TALGOXE.WAV"}, {32, "TOFSVIPA.WAV"},
}};

// Set as the sound subfolder only while a call is being played.
const QString kBirdFolder = QStringLiteral("BIRDS");

} // namespace

// Example: program 21410 and item 5 give folder VAXTER (below 21500), 21410/10 = 2141 and the item
// padded to two digits, so "VAXTER/B214105.BMP". Items outside 1 to 99 or programs outside 21400
// to 21599 give an empty name.
QString pictureOfItem(int program, int item)
{
    if (item < 1 || item > 99 || program < 21400 || program > 21599)
        return {};
    const QString folder = program < 21500 ? QStringLiteral("VAXTER") : QStringLiteral("DJUR");
    return QStringLiteral("%1/B%2%3.BMP").arg(folder).arg(program / 10).arg(item, 2, 10, QLatin1Char('0'));
}

// Linear search of kBirdCalls by item number; item 10 gives "GOK.WAV", and an item not in the
// table, such as 2, gives an empty string.
QString birdCallOfItem(int item)
{
    for (const BirdCall &c : kBirdCalls)
        if (c.item == item)
            return QString::fromLatin1(c.file);
    return {};
}

// ---- The series ----

PictureShowSeries::PictureShowSeries(ProgramState &state, int programNumber)
    : ShuffledAnswersSeries(state, programNumber, layouts::itemCheckOf(programNumber), 1, true)
{
}

// ---- The form ----

PictureShowForm::PictureShowForm(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent),
      series_(state, diagnosis::dataFileProgramNumber(state.currentDataFile)),
      program_(diagnosis::dataFileProgramNumber(state.currentDataFile))
{
    setObjectName(QStringLiteral("Bildvis"));
    const int pc = state_.scalePercent;
    swedishWordLabel_ = makeLabel(stage_, QStringLiteral("swedishWordLabel"), arialPixels(platform::scaled(24, pc), true), kNavy);
    rightAnswerLabel_ = makeLabel(stage_, QStringLiteral("rightAnswerLabel"), arialPixels(platform::scaled(24, pc), true), kMaroon);
    rightAnswerLabel_->hide();
    hearSoundButton_ = new QPushButton(QStringLiteral("&Hear the sound"), stage_);
    hearSoundButton_->setObjectName(QStringLiteral("hearSoundButton"));
    hearSoundButton_->setFont(arialPixels(platform::scaled(16, pc), true));
    hearSoundButton_->setAutoDefault(false);
    hearSoundButton_->setFocusPolicy(Qt::NoFocus); // the keys 1 to 3 stay the form's
    hearSoundButton_->hide();
    connect(hearSoundButton_, &QPushButton::clicked, this, &PictureShowForm::playItemSound);
    rows_ = new AnswerRows(stage_);
    useAnswerRows(rows_);
    pictureLabel_ = new QLabel(stage_);
    pictureLabel_->setObjectName(QStringLiteral("Image2"));
    createControls();
}

void PictureShowForm::createControls()
{
    startFirstItem();
    state_.programNumber = static_cast<std::uint16_t>(program_);
    // Decided once per opening; callOffered() and playItemSound() both check it.
    birds_ = program_ == kBirds;
    startOpening(false);
    layOut();
    // Short files give short series.
    const int items = itemsInFile();
    // Examples: a file of 4 items gives a series of 4, one of 25 items gives 10, and an empty file
    // still gives 1.
    series_.setSeriesLength(std::clamp(items, 1, kMaxSeries));
    restartSquares(true);
    setFocusPolicy(Qt::StrongFocus);
    goToNextItem();
}

void PictureShowForm::layOut()
{
    const int pc = state_.scalePercent;
    const int unit = stageWidth_ / 32;
    // The picture at the top right, beside the squares; the heading left of it.
    const QSize picture(platform::scaled(kPictureWidth, pc), platform::scaled(kPictureHeight, pc));
    pictureLabel_->setGeometry(itemRight() - picture.width(), margin_ / 2, picture.width(), picture.height());
    const QRect head = headingRect();
    // The heading keeps its own width unless that would bring it within two margins of the
    // picture.
    placeHeading(QRect(head.x(), head.y(), std::min(head.width(), pictureLabel_->x() - 2 * margin_ - head.x()), head.height()));
    drawHeading(state_.headingLines[1], state_.headingLines[2], state_.headingLines[3]);

    // The instruction wraps in the room left of the picture.
    const int line = QFontMetrics(instructionFont()).height();
    wrapInstruction(pictureLabel_->x() - margin_ - unit);
    moveInstruction(QPoint(unit, headingRect().bottom() + line));
    hearSoundButton_->setGeometry(unit, instructionRect().bottom() + line / 2,
                                  platform::scaled(150, pc), platform::scaled(30, pc));

    // The answer rows stacked up from the summary bar.
    const int rowHeight = stageHeight_ / 48 * 3;
    // Example: a stage 480 high gives rowHeight 480/48*3 = 30 and pitch 30*8/7 = 34, so the rows
    // start 102 pixels above the summary bar with 4-pixel gaps.
    const int pitch = rowHeight * 8 / 7;
    const int rowsTop = summaryBarRect().y() - 3 * pitch;
    // The rows are 24 units wide at most, and narrower when that would reach past itemRight() less
    // a margin, a unit and a pitch.
    rows_->layOut(unit, rowsTop, rowHeight, pitch - rowHeight, std::min(24 * unit, itemRight() - margin_ - unit - pitch));
    const int answerHeight = QFontMetrics(rightAnswerLabel_->font()).height();
    // The right answer sits one and a half lines above the first row, and the Swedish word sits
    // above it.
    rightAnswerLabel_->move(unit, rowsTop - 3 * answerHeight / 2);
    swedishWordLabel_->move(unit, rightAnswerLabel_->y() - 3 * line / 2 - answerHeight / 2);
}

bool PictureShowForm::callOffered() const
{
    // Only the birds program, and only at sound levels 1 or 3, offers a call, and only for an item
    // listed in kBirdCalls.
    if (!birds_ || (state_.soundLevel != 1 && state_.soundLevel != 3))
        return false;
    return !birdCallOfItem(series_.itemNumber()).isEmpty();
}

void PictureShowForm::stopCall()
{
    // Stops sound only when playItemSound() found the call's file, so other sounds are not cut
    // off.
    if (callStarted_)
        services::stopSound();
    callStarted_ = false;
}

void PictureShowForm::showPicture()
{
    const QString file = pictureOfItem(program_, series_.itemNumber());
    QString path;
    if (!file.isEmpty()) {
        path = files::findPath(state_.programFolder, {QStringLiteral("BILD"), file.section(QLatin1Char('/'), 0, 0),
                                                      file.section(QLatin1Char('/'), 1)});
        if (path.isEmpty())
            path = files::findPath(state_.dataFolder, {QStringLiteral("BILD"), file.section(QLatin1Char('/'), 0, 0),
                                                       file.section(QLatin1Char('/'), 1)});
    }
    // A missing file and a file that fails to load both end up as a null image.
    const QImage image = path.isEmpty() ? QImage() : services::loadPicture(path);
    if (image.isNull()) {
        pictureLabel_->hide();
        // Said once a picture and an opening; the item goes on without it.
        if (!file.isEmpty() && missingPictures_.insert(file).second)
            platform::messages().information(services::fileMessage(state_, QStringLiteral("BILD"), file));
        return;
    }
    pictureLabel_->setPixmap(QPixmap::fromImage(image.scaled(pictureLabel_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    pictureLabel_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    pictureLabel_->show();
    // Raised so the picture stays above any stage widget it overlaps.
    pictureLabel_->raise();
}

bool PictureShowForm::presentItem()
{
    // A call from the previous item must not go on over the next one.
    stopCall();
    rightAnswerLabel_->hide();
    // False means the series has no item left to show.
    if (!series_.nextItem())
        return false;
    swedishWordLabel_->setText(series_.currentItem().field(4).trimmed());
    swedishWordLabel_->adjustSize();
    swedishWordLabel_->show();
    swedishWordLabel_->raise();

    // The names at one size, the largest at which the longest fits.
    rows_->setAnswers(series_.names(), arialPoints(platform::scaled(18, state_.scalePercent), true));
    rows_->setChoosable(true);
    showPicture();
    offerCorrectErrors(series_.errorsQueued());
    hearSoundButton_->setVisible(callOffered());
    // When takeFirstItem() returns false, the form itself takes the focus so that the keys 1 to 3
    // reach it.
    if (!takeFirstItem())
        setFocus();
    return true;
}

void PictureShowForm::judgeOption(int place)
{
    // Read before judging, so carryOut() gets the number of the question just answered.
    const int answered = state_.questionNumber;
    const Outcome o = series_.judge(place);
    if (!o.right) {
        rightAnswerLabel_->setText(o.correctAnswer);
        rightAnswerLabel_->adjustSize();
        rightAnswerLabel_->show();
        // After a wrong choice, the row with the right name is marked and the right answer is
        // shown in words.
        rows_->showRight(series_.rightPlace());
    }
    // Once the question number passes the series length, the last question has been answered and
    // the picture is taken away.
    if (state_.questionNumber > state_.seriesLength)
        pictureLabel_->hide();
    carryOut(o, answered);
}

void PictureShowForm::playItemSound()
{
    const QString call = birdCallOfItem(series_.itemNumber());
    if (!birds_ || call.isEmpty())
        return;
    // The calls lie in a folder of their own; the other exercises keep theirs.
    const QString before = state_.soundSubfolder;
    // soundPath() and playWavSound() look in the bird folder only while this is set; restoring it
    // afterwards leaves the other exercises' sounds where they were.
    state_.soundSubfolder = kBirdFolder;
    const bool there = !services::soundPath(state_, call).isEmpty();
    services::playWavSound(state_, call);
    state_.soundSubfolder = before;
    // True only when the call's file was found, which is what stopCall() checks.
    callStarted_ = there;
    // The form takes the focus back so the keys 1 to 3 keep choosing.
    setFocus();
}

void PictureShowForm::resumeAnswering(bool)
{
    rows_->setChoosable(true);
    setFocus();
}

void PictureShowForm::answeringPaused()
{
    rows_->setChoosable(false);
    // A pause also silences a call that is still playing.
    stopCall();
}

void PictureShowForm::seriesEnded()
{
    rows_->setChoosable(false);
    stopCall();
    pictureLabel_->hide();
    // Without an item, no call can be offered.
    hearSoundButton_->hide();
}

void PictureShowForm::seriesRestarted()
{
    rightAnswerLabel_->hide();
}

} // namespace vocabulary

// The menus open this form by its class name.
namespace vocabulary {
namespace {

// Registered when the program starts, under the name the menus use.
[[maybe_unused]] const bool kRegistered = core::registerForm("PictureShowForm", [](ProgramState &s, QWidget *parent) {
    return new PictureShowForm(s, parent);
});

} // namespace
} // namespace vocabulary
