#include "engines/ExerciseForm.h"

#include "core/ProgramState.h"
#include "controls/AnswerRows.h"
#include "controls/FormBoxes.h"
#include "controls/Look.h"
#include "controls/OptionRow.h"
#include "controls/TAster.h"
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

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, int px)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(arialPixels(px, true));
    b->setAutoDefault(false);
    return b;
}

QFrame *makePanel(QWidget *parent, const char *name, const QColor &colour)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    paintBackground(f, colour);
    return f;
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
    OverskriftYtterShape = heading_.outer;
    OverskriftInnerShape = heading_.inner;
    Overs1Label = heading_.line1;
    Overs2Label = heading_.line2;
    Overs3Label = heading_.line3;
    InstruktionsLabel = makeLabel(Stage, "InstruktionsLabel", arialPixels(platform::scaled(17, state_.ScalePercent), true), kGreen);

    Aster1 = new TAster(Stage);
    Aster1->setAsterColor(palette().color(QPalette::Button));

    Panel1 = makePanel(Stage, "Panel1", kNavy);
    Button1 = makeButton(Panel1, "Button1", QStringLiteral("Correct &errors"), platform::scaled(17, state_.ScalePercent));
    Button2 = makeButton(Panel1, "Button2", QStringLiteral("&Continue"), platform::scaled(17, state_.ScalePercent));
    Button3 = makeButton(Panel1, "Button3", QStringLiteral("&Leave"), platform::scaled(17, state_.ScalePercent));
    Button4 = makeButton(Panel1, "Button4", QStringLiteral("&Settings"), platform::scaled(17, state_.ScalePercent));
    // The summary bar's buttons answer Enter when they have the focus: the
    // form gives it to "Correct errors" or "Continue", so a pupil just presses Enter.
    for (QPushButton *b : {Button1, Button2, Button3, Button4})
        b->setAutoDefault(true);
    // The focused button is the one Enter presses: a pupil must see which it
    // is at a glance, at every screen size, on the navy bar.
    const int ring = std::max(3, platform::scaled(3, state_.ScalePercent));
    Panel1->setStyleSheet(barButtonStyle(ring));
    Panel1->hide();

    praise_ = PraiseBox::create(Stage);
    LovordPanel = praise_.panel;
    LovordYttershape = praise_.outer;
    lovordinnershape = praise_.inner;
    LovordLabel1 = praise_.label;

    const PicturePanel picture = PicturePanel::create(Stage);
    BildPanelen = picture.panel;
    Image1 = picture.image;
    BildTextPanel = makeLabel(BildPanelen, "BildTextPanel", arialPixels(platform::scaled(15, state_.ScalePercent), true), kNavy);
    BildTextPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    BildTextPanel->setAlignment(Qt::AlignCenter);
    paintBackground(BildTextPanel, Qt::white);

    DiagPanel1 = makePanel(Stage, "DiagPanel1", palette().color(QPalette::Button));
    DiagPanel2 = makePanel(DiagPanel1, "DiagPanel2", kGreen);
    DiagLabel1 = makeLabel(DiagPanel2, "DiagLabel1", arialPixels(platform::scaled(16, state_.ScalePercent), true), Qt::white);
    DiagLabel1->setAlignment(Qt::AlignCenter);
    DiagLabel2 = makeLabel(DiagPanel1, "DiagLabel2", arialPixels(platform::scaled(15, state_.ScalePercent), true), kGreen);
    DiagLabel2->setText(QStringLiteral("Question"));
    DiagLabel3 = makeLabel(DiagPanel1, "DiagLabel3", arialPixels(platform::scaled(18, state_.ScalePercent), true), kNavy);
    DiagLabel4 = makeLabel(DiagPanel1, "DiagLabel4", arialPixels(platform::scaled(15, state_.ScalePercent), true), kGreen);
    DiagLabel4->setText(QStringLiteral("Correct"));
    DiagLabel5 = makeLabel(DiagPanel1, "DiagLabel5", arialPixels(platform::scaled(18, state_.ScalePercent), true), kNavy);
    for (QLabel *l : {DiagLabel2, DiagLabel3, DiagLabel4, DiagLabel5}) {
        l->setAlignment(Qt::AlignCenter);
        paintBackground(l, kYellow);
    }
    DiagPanel1->hide();

    worksheetBox_ = WorksheetBox::create(Stage);
    SkrivutOverskriftPanel = worksheetBox_.panel;
    SkrivutOverskriftLabel = worksheetBox_.label;

    Timer1.setInterval(100);
    Timer2.setInterval(100);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer2.setObjectName(QStringLiteral("Timer2"));

    connect(Button1, &QPushButton::clicked, this, &ExerciseForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &ExerciseForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &ExerciseForm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &ExerciseForm::Button4Click);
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

bool ExerciseForm::typeSharpS(QLineEdit *box, QKeyEvent *k)
{
    const auto mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
    if (k->key() != Qt::Key_S || (mods != Qt::ControlModifier && mods != Qt::AltModifier))
        return false;
    // Typed in as any letter is, so undo takes it back; what the pupil
    // copied stays on the clipboard.
    box->insert(QStringLiteral("ß"));
    return true;
}

bool ExerciseForm::answerBoxKey(QLineEdit *box, QKeyEvent *k, const std::function<void()> &judge)
{
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        judge();
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        if (state_.QuestionNumber <= state_.SeriesLength)
            pauseSeries(isLearning(state_.RunMode));
        return true;
    }
    return typeSharpS(box, k);
}

void ExerciseForm::startOpening(bool swedishCaptions, bool keepChoosingByHand)
{
    Inled();
    state_.CorrectionMode = false;
    Panel1->hide();
    setSummaryCaptions(swedishCaptions);
    core().start();

    const RunMode mode = state_.RunMode;
    InstruktionsLabel->setText(state_.InstructionText);
    OverskriftInnerShape->setColour(isWorksheet(mode) ? kMaroon : (isTest(mode) ? kGreen : kNavy));
    RitaOverskriften(state_.HeadingLines[1], state_.HeadingLines[2], state_.HeadingLines[3]);
    InstruktionsLabel->adjustSize();
    InstruktionsLabel->move(OverskriftYtterShape->x(),
                            OverskriftYtterShape->geometry().bottom() + InstruktionsLabel->height() / 2);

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
        DiagPanel1->hide();
    }
    if (mode == RunMode::Practice) {
        NyStartaAster(true);
        DiagPanel1->hide();
    }
    if (isDiagnosisSeries(mode)) {
        Aster1->hide();
        TestOverSkrift();
        UppDateraDiagnosResultatet();
    }
}

void ExerciseForm::NyPost()
{
    Button1->setEnabled(false);
    Panel1->hide();
    Timer1.stop();
    Timer2.stop();
    if (!presentItem()) {
        // No item of the file can be shown (the series has said why): as if
        // the pupil left at once, after the form has opened.
        QTimer::singleShot(0, this, [this] { leave(); });
        return;
    }
    state_.TickCount = 0;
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
        state_.TickCount = 0;
        Timer1.start();
        setFocus();
    } else if (o.endSeriesNow) {
        Avslutning();
    } else if (o.showAnswerThenEnd) {
        Timer1.stop();
        state_.TickCount = 0;
        Timer2.start();
        setFocus();
    }
}

void ExerciseForm::Timer1Timer()
{
    if (++state_.TickCount < answerSeconds() * 10)
        return;
    Timer1.stop();
    NyPost();
    if (core().hasItem())
        resumeAnswering(true);
}

void ExerciseForm::Timer2Timer()
{
    if (++state_.TickCount < answerSeconds() * 10)
        return;
    Timer1.stop();
    Timer2.stop();
    Panel1->show();
    Avslutning();
}

void ExerciseForm::pauseSeries(bool focusBar)
{
    Timer1.stop();
    Panel1->show();
    Panel1->raise();
    // Correcting errors is practice: a test never replays its items.
    const bool queued = isLearning(state_.RunMode) && core().errorsQueued();
    Button1->setEnabled(queued);
    if (focusBar)
        (queued ? Button1 : Button2)->setFocus();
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
    Panel1->show();
    Panel1->raise();
    if (isLearning(state_.RunMode)) {
        Button1->setEnabled(e.correctErrorsOffered);
        (e.correctErrorsOffered ? Button1 : Button2)->setFocus();
    } else {
        Button2->setFocus();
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
    Panel1->hide();
    Button4->setEnabled(true);
    if (DiagPanel1->isVisible())
        Aster1->hide();
    NyPost();
    if (core().hasItem())
        resumeAnswering(true);
}

void ExerciseForm::Button2Click()
{
    Panel1->hide();
    BildTextPanel->hide();
    LovordPanel->hide();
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
    Button3->setText(QStringLiteral("&Table"));
    Button4->setText(QStringLiteral("&Leave"));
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
        Panel1->hide();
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
    if (!answerRows_->choosable() || answerTimeRunning() || Panel1->isVisible() || row < 1 || row > answerRows_->count())
        return;
    answerRows_->setChoosable(false);
    chooseOption(row);
}

void ExerciseForm::pauseFromOptions()
{
    if (state_.QuestionNumber > state_.SeriesLength || isWorksheet(state_.RunMode) || Panel1->isVisible())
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
    if (optionRow_ && !Panel1->isVisible()) {
        if (const int option = optionRow_->optionForKey(e); option && optionRow_->isEnabled()) {
            chooseOption(option);
            return;
        }
        if (e->key() == Qt::Key_Escape && !answerTimeRunning()) {
            pauseFromOptions();
            return;
        }
    }
    if (answerRows_ && !Panel1->isVisible()) {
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
        state_.TickCount = 20000; // the wait ends at the next tick
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // The form's cancel button: in worksheet mode "Till menyn", else
        // Leave, but only where the summary bar shows it. While an answer is
        // on show Escape does nothing: it never throws a series away.
        if (SkrivutHelaPanelen && isWorksheet(state_.RunMode))
            SkrivutHelaPanelen->SkrivutAvbryt1Button->click();
        else if (Panel1->isVisible())
            leaveButton()->click();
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
    Panel1->setGeometry(M, H - barHeight - M / 5, W / 64 * 58, barHeight);
    const int bw = (Panel1->width() - 5 * M) / 4;
    int x = M;
    for (QPushButton *b : {Button1, Button2, Button3, Button4}) {
        b->setGeometry(x, M / 2, bw, barHeight - M);
        x += bw + M;
    }
    BildPanelen->setGeometry(M, H / 48 * 10 - M / 2, W / 64 * 58, H / 48 * 35 + M / 2);
    Image1->setGeometry(0, 0, W / 64 * 58, H / 48 * 35);
    LovordPanel->setGeometry(M, H - barHeight - H / 48 * 5 - M / 5, BildPanelen->width(), H / 48 * 5);

    // The heading box across the top, clear of the squares; the counters and
    // the worksheet box beside it.
    const int headingWidth = W / 64 * 40;
    heading_.place(QRect(M, M, headingWidth, H / 48 * 8));
    const int sideLeft = OverskriftYtterShape->geometry().right() + M;
    const int sideWidth = Aster1->x() - sideLeft - M;
    DiagPanel1->setGeometry(sideLeft, M, sideWidth, OverskriftYtterShape->height());
    const int half = (sideWidth - 3 * M) / 2;
    DiagPanel2->setGeometry(0, 0, sideWidth, DiagPanel1->height() / 3);
    DiagLabel1->setGeometry(0, 0, sideWidth, DiagPanel2->height());
    const int rowTop = DiagPanel2->height() + M / 2;
    const int rowHeight = (DiagPanel1->height() - rowTop) / 2;
    DiagLabel2->setGeometry(M, rowTop, half, rowHeight);
    DiagLabel3->setGeometry(M, rowTop + rowHeight, half, rowHeight);
    DiagLabel4->setGeometry(2 * M + half, rowTop, half, rowHeight);
    DiagLabel5->setGeometry(2 * M + half, rowTop + rowHeight, half, rowHeight);
    SkrivutOverskriftPanel->setGeometry(sideLeft, M, sideWidth, OverskriftYtterShape->height());
}

void ExerciseForm::RitaOverskriften(const QString &t1, const QString &t2, const QString &t3)
{
    heading_.draw(t1, t2, t3, M);
}

void ExerciseForm::RitaUtskriftOverskriftRuta(bool show)
{
    worksheetBox_.draw(show, SkrivutOverskriftPanel->geometry());
}

void ExerciseForm::RitaLovord(const QString &w1, const QString &w2, const QString &w3)
{
    praise_.show({w1, w2, w3}, M);
}

void ExerciseForm::TestOverSkrift()
{
    const RunMode m = state_.RunMode;
    DiagPanel2->setVisible(isDiagnosisSeries(m));
    if (isDiagnosisSeries(m))
        DiagLabel1->setText(isTest(m) ? QStringLiteral("Diagnosis: Test")
                                      : (m == RunMode::FirstPractice ? QStringLiteral("Practise 1") : QStringLiteral("Practise 2")));
}

void ExerciseForm::NyStartaAster(bool show)
{
    if (!show || !squares_) {
        Aster1->hide();
        return;
    }
    DiagPanel1->hide();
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
    DiagPanel1->show();
    DiagLabel3->setText(QStringLiteral("%1/%2").arg(questionNumber).arg(kDiagnosisQuestionCount));
    DiagLabel5->setText(QString::number(state_.CorrectCount));
    DiagLabel3->repaint();
    DiagLabel5->repaint();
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
    Button1->setText(swedish ? QStringLiteral("&Rätta felen") : QStringLiteral("Correct &errors"));
    Button2->setText(swedish ? QStringLiteral("&Fortsätta") : QStringLiteral("&Continue"));
    Button3->setText(swedish ? QStringLiteral("&Avbryt") : QStringLiteral("&Leave"));
    Button4->setText(swedish ? QStringLiteral("&Inställningar") : QStringLiteral("&Settings"));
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
        LovordPanel->hide();
    BildPanelen->raise();
    LovordPanel->raise();
    Panel1->raise();
}

void ExerciseForm::hideEnding()
{
    BildPanelen->hide();
    BildTextPanel->hide();
    LovordPanel->hide();
}

} // namespace engines
