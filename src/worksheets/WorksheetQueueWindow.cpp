#include "worksheets/WorksheetQueueWindow.h"

#include "controls/Look.h"

#include "core/ProgramState.h"
#include "platform/Messages.h"
#include "platform/Printing.h"
#include "platform/Screen.h"
#include "worksheets/WorksheetItems.h"
#include "worksheets/WorksheetText.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <cmath>
#include <memory>

namespace worksheets {
namespace {

constexpr int kPageHeightMm = 297;
// A block whose lines would reach below this goes to a new page.
constexpr int kBlockBottomMm = 276;
constexpr int kMmPerBlockLine = 8;
constexpr int kHeaderBlockLines = 3;
constexpr int kNewPageTopMm = 4;
// White between the title and the inner line of its frame, at either side.
constexpr int kTitleFrameInsideMm = 3;

} // namespace


QString sheetTitle(bool withAnswers)
{
    return withAnswers ? QStringLiteral("Arbetsblad från Vistra. Facit.") : QStringLiteral("Arbetsblad från Vistra.");
}

QString sheetCredit() { return QStringLiteral("Vistra – fri programvara för engelskundervisning"); }

} // namespace worksheets

using namespace worksheets;

namespace {

WorksheetQueueWindow *g_instance = nullptr;
// The printer that create() made. It is deleted as the application object
// goes, while the window system still stands: no widget may outlive it.
std::unique_ptr<WorksheetQueueWindow> g_made;

using look::arialPixels;
using look::kNavy;

// A list line with bold runs is drawn run by run, as it prints.
class RunsDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString line = index.data(Qt::UserRole).toString();
        if (!line.contains(kBoldBegin)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QFontMetrics base(opt.font);
        const int baseline = area.top() + (area.height() - base.height()) / 2 + base.ascent();
        int x = area.left() + margin;
        painter->save();
        painter->setPen(opt.palette.color(QPalette::Text));
        for (const TextRun &run : textRuns(line)) {
            QFont f = opt.font;
            f.setBold(f.bold() || run.bold);
            painter->setFont(f);
            painter->drawText(x, baseline, run.text);
            x += QFontMetrics(f).horizontalAdvance(run.text);
        }
        painter->restore();
    }
};

} // namespace

WorksheetQueueWindow::WorksheetQueueWindow(ProgramState &state, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), state_(&state)
{
    setObjectName(QStringLiteral("Utskrift"));
    setWindowTitle(QStringLiteral("Skrivarkö"));
    // Borderless, so the window draws its own edge.
    auto *edge = new QFrame(this);
    edge->setObjectName(QStringLiteral("UtskriftKant"));
    edge->setFrameStyle(QFrame::Panel | QFrame::Raised);
    edge->setLineWidth(3);

    titleBar_ = new QFrame(this);
    titleBar_->setObjectName(QStringLiteral("Panel1"));
    titleBar_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    titleBar_->setLineWidth(2);
    titleLabel_ = new QLabel(QStringLiteral("Skrivarkö"), titleBar_);
    titleLabel_->setObjectName(QStringLiteral("Label1"));
    titleLabel_->setFont(arialPixels(30, true));
    titleLabel_->setAlignment(Qt::AlignCenter);
    QPalette pal = titleLabel_->palette();
    pal.setColor(QPalette::WindowText, kNavy);
    titleLabel_->setPalette(pal);

    questionList_ = new QListWidget(this);
    questionList_->setObjectName(QStringLiteral("ListBox1"));
    answerList_ = new QListWidget(this);
    answerList_->setObjectName(QStringLiteral("ListBox2"));
    for (QListWidget *box : {questionList_, answerList_}) {
        box->setSelectionMode(QAbstractItemView::NoSelection);
        box->setFocusPolicy(Qt::NoFocus);
        box->setItemDelegate(new RunsDelegate(box));
    }
    answerList_->hide();
    layOut();
    edge->setGeometry(rect());
    edge->lower();
    refresh();
    if (!g_instance)
        g_instance = this;
}

WorksheetQueueWindow::~WorksheetQueueWindow()
{
    if (g_instance == this)
        g_instance = nullptr;
    if (g_made.get() == this)
        (void)g_made.release(); // deleted by its holder, not by create()
}

WorksheetQueueWindow &WorksheetQueueWindow::create(ProgramState &state)
{
    if (!g_instance) {
        g_made = std::make_unique<WorksheetQueueWindow>(state);
        static const bool deletedWithTheApplication = (qAddPostRoutine([] { g_made.reset(); }), true);
        Q_UNUSED(deletedWithTheApplication);
    }
    g_instance->state_ = &state;
    return *g_instance;
}

WorksheetQueueWindow *WorksheetQueueWindow::instance() { return g_instance; }

void WorksheetQueueWindow::layOut()
{
    // Over the top of the screen, on the exercise's heading: clear of the
    // sentence being chosen below it (it starts lower than 3/8 of the height
    // at every scale) and of the worksheet panel along the bottom, so the
    // teacher sees what is picked.
    const QRect design = platform::designRect();
    const int W = design.width();
    const int H = design.height();
    const int top = H / 96;
    setGeometry(QRect(platform::screenOrigin() + design.topLeft() + QPoint(W / 8, top), QSize(W / 4 * 3, H * 3 / 8 - top)));
    const int m = std::max(6, W / 100);
    const int titleHeight = 30 * 2;
    titleBar_->setGeometry(m, m, width() - 2 * m, titleHeight);
    titleLabel_->setGeometry(titleBar_->rect());
    const QRect lists(m, m + titleHeight + m, width() - 2 * m, height() - titleHeight - 3 * m);
    for (QListWidget *box : {questionList_, answerList_}) {
        box->setGeometry(lists);
        box->setFont(arialPixels(std::max(14, H / 40), false));
    }
}

void WorksheetQueueWindow::refresh()
{
    const WorksheetLists &ws = state_->worksheet;
    for (auto [box, lines] : {std::pair{questionList_, &ws.questions}, std::pair{answerList_, &ws.answers}}) {
        if (box->count() == lines->size()) {
            bool same = true;
            for (int i = 0; same && i < box->count(); ++i)
                same = box->item(i)->data(Qt::UserRole).toString() == lines->at(i);
            if (same)
                continue;
        }
        box->clear();
        // Shown as printed: the marks of a bold run are not text.
        for (const QString &line : *lines) {
            auto *item = new QListWidgetItem(plainText(line), box);
            item->setData(Qt::UserRole, line);
        }
        box->scrollToBottom();
    }
}


void WorksheetQueueWindow::clearLists()
{
    state_->worksheet.questions.clear();
    state_->worksheet.answers.clear();
    refresh();
}

void WorksheetQueueWindow::showList(bool answers)
{
    refresh();
    questionList_->setVisible(!answers);
    answerList_->setVisible(answers);
    show();
    raise();
}

void WorksheetQueueWindow::hideWindow() { hide(); }

bool WorksheetQueueWindow::showsAnswers() const { return !answerList_->isHidden(); }

QString WorksheetQueueWindow::printedAnswer(const QString &answer, const services::Item &item) const
{
    return answerWithAlternatives(item, answer);
}

// --- Printing --------------------------------------------------------------
//
// A print is one document. Every copy is laid out by the program as a whole
// set from page 1, so that copies come out collated with their titles and
// page numbers; the printer is told to make one copy of the document for
// that reason.

bool WorksheetQueueWindow::beginPrint(platform::PrintJob &job)
{
    if (!job.isActive()) {
        failed_ = true;
        return false;
    }
    job_ = &job;
    printer_ = job.printer();
    canvas_ = &job.painter();
    copies_ = job.copiesAsked();
    return true;
}

bool WorksheetQueueWindow::newSheet()
{
    if (job_->newPage())
        return true;
    failed_ = true;
    return false;
}

void WorksheetQueueWindow::endPrint()
{
    if (!job_)
        return;
    canvas_ = nullptr;
    printer_ = nullptr;
    if (!job_->end())
        failed_ = true;
    job_ = nullptr;
}

void WorksheetQueueWindow::setPrintFont(int points, bool bold) { canvas_->setFont(printFont(points, bold)); }

// Text stands with its top edge at the given height.
void WorksheetQueueWindow::printText(int xMm, int yPixels, const QString &text)
{
    const QFontMetrics metrics(canvas_->font(), printer_);
    canvas_->drawText(xMmToPixels(printer_->width(), xMm), yPixels + metrics.ascent(), text);
}

// A list line at the left margin, at the cursor: its bold runs in bold, on
// the line's one baseline.
void WorksheetQueueWindow::printLine(const QString &line)
{
    const QFont font = canvas_->font();
    const int baseline = yMmToPixels(printer_->height(), yMm_) + QFontMetrics(font, printer_).ascent();
    int x = xMmToPixels(printer_->width(), kTextLeftMm);
    for (const TextRun &run : textRuns(line)) {
        QFont runFont = font;
        runFont.setBold(font.bold() || run.bold);
        canvas_->setFont(runFont);
        canvas_->drawText(x, baseline, run.text);
        x += QFontMetrics(runFont, printer_).horizontalAdvance(run.text);
    }
    canvas_->setFont(font);
    printedLines_.append({copy_, state_->worksheet.SheetPageNumber, yMm_, font.pointSize(), font.bold(), plainText(line)});
}

int WorksheetQueueWindow::lineHeightMm() const { return yPixelsToMm(printer_->height(), lineHeight_); }

void WorksheetQueueWindow::printPageNumber()
{
    setPrintFont(10, false);
    printText(200, yMmToPixels(printer_->height(), 2), QString::number(state_->worksheet.SheetPageNumber));
}

void WorksheetQueueWindow::printProgramName()
{
    setPrintFont(8, false);
    printText(2, yMmToPixels(printer_->height(), 2), QStringLiteral("Vistra"));
}

void WorksheetQueueWindow::printProgramHeading()
{
    WorksheetLists &ws = state_->worksheet;
    if (!ws.SheetHeaderPending)
        return;
    const int pw = printer_->width();
    const int ph = printer_->height();
    ws.SheetPageNumber = 1;
    printPageNumber();
    yMm_ = 2;

    setPrintFont(22, true);
    const QString title = sheetTitle(ws.PrintWithAnswers);
    const QFontMetrics big(canvas_->font(), printer_);
    const int W = big.horizontalAdvance(title);
    const int H1 = big.height(); // of "Arbetsblad från ", a full line of the title font
    const QFont smallFont = look::arialPoints(8);
    const int H2 = QFontMetrics(smallFont, printer_).height();

    canvas_->save();
    QPen pen(Qt::black);
    pen.setWidth(std::max(1, printer_->resolution() / 100));
    canvas_->setPen(pen);
    canvas_->setBrush(Qt::NoBrush);
    // The title stands at the left margin like the lines below it; the
    // double frame keeps a few millimetres of white on either side of it, so
    // that no letter (the final full stop least of all) touches a line.
    const int inside = kTitleFrameInsideMm;
    canvas_->drawRect(QRect(QPoint(xMmToPixels(pw, kTextLeftMm - inside - 1), yMmToPixels(ph, yMm_)),
                            QPoint(xMmToPixels(pw, kTextLeftMm + inside + 1) + W, yMmToPixels(ph, yMm_ + 6) + H1 + H2)));
    canvas_->drawRect(QRect(QPoint(xMmToPixels(pw, kTextLeftMm - inside), yMmToPixels(ph, yMm_ + 1)),
                            QPoint(xMmToPixels(pw, kTextLeftMm + inside) + W, yMmToPixels(ph, yMm_ + 5) + H1 + H2)));
    canvas_->restore();

    printText(kTextLeftMm, yMmToPixels(ph, yMm_ + 2), title);
    setPrintFont(8, false);
    printText(kTextLeftMm, yMmToPixels(ph, yMm_ + 2) + H1, sheetCredit());

    yMm_ = yMm_ + yPixelsToMm(ph, H1 + H2) + 2;
    setPrintFont(16, false);
    ws.SheetHeaderPending = false;
}

// An exercise header stands as such in both lists. A question line from item
// 100 on whose text begins with a blank would otherwise read like one.
bool WorksheetQueueWindow::isHeader(int i) const
{
    return lineKind(printed_.at(i)) == LineKind::ExerciseHeader && lineKind(otherList_.at(i)) == LineKind::ExerciseHeader;
}

bool WorksheetQueueWindow::isNumberedItem(int i) const
{
    const LineKind kind = lineKind(printed_.at(i));
    return kind == LineKind::NumberedItem || (kind == LineKind::ExerciseHeader && !isHeader(i));
}

int WorksheetQueueWindow::itemStartsNewPage(int i) const
{
    if (isHeader(i))
        return kHeaderBlockLines;
    int lines = 0;
    for (int j = i + 1; j <= lineCount_ - 2 && lineKind(printed_.at(j)) == LineKind::Other; ++j)
        ++lines;
    return lines;
}

bool WorksheetQueueWindow::hasInstruction(int i) const
{
    return i + 1 < lineCount_ - 1 && lineKind(printed_.at(i + 1)) == LineKind::Other;
}

bool WorksheetQueueWindow::startNextPage()
{
    ++state_->worksheet.SheetPageNumber;
    if (!newSheet())
        return false;
    printPageNumber();
    printProgramName();
    setPrintFont(kLinePoints, false);
    yMm_ = kNewPageTopMm;
    return true;
}

void WorksheetQueueWindow::askAndPrint(QWidget *dialogParent)
{
    WorksheetLists &ws = state_->worksheet;
    // Nothing chosen (after "&Rensa" the print buttons stay enabled): no
    // dialog and no empty sheet, only a word on why nothing came out.
    const int N = int(std::min(ws.questions.size(), ws.answers.size()));
    if (N == 0) {
        platform::messages().information(QStringLiteral("Det finns inga uppgifter att skriva ut. Välj uppgifter först."));
        return;
    }
    if (!platform::printing().choosePrinter(dialogParent ? dialogParent : this))
        return;

    printed_ = ws.PrintWithAnswers ? ws.answers : ws.questions;
    otherList_ = ws.PrintWithAnswers ? ws.questions : ws.answers;
    lineCount_ = N;
    failed_ = false;
    copies_ = 1;

    printedLines_.clear();
    // The job, and the painter it holds, live on this call's stack: the print
    // ends with the call, whichever way it leaves.
    platform::PrintJob job(platform::PrintJob::Copies::ByProgram);
    if (!beginPrint(job))
        return; // the print seam has told the user why
    for (int copy = 1; copy <= copies_ && !failed_; ++copy) {
        copy_ = copy;
        if (copy > 1 && !newSheet())
            break;
        if (copy == 1)
            lineHeight_ = QFontMetrics(printFont(kLinePoints, false), printer_).height(); // of "ÅgJj": a full line
        ws.SheetHeaderPending = true;
        printProgramHeading();

        // A block too tall for any page is not sent on from a fresh page:
        // it starts there, and lines that would run off the paper go on the
        // next one, so no line is ever lost.
        bool freshPage = false;
        int i = 0;
        while (i < N - 1) {
            const bool header = isHeader(i);
            if (header)
                yMm_ += 2;
            const int lh = lineHeightMm();
            bool newPage = false;
            if (!freshPage && (header || isNumberedItem(i)))
                newPage = itemStartsNewPage(i) * kMmPerBlockLine + yMm_ > kBlockBottomMm;
            if (!newPage && !freshPage) {
                const int advance = header ? lh : (isNumberedItem(i) ? 2 : 0) + lh + 1;
                newPage = yMm_ + advance + lh > kPageHeightMm;
            }
            if (newPage) {
                if (!startNextPage())
                    break;
                freshPage = true;
                continue;
            }
            freshPage = false;
            if (header) {
                setPrintFont(16, true);
                yMm_ += lh;
                printLine(printed_.at(i));
                setPrintFont(kLinePoints, true);
                if (hasInstruction(i)) {
                    yMm_ += lh + 1;
                    ++i;
                    printLine(printed_.at(i));
                }
                setPrintFont(kLinePoints, false);
            } else {
                if (isNumberedItem(i))
                    yMm_ += 2;
                yMm_ += lh + 1;
                setPrintFont(kLinePoints, false);
                printLine(printed_.at(i));
            }
            ++i;
        }
        if (failed_)
            break;
        if (!ws.answers.at(N - 1).isEmpty()) {
            // The last line takes no block test, but it must not run off the paper.
            if (yMm_ + 2 + 2 * lineHeightMm() + 1 > kPageHeightMm && !startNextPage())
                break;
            yMm_ += 2;
            yMm_ += lineHeightMm() + 1;
            setPrintFont(kLinePoints, false);
            printLine(printed_.at(N - 1));
        }
    }
    endPrint(); // a failure is told by the print seam
}
