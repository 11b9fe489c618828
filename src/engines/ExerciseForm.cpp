#include "engines/ExerciseForm.h"

#include "core/ProgramState.h"
#include "controls/AnswerRows.h"
#include "controls/CounterPanel.h"
#include "controls/FormBoxes.h"
#include "controls/Look.h"
#include "controls/OptionRow.h"
#include "controls/SummaryBar.h"
#include "controls/TAster.h"
#include "core/Catalogue.h"
#include "engines/SeriesCore.h"
#include "engines/Shell.h"
#include "platform/FormScaling.h"
#include "platform/Screen.h"
#include "services/FileLocation.h"
#include "services/PictureFiles.h"
#include "services/TextLayout.h"
#include "worksheets/TUtskrift.h"
#include "worksheets/WorksheetItems.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace engines {

using namespace look;

namespace {

QLabel *makeLabel(QWidget *parent, const char *name, const QFont &font, const QColor &colour)
{
    return look::makeLabel(parent, QString::fromLatin1(name), font, colour);
}

} // namespace

ExerciseForm::ExerciseForm(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state)
{
    M = std::max<int>(1, state_.MarginUnit);
    Stage = fullScreenStage(this);
    W = Stage->width();
    H = Stage->height();

    heading_ = HeadingBox::create(Stage);
    InstruktionsLabel = makeLabel(Stage, "InstruktionsLabel", arialPixels(platform::scaled(17, state_.ScalePercent), true), kGreen);

    Aster1 = new TAster(Stage);
    Aster1->setAsterColor(palette().color(QPalette::Button));

    // The form gives the focus to "Correct errors" or "Continue", so a pupil
    // just presses Enter; the ring shows which at every screen size.
    bar_ = new SummaryBar(Stage, QStringLiteral("Panel1"),
                          {{QStringLiteral("Button1"), QStringLiteral("Correct &errors")},
                           {QStringLiteral("Button2"), QStringLiteral("&Continue")},
                           {QStringLiteral("Button3"), QStringLiteral("&Leave")},
                           {QStringLiteral("Button4"), QStringLiteral("&Settings")}},
                          {arialPixels(platform::scaled(17, state_.ScalePercent), true),
                           std::max(3, platform::scaled(3, state_.ScalePercent))});
    bar_->setLeaveButton(bar_->button(2));

    praise_ = PraiseBox::create(Stage);

    const PicturePanel picture = PicturePanel::create(Stage);
    BildPanelen = picture.panel;
    Image1 = picture.image;
    BildTextPanel = makeLabel(BildPanelen, "BildTextPanel", arialPixels(platform::scaled(15, state_.ScalePercent), true), kNavy);
    BildTextPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    BildTextPanel->setAlignment(Qt::AlignCenter);
    paintBackground(BildTextPanel, Qt::white);

    counters_ = new CounterPanel(Stage, state_.ScalePercent, palette().color(QPalette::Button));

    worksheetBox_ = WorksheetBox::create(Stage);

    Timer1.setInterval(100);
    Timer2.setInterval(100);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer2.setObjectName(QStringLiteral("Timer2"));

    connect(bar_->button(0), &QPushButton::clicked, this, &ExerciseForm::Button1Click);
    connect(bar_->button(1), &QPushButton::clicked, this, &ExerciseForm::Button2Click);
    connect(bar_->button(2), &QPushButton::clicked, this, &ExerciseForm::Button3Click);
    connect(bar_->button(3), &QPushButton::clicked, this, &ExerciseForm::Button4Click);
    connect(&Timer1, &QTimer::timeout, this, &ExerciseForm::Timer1Timer);
    connect(&Timer2, &QTimer::timeout, this, &ExerciseForm::Timer2Timer);

    if (isWorksheet(state_.RunMode))
        SkrivutHelaPanelen = new worksheets::WorksheetPanel(state_, TUtskrift::create(state_), *this, Stage);
}

int ExerciseForm::answerSeconds() const
{
    return state_.AnswerShowSeconds;
}

diagnosis::ProtocolView *ExerciseForm::protocol() const
{
    return engines::shell() ? engines::shell()->protocol() : nullptr;
}

void ExerciseForm::openRulesPage(int page)
{
    if (page && engines::shell())
        engines::shell()->openRules(state_, page, this);
}

void ExerciseForm::useAnswerBox(AnswerBox *box, const std::function<void()> &judge)
{
    connect(box, &AnswerBox::answered, this, judge);
    connect(box, &AnswerBox::pauseAsked, this, [this] {
        if (state_.QuestionNumber <= state_.SeriesLength)
            pauseSeries(isLearning(state_.RunMode));
    });
}

QPushButton *ExerciseForm::useRulesButton(int program, const QString &name, const std::function<void()> &beforeOpening)
{
    auto *b = new QPushButton(core::usesSwedishCaptions(program) ? QStringLiteral("&Regler") : QStringLiteral("&Rules"), Stage);
    b->setObjectName(name);
    b->setFont(arialPixels(platform::scaled(16, state_.ScalePercent), true));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus); // the focus stays where the pupil answers
    b->hide();
    // Disabled while the page is open: a second click would open it twice.
    connect(b, &QPushButton::clicked, this, [this, b, program, beforeOpening] {
        if (beforeOpening)
            beforeOpening();
        const int page = core::rulesPageOf(program);
        if (!page)
            return;
        b->setEnabled(false);
        openRulesPage(page);
        b->setEnabled(true);
    });
    return b;
}

void ExerciseForm::startOpening(bool swedishCaptions, bool keepChoosingByHand)
{
    Inled();
    state_.CorrectionMode = false;
    bar_->hide();
    setSummaryCaptions(swedishCaptions);
    core().start();

    const RunMode mode = state_.RunMode;
    InstruktionsLabel->setText(state_.InstructionText);
    heading_.inner->setColour(isWorksheet(mode) ? kMaroon : (isTest(mode) ? kGreen : kNavy));
    RitaOverskriften(state_.HeadingLines[1], state_.HeadingLines[2], state_.HeadingLines[3]);
    InstruktionsLabel->adjustSize();
    InstruktionsLabel->move(heading_.outer->x(), heading_.outer->geometry().bottom() + InstruktionsLabel->height() / 2);

    QStringList heading;
    for (int i = 1; i <= 3; ++i)
        heading << state_.HeadingLines[i];
    state_.WorksheetTitle = heading.join(QLatin1Char(' ')).left(80);

    RitaUtskriftOverskriftRuta(isWorksheet(mode));
    if (isWorksheet(mode)) {
        SkrivutHelaPanelen->layOut();
        SkrivutHelaPanelen->startWorksheet(keepChoosingByHand);
        SkrivutHelaPanelen->show();
        Aster1->hide();
        counters_->hide();
    }
    if (mode == RunMode::Practice) {
        NyStartaAster(true);
        counters_->hide();
    }
    if (isDiagnosisSeries(mode)) {
        Aster1->hide();
        TestOverSkrift();
        UppDateraDiagnosResultatet();
    }
}

void ExerciseForm::NyPost()
{
    bar_->button(0)->setEnabled(false);
    bar_->hide();
    Timer1.stop();
    Timer2.stop();
    if (!presentItem()) {
        // No item of the file can be shown (the series has said why): as if
        // the pupil left at once, after the form has opened.
        QTimer::singleShot(0, this, [this] { leave(); });
        return;
    }
    tickCount_ = 0;
    if (isDiagnosisSeries(state_.RunMode))
        UppDateraDiagnosResultatet();
    if (isWorksheet(state_.RunMode))
        Aster1->hide();
}

void ExerciseForm::carryOut(const Outcome &o, int answered)
{
    if (o.advanceSquare)
        advanceSquare(o.markSquareWrong);
    if (isDiagnosisSeries(state_.RunMode))
        UppDateraDiagnosResultatet(answered);
    if (o.askNextPart)
        return;
    if (o.nextItemNow) {
        NyPost();
    } else if (o.showAnswerThenNext) {
        tickCount_ = 0;
        Timer1.start();
        setFocus();
    } else if (o.endSeriesNow) {
        Avslutning();
    } else if (o.showAnswerThenEnd) {
        Timer1.stop();
        tickCount_ = 0;
        Timer2.start();
        setFocus();
    }
}

void ExerciseForm::Timer1Timer()
{
    if (++tickCount_ < answerSeconds() * 10)
        return;
    Timer1.stop();
    NyPost();
    if (core().hasItem())
        resumeAnswering(true);
}

void ExerciseForm::Timer2Timer()
{
    if (++tickCount_ < answerSeconds() * 10)
        return;
    Timer1.stop();
    Timer2.stop();
    bar_->show();
    Avslutning();
}

void ExerciseForm::pauseSeries(bool focusBar)
{
    Timer1.stop();
    bar_->show();
    bar_->raise();
    // Correcting errors is practice: a test never replays its items.
    const bool queued = isLearning(state_.RunMode) && core().errorsQueued();
    bar_->button(0)->setEnabled(queued);
    if (focusBar)
        (queued ? bar_->button(0) : bar_->button(1))->setFocus();
    core().setLampOn(false);
    answeringPaused();
}

void ExerciseForm::Avslutning()
{
    seriesEnded();
    const Ending e = core().finish(protocol(), W);
    if (e.closeForm) {
        close();
        return;
    }
    if (e.picture)
        InstruktionsLabel->hide();
    showEnding(e);
    bar_->show();
    bar_->raise();
    if (isLearning(state_.RunMode)) {
        bar_->button(0)->setEnabled(e.correctErrorsOffered);
        (e.correctErrorsOffered ? bar_->button(0) : bar_->button(1))->setFocus();
    } else {
        bar_->button(1)->setFocus();
    }
}

void ExerciseForm::Button1Click()
{
    hideEnding();
    InstruktionsLabel->show();
    const bool correcting = isLearning(state_.RunMode) && core().errorsQueued();
    core().correctErrors();
    if (correcting)
        NyStartaAster(true);
    seriesRestarted();
    bar_->hide();
    bar_->button(3)->setEnabled(true);
    if (counters_->isVisible())
        Aster1->hide();
    NyPost();
    if (core().hasItem())
        resumeAnswering(true);
}

void ExerciseForm::Button2Click()
{
    bar_->hide();
    BildTextPanel->hide();
    praise_.panel->hide();
    if (!core().continueSeries()) {
        resumeAnswering(false);
        return;
    }
    InstruktionsLabel->show();
    BildPanelen->hide();
    seriesRestarted();
    if (isDiagnosisSeries(state_.RunMode))
        UppDateraDiagnosResultatet();
    if (state_.RunMode != RunMode::Practice) {
        Aster1->hide();
        TestOverSkrift();
    } else {
        NyStartaAster(true);
    }
    NyPost();
    if (core().hasItem())
        resumeAnswering(true);
}

void ExerciseForm::leave()
{
    core().leave(protocol());
    close();
}

void ExerciseForm::useTableButton()
{
    tableBar_ = true;
    bar_->button(2)->setText(QStringLiteral("&Table"));
    bar_->button(3)->setText(QStringLiteral("&Leave"));
    bar_->setLeaveButton(bar_->button(3));
}

void ExerciseForm::Button3Click()
{
    if (tableBar_)
        openRecordTable();
    else
        leave();
}

void ExerciseForm::Button4Click()
{
    if (tableBar_) {
        leave();
        return;
    }
    if (!isWorksheet(state_.RunMode) && engines::shell())
        engines::shell()->openSettings(state_, this);
    // Back to the item when the series goes on; at its end the bar keeps the focus.
    if (state_.QuestionNumber <= state_.SeriesLength) {
        bar_->hide();
        resumeAnswering(false);
    }
}

void ExerciseForm::useOptionRow(OptionRow *row)
{
    optionRow_ = row;
    connect(row, &OptionRow::chosen, this, [this](int option) { chooseOption(option); });
    connect(row, &OptionRow::pauseAsked, this, &ExerciseForm::pauseFromOptions);
}

void ExerciseForm::useAnswerRows(AnswerRows *rows)
{
    answerRows_ = rows;
    connect(rows, &AnswerRows::chosen, this, &ExerciseForm::chooseRow);
    connect(rows, &AnswerRows::pauseAsked, this, [this] {
        if (answerRows_->choosable() && !answerTimeRunning() && state_.QuestionNumber <= state_.SeriesLength)
            pauseSeries(true);
    });
}

void ExerciseForm::chooseRow(int row)
{
    // While a correction is on show or the form is paused, the rows answer
    // nothing: no item is counted or queued twice.
    if (!answerRows_->choosable() || answerTimeRunning() || bar_->isVisible() || row < 1 || row > answerRows_->count())
        return;
    answerRows_->setChoosable(false);
    chooseOption(row);
}

void ExerciseForm::pauseFromOptions()
{
    if (state_.QuestionNumber > state_.SeriesLength || isWorksheet(state_.RunMode) || bar_->isVisible())
        return;
    optionRow_->setEnabled(false);
    pauseSeries(true);
}

void ExerciseForm::mousePressEvent(QMouseEvent *e)
{
    if (optionRow_ && e->button() == Qt::RightButton) {
        pauseFromOptions();
        return;
    }
    QDialog::mousePressEvent(e);
}

void ExerciseForm::keyPressEvent(QKeyEvent *e)
{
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
        if (e->key() == Qt::Key_Escape && !answerTimeRunning() && state_.QuestionNumber <= state_.SeriesLength) {
            pauseSeries(true);
            return;
        }
    }
    if (e->key() == Qt::Key_Space && answerTimeRunning()) {
        tickCount_ = 20000; // the wait ends at the next tick
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // The form's cancel button: in worksheet mode "Till menyn", else
        // Leave, but only where the summary bar shows it. While an answer is
        // on show Escape does nothing: it never throws a series away.
        if (SkrivutHelaPanelen && isWorksheet(state_.RunMode))
            SkrivutHelaPanelen->SkrivutAvbryt1Button->click();
        else
            bar_->pressKey(e);
        return;
    }
    QDialog::keyPressEvent(e);
}

void ExerciseForm::writePendingHeader(worksheets::Choice)
{
    worksheets::writeExerciseHeader(state_.Worksheet, state_.WorksheetTitle, state_.WorksheetInstruction);
}

int ExerciseForm::itemsInFile() const
{
    return state_.ItemCounts[state_.DataFileIndex];
}

worksheets::SheetItem ExerciseForm::currentSheetItem()
{
    SeriesCore &series = core();
    if (!series.hasItem())
        return {};
    return {series.shownFile(), series.itemNumber()};
}

void ExerciseForm::offerAnswerBox(QWidget *box)
{
    answerBox_ = box;
    box->setEnabled(true);
    box->show();
    if (firstItem_)
        firstItem_ = false;
    else
        box->setFocus();
}

void ExerciseForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (answerBox_ && answerBox_->isVisible() && answerBox_->isEnabled())
        answerBox_->setFocus();
    // A borderless window is given the keyboard by some window managers only
    // when it asks, and by none when there is no window manager; a pupil
    // types the answer at once.
    activateWindow();
}

void ExerciseForm::Inled()
{
    // The squares: a column at the right edge.
    const int asterHeight = H / 48 * 43;
    const int asterWidth = std::max(TAster::squareSize(), asterHeight / 10 - M / 5);
    Aster1->setGeometry(W - asterWidth - M / 2, M, asterWidth, asterHeight);

    const int barHeight = H / 48 * 4;
    bar_->layOutEvenly(QRect(M, H - barHeight - M / 5, W / 64 * 58, barHeight), M);
    BildPanelen->setGeometry(M, H / 48 * 10 - M / 2, W / 64 * 58, H / 48 * 35 + M / 2);
    Image1->setGeometry(0, 0, W / 64 * 58, H / 48 * 35);
    praise_.panel->setGeometry(M, H - barHeight - H / 48 * 5 - M / 5, BildPanelen->width(), H / 48 * 5);

    // The heading box across the top, clear of the squares; the counters and
    // the worksheet box beside it.
    heading_.place(QRect(M, M, W / 64 * 40, H / 48 * 8));
    const int sideLeft = heading_.outer->geometry().right() + M;
    const QRect side(sideLeft, M, Aster1->x() - sideLeft - M, heading_.outer->height());
    counters_->layOut(side, M, true);
    worksheetBox_.panel->setGeometry(side);
}

void ExerciseForm::layOutHeadingRow(int headingTop, int right)
{
    heading_.place(QRect(M, headingTop, W / 64 * 40, H / 48 * 8));
    const QRect head = heading_.outer->geometry();
    const int sideLeft = head.right() + M;
    const QRect side(sideLeft, head.y(), right - sideLeft, head.height());
    counters_->layOut(side, M, false);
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
    BildPanelen->setGeometry(r);
    Image1->setGeometry(0, 0, r.width(), r.height());
}

void ExerciseForm::showSquares(bool shown) { Aster1->setVisible(shown); }

void ExerciseForm::nameRewardPicture(const QString &name) { Image1->setObjectName(name); }

int ExerciseForm::itemRight() const { return Aster1->x() - M; }

QRect ExerciseForm::headingRect() const { return heading_.outer->geometry(); }

void ExerciseForm::placeHeading(const QRect &outerRect) { heading_.place(outerRect); }

void ExerciseForm::setHeadingColour(const QColor &c) { heading_.inner->setColour(c); }

QRect ExerciseForm::instructionRect() const { return InstruktionsLabel->geometry(); }

QFont ExerciseForm::instructionFont() const { return InstruktionsLabel->font(); }

void ExerciseForm::setInstruction(const QString &text)
{
    InstruktionsLabel->setText(text);
    InstruktionsLabel->adjustSize();
}

void ExerciseForm::showInstruction(bool shown) { InstruktionsLabel->setVisible(shown); }

void ExerciseForm::wrapInstruction(int width)
{
    InstruktionsLabel->setWordWrap(true);
    InstruktionsLabel->setFixedWidth(width);
    InstruktionsLabel->adjustSize();
}

void ExerciseForm::moveInstruction(const QPoint &topLeft) { InstruktionsLabel->move(topLeft); }

void ExerciseForm::fitInstruction() { InstruktionsLabel->adjustSize(); }

QRect ExerciseForm::summaryBarRect() const { return bar_->geometry(); }

bool ExerciseForm::summaryBarShown() const { return bar_->isVisible(); }

void ExerciseForm::offerCorrectErrors(bool offered) { bar_->button(0)->setEnabled(offered); }

void ExerciseForm::enableTableButton(bool enabled) { bar_->button(2)->setEnabled(enabled); }

void ExerciseForm::focusContinueButton() { bar_->button(1)->setFocus(); }

int ExerciseForm::praiseTop() const { return praise_.panel->y(); }

bool ExerciseForm::takeFirstItem()
{
    const bool first = firstItem_;
    firstItem_ = false;
    return first;
}

void ExerciseForm::RitaOverskriften(const QString &t1, const QString &t2, const QString &t3)
{
    heading_.draw(t1, t2, t3, M);
}

void ExerciseForm::RitaUtskriftOverskriftRuta(bool show)
{
    worksheetBox_.draw(show, worksheetBox_.panel->geometry());
}

void ExerciseForm::RitaLovord(const QString &w1, const QString &w2, const QString &w3)
{
    praise_.show({w1, w2, w3}, M);
}

void ExerciseForm::TestOverSkrift()
{
    const RunMode m = state_.RunMode;
    if (isDiagnosisSeries(m))
        counters_->showTitle(isTest(m) ? QStringLiteral("Diagnosis: Test")
                                       : (m == RunMode::FirstPractice ? QStringLiteral("Practise 1") : QStringLiteral("Practise 2")));
    else
        counters_->hideTitle();
}

void ExerciseForm::NyStartaAster(bool show)
{
    if (!show || !squares_) {
        Aster1->hide();
        return;
    }
    counters_->hide();
    Aster1->setRutNummer(0);
    Aster1->setMaxAntalRutor(state_.SeriesLength);
    Aster1->setStarta(true);
    Aster1->setVisa(true);
    Aster1->show();
    Aster1->update();
}

void ExerciseForm::UppDateraDiagnosResultatet() { UppDateraDiagnosResultatet(state_.QuestionNumber); }

void ExerciseForm::UppDateraDiagnosResultatet(int questionNumber)
{
    counters_->show();
    counters_->setValues(QStringLiteral("%1/%2").arg(questionNumber).arg(kDiagnosisQuestionCount), QString::number(state_.CorrectCount));
}

void ExerciseForm::advanceSquare(bool wrong)
{
    Aster1->setRutNummer(Aster1->RutNummer() >= Aster1->MaxAntalRutor() ? 0 : Aster1->RutNummer() + 1);
    if (wrong)
        Aster1->setRatt(false);
    Aster1->setVisa(true);
    Aster1->update();
}

void ExerciseForm::setSummaryCaptions(bool swedish)
{
    bar_->button(0)->setText(swedish ? QStringLiteral("&Rätta felen") : QStringLiteral("Correct &errors"));
    bar_->button(1)->setText(swedish ? QStringLiteral("&Fortsätta") : QStringLiteral("&Continue"));
    bar_->button(2)->setText(swedish ? QStringLiteral("&Avbryt") : QStringLiteral("&Leave"));
    bar_->button(3)->setText(swedish ? QStringLiteral("&Inställningar") : QStringLiteral("&Settings"));
    if (tableBar_)
        useTableButton();
}

void ExerciseForm::showEnding(const Ending &e)
{
    BildPanelen->setVisible(e.picturePanel);
    if (e.picture > 0) {
        const QString file = QStringLiteral("BRL%1.BMP").arg(e.picture, 3, 10, QLatin1Char('0'));
        QString path = files::findPath(state_.ProgramFolder, {QStringLiteral("BILD"), file});
        if (path.isEmpty())
            path = files::findPath(state_.DataFolder, {QStringLiteral("BILD"), file});
        const QImage img = services::loadPicture(path);
        if (img.isNull()) {
            Image1->hide();
        } else {
            // Scaled to its panel, keeping its proportions.
            Image1->setPixmap(QPixmap::fromImage(img.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            Image1->show();
        }
        BildTextPanel->setText(e.caption);
        BildTextPanel->resize(services::textWidth(BildTextPanel->font(), e.caption) + 2 * M, BildTextPanel->sizeHint().height() + M / 2);
        BildTextPanel->move(0, 0);
        BildTextPanel->show();
        BildTextPanel->raise();
    } else {
        Image1->hide();
        BildTextPanel->hide();
    }
    if (!e.praise.isEmpty())
        RitaLovord(e.praise.value(0), e.praise.value(1), e.praise.value(2));
    else
        praise_.panel->hide();
    BildPanelen->raise();
    praise_.panel->raise();
    bar_->raise();
}

void ExerciseForm::hideEnding()
{
    BildPanelen->hide();
    BildTextPanel->hide();
    praise_.panel->hide();
}

} // namespace engines
