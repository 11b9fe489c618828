/*
 * Runs a reading-comprehension exercise: a story shown in a panel and a series of multiple-choice
 * questions about it, answered with a click or the keys 1 to 3. The series supplies each question
 * and its answers and judges each choice. The form sets the question on one or two lines, offers
 * the answers, and shows the right answer after a wrong choice. A switch lays the story panel over
 * the questions or takes it away. Each place that makes the answer rows choosable checks
 * textShown_, so no answer can be picked while the story covers them.
 */
#include "reading/ReadingComprehensionForm.h"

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
#include "services/ReadingTexts.h"
#include "services/DataLayouts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <algorithm>

namespace reading {

using namespace look;
using engines::Outcome;

namespace {

// The most questions one series asks, however many items the data file holds.
constexpr int kMaxSeries = 10;

} // namespace

// ---- The series ----

// The stories keep no list of wrong answers: a series is read through once.
ComprehensionSeries::ComprehensionSeries(ProgramState &state, int programNumber)
    : ShuffledAnswersSeries(state, programNumber, layouts::itemCheckOf(programNumber), 2, false)
{
}

QString ComprehensionSeries::question() const
{
    return currentItem().field(1).trimmed();
}

// ---- The form ----

ReadingComprehensionForm::ReadingComprehensionForm(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent), series_(state, diagnosis::dataFileProgramNumber(state.currentDataFile))
{
    setObjectName(QStringLiteral("InseTxt"));
    const int pc = state_.scalePercent;
    questionLine2_ = makeLabel(stage_, QStringLiteral("FrageLabel2"), arialPixels(platform::scaled(24, pc), true), kNavy);
    questionLine1_ = makeLabel(stage_, QStringLiteral("FrageLabel1"), arialPixels(platform::scaled(24, pc), true), kNavy);
    rightAnswerLabel_ = makeLabel(stage_, QStringLiteral("rightAnswerLabel"), arialPixels(platform::scaled(19, pc), true), kMaroon);
    rightAnswerLabel_->hide();
    rows_ = new AnswerRows(stage_);
    useAnswerRows(rows_);
    textButton_ = new QPushButton(QStringLiteral("&To the questions"), stage_);
    textButton_->setObjectName(QStringLiteral("textButton"));
    textButton_->setFont(arialPixels(platform::scaled(17, pc), true));
    textButton_->setAutoDefault(false);
    textButton_->setFocusPolicy(Qt::NoFocus); // the keys 1 to 3 stay the form's
    connect(textButton_, &QPushButton::clicked, this, &ReadingComprehensionForm::toggleText);

    textFrame_ = raisedPanel(stage_, QStringLiteral("TextPanel1"), kFace);
    textPanel_ = raisedPanel(textFrame_, QStringLiteral("TextPanel2"), kPaleYellow, 2);
    textView_ = new QTextBrowser(textPanel_);
    textView_->setObjectName(QStringLiteral("Memo1"));
    textView_->setAccessibleName(QStringLiteral("Text")); // what a screen reader calls it
    textView_->setFont(arialPixels(platform::scaled(19, pc)));
    textView_->setFrameStyle(QFrame::NoFrame);
    textView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    paintBackground(textView_->viewport(), kPaleYellow);

    startFirstItem();
    // The program number comes from the series, which took it from the current data file.
    state_.programNumber = static_cast<std::uint16_t>(series_.programNumber());
    startOpening(false);
    layOut();
    // Clamped so that a series asks between 1 and 10 questions: 14 items give 10, and a file
    // without items still gives 1.
    const int items = itemsInFile();
    series_.setSeriesLength(std::clamp(items, 1, kMaxSeries));
    setFocusPolicy(Qt::StrongFocus);
    // A story that cannot be read leaves nothing to answer questions about.
    if (!readStory()) {
        platform::messages().information(services::fileMessage(state_, QStringLiteral("DATA"), services::storyTextFileOf(state_.currentDataFile)));
        // Closing is queued until the event loop runs, after the constructor has returned; the
        // form is already laid out by then.
        QTimer::singleShot(0, this, &QDialog::close);
        return;
    }
    // The series starts only once a story is read, with the story shown first.
    restartSquares(true);
    showText(true);
    goToNextItem();
}

void ReadingComprehensionForm::layOut()
{
    // Places are measured in 32nds of the stage width; at 1024 pixels, a unit is 32.
    const int unit = stageWidth_ / 32;
    const int line = QFontMetrics(instructionFont()).height();
    setInstruction(QStringLiteral("Click with the mouse or press 1, 2 or 3."));
    wrapInstruction(std::min(30 * unit, itemRight() - unit));
    moveInstruction(QPoint(unit, headingRect().bottom() + line / 2));

    const int questionLine = QFontMetrics(questionLine1_->font()).height();
    questionLine2_->move(unit, instructionRect().bottom() + line);
    // questionLine2_ is the upper line, used only when a question needs two; questionLine1_ sits
    // 1.5 lines below it.
    questionLine1_->move(unit, questionLine2_->y() + questionLine * 3 / 2);

    // The answer rows under the question; the right answer under them.
    const int rowHeight = stageHeight_ / 48 * 3;
    const int pitch = rowHeight * 5 / 4;
    const int rowsTop = questionLine1_->y() + questionLine * 2;
    rows_->layOut(unit, rowsTop, rowHeight, pitch - rowHeight, std::min(25 * unit, itemRight() - margin_ - unit - pitch));
    // Under the third row, a third of a row further down.
    rightAnswerLabel_->move(unit, rowsTop + 3 * pitch + rowHeight / 3);

    // The switch at the bottom right, above the summary bar's line; the text
    // panel from the instruction down to it.
    const int bh = platform::scaled(34, state_.scalePercent);
    const int bw = platform::scaled(190, state_.scalePercent);
    textButton_->setGeometry(itemRight() - bw, summaryBarRect().y() - bh - margin_ / 2, bw, bh);
    // The frame reaches from the instruction's top down to the switch, so when raised it covers
    // the question and the answer rows.
    textFrame_->setGeometry(margin_, instructionRect().y(), itemRight() - margin_, textButton_->y() - margin_ - instructionRect().y());
    textPanel_->setGeometry(margin_ / 2, margin_ / 2, textFrame_->width() - margin_, textFrame_->height() - margin_);
    textView_->setGeometry(margin_, margin_, textPanel_->width() - 2 * margin_, textPanel_->height() - 2 * margin_);
}

bool ReadingComprehensionForm::readStory()
{
    const QString path = files::locate(state_, QStringLiteral("DATA"), services::storyTextFileOf(state_.currentDataFile));
    QStringList lines;
    // Every line is collected. A missing file and a failed read both count as an unreadable story.
    if (path.isEmpty() || !services::forEachLine(path, [&](int, const QString &l) {
            lines << l;
            return true;
        }))
        return false;
    // Blank lines at the end are dropped before adjustStoryLines sees the lines. Empty lines left
    // after it are removed wherever they stand, and a story with nothing left counts as
    // unreadable.
    while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
        lines.removeLast();
    story_ = services::adjustStoryLines(lines);
    story_.removeAll(QString());
    if (story_.isEmpty())
        return false;
    // The title stands out; every paragraph is a paragraph of its own.
    QString html = QStringLiteral("<h2 style=\"color:#000080\">") + story_.first().toHtmlEscaped() + QStringLiteral("</h2>");
    for (int i = 1; i < story_.size(); ++i)
        html += QStringLiteral("<p style=\"margin-bottom:0.6em\">") + story_[i].toHtmlEscaped() + QStringLiteral("</p>");
    textView_->setHtml(html);
    return true;
}

void ReadingComprehensionForm::showText(bool shown)
{
    textShown_ = shown;
    textFrame_->setVisible(shown);
    // The answers wait while the text covers them, and come back as they were.
    rows_->setChoosable(!shown && !answerTimeRunning() && !summaryBarShown() && state_.questionNumber <= state_.seriesLength);
    if (shown) {
        textFrame_->raise();
        showSquares(false);
        textButton_->setText(QStringLiteral("&To the questions"));
        drawHeading(QStringLiteral("Read the text."), QStringLiteral("Then answer the questions."), {});
        textView_->setFocus();
    } else {
        showSquares(true);
        textButton_->setText(QStringLiteral("&Read the text"));
        drawHeading(QStringLiteral("Answer the questions"), {}, {});
        setFocus();
    }
}

void ReadingComprehensionForm::toggleText()
{
    // The switch changes nothing in the series.
    showText(!textShown_);
}

bool ReadingComprehensionForm::presentItem()
{
    rightAnswerLabel_->hide();
    if (!series_.nextItem())
        return false;
    textButton_->setEnabled(true);

    // The question on one line, or two with the first above.
    const QString q = series_.question();
    // The room runs from the question's left edge to the item area's right edge.
    const int room = itemRight() - questionLine1_->x();
    const QFontMetrics fm(questionLine1_->font());
    if (fm.horizontalAdvance(q) <= room) {
        questionLine2_->hide();
        questionLine1_->setText(q);
    } else {
        const QStringList words = q.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString first;
        int i = 0;
        // Fills the upper line greedily with whole words, always taking the first word even if it
        // alone is wider than the room. If five words measure 580 pixels and six measure 640, with
        // a room of 600, five go up and the rest go below.
        for (; i < words.size(); ++i) {
            const QString next = first.isEmpty() ? words[i] : first + QLatin1Char(' ') + words[i];
            if (fm.horizontalAdvance(next) > room && !first.isEmpty())
                break;
            first = next;
        }
        questionLine2_->setText(first);
        questionLine2_->adjustSize();
        questionLine2_->show();
        // What is left, which may still be wider than the room, goes on the lower line.
        questionLine1_->setText(words.mid(i).join(QLatin1Char(' ')));
    }
    questionLine1_->adjustSize();
    questionLine1_->show();

    // The answers at one size, the largest at which the longest fits.
    rows_->setAnswers(series_.answers(), arialPoints(platform::scaled(18, state_.scalePercent), true));
    // While the text covers the rows, a new question's answers wait until the switch hides it.
    rows_->setChoosable(!textShown_);
    offerCorrectErrors(false);
    if (!takeFirstItem() && !textShown_)
        setFocus();
    return true;
}

void ReadingComprehensionForm::judgeOption(int place)
{
    // The question number is read before judge, and carryOut receives it as the question just
    // answered.
    const int answered = state_.questionNumber;
    const Outcome o = series_.judge(place);
    if (!o.right) {
        rightAnswerLabel_->setText(o.correctAnswer);
        rightAnswerLabel_->adjustSize();
        rightAnswerLabel_->show();
        // After a wrong choice, the right answer is written under the rows and its row is marked.
        rows_->showRight(series_.rightPlace());
    }
    carryOut(o, answered);
}

void ReadingComprehensionForm::resumeAnswering(bool)
{
    // Answering resumes only with the text hidden; otherwise the rows wait for the switch.
    rows_->setChoosable(!textShown_);
    if (!textShown_)
        setFocus();
}

void ReadingComprehensionForm::answeringPaused()
{
    // Paused over the text, the summary bar comes up over the questions.
    if (textShown_)
        showText(false);
    rows_->setChoosable(false);
}

void ReadingComprehensionForm::seriesEnded()
{
    // Nothing is left to answer, so the switch is turned off and a shown text is taken away.
    rows_->setChoosable(false);
    questionLine1_->clear();
    questionLine2_->clear();
    textButton_->setEnabled(false);
    if (textShown_)
        showText(false);
}

void ReadingComprehensionForm::seriesRestarted()
{
    rightAnswerLabel_->hide();
    // The last item's right answer is hidden and the switch comes back for the new run.
    textButton_->setEnabled(true);
}

} // namespace reading

// The menus open this form by its class name.
namespace reading {
namespace {

// Runs during static initialisation; the bool only gives the registration call a place to run.
[[maybe_unused]] const bool kRegistered = core::registerForm("ReadingComprehensionForm", [](ProgramState &s, QWidget *parent) {
    return new ReadingComprehensionForm(s, parent);
});

} // namespace
} // namespace reading
