/*
 * Runs a picture exercise for plant and animal programs: each item shows a Swedish word and a
 * picture, and the pupil picks the matching name from the answer rows. FormCreate sizes the series
 * from the file, lays out the form and asks for the first item. presentItem fills the word, the
 * rows and the picture, and RaettTest judges the chosen row. In program 21510 Ljudet can play a
 * bird call from a separate folder; callStarted_ records whether it did, so stopCall (run on each
 * new item, on a pause and at the end) stops only this form's sound.
 */
#include "vocabulary/TBildvis.h"

#include "controls/AnswerRows.h"
#include "controls/Look.h"
#include "controls/TAster.h"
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

// The one program whose items can play bird calls.
constexpr int kBirds = 21510;
// Upper limit on the series length; shorter files give shorter series.
constexpr int kMaxSeries = 10;
// Unscaled size of the picture box, scaled by ScalePercent in layOut.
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

// The sound subfolder that Ljudet swaps in while it starts a call.
const QString kBirdFolder = QStringLiteral("BIRDS");

} // namespace

QString pictureOfItem(int program, int item)
{
    // Only items 1 to 99 of programs 21400 to 21599 have pictures; anything else gives an empty
    // name.
    if (item < 1 || item > 99 || program < 21400 || program > 21599)
        return {};
    const QString folder = program < 21500 ? QStringLiteral("VAXTER") : QStringLiteral("DJUR");
    // The program number divided by ten, then the item in two digits: program 21510, item 7 gives
    // "DJUR/B215107.BMP", and program 21420, item 12 gives "VAXTER/B214212.BMP".
    return QStringLiteral("%1/B%2%3.BMP").arg(folder).arg(program / 10).arg(item, 2, 10, QLatin1Char('0'));
}

QString birdCallOfItem(int item)
{
    // Item numbers that are not in the table, such as 2, give an empty name, and so no call
    // button.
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

TBildvis::TBildvis(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent),
      series_(state, diagnosis::GeProgramtal(state.CurrentDataFile)),
      program_(diagnosis::GeProgramtal(state.CurrentDataFile))
{
    setObjectName(QStringLiteral("Bildvis"));
    const int pc = state_.ScalePercent;
    SvensktOrd = makeLabel(Stage, QStringLiteral("SvensktOrd"), arialPixels(platform::scaled(24, pc), true), kNavy);
    RattSvarLabel = makeLabel(Stage, QStringLiteral("RattSvarLabel"), arialPixels(platform::scaled(24, pc), true), kMaroon);
    RattSvarLabel->hide();
    HoraLjudetButton = new QPushButton(QStringLiteral("&Hear the sound"), Stage);
    HoraLjudetButton->setObjectName(QStringLiteral("HoraLjudetButton"));
    HoraLjudetButton->setFont(arialPixels(platform::scaled(16, pc), true));
    HoraLjudetButton->setAutoDefault(false);
    HoraLjudetButton->setFocusPolicy(Qt::NoFocus); // the keys 1 to 3 stay the form's
    HoraLjudetButton->hide();
    // A click plays the current item's call through Ljudet.
    connect(HoraLjudetButton, &QPushButton::clicked, this, &TBildvis::Ljudet);
    rows_ = new AnswerRows(Stage);
    useAnswerRows(rows_);
    Image2 = new QLabel(Stage);
    Image2->setObjectName(QStringLiteral("Image2"));
    // Called last, once every widget exists.
    FormCreate();
}

void TBildvis::FormCreate()
{
    startFirstItem();
    state_.ProgramNumber = static_cast<std::uint16_t>(program_);
    // Set before the first item, so callOffered and Ljudet know whether calls apply.
    birds_ = program_ == kBirds;
    startOpening(false);
    layOut();
    // Short files give short series.
    const int items = itemsInFile();
    // Clamped to 1 to 10: a 4-item file gives 4, a 25-item file gives 10, and an empty count still
    // gives 1.
    series_.setSeriesLength(std::clamp(items, 1, kMaxSeries));
    NyStartaAster(true);
    // Strong focus lets the form itself receive the keys for the rows.
    setFocusPolicy(Qt::StrongFocus);
    NyPost();
}

void TBildvis::layOut()
{
    const int pc = state_.ScalePercent;
    // U, a thirty-second of the width, is the left indent for the text, the button and the rows.
    const int U = W / 32;
    // The picture at the top right, beside the squares; the heading left of it.
    const QSize picture(platform::scaled(kPictureWidth, pc), platform::scaled(kPictureHeight, pc));
    // The picture hangs from the right edge of the square area, half a margin from the top.
    Image2->setGeometry(itemRight() - picture.width(), M / 2, picture.width(), picture.height());
    const QRect head = headingRect();
    // The heading can only shrink: it ends 2M before the picture or keeps its own width, whichever
    // is narrower.
    placeHeading(QRect(head.x(), head.y(), std::min(head.width(), Image2->x() - 2 * M - head.x()), head.height()));
    RitaOverskriften(state_.HeadingLines[1], state_.HeadingLines[2], state_.HeadingLines[3]);

    // The instruction wraps in the room left of the picture.
    const int line = QFontMetrics(instructionFont()).height();
    // Starting at U, the instruction ends one margin short of the picture.
    wrapInstruction(Image2->x() - M - U);
    moveInstruction(QPoint(U, headingRect().bottom() + line));
    HoraLjudetButton->setGeometry(U, instructionRect().bottom() + line / 2,
                                  platform::scaled(150, pc), platform::scaled(30, pc));

    // The answer rows stacked up from the summary bar.
    const int rowHeight = H / 48 * 3;
    const int pitch = rowHeight * 8 / 7;
    // Three pitches above the summary bar, so the row stack ends where the bar starts.
    const int rowsTop = summaryBarRect().y() - 3 * pitch;
    // Rows are no wider than 24U and stay clear of the squares by a margin plus one pitch.
    rows_->layOut(U, rowsTop, rowHeight, pitch - rowHeight, std::min(24 * U, itemRight() - M - U - pitch));
    const int answerHeight = QFontMetrics(RattSvarLabel->font()).height();
    RattSvarLabel->move(U, rowsTop - 3 * answerHeight / 2);
    // The Swedish word sits above the right-answer line, which sits above the rows; both are
    // placed upward from rowsTop.
    SvensktOrd->move(U, RattSvarLabel->y() - 3 * line / 2 - answerHeight / 2);
}

bool TBildvis::callOffered() const
{
    // Calls are offered only in the bird program and only at sound levels 1 and 3.
    if (!birds_ || (state_.SoundLevel != 1 && state_.SoundLevel != 3))
        return false;
    return !birdCallOfItem(series_.itemNumber()).isEmpty();
}

void TBildvis::stopCall()
{
    // A sound is stopped only when Ljudet found its file, so sounds started elsewhere keep
    // playing.
    if (callStarted_)
        services::stopSound();
    callStarted_ = false;
}

void TBildvis::showPicture()
{
    const QString file = pictureOfItem(program_, series_.itemNumber());
    QString path;
    if (!file.isEmpty()) {
        path = files::findPath(state_.ProgramFolder, {QStringLiteral("BILD"), file.section(QLatin1Char('/'), 0, 0),
                                                      file.section(QLatin1Char('/'), 1)});
        if (path.isEmpty())
            path = files::findPath(state_.DataFolder, {QStringLiteral("BILD"), file.section(QLatin1Char('/'), 0, 0),
                                                       file.section(QLatin1Char('/'), 1)});
    }
    const QImage image = path.isEmpty() ? QImage() : services::loadPicture(path);
    if (image.isNull()) {
        Image2->hide();
        // Said once a picture and an opening; the item goes on without it.
        if (!file.isEmpty() && missingPictures_.insert(file).second)
            platform::messages().information(services::fileMessage(state_, QStringLiteral("BILD"), file));
        return;
    }
    Image2->setPixmap(QPixmap::fromImage(image.scaled(Image2->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // Right-aligned, so a picture narrower than the box after scaling still meets the box's right
    // edge.
    Image2->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Image2->show();
    // Raised above anything that overlaps its box.
    Image2->raise();
}

bool TBildvis::presentItem()
{
    // A call still playing from the last item stops before the next item is shown.
    stopCall();
    RattSvarLabel->hide();
    // false tells the caller the series has no more items.
    if (!series_.nextItem())
        return false;
    // Field 4 of the item holds the Swedish word.
    SvensktOrd->setText(series_.currentItem().field(4).trimmed());
    SvensktOrd->adjustSize();
    SvensktOrd->show();
    SvensktOrd->raise();

    // The names at one size, the largest at which the longest fits.
    rows_->setAnswers(series_.names(), arialPoints(platform::scaled(18, state_.ScalePercent), true));
    // The rows become choosable again for each item, since answeringPaused and seriesEnded turn
    // that off.
    rows_->setChoosable(true);
    showPicture();
    offerCorrectErrors(series_.errorsQueued());
    // The call button is shown or hidden for each item, following callOffered.
    HoraLjudetButton->setVisible(callOffered());
    if (!takeFirstItem())
        setFocus();
    return true;
}

void TBildvis::RaettTest(int place)
{
    const int answered = state_.QuestionNumber;
    // place is the position of the chosen row.
    const Outcome o = series_.judge(place);
    if (!o.right) {
        RattSvarLabel->setText(o.correctAnswer);
        RattSvarLabel->adjustSize();
        RattSvarLabel->show();
        // After a wrong choice the right answer shows as text and its row is marked.
        rows_->showRight(series_.rightPlace());
    }
    // Once past the last question, the picture hides before carryOut moves on.
    if (state_.QuestionNumber > state_.SeriesLength)
        Image2->hide();
    carryOut(o, answered);
}

void TBildvis::Ljudet()
{
    const QString call = birdCallOfItem(series_.itemNumber());
    // Outside the bird program, or for an item with no call, nothing plays and callStarted_ keeps
    // its value.
    if (!birds_ || call.isEmpty())
        return;
    // The calls lie in a folder of their own; the other exercises keep theirs.
    const QString before = state_.SoundSubfolder;
    // The old subfolder is put back straight after, so later sounds of other exercises are not
    // looked for in BIRDS.
    state_.SoundSubfolder = kBirdFolder;
    const bool there = !services::soundPath(state_, call).isEmpty();
    services::SpelaUppWavLjud(state_, call);
    state_.SoundSubfolder = before;
    // Records only whether the file was found, which is what stopCall relies on.
    callStarted_ = there;
    // The focus goes back to the form, so the row keys keep working after a click.
    setFocus();
}

void TBildvis::resumeAnswering(bool)
{
    // fromStart makes no difference here.
    rows_->setChoosable(true);
    setFocus();
}

void TBildvis::answeringPaused()
{
    rows_->setChoosable(false);
    stopCall();
}

void TBildvis::seriesEnded()
{
    rows_->setChoosable(false);
    stopCall();
    Image2->hide();
    // The call button hides with the picture at the series' end.
    HoraLjudetButton->hide();
}

void TBildvis::seriesRestarted()
{
    // The last wrong answer's text is cleared for the new series.
    RattSvarLabel->hide();
}

} // namespace vocabulary

// The menus open this form by its class name.
namespace vocabulary {
namespace {

// Runs during static initialisation and adds a factory under "TBildvis".
[[maybe_unused]] const bool kRegistered = core::registerForm("TBildvis", [](ProgramState &s, QWidget *parent) {
    return new TBildvis(s, parent);
});

} // namespace
} // namespace vocabulary
