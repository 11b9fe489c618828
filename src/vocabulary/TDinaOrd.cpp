/*
 * Runs practice on word lists: the window opens on a menu of lists, asks for a name, then shows
 * each word and times the typed translation. nameBoxState_ goes from ChoosingList to AskingName in
 * Filvald and to Training in nameEntered; backToLists returns it to ChoosingList. WordListSeries
 * reads items, draws numbers and keeps the error queue for the file in state_.ListPath. wordScore
 * points add up in SeriesScore, which a finished practice series may enter once in a record table.
 * In worksheet mode the name is skipped, and writePendingHeader and writeCurrentItem add words and
 * answers to the sheet.
 */
#include "vocabulary/TDinaOrd.h"

#include "controls/Look.h"
#include "controls/TAster.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "games/NameBox.h"
#include "games/RecordTable.h"
#include "games/TRekord.h"
#include "platform/Clock.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "services/AnswerChecking.h"
#include "services/DataFiles.h"
#include "services/FileLocation.h"
#include "services/TextLayout.h"
#include "services/WordLists.h"
#include "services/DataLayouts.h"
#include "worksheets/TUtskrift.h"
#include "worksheets/WorksheetItems.h"

#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cmath>

namespace vocabulary {

using namespace look;
using engines::Outcome;

namespace {

// chooseList also writes this number into ProgramNumber, so the series and the record window use
// it rather than the menu's number.
constexpr int kListProgram = 1000; // the record tables of the lists
// Longest name kept; nameEntered cuts longer input to this length.
constexpr int kNameLength = 20;
// Point size the word and its answer start at before presentItem shrinks them to fit.
constexpr int kQuestionPoints = 22;

// The one list title for which instructionShown hides the instruction.
QString opposites() { return QStringLiteral("Find the opposite"); }

} // namespace

double wordScore(int answerLength, qint64 hundredths, bool lampShown)
{
    // A right answer starts at 100, gains one point per answer character and loses 0.02 per
    // hundredth of a second: five characters in 8 s (800 hundredths) give 100 + 5 − 16 = 89.
    const double points = 100.0 + answerLength - 0.02 * double(hundredths);
    // Showing the lamp halves the score, so 89 becomes 44.5. A five-letter answer after 52.5 s
    // scores 0, and slower ones go below zero.
    return lampShown ? points / 2 : points;
}

// ---- The series over one list ----

WordListSeries::WordListSeries(ProgramState &state)
    : SeriesCore(state, kListProgram, layouts::itemCheckOf(kListProgram))
{
}

Outcome WordListSeries::judge(const QString &typed)
{
    // Field 2 holds the expected answer, compared with the ExactButOuterPunctuation rule.
    const QString answer = currentItem().field(2);
    const bool right = judgeAnswer(answer, typed, services::Comparison::ExactButOuterPunctuation).isRight();
    return record(right, answer, true);
}

int WordListSeries::itemCount() const
{
    // The count comes from the list entry stored in state under this file's key.
    return s_.WordLists.value(services::wordListKey(QFileInfo(path_).fileName())).itemCount;
}

int WordListSeries::drawNumber()
{
    return services::drawWordListItem(s_, path_);
}

services::Item WordListSeries::readItem(int n)
{
    bool read = false;
    const services::Item item = services::readWordListItem(path_, n, &read);
    // A failed read shows the file message but still returns whatever item was read.
    if (!read)
        platform::messages().information(services::fileMessage(files::shown(path_)));
    return item;
}

void WordListSeries::forEachStoredItem(const std::function<void(int, int, const QString &)> &visit) const
{
    int item = 0;
    services::forEachLine(path_, [&](int line, const QString &text) {
        if (services::isItemLine(text))
            visit(++item, line, text);
        return true;
    });
}

QString WordListSeries::fileName() const
{
    return QFileInfo(path_).fileName();
}

int WordListSeries::queuedErrors() const
{
    // The error count is kept in state for each list path.
    return services::listErrorCount(s_, path_);
}

int WordListSeries::queue(Queue op)
{
    switch (op) {
    case Queue::Fetch: {
        const int queued = services::firstListError(s_, path_);
        // A queued number beyond the list's current count is treated as no error: 40 queued in a
        // 30-word list gives 0.
        return queued <= itemCount() ? queued : 0;
    }
    case Queue::Remove:
        services::removeListError(s_, path_);
        return 0;
    case Queue::Rotate:
        services::rotateListError(s_, path_);
        return 0;
    case Queue::Append:
        // The current item's number joins the queue for a later correction series.
        services::addListError(s_, path_, currentItem().number());
        return 0;
    }
    return 0;
}

// ---- The window ----

TDinaOrd::TDinaOrd(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent), series_(state), program_(state.ProgramNumber)
{
    setObjectName(QStringLiteral("DinaOrd"));
    setWindowTitle(QStringLiteral("Vistra"));
    const int pc = state_.ScalePercent;

    // The strip across the top that shows the chosen list's title; FormCreate paints its
    // background.
    FilPanel = makeLabel(Stage, QStringLiteral("FilPanel"), arialPixels(platform::scaled(18, pc), true), kYellow);
    FilPanel->setAlignment(Qt::AlignCenter);
    FilPanel->setAutoFillBackground(true);

    Panel2 = raisedPanel(Stage, QStringLiteral("Panel2"), palette().color(QPalette::Button));
    Panel3 = raisedPanel(Panel2, QStringLiteral("Panel3"), palette().color(QPalette::Button), 2);
    Panel4 = makeLabel(Panel3, QStringLiteral("Panel4"), arialPixels(platform::scaled(18, pc), true), Qt::white);
    Panel4->setText(QStringLiteral("Pick a file"));
    Panel4->setAlignment(Qt::AlignCenter);
    Panel4->setAutoFillBackground(true);
    // ListBox1 shows the list titles. The hidden FileListBox1 holds each title's file name in the
    // same row, so a row in one indexes the other.
    ListBox1 = new QListWidget(Panel3);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFont(arialPixels(platform::scaled(18, pc), true));
    ListBox1->installEventFilter(this);
    FileListBox1 = new QListWidget(Panel3);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->hide();
    // A double-click chooses a list, as Enter does in eventFilter.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { chooseList(true); });

    namnruta = raisedPanel(Stage, QStringLiteral("namnruta"), palette().color(QPalette::Button));
    Panel11 = raisedPanel(namnruta, QStringLiteral("Panel11"), kNavy, 2);
    const QFont nameFont = arialPixels(platform::scaled(20, pc), true);
    NamnLabel1 = makeLabel(Panel11, QStringLiteral("NamnLabel1"), nameFont, kYellow);
    NamnLabel1->setText(QStringLiteral("Type your name."));
    NamnLabel2 = makeLabel(Panel11, QStringLiteral("NamnLabel2"), nameFont, kYellow);
    NamnLabel2->setText(QStringLiteral("Press Enter"));
    Edit2 = new QLineEdit(Panel11);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setFont(nameFont);
    // NameBox takes up to kNameLength characters; Enter sends entered and Escape sends escaped.
    nameBox_ = new games::NameBox(Edit2, NamnLabel1, kNameLength, this);
    connect(nameBox_, &games::NameBox::entered, this, &TDinaOrd::nameEntered);
    connect(nameBox_, &games::NameBox::escaped, this, &TDinaOrd::backToLists);
    namnruta->hide();

    const QFont question = arialPoints(platform::scaled(kQuestionPoints, state_.ScalePercent), true);
    FrageLabel1 = makeLabel(Stage, QStringLiteral("FrageLabel1"), question, kNavy);
    FrageLabel2 = makeLabel(Stage, QStringLiteral("FrageLabel2"), question, kNavy);
    SvarsLabel = makeLabel(Stage, QStringLiteral("SvarsLabel"), question, kMaroon);
    for (QLabel *l : {FrageLabel1, FrageLabel2, SvarsLabel})
        l->hide();
    // The answer length is capped by the word-list layout.
    Edit1 = new AnswerBox(Stage, QStringLiteral("Edit1"), arialPixels(platform::scaled(19, pc), true), layouts::layoutOf(core::ItemLayout::WordList).answerLimit);
    Edit1->installEventFilter(this); // no key after the series' end
    Edit1->hide();
    useAnswerBox(Edit1, [this] { judge(); });
    // Each keystroke recolours the lamp while it is lit.
    connect(Edit1, &QLineEdit::textChanged, this, &TDinaOrd::Edit1Change);

    lamp_ = new engines::AnswerLamp(Stage, state_, &series_, 1, QStringLiteral("lampknapp"),
                                    QStringLiteral("Click here for disappearing."));
    // The lamp's button toggles it through LampknappClick.
    connect(lamp_->button(), &QPushButton::clicked, this, &TDinaOrd::LampknappClick);

    // Panel13 takes the counters' place during a correction series; UppDateraFelKvarRutan puts the
    // queue's count in Label17.
    Panel13 = makePanel(Stage, QStringLiteral("Panel13"), kYellow);
    const QFont counter = arialPixels(platform::scaled(16, pc), true);
    Label15 = makeLabel(Panel13, QStringLiteral("Label15"), counter, kGreen);
    Label15->setText(QStringLiteral("Resting"));
    Label16 = makeLabel(Panel13, QStringLiteral("Label16"), counter, kGreen);
    Label16->setText(QStringLiteral("mistakes:"));
    Label17 = makeLabel(Panel13, QStringLiteral("Label17"), arialPixels(platform::scaled(20, pc), true), kNavy);
    for (QLabel *l : {Label15, Label16, Label17})
        l->setAlignment(Qt::AlignCenter);
    Panel13->hide();

    if (worksheetPanel())
        worksheetPanel()->setArrowKeysStepCount(true);
    // Called last, once every widget exists.
    FormCreate();
}

void TDinaOrd::FormCreate()
{
    useTableButton();
    useNoSquares();
    series_.setPraise(false);
    // The window opens on the list of lists: the first word comes when the
    // window is on screen, so it takes the focus at once.
    takeFirstItem();
    Inled();
    showSquares(false);
    hideCounters();
    if (worksheetPanel())
        worksheetPanel()->hide();
    setSummaryCaptions(false);
    enableTableButton(false);
    // Each opening starts outside correction mode with no list path, no chosen list and a zero
    // score.
    state_.CorrectionMode = false;
    state_.ListPath.clear();
    ListChosen = false;
    nameBoxState_ = NameBoxState::ChoosingList;
    SeriesScore = 0;

    const bool worksheet = isWorksheet(state_.RunMode);
    setHeadingColour(worksheet ? kMaroon : kNavy);
    paintBackground(FilPanel, worksheet ? kMaroon : kNavy);
    FilPanel->hide();
    layOut();
    // program_ holds the number from before chooseList wrote 1000 into state, so the heading
    // follows the menu that opened the window: 1001 and 1002 have their own words.
    if (program_ == 1001)
        RitaOverskriften(QStringLiteral("Vocabulary"), QStringLiteral("Ordinary"), {});
    else if (program_ == 1002)
        RitaOverskriften(QStringLiteral("Vocabulary"), QStringLiteral("Special"), {});
    else
        RitaOverskriften({}, {}, {});
    RitaUtskriftOverskriftRuta(worksheet);

    setInstruction(QStringLiteral("Translate, Hit Enter."));
    showInstruction(false);
    // Both lists are filled in one loop, so their rows match.
    for (const services::WordListFile &f : services::wordListFiles(state_, program_)) {
        ListBox1->addItem(f.title);
        FileListBox1->addItem(f.fileName);
    }
    // With no lists the header says so, and no row is made current below.
    if (ListBox1->count() == 0)
        Panel4->setText(QStringLiteral("Det finns inga ordlistor"));
    // ListIndex is 1-based and remembered from the last choice. Clamping keeps it on a real row:
    // ListIndex 0 gives row 0, and ListIndex 5 with three lists gives row 2.
    const int row = std::clamp(state_.ListIndex - 1, 0, std::max(0, ListBox1->count() - 1));
    ListBox1->setCurrentRow(ListBox1->count() ? row : -1);
    Panel2->show();
    Panel2->raise();
}

void TDinaOrd::layOut()
{
    // The strip with the list's title across the top, the heading box under
    // it with the counters beside it.
    const int stripHeight = H / 48 * 3;
    // stripHeight takes H/48 before multiplying: H = 768 gives 48.
    FilPanel->setGeometry(M, M / 2, W - 2 * M, stripHeight);
    // The heading row starts half a margin under the strip and ends at the strip's right edge.
    layOutHeadingRow(FilPanel->geometry().bottom() + 1 + M / 2, FilPanel->geometry().right() + 1);
    const QRect head = headingRect();
    // The count of errors left takes the counters' place in a correction series.
    const QRect counters = countersRect();
    const int sideWidth = counters.width();
    const int rowHeight = (counters.height() - M / 2) / 2;
    Panel13->setGeometry(counters);
    // Label15 and Label16 stack in the left half, and Label17 spans both rows on the right:
    // counters 70 high with M = 8 give rows of (70 − 4) / 2 = 33.
    Label15->setGeometry(0, M / 2, sideWidth / 2, rowHeight);
    Label16->setGeometry(0, M / 2 + rowHeight, sideWidth / 2, rowHeight);
    Label17->setGeometry(sideWidth / 2, M / 2, sideWidth / 2, 2 * rowHeight);

    fitInstruction();
    // At least one instruction line high, so an empty instruction still keeps its space.
    const int instructionHeight = std::max(instructionRect().height(), QFontMetrics(instructionFont()).height());
    moveInstruction(QPoint(head.x(), head.bottom() + instructionHeight / 2));

    // The word, the answer box and the right answer under the instruction,
    // with room at the left for the lamp.
    const int line = QFontMetrics(FrageLabel1->font()).height();
    // Indented by 4M, which leaves room for the lamp at the left of the answer box.
    const int left = head.x() + 4 * M;
    const int top1 = instructionRect().y() + 2 * instructionHeight;
    FrageLabel1->move(left, top1);
    FrageLabel2->move(left, top1 + 4 * line / 3);
    const int boxHeight = QFontMetrics(Edit1->font()).height() + platform::scaled(8, state_.ScalePercent);
    Edit1->setGeometry(left, FrageLabel2->y() + 3 * line / 2, W / 2, boxHeight);
    SvarsLabel->move(left, Edit1->y() + 3 * boxHeight / 2);
    auto *lampShape = lamp_->lamp();
    const int lampSize = boxHeight - 4;
    // The lamp is a square 4 pixels smaller than the box, centred on it vertically, ending a third
    // of its size before the box.
    lampShape->setGeometry(left - 4 * lampSize / 3, Edit1->y() + (boxHeight - lampSize) / 2, lampSize, lampSize);
    const int bh = platform::scaled(30, state_.ScalePercent);
    lamp_->button()->setGeometry(left, SvarsLabel->y() + 2 * line, bh + M, bh);

    const int barHeight = summaryBarRect().height();
    // The picture at the end of a series covers the word, under the counters.
    const int pictureTop = counters.bottom() + 1 + M;
    // The end picture covers from under the counters to one margin above the summary bar.
    placePicturePanel(QRect(M, pictureTop, W - 2 * M, H - pictureTop - barHeight - M));

    const int listTop = head.bottom() + 1 + 2 * instructionHeight;
    const int listLeft = head.x();
    // The list menu spans the width with equal side margins and ends 2M above the summary bar.
    Panel2->setGeometry(listLeft, listTop, W - 2 * listLeft, H - listTop - barHeight - 2 * M);
    Panel3->setGeometry(M, M, Panel2->width() - 2 * M, Panel2->height() - 2 * M);
    Panel4->setGeometry(M, M, Panel3->width() - 2 * M, 4 * M);
    paintBackground(Panel4, isWorksheet(state_.RunMode) ? kMaroon : kNavy);
    const int boxTop = Panel4->height() + 2 * M;
    ListBox1->setGeometry(M, boxTop, Panel3->width() - 2 * M, Panel3->height() - boxTop - 10);
    // The hidden file list takes the same geometry as the title list.
    FileListBox1->setGeometry(ListBox1->geometry());

    // The name box takes the top half of the menu's area, at the heading's width.
    namnruta->setGeometry(listLeft, listTop, head.width(), Panel2->height() / 2);
    Panel11->setGeometry(M, M, namnruta->width() - 2 * M, namnruta->height() - 2 * M);
    const int h = QFontMetrics(NamnLabel1->font()).height() + M / 2;
    // g is the height left over after three rows. With Panel11 150 high and h = 30, g is 60 and
    // the rows sit at 15, 45 and 90.
    const int g = std::max(0, Panel11->height() - 3 * h);
    NamnLabel1->setGeometry(M, g / 4, Panel11->width() - 2 * M, h);
    NamnLabel2->setGeometry(M, h + g / 4, Panel11->width() - 2 * M, h);
    Edit2->setGeometry(M, 2 * h + g / 2, Panel11->width() - 2 * M, h);
}

void TDinaOrd::showEvent(QShowEvent *e)
{
    ExerciseForm::showEvent(e);
    // When the window shows on the menu, the first list is selected if none is, and the list takes
    // the focus.
    if (nameBoxState_ == NameBoxState::ChoosingList && ListBox1->count()) {
        if (ListBox1->currentRow() < 0)
            ListBox1->setCurrentRow(0);
        ListBox1->setFocus();
    }
}

bool TDinaOrd::instructionShown() const
{
    // Hidden in worksheet mode and for the opposites list.
    return !isWorksheet(state_.RunMode) && state_.ListTitle != opposites();
}

void TDinaOrd::TestOverSkrift()
{
    // The strip shows the title as wordListStrip formats it.
    FilPanel->setText(services::wordListStrip(state_.ListTitle));
}

void TDinaOrd::chooseList(bool byDoubleClick)
{
    const int row = ListBox1->currentRow();
    // Rows outside the file list are refused, which keeps the two lists in step.
    if (row < 0 || row >= FileListBox1->count())
        return;
    FileListBox1->setCurrentRow(row);
    state_.ProgramNumber = kListProgram;
    // The stored title is cut to 50 characters.
    state_.ListTitle = ListBox1->item(row)->text().left(50);
    TestOverSkrift();
    FilPanel->show();
    Filvald();
    // The instruction of the list that was chosen, however it was chosen:
    // another list's instruction could ask for the wrong language.
    Q_UNUSED(byDoubleClick);
    // An empty instruction in state falls back to the default text.
    setInstruction(state_.InstructionText.isEmpty() ? QStringLiteral("Translate, Hit Enter.") : state_.InstructionText);
}

void TDinaOrd::Filvald()
{
    Panel2->hide();
    // Filvald relies on FileListBox1's current row, which chooseList has just set.
    const QString fileName = FileListBox1->currentItem()->text();
    state_.ListPath = services::wordListPath(state_, fileName);
    // Stored 1-based, so the next opening selects the same list.
    state_.ListIndex = FileListBox1->currentRow() + 1;
    // The series gets the path before the list is read.
    series_.setList(state_.ListPath);
    const int count = services::readWordList(state_, state_.ListPath);
    // A list counts as chosen only if it has at least one word.
    ListChosen = count > 0;
    if (!ListChosen) {
        // Said once, whether the file is missing, unreadable or without words;
        // the pupil picks another list.
        platform::messages().information(services::fileMessage(files::shown(state_.ListPath)));
        FilPanel->hide();
        Panel2->show();
        ListBox1->setFocus();
        return;
    }
    nameBoxState_ = NameBoxState::AskingName;
    // Worksheet mode skips the name: the series starts at once over the whole list, with the lamp
    // not allowed.
    if (isWorksheet(state_.RunMode)) {
        core().start();
        series_.setSeriesLength(count);
        lamp_->setAllowed(false);
        lamp_->putOut();
        worksheetPanel()->layOut();
        worksheetPanel()->startWorksheet(false);
        namnruta->hide();
        Edit2->setEnabled(false);
        Edit2->clear();
        NyPost();
        return;
    }
    Edit2->setEnabled(true);
    // Prefilled with the last name and selected, so typing replaces it and Enter keeps it.
    Edit2->setText(state_.PlayerNames[1]);
    nameBox_->reset();
    namnruta->show();
    namnruta->raise();
    Edit2->setFocus();
    Edit2->selectAll();
}

void TDinaOrd::nameEntered(const QString &name)
{
    // Cut to kNameLength characters.
    state_.PlayerNames[1] = name.left(kNameLength);
    namnruta->hide();
    nameBoxState_ = NameBoxState::Training;
    // The series starts only now, once the name is given; the score and the table flag reset with
    // it.
    core().start();
    SeriesScore = 0;
    tableUsed_ = false;
    enableTableButton(false);
    lamp_->setAllowed(true);
    lamp_->putOut();
    NyPost();
    showInstruction(instructionShown());
}

void TDinaOrd::backToLists()
{
    // Acts only while the name is being asked; in any other state it does nothing.
    if (nameBoxState_ != NameBoxState::AskingName)
        return;
    nameBoxState_ = NameBoxState::ChoosingList;
    namnruta->hide();
    for (QWidget *w : {static_cast<QWidget *>(FrageLabel1), static_cast<QWidget *>(FrageLabel2),
                       static_cast<QWidget *>(SvarsLabel), static_cast<QWidget *>(Edit1), static_cast<QWidget *>(FilPanel)})
        w->hide();
    showInstruction(false);
    if (worksheetPanel())
        worksheetPanel()->hide();
    // Cleared, so presentItem shows nothing until another list is chosen.
    ListChosen = false;
    Panel2->show();
    Panel2->raise();
    ListBox1->setFocus();
}

bool TDinaOrd::presentItem()
{
    // With no list chosen nothing is shown, but true is returned so the series is not treated as
    // over.
    if (!ListChosen)
        return true;
    Edit1->clear();
    SvarsLabel->hide();
    // false means the list has no more words.
    if (!series_.nextWord())
        return false;
    const bool worksheet = isWorksheet(state_.RunMode);
    if (!worksheet) {
        // A correction series shows the errors left; an ordinary one shows the question count and
        // the score.
        if (state_.CorrectionMode)
            UppDateraFelKvarRutan();
        else
            UppDateraResultatet(state_.QuestionNumber);
    }

    // The word on one line or two, the font made smaller until it fits.
    QFont font = arialPoints(platform::scaled(kQuestionPoints, state_.ScalePercent), true);
    // Every label goes back to full size for each word.
    for (QLabel *l : {FrageLabel1, FrageLabel2, SvarsLabel}) {
        l->clear();
        l->setFont(font);
    }
    FrageLabel1->hide();
    SvarsLabel->setText(series_.currentItem().field(2));
    const int left = FrageLabel1->x();
    // The room is turned into unscaled width for up to two lines.
    const QStringList lines = services::breakIntoLines(
        series_.currentItem().field(1), (W - 3 * left) * 100 / std::max<int>(1, state_.ScalePercent), 2, services::exercisePointSize(state_.ProgramNumber));
    const QString line1 = lines[0].trimmed(), line2 = lines[1].trimmed();
    QList<QLabel *> filled;
    // One line goes on FrageLabel2, as the whole untrimmed field.
    if (line2.isEmpty()) {
        FrageLabel2->setText(series_.currentItem().field(1));
        filled << FrageLabel2;
    } else {
        FrageLabel1->setText(line1);
        FrageLabel2->setText(line2);
        filled << FrageLabel1 << FrageLabel2;
    }
    for (QLabel *l : filled) {
        l->adjustSize();
        // Shrinks one point at a time, and applies each size to all three labels so word and
        // answer stay alike, until the label ends before the last eighth of the width or 8 points
        // is reached. With W = 1024 the limit is 896.
        while (l->x() + l->width() > W - W / 8 && font.pointSize() > 8) {
            font.setPointSize(font.pointSize() - 1);
            for (QLabel *other : {FrageLabel1, FrageLabel2, SvarsLabel}) {
                other->setFont(font);
                other->adjustSize();
            }
        }
        l->show();
    }
    SvarsLabel->adjustSize();
    showInstruction(instructionShown());

    // A worksheet shows the answer at once and offers no box.
    if (worksheet) {
        SvarsLabel->show();
        Edit1->hide();
        return true;
    }
    // The clock starts as the box is offered; judge measures from here.
    questionStartMs_ = platform::steadyMs();
    lamp_->button()->setEnabled(true);
    // A lit lamp is recoloured with nothing typed yet.
    if (lamp_->isOn())
        lamp_->recolour(1, QString(), series_.currentItem().field(2), series_.currentItem());
    offerAnswerBox(Edit1);
    return true;
}

void TDinaOrd::judge()
{
    Edit1->setEnabled(false);
    const int answered = state_.QuestionNumber;
    // Milliseconds become hundredths: 8,300 ms gives 830.
    const qint64 hundredths = (platform::steadyMs() - questionStartMs_) / 10;
    // Read before judging, so the halving follows whether the lamp showed while the pupil
    // answered.
    const bool lampShown = lamp_->lamp()->isVisible();
    const bool correcting = state_.CorrectionMode;
    const Outcome o = series_.judge(Edit1->text());
    // Only right answers outside a correction series add to the score.
    if (o.right && !correcting)
        SeriesScore += wordScore(int(series_.currentItem().field(2).size()), hundredths, lampShown);
    if (!o.right)
        SvarsLabel->show();
    if (correcting)
        UppDateraFelKvarRutan();
    else
        UppDateraResultatet(answered);
    // After the last question the lamp button stays off.
    if (state_.QuestionNumber > state_.SeriesLength)
        lamp_->button()->setEnabled(false);
    carryOut(o, answered);
}

void TDinaOrd::UppDateraResultatet(int questionNumber)
{
    Panel13->hide();
    // The shown question never passes the base, so question 11 of 10 shows 10/10. A score of 44.5
    // shows as 44, and 45.5 as 46.
    const int base = series_.questionsBase();
    // Halves to the even number, as the score has always been rounded.
    showCounters(QStringLiteral("Question"), QStringLiteral("%1/%2").arg(std::min(questionNumber, base)).arg(base),
                 QStringLiteral(" Score "), QString::number(static_cast<long long>(std::nearbyint(SeriesScore))));
    TestOverSkrift();
}

void TDinaOrd::UppDateraFelKvarRutan()
{
    hideCounters();
    Panel13->show();
    // Label17 shows how many errors are still queued.
    Label17->setText(QString::number(series_.queuedErrors()));
}

void TDinaOrd::resumeAnswering(bool)
{
    // There is no answer box before a list is chosen or in worksheet mode.
    if (!ListChosen || isWorksheet(state_.RunMode))
        return;
    Edit1->show();
    Edit1->setEnabled(true);
    Edit1->setFocus();
    lamp_->button()->setEnabled(true);
}

void TDinaOrd::answeringPaused()
{
    Edit1->setEnabled(false);
    lamp_->button()->setEnabled(false);
    // Only a finished series goes into the table.
    enableTableButton(false);
}

void TDinaOrd::seriesEnded()
{
    showInstruction(false);
    Edit1->setEnabled(false);
    lamp_->button()->setEnabled(false);
    // The table is offered only in practice mode and once per series: openRecordTable sets
    // tableUsed_, and only seriesRestarted or nameEntered clear it.
    enableTableButton(state_.RunMode == RunMode::Practice && !tableUsed_);
}

void TDinaOrd::seriesRestarted()
{
    SeriesScore = 0;
    tableUsed_ = false;
    enableTableButton(false);
    // The lamp goes out for the new series.
    lamp_->putOut();
    if (state_.CorrectionMode)
        UppDateraFelKvarRutan();
    else
        UppDateraResultatet(state_.QuestionNumber);
}

void TDinaOrd::openRecordTable()
{
    enableTableButton(false);
    tableUsed_ = true;
    games::RecordEntry entry;
    entry.name = games::recordName(state_.PlayerNames[1]);
    // A slow series can score below nothing, and no series above what an entry holds.
    entry.score = games::storedScore(static_cast<long long>(std::nearbyint(SeriesScore)));
    // The record window is keyed by the list's file name and program 1000, and titled with the
    // list's title.
    games::OpenRecordWindow(state_, entry, QFileInfo(state_.ListPath).fileName(), kListProgram, this, state_.ListTitle);
    setEnabled(true);
    // After the table closes, the continue button takes the focus.
    focusContinueButton();
}

void TDinaOrd::LampknappClick()
{
    // toggle is given a check that accepts every value.
    lamp_->toggle([](int) { return true; });
    if (lamp_->isOn()) {
        // A lit lamp is recoloured against what has been typed so far.
        lamp_->recolour(1, Edit1->text(), series_.currentItem().field(2), series_.currentItem());
        if (Edit1->isEnabled())
            Edit1->setFocus();
    }
}

void TDinaOrd::Edit1Change()
{
    // Skipped in worksheet mode, where no answer box is offered.
    if (lamp_->isOn() && !isWorksheet(state_.RunMode))
        lamp_->recolour(1, Edit1->text(), series_.currentItem().field(2), series_.currentItem());
}

bool TDinaOrd::eventFilter(QObject *watched, QEvent *e)
{
    // Only key presses are handled here.
    if (e->type() != QEvent::KeyPress)
        return ExerciseForm::eventFilter(watched, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (watched == ListBox1) {
        if (enter) {
            chooseList(false);
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        // Other keys on the list return false, so the list still handles the arrows and letters
        // itself.
        return false;
    }
    if (watched == Edit1) {
        // After the last question, every key in the box is swallowed and the box and lamp button
        // are turned off.
        if (state_.QuestionNumber > state_.SeriesLength) {
            // The series is over: the keys go nowhere until the summary bar is used.
            Edit1->setEnabled(false);
            lamp_->button()->setEnabled(false);
            return true;
        }
    }
    return ExerciseForm::eventFilter(watched, e);
}

void TDinaOrd::keyPressEvent(QKeyEvent *e)
{
    // Escape acts only on the menu and in the name box, not during training. While the name is
    // asked in worksheet mode with SkrivutPanel1 hidden, Escape goes to the base form instead.
    if (e->key() == Qt::Key_Escape && nameBoxState_ != NameBoxState::Training
        && !(nameBoxState_ == NameBoxState::AskingName && isWorksheet(state_.RunMode)
             && worksheetPanel()->SkrivutPanel1->isHidden())) {
        // On the menu Escape closes the window; from the name box it goes back to the menu.
        if (nameBoxState_ == NameBoxState::ChoosingList)
            close();
        else
            backToLists();
        return;
    }
    ExerciseForm::keyPressEvent(e);
}

// ---- Worksheet mode ----

int TDinaOrd::itemsInFile() const
{
    // Counts the words of the list loaded into state for the current list file.
    return state_.WordLists.value(services::wordListKey(QFileInfo(state_.ListPath).fileName())).itemCount;
}

void TDinaOrd::writePendingHeader(worksheets::Choice)
{
    WorksheetLists &ws = state_.Worksheet;
    // The header is written once per exercise; the flag is cleared below.
    if (!ws.NewExercisePending)
        return;
    // Pre-incremented, so the exercise gets the number after the stored counter.
    const QString header = worksheets::exerciseHeader(++ws.SheetExerciseCounter, QStringLiteral("Ordförrådet ---") + state_.ListTitle);
    // Adds the header, and the same header marked ". Facit." as the second text.
    worksheets::addLines(ws, header, header + QStringLiteral(". Facit."));
    worksheets::addLines(ws, QStringLiteral("     Översätt följande ord:"));
    ws.NewExercisePending = false;
}

void TDinaOrd::writeCurrentItem(worksheets::Choice how)
{
    WorksheetLists &ws = state_.Worksheet;
    const QString prefix = worksheets::beginItem(ws);
    // The word is broken into at most two lines at width 680 for the sheet.
    const QStringList lines = services::breakIntoLines(series_.currentItem().field(1), 680, 2, services::exercisePointSize(state_.ProgramNumber));
    worksheets::addLines(ws, prefix + lines[0]);
    if (!lines[1].isEmpty())
        worksheets::addLines(ws, QString(6, QLatin1Char(' ')) + lines[1]);
    const QString seven(7, QLatin1Char(' '));
    // Written by hand the blank line is 37 underscores, otherwise 36, both after seven spaces; the
    // answer gets the same indent as the second text.
    const int blank = how == worksheets::Choice::ByHand ? 37 : 36;
    worksheets::addLines(ws, seven + QString(blank, QLatin1Char('_')),
                         seven + TUtskrift::create(state_).UtSkriftSvar(series_.currentItem().field(2), series_.currentItem()));
}

} // namespace vocabulary

// The menus open this form by its class name.
namespace vocabulary {
namespace {

// Runs during static initialisation and adds a factory under "TDinaOrd".
[[maybe_unused]] const bool kRegistered = core::registerForm("TDinaOrd", [](ProgramState &s, QWidget *parent) {
    return new TDinaOrd(s, parent);
});

} // namespace
} // namespace vocabulary
