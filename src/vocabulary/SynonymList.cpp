/*
 * Shows a frameless dialog that lists the thirty synonym words in two columns and turns the chosen
 * word into a data-file name. The word table pairs each word with a number: synonymAt turns a list
 * position into that entry, and synonymExercise and synonymMarker turn its number into file names.
 * Clicks, Enter, Return and Space go to openSelected, which stores the exercise name in the shared
 * ProgramState and calls the caller's opener. F1 and right clicks go to showRules, which checks
 * for the marker file before asking the shell for the rules page. Both read the choice through
 * selectedNumber and give the focus back to the list afterwards.
 */
#include "vocabulary/SynonymList.h"

#include "controls/Look.h"
#include "core/ProgramState.h"
#include "engines/Shell.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "services/DataFiles.h"
#include "services/FileLocation.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <array>

namespace vocabulary {

using namespace look;

namespace {

// Kept in display order, so position p in the list widget is kWords[p - 1]. No entry has the
// number 0, which selectedNumber uses for "nothing chosen".
constexpr std::array<Synonym, kSynonyms> kWords{{
    {u"ben", 22011},       {u"bo", 22021},      {u"bröst", 22241},     {u"båda", 22121},   {u"bära", 22031},
    {u"då", 22301},        {u"ensam", 22221},   {u"följa", 22231},     {u"gå", 22291},     {u"göra", 22111},
    {u"hals", 22041},      {u"himmel", 22131},  {u"historia", 22091},  {u"hög", 22051},    {u"kanal", 22061},
    {u"klocka", 22201},    {u"känna", 22191},   {u"liten", 22071},     {u"låna", 22251},   {u"lätt", 22101},
    {u"maskin", 22271},    {u"mycket", 22181},  {u"par", 22171},       {u"passa", 22081},  {u"sida", 22161},
    {u"skugga", 22141},    {u"strand", 22261},  {u"tak", 22151},       {u"tillfälle", 22211}, {u"väg", 22281},
}};

} // namespace

const Synonym &synonymAt(int position)
{
    // Out-of-range positions are clamped, not rejected: 0 or -5 give the first word and 31 gives
    // the last, so any int is a valid index.
    return kWords[static_cast<std::size_t>(std::clamp(position, 1, kSynonyms) - 1)];
}

// Number 22011 gives "brl22011.DAT" here and "r22011.r01" in synonymMarker.
QString synonymExercise(int number) { return QStringLiteral("brl%1.DAT").arg(number); }
QString synonymMarker(int number) { return QStringLiteral("r%1.r01").arg(number); }

SynonymList::SynonymList(ProgramState &state, ExerciseOpener openExercise, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state), openExercise_(std::move(openExercise))
{
    setObjectName(QStringLiteral("lista"));
    const int pc = state_.scalePercent;
    // The margin unit is at least 4 pixels, so a zero or tiny state value still leaves space
    // between the parts.
    const int m = std::max<int>(4, state_.marginUnit);
    // Worksheet mode gives a maroon panel with yellow help text; otherwise the panel takes the
    // system button colour and the help text is black.
    const bool worksheet = isWorksheet(state_.runMode);

    listPanel_ = raisedPanel(this, QStringLiteral("listPanel"), worksheet ? kMaroon : palette().color(QPalette::Button));
    const QColor help = worksheet ? kYellow : QColor(Qt::black);
    titleLabel_ = makeLabel(listPanel_, QStringLiteral("Label1"), arialPixels(platform::scaled(27, pc), true), worksheet ? kYellow : kNavy);
    titleLabel_->setText(QStringLiteral("Synonymer"));
    chooseHintLabel_ = makeLabel(listPanel_, QStringLiteral("Label2"), arialPixels(platform::scaled(16, pc)), help);
    chooseHintLabel_->setText(QStringLiteral("Välj en synonym från listan."));
    rulesHintLabel_ = makeLabel(listPanel_, QStringLiteral("Label3"), arialPixels(platform::scaled(16, pc)), help);
    rulesHintLabel_->setText(QStringLiteral("F1 eller höger musknapp"));
    rulesHintEndLabel_ = makeLabel(listPanel_, QStringLiteral("Label4"), arialPixels(platform::scaled(16, pc)), help);
    rulesHintEndLabel_->setText(QStringLiteral("ger regel."));

    listBox_ = new QListWidget(listPanel_);
    listBox_->setObjectName(QStringLiteral("ListBox1"));
    listBox_->setAccessibleName(QStringLiteral("Synonymer")); // what a screen reader calls it
    listBox_->setFont(arialPixels(platform::scaled(16, pc), true));
    listBox_->setFrameShape(QFrame::NoFrame);
    for (const Synonym &s : kWords)
        listBox_->addItem(QString::fromUtf16(s.word));
    // Keys are caught on the list itself but mouse presses on its viewport, which is where a
    // scrolling view receives them; eventFilter tests for both objects.
    listBox_->installEventFilter(this);
    listBox_->viewport()->installEventFilter(this);
    connect(listBox_, &QListWidget::itemClicked, this, [this] { openSelected(); });

    cancelButton_ = new QPushButton(QStringLiteral("&Avbryt"), listPanel_);
    cancelButton_->setObjectName(QStringLiteral("Button1"));
    cancelButton_->setFont(arialPixels(platform::scaled(16, pc), true));
    // Not auto-default, so pressing Enter does not count as pressing Avbryt; Enter is left to the
    // list.
    cancelButton_->setAutoDefault(false);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::close);

    // The words in two columns beside the title and the help lines.
    for (QLabel *l : {titleLabel_, chooseHintLabel_, rulesHintLabel_, rulesHintEndLabel_})
        l->adjustSize();
    // The left column is as wide as the widest of the four labels, and the list starts after it.
    const int textWidth = std::max({titleLabel_->width(), chooseHintLabel_->width(), rulesHintLabel_->width(), rulesHintEndLabel_->width()});
    const int rowHeight = QFontMetrics(listBox_->font()).height() + 4;
    // Fifteen rows tall, so the thirty words wrap into two columns of fifteen. With a 20-pixel
    // font height a row is 24 pixels and the list 364.
    const int listHeight = 15 * rowHeight + 4;
    int widest = 0;
    for (const Synonym &s : kWords)
        widest = std::max(widest, QFontMetrics(listBox_->font()).horizontalAdvance(QString::fromUtf16(s.word)));
    // Each grid cell holds the widest word plus three margins, so no word is cut off in its
    // column.
    const int columnWidth = widest + 3 * m;
    listBox_->setFlow(QListView::TopToBottom);
    listBox_->setWrapping(true);
    listBox_->setResizeMode(QListView::Adjust);
    listBox_->setGridSize(QSize(columnWidth, rowHeight));
    listBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No scroll bars, because the fixed size is meant to show every word at once.
    listBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    int y = 2 * m;
    titleLabel_->move(2 * m, y);
    y += titleLabel_->height() + 2 * m;
    for (QLabel *l : {chooseHintLabel_, rulesHintLabel_, rulesHintEndLabel_}) {
        l->move(2 * m, y);
        y += l->height();
    }
    const int listLeft = 2 * m + textWidth + 3 * m;
    // Two columns wide plus 6 pixels, level with the title at the top margin.
    listBox_->setGeometry(listLeft, 2 * m, 2 * columnWidth + 6, listHeight);
    const int buttonHeight = platform::scaled(30, pc);
    // The cancel button sits under the help lines, with its bottom edge level with the list's
    // bottom edge.
    cancelButton_->setGeometry(2 * m, 2 * m + listHeight - buttonHeight, textWidth, buttonHeight);
    // For example, with m = 4, textWidth 200 and columnWidth 100: listLeft is 8 + 200 + 12 = 220,
    // the list is 206 wide, and the dialog is 434 wide and listHeight + 16 tall.
    const QSize size(listLeft + listBox_->width() + 2 * m, 4 * m + listHeight);
    listPanel_->setGeometry(QRect(QPoint(0, 0), size));
    const QRect screen(platform::screenOrigin(), platform::screenSize());
    // Centred on the screen: the top-left corner is the screen centre less half the dialog's size.
    setGeometry(QRect(screen.center() - QPoint(size.width() / 2, size.height() / 2), size));
    look::cancelOnEscape(this, [this] { close(); });
}

void SynonymList::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    activateWindow();
    // The list takes the focus on every show, so the keys work at once without a click.
    listBox_->setFocus();
}

int SynonymList::selectedNumber() const
{
    const int row = listBox_->currentRow();
    // Gives 0 when there is no current row, or when the current item has been deselected. The row
    // is 0-based and synonymAt is 1-based, hence the + 1.
    return row < 0 || !listBox_->currentItem()->isSelected() ? 0 : synonymAt(row + 1).number;
}

void SynonymList::openSelected()
{
    const int n = selectedNumber();
    if (n == 0)
        return;
    // The file name is stored in the shared state before the opener runs, and the same string is
    // also passed to it.
    state_.currentDataFile = synonymExercise(n);
    // With an empty opener the file name stays stored but nothing opens.
    if (openExercise_)
        openExercise_(state_, state_.currentDataFile, this);
    // Back to the list, for the next word.
    activateWindow();
    listBox_->setFocus();
}

void SynonymList::showRules()
{
    const int n = selectedNumber();
    if (n == 0)
        return;
    // The marker name replaces currentDataFile even when the marker file then turns out to be
    // missing.
    state_.currentDataFile = synonymMarker(n);
    // The page is offered only where its marker file has been installed.
    if (files::locate(state_, QStringLiteral("DATA"), state_.currentDataFile).isEmpty()) {
        // A missing marker gives one information message and no page.
        platform::messages().information(services::fileMessage(state_.currentDataFile));
        return;
    }
    // Without a shell nothing opens, but the focus still returns to the list below.
    if (engines::shell())
        engines::shell()->openRules(state_, n, this);
    activateWindow();
    listBox_->setFocus();
}

bool SynonymList::eventFilter(QObject *watched, QEvent *e)
{
    // Enter, Return and Space open the exercise and F1 shows the rules. Both are consumed, so the
    // list does not also act on them.
    if (watched == listBox_ && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space) {
            openSelected();
            return true;
        }
        if (k->key() == Qt::Key_F1) {
            showRules();
            return true;
        }
    }
    if (watched == listBox_->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto *m = static_cast<QMouseEvent *>(e);
        if (m->button() == Qt::RightButton) {
            // The word under the pointer is the one whose page is wanted.
            if (QListWidgetItem *item = listBox_->itemAt(m->position().toPoint())) {
                listBox_->setCurrentItem(item);
                item->setSelected(true);
            }
            showRules();
            return true;
        }
    }
    // All other events reach the base filter unchanged.
    return QDialog::eventFilter(watched, e);
}

} // namespace vocabulary
