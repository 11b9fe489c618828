/*
 * Shows one pupil's diagnosis protocol as a frameless, full-screen dialog and starts tests and
 * practices from it. The constructor builds the title, grid, panels and button bar. layOut sizes
 * everything from the screen and the fonts, and fills the fixed cells. Each showEvent runs
 * drawProtocol, which saves pending changes and refills the rows. Enter or a double-click leads to
 * chooseRow, which acts on the row's state: it shows the reason panel, or opens a practice or
 * diagnosis data file through hooks_.openExercise. All of this works through the shared
 * ProgramState: selectedProtocolRow, protocolChanged, runMode, currentTestSlot and
 * currentDataFile. The window registers with hooks_.protocolOpened for its lifetime.
 */
#include "diagnosis/ProtocolWindow.h"

#include "diagnosis/DiagnosisPrintout.h"
#include "diagnosis/ProtocolTexts.h"
#include "diagnosis/ResultFile.h"
#include "diagnosis/NewPasswordDialog.h"

#include "controls/Look.h"
#include "core/ProgramState.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/Screen.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace diagnosis {
namespace {

using namespace look;

const QColor kAqua{0, 255, 255};

// Cells with the grid lines two pixels wide, the header row in aqua and the
// selected row as the pupil's cursor.
class GridDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Grid lines are turned off in the table, so each cell draws its own two-pixel black lines
    // along its right and bottom edges. The header row is aqua with navy text, the selected row
    // navy with white text, and other rows white with navy text.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QColor fill = index.row() == 0 ? kAqua : selected ? kNavy : Qt::white;
        p->fillRect(option.rect, fill);
        p->setPen(index.row() == 0 ? kNavy : selected ? Qt::white : kNavy);
        p->setFont(option.font);
        p->drawText(option.rect.adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    index.data().toString());
        p->fillRect(QRect(option.rect.right() - 1, option.rect.top(), 2, option.rect.height()), Qt::black);
        p->fillRect(QRect(option.rect.left(), option.rect.bottom() - 1, option.rect.width(), 2), Qt::black);
    }
};

// One button of the bottom bar. The pointer to member lets the construction loop store each new
// button in its own field.
struct BarButton
{
    QPushButton *ProtocolWindow::*field;
    const char *name;
    const char *caption;
    int left;  // design pixels
    int width; // design pixels
};

} // namespace

ProtocolWindow::ProtocolWindow(ProgramState &s, DiagnosisHooks hooks, QWidget *parent)
    : QDialog(parent), s_(s), hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("ProtocolWindow"));
    setWindowTitle(QStringLiteral("Vistra"));
    setWindowFlag(Qt::FramelessWindowHint);
    paintBackground(this, kRed);

    titleLabel_ = makeLabel(this, QStringLiteral("Label1"), arialPixels(20, true), kNavy);
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setAutoFillBackground(true);
    paintBackground(titleLabel_, kAqua);

    grid_ = new QTableWidget(kProtocolRows, kProtocolColumns, this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->setAccessibleName(QStringLiteral("Protokoll")); // what a screen reader calls it
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setShowGrid(false);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setTabKeyNavigation(false);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setItemDelegate(new GridDelegate(grid_));
    grid_->setFont(arialPixels(13, true));
    // Every cell gets an item here, which setCell and cellText rely on.
    for (int r = 0; r < kProtocolRows; ++r)
        for (int c = 0; c < kProtocolColumns; ++c) {
            auto *item = new QTableWidgetItem;
            // The header row is no place to stand on.
            if (r == 0)
                item->setFlags(Qt::NoItemFlags);
            else
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grid_->setItem(r, c, item);
        }
    // The grid itself receives the key presses; mouse events arrive at its viewport, so both are
    // filtered.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    // The first signal argument is the new current row. Row 0 and −1 (no current cell) leave the
    // remembered row alone, and any move hides the reason panel.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 1)
            s_.selectedProtocolRow = row;
        reasonPanel_->hide();
    });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row >= 1) {
            s_.selectedProtocolRow = row;
            chooseRow();
        }
    });

    reasonPanel_ = raisedPanel(this, QStringLiteral("Panel2"), kYellow, 2);
    reasonLine1_ = makeLabel(reasonPanel_, QStringLiteral("Label2"), arialPixels(20, true), Qt::black);
    reasonLine2_ = makeLabel(reasonPanel_, QStringLiteral("Label3"), arialPixels(20, true), Qt::black);
    reasonPanel_->hide();

    guidePanel_ = raisedPanel(this, QStringLiteral("Panel1"), kYellow, 2);
    guideLine1_ = makeLabel(guidePanel_, QStringLiteral("Label4"), arialPixels(20, true), Qt::black);
    guideLine2_ = makeLabel(guidePanel_, QStringLiteral("Label5"), arialPixels(20, true), Qt::black);
    guideLine1_->setText(QStringLiteral("Move to the line you want. Then double-"));
    guideLine2_->setText(QStringLiteral("click or press Enter to get the diagnosis."));
    // Filtered so that a click on the guide panel hides it.
    guidePanel_->installEventFilter(this);
    guidePanel_->hide();

    buttonPanel_ = raisedPanel(this, QStringLiteral("EscapePanel"), kAqua, 2);
    static const BarButton kButtons[] = {
        {&ProtocolWindow::leaveButton_, "AvbrytButton", "&Leave", 27, 170},
        {&ProtocolWindow::passwordButton_, "LosenButton", "&New password", 212, 175},
        {&ProtocolWindow::helpButton_, "HjalpButton", "&Help", 401, 125},
        {&ProtocolWindow::printButton_, "SkrivutButton", "&Print out", 540, 95},
    };
    for (const BarButton &b : kButtons) {
        auto *button = new QPushButton(QString::fromLatin1(b.caption), buttonPanel_);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFont(arialPixels(16, true));
        button->setGeometry(b.left, 0, b.width, 32);
        button->setAutoDefault(false);
        button->setStyleSheet(barButtonStyle(2));
        // Stores the button in the ProtocolWindow field named by the table entry; the connections
        // below need these fields filled first.
        this->*b.field = button;
    }
    connect(leaveButton_, &QPushButton::clicked, this, &ProtocolWindow::leave);
    connect(passwordButton_, &QPushButton::clicked, this, &ProtocolWindow::newPassword);
    // Focus goes back to the grid so that Enter and the other keys still reach the event filter.
    connect(helpButton_, &QPushButton::clicked, this, [this] {
        guidePanel_->raise();
        guidePanel_->show();
        grid_->setFocus();
    });
    connect(printButton_, &QPushButton::clicked, this, &ProtocolWindow::printOut);

    // Never shown: layOut uses it only to measure kNarrowColumnSample in the grid's font.
    measureLabel_ = makeLabel(this, QStringLiteral("TestLabel"), grid_->font(), kNavy);
    measureLabel_->hide();

    layOut();
    showHelp();
    // Changes from before the window opened are not saved by its first drawProtocol.
    s_.protocolChanged = false;
    if (hooks_.protocolOpened)
        hooks_.protocolOpened(this);
}

ProtocolWindow::~ProtocolWindow()
{
    // Tells the engines that no protocol window is open any more.
    if (hooks_.protocolOpened)
        hooks_.protocolOpened(nullptr);
}

// For example, a 30-pixel title on a 640 × 480 screen gives a bar of 30·7/4 = 52 pixels. That
// leaves H = 398 and a row height of 398/22 = 18, so the grid is 396 high and ends at pixel 426,
// with 54 pixels left for the button bar.
void ProtocolWindow::layOut()
{
    const QSize screen = platform::screenSize();
    setGeometry(QRect(platform::screenOrigin(), screen));
    const int percent = s_.scalePercent ? s_.scalePercent : 100;
    if (percent != 100)
        platform::scaleChildren(this, percent);
    const int SW = screen.width();
    int MU = s_.marginUnit;
    // Without a margin unit in the state, the width of an "L" in 12-point bold Arial stands in as
    // one.
    if (MU <= 0)
        MU = QFontMetrics(arialPoints(12, true)).horizontalAdvance(QLatin1Char('L'));

    const int titleHeight = QFontMetrics(titleLabel_->font()).height() + platform::scaled(8, percent);
    titleLabel_->setGeometry(0, 0, SW, titleHeight);
    const int barHeight = titleHeight * 7 / 4;
    const int H = screen.height() - titleHeight - barHeight;

    measureLabel_->setFont(grid_->font());
    measureLabel_->setText(QString::fromUtf16(kNarrowColumnSample));
    measureLabel_->adjustSize();
    const int W = measureLabel_->width();

    // The rows share the room between the title and the button bar. The
    // grid's rows may be lower than its header's idea of a least height (a
    // font's line and a margin): at that height the Total row ended under
    // the button bar on 640 x 480 and at twice the scale.
    rowHeight_ = H / kProtocolRows;
    // Without this, setRowHeight would be raised to the header's least section size.
    grid_->verticalHeader()->setMinimumSectionSize(1);
    grid_->setGeometry(0, titleHeight, SW, rowHeight_ * kProtocolRows);
    for (int r = 0; r < kProtocolRows; ++r)
        grid_->setRowHeight(r, rowHeight_);
    // The subject column takes what the others leave, so that the state
    // column ends at the screen's edge and is never cut.
    // The number column holds its header whatever the screen's margin unit.
    const QFontMetrics grid(grid_->font());
    // The number column is at least four margin units wide, and wide enough for its header text
    // plus one average character.
    const int numbers = std::max(4 * MU, grid.horizontalAdvance(protocolCell(s_.currentPupil, 0, 0)) + grid.averageCharWidth());
    grid_->setColumnWidth(0, numbers);
    grid_->setColumnWidth(1, SW - numbers - 3 * W);
    for (int c = 2; c < kProtocolColumns; ++c)
        grid_->setColumnWidth(c, W);
    grid_->raise();
    // Kept for printOut, which uses the same proportions as the screen.
    percents_ = diagnosis::printColumnPercents(SW, MU, W);
    // Only the cells that never change are filled here: the header row, the row numbers and the
    // "Total:" label. drawProtocol fills the rest.
    for (int r = 0; r < kProtocolRows; ++r)
        for (int c = 0; c < kProtocolColumns; ++c)
            if (r == 0 || c == 0 || (r == kTotalRow && c == 1))
                setCell(r, c, protocolCell(s_.currentPupil, r, c));

    // QRect::bottom() is the last pixel row, so adding 1 gives the first row below the grid.
    const int gridBottom = grid_->geometry().bottom() + 1;
    buttonPanel_->setGeometry(0, gridBottom, SW, screen.height() - gridBottom);
    buttonPanel_->raise();
    for (QPushButton *b : {leaveButton_, passwordButton_, helpButton_, printButton_}) {
        b->setMinimumWidth(0);
        // A button only grows: its text without the mnemonic "&", plus one margin unit on each
        // side.
        const int needed = b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&'))) + 2 * MU;
        b->resize(std::max(b->width(), needed), b->height());
        // Places the button 5/16 of the way down the spare height of the bar, not centred.
        b->move(b->x(), (buttonPanel_->height() - b->height()) * 5 / 16);
    }

    guideLine1_->adjustSize();
    guideLine2_->adjustSize();
    guideLine1_->move(MU, MU / 2);
    guideLine2_->move(MU, MU / 2 + guideLine1_->height());
    guidePanel_->resize(guideLine1_->width() + 2 * MU, guideLine1_->height() + guideLine2_->height() + MU);
    // Centres the guide panel over the grid area between the title and the bar.
    guidePanel_->move((SW - guidePanel_->width()) / 2, titleHeight + (H - guidePanel_->height()) / 2);
}

void ProtocolWindow::setCell(int row, int column, const QString &text)
{
    grid_->item(row, column)->setText(text);
}

QString ProtocolWindow::cellText(int row, int column) const
{
    return grid_->item(row, column)->text();
}

void ProtocolWindow::selectRow(int row)
{
    // Setting the current cell before selecting triggers currentCellChanged, which records the row
    // and hides the reason panel.
    grid_->setCurrentCell(row, 1);
    grid_->selectRow(row);
}

void ProtocolWindow::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Runs on each show, so the grid always starts from the saved record.
    drawProtocol();
    grid_->setFocus();
}

void ProtocolWindow::drawProtocol()
{
    // Saved first, so that the grid shows what the file holds: a result the same pupil stored on
    // another computer meanwhile included. A save that fails keeps the flag, so that the next
    // redraw or leaving tries again.
    if (s_.protocolChanged && saveProtocol())
        s_.protocolChanged = false;
    // The title keeps its height from layOut and is stretched to the window's width.
    titleLabel_->setText(QStringLiteral("Report of the diagnoses for ") + s_.currentPupil.name);
    titleLabel_->setGeometry(0, 0, width(), titleLabel_->height());
    for (int row = 1; row <= kSlots; ++row)
        for (int c = 1; c < kProtocolColumns; ++c)
            setCell(row, c, protocolCell(s_.currentPupil, row, c));
    const int keep = s_.selectedProtocolRow;
    // A remembered row outside 1 to kTotalRow falls back to row 1; the total row itself may be
    // kept.
    selectRow(keep >= 1 && keep < kProtocolRows ? keep : 1);
    sumUpProtocol();
    update();
}

void ProtocolWindow::sumUpProtocol()
{
    // Only the total score changes after an exercise, so only that cell is rebuilt.
    setCell(kTotalRow, 2, protocolCell(s_.currentPupil, kTotalRow, 2));
}

void ProtocolWindow::enableWindow() { setEnabled(true); }

void ProtocolWindow::setStateCell(int slot, const QString &text)
{
    // Slots outside 1 to kSlots are ignored; column 4 is State.
    if (slot >= 1 && slot <= kSlots)
        setCell(slot, 4, text);
}

void ProtocolWindow::hideInformation() { reasonPanel_->hide(); }

// savePupil reports a main problem and a backup problem separately. Only the main one makes the
// save count as failed.
bool ProtocolWindow::saveProtocol()
{
    const ResultFile::Saved saved = savePupil(s_);
    if (!saved.problem.isEmpty()) {
        platform::messages().warning(saved.problem);
        return false;
    }
    // Said once an opening: the result is safe, only its copy is not.
    if (!saved.backupProblem.isEmpty() && !backupProblemTold_) {
        // Set before warning so that the backup problem is reported once per window.
        backupProblemTold_ = true;
        platform::messages().warning(saved.backupProblem);
    }
    return true;
}

void ProtocolWindow::chooseRow()
{
    const int row = s_.selectedProtocolRow;
    // Row 0 and the total row start nothing.
    if (row < 1 || row > kSlots)
        return;
    // Test mode is the default; choosePracticeProgram overrides it.
    s_.runMode = RunMode::Test;
    reasonPanel_->hide();
    s_.currentTestSlot = row;
    // The window is disabled while the exercise runs and enabled again after the hooks return.
    setEnabled(false);
    switch (s_.currentPupil.state[row]) {
    case Wait:
        showInformation();
        break;
    case Practise:
        choosePracticeProgram(row);
        break;
    default:
        chooseDiagnosisProgram(row);
        break;
    }
    setEnabled(true);
    grid_->setFocus();
}

void ProtocolWindow::chooseDiagnosisProgram(int slot)
{
    // The slot sets the two-digit number in the name: slot 3 gives "BRLDI03.DAT".
    s_.currentDataFile = QStringLiteral("BRLDI%1.DAT").arg(slot, 2, 10, QLatin1Char('0'));
    reasonPanel_->hide();
    if (hooks_.openExercise)
        hooks_.openExercise(s_, s_.currentDataFile, this);
    // Refreshes the total in case the exercise stored a new score.
    sumUpProtocol();
}

void ProtocolWindow::choosePracticeProgram(int slot)
{
    s_.runMode = RunMode::FirstPractice;
    // Cleared before the practice starts, so only this run can set it.
    s_.practiseCompleted = false;
    // The slot follows "BROVN1" in two digits: slot 3 gives "BROVN103.DAT" and slot 12 gives
    // "BROVN112.DAT".
    s_.currentDataFile = QStringLiteral("BROVN1%1.DAT").arg(slot, 2, 10, QLatin1Char('0'));
    if (hooks_.openExercise)
        hooks_.openExercise(s_, s_.currentDataFile, this);
}

void ProtocolWindow::showInformation()
{
    const int row = s_.selectedProtocolRow;
    const WaitReason why = waitReason(s_.currentPupil, row);
    // A row with nothing to say leaves the panel as it was.
    if (why.first.isEmpty())
        return;
    reasonLine1_->setText(why.first);
    reasonLine2_->setText(why.second);
    reasonLine1_->adjustSize();
    reasonLine2_->adjustSize();
    const int margin = 15;
    reasonLine1_->move(margin, 6);
    reasonLine2_->move(margin, 6 + reasonLine1_->height());
    const int width = std::max(reasonLine1_->width(), reasonLine2_->width()) + 30;
    reasonPanel_->resize(width, reasonLine1_->height() + reasonLine2_->height() + 12);
    // The panel opens two pixels below the row and right-aligned 20 pixels from the edge. It is
    // raised as needed so that it never covers the button bar.
    const int top = grid_->y() + grid_->rowViewportPosition(row) + rowHeight_ + 2;
    reasonPanel_->move(this->width() - width - 20, std::min(top, buttonPanel_->y() - reasonPanel_->height()));
    reasonPanel_->raise();
    reasonPanel_->show();
}

void ProtocolWindow::showHelp()
{
    // The two lines were written when the panel was made; they are the help.
    guideLine1_->show();
    guideLine2_->show();
}

// Each failure has already been reported by saveProtocol. Declining the retry question ends the
// loop, and the window closes with the flag cleared either way.
void ProtocolWindow::leave()
{
    // Leaving saves; a result that does not reach the file is not thrown
    // away without the pupil knowing and choosing to.
    while (!saveProtocol()) {
        if (!platform::messages().question(QStringLiteral("Vill du försöka spara igen?")))
            break;
    }
    s_.protocolChanged = false;
    s_.runMode = RunMode::Practice;
    // Set before accept so that a later reject does not run leave a second time.
    leaving_ = true;
    accept();
}

// Every other way of closing goes through leave, so the save is tried; after leave has run, reject
// does nothing.
void ProtocolWindow::reject()
{
    if (!leaving_)
        leave();
}

void ProtocolWindow::newPassword()
{
    // The dialog deletes itself on close. Its changed() result is not read here, and nothing is
    // saved at this point.
    auto *dialog = new NewPasswordDialog(s_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    platform::runModal(dialog);
}

void ProtocolWindow::printOut()
{
    // Every cell, the header and total rows included, is copied as shown, so the paper matches the
    // screen.
    std::vector<QStringList> rows;
    for (int r = 0; r < kProtocolRows; ++r) {
        QStringList cells;
        for (int c = 0; c < kProtocolColumns; ++c)
            cells << cellText(r, c);
        rows.push_back(cells);
    }
    printDiagnosis(this, s_.currentPupil.name, rows, percents_);
    grid_->setFocus();
}

void ProtocolWindow::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        leave();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Enter on the grid chooses the row and is consumed, and any other key hides the guide panel. A
// mouse press hides it too, and a release on a subject or total row selects that row and tries the
// reason panel. Other events go on to the base class.
bool ProtocolWindow::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == grid_ && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            chooseRow();
            return true;
        }
        guidePanel_->hide();
        if (k->key() == Qt::Key_Escape) {
            leave();
            return true;
        }
    }
    if (watched == grid_->viewport()) {
        if (e->type() == QEvent::MouseButtonPress)
            guidePanel_->hide();
        if (e->type() == QEvent::MouseButtonRelease) {
            const int row = grid_->rowAt(static_cast<QMouseEvent *>(e)->position().toPoint().y());
            if (row >= 1) {
                s_.selectedProtocolRow = row;
                showInformation();
            }
        }
    }
    if (watched == guidePanel_ && e->type() == QEvent::MouseButtonPress)
        guidePanel_->hide();
    return QDialog::eventFilter(watched, e);
}

} // namespace diagnosis
