/*
 * Provides the frameless full-screen dialog that every exercise form builds on. It makes the
 * shared widgets: heading, instruction, progress squares, summary bar, praise, reward picture,
 * counters and worksheet box. A subclass supplies its SeriesCore through core(), calls
 * startOpening and then goToNextItem, shows items in presentItem, and passes each judged Outcome
 * to carryOut. carryOut waits for a further part, moves on, runs a 100 ms timer before the next
 * item or the end, or ends the series. endSeries asks the core for an Ending and shows the
 * picture, praise and bar, whose buttons correct errors, continue, leave, or open settings or the
 * table. Hooks such as resumeAnswering, answeringPaused and seriesRestarted let the subclass
 * restore its own input.
 */
#include "engines/ExerciseForm.h"

#include "core/ProgramState.h"
#include "controls/AnswerRows.h"
#include "controls/CounterPanel.h"
#include "controls/FormBoxes.h"
#include "controls/Look.h"
#include "controls/OptionRow.h"
#include "controls/SummaryBar.h"
#include "controls/ProgressSquares.h"
#include "core/Catalogue.h"
#include "engines/SeriesCore.h"
#include "engines/Shell.h"
#include "platform/Clock.h"
#include "platform/FormScaling.h"
#include "platform/Screen.h"
#include "services/FileLocation.h"
#include "services/OwnExercises.h"
#include "services/PictureFiles.h"
#include "services/TextLayout.h"
#include "worksheets/WorksheetQueueWindow.h"
#include "worksheets/WorksheetItems.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace engines {

using namespace look;

namespace {

QLabel *makeLabel(QWidget *parent, const char *name, const QFont &font, const QColor &colour)
{
    // Only turns the Latin-1 name into a QString for the look helper.
    return look::makeLabel(parent, QString::fromLatin1(name), font, colour);
}

// How long the summary bar takes no Space or Enter after a series has ended.
constexpr qint64 kStrayKeyGuardMs = 1000;

bool pressesAButton(const QKeyEvent *k)
{
    // Return and the keypad's Enter are both checked, so either Enter key is held back.
    return k->key() == Qt::Key_Space || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

} // namespace

// A pupil often presses the space bar to end the wait for the last answer,
// or just as it ends, or holds it down: that key must not land on the bar's
// focused button and throw the reward picture away. For a moment after the
// end, and whenever a key repeats, Space and Enter on the bar do nothing.
class StrayKeyGuard : public QObject
{
public:
    using QObject::QObject;
    // The guard lasts one second from the moment it is armed, on the steady clock.
    void arm() { until_ = platform::steadyMs() + kStrayKeyGuardMs; }
    bool holds(const QKeyEvent *k) const
    {
        // A held key is held back at any time; a fresh press only before the deadline.
        return pressesAButton(k) && (k->isAutoRepeat() || platform::steadyMs() < until_);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // Presses and releases are both swallowed, because a button can be clicked on the release.
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
            if (holds(static_cast<QKeyEvent *>(e)))
                return true;
        return QObject::eventFilter(watched, e);
    }

private:
    qint64 until_ = 0;
};

ExerciseForm::ExerciseForm(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state)
{
    // The margin is never below 1, whatever the state holds.
    margin_ = std::max<int>(1, state_.marginUnit);
    stage_ = fullScreenStage(this);
    // All later geometry is derived from the stage's size, stored once here.
    stageWidth_ = stage_->width();
    stageHeight_ = stage_->height();

    heading_ = HeadingBox::create(stage_);
    instructionLabel_ = makeLabel(stage_, "InstruktionsLabel", arialPixels(platform::scaled(17, state_.scalePercent), true), kGreen);
    // The line a screen reader reads the verdicts from, there before the first
    // answer so that the reader knows it (announceVerdict finds it).
    makeLiveLine(stage_, QStringLiteral("VerdictLine"));
    setAccessibleName(QStringLiteral("Övning"));

    progressSquares_ = new ProgressSquares(stage_);
    progressSquares_->setSquareColour(palette().color(QPalette::Button));

    // The form gives the focus to "Correct errors" or "Continue", so a pupil
    // just presses Enter; the ring shows which at every screen size.
    bar_ = new SummaryBar(stage_, QStringLiteral("Panel1"),
                          {{QStringLiteral("Button1"), QStringLiteral("Correct &errors")},
                           {QStringLiteral("Button2"), QStringLiteral("&Continue")},
                           {QStringLiteral("Button3"), QStringLiteral("&Leave")},
                           {QStringLiteral("Button4"), QStringLiteral("&Settings")}},
                          {arialPixels(platform::scaled(17, state_.scalePercent), true),
                           std::max(3, platform::scaled(3, state_.scalePercent))});
    // By default the third button leaves; useTableButton moves that role to the fourth.
    bar_->setLeaveButton(bar_->button(2));
    strayKeys_ = new StrayKeyGuard(this);
    // The guard is installed on every bar button, so it acts on whichever button has the focus.
    for (int i = 0; i < bar_->count(); ++i)
        bar_->button(i)->installEventFilter(strayKeys_);

    praise_ = PraiseBox::create(stage_);

    const PicturePanel picture = PicturePanel::create(stage_);
    picturePanel_ = picture.panel;
    pictureLabel_ = picture.image;
    pictureCaption_ = makeLabel(picturePanel_, "BildTextPanel", arialPixels(platform::scaled(15, state_.scalePercent), true), kNavy);
    pictureCaption_->setFrameStyle(QFrame::Box | QFrame::Plain);
    pictureCaption_->setAlignment(Qt::AlignCenter);
    paintBackground(pictureCaption_, Qt::white);

    counters_ = new CounterPanel(stage_, state_.scalePercent, palette().color(QPalette::Button));

    worksheetBox_ = WorksheetBox::create(stage_);

    // Both timers tick every 100 ms and count ticks in tickCount_. A three-second wait is
    // answerSeconds() * 10 = 30 ticks.
    answerTimer_.setInterval(100);
    lastAnswerTimer_.setInterval(100);
    answerTimer_.setObjectName(QStringLiteral("Timer1"));
    lastAnswerTimer_.setObjectName(QStringLiteral("Timer2"));

    connect(bar_->button(0), &QPushButton::clicked, this, &ExerciseForm::onCorrectErrors);
    connect(bar_->button(1), &QPushButton::clicked, this, &ExerciseForm::onContinue);
    connect(bar_->button(2), &QPushButton::clicked, this, &ExerciseForm::onThirdBarButton);
    connect(bar_->button(3), &QPushButton::clicked, this, &ExerciseForm::onFourthBarButton);
    connect(&answerTimer_, &QTimer::timeout, this, &ExerciseForm::onAnswerShown);
    connect(&lastAnswerTimer_, &QTimer::timeout, this, &ExerciseForm::onLastAnswerShown);

    // worksheetPanel_ stays null outside worksheet mode; code that uses it checks the mode or the
    // pointer first.
    if (isWorksheet(state_.runMode))
        worksheetPanel_ = new worksheets::WorksheetPanel(state_, WorksheetQueueWindow::create(state_), *this, stage_);
}

int ExerciseForm::answerSeconds() const
{
    // This is the pupil's setting; a subclass may override it with a fixed time.
    return state_.answerShowSeconds;
}

diagnosis::ProtocolView *ExerciseForm::protocol() const
{
    // Gives null when no shell exists, so a protocol is never written then.
    return engines::shell() ? engines::shell()->protocol() : nullptr;
}

void ExerciseForm::openRulesPage(int page)
{
    // Page 0 means no catalogue page, and nothing opens.
    if (page && engines::shell())
        engines::shell()->openRules(state_, page, this);
}

void ExerciseForm::useAnswerBox(AnswerBox *box, const std::function<void()> &judge)
{
    connect(box, &AnswerBox::answered, this, judge);
    // A pause is taken only while the series still has items, and focuses the bar only in a
    // learning mode.
    connect(box, &AnswerBox::pauseAsked, this, [this] {
        if (state_.questionNumber <= state_.seriesLength)
            pauseSeries(isLearning(state_.runMode));
    });
}

QPushButton *ExerciseForm::useRulesButton(int program, const QString &name, const std::function<void()> &beforeOpening)
{
    auto *b = new QPushButton(core::usesSwedishCaptions(program) ? QStringLiteral("&Regler") : QStringLiteral("&Rules"), stage_);
    b->setObjectName(name);
    b->setFont(arialPixels(platform::scaled(16, state_.scalePercent), true));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus); // the focus stays where the pupil answers
    b->hide();
    // Disabled while the page is open: a second click would open it twice.
    connect(b, &QPushButton::clicked, this, [this, b, program, beforeOpening] {
        if (beforeOpening)
            beforeOpening();
        // Without a catalogue page, the data file's own rules text is used; when that text is
        // empty, the click does nothing.
        const int page = core::rulesPageOf(program);
        if (!page) {
            const QString own = own::rulesText(state_, state_.currentDataFile);
            if (!own.isEmpty()) {
                b->setEnabled(false);
                showOwnRules(own);
                b->setEnabled(true);
            }
            return;
        }
        b->setEnabled(false);
        openRulesPage(page);
        b->setEnabled(true);
    });
    return b;
}

bool ExerciseForm::offersRules(int program) const
{
    // The rules are offered when the catalogue offers them or when the data file has its own text,
    // matching the two paths of the button.
    return core::offersRulesButton(program) || !own::rulesText(state_, state_.currentDataFile).isEmpty();
}

void ExerciseForm::showOwnRules(const QString &text)
{
    // The teacher's rules: plain text or simple HTML, in a window of the rules page's size.
    QDialog page(this);
    page.setObjectName(QStringLiteral("EgnaRegler"));
    page.setWindowTitle(QStringLiteral("Regler"));
    auto *layout = new QVBoxLayout(&page);
    auto *browser = new QTextBrowser(&page);
    browser->setObjectName(QStringLiteral("EgnaReglerText"));
    browser->setAccessibleName(QStringLiteral("Regler"));
    browser->setOpenLinks(false);
    browser->setFont(arialPixels(platform::scaled(17, state_.scalePercent), false));
    // Qt's guess decides whether the text is shown as HTML or as plain text.
    if (Qt::mightBeRichText(text))
        browser->setHtml(text);
    else
        browser->setPlainText(text);
    layout->addWidget(browser);
    auto *close = new QPushButton(QStringLiteral("&Stäng"), &page);
    close->setObjectName(QStringLiteral("EgnaReglerStang"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, &page, &QDialog::accept);
    layout->addWidget(close);
    page.resize(platform::scaled(480, state_.scalePercent), platform::scaled(360, state_.scalePercent));
    // The dialog is modal and lives on the stack, so the caller's re-enabling of the button waits
    // until it closes.
    page.exec();
}

void ExerciseForm::startOpening(bool swedishCaptions, bool keepChoosingByHand)
{
    // The layout is set before the series starts.
    beginSeries();
    state_.correctionMode = false;
    bar_->hide();
    setSummaryCaptions(swedishCaptions);
    // Correction mode is switched off before the core starts.
    core().start();

    const RunMode mode = state_.runMode;
    instructionLabel_->setText(state_.instructionText);
    // The heading is maroon for worksheets, green for tests and navy otherwise.
    heading_.inner->setColour(isWorksheet(mode) ? kMaroon : (isTest(mode) ? kGreen : kNavy));
    drawHeading(state_.headingLines[1], state_.headingLines[2], state_.headingLines[3]);
    instructionLabel_->adjustSize();
    // The instruction sits half its own height below the heading box.
    instructionLabel_->move(heading_.outer->x(), heading_.outer->geometry().bottom() + instructionLabel_->height() / 2);

    QStringList heading;
    for (int i = 1; i <= 3; ++i)
        heading << state_.headingLines[i];
    // The worksheet title is the three heading lines joined by spaces and cut to 80 characters.
    state_.worksheetTitle = heading.join(QLatin1Char(' ')).left(80);

    showWorksheetHeadingBox(isWorksheet(mode));
    if (isWorksheet(mode)) {
        worksheetPanel_->layOut();
        worksheetPanel_->startWorksheet(keepChoosingByHand);
        worksheetPanel_->show();
        progressSquares_->hide();
        counters_->hide();
    }
    // Only practice uses the squares; diagnosis series use the counters below instead.
    if (mode == RunMode::Practice) {
        restartSquares(true);
        counters_->hide();
    }
    if (isDiagnosisSeries(mode)) {
        progressSquares_->hide();
        drawTestHeading();
        updateDiagnosisCounters();
    }
}

void ExerciseForm::goToNextItem()
{
    // Before each item, Correct errors is disabled, the bar is hidden and both waits are stopped,
    // so no late tick can skip the new item.
    bar_->button(0)->setEnabled(false);
    bar_->hide();
    answerTimer_.stop();
    lastAnswerTimer_.stop();
    if (!presentItem()) {
        // No item of the file can be shown (the series has said why): as if
        // the pupil left at once, after the form has opened.
        QTimer::singleShot(0, this, [this] { leave(); });
        return;
    }
    // tickCount_ is reset so the next wait counts from zero.
    tickCount_ = 0;
    if (isDiagnosisSeries(state_.runMode))
        updateDiagnosisCounters();
    if (isWorksheet(state_.runMode))
        progressSquares_->hide();
}

void ExerciseForm::carryOut(const Outcome &o, int answered)
{
    // The verdict, the square and the counters come first; only then is the next step chosen.
    announceVerdict(o);
    if (o.advanceSquare)
        advanceSquare(o.markSquareWrong);
    if (isDiagnosisSeries(state_.runMode))
        updateDiagnosisCounters(answered);
    if (o.askNextPart)
        return;
    // The flags are tried in this order, and only the first one set is acted on.
    if (o.nextItemNow) {
        goToNextItem();
    } else if (o.showAnswerThenNext) {
        tickCount_ = 0;
        answerTimer_.start();
        // The form takes the focus so that keyPressEvent sees Space and can end the wait early.
        setFocus();
    } else if (o.endSeriesNow) {
        endSeries();
    } else if (o.showAnswerThenEnd) {
        answerTimer_.stop();
        tickCount_ = 0;
        lastAnswerTimer_.start();
        setFocus();
    }
}

void ExerciseForm::announceVerdict(const Outcome &o)
{
    // A part of an item announces that part's verdict; a whole item announces the item's.
    look::announceVerdict(this, o.askNextPart ? o.partRight : o.right, o.correctAnswer);
}

void ExerciseForm::onAnswerShown()
{
    // Called on every tick; it acts only once the tick count reaches answerSeconds() * 10.
    if (++tickCount_ < answerSeconds() * 10)
        return;
    answerTimer_.stop();
    goToNextItem();
    // When no item came, goToNextItem has already scheduled leave(), so nothing is reopened.
    if (core().hasItem())
        resumeAnswering(true);
}

void ExerciseForm::onLastAnswerShown()
{
    if (++tickCount_ < answerSeconds() * 10)
        return;
    answerTimer_.stop();
    // Both timers are stopped, so the answer wait cannot fire after the series has ended.
    lastAnswerTimer_.stop();
    bar_->show();
    endSeries();
}

void ExerciseForm::pauseSeries(bool focusBar)
{
    answerTimer_.stop();
    bar_->show();
    bar_->raise();
    // Correcting errors is practice: a test never replays its items.
    const bool queued = isLearning(state_.runMode) && core().errorsQueued();
    bar_->button(0)->setEnabled(queued);
    if (focusBar)
        (queued ? bar_->button(0) : bar_->button(1))->setFocus();
    // The lamp is switched off before the subclass disables its input in answeringPaused.
    core().setLampOn(false);
    answeringPaused();
}

void ExerciseForm::endSeries()
{
    // The subclass hides its own buttons first; then core().finish writes the result and decides
    // what to show.
    seriesEnded();
    const Ending e = core().finish(protocol(), stageWidth_);
    if (e.closeForm) {
        close();
        return;
    }
    if (e.picture)
        instructionLabel_->hide();
    showEnding(e);
    // The guard is armed before the bar appears, so a Space still held from the last answer cannot
    // press its focused button.
    strayKeys_->arm();
    bar_->show();
    bar_->raise();
    // Tests always focus Continue; learning modes focus Correct errors when it is offered.
    if (isLearning(state_.runMode)) {
        bar_->button(0)->setEnabled(e.correctErrorsOffered);
        (e.correctErrorsOffered ? bar_->button(0) : bar_->button(1))->setFocus();
    } else {
        bar_->button(1)->setFocus();
    }
}

void ExerciseForm::onCorrectErrors()
{
    hideEnding();
    instructionLabel_->show();
    // The queue is read before core().correctErrors() runs; the squares restart only when a
    // learning mode had errors to replay.
    const bool correcting = isLearning(state_.runMode) && core().errorsQueued();
    core().correctErrors();
    if (correcting)
        restartSquares(true);
    seriesRestarted();
    bar_->hide();
    bar_->button(3)->setEnabled(true);
    // When the counters are on show, the squares stay hidden.
    if (counters_->isVisible())
        progressSquares_->hide();
    goToNextItem();
    if (core().hasItem())
        resumeAnswering(true);
}

void ExerciseForm::onContinue()
{
    bar_->hide();
    pictureCaption_->hide();
    praise_.panel->hide();
    // When continueSeries() gives false, the paused item is resumed at the box that was waiting;
    // otherwise a new run begins.
    if (!core().continueSeries()) {
        resumeAnswering(false);
        return;
    }
    instructionLabel_->show();
    picturePanel_->hide();
    seriesRestarted();
    if (isDiagnosisSeries(state_.runMode))
        updateDiagnosisCounters();
    // Practice restarts its squares; other modes hide them and redraw the test title.
    if (state_.runMode != RunMode::Practice) {
        progressSquares_->hide();
        drawTestHeading();
    } else {
        restartSquares(true);
    }
    goToNextItem();
    if (core().hasItem())
        resumeAnswering(true);
}

void ExerciseForm::leave()
{
    // The core is told about the leaving, with the protocol, before the form closes.
    core().leave(protocol());
    close();
}

void ExerciseForm::useTableButton()
{
    // Once set, tableBar_ survives caption changes, because setSummaryCaptions calls this again.
    tableBar_ = true;
    bar_->button(2)->setText(QStringLiteral("&Table"));
    bar_->button(3)->setText(QStringLiteral("&Leave"));
    bar_->setLeaveButton(bar_->button(3));
}

void ExerciseForm::onThirdBarButton()
{
    // With the table bar, this button opens the table; otherwise it leaves.
    if (tableBar_)
        openRecordTable();
    else
        leave();
}

void ExerciseForm::onFourthBarButton()
{
    if (tableBar_) {
        leave();
        return;
    }
    // Settings are never opened in worksheet mode.
    if (!isWorksheet(state_.runMode) && engines::shell())
        engines::shell()->openSettings(state_, this);
    // Back to the item when the series goes on; at its end the bar keeps the focus.
    if (state_.questionNumber <= state_.seriesLength) {
        bar_->hide();
        resumeAnswering(false);
    }
}

void ExerciseForm::useOptionRow(OptionRow *row)
{
    optionRow_ = row;
    // The chosen option's number is passed straight to the subclass's chooseOption.
    connect(row, &OptionRow::chosen, this, [this](int option) { chooseOption(option); });
    connect(row, &OptionRow::pauseAsked, this, &ExerciseForm::pauseFromOptions);
}

void ExerciseForm::useAnswerRows(AnswerRows *rows)
{
    answerRows_ = rows;
    connect(rows, &AnswerRows::chosen, this, &ExerciseForm::chooseRow);
    connect(rows, &AnswerRows::pauseAsked, this, [this] {
        // A pause from the rows needs the rows to be choosable, no answer wait running, and items
        // left in the series.
        if (answerRows_->choosable() && !answerTimeRunning() && state_.questionNumber <= state_.seriesLength)
            pauseSeries(true);
    });
}

void ExerciseForm::chooseRow(int row)
{
    // While a correction is on show or the form is paused, the rows answer
    // nothing: no item is counted or queued twice.
    if (!answerRows_->choosable() || answerTimeRunning() || bar_->isVisible() || row < 1 || row > answerRows_->count())
        return;
    // The rows are locked before the choice, so a second key or click cannot answer the same item.
    answerRows_->setChoosable(false);
    chooseOption(row);
}

void ExerciseForm::pauseFromOptions()
{
    // A pause is ignored after the series, in worksheets, or while the bar is already shown.
    if (state_.questionNumber > state_.seriesLength || isWorksheet(state_.runMode) || bar_->isVisible())
        return;
    optionRow_->setEnabled(false);
    pauseSeries(true);
}

void ExerciseForm::mousePressEvent(QMouseEvent *e)
{
    // A right click pauses only on forms that use an option row.
    if (optionRow_ && e->button() == Qt::RightButton) {
        pauseFromOptions();
        return;
    }
    QDialog::mousePressEvent(e);
}

void ExerciseForm::keyPressEvent(QKeyEvent *e)
{
    // Keys are tried in order: option keys, row keys, Space during a wait, Escape, then the
    // stray-key guard, and finally the dialog itself.
    if (optionRow_ && !bar_->isVisible()) {
        if (const int option = optionRow_->optionForKey(e); option && optionRow_->isEnabled()) {
            chooseOption(option);
            return;
        }
        if (e->key() == Qt::Key_Escape && !answerTimeRunning()) {
            pauseFromOptions();
            return;
        }
    }
    if (answerRows_ && !bar_->isVisible()) {
        if (const int row = answerRows_->rowForKey(e)) {
            chooseRow(row);
            return;
        }
        if (e->key() == Qt::Key_Escape && !answerTimeRunning() && state_.questionNumber <= state_.seriesLength) {
            pauseSeries(true);
            return;
        }
    }
    if (e->key() == Qt::Key_Space && answerTimeRunning()) {
        // A three-second wait needs 30 ticks, so 20000 makes the next tick end it.
        tickCount_ = 20000; // the wait ends at the next tick
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // The form's cancel button: in worksheet mode "Till menyn", else
        // Leave, but only where the summary bar shows it. While an answer is
        // on show Escape does nothing: it never throws a series away.
        if (worksheetPanel_ && isWorksheet(state_.runMode))
            worksheetPanel_->toMenuButton_->click();
        else
            bar_->pressKey(e);
        return;
    }
    // The guard holds back keys only while the bar is shown.
    if (bar_->isVisible() && strayKeys_->holds(e))
        return;
    QDialog::keyPressEvent(e);
}

void ExerciseForm::writePendingHeader(worksheets::Choice)
{
    worksheets::writeExerciseHeader(state_.worksheet, state_.worksheetTitle, state_.worksheetInstruction);
}

int ExerciseForm::itemsInFile() const
{
    // The item count of the data file currently in use.
    return state_.itemCounts[state_.dataFileIndex];
}

worksheets::SheetItem ExerciseForm::currentSheetItem()
{
    SeriesCore &series = core();
    // An empty SheetItem is returned when no item is shown.
    if (!series.hasItem())
        return {};
    return {series.shownFile(), series.itemNumber()};
}

void ExerciseForm::offerAnswerBox(QWidget *box)
{
    answerBox_ = box;
    box->setEnabled(true);
    box->show();
    // The first item gets no focus here; showEvent gives it focus once the window is shown.
    if (firstItem_)
        firstItem_ = false;
    else
        box->setFocus();
}

void ExerciseForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A box offered before the window appeared is focused now.
    if (answerBox_ && answerBox_->isVisible() && answerBox_->isEnabled())
        answerBox_->setFocus();
    // A borderless window is given the keyboard by some window managers only
    // when it asks, and by none when there is no window manager; a pupil
    // types the answer at once.
    activateWindow();
}

void ExerciseForm::beginSeries()
{
    // The squares: a column at the right edge.
    const int squaresHeight = stageHeight_ / 48 * 43;
    // The squares' column is a tenth of its height less a fifth of the margin, and never narrower
    // than one square.
    const int squaresWidth = std::max(ProgressSquares::squareSize(), squaresHeight / 10 - margin_ / 5);
    progressSquares_->setGeometry(stageWidth_ - squaresWidth - margin_ / 2, margin_, squaresWidth, squaresHeight);

    const int barHeight = stageHeight_ / 48 * 4;
    bar_->layOutEvenly(QRect(margin_, stageHeight_ - barHeight - margin_ / 5, stageWidth_ / 64 * 58, barHeight), margin_);
    // The picture panel spans 58 of 64 columns and 35 of 48 rows, starting ten rows down.
    picturePanel_->setGeometry(margin_, stageHeight_ / 48 * 10 - margin_ / 2, stageWidth_ / 64 * 58, stageHeight_ / 48 * 35 + margin_ / 2);
    pictureLabel_->setGeometry(0, 0, stageWidth_ / 64 * 58, stageHeight_ / 48 * 35);
    praise_.panel->setGeometry(margin_, stageHeight_ - barHeight - stageHeight_ / 48 * 5 - margin_ / 5, picturePanel_->width(), stageHeight_ / 48 * 5);

    // The heading box across the top, clear of the squares; the counters and
    // the worksheet box beside it.
    heading_.place(QRect(margin_, margin_, stageWidth_ / 64 * 40, stageHeight_ / 48 * 8));
    const int sideLeft = heading_.outer->geometry().right() + margin_;
    // The side area fills the space between the heading's right edge and the squares' column, and
    // is as high as the heading.
    const QRect side(sideLeft, margin_, progressSquares_->x() - sideLeft - margin_, heading_.outer->height());
    counters_->layOut(side, margin_, true);
    worksheetBox_.panel->setGeometry(side);
}

void ExerciseForm::layOutHeadingRow(int headingTop, int right)
{
    // Like beginSeries, but at a caller-given top and with the side area reaching the caller's
    // right edge.
    heading_.place(QRect(margin_, headingTop, stageWidth_ / 64 * 40, stageHeight_ / 48 * 8));
    const QRect head = heading_.outer->geometry();
    const int sideLeft = head.right() + margin_;
    const QRect side(sideLeft, head.y(), right - sideLeft, head.height());
    counters_->layOut(side, margin_, false);
    worksheetBox_.panel->setGeometry(side);
}

QRect ExerciseForm::countersRect() const { return counters_->geometry(); }

void ExerciseForm::showCounters(const QString &leftCaption, const QString &leftValue, const QString &rightCaption,
                                const QString &rightValue)
{
    counters_->hideTitle();
    counters_->setCaptions(leftCaption, rightCaption);
    counters_->setValues(leftValue, rightValue);
    counters_->show();
}

void ExerciseForm::hideCounters() { counters_->hide(); }

void ExerciseForm::placePicturePanel(const QRect &r)
{
    picturePanel_->setGeometry(r);
    pictureLabel_->setGeometry(0, 0, r.width(), r.height());
}

QRect ExerciseForm::praiseRect() const { return praise_.panel->geometry(); }

void ExerciseForm::placePraisePanel(const QRect &r) { praise_.panel->setGeometry(r); }

void ExerciseForm::showSquares(bool shown) { progressSquares_->setVisible(shown); }

void ExerciseForm::nameRewardPicture(const QString &name) { pictureLabel_->setObjectName(name); }

int ExerciseForm::itemRight() const { return progressSquares_->x() - margin_; }

QRect ExerciseForm::headingRect() const { return heading_.outer->geometry(); }

void ExerciseForm::placeHeading(const QRect &outerRect) { heading_.place(outerRect); }

void ExerciseForm::setHeadingColour(const QColor &c) { heading_.inner->setColour(c); }

QRect ExerciseForm::instructionRect() const { return instructionLabel_->geometry(); }

QFont ExerciseForm::instructionFont() const { return instructionLabel_->font(); }

void ExerciseForm::setInstruction(const QString &text)
{
    instructionLabel_->setText(text);
    // The instruction also becomes the window's accessible description.
    setAccessibleDescription(text);
    instructionLabel_->adjustSize();
}

void ExerciseForm::showInstruction(bool shown) { instructionLabel_->setVisible(shown); }

void ExerciseForm::wrapInstruction(int width)
{
    instructionLabel_->setWordWrap(true);
    instructionLabel_->setFixedWidth(width);
    instructionLabel_->adjustSize();
}

void ExerciseForm::moveInstruction(const QPoint &topLeft) { instructionLabel_->move(topLeft); }

void ExerciseForm::fitInstruction() { instructionLabel_->adjustSize(); }

QRect ExerciseForm::summaryBarRect() const { return bar_->geometry(); }

bool ExerciseForm::summaryBarShown() const { return bar_->isVisible(); }

void ExerciseForm::offerCorrectErrors(bool offered) { bar_->button(0)->setEnabled(offered); }

void ExerciseForm::enableTableButton(bool enabled) { bar_->button(2)->setEnabled(enabled); }

void ExerciseForm::focusContinueButton() { bar_->button(1)->setFocus(); }

int ExerciseForm::praiseTop() const { return praise_.panel->y(); }

bool ExerciseForm::takeFirstItem()
{
    // Gives true only on the first call after firstItem_ was set, and clears it.
    const bool first = firstItem_;
    firstItem_ = false;
    return first;
}

void ExerciseForm::drawHeading(const QString &t1, const QString &t2, const QString &t3)
{
    heading_.draw(t1, t2, t3, margin_);
    // The window is named by its heading, as a pupil sees it.
    QStringList words;
    // Blank heading lines are skipped; when all three are blank, the name stays "Övning".
    for (const QString &t : {t1, t2, t3})
        if (!t.trimmed().isEmpty())
            words << t.trimmed();
    setAccessibleName(words.isEmpty() ? QStringLiteral("Övning") : words.join(QLatin1Char(' ')));
}

void ExerciseForm::showWorksheetHeadingBox(bool show)
{
    worksheetBox_.draw(show, worksheetBox_.panel->geometry());
}

void ExerciseForm::showPraise(const QString &w1, const QString &w2, const QString &w3)
{
    praise_.show({w1, w2, w3}, margin_);
}

void ExerciseForm::drawTestHeading()
{
    const RunMode m = state_.runMode;
    // The title names the diagnosis part, otherwise the counters show no title.
    if (isDiagnosisSeries(m))
        counters_->showTitle(isTest(m) ? QStringLiteral("Diagnosis: Test")
                                       : (m == RunMode::FirstPractice ? QStringLiteral("Practice 1") : QStringLiteral("Practice 2")));
    else
        counters_->hideTitle();
}

void ExerciseForm::restartSquares(bool show)
{
    // The squares stay hidden when not asked for or when squares_ is false.
    if (!show || !squares_) {
        progressSquares_->hide();
        return;
    }
    counters_->hide();
    // The squares start from none answered, with one square for each question in the series.
    progressSquares_->setSquareNumber(0);
    progressSquares_->setSquareCount(state_.seriesLength);
    progressSquares_->restart(true);
    progressSquares_->setSquaresShown(true);
    progressSquares_->show();
    progressSquares_->update();
    describeSquares();
}

void ExerciseForm::describeSquares()
{
    int wrong = 0;
    // Counts the answered squares that are not right. For example, 5 answered with 2 wrong out of
    // 20 gives "5 av 20 frågor besvarade, 2 fel".
    for (int i = 1; i <= progressSquares_->squareNumber(); ++i)
        wrong += progressSquares_->isRight(i) ? 0 : 1;
    progressSquares_->setAccessibleDescription(QStringLiteral("%1 av %2 frågor besvarade, %3 fel")
                                                   .arg(progressSquares_->squareNumber())
                                                   .arg(progressSquares_->squareCount())
                                                   .arg(wrong));
}

void ExerciseForm::updateDiagnosisCounters() { updateDiagnosisCounters(state_.questionNumber); }

void ExerciseForm::updateDiagnosisCounters(int questionNumber)
{
    counters_->show();
    counters_->setValues(QStringLiteral("%1/%2").arg(questionNumber).arg(kDiagnosisQuestionCount), QString::number(state_.correctCount));
}

void ExerciseForm::advanceSquare(bool wrong)
{
    // Past the last square, the number wraps back to 0. With 10 squares, 10 becomes 0; otherwise
    // it goes up by one.
    progressSquares_->setSquareNumber(progressSquares_->squareNumber() >= progressSquares_->squareCount() ? 0 : progressSquares_->squareNumber() + 1);
    // The wrong mark is set after moving, so it lands on the square just reached.
    if (wrong)
        progressSquares_->markAnswer(false);
    progressSquares_->setSquaresShown(true);
    progressSquares_->update();
    describeSquares();
}

void ExerciseForm::setSummaryCaptions(bool swedish)
{
    // Alt+E in both languages; Alt+R is the Swedish forms' "&Regler".
    bar_->button(0)->setText(swedish ? QStringLiteral("Rätta f&elen") : QStringLiteral("Correct &errors"));
    bar_->button(1)->setText(swedish ? QStringLiteral("&Fortsätt") : QStringLiteral("&Continue"));
    bar_->button(2)->setText(swedish ? QStringLiteral("&Avbryt") : QStringLiteral("&Leave"));
    bar_->button(3)->setText(swedish ? QStringLiteral("&Inställningar") : QStringLiteral("&Settings"));
    // Renaming the buttons undoes the table captions, so they are applied again.
    if (tableBar_)
        useTableButton();
}

void ExerciseForm::showEnding(const Ending &e)
{
    picturePanel_->setVisible(e.picturePanel);
    if (e.picture > 0) {
        // The picture number is padded to three digits, so 7 gives BRL007.BMP. It is looked for
        // under BILD in the program folder, then in the data folder.
        const QString file = QStringLiteral("BRL%1.BMP").arg(e.picture, 3, 10, QLatin1Char('0'));
        QString path = files::findPath(state_.programFolder, {QStringLiteral("BILD"), file});
        if (path.isEmpty())
            path = files::findPath(state_.dataFolder, {QStringLiteral("BILD"), file});
        const QImage img = services::loadPicture(path);
        // An image that does not load hides only the picture; the caption is still shown.
        if (img.isNull()) {
            pictureLabel_->hide();
        } else {
            // Scaled to its panel, keeping its proportions.
            pictureLabel_->setPixmap(QPixmap::fromImage(img.scaled(pictureLabel_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            pictureLabel_->show();
        }
        pictureCaption_->setText(e.caption);
        // The caption is as wide as its text plus two margins and sits at the panel's top left,
        // above the picture.
        pictureCaption_->resize(services::textWidth(pictureCaption_->font(), e.caption) + 2 * margin_, pictureCaption_->sizeHint().height() + margin_ / 2);
        pictureCaption_->move(0, 0);
        pictureCaption_->show();
        pictureCaption_->raise();
    } else {
        pictureLabel_->hide();
        pictureCaption_->hide();
    }
    if (!e.praise.isEmpty())
        showPraise(e.praise.value(0), e.praise.value(1), e.praise.value(2));
    else
        praise_.panel->hide();
    // Raised in this order, the bar ends up on top of the praise, and the praise on top of the
    // picture.
    picturePanel_->raise();
    praise_.panel->raise();
    bar_->raise();
}

void ExerciseForm::hideEnding()
{
    // Hides the picture panel, its caption and the praise, leaving the bar as it was.
    picturePanel_->hide();
    pictureCaption_->hide();
    praise_.panel->hide();
}

} // namespace engines
