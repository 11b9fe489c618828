/*
 * Runs a picture-naming exercise: a body drawing, chosen by program number, sits at the top left,
 * and each item's question is shown beside it with a box for the typed name. The constructor
 * builds the labels and answer box, then calls FormCreate, which lays everything out relative to
 * the drawing, loads the picture and asks for the first item through NyPost. The ExerciseForm base
 * then drives presentItem, judge (through the answer box), resumeAnswering, answeringPaused and
 * the series hooks, while series_ supplies the items and judges the answers. A static registration
 * lets the menus create the form by its class name.
 */
#include "vocabulary/TBilden.h"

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

// Unscaled size of the drawing area; FormCreate scales both sides by ScalePercent.
constexpr int kDrawingWidth = 313, kDrawingHeight = 433;

struct Drawing
{
    int program;
    const char *file;
};
// Seven programs, 21301 to 21307, each with its own drawing; drawingOf gives an empty name for any
// other number.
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

TBilden::TBilden(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent),
      series_(state, diagnosis::GeProgramtal(state.CurrentDataFile)),
      program_(diagnosis::GeProgramtal(state.CurrentDataFile))
{
    setObjectName(QStringLiteral("Bilden"));
    // The drawing is this form's Image1; the reward picture it never shows.
    nameRewardPicture(QStringLiteral("BeloningsBild"));
    const int pc = state_.ScalePercent;
    Image1Drawing = new QLabel(Stage);
    Image1Drawing->setObjectName(QStringLiteral("Image1"));
    Image1Drawing->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QFont question = arialPixels(platform::scaled(16, pc), true);
    FrageLabel1 = makeLabel(Stage, QStringLiteral("FrageLabel1"), question, kNavy);
    FrageLabel2 = makeLabel(Stage, QStringLiteral("FrageLabel2"), question, kNavy);
    SvarsLabel = makeLabel(Stage, QStringLiteral("SvarsLabel"), arialPixels(platform::scaled(19, pc), true), kMaroon);
    SvarsLabel->hide();
    // The answer length is capped by the word-form layout. The box stays hidden until an item
    // offers it.
    Edit1 = new AnswerBox(Stage, QStringLiteral("Edit1"), arialPixels(platform::scaled(19, pc), true), layouts::layoutOf(core::ItemLayout::WordForm).answerLimit);
    Edit1->hide();
    // Committing the answer box runs judge.
    useAnswerBox(Edit1, [this] { judge(); });
    // The series is told not to show reward pictures.
    series_.setRewardPictures(false);
    // Called last, once every widget it positions exists.
    FormCreate();
}

void TBilden::FormCreate()
{
    startFirstItem();
    // The program number goes into the shared state before the opening runs and before the layout.
    state_.ProgramNumber = static_cast<std::uint16_t>(program_);
    startOpening(false);
    const int pc = state_.ScalePercent;

    // The drawing at the top left, the heading box beside it.
    Image1Drawing->setGeometry(M, M, platform::scaled(kDrawingWidth, pc), platform::scaled(kDrawingHeight, pc));
    // Everything else starts 2M right of the drawing: a drawing 313 wide at x = 8 ends at 320, so
    // with M = 8 headLeft is 337.
    const int headLeft = Image1Drawing->geometry().right() + 1 + 2 * M;
    // The heading box is at least W/8 wide, even when the squares leave less room.
    placeHeading(QRect(headLeft, M, std::max(W / 8, itemRight() - headLeft), headingRect().height()));
    RitaOverskriften(state_.HeadingLines[1], state_.HeadingLines[2], state_.HeadingLines[3]);
    // The instruction wraps in the room between the drawing and the squares.
    const int instructionLine = QFontMetrics(instructionFont()).height();
    wrapInstruction(itemRight() - headLeft);
    moveInstruction(QPoint(headLeft, headingRect().bottom() + instructionLine / 2));
    const int line = QFontMetrics(FrageLabel1->font()).height();
    FrageLabel1->move(headLeft, instructionRect().bottom() + line);
    FrageLabel2->move(headLeft, FrageLabel1->y() + 5 * line / 4);
    const int boxHeight = QFontMetrics(Edit1->font()).height() + platform::scaled(8, pc);
    // The box starts a quarter of the width wide; presentItem resizes it for each answer.
    Edit1->setGeometry(headLeft, FrageLabel2->y() + 2 * line + line / 2, W / 4, boxHeight);
    SvarsLabel->move(headLeft, Edit1->y() + 3 * boxHeight / 2);

    const QString file = drawingOf(program_);
    // Looks under BILD/KROPP in the program folder first, then in the data folder.
    QString path = files::findPath(state_.ProgramFolder, {QStringLiteral("BILD"), QStringLiteral("KROPP"), file.mid(6)});
    if (path.isEmpty())
        path = files::findPath(state_.DataFolder, {QStringLiteral("BILD"), QStringLiteral("KROPP"), file.mid(6)});
    const QImage drawing = path.isEmpty() ? QImage() : services::loadPicture(path);
    // A missing file and a failed load both end as a null image.
    if (drawing.isNull()) {
        // Told, and the questions go on beside an empty place.
        platform::messages().information(services::fileMessage(state_, QStringLiteral("BILD"), file));
        Image1Drawing->hide();
    } else {
        Image1Drawing->setPixmap(QPixmap::fromImage(
            drawing.scaled(Image1Drawing->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    // NyPost asks for the first item, which arrives through presentItem.
    NyPost();
}

bool TBilden::presentItem()
{
    FrageLabel1->clear();
    FrageLabel2->clear();
    Edit1->clear();
    SvarsLabel->hide();
    const engines::WordFormItem &item = series_.nextItem();
    // No item means the series is over; false tells the caller that nothing was presented.
    if (!series_.hasItem())
        return false;
    // The right answer is set now but shown only after a wrong answer.
    SvarsLabel->setText(item.answer);
    SvarsLabel->adjustSize();
    // Up to three lines; the third goes on the second.
    const int left = FrageLabel2->x();
    // The room is turned back into unscaled width for breakIntoLines: 600 pixels at 150 % become
    // 400. A ScalePercent of 0 counts as 1.
    const int room = (itemRight() - left) * 100 / std::max<int>(1, state_.ScalePercent);
    const QStringList lines = services::breakIntoLines(item.question, room, 3, services::exercisePointSize(state_.ProgramNumber));
    const QString l1 = lines[0].trimmed(), l2 = lines[1].trimmed(), l3 = lines[2].trimmed();
    // A single line goes on the lower label, next to the answer box, and the upper label hides.
    // Three lines put the third after the second on the lower label.
    if (l2.isEmpty()) {
        FrageLabel1->hide();
        FrageLabel2->setText(l1);
    } else {
        FrageLabel1->setText(l1);
        FrageLabel1->show();
        FrageLabel2->setText(l3.isEmpty() ? l2 : l2 + QLatin1Char(' ') + l3);
    }
    FrageLabel1->adjustSize();
    FrageLabel2->adjustSize();
    FrageLabel2->show();
    // Wide enough for the answer plus a margin, and never narrower than four box heights: an
    // answer 100 wide, a margin of 60 and a height of 30 give max(160, 120) = 160.
    Edit1->resize(std::max(SvarsLabel->width() + platform::scaled(60, state_.ScalePercent), Edit1->height() * 4), Edit1->height());
    offerAnswerBox(Edit1);
    return true;
}

void TBilden::judge()
{
    // Disabled first, so a second Enter cannot judge the same item again.
    Edit1->setEnabled(false);
    // carryOut receives the question number as it was before judging.
    const int answered = state_.QuestionNumber;
    const Outcome o = series_.judge(Edit1->text());
    if (!o.right)
        SvarsLabel->show();
    carryOut(o, answered);
}

// fromStart is ignored; answering resumes the same way in both cases.
void TBilden::resumeAnswering(bool)
{
    Edit1->show();
    Edit1->setEnabled(true);
    Edit1->setFocus();
}

void TBilden::answeringPaused()
{
    Edit1->setEnabled(false);
}

void TBilden::seriesEnded()
{
    // The question area clears for the praise; the drawing stays.
    for (QWidget *w : {static_cast<QWidget *>(FrageLabel1), static_cast<QWidget *>(FrageLabel2), static_cast<QWidget *>(Edit1)})
        w->hide();
    // The instruction hides with the question; seriesRestarted shows it again.
    showInstruction(false);
}

void TBilden::seriesRestarted()
{
    showInstruction(true);
    // FrageLabel1 stays hidden here; the next presentItem decides whether it shows.
    FrageLabel2->show();
}

} // namespace vocabulary

// The menus open this form by its class name.
namespace vocabulary {
namespace {

// Runs during static initialisation and adds a factory under "TBilden"; the bool only makes the
// call happen.
[[maybe_unused]] const bool kRegistered = core::registerForm("TBilden", [](ProgramState &s, QWidget *parent) {
    return new TBilden(s, parent);
});

} // namespace
} // namespace vocabulary
