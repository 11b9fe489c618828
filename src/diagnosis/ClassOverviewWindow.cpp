/*
 * A dialog that shows a class's results from the diagnosis folder's result file. The file is read
 * with readClassResults into a ClassOverviewModel, and a ClassOverviewFilter narrows and sorts it
 * for the pupils' table. groupChanged then works out the summary table, chart and hardest-tests
 * text from the rows the filter lets through. A file-system watcher and a two-second stat poll
 * only start a short single-shot timer, whose reload reads the file again, and takeResults keeps
 * the current pupil, column and scroll position across readings. Printing and CSV export take the
 * shown rows in the shown order, and runClassOverview asks for the teacher's password before
 * opening the window modally.
 */
#include "diagnosis/ClassOverviewWindow.h"

#include "diagnosis/ClassOverviewChart.h"
#include "diagnosis/ClassOverviewModel.h"
#include "diagnosis/ClassOverviewPrintout.h"
#include "diagnosis/PupilRecordFile.h"
#include "diagnosis/ResultFile.h"
#include "diagnosis/TeacherLoginDialog.h"

#include "controls/Look.h"
#include "core/ProgramState.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/Screen.h"
#include "services/FileLocation.h"
#include "services/RegularFile.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <sys/stat.h>

namespace diagnosis {
namespace {

using namespace look;

// A save changes the folder several times (lock, new file, rename, backup);
// one reading a moment later sees them all. The wait is never restarted, so
// computers saving one after another cannot put the reading off for good.
constexpr int kRereadDelayMs = 150;
// A share mounted over the network (SMB, NFS) tells no watcher of another
// computer's save: the file's size, time and inode are looked at this often.
constexpr int kPollMs = 2000;

// The first day of the school term a date lies in: the autumn term from
// 1 August, the spring term from 1 January.
QDate termStart(const QDate &today)
{
    // A day in March gives 1 January of the same year; a day in October gives 1 August.
    return QDate(today.year(), today.month() >= 8 ? 8 : 1, 1);
}

// How much larger than on a 1024 × 768 screen the window's text is: a wide
// screen shows more pupils rather than larger letters.
double textScale(const QSize &screen)
{
    // The smaller of the two ratios is taken so the text fits both ways. A 1920 × 1080 screen
    // gives 1.41, held down to 1.35; an 800 × 600 screen gives 0.78, raised to 0.8.
    const double s = std::min(screen.width() / 1024.0, screen.height() / 768.0);
    return std::clamp(s, 0.8, 1.35);
}

// Scales a size from the 1024 × 768 design, rounded to the nearest pixel and never below 1: 13 at
// a scale of 1.35 gives 17.55 + 0.5, so 18.
int px(int designPixels, double scale)
{
    return std::max(1, int(designPixels * scale + 0.5));
}

// The pupils' column headings: a test's number across the foot of its heading
// and its short name turned up the column, so twenty narrow columns fit beside
// the names on a 1024-wide screen and every heading can still be read. The
// passed column's heading stands up too; the others lie as usual.
class OverviewHeader : public QHeaderView
{
public:
    explicit OverviewHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

    // The test sections and the passed column are drawn turned; any other section, such as the
    // name or the last activity, lies as usual.
    static bool turned(int section) { return (section >= kFirstTestColumn && section <= kSlots) || section == kPassedColumn; }

    // The turned text of a section, without its number.
    static QString turnedText(int section)
    {
        return section == kPassedColumn ? QStringLiteral("Godkända test") : testShortName(section);
    }

    // How high the headings must be for the longest turned text and a number under it.
    int neededHeight() const
    {
        // Turned text runs up the section, so its width becomes the header's height. The loop
        // measures every section from the first test to the passed column, including any that lie
        // between them.
        const QFontMetrics m(font());
        int longest = 0;
        for (int section = kFirstTestColumn; section <= kPassedColumn; ++section)
            longest = std::max(longest, m.horizontalAdvance(turnedText(section)));
        // Room above the longest for the sort mark, which the style draws at the top.
        return longest + m.height() + 24;
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        // The heading's face and sort mark as the style draws them, its text drawn here, in
        // the heading's own font for every section alike.
        QStyleOptionHeader opt;
        // The style gets the section with its text removed, so it draws only the face and the sort
        // mark; the text is drawn here afterwards. save and restore keep the style's painter
        // changes from reaching the text drawing.
        initStyleOptionForIndex(&opt, logicalIndex);
        opt.rect = rect;
        const QString text = opt.text;
        opt.text.clear();
        painter->save();
        style()->drawControl(QStyle::CE_Header, &opt, painter, this);
        painter->restore();

        painter->save();
        painter->setFont(font());
        painter->setPen(palette().color(QPalette::ButtonText));
        // A lying section's text goes at the foot, wrapped if it needs to be.
        if (!turned(logicalIndex)) {
            // At the foot, in line with the tests' numbers; the sort mark stands at the top.
            painter->drawText(rect.adjusted(4, 2, -4, -4), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, text);
            painter->restore();
            return;
        }
        const QFontMetrics m(font());
        const int numberHeight = m.height() + 2;
        // The number's box sits 2 px above the section's bottom. The passed column has no number,
        // so its turned text starts 4 px above the bottom.
        const QRect numberBox(rect.left(), rect.bottom() - numberHeight - 2, rect.width(), numberHeight);
        if (logicalIndex != kPassedColumn)
            painter->drawText(numberBox, Qt::AlignCenter, QString::number(logicalIndex));
        const int textBottom = logicalIndex == kPassedColumn ? rect.bottom() - 4 : numberBox.top() - 2;
        // After the −90° turn, the text runs upward from textBottom, and its glyphs reach the
        // ascent to the left of the baseline and the descent to the right. Putting the baseline
        // (ascent − descent) / 2 right of the column's centre therefore centres the glyphs across
        // the column.
        painter->translate(rect.left() + rect.width() / 2.0 + m.ascent() / 2.0 - m.descent() / 2.0, textBottom);
        painter->rotate(-90);
        QFont name = font();
        // The passed column's text is bold; the tests' short names are regular.
        name.setBold(logicalIndex == kPassedColumn);
        painter->setFont(name);
        painter->drawText(QPointF(0, 0), turnedText(logicalIndex));
        painter->restore();
    }
};

// The settings both tables share: read-only, one whole row selected at a time, no row headings,
// fixed column widths that layOutColumns sets, and Tab leaving the table instead of moving between
// cells.
QTableView *makeTable(QWidget *parent, const QString &name, const QString &accessible, const QFont &font)
{
    auto *t = new QTableView(parent);
    t->setObjectName(name);
    t->setAccessibleName(accessible);
    t->setFont(font);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setTabKeyNavigation(false);
    t->setWordWrap(false);
    t->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setHighlightSections(false);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setStyleSheet(QStringLiteral("QTableView { background: white; gridline-color: #a0a0a0; }"
                                    "QTableView:focus { border: 2px solid #000080; }"));
    return t;
}

// Singular only for exactly one pupil: 1 gives "1 elev", while 0 and 2 give "elever".
QString pupilsText(int n)
{
    return n == 1 ? QStringLiteral("1 elev") : QStringLiteral("%1 elever").arg(n);
}

} // namespace

ClassOverviewWindow::ClassOverviewWindow(const QString &diagnosisFolder, QWidget *parent)
    : QDialog(parent), folder_(diagnosisFolder)
{
    setObjectName(QStringLiteral("ClassOverviewWindow"));
    setWindowTitle(QStringLiteral("Vistra: Klassöversikt"));
    paintBackground(this, kFace);
    // The models have to exist before build, which hands them to the views and connects the filter
    // controls to them.
    model_ = new ClassOverviewModel(this);
    filter_ = new ClassOverviewFilter(model_, this);
    summary_ = new ClassSummaryModel(this);
    build();

    // Single-shot and never restarted: soon only starts it when it is not already running, so a
    // burst of changes ends in one reading 150 ms after the first change.
    rereadTimer_.setSingleShot(true);
    rereadTimer_.setInterval(kRereadDelayMs);
    connect(&rereadTimer_, &QTimer::timeout, this, &ClassOverviewWindow::reload);
    const auto soon = [this] {
        if (!rereadTimer_.isActive())
            rereadTimer_.start();
    };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, soon);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, soon);
    pollTimer_.setInterval(kPollMs);
    // The poll compares the file's size, time and inode with those recorded at the last reading. A
    // difference only schedules a reading, and that reading renews seen_.
    connect(&pollTimer_, &QTimer::timeout, this, [this, soon] {
        if (lookAtFile() != seen_)
            soon();
    });
    pollTimer_.start();

    // path_ and seen_ are set before the first reading so the poll doesn't see a change at once.
    // The first reading, with `tell` true, also shows any problem as a warning.
    path_ = ResultFile(folder_).path();
    seen_ = lookAtFile();
    takeResults(readClassResults(path_), true);
    // The table is sorted by name from the start, and the first shown pupil is made current so the
    // keyboard has a place in the table.
    table_->sortByColumn(kNameColumn, Qt::AscendingOrder);
    if (filter_->rowCount() > 0)
        table_->setCurrentIndex(filter_->index(0, kNameColumn));
}

ClassOverviewWindow::~ClassOverviewWindow() = default;

void ClassOverviewWindow::build()
{
    // Every size below is a design pixel count for 1024 × 768, passed through px with this scale.
    const double scale = textScale(platform::screenSize());
    const QFont tableFont = arialPixels(px(13, scale));
    const QFont labelFont = arialPixels(px(14, scale), true);
    const QFont smallFont = arialPixels(px(13, scale));
    const QFont buttonFont = arialPixels(px(15, scale), true);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // The title bar in the diagnosis green, and which file the overview reads.
    QFrame *titleBar = makePanel(this, QStringLiteral("TitleBar"), kGreen);
    auto *titleRow = new QHBoxLayout(titleBar);
    titleRow->setContentsMargins(px(12, scale), px(4, scale), px(12, scale), px(4, scale));
    title_ = makeLabel(titleBar, QStringLiteral("TitleLabel"), arialPixels(px(22, scale), true), Qt::white);
    title_->setText(QStringLiteral("Klassöversikt"));
    source_ = makeLabel(titleBar, QStringLiteral("SourceLabel"), smallFont, Qt::white);
    source_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    source_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    titleRow->addWidget(title_);
    titleRow->addStretch();
    titleRow->addWidget(source_);
    root->addWidget(titleBar);

    // Which pupils: a part of the name, and activity since a date.
    auto *filterBar = new QWidget(this);
    filterBar->setObjectName(QStringLiteral("FilterBar"));
    auto *filterRow = new QHBoxLayout(filterBar);
    filterRow->setContentsMargins(px(12, scale), px(6, scale), px(12, scale), px(6, scale));
    filterRow->setSpacing(px(8, scale));
    filterLabel_ = makeLabel(filterBar, QStringLiteral("NameFilterLabel"), labelFont, Qt::black);
    filterLabel_->setText(QStringLiteral("Sök &namn:"));
    nameFilter_ = new QLineEdit(filterBar);
    nameFilter_->setObjectName(QStringLiteral("NameFilter"));
    nameFilter_->setAccessibleName(QStringLiteral("Sök namn"));
    nameFilter_->setToolTip(QStringLiteral("Visar bara elever vars namn innehåller texten, till exempel klassen: 7B"));
    nameFilter_->setPlaceholderText(QStringLiteral("till exempel 7B"));
    nameFilter_->setClearButtonEnabled(true);
    nameFilter_->setFont(smallFont);
    nameFilter_->setMinimumWidth(px(160, scale));
    filterLabel_->setBuddy(nameFilter_);
    activeSince_ = new QCheckBox(QStringLiteral("&Aktiva sedan"), filterBar);
    activeSince_->setObjectName(QStringLiteral("ActiveSinceBox"));
    activeSince_->setAccessibleName(QStringLiteral("Visa bara elever som har gjort ett test sedan datumet"));
    activeSince_->setFont(labelFont);
    // The date starts at the current term's start, but it filters nothing until the box is
    // checked.
    sinceDate_ = new QDateEdit(termStart(platform::now().date()), filterBar);
    sinceDate_->setObjectName(QStringLiteral("ActiveSinceDate"));
    sinceDate_->setAccessibleName(QStringLiteral("Aktiva sedan datum"));
    sinceDate_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    sinceDate_->setCalendarPopup(true);
    sinceDate_->setFont(smallFont);
    sinceDate_->setEnabled(false);
    shown_ = makeLabel(filterBar, QStringLiteral("ShownLabel"), smallFont, Qt::black);
    shown_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown_->setWordWrap(true);
    filterRow->addWidget(filterLabel_);
    filterRow->addWidget(nameFilter_, 1);
    filterRow->addSpacing(px(12, scale));
    filterRow->addWidget(activeSince_);
    filterRow->addWidget(sinceDate_);
    filterRow->addSpacing(px(12, scale));
    filterRow->addWidget(shown_, 2);
    root->addWidget(filterBar);

    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("OverviewSplitter"));
    splitter_->setChildrenCollapsible(false);
    splitter_->setHandleWidth(px(6, scale));

    table_ = makeTable(splitter_, QStringLiteral("PupilTable"), QStringLiteral("Elevernas resultat"), tableFont);
    // The turned header replaces the view's own, so the header settings that makeTable made are
    // set again on it.
    table_->setHorizontalHeader(new OverviewHeader(table_));
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setSectionsClickable(true);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setModel(filter_);
    table_->setSortingEnabled(true);
    table_->horizontalHeader()->setSortIndicatorShown(true);
    table_->horizontalHeader()->setFont(arialPixels(px(12, scale)));
    table_->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    // A row is the font's height plus a margin. The summary table takes the same row height so the
    // two tables match.
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(tableFont).height() + px(6, scale));

    auto *lower = new QWidget(splitter_);
    lower->setObjectName(QStringLiteral("SummaryArea"));
    auto *lowerColumn = new QVBoxLayout(lower);
    lowerColumn->setContentsMargins(0, 0, 0, px(4, scale));
    lowerColumn->setSpacing(px(4, scale));
    summaryTable_ = makeTable(lower, QStringLiteral("SummaryTable"), QStringLiteral("Sammanställning per test"), tableFont);
    summaryTable_->setModel(summary_);
    summaryTable_->horizontalHeader()->hide();
    summaryTable_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    summaryTable_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    summaryTable_->verticalHeader()->setDefaultSectionSize(table_->verticalHeader()->defaultSectionSize());
    // Fixed to exactly its rows plus the frame, with no scroll bars, so the summary's rows are
    // always all in view.
    summaryTable_->setFixedHeight(summaryTable_->verticalHeader()->defaultSectionSize() * summary_->rowCount() + 4);
    // The summary's columns stay under the pupils' columns when the table scrolls sideways.
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, summaryTable_->horizontalScrollBar(), &QScrollBar::setValue);
    lowerColumn->addWidget(summaryTable_);

    auto *chartRow = new QHBoxLayout;
    chartRow->setContentsMargins(px(12, scale), 0, px(12, scale), 0);
    chartRow->setSpacing(px(16, scale));
    auto *chartColumn = new QVBoxLayout;
    chartColumn->setSpacing(px(2, scale));
    chartTitle_ = makeLabel(lower, QStringLiteral("ChartTitle"), labelFont, Qt::black);
    chartTitle_->setText(QStringLiteral("Andel godkända per test (procent av de visade eleverna)"));
    chart_ = new PassChart(lower);
    chart_->setFont(arialPixels(px(11, scale)));
    chart_->setMinimumHeight(px(80, scale));
    chartColumn->addWidget(chartTitle_);
    chartColumn->addWidget(chart_, 1);
    chartRow->addLayout(chartColumn, 3);
    auto *notes = new QVBoxLayout;
    notes->setSpacing(px(6, scale));
    hardest_ = makeLabel(lower, QStringLiteral("HardestLabel"), smallFont, Qt::black);
    hardest_->setWordWrap(true);
    hardest_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hardest_->setTextFormat(Qt::PlainText);
    legend_ = makeLabel(lower, QStringLiteral("LegendLabel"), arialPixels(px(12, scale)), Qt::black);
    legend_->setWordWrap(true);
    legend_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QStringList legend;
    // The on-screen legend, one outcome a line, built from the same outcome functions as the
    // printed one.
    for (int r = 0; r < kOutcomes; ++r) {
        const Outcome o = ClassSummaryModel::outcomeOfRow(r);
        legend << outcomeSymbol(o) + QLatin1Char(' ') + outcomeName(o) + QStringLiteral(": ") + outcomeMeaning(o) + QLatin1Char('.');
    }
    legend_->setText(legend.join(QLatin1Char('\n')));
    notes->addWidget(hardest_);
    notes->addWidget(legend_);
    notes->addStretch();
    chartRow->addLayout(notes, 2);
    lowerColumn->addLayout(chartRow, 1);

    splitter_->addWidget(table_);
    splitter_->addWidget(lower);
    // When the splitter grows, the pupils' table takes three parts of the extra height to the
    // lower area's two; showEvent sets the first split.
    splitter_->setStretchFactor(0, 3);
    splitter_->setStretchFactor(1, 2);
    root->addWidget(splitter_, 1);

    QFrame *buttonBar = raisedPanel(this, QStringLiteral("ButtonBar"), kFace, 2);
    auto *buttonRow = new QHBoxLayout(buttonBar);
    buttonRow->setContentsMargins(px(12, scale), px(6, scale), px(12, scale), px(6, scale));
    buttonRow->setSpacing(px(10, scale));
    // Every bar button gets the same font, style and minimum size, and its tip doubles as its
    // accessible description.
    const auto barButton = [&](const char *name, const QString &caption, const QString &tip) {
        QPushButton *b = makeButton(buttonBar, QString::fromLatin1(name), caption, buttonFont);
        b->setToolTip(tip);
        b->setAccessibleDescription(tip);
        b->setStyleSheet(barButtonStyle(2));
        b->setMinimumHeight(px(34, scale));
        b->setMinimumWidth(px(120, scale));
        return b;
    };
    refreshButton_ = barButton("RefreshButton", QStringLiteral("&Läs om"),
                               QStringLiteral("Läser diagnosfilen igen (F5). Den läses också om av sig själv när en elev sparar."));
    printButton_ = barButton("PrintButton", QStringLiteral("&Skriv ut"),
                             QStringLiteral("Skriver ut de visade eleverna, sammanställningen och diagrammet på A4 (Ctrl+P)."));
    exportButton_ = barButton("ExportButton", QStringLiteral("&Exportera"),
                              QStringLiteral("Sparar de visade eleverna som en CSV-fil för ett kalkylprogram."));
    closeButton_ = barButton("CloseButton", QStringLiteral("S&täng"), QStringLiteral("Stänger klassöversikten (Esc)."));
    buttonRow->addWidget(refreshButton_);
    buttonRow->addWidget(printButton_);
    buttonRow->addWidget(exportButton_);
    buttonRow->addStretch();
    buttonRow->addWidget(closeButton_);
    root->addWidget(buttonBar);

    // Each filter control changes the filter first and then calls groupChanged, so the summary,
    // chart and status follow the rows now shown.
    connect(nameFilter_, &QLineEdit::textChanged, this, [this](const QString &text) {
        filter_->setNameFilter(text);
        groupChanged();
    });
    connect(activeSince_, &QCheckBox::toggled, this, [this](bool on) {
        sinceDate_->setEnabled(on);
        // Unchecked means no date limit; checked takes the date the edit shows.
        filter_->setActiveSince(on ? std::optional<QDate>(sinceDate_->date()) : std::nullopt);
        groupChanged();
    });
    connect(sinceDate_, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        // A date changed while the box is unchecked stays in the edit but filters nothing.
        if (!activeSince_->isChecked())
            return;
        filter_->setActiveSince(d);
        groupChanged();
    });
    connect(refreshButton_, &QPushButton::clicked, this, &ClassOverviewWindow::reload);
    connect(printButton_, &QPushButton::clicked, this, &ClassOverviewWindow::printOut);
    connect(exportButton_, &QPushButton::clicked, this, &ClassOverviewWindow::exportCsv);
    // Close rejects the dialog, as Esc also does through QDialog.
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    // The Refresh, Print and Find key sequences are the platform's own. Find moves to the name
    // field with its text selected.
    connect(new QShortcut(QKeySequence::Refresh, this), &QShortcut::activated, this, &ClassOverviewWindow::reload);
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, &ClassOverviewWindow::printOut);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        nameFilter_->setFocus();
        nameFilter_->selectAll();
    });

    // Tab moves through the window from top to bottom.
    setTabOrder(nameFilter_, activeSince_);
    setTabOrder(activeSince_, sinceDate_);
    setTabOrder(sinceDate_, table_);
    setTabOrder(table_, summaryTable_);
    setTabOrder(summaryTable_, refreshButton_);
    setTabOrder(refreshButton_, printButton_);
    setTabOrder(printButton_, exportButton_);
    setTabOrder(exportButton_, closeButton_);
}

void ClassOverviewWindow::layOutColumns()
{
    // Column widths come from the table's and the header's font metrics, so they follow the scaled
    // fonts.
    const QFontMetrics cell(table_->font());
    auto *header = static_cast<OverviewHeader *>(table_->horizontalHeader());
    const QFontMetrics head(header->font());
    // A test: its symbol and score, or its number in the heading. Passed: a number, or the heading's line.
    // The view keeps a few pixels of each cell for its frame: without them "✓ 20" would end in "…".
    int testWidth = std::max(cell.horizontalAdvance(QStringLiteral("✓ 20")), head.horizontalAdvance(QStringLiteral("20"))) + 12;
    // The passed column's heading is turned, so it is the heading's line height, not its text
    // width, that sets the column's width.
    const int passedWidth = std::max(cell.horizontalAdvance(QStringLiteral("20")), head.height()) + 18;
    // The widest date and the lying heading word set the width of the last column.
    const int lastWidth = std::max(cell.horizontalAdvance(QStringLiteral("2026-12-31")), head.horizontalAdvance(QStringLiteral("Senast"))) + 12;
    // The names as long as the file's longest, within reason.
    if (longestName_ < 0) {
        // longestName_ below zero means the names must be measured again, and takeResults sets it
        // to −1 after each new reading. Every pupil in the file is measured, not only the shown
        // ones, so filtering does not change the width. A sample name sets the least width.
        longestName_ = cell.horizontalAdvance(QStringLiteral("Förnamn Efternamn"));
        for (int r = 0; r < model_->rowCount(); ++r)
            longestName_ = std::max(longestName_, cell.horizontalAdvance(model_->cellText(r, kNameColumn)));
    }
    const int longestName = longestName_;
    // Names are held to eighteen M's; a longer name is cut short by the view.
    const int nameMax = cell.horizontalAdvance(QLatin1Char('M')) * 18;
    int nameWidth = std::min(longestName + 14, nameMax);
    // Before the window is laid out the viewport can still be tiny, so below 100 px the window's
    // own width less 24 is used.
    const int available = table_->viewport()->width() > 100 ? table_->viewport()->width() : width() - 24;
    // What the columns leave widens the tests a little, then the names; the last column takes the rest.
    const int spare = available - nameWidth - testWidth * kSlots - passedWidth - lastWidth;
    if (spare > 0) {
        // The tests widen by an equal share of the spare, at most a third of their width. Half of
        // what is left goes to the names, up to nameMax, and the last column stretches over the
        // rest. With 500 px spare and twenty tests of 45 px, `more` is min(25, 15) = 15 and the
        // names get (500 − 300) / 2 = 100 px more.
        const int more = std::min(spare / kSlots, testWidth / 3);
        testWidth += more;
        nameWidth = std::min(nameMax, nameWidth + (spare - more * kSlots) / 2);
    }
    // Both tables get the same widths, so the summary's columns stay under the pupils' columns.
    for (QTableView *t : {table_, summaryTable_}) {
        t->setColumnWidth(kNameColumn, nameWidth);
        for (int slot = 1; slot <= kSlots; ++slot)
            t->setColumnWidth(slot, testWidth);
        t->setColumnWidth(kPassedColumn, passedWidth);
        t->setColumnWidth(kLastActivityColumn, lastWidth);
    }
    // The header's height is fixed to fit the longest turned text.
    header->setFixedHeight(header->neededHeight());
}

void ClassOverviewWindow::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // On a narrow screen the summary's own labels say what the symbols mean (and their
    // tooltips the rest); the legend would only be cut off.
    legend_->setVisible(width() >= 900);
    layOutColumns();
}

void ClassOverviewWindow::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    layOutColumns();
    // Most of the height for the pupils, the rest for the summary and the chart; the teacher
    // moves the line between them at will.
    if (!e->spontaneous()) {
        const int total = splitter_->height();
        const int lower = std::max(splitter_->widget(1)->minimumSizeHint().height(), total * 2 / 5);
        splitter_->setSizes({total - lower, lower});
    }
    // The teacher starts by narrowing the table to a class.
    if (!e->spontaneous())
        nameFilter_->setFocus();
}

void ClassOverviewWindow::stopWatching()
{
    // With watching_ false, watch no longer adds the paths again after later readings. removePaths
    // is only called when there is something to remove.
    watching_ = false;
    const QStringList paths = watcher_.files() + watcher_.directories();
    if (!paths.isEmpty())
        watcher_.removePaths(paths);
}

void ClassOverviewWindow::watch()
{
    if (!watching_)
        return;
    // A save renames a new file over the old one: the old one's watch ends with it, so the
    // folder is watched too and the file's watch made again after each reading.
    if (files::isFolder(folder_) && !watcher_.directories().contains(folder_))
        watcher_.addPath(folder_);
    // The checks keep a path from being added twice. A file or folder that is missing is skipped
    // and tried again at the next reading.
    if (QFileInfo::exists(path_) && !watcher_.files().contains(path_))
        watcher_.addPath(path_);
}

QString ClassOverviewWindow::lookAtFile() const
{
    // Size, modification time to the nanosecond and inode, combined into one string. A save that
    // renames a new file over the old one changes the inode even when the size and time match. A
    // file that cannot be stat'ed gives an empty string, so its appearing or vanishing counts as a
    // change. The path is asked for afresh each time rather than taken from path_.
    struct stat st = {};
    if (::stat(QFile::encodeName(ResultFile(folder_).path()).constData(), &st) != 0)
        return {};
    return QStringLiteral("%1 %2.%3 %4").arg(st.st_size).arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec).arg(st.st_ino);
}

void ClassOverviewWindow::reload()
{
    // Stopping the timer drops a reading already due, since this one covers it. seen_ is taken
    // before reading, so a save made during the read shows up at the next poll.
    rereadTimer_.stop();
    path_ = ResultFile(folder_).path();
    seen_ = lookAtFile();
    takeResults(readClassResults(path_), false);
}

void ClassOverviewWindow::takeResults(ClassResults results, bool tell)
{
    // The problem is kept for updateStatus, which shows it in place of the counts; a warning box
    // only appears when `tell` is set.
    problem_ = results.problem;
    if (tell && !problem_.isEmpty())
        platform::messages().warning(problem_);
    const ClassResults &before = model_->results();
    // The table is rebuilt only at the first reading, or when the status or the bytes read differ.
    // An unchanged file leaves the view, selection and scroll untouched and only renews the "läst"
    // time.
    const bool changed = readCount_ == 0 || results.status != before.status || results.bytes != before.bytes;
    if (changed) {
        // The teacher keeps the pupil and the place in the table while the file changes under it.
        QString current;
        // The current pupil is remembered by shown name. After the rebuild, the first shown row
        // with that name becomes current again, in the same column, and the scroll bar's value is
        // put back.
        if (const QModelIndex i = table_->currentIndex(); i.isValid())
            current = model_->row(filter_->mapToSource(i).row()).shownName();
        const int column = table_->currentIndex().isValid() ? table_->currentIndex().column() : kNameColumn;
        const int scrolled = table_->verticalScrollBar()->value();
        model_->setResults(std::move(results));
        ++readCount_;
        // Names may have changed, so their width is measured again. While the window is hidden,
        // showEvent lays the columns out instead.
        longestName_ = -1;
        if (isVisible())
            layOutColumns();
        if (!current.isEmpty())
            for (int r = 0; r < filter_->rowCount(); ++r)
                if (model_->row(filter_->mapToSource(filter_->index(r, 0)).row()).shownName() == current) {
                    table_->selectionModel()->setCurrentIndex(filter_->index(r, column),
                                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                    break;
                }
        table_->verticalScrollBar()->setValue(scrolled);
        // The summary follows the new rows under the same filter.
        groupChanged();
    }
    source_->setText(QStringLiteral("%1, läst %2").arg(files::shown(path_), platform::now().toString(QStringLiteral("HH:mm:ss"))));
    updateStatus();
    // The watch is renewed after every reading, for the reason given in watch.
    watch();
}

void ClassOverviewWindow::groupChanged()
{
    // Everything below the table follows the filter's shown rows, so narrowing the name to a class
    // gives that class's summary, chart and hardest tests.
    const std::vector<const OverviewRow *> rows = filter_->shownRows();
    const ClassSummary summary = summarise(rows);
    const std::vector<int> hardest = hardestTests(summary);
    summary_->setSummary(summary);
    chart_->setSummary(summary, hardest);
    QString text = QStringLiteral("Svårast för gruppen (randiga staplar):");
    // An empty hardest list means no test has been taken by the shown pupils.
    if (hardest.empty())
        text += QStringLiteral("\ninget test är gjort än.");
    for (int slot : hardest) {
        const TestSummary &t = summary[static_cast<std::size_t>(slot - 1)];
        text += QStringLiteral("\n• Test %1, %2: %3 av %4 godkända")
                    .arg(slot)
                    .arg(diagnosisSubject(slot))
                    .arg(t.count(Outcome::Passed))
                    .arg(t.taken());
    }
    hardest_->setText(text);
    updateStatus();
}

void ClassOverviewWindow::updateStatus()
{
    const ClassResults &r = model_->results();
    QString text;
    // A reading problem replaces the counts and is shown in maroon.
    if (!problem_.isEmpty()) {
        text = problem_;
        setTextColour(shown_, kMaroon);
    } else {
        setTextColour(shown_, Qt::black);
        const int all = int(r.rows.size());
        const int shownCount = filter_->rowCount();
        // The total counts every row of the file, damaged records included.
        text = shownCount == all ? QStringLiteral("Visar alla %1.").arg(pupilsText(all))
                                 : QStringLiteral("Visar %1 av %2.").arg(shownCount).arg(pupilsText(all));
        if (const int damaged = r.damagedCount(); damaged > 0) {
            QStringList numbers;
            // At most five record numbers are listed, in file order, and more than five adds " …":
            // seven damaged records give five numbers followed by the ellipsis.
            for (const OverviewRow &row : r.rows)
                if (row.damaged() && numbers.size() < 5)
                    numbers << QString::number(row.recordNumber);
            text += damaged == 1 ? QStringLiteral(" 1 skadad post i filen (post %1) räknas inte.").arg(numbers.join(QString()))
                                 : QStringLiteral(" %1 skadade poster i filen (post %2%3) räknas inte.")
                                       .arg(damaged)
                                       .arg(numbers.join(QStringLiteral(", ")), damaged > 5 ? QStringLiteral(" …") : QString());
        }
    }
    shown_->setText(text);
    shown_->setAccessibleName(text);
}

// Empty when no filter is set, which the printout shows as "(alla)". Otherwise it gives the name
// part and the date, joined by a comma.
QString ClassOverviewWindow::selectionText() const
{
    QStringList parts;
    if (!filter_->nameFilter().isEmpty())
        parts << QStringLiteral("namn som innehåller ”%1”").arg(filter_->nameFilter());
    if (filter_->activeSince())
        parts << QStringLiteral("aktiva sedan %1").arg(filter_->activeSince()->toString(QStringLiteral("yyyy-MM-dd")));
    return parts.join(QStringLiteral(", "));
}

void ClassOverviewWindow::exportCsv()
{
    const QString suggested = QDir(QDir::homePath())
                                  .filePath(QStringLiteral("Klassöversikt %1.csv")
                                                .arg(platform::now().date().toString(QStringLiteral("yyyy-MM-dd"))));
    QString path;
    // When chooseSaveFile_ is set, it is asked for the path instead of the file dialog. An empty
    // answer cancels the export.
    if (chooseSaveFile_) {
        path = chooseSaveFile_(this, suggested);
    } else {
        path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportera klassöversikten"), suggested,
                                            QStringLiteral("Fil för kalkylprogram (*.csv)"));
    }
    if (path.isEmpty())
        return;
    // A name without ".csv" in any case gets it added: "klass7b" becomes "klass7b.csv".
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        path += QStringLiteral(".csv");
    // The confirmation gives how many pupils the filter shows, which is how many rows were
    // written.
    if (exportTo(path))
        platform::messages().information(QStringLiteral("Klassöversikten med %1 är sparad i %2. Den öppnas direkt i ett kalkylprogram.")
                                             .arg(pupilsText(filter_->rowCount()), files::shown(path)));
}

bool ClassOverviewWindow::exportTo(const QString &path)
{
    // A non-empty text from replaceFileAtomically means the file was not written. It is shown with
    // advice, and the export reports false.
    const QByteArray csv = classOverviewCsv(filter_->shownRows());
    const QString problem = services::replaceFileAtomically(path, csv, QStringLiteral("Klassöversikten"));
    if (!problem.isEmpty()) {
        platform::messages().warning(problem + QStringLiteral(" Välj en annan mapp och försök igen."));
        return false;
    }
    return true;
}

void ClassOverviewWindow::printOut()
{
    // The printout gets the table's shown rows in their order, the filter's description and the
    // time of printing. The print's own outcome is left to printClassOverview.
    OverviewPrintout what;
    what.source = files::shown(path_);
    what.selection = selectionText();
    what.printed = platform::now();
    what.rows = filter_->shownRows();
    printClassOverview(this, what);
}

void openClassOverview(ProgramState &s, QWidget *parent)
{
    auto *window = new ClassOverviewWindow(s.diagnosisFolder, parent);
    // The window deletes itself when it closes, so the caller keeps no pointer to it. It is shown
    // through platform::showAsScreen and then run modally.
    window->setAttribute(Qt::WA_DeleteOnClose);
    platform::showAsScreen(window);
    platform::runModal(window);
}

bool runClassOverview(ProgramState &s)
{
    // Without the teacher's password nothing opens and the caller gets false; otherwise the window
    // opens with no parent and true is returned.
    if (!askTeacherPassword(s))
        return false;
    openClassOverview(s, nullptr);
    return true;
}

} // namespace diagnosis
