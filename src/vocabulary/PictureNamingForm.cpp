#include "vocabulary/PictureNamingForm.h"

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
#include "services/TextLayout.h"
#include "services/DataLayouts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <array>

namespace vocabulary {

using namespace look;
using engines::Outcome;

namespace {

constexpr int kDrawingWidth = 313, kDrawingHeight = 433;

struct Drawing
{
    int program;
    const char *file;
};
constexpr std::array<Drawing, 7> kDrawings{{
    {21301, "KROPPEN.BMP"}, {21302, "HUVUDET.BMP"}, {21303, "HALS.BMP"}, {21304, "NJURE.BMP"},
    {21305, "MAGE.BMP"},    {21306, "MUN.BMP"},     {21307, "SKELETT.BMP"},
}};

} // namespace

QString drawingOf(int program)
{
    for (const Drawing &d : kDrawings)
        if (d.program == program)
            return QStringLiteral("KROPP/") + QString::fromLatin1(d.file);
    return {};
}

PictureNamingForm::PictureNamingForm(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent),
      series_(state, diagnosis::dataFileProgramNumber(state.currentDataFile)),
      program_(diagnosis::dataFileProgramNumber(state.currentDataFile))
{
    setObjectName(QStringLiteral("Bilden"));
    // The drawing is this form's pictureLabel_; the reward picture it never shows.
    nameRewardPicture(QStringLiteral("BeloningsBild"));
    const int pc = state_.scalePercent;
    drawingLabel_ = new QLabel(stage_);
    drawingLabel_->setObjectName(QStringLiteral("Image1"));
    drawingLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QFont question = arialPixels(platform::scaled(16, pc), true);
    questionLine1_ = makeLabel(stage_, QStringLiteral("FrageLabel1"), question, kNavy);
    questionLine2_ = makeLabel(stage_, QStringLiteral("FrageLabel2"), question, kNavy);
    rightAnswerLabel_ = makeLabel(stage_, QStringLiteral("rightAnswerLabel"), arialPixels(platform::scaled(19, pc), true), kMaroon);
    rightAnswerLabel_->hide();
    answerEdit_ = new AnswerBox(stage_, QStringLiteral("Edit1"), arialPixels(platform::scaled(19, pc), true), layouts::layoutOf(core::ItemLayout::WordForm).answerLimit);
    answerEdit_->hide();
    useAnswerBox(answerEdit_, [this] { judge(); });
    series_.setRewardPictures(false);
    createControls();
}

void PictureNamingForm::createControls()
{
    startFirstItem();
    state_.programNumber = static_cast<std::uint16_t>(program_);
    startOpening(false);
    const int pc = state_.scalePercent;

    // The drawing at the top left, the heading box beside it.
    drawingLabel_->setGeometry(margin_, margin_, platform::scaled(kDrawingWidth, pc), platform::scaled(kDrawingHeight, pc));
    const int headLeft = drawingLabel_->geometry().right() + 1 + 2 * margin_;
    placeHeading(QRect(headLeft, margin_, std::max(stageWidth_ / 8, itemRight() - headLeft), headingRect().height()));
    drawHeading(state_.headingLines[1], state_.headingLines[2], state_.headingLines[3]);
    // The instruction wraps in the room between the drawing and the squares.
    const int instructionLine = QFontMetrics(instructionFont()).height();
    wrapInstruction(itemRight() - headLeft);
    moveInstruction(QPoint(headLeft, headingRect().bottom() + instructionLine / 2));
    const int line = QFontMetrics(questionLine1_->font()).height();
    questionLine1_->move(headLeft, instructionRect().bottom() + line);
    questionLine2_->move(headLeft, questionLine1_->y() + 5 * line / 4);
    const int boxHeight = QFontMetrics(answerEdit_->font()).height() + platform::scaled(8, pc);
    answerEdit_->setGeometry(headLeft, questionLine2_->y() + 2 * line + line / 2, stageWidth_ / 4, boxHeight);
    rightAnswerLabel_->move(headLeft, answerEdit_->y() + 3 * boxHeight / 2);
    // The praise at the end stands beside the drawing, under the questions,
    // not over the drawing's lowest labels.
    QRect praise = praiseRect();
    praise.setLeft(headLeft);
    praise.setRight(itemRight());
    placePraisePanel(praise);

    const QString file = drawingOf(program_);
    QString path = files::findPath(state_.programFolder, {QStringLiteral("BILD"), QStringLiteral("KROPP"), file.mid(6)});
    if (path.isEmpty())
        path = files::findPath(state_.dataFolder, {QStringLiteral("BILD"), QStringLiteral("KROPP"), file.mid(6)});
    const QImage drawing = path.isEmpty() ? QImage() : services::loadPicture(path);
    if (drawing.isNull()) {
        // Told, and the questions go on beside an empty place.
        platform::messages().information(services::fileMessage(state_, QStringLiteral("BILD"), file));
        drawingLabel_->hide();
    } else {
        drawingLabel_->setPixmap(QPixmap::fromImage(
            drawing.scaled(drawingLabel_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    goToNextItem();
}

bool PictureNamingForm::presentItem()
{
    questionLine1_->clear();
    questionLine2_->clear();
    answerEdit_->clear();
    rightAnswerLabel_->hide();
    const engines::WordFormItem &item = series_.nextItem();
    if (!series_.hasItem())
        return false;
    rightAnswerLabel_->setText(item.answer);
    rightAnswerLabel_->adjustSize();
    // Up to three lines; the third goes on the second.
    const int left = questionLine2_->x();
    const int roomPixels = itemRight() - left;
    // The lines are broken for the type they are shown in. Measured in the
    // larger type of the exercise texts, a question broke early and left
    // its last word ("7?") alone on the second line.
    const int pointSize = services::exercisePointSize(state_.programNumber);
    const int shownWidth = std::max(1, services::textWidth(questionLine2_->font(), item.question));
    const int room = int(qint64(roomPixels) * services::textWidth(services::boldArial(pointSize), item.question) / shownWidth);
    const QStringList lines = services::breakIntoLines(item.question, room, 3, pointSize);
    const QString l1 = lines[0].trimmed(), l2 = lines[1].trimmed(), l3 = lines[2].trimmed();
    questionLine2_->setWordWrap(false);
    if (l2.isEmpty()) {
        questionLine1_->hide();
        questionLine2_->setText(l1);
    } else {
        questionLine1_->setText(l1);
        questionLine1_->show();
        questionLine2_->setText(l3.isEmpty() ? l2 : l2 + QLatin1Char(' ') + l3);
    }
    questionLine1_->adjustSize();
    questionLine2_->adjustSize();
    if (!l3.isEmpty()) {
        // The second and third lines together wrap within the room, above the answer box.
        questionLine2_->setWordWrap(true);
        questionLine2_->resize(roomPixels, questionLine2_->heightForWidth(roomPixels));
    }
    questionLine2_->show();
    answerEdit_->resize(std::max(rightAnswerLabel_->width() + platform::scaled(60, state_.scalePercent), answerEdit_->height() * 4), answerEdit_->height());
    offerAnswerBox(answerEdit_);
    return true;
}

void PictureNamingForm::judge()
{
    answerEdit_->setEnabled(false);
    const int answered = state_.questionNumber;
    const Outcome o = series_.judge(answerEdit_->text());
    if (!o.right)
        rightAnswerLabel_->show();
    carryOut(o, answered);
}

void PictureNamingForm::resumeAnswering(bool)
{
    answerEdit_->show();
    answerEdit_->setEnabled(true);
    answerEdit_->setFocus();
}

void PictureNamingForm::answeringPaused()
{
    answerEdit_->setEnabled(false);
}

void PictureNamingForm::seriesEnded()
{
    // The question area clears for the praise; the drawing stays.
    for (QWidget *w : {static_cast<QWidget *>(questionLine1_), static_cast<QWidget *>(questionLine2_), static_cast<QWidget *>(answerEdit_)})
        w->hide();
    showInstruction(false);
}

void PictureNamingForm::seriesRestarted()
{
    showInstruction(true);
    questionLine2_->show();
}

} // namespace vocabulary

// The menus open this form by its class name.
namespace vocabulary {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("PictureNamingForm", [](ProgramState &s, QWidget *parent) {
    return new PictureNamingForm(s, parent);
});

} // namespace
} // namespace vocabulary
