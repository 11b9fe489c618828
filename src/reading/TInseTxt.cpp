/*
 * Runs a multiple-choice reading exercise about one story. The constructor builds the question
 * labels, the answer rows, a switch button and a text panel, then loads the story file and either
 * shows the text first or reports the missing file and closes. presentItem takes each next item
 * from series_ and fits its question on one or two lines, and RaettTest judges a chosen row, shows
 * the right answer when the choice was wrong, and passes the outcome to carryOut. The shared flag
 * textShown_ decides whether the answers can be chosen: while the text panel covers them they stay
 * off, and the pause and end hooks bring the questions back.
 */
#include "reading/TInseTxt.h"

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
    // The question is field 1 of the current item, with surrounding blanks trimmed.
    return currentItem().field(1).trimmed();
}

// ---- The form ----

TInseTxt::TInseTxt(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent), series_(state, diagnosis::GeProgramtal(state.CurrentDataFile))
{
    setObjectName(QStringLiteral("InseTxt"));
    const int pc = state_.ScalePercent;
    FrageLabel2 = makeLabel(Stage, QStringLiteral("FrageLabel2"), arialPixels(platform::scaled(24, pc), true), kNavy);
    FrageLabel1 = makeLabel(Stage, QStringLiteral("FrageLabel1"), arialPixels(platform::scaled(24, pc), true), kNavy);
    RattSvarLabel = makeLabel(Stage, QStringLiteral("RattSvarLabel"), arialPixels(platform::scaled(19, pc), true), kMaroon);
    RattSvarLabel->hide();
    rows_ = new AnswerRows(Stage);
    useAnswerRows(rows_);
    SeTextButton = new QPushButton(QStringLiteral("&To the questions"), Stage);
    SeTextButton->setObjectName(QStringLiteral("SeTextButton"));
    SeTextButton->setFont(arialPixels(platform::scaled(17, pc), true));
    SeTextButton->setAutoDefault(false);
    SeTextButton->setFocusPolicy(Qt::NoFocus); // the keys 1 to 3 stay the form's
    connect(SeTextButton, &QPushButton::clicked, this, &TInseTxt::SeTextButtonClick);

    TextPanel1 = raisedPanel(Stage, QStringLiteral("TextPanel1"), kFace);
    TextPanel2 = raisedPanel(TextPanel1, QStringLiteral("TextPanel2"), kPaleYellow, 2);
    Memo1 = new QTextBrowser(TextPanel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(arialPixels(platform::scaled(19, pc)));
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    paintBackground(Memo1->viewport(), kPaleYellow);

    startFirstItem();
    // The shared state takes the program number the series was built with, narrowed to 16 bits.
    state_.ProgramNumber = static_cast<std::uint16_t>(series_.programNumber());
    startOpening(false);
    layOut();
    const int items = itemsInFile();
    // Clamping keeps the length between 1 and kMaxSeries: a file of 0 items still gives a series
    // of 1, and one of 14 gives 10.
    series_.setSeriesLength(std::clamp(items, 1, kMaxSeries));
    setFocusPolicy(Qt::StrongFocus);
    // A story that cannot be read leaves nothing to answer questions about.
    if (!HaemtaText()) {
        platform::messages().information(services::fileMessage(state_, QStringLiteral("DATA"), services::storyTextFileOf(state_.CurrentDataFile)));
        // The close is queued to the event loop, so it happens after the constructor has returned
        // rather than inside it.
        QTimer::singleShot(0, this, &QDialog::close);
        return;
    }
    NyStartaAster(true);
    // The text comes up before the first item, so textShown_ is already true when presentItem sets
    // the answers' choosability.
    showText(true);
    NyPost();
}

void TInseTxt::layOut()
{
    // Positions are in units of a 32nd of the width; a width of 1024 gives U = 32.
    const int U = W / 32;
    const int line = QFontMetrics(instructionFont()).height();
    setInstruction(QStringLiteral("Click with the mouse or hit a figure."));
    wrapInstruction(std::min(30 * U, itemRight() - U));
    moveInstruction(QPoint(U, headingRect().bottom() + line / 2));

    const int questionLine = QFontMetrics(FrageLabel1->font()).height();
    FrageLabel2->move(U, instructionRect().bottom() + line);
    FrageLabel1->move(U, FrageLabel2->y() + questionLine * 3 / 2);

    // The answer rows under the question; the right answer under them.
    const int rowHeight = H / 48 * 3;
    // The height is divided before it is multiplied, so H = 768 gives rowHeight 48, pitch 60 and a
    // gap of 12 between rows.
    const int pitch = rowHeight * 5 / 4;
    const int rowsTop = FrageLabel1->y() + questionLine * 2;
    rows_->layOut(U, rowsTop, rowHeight, pitch - rowHeight, std::min(25 * U, itemRight() - M - U - pitch));
    // The right answer sits three pitches below the top of the rows, plus a third of a row.
    RattSvarLabel->move(U, rowsTop + 3 * pitch + rowHeight / 3);

    // The switch at the bottom right, above the summary bar's line; the text
    // panel from the instruction down to it.
    const int bh = platform::scaled(34, state_.ScalePercent);
    const int bw = platform::scaled(190, state_.ScalePercent);
    SeTextButton->setGeometry(itemRight() - bw, summaryBarRect().y() - bh - M / 2, bw, bh);
    // The text panel runs from the top of the instruction to M above the switch, and each inner
    // panel is inset by M/2 and then M.
    TextPanel1->setGeometry(M, instructionRect().y(), itemRight() - M, SeTextButton->y() - M - instructionRect().y());
    TextPanel2->setGeometry(M / 2, M / 2, TextPanel1->width() - M, TextPanel1->height() - M);
    Memo1->setGeometry(M, M, TextPanel2->width() - 2 * M, TextPanel2->height() - 2 * M);
}

bool TInseTxt::HaemtaText()
{
    // An empty path means the story file was not found, and the form then has nothing to show.
    const QString path = files::locate(state_, QStringLiteral("DATA"), services::storyTextFileOf(state_.CurrentDataFile));
    QStringList lines;
    // The lambda returns true to keep reading; forEachLine returning false counts as a failed
    // read.
    if (path.isEmpty() || !services::forEachLine(path, [&](int, const QString &l) {
            lines << l;
            return true;
        }))
        return false;
    // Trailing blank lines are dropped before the lines go to adjustStoryLines.
    while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
        lines.removeLast();
    story_ = services::adjustStoryLines(lines);
    // Empty paragraphs anywhere are removed, so a file of only blank lines ends as an empty story
    // and fails.
    story_.removeAll(QString());
    if (story_.isEmpty())
        return false;
    // The title stands out; every paragraph is a paragraph of its own.
    QString html = QStringLiteral("<h2 style=\"color:#000080\">") + story_.first().toHtmlEscaped() + QStringLiteral("</h2>");
    for (int i = 1; i < story_.size(); ++i)
        html += QStringLiteral("<p style=\"margin-bottom:0.6em\">") + story_[i].toHtmlEscaped() + QStringLiteral("</p>");
    Memo1->setHtml(html);
    return true;
}

void TInseTxt::showText(bool shown)
{
    textShown_ = shown;
    TextPanel1->setVisible(shown);
    // The answers wait while the text covers them, and come back as they were.
    rows_->setChoosable(!shown && !answerTimeRunning() && !summaryBarShown() && state_.QuestionNumber <= state_.SeriesLength);
    if (shown) {
        TextPanel1->raise();
        showSquares(false);
        SeTextButton->setText(QStringLiteral("&To the questions"));
        RitaOverskriften(QStringLiteral("Read the text."), QStringLiteral("Then answer the questions."), {});
        // The browser takes focus for scrolling; when the text is hidden, focus goes back to the
        // form so the figure keys reach it.
        Memo1->setFocus();
    } else {
        showSquares(true);
        SeTextButton->setText(QStringLiteral("&Read the text"));
        RitaOverskriften(QStringLiteral("Answer the questions"), {}, {});
        setFocus();
    }
}

void TInseTxt::SeTextButtonClick()
{
    // The switch changes nothing in the series.
    showText(!textShown_);
}

bool TInseTxt::presentItem()
{
    RattSvarLabel->hide();
    // With no item left, nothing on screen is changed.
    if (!series_.nextItem())
        return false;
    SeTextButton->setEnabled(true);

    // The question on one line, or two with the first above.
    const QString q = series_.question();
    const int room = itemRight() - FrageLabel1->x();
    const QFontMetrics fm(FrageLabel1->font());
    if (fm.horizontalAdvance(q) <= room) {
        FrageLabel2->hide();
        FrageLabel1->setText(q);
    } else {
        const QStringList words = q.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString first;
        int i = 0;
        // The words are filled in greedily until the next one would overflow the room. The first
        // word is always kept, even when it alone is wider than the room, so the upper line is
        // never empty.
        for (; i < words.size(); ++i) {
            const QString next = first.isEmpty() ? words[i] : first + QLatin1Char(' ') + words[i];
            if (fm.horizontalAdvance(next) > room && !first.isEmpty())
                break;
            first = next;
        }
        FrageLabel2->setText(first);
        FrageLabel2->adjustSize();
        FrageLabel2->show();
        FrageLabel1->setText(words.mid(i).join(QLatin1Char(' ')));
    }
    FrageLabel1->adjustSize();
    FrageLabel1->show();

    // The answers at one size, the largest at which the longest fits.
    rows_->setAnswers(series_.answers(), arialPoints(platform::scaled(18, state_.ScalePercent), true));
    // The answers can be chosen only while the text is hidden.
    rows_->setChoosable(!textShown_);
    offerCorrectErrors(false);
    if (!takeFirstItem() && !textShown_)
        setFocus();
    return true;
}

void TInseTxt::RaettTest(int place)
{
    // The number is read before judging, so carryOut receives it as it stood when the answer was
    // given.
    const int answered = state_.QuestionNumber;
    const Outcome o = series_.judge(place);
    // On a wrong answer the correct text is shown under the rows and its row is marked.
    if (!o.right) {
        RattSvarLabel->setText(o.correctAnswer);
        RattSvarLabel->adjustSize();
        RattSvarLabel->show();
        rows_->showRight(series_.rightPlace());
    }
    carryOut(o, answered);
}

void TInseTxt::resumeAnswering(bool)
{
    rows_->setChoosable(!textShown_);
    if (!textShown_)
        setFocus();
}

void TInseTxt::answeringPaused()
{
    // Paused over the text, the summary bar comes up over the questions.
    if (textShown_)
        showText(false);
    rows_->setChoosable(false);
}

void TInseTxt::seriesEnded()
{
    rows_->setChoosable(false);
    FrageLabel1->clear();
    FrageLabel2->clear();
    SeTextButton->setEnabled(false);
    // The text is hidden so that the end of the series shows over the questions.
    if (textShown_)
        showText(false);
}

void TInseTxt::seriesRestarted()
{
    RattSvarLabel->hide();
    SeTextButton->setEnabled(true);
}

} // namespace reading

// The menus open this form by its class name.
namespace reading {
namespace {

// The flag exists so that the registration runs during static initialization; each opening builds
// a fresh form.
[[maybe_unused]] const bool kRegistered = core::registerForm("TInseTxt", [](ProgramState &s, QWidget *parent) {
    return new TInseTxt(s, parent);
});

} // namespace
} // namespace reading
