#include "vocabulary/Tlista.h"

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
    return kWords[static_cast<std::size_t>(std::clamp(position, 1, kSynonyms) - 1)];
}

QString synonymExercise(int number) { return QStringLiteral("brl%1.DAT").arg(number); }
QString synonymMarker(int number) { return QStringLiteral("r%1.r01").arg(number); }

Tlista::Tlista(ProgramState &state, ExerciseOpener openExercise, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state), openExercise_(std::move(openExercise))
{
    setObjectName(QStringLiteral("lista"));
    const int pc = state_.ScalePercent;
    const int m = std::max<int>(4, state_.MarginUnit);
    const bool worksheet = isWorksheet(state_.RunMode);

    Lista = raisedPanel(this, QStringLiteral("Lista"), worksheet ? kMaroon : palette().color(QPalette::Button));
    const QColor help = worksheet ? kYellow : QColor(Qt::black);
    Label1 = makeLabel(Lista, QStringLiteral("Label1"), arialPixels(platform::scaled(27, pc), true), worksheet ? kYellow : kNavy);
    Label1->setText(QStringLiteral("Synonymer"));
    Label2 = makeLabel(Lista, QStringLiteral("Label2"), arialPixels(platform::scaled(16, pc)), help);
    Label2->setText(QStringLiteral("Välj en synonym från listan."));
    Label3 = makeLabel(Lista, QStringLiteral("Label3"), arialPixels(platform::scaled(16, pc)), help);
    Label3->setText(QStringLiteral("F1 eller höger musknapp"));
    Label4 = makeLabel(Lista, QStringLiteral("Label4"), arialPixels(platform::scaled(16, pc)), help);
    Label4->setText(QStringLiteral("ger regel."));

    ListBox1 = new QListWidget(Lista);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFont(arialPixels(platform::scaled(16, pc), true));
    ListBox1->setFrameShape(QFrame::NoFrame);
    for (const Synonym &s : kWords)
        ListBox1->addItem(QString::fromUtf16(s.word));
    ListBox1->installEventFilter(this);
    ListBox1->viewport()->installEventFilter(this);
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { openSelected(); });

    Button1 = new QPushButton(QStringLiteral("&Avbryt"), Lista);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFont(arialPixels(platform::scaled(16, pc), true));
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);

    // The words in two columns beside the title and the help lines.
    for (QLabel *l : {Label1, Label2, Label3, Label4})
        l->adjustSize();
    const int textWidth = std::max({Label1->width(), Label2->width(), Label3->width(), Label4->width()});
    const int rowHeight = QFontMetrics(ListBox1->font()).height() + 4;
    const int listHeight = 15 * rowHeight + 4;
    int widest = 0;
    for (const Synonym &s : kWords)
        widest = std::max(widest, QFontMetrics(ListBox1->font()).horizontalAdvance(QString::fromUtf16(s.word)));
    const int columnWidth = widest + 3 * m;
    ListBox1->setFlow(QListView::TopToBottom);
    ListBox1->setWrapping(true);
    ListBox1->setResizeMode(QListView::Adjust);
    ListBox1->setGridSize(QSize(columnWidth, rowHeight));
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    int y = 2 * m;
    Label1->move(2 * m, y);
    y += Label1->height() + 2 * m;
    for (QLabel *l : {Label2, Label3, Label4}) {
        l->move(2 * m, y);
        y += l->height();
    }
    const int listLeft = 2 * m + textWidth + 3 * m;
    ListBox1->setGeometry(listLeft, 2 * m, 2 * columnWidth + 6, listHeight);
    const int buttonHeight = platform::scaled(30, pc);
    Button1->setGeometry(2 * m, 2 * m + listHeight - buttonHeight, textWidth, buttonHeight);
    const QSize size(listLeft + ListBox1->width() + 2 * m, 4 * m + listHeight);
    Lista->setGeometry(QRect(QPoint(0, 0), size));
    const QRect screen(platform::screenOrigin(), platform::screenSize());
    setGeometry(QRect(screen.center() - QPoint(size.width() / 2, size.height() / 2), size));
    look::cancelOnEscape(this, [this] { close(); });
}

void Tlista::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    activateWindow();
    ListBox1->setFocus();
}

int Tlista::selectedNumber() const
{
    const int row = ListBox1->currentRow();
    return row < 0 || !ListBox1->currentItem()->isSelected() ? 0 : synonymAt(row + 1).number;
}

void Tlista::openSelected()
{
    const int n = selectedNumber();
    if (n == 0)
        return;
    state_.CurrentDataFile = synonymExercise(n);
    if (openExercise_)
        openExercise_(state_, state_.CurrentDataFile, this);
    // Back to the list, for the next word.
    activateWindow();
    ListBox1->setFocus();
}

void Tlista::showRules()
{
    const int n = selectedNumber();
    if (n == 0)
        return;
    state_.CurrentDataFile = synonymMarker(n);
    // The page is offered only where its marker file has been installed.
    if (files::locate(state_, QStringLiteral("DATA"), state_.CurrentDataFile).isEmpty()) {
        platform::messages().information(services::fileMessage(state_.CurrentDataFile));
        return;
    }
    if (engines::shell())
        engines::shell()->openRules(state_, n, this);
    activateWindow();
    ListBox1->setFocus();
}

bool Tlista::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == ListBox1 && e->type() == QEvent::KeyPress) {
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
    if (watched == ListBox1->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto *m = static_cast<QMouseEvent *>(e);
        if (m->button() == Qt::RightButton) {
            // The word under the pointer is the one whose page is wanted.
            if (QListWidgetItem *item = ListBox1->itemAt(m->position().toPoint())) {
                ListBox1->setCurrentItem(item);
                item->setSelected(true);
            }
            showRules();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace vocabulary
