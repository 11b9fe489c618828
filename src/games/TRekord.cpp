#include "games/TRekord.h"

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
constexpr int kRows = kRecordTableLength + 2;

} // namespace

TRekord::TRekord(ProgramState &s, const RecordEntry &newEntry, QString recordFile, int programNumber,
                 const QString &listTitle, QWidget *parent)
    : QDialog(parent), s_(s), NewEntry(newEntry), recordFile_(std::move(recordFile)), programNumber_(programNumber),
      timed_(isTimedTable(programNumber))
{
    setObjectName(QStringLiteral("TRekord"));
    setWindowTitle(QStringLiteral("Vistra"));
    setWindowFlag(Qt::FramelessWindowHint);
    paintBackground(this, kBlue);

    OverPanelen = raisedPanel(this, QStringLiteral("OverPanelen"), kBlue, 0);
    Label1 = makeLabel(OverPanelen, QStringLiteral("Label1"), arialPoints(40, true), kYellow);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setText(recordTitle(programNumber, listTitle));
    RekordPanelen = raisedPanel(this, QStringLiteral("RekordPanelen"), kYellow, 0);
    RekordPanel2 = raisedPanel(RekordPanelen, QStringLiteral("RekordPanel2"), kBlue, 0);
    StringGrid1 = new QTableWidget(kRows, kColumns, RekordPanel2);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    // The header row stays in sight while the table scrolls.
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StringGrid1->horizontalHeader()->setHighlightSections(false);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid1->setFont(arialPixels(16));
    StringGrid1->setStyleSheet(QStringLiteral("QTableWidget { background: white; color: black; gridline-color: #808080; }"
                                              "QTableWidget::item:selected { background: #000080; color: white; }"));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            auto *item = new QTableWidgetItem;
            item->setFlags(r == 0 ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (r == 0)
                item->setBackground(QColor(192, 192, 192));
            StringGrid1->setItem(r, c, item);
        }
    StringGrid1->installEventFilter(this);
    VPanel = raisedPanel(this, QStringLiteral("VPanel"), kBlue, 0);
    HPanel = raisedPanel(this, QStringLiteral("HPanel"), kBlue, 0);
    NederPanelen = raisedPanel(this, QStringLiteral("NederPanelen"), kBlue, 0);
    Sluta = new QPushButton(QStringLiteral("Leave without saving - Esc"), NederPanelen);
    Sluta->setObjectName(QStringLiteral("Sluta"));
    Button1 = new QPushButton(QStringLiteral("Leave and save - Enter"), NederPanelen);
    Button1->setObjectName(QStringLiteral("Button1"));
    for (QPushButton *b : {Sluta, Button1}) {
        b->setFont(arialPixels(16, true));
        b->setAutoDefault(false);
        b->setStyleSheet(barButtonStyle(2));
    }
    connect(Sluta, &QPushButton::clicked, this, &TRekord::SlutaClick);
    connect(Button1, &QPushButton::clicked, this, &TRekord::Button1Click);
    TestLabel = makeLabel(this, QStringLiteral("TestLabel"), StringGrid1->font(), Qt::black);
    TestLabel->hide();

    layOut();
    Datumet();
    Tabell();
}

void TRekord::layOut()
{
    const int percent = s_.ScalePercent ? s_.ScalePercent : 100;
    if (percent != 100)
        platform::scaleChildren(this, percent);
    const QSize screen = platform::screenSize();
    setGeometry(QRect(platform::screenOrigin(), screen));
    const int SW = screen.width();
    const int SH = screen.height();
    int MU = s_.MarginUnit;
    if (MU <= 0)
        MU = QFontMetrics(arialPoints(12, true)).horizontalAdvance(QLatin1Char('L'));

    TestLabel->setFont(StringGrid1->font());
    TestLabel->setText(QStringLiteral(" 3970523 24:553 "));
    TestLabel->adjustSize();
    const int D = TestLabel->width();

    OverPanelen->setGeometry(SW / 8, 0, SW * 3 / 4, SH / 8);
    // The title shrinks until it fits its strip.
    QFont f = Label1->font();
    for (int pt = 40; pt > 10; --pt) {
        f.setPointSize(pt);
        const QFontMetrics m(f);
        if (m.horizontalAdvance(Label1->text()) <= OverPanelen->width() - 2 * MU && m.height() <= OverPanelen->height() - MU)
            break;
    }
    Label1->setFont(f);
    Label1->setGeometry(0, 0, OverPanelen->width(), OverPanelen->height());

    RekordPanelen->setGeometry(SW / 16, SH / 8, SW * 7 / 8, SH * 3 / 4);
    RekordPanel2->setGeometry(MU, MU, RekordPanelen->width() - 2 * MU, RekordPanelen->height() - 2 * MU);
    VPanel->setGeometry(0, 0, SW / 8, SH);
    HPanel->setGeometry(SW - SW / 8, 0, SW / 8, SH);
    RekordPanelen->raise();
    OverPanelen->raise();
    NederPanelen->setGeometry(RekordPanelen->x(), RekordPanelen->y() + RekordPanelen->height(), RekordPanelen->width(), SH / 8);
    NederPanelen->raise();
    const int w = RekordPanelen->width();
    const int buttonHeight = std::min(NederPanelen->height() - 4, QFontMetrics(Sluta->font()).height() * 2);
    Sluta->setGeometry(w / 64, (NederPanelen->height() - buttonHeight) / 2, w * 30 / 64, buttonHeight);
    Button1->setGeometry(w * 33 / 64, (NederPanelen->height() - buttonHeight) / 2, w * 30 / 64, buttonHeight);

    StringGrid1->setGeometry(MU, MU, RekordPanel2->width() - 2 * MU, RekordPanel2->height() - 2 * MU);
    const QFontMetrics grid(StringGrid1->font());
    const int rowHeight = grid.height() * 8 / 7;
    for (int r = 0; r < kRows; ++r)
        StringGrid1->setRowHeight(r, rowHeight);
    const int place = grid.horizontalAdvance(QStringLiteral(" 400  "));
    const int name = grid.horizontalAdvance(QStringLiteral("   Anna-Karin Maria Lind Olsson "));
    StringGrid1->setColumnWidth(0, place);
    StringGrid1->setColumnWidth(1, name);
    StringGrid1->setColumnWidth(2, D);
    const int inside = StringGrid1->width() - 2 * StringGrid1->frameWidth() - StringGrid1->verticalScrollBar()->sizeHint().width();
    StringGrid1->setColumnWidth(3, std::max(grid.horizontalAdvance(recordScoreHeading(timed_)) + MU, inside - place - name - D));

    const QStringList header{QStringLiteral("  Nr."), QStringLiteral("       Name"), QStringLiteral("  Date and time"),
                             recordScoreHeading(timed_)};
    StringGrid1->setHorizontalHeaderLabels(header);
    const QFont gridFont = StringGrid1->font();
    StringGrid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { font-family: '%1'; font-size: %2px; font-weight: bold; background: #c0c0c0;"
                       " color: black; border: 1px solid #808080; padding: 0px; }")
            .arg(gridFont.family())
            .arg(gridFont.pixelSize() > 0 ? gridFont.pixelSize() : QFontMetrics(gridFont).height()));
    StringGrid1->horizontalHeader()->setFixedHeight(rowHeight);
    for (int c = 0; c < kColumns; ++c)
        StringGrid1->item(0, c)->setText(header[c]);
    StringGrid1->setRowHidden(0, true);
    for (int r = 1; r <= kRecordTableLength; ++r)
        StringGrid1->item(r, 0)->setText(recordPlaceCell(r));
}

void TRekord::Datumet() { NewEntry.setMoment(platform::now()); }

void TRekord::IniGrid(int row, const RecordEntry &e)
{
    StringGrid1->item(row, 1)->setText(recordNameCell(e));
    StringGrid1->item(row, 2)->setText(recordDateCell(e));
    StringGrid1->item(row, 3)->setText(recordScoreCell(e.score, timed_));
}

QString TRekord::cellText(int row, int column) const { return StringGrid1->item(row, column)->text(); }

void TRekord::Tabell()
{
    const services::SharedFile::Contents contents = sharedRecordFile(recordFile_).read();
    if (contents.status == services::SharedFile::Status::Unreadable || contents.status == services::SharedFile::Status::Broken)
        platform::messages().warning(contents.problem);
    Datumet();
    const Placement p = placeNewEntry(readEntries(contents.bytes), NewEntry, timed_);
    for (std::size_t i = 0; i < p.rows.size(); ++i)
        IniGrid(int(i) + 1, p.rows[i]);
    newRow_ = p.newRow;
    if (newRow_ > kRecordTableLength) {
        IniGrid(newRow_, NewEntry);
        StringGrid1->item(newRow_, 0)->setText(recordPlaceCell(newRow_));
    }
    StringGrid1->setCurrentCell(newRow_, 1);
    StringGrid1->selectRow(newRow_);
    scrollToNewRow();
    StringGrid1->setFocus();
}

void TRekord::scrollToNewRow()
{
    // The new result in the middle of what shows, the table's ends excepted.
    const int visible = std::max(1, StringGrid1->viewport()->height() / std::max(1, StringGrid1->rowHeight(1)));
    int top = 1;
    if (newRow_ >= 90)
        top = 90;
    else if (newRow_ >= 10)
        top = std::max(1, newRow_ - visible / 2);
    StringGrid1->scrollToItem(StringGrid1->item(top, 0), QAbstractItemView::PositionAtTop);
}

void TRekord::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    scrollToNewRow(); // only now does the table know how many rows it shows
}

void TRekord::Button1Click()
{
    Datumet();
    const QString problem = enterRecord(recordFile_, NewEntry, timed_);
    if (!problem.isEmpty()) {
        platform::messages().warning(problem);
        return;
    }
    accept();
}

void TRekord::SlutaClick() { reject(); }

bool TRekord::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == StringGrid1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Button1Click();
            return true;
        }
        if (key == Qt::Key_Escape) {
            SlutaClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void OpenRecordWindow(ProgramState &s, const RecordEntry &newEntry, const QString &dataFile, int programNumber,
                      QWidget *parent, const QString &listTitle)
{
    auto *window = new TRekord(s, newEntry, recordFilePath(s, dataFile), programNumber, listTitle, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    platform::showAsScreen(window);
    platform::runModal(window);
}

} // namespace games
