#include "vocabulary/TBildvis.h"

#include "controls/AnswerRows.h"
#include "controls/Look.h"
#include "controls/TAster.h"
#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "platform/Clock.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "services/AnswerChecking.h"
#include "services/DataFiles.h"
#include "services/FileLocation.h"
#include "services/PictureFiles.h"
#include "services/Sounds.h"
#include "services/TextLayout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <numeric>

namespace vocabulary {

using namespace look;
using engines::Outcome;

namespace {

constexpr int kBirds = 21510;
constexpr int kMaxSeries = 10;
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

const QString kBirdFolder = QStringLiteral("BIRDS");

} // namespace

QString pictureOfItem(int program, int item)
{
    if (item < 1 || item > 99 || program < 21400 || program > 21599)
        return {};
    const QString folder = program < 21500 ? QStringLiteral("VAXTER") : QStringLiteral("DJUR");
    return QStringLiteral("%1/B%2%3.BMP").arg(folder).arg(program / 10).arg(item, 2, 10, QLatin1Char('0'));
}

QString birdCallOfItem(int item)
{
    for (const BirdCall &c : kBirdCalls)
        if (c.item == item)
            return QString::fromLatin1(c.file);
    return {};
}

// ---- The series ----

PictureShowSeries::PictureShowSeries(ProgramState &state, int programNumber)
    : SeriesCore(state, programNumber, [](const QString &plain) {
          const QStringList fields = plain.split(QLatin1Char('#'));
          if (fields.size() < 2 || fields[0].trimmed().isEmpty() || fields[1].trimmed().isEmpty())
              return QStringLiteral("namnet eller ett felaktigt namn saknas");
          return QString();
      }),
      random_(platform::randomSeed())
{
}

bool PictureShowSeries::nextItem()
{
    names_.clear();
    rightPlace_ = 0;
    if (!drawItem())
        return false;
    // Two or three names: the fields from the first up to the first empty one.
    QList<int> order;
    for (int f = 1; f <= 3 && !s_.ItemFields[f].trimmed().isEmpty(); ++f)
        order << f;
    std::shuffle(order.begin(), order.end(), random_);
    for (int k = 0; k < order.size(); ++k) {
        names_ << s_.ItemFields[order[k]];
        if (order[k] == 1)
            rightPlace_ = k + 1;
    }
    return true;
}

Outcome PictureShowSeries::judge(int place)
{
    const QString chosen = names_.value(place - 1);
    const bool right = services::svarstest(s_, s_.ItemFields[1], chosen, 1) == services::kAnswerRight;
    return record(right, s_.ItemFields[1], true);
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
    connect(HoraLjudetButton, &QPushButton::clicked, this, &TBildvis::Ljudet);
    rows_ = new AnswerRows(Stage);
    connect(rows_, &AnswerRows::chosen, this, &TBildvis::RaettTest);
    connect(rows_, &AnswerRows::pauseAsked, this, [this] {
        if (rows_->choosable() && !answerTimeRunning() && state_.QuestionNumber <= state_.SeriesLength)
            pauseSeries(true);
    });
    Image2 = new QLabel(Stage);
    Image2->setObjectName(QStringLiteral("Image2"));
    FormCreate();
}

void TBildvis::FormCreate()
{
    startFirstItem();
    state_.ProgramNumber = static_cast<std::uint16_t>(program_);
    birds_ = program_ == kBirds;
    startOpening(false);
    layOut();
    // Short files give short series.
    const int items = itemsInFile();
    state_.QuestionsBase = state_.SeriesLength = std::clamp(items, 1, kMaxSeries);
    NyStartaAster(true);
    setFocusPolicy(Qt::StrongFocus);
    NyPost();
}

void TBildvis::layOut()
{
    const int pc = state_.ScalePercent;
    const int U = W / 32;
    // The picture at the top right, beside the squares; the heading left of it.
    const QSize picture(platform::scaled(kPictureWidth, pc), platform::scaled(kPictureHeight, pc));
    Image2->setGeometry(Aster1->x() - M - picture.width(), M / 2, picture.width(), picture.height());
    const QRect head = OverskriftYtterShape->geometry();
    heading_.place(QRect(head.x(), head.y(), std::min(head.width(), Image2->x() - 2 * M - head.x()), head.height()));
    RitaOverskriften(state_.HeadingLines[1], state_.HeadingLines[2], state_.HeadingLines[3]);

    // The instruction wraps in the room left of the picture.
    const int line = QFontMetrics(InstruktionsLabel->font()).height();
    InstruktionsLabel->setWordWrap(true);
    InstruktionsLabel->setFixedWidth(Image2->x() - M - U);
    InstruktionsLabel->adjustSize();
    InstruktionsLabel->move(U, OverskriftYtterShape->geometry().bottom() + line);
    HoraLjudetButton->setGeometry(U, InstruktionsLabel->geometry().bottom() + line / 2,
                                  platform::scaled(150, pc), platform::scaled(30, pc));

    // The answer rows stacked up from the summary bar.
    const int rowHeight = H / 48 * 3;
    const int pitch = rowHeight * 8 / 7;
    const int rowsTop = Panel1->y() - 3 * pitch;
    rows_->layOut(U, rowsTop, rowHeight, pitch - rowHeight, std::min(24 * U, Aster1->x() - 2 * M - U - pitch));
    const int answerHeight = QFontMetrics(RattSvarLabel->font()).height();
    RattSvarLabel->move(U, rowsTop - 3 * answerHeight / 2);
    SvensktOrd->move(U, RattSvarLabel->y() - 3 * line / 2 - answerHeight / 2);
}

bool TBildvis::callOffered() const
{
    if (!birds_ || (state_.SoundLevel != 1 && state_.SoundLevel != 3))
        return false;
    return !birdCallOfItem(series_.itemNumber()).isEmpty();
}

void TBildvis::stopCall()
{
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
            platform::messages().information(services::fileMessage(
                files::shown(files::join(state_.DataFolder, {QStringLiteral("BILD"), file}))));
        return;
    }
    Image2->setPixmap(QPixmap::fromImage(image.scaled(Image2->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    Image2->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Image2->show();
    Image2->raise();
}

bool TBildvis::presentItem()
{
    stopCall();
    RattSvarLabel->hide();
    if (!series_.nextItem())
        return false;
    SvensktOrd->setText(state_.ItemFields[4].trimmed());
    SvensktOrd->adjustSize();
    SvensktOrd->show();
    SvensktOrd->raise();

    // The names at one size, the largest at which the longest fits.
    const int U = W / 32;
    QFont font = arialPoints(platform::scaled(18, state_.ScalePercent), true);
    int widest = 0;
    for (const QString &n : series_.names())
        widest = std::max(widest, services::textWidth(font, n));
    const int room = rows_->answerPanel(1)->width() - U;
    while (widest > room && font.pointSize() > 8) {
        font.setPointSize(font.pointSize() - 1);
        widest = 0;
        for (const QString &n : series_.names())
            widest = std::max(widest, services::textWidth(font, n));
    }
    rows_->setAnswers(series_.names(), font);
    rows_->setChoosable(true);
    showPicture();
    Button1->setEnabled(series_.errorsQueued());
    HoraLjudetButton->setVisible(callOffered());
    if (firstItem_)
        firstItem_ = false;
    else
        setFocus();
    return true;
}

void TBildvis::RaettTest(int place)
{
    if (!rows_->choosable() || answerTimeRunning() || Panel1->isVisible() || place < 1 || place > rows_->count())
        return;
    rows_->setChoosable(false);
    const int answered = state_.QuestionNumber;
    const Outcome o = series_.judge(place);
    if (!o.right) {
        RattSvarLabel->setText(o.correctAnswer);
        RattSvarLabel->adjustSize();
        RattSvarLabel->show();
        rows_->showRight(series_.rightPlace());
    }
    if (state_.QuestionNumber > state_.SeriesLength)
        Image2->hide();
    carryOut(o, answered);
}

void TBildvis::Ljudet()
{
    const QString call = birdCallOfItem(series_.itemNumber());
    if (!birds_ || call.isEmpty())
        return;
    // The calls lie in a folder of their own; the other exercises keep theirs.
    const QString before = state_.SoundSubfolder;
    state_.SoundSubfolder = kBirdFolder;
    const bool there = !services::soundPath(state_, call).isEmpty();
    services::SpelaUppWavLjud(state_, call);
    state_.SoundSubfolder = before;
    callStarted_ = there;
    setFocus();
}

void TBildvis::resumeAnswering(bool)
{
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
    HoraLjudetButton->hide();
}

void TBildvis::seriesRestarted()
{
    RattSvarLabel->hide();
}

void TBildvis::keyPressEvent(QKeyEvent *e)
{
    if (!Panel1->isVisible()) {
        if (const int row = rows_->rowForKey(e)) {
            // While a correction is on show or the form is paused, the keys answer nothing.
            RaettTest(row);
            return;
        }
        if (e->key() == Qt::Key_Escape && !answerTimeRunning() && state_.QuestionNumber <= state_.SeriesLength) {
            pauseSeries(true);
            return;
        }
    }
    ExerciseForm::keyPressEvent(e);
}

} // namespace vocabulary
