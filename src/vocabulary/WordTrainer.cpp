#include "vocabulary/WordTrainer.h"

#include "controls/Look.h"
#include "controls/ProgressSquares.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "games/NameBox.h"
#include "games/RecordTable.h"
#include "games/RecordWindow.h"
#include "platform/Clock.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "services/AnswerChecking.h"
#include "services/DataFiles.h"
#include "services/FileLocation.h"
#include "services/TextLayout.h"
#include "services/WordLists.h"
#include "services/DataLayouts.h"
#include "worksheets/WorksheetQueueWindow.h"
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

constexpr int kListProgram = 1000; // the record tables of the lists
constexpr int kNameLength = 20;
constexpr int kQuestionPoints = 22;

QString opposites() { return QStringLiteral("Find the opposite"); }

} // namespace

double wordScore(int answerLength, qint64 hundredths, bool lampShown)
{
    const double points = 100.0 + answerLength - 0.02 * double(hundredths);
    return lampShown ? points / 2 : points;
}

// ---- The series over one list ----

WordListSeries::WordListSeries(ProgramState &state)
    : SeriesCore(state, kListProgram, layouts::itemCheckOf(kListProgram))
{
}

Outcome WordListSeries::judge(const QString &typed)
{
    const QString answer = currentItem().field(2);
    const bool right = judgeAnswer(answer, typed, layouts::layoutOf(core::ItemLayout::WordList).comparison).isRight();
    return record(right, answer, true);
}

int WordListSeries::itemCount() const
{
    return s_.wordLists.value(services::wordListKey(QFileInfo(path_).fileName())).itemCount;
}

int WordListSeries::drawNumber()
{
    return services::drawWordListItem(s_, path_);
}

services::Item WordListSeries::readItem(int n)
{
    bool read = false;
    const services::Item item = services::readWordListItem(path_, n, &read);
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
    return services::listErrorCount(s_, path_);
}

int WordListSeries::queue(Queue op)
{
    switch (op) {
    case Queue::Fetch: {
        const int queued = services::firstListError(s_, path_);
        return queued <= itemCount() ? queued : 0;
    }
    case Queue::Remove:
        services::removeListError(s_, path_);
        return 0;
    case Queue::Rotate:
        services::rotateListError(s_, path_);
        return 0;
    case Queue::Append:
        services::addListError(s_, path_, currentItem().number());
        return 0;
    }
    return 0;
}

// ---- The window ----

WordTrainer::WordTrainer(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent), series_(state), program_(state.programNumber)
{
    setObjectName(QStringLiteral("DinaOrd"));
    setWindowTitle(QStringLiteral("Vistra"));
    const int pc = state_.scalePercent;

    listTitleLabel_ = makeLabel(stage_, QStringLiteral("listTitleLabel"), arialPixels(platform::scaled(18, pc), true), kYellow);
    listTitleLabel_->setAlignment(Qt::AlignCenter);
    listTitleLabel_->setAutoFillBackground(true);

    listPanel_ = raisedPanel(stage_, QStringLiteral("Panel2"), palette().color(QPalette::Button));
    listInnerPanel_ = raisedPanel(listPanel_, QStringLiteral("Panel3"), palette().color(QPalette::Button), 2);
    pickFileLabel_ = makeLabel(listInnerPanel_, QStringLiteral("Panel4"), arialPixels(platform::scaled(18, pc), true), Qt::white);
    pickFileLabel_->setText(QStringLiteral("Choose a word list"));
    pickFileLabel_->setAlignment(Qt::AlignCenter);
    pickFileLabel_->setAutoFillBackground(true);
    listBox_ = new QListWidget(listInnerPanel_);
    listBox_->setObjectName(QStringLiteral("ListBox1"));
    listBox_->setAccessibleName(QStringLiteral("Ordlistor")); // what a screen reader calls it
    listBox_->setFont(arialPixels(platform::scaled(18, pc), true));
    listBox_->installEventFilter(this);
    fileListBox_ = new QListWidget(listInnerPanel_);
    fileListBox_->setObjectName(QStringLiteral("fileListBox"));
    fileListBox_->hide();
    connect(listBox_, &QListWidget::itemDoubleClicked, this, [this] { chooseList(true); });

    namePanel_ = raisedPanel(stage_, QStringLiteral("namePanel"), palette().color(QPalette::Button));
    nameInnerPanel_ = raisedPanel(namePanel_, QStringLiteral("Panel11"), kNavy, 2);
    const QFont nameFont = arialPixels(platform::scaled(20, pc), true);
    namePromptLabel_ = makeLabel(nameInnerPanel_, QStringLiteral("NamnLabel1"), nameFont, kYellow);
    namePromptLabel_->setText(QStringLiteral("Type your name."));
    pressEnterLabel_ = makeLabel(nameInnerPanel_, QStringLiteral("NamnLabel2"), nameFont, kYellow);
    pressEnterLabel_->setText(QStringLiteral("Press Enter"));
    nameEdit_ = new QLineEdit(nameInnerPanel_);
    nameEdit_->setObjectName(QStringLiteral("Edit2"));
    nameEdit_->setFont(nameFont);
    nameBox_ = new games::NameBox(nameEdit_, namePromptLabel_, kNameLength, this);
    connect(nameBox_, &games::NameBox::entered, this, &WordTrainer::nameEntered);
    connect(nameBox_, &games::NameBox::escaped, this, &WordTrainer::backToLists);
    namePanel_->hide();

    const QFont question = arialPoints(platform::scaled(kQuestionPoints, state_.scalePercent), true);
    questionLine1_ = makeLabel(stage_, QStringLiteral("FrageLabel1"), question, kNavy);
    questionLine2_ = makeLabel(stage_, QStringLiteral("FrageLabel2"), question, kNavy);
    rightAnswerLabel_ = makeLabel(stage_, QStringLiteral("rightAnswerLabel"), question, kMaroon);
    for (QLabel *l : {questionLine1_, questionLine2_, rightAnswerLabel_})
        l->hide();
    answerEdit_ = new AnswerBox(stage_, QStringLiteral("Edit1"), arialPixels(platform::scaled(19, pc), true), layouts::layoutOf(core::ItemLayout::WordList).answerLimit);
    answerEdit_->installEventFilter(this); // no key after the series' end
    answerEdit_->hide();
    useAnswerBox(answerEdit_, [this] { judge(); });
    connect(answerEdit_, &QLineEdit::textChanged, this, &WordTrainer::recolourLamp);

    lamp_ = new engines::AnswerLamp(stage_, state_, &series_, 1, QStringLiteral("lampknapp"),
                                    QStringLiteral("Click to switch the lamp off."));
    lamp_->setComparison(layouts::layoutOf(core::ItemLayout::WordList).comparison);
    connect(lamp_->button(), &QPushButton::clicked, this, &WordTrainer::onLampButton);
    // Tab from the answer box reaches the lamp, and the space bar or Enter
    // lights it; a click still leaves the focus in the answer box.
    lamp_->button()->setFocusPolicy(Qt::TabFocus);
    lamp_->button()->setAutoDefault(true);
    // Focused, it stands out as the bars' buttons do, with a navy ring that
    // shows on the pale face of the form.
    lamp_->button()->setStyleSheet(QStringLiteral("QPushButton:focus { background: #ffff80; border: %1px solid #000080; border-radius: 4px; }")
                                       .arg(std::max(2, platform::scaled(3, pc))));

    mistakesPanel_ = makePanel(stage_, QStringLiteral("Panel13"), kYellow);
    const QFont counter = arialPixels(platform::scaled(16, pc), true);
    restingLabel_ = makeLabel(mistakesPanel_, QStringLiteral("Label15"), counter, kGreen);
    restingLabel_->setText(QStringLiteral("Remaining"));
    mistakesLabel_ = makeLabel(mistakesPanel_, QStringLiteral("Label16"), counter, kGreen);
    mistakesLabel_->setText(QStringLiteral("mistakes:"));
    mistakesCountLabel_ = makeLabel(mistakesPanel_, QStringLiteral("Label17"), arialPixels(platform::scaled(20, pc), true), kNavy);
    for (QLabel *l : {restingLabel_, mistakesLabel_, mistakesCountLabel_})
        l->setAlignment(Qt::AlignCenter);
    mistakesPanel_->hide();

    if (worksheetPanel())
        worksheetPanel()->setArrowKeysStepCount(true);
    createControls();
}

void WordTrainer::createControls()
{
    useTableButton();
    useNoSquares();
    series_.setPraise(false);
    // The window opens on the list of lists: the first word comes when the
    // window is on screen, so it takes the focus at once.
    takeFirstItem();
    beginSeries();
    showSquares(false);
    hideCounters();
    if (worksheetPanel())
        worksheetPanel()->hide();
    setSummaryCaptions(false);
    enableTableButton(false);
    state_.correctionMode = false;
    state_.listPath.clear();
    listChosen_ = false;
    nameBoxState_ = NameBoxState::ChoosingList;
    seriesScore_ = 0;

    const bool worksheet = isWorksheet(state_.runMode);
    setHeadingColour(worksheet ? kMaroon : kNavy);
    paintBackground(listTitleLabel_, worksheet ? kMaroon : kNavy);
    listTitleLabel_->hide();
    layOut();
    if (program_ == 1001)
        drawHeading(QStringLiteral("Vocabulary"), QStringLiteral("Ordinary"), {});
    else if (program_ == 1002)
        drawHeading(QStringLiteral("Vocabulary"), QStringLiteral("Special"), {});
    else
        drawHeading({}, {}, {});
    showWorksheetHeadingBox(worksheet);

    setInstruction(QStringLiteral("Translate and press Enter."));
    showInstruction(false);
    for (const services::WordListFile &f : services::wordListFiles(state_, program_)) {
        listBox_->addItem(f.title);
        fileListBox_->addItem(f.fileName);
    }
    if (listBox_->count() == 0)
        pickFileLabel_->setText(QStringLiteral("Det finns inga ordlistor"));
    const int row = std::clamp(state_.listIndex - 1, 0, std::max(0, listBox_->count() - 1));
    listBox_->setCurrentRow(listBox_->count() ? row : -1);
    listPanel_->show();
    listPanel_->raise();
}

void WordTrainer::layOut()
{
    // The strip with the list's title across the top, the heading box under
    // it with the counters beside it.
    const int stripHeight = stageHeight_ / 48 * 3;
    listTitleLabel_->setGeometry(margin_, margin_ / 2, stageWidth_ - 2 * margin_, stripHeight);
    layOutHeadingRow(listTitleLabel_->geometry().bottom() + 1 + margin_ / 2, listTitleLabel_->geometry().right() + 1);
    const QRect head = headingRect();
    // The count of errors left takes the counters' place in a correction series.
    const QRect counters = countersRect();
    const int sideWidth = counters.width();
    const int rowHeight = (counters.height() - margin_ / 2) / 2;
    mistakesPanel_->setGeometry(counters);
    restingLabel_->setGeometry(0, margin_ / 2, sideWidth / 2, rowHeight);
    mistakesLabel_->setGeometry(0, margin_ / 2 + rowHeight, sideWidth / 2, rowHeight);
    mistakesCountLabel_->setGeometry(sideWidth / 2, margin_ / 2, sideWidth / 2, 2 * rowHeight);

    fitInstruction();
    const int instructionHeight = std::max(instructionRect().height(), QFontMetrics(instructionFont()).height());
    moveInstruction(QPoint(head.x(), head.bottom() + instructionHeight / 2));

    // The word, the answer box and the right answer under the instruction,
    // with room at the left for the lamp.
    const int line = QFontMetrics(questionLine1_->font()).height();
    const int boxHeight = QFontMetrics(answerEdit_->font()).height() + platform::scaled(8, state_.scalePercent);
    const int lampSize = boxHeight - 4;
    // The room at the left is at least the lamp's, which grows with the type:
    // four margins alone left it half off the screen on larger screens.
    const int left = head.x() + std::max(4 * margin_, 4 * lampSize / 3 + margin_ / 2);
    const int top1 = instructionRect().y() + 2 * instructionHeight;
    questionLine1_->move(left, top1);
    questionLine2_->move(left, top1 + 4 * line / 3);
    answerEdit_->setGeometry(left, questionLine2_->y() + 3 * line / 2, stageWidth_ / 2, boxHeight);
    rightAnswerLabel_->move(left, answerEdit_->y() + 3 * boxHeight / 2);
    auto *lampShape = lamp_->lamp();
    lampShape->setGeometry(left - 4 * lampSize / 3, answerEdit_->y() + (boxHeight - lampSize) / 2, lampSize, lampSize);
    const int bh = platform::scaled(30, state_.scalePercent);
    lamp_->button()->setGeometry(left, rightAnswerLabel_->y() + 2 * line, bh + margin_, bh);

    const int barHeight = summaryBarRect().height();
    // The picture at the end of a series covers the word, under the counters.
    const int pictureTop = counters.bottom() + 1 + margin_;
    placePicturePanel(QRect(margin_, pictureTop, stageWidth_ - 2 * margin_, stageHeight_ - pictureTop - barHeight - margin_));

    const int listTop = head.bottom() + 1 + 2 * instructionHeight;
    const int listLeft = head.x();
    listPanel_->setGeometry(listLeft, listTop, stageWidth_ - 2 * listLeft, stageHeight_ - listTop - barHeight - 2 * margin_);
    listInnerPanel_->setGeometry(margin_, margin_, listPanel_->width() - 2 * margin_, listPanel_->height() - 2 * margin_);
    pickFileLabel_->setGeometry(margin_, margin_, listInnerPanel_->width() - 2 * margin_, 4 * margin_);
    paintBackground(pickFileLabel_, isWorksheet(state_.runMode) ? kMaroon : kNavy);
    const int boxTop = pickFileLabel_->height() + 2 * margin_;
    listBox_->setGeometry(margin_, boxTop, listInnerPanel_->width() - 2 * margin_, listInnerPanel_->height() - boxTop - 10);
    fileListBox_->setGeometry(listBox_->geometry());

    namePanel_->setGeometry(listLeft, listTop, head.width(), listPanel_->height() / 2);
    nameInnerPanel_->setGeometry(margin_, margin_, namePanel_->width() - 2 * margin_, namePanel_->height() - 2 * margin_);
    const int h = QFontMetrics(namePromptLabel_->font()).height() + margin_ / 2;
    const int g = std::max(0, nameInnerPanel_->height() - 3 * h);
    namePromptLabel_->setGeometry(margin_, g / 4, nameInnerPanel_->width() - 2 * margin_, h);
    pressEnterLabel_->setGeometry(margin_, h + g / 4, nameInnerPanel_->width() - 2 * margin_, h);
    nameEdit_->setGeometry(margin_, 2 * h + g / 2, nameInnerPanel_->width() - 2 * margin_, h);
}

void WordTrainer::showEvent(QShowEvent *e)
{
    ExerciseForm::showEvent(e);
    if (nameBoxState_ == NameBoxState::ChoosingList && listBox_->count()) {
        if (listBox_->currentRow() < 0)
            listBox_->setCurrentRow(0);
        listBox_->setFocus();
    }
}

bool WordTrainer::instructionShown() const
{
    return !isWorksheet(state_.runMode) && state_.listTitle != opposites();
}

void WordTrainer::showListTitle()
{
    listTitleLabel_->setText(services::wordListStrip(state_.listTitle));
}

void WordTrainer::chooseList(bool byDoubleClick)
{
    const int row = listBox_->currentRow();
    if (row < 0 || row >= fileListBox_->count())
        return;
    fileListBox_->setCurrentRow(row);
    state_.programNumber = kListProgram;
    state_.listTitle = listBox_->item(row)->text().left(50);
    showListTitle();
    listTitleLabel_->show();
    openChosenList();
    // The instruction of the list that was chosen, however it was chosen:
    // another list's instruction could ask for the wrong language.
    Q_UNUSED(byDoubleClick);
    setInstruction(state_.instructionText.isEmpty() ? QStringLiteral("Translate and press Enter.") : state_.instructionText);
}

void WordTrainer::openChosenList()
{
    listPanel_->hide();
    const QString fileName = fileListBox_->currentItem()->text();
    state_.listPath = services::wordListPath(state_, fileName);
    state_.listIndex = fileListBox_->currentRow() + 1;
    series_.setList(state_.listPath);
    const int count = services::readWordList(state_, state_.listPath);
    listChosen_ = count > 0;
    if (!listChosen_) {
        // Said once, whether the file is missing, unreadable or without words;
        // the pupil picks another list.
        platform::messages().information(services::fileMessage(files::shown(state_.listPath)));
        listTitleLabel_->hide();
        listPanel_->show();
        listBox_->setFocus();
        return;
    }
    nameBoxState_ = NameBoxState::AskingName;
    if (isWorksheet(state_.runMode)) {
        core().start();
        series_.setSeriesLength(count);
        lamp_->setAllowed(false);
        lamp_->putOut();
        worksheetPanel()->layOut();
        worksheetPanel()->startWorksheet(false);
        namePanel_->hide();
        nameEdit_->setEnabled(false);
        nameEdit_->clear();
        goToNextItem();
        return;
    }
    nameEdit_->setEnabled(true);
    nameEdit_->setText(state_.playerNames[1]);
    nameBox_->reset();
    namePanel_->show();
    namePanel_->raise();
    nameEdit_->setFocus();
    nameEdit_->selectAll();
}

void WordTrainer::nameEntered(const QString &name)
{
    state_.playerNames[1] = name.left(kNameLength);
    namePanel_->hide();
    nameBoxState_ = NameBoxState::Training;
    core().start();
    seriesScore_ = 0;
    tableUsed_ = false;
    enableTableButton(false);
    lamp_->setAllowed(true);
    lamp_->putOut();
    goToNextItem();
    showInstruction(instructionShown());
}

void WordTrainer::backToLists()
{
    if (nameBoxState_ != NameBoxState::AskingName)
        return;
    nameBoxState_ = NameBoxState::ChoosingList;
    namePanel_->hide();
    for (QWidget *w : {static_cast<QWidget *>(questionLine1_), static_cast<QWidget *>(questionLine2_),
                       static_cast<QWidget *>(rightAnswerLabel_), static_cast<QWidget *>(answerEdit_), static_cast<QWidget *>(listTitleLabel_)})
        w->hide();
    showInstruction(false);
    if (worksheetPanel())
        worksheetPanel()->hide();
    listChosen_ = false;
    listPanel_->show();
    listPanel_->raise();
    listBox_->setFocus();
}

bool WordTrainer::presentItem()
{
    if (!listChosen_)
        return true;
    answerEdit_->clear();
    rightAnswerLabel_->hide();
    if (!series_.nextWord())
        return false;
    const bool worksheet = isWorksheet(state_.runMode);
    if (!worksheet) {
        if (state_.correctionMode)
            updateMistakesLeft();
        else
            updateScore(state_.questionNumber);
    }

    // The word on one line or two, the font made smaller until it fits.
    QFont font = arialPoints(platform::scaled(kQuestionPoints, state_.scalePercent), true);
    for (QLabel *l : {questionLine1_, questionLine2_, rightAnswerLabel_}) {
        l->clear();
        l->setFont(font);
    }
    questionLine1_->hide();
    rightAnswerLabel_->setText(series_.currentItem().field(2));
    const int left = questionLine1_->x();
    const QStringList lines = services::breakIntoLines(
        series_.currentItem().field(1), (stageWidth_ - 3 * left) * 100 / std::max<int>(1, state_.scalePercent), 2, services::exercisePointSize(state_.programNumber));
    const QString line1 = lines[0].trimmed(), line2 = lines[1].trimmed();
    QList<QLabel *> filled;
    if (line2.isEmpty()) {
        questionLine2_->setText(series_.currentItem().field(1));
        filled << questionLine2_;
    } else {
        questionLine1_->setText(line1);
        questionLine2_->setText(line2);
        filled << questionLine1_ << questionLine2_;
    }
    for (QLabel *l : filled) {
        l->adjustSize();
        while (l->x() + l->width() > stageWidth_ - stageWidth_ / 8 && font.pointSize() > 8) {
            font.setPointSize(font.pointSize() - 1);
            for (QLabel *other : {questionLine1_, questionLine2_, rightAnswerLabel_}) {
                other->setFont(font);
                other->adjustSize();
            }
        }
        l->show();
    }
    rightAnswerLabel_->adjustSize();
    showInstruction(instructionShown());

    if (worksheet) {
        rightAnswerLabel_->show();
        answerEdit_->hide();
        return true;
    }
    questionStartMs_ = platform::steadyMs();
    lamp_->button()->setEnabled(true);
    if (lamp_->isOn())
        lamp_->recolour(1, QString(), series_.currentItem().field(2), series_.currentItem());
    offerAnswerBox(answerEdit_);
    return true;
}

void WordTrainer::judge()
{
    answerEdit_->setEnabled(false);
    const int answered = state_.questionNumber;
    const qint64 hundredths = (platform::steadyMs() - questionStartMs_) / 10;
    const bool lampShown = lamp_->lamp()->isVisible();
    const bool correcting = state_.correctionMode;
    const Outcome o = series_.judge(answerEdit_->text());
    if (o.right && !correcting)
        seriesScore_ += wordScore(int(series_.currentItem().field(2).size()), hundredths, lampShown);
    if (!o.right)
        rightAnswerLabel_->show();
    if (correcting)
        updateMistakesLeft();
    else
        updateScore(answered);
    if (state_.questionNumber > state_.seriesLength)
        lamp_->button()->setEnabled(false);
    carryOut(o, answered);
}

void WordTrainer::updateScore(int questionNumber)
{
    mistakesPanel_->hide();
    const int base = series_.questionsBase();
    // Halves to the even number, as the score has always been rounded.
    showCounters(QStringLiteral("Question"), QStringLiteral("%1/%2").arg(std::min(questionNumber, base)).arg(base),
                 QStringLiteral(" Score "), QString::number(static_cast<long long>(std::nearbyint(seriesScore_))));
    showListTitle();
}

void WordTrainer::updateMistakesLeft()
{
    hideCounters();
    mistakesPanel_->show();
    mistakesCountLabel_->setText(QString::number(series_.queuedErrors()));
}

void WordTrainer::resumeAnswering(bool)
{
    if (!listChosen_ || isWorksheet(state_.runMode))
        return;
    answerEdit_->show();
    answerEdit_->setEnabled(true);
    answerEdit_->setFocus();
    lamp_->button()->setEnabled(true);
}

void WordTrainer::answeringPaused()
{
    answerEdit_->setEnabled(false);
    lamp_->button()->setEnabled(false);
    // Only a finished series goes into the table.
    enableTableButton(false);
}

void WordTrainer::seriesEnded()
{
    showInstruction(false);
    answerEdit_->setEnabled(false);
    lamp_->button()->setEnabled(false);
    enableTableButton(state_.runMode == RunMode::Practice && !tableUsed_);
}

void WordTrainer::seriesRestarted()
{
    seriesScore_ = 0;
    tableUsed_ = false;
    enableTableButton(false);
    lamp_->putOut();
    if (state_.correctionMode)
        updateMistakesLeft();
    else
        updateScore(state_.questionNumber);
}

void WordTrainer::openRecordTable()
{
    enableTableButton(false);
    tableUsed_ = true;
    games::RecordEntry entry;
    entry.name = games::recordName(state_.playerNames[1]);
    // A slow series can score below nothing, and no series above what an entry holds.
    entry.score = games::storedScore(static_cast<long long>(std::nearbyint(seriesScore_)));
    games::openRecordWindow(state_, entry, QFileInfo(state_.listPath).fileName(), kListProgram, this, state_.listTitle);
    setEnabled(true);
    focusContinueButton();
}

void WordTrainer::onLampButton()
{
    lamp_->toggle([](int) { return true; });
    if (lamp_->isOn()) {
        lamp_->recolour(1, answerEdit_->text(), series_.currentItem().field(2), series_.currentItem());
        if (answerEdit_->isEnabled())
            answerEdit_->setFocus();
    }
}

void WordTrainer::recolourLamp()
{
    if (lamp_->isOn() && !isWorksheet(state_.runMode))
        lamp_->recolour(1, answerEdit_->text(), series_.currentItem().field(2), series_.currentItem());
}

bool WordTrainer::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return ExerciseForm::eventFilter(watched, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (watched == listBox_) {
        if (enter) {
            chooseList(false);
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        return false;
    }
    if (watched == answerEdit_) {
        if (state_.questionNumber > state_.seriesLength) {
            // The series is over: the keys go nowhere until the summary bar is used.
            answerEdit_->setEnabled(false);
            lamp_->button()->setEnabled(false);
            return true;
        }
    }
    return ExerciseForm::eventFilter(watched, e);
}

void WordTrainer::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && nameBoxState_ != NameBoxState::Training
        && !(nameBoxState_ == NameBoxState::AskingName && isWorksheet(state_.runMode)
             && worksheetPanel()->mainPanel_->isHidden())) {
        if (nameBoxState_ == NameBoxState::ChoosingList)
            close();
        else
            backToLists();
        return;
    }
    ExerciseForm::keyPressEvent(e);
}

// ---- worksheet mode ----

int WordTrainer::itemsInFile() const
{
    return state_.wordLists.value(services::wordListKey(QFileInfo(state_.listPath).fileName())).itemCount;
}

void WordTrainer::writePendingHeader(worksheets::Choice)
{
    WorksheetLists &ws = state_.worksheet;
    if (!ws.NewExercisePending)
        return;
    const QString header = worksheets::exerciseHeader(++ws.SheetExerciseCounter, QStringLiteral("Ordförrådet ---") + state_.listTitle);
    worksheets::addLines(ws, header, header + QStringLiteral(". Facit."));
    worksheets::addLines(ws, QStringLiteral("     Översätt följande ord:"));
    ws.NewExercisePending = false;
}

void WordTrainer::writeCurrentItem(worksheets::Choice how)
{
    WorksheetLists &ws = state_.worksheet;
    const QString prefix = worksheets::beginItem(ws);
    const QStringList lines = services::breakIntoLines(series_.currentItem().field(1), 680, 2, services::exercisePointSize(state_.programNumber));
    worksheets::addLines(ws, prefix + lines[0]);
    if (!lines[1].isEmpty())
        worksheets::addLines(ws, QString(6, QLatin1Char(' ')) + lines[1]);
    const QString seven(7, QLatin1Char(' '));
    const int blank = how == worksheets::Choice::ByHand ? 37 : 36;
    worksheets::addLines(ws, seven + QString(blank, QLatin1Char('_')),
                         seven + WorksheetQueueWindow::create(state_).printedAnswer(series_.currentItem().field(2), series_.currentItem()));
}

} // namespace vocabulary

// The menus open this form by its class name.
namespace vocabulary {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("WordTrainer", [](ProgramState &s, QWidget *parent) {
    return new WordTrainer(s, parent);
});

} // namespace
} // namespace vocabulary
