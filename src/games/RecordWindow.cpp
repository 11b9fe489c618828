/*
 * Shows a record table full-screen, in a frameless dialog, with the new result already in its
 * place and selected. The constructor builds the panels and the grid. layOut sizes everything to
 * the screen, and fillTable reads the shared record file and places the new entry among its
 * entries. That shown placement is only a preview: Enter or the save button calls enterRecord,
 * which places the result again on the file as it is at that moment. Escape or the leave button
 * closes the window without writing. openRecordWindow builds the window, shows it as a screen and
 * runs it modally.
 */
#include "games/RecordWindow.h"

#include "controls/Look.h"
#include "core/ProgramState.h"
#include "platform/Clock.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/Screen.h"
#include "services/SharedFile.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace games {
namespace {

using namespace look;

constexpr int kColumns = 4;
// Row 0 holds a hidden copy of the header. Rows 1 to 100 are the table's places, and row 101 shows
// a result that does not reach the table.
constexpr int kRows = kRecordTableLength + 2;

} // namespace

// timed_ decides both the order of the places and how scores are written.
RecordWindow::RecordWindow(ProgramState &s, const RecordEntry &newEntry, QString recordFile, int programNumber,
                 const QString &listTitle, QWidget *parent)
    : QDialog(parent), state_(s), newEntry_(newEntry), recordFile_(std::move(recordFile)), programNumber_(programNumber),
      timed_(isTimedTable(programNumber))
{
    setObjectName(QStringLiteral("RecordWindow"));
    setWindowTitle(QStringLiteral("Vistra"));
    setWindowFlag(Qt::FramelessWindowHint);
    paintBackground(this, kBlue);

    titlePanel_ = raisedPanel(this, QStringLiteral("titlePanel"), kBlue, 0);
    titleLabel_ = makeLabel(titlePanel_, QStringLiteral("Label1"), arialPoints(40, true), kYellow);
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setText(recordTitle(programNumber, listTitle));
    tableFrame_ = raisedPanel(this, QStringLiteral("tableFrame"), kYellow, 0);
    tableInner_ = raisedPanel(tableFrame_, QStringLiteral("tableInner"), kBlue, 0);
    table_ = new QTableWidget(kRows, kColumns, tableInner_);
    table_->setObjectName(QStringLiteral("StringGrid1"));
    table_->setAccessibleName(QStringLiteral("Rekordtabell")); // what a screen reader calls it
    // The header row stays in sight while the table scrolls.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table_->setFont(arialPixels(16));
    table_->setStyleSheet(QStringLiteral("QTableWidget { background: white; color: black; gridline-color: #808080; }"
                                              "QTableWidget::item:selected { background: #000080; color: white; }"));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            auto *item = new QTableWidgetItem;
            // Row 0 cannot be selected and is grey. Every other cell can be selected but not
            // edited.
            item->setFlags(r == 0 ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (r == 0)
                item->setBackground(QColor(192, 192, 192));
            table_->setItem(r, c, item);
        }
    // Enter and Escape on the grid are caught in eventFilter before the grid uses them.
    table_->installEventFilter(this);
    leftBand_ = raisedPanel(this, QStringLiteral("VPanel"), kBlue, 0);
    rightBand_ = raisedPanel(this, QStringLiteral("HPanel"), kBlue, 0);
    buttonBar_ = raisedPanel(this, QStringLiteral("buttonBar"), kBlue, 0);
    leaveButton_ = new QPushButton(QStringLiteral("Leave without saving - Esc"), buttonBar_);
    leaveButton_->setObjectName(QStringLiteral("leaveButton"));
    saveButton_ = new QPushButton(QStringLiteral("Leave and save - Enter"), buttonBar_);
    saveButton_->setObjectName(QStringLiteral("Button1"));
    for (QPushButton *b : {leaveButton_, saveButton_}) {
        b->setFont(arialPixels(16, true));
        b->setAutoDefault(false);
        b->setStyleSheet(barButtonStyle(2));
    }
    connect(leaveButton_, &QPushButton::clicked, this, &RecordWindow::leaveWithoutSaving);
    connect(saveButton_, &QPushButton::clicked, this, &RecordWindow::saveAndLeave);
    // This hidden label only serves to measure text; layOut sets its font again before using it.
    measureLabel_ = makeLabel(this, QStringLiteral("TestLabel"), table_->font(), Qt::black);
    measureLabel_->hide();

    layOut();
    stampNewEntry();
    fillTable();
}

void RecordWindow::layOut()
{
    // A scalePercent of 0 counts as 100.
    const int percent = state_.scalePercent ? state_.scalePercent : 100;
    if (percent != 100)
        platform::scaleChildren(this, percent);
    const QSize screen = platform::screenSize();
    setGeometry(QRect(platform::screenOrigin(), screen));
    const int screenWidth = screen.width();
    const int screenHeight = screen.height();
    int unit = state_.marginUnit;
    // Without a margin unit set in the state, the unit is the width of an "L" in 12-point bold
    // Arial.
    if (unit <= 0)
        unit = QFontMetrics(arialPoints(12, true)).horizontalAdvance(QLatin1Char('L'));

    measureLabel_->setFont(table_->font());
    // A sample in the shape of a date cell, with blanks at both ends; its width becomes the date
    // column's width.
    measureLabel_->setText(QStringLiteral(" 3970523 24:553 "));
    measureLabel_->adjustSize();
    const int dateWidth = measureLabel_->width();

    titlePanel_->setGeometry(screenWidth / 8, 0, screenWidth * 3 / 4, screenHeight / 8);
    // The title shrinks until it fits its strip.
    QFont f = titleLabel_->font();
    // The loop tries sizes from 40 down to 11 points. If none fits, the title stays at 11 points.
    for (int pt = 40; pt > 10; --pt) {
        f.setPointSize(pt);
        const QFontMetrics m(f);
        if (m.horizontalAdvance(titleLabel_->text()) <= titlePanel_->width() - 2 * unit && m.height() <= titlePanel_->height() - unit)
            break;
    }
    titleLabel_->setFont(f);
    titleLabel_->setGeometry(0, 0, titlePanel_->width(), titlePanel_->height());

    // The frame covers 1/16 to 15/16 of the width and 1/8 to 7/8 of the height. The button bar
    // below it takes the last eighth, and the side bands lie underneath these raised panels.
    tableFrame_->setGeometry(screenWidth / 16, screenHeight / 8, screenWidth * 7 / 8, screenHeight * 3 / 4);
    tableInner_->setGeometry(unit, unit, tableFrame_->width() - 2 * unit, tableFrame_->height() - 2 * unit);
    leftBand_->setGeometry(0, 0, screenWidth / 8, screenHeight);
    rightBand_->setGeometry(screenWidth - screenWidth / 8, 0, screenWidth / 8, screenHeight);
    tableFrame_->raise();
    titlePanel_->raise();
    buttonBar_->setGeometry(tableFrame_->x(), tableFrame_->y() + tableFrame_->height(), tableFrame_->width(), screenHeight / 8);
    buttonBar_->raise();
    const int w = tableFrame_->width();
    // Each button is two text lines high, but always at least 4 pixels shorter than the bar.
    const int buttonHeight = std::min(buttonBar_->height() - 4, QFontMetrics(leaveButton_->font()).height() * 2);
    // Each button is 30/64 of the width, starting at 1/64 and 33/64, which leaves 3/64 between
    // them.
    leaveButton_->setGeometry(w / 64, (buttonBar_->height() - buttonHeight) / 2, w * 30 / 64, buttonHeight);
    saveButton_->setGeometry(w * 33 / 64, (buttonBar_->height() - buttonHeight) / 2, w * 30 / 64, buttonHeight);

    table_->setGeometry(unit, unit, tableInner_->width() - 2 * unit, tableInner_->height() - 2 * unit);
    const QFontMetrics grid(table_->font());
    // Rows are 8/7 of the font's height, and every row gets the same height.
    const int rowHeight = grid.height() * 8 / 7;
    for (int r = 0; r < kRows; ++r)
        table_->setRowHeight(r, rowHeight);
    const int place = grid.horizontalAdvance(QStringLiteral(" 400  "));
    const int name = grid.horizontalAdvance(QStringLiteral("   Anna-Karin Maria Lind Olsson "));
    table_->setColumnWidth(0, place);
    table_->setColumnWidth(1, name);
    table_->setColumnWidth(2, dateWidth);
    const int inside = table_->width() - 2 * table_->frameWidth() - table_->verticalScrollBar()->sizeHint().width();
    // The score column takes the width left inside the frame and scroll bar, but never less than
    // its heading plus one unit.
    table_->setColumnWidth(3, std::max(grid.horizontalAdvance(recordScoreHeading(timed_)) + unit, inside - place - name - dateWidth));

    const QStringList header{QStringLiteral("  No."), QStringLiteral("       Name"), QStringLiteral("  Date and time"),
                             recordScoreHeading(timed_)};
    table_->setHorizontalHeaderLabels(header);
    const QFont gridFont = table_->font();
    table_->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { font-family: '%1'; font-size: %2px; font-weight: bold; background: #c0c0c0;"
                       " color: black; border: 1px solid #808080; padding: 0px; }")
            .arg(gridFont.family())
            .arg(gridFont.pixelSize() > 0 ? gridFont.pixelSize() : QFontMetrics(gridFont).height()));
    table_->horizontalHeader()->setFixedHeight(rowHeight);
    for (int c = 0; c < kColumns; ++c)
        table_->item(0, c)->setText(header[c]);
    table_->setRowHidden(0, true);
    // Place numbers are written once, so rows beyond the file's entries show only their number.
    for (int r = 1; r <= kRecordTableLength; ++r)
        table_->item(r, 0)->setText(recordPlaceCell(r));
}

// Each call stamps the current moment, so the entry saved carries the time of saving, not of
// opening.
void RecordWindow::stampNewEntry() { newEntry_.setMoment(platform::now()); }

void RecordWindow::fillRow(int row, const RecordEntry &e)
{
    table_->item(row, 1)->setText(recordNameCell(e));
    table_->item(row, 2)->setText(recordDateCell(e));
    table_->item(row, 3)->setText(recordScoreCell(e.score, timed_));
}

QString RecordWindow::cellText(int row, int column) const { return table_->item(row, column)->text(); }

void RecordWindow::fillTable()
{
    const services::SharedFile::Contents contents = sharedRecordFile(recordFile_).read();
    // A warning is shown, but the table is still filled from whatever bytes the read returned.
    if (contents.status == services::SharedFile::Status::Unreadable || contents.status == services::SharedFile::Status::Broken)
        platform::messages().warning(contents.problem);
    stampNewEntry();
    const Placement p = placeNewEntry(readEntries(contents.bytes), newEntry_, timed_);
    for (std::size_t i = 0; i < p.rows.size(); ++i)
        fillRow(int(i) + 1, p.rows[i]);
    newRow_ = p.newRow;
    if (newRow_ > kRecordTableLength) {
        // Only a result below the table uses row 101, and it is marked "  X".
        fillRow(newRow_, newEntry_);
        table_->item(newRow_, 0)->setText(recordPlaceCell(newRow_));
    }
    table_->setCurrentCell(newRow_, 1);
    table_->selectRow(newRow_);
    scrollToNewRow();
    table_->setFocus();
}

void RecordWindow::scrollToNewRow()
{
    // The new result in the middle of what shows, the table's ends excepted.
    const int visible = std::max(1, table_->viewport()->height() / std::max(1, table_->rowHeight(1)));
    int top = 1;
    // Example with 20 rows in sight: row 5 keeps the top at 1, row 40 puts row 30 at the top, and
    // rows 90 to 101 put row 90 at the top.
    if (newRow_ >= 90)
        top = 90;
    else if (newRow_ >= 10)
        top = std::max(1, newRow_ - visible / 2);
    table_->scrollToItem(table_->item(top, 0), QAbstractItemView::PositionAtTop);
}

void RecordWindow::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    scrollToNewRow(); // only now does the table know how many rows it shows
}

void RecordWindow::saveAndLeave()
{
    stampNewEntry();
    const QString problem = enterRecord(recordFile_, newEntry_, timed_);
    // On failure the window stays open after the warning, so the player can try again or leave
    // with Escape.
    if (!problem.isEmpty()) {
        platform::messages().warning(problem);
        return;
    }
    accept();
}

void RecordWindow::leaveWithoutSaving() { reject(); }

bool RecordWindow::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == table_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            saveAndLeave();
            return true;
        }
        if (key == Qt::Key_Escape) {
            leaveWithoutSaving();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void openRecordWindow(ProgramState &s, const RecordEntry &newEntry, const QString &dataFile, int programNumber,
                      QWidget *parent, const QString &listTitle)
{
    auto *window = new RecordWindow(s, newEntry, recordFilePath(s, dataFile), programNumber, listTitle, parent);
    // The window frees itself when it closes, so nothing else holds on to it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    platform::showAsScreen(window);
    platform::runModal(window);
}

} // namespace games
