#include "engines/TSkrivinf.h"
#include "engines/Shell.h"

#include "core/ProgramState.h"
#include "controls/Look.h"
#include "controls/TAster.h"
#include "diagnosis/DiagnosisRules.h"
#include "engines/FillInRules.h"
#include "platform/FormScaling.h"
#include "platform/Screen.h"
#include "services/AnswerChecking.h"
#include "services/TextLayout.h"
#include "worksheets/TUtskrift.h"
#include "worksheets/WorksheetItems.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace engines {

using namespace look;

namespace {

constexpr int kSentenceLabels = 11; // Label3 .. Label13

QLabel *makeLabel(QWidget *parent, const QString &name, const QFont &font, const QColor &colour)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(font);
    setTextColour(l, colour);
    l->hide();
    return l;
}

// The lamp button's glyph: a light bulb.
QPixmap lampGlyph(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(80, 80, 80), 1));
    p.setBrush(QColor(255, 230, 60));
    p.drawEllipse(QRectF(size * 0.18, size * 0.04, size * 0.64, size * 0.62));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(size * 0.36, size * 0.66, size * 0.28, size * 0.26));
    return pm;
}

} // namespace

TSkrivinf::TSkrivinf(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent),
      series_(state, diagnosis::GeProgramtal(state.CurrentDataFile)),
      program_(diagnosis::GeProgramtal(state.CurrentDataFile))
{
    setObjectName(QStringLiteral("Skrivinf"));
    const QFont sentenceFont = arialPixels(platform::scaled(19, state_.ScalePercent), true);
    for (int i = 0; i < kSentenceLabels; ++i)
        sentence_.push_back(makeLabel(Stage, QStringLiteral("Label%1").arg(i + 3), sentenceFont, kNavy));
    Label14 = makeLabel(Stage, QStringLiteral("Label14"), sentenceFont, kMaroon);
    Label15 = makeLabel(Stage, QStringLiteral("Label15"), sentenceFont, kMaroon);
    Label16 = makeLabel(Stage, QStringLiteral("Label16"), sentenceFont, kGreen);
    Label17 = makeLabel(Stage, QStringLiteral("Label17"), arialPixels(platform::scaled(17, state_.ScalePercent), true), kGreen);
    for (int i = 0; i < 2; ++i)
        worksheetPreview_[i] = makeLabel(Stage, QStringLiteral("WorksheetLine%1").arg(i + 1), sentenceFont, kBlue);
    lineHeight_ = QFontMetrics(sentenceFont).height();

    for (int i = 1; i <= 2; ++i) {
        auto *e = new QLineEdit(Stage);
        e->setObjectName(QStringLiteral("Edit%1").arg(i));
        e->setFrame(false);
        e->setFont(sentenceFont);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, palette().color(QPalette::Button));
        pal.setColor(QPalette::Text, kGreen);
        e->setPalette(pal);
        // Borderless in the face colour, with a line to write on, so that a
        // pupil sees where the answer goes.
        e->setStyleSheet(QStringLiteral("QLineEdit { border: none; border-bottom: 2px solid #000080; background: transparent; color: #008000; }"));
        e->installEventFilter(this);
        e->hide();
        (i == 1 ? Edit1 : Edit2) = e;
    }
    connect(Edit1, &QLineEdit::textChanged, this, [this] { if (lampOn_ && activeBox_ == 1) recolourLamp(); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { if (lampOn_ && activeBox_ == 2) recolourLamp(); });

    const int buttonPx = platform::scaled(16, state_.ScalePercent);
    lampknapp = new QPushButton(Stage);
    lampknapp->setIcon(QIcon(lampGlyph(platform::scaled(22, state_.ScalePercent))));
    lampknapp->setIconSize(QSize(platform::scaled(22, state_.ScalePercent), platform::scaled(22, state_.ScalePercent)));
    lampknapp->setObjectName(QStringLiteral("lampknapp"));
    lampknapp->setToolTip(QStringLiteral("Show if letter is wrong."));
    regelknapp = new QPushButton(QStringLiteral("&Rules"), Stage);
    regelknapp->setObjectName(QStringLiteral("regelknapp"));
    bitbtn2 = new QPushButton(QStringLiteral("&Help"), Stage);
    bitbtn2->setObjectName(QStringLiteral("bitbtn2"));
    for (QPushButton *b : {lampknapp, regelknapp, bitbtn2}) {
        b->setFont(arialPixels(buttonPx, true));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus); // the focus stays in the sentence
        b->hide();
    }
    LampShape = new RoundedBox(Stage, kLime, true);
    LampShape->setObjectName(QStringLiteral("LampShape"));
    LampShape->setToolTip(QStringLiteral("Click here for disappearing"));
    LampShape->installEventFilter(this);
    LampShape->hide();

    connect(lampknapp, &QPushButton::clicked, this, &TSkrivinf::LampknappClick);
    connect(regelknapp, &QPushButton::clicked, this, &TSkrivinf::regelknappClick);
    connect(bitbtn2, &QPushButton::clicked, this, &TSkrivinf::BitBtn2Click);
    connect(Button1, &QPushButton::clicked, this, &TSkrivinf::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TSkrivinf::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TSkrivinf::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TSkrivinf::Button4Click);
    connect(&Timer1, &QTimer::timeout, this, &TSkrivinf::Timer1Timer);
    connect(&Timer2, &QTimer::timeout, this, &TSkrivinf::Timer2Timer);

    if (isWorksheet(state_.RunMode)) {
        SkrivutHelaPanelen = new worksheets::WorksheetPanel(state_, TUtskrift::create(state_), *this, Stage);
        SkrivutHelaPanelen->setArrowKeysStepCount(true);
    }
    FormCreate();
}

diagnosis::ProtocolView *TSkrivinf::protocol() const
{
    return engines::shell() ? engines::shell()->protocol() : nullptr;
}

void TSkrivinf::FormCreate()
{
    Inled();
    state_.CorrectionMode = false;
    lampOn_ = false;
    firstItem_ = true;
    Panel1->hide();
    nolla_labeller();
    state_.ProgramNumber = static_cast<std::uint16_t>(program_);
    const RunMode mode = state_.RunMode;
    regelknapp->setVisible(mode == RunMode::Practice && offersRulesButton(program_));
    const bool swedish = usesSwedishCaptions(program_);
    setSummaryCaptions(swedish);
    if (swedish)
        regelknapp->setText(QStringLiteral("&Regler"));
    lampAllowed_ = offersLamp(program_);
    lampknapp->setVisible(lampAllowed_ && isLearning(mode));
    series_.start();
    LampShape->hide();

    InstruktionsLabel->setText(state_.InstructionText);
    OverskriftInnerShape->setColour(isWorksheet(mode) ? kMaroon : (isTest(mode) ? kGreen : kNavy));
    RitaOverskriften(state_.HeadingLines[1], state_.HeadingLines[2], state_.HeadingLines[3]);
    InstruktionsLabel->adjustSize();
    InstruktionsLabel->move(OverskriftYtterShape->x(),
                            OverskriftYtterShape->geometry().bottom() + InstruktionsLabel->height() / 2);
    sentenceLeft_ = InstruktionsLabel->x();

    QStringList heading;
    for (int i = 1; i <= 3; ++i)
        heading << state_.HeadingLines[i];
    state_.WorksheetTitle = heading.join(QLatin1Char(' ')).left(80);

    RitaUtskriftOverskriftRuta(isWorksheet(mode));
    if (isWorksheet(mode)) {
        if (state_.WorksheetInstruction.isEmpty())
            state_.WorksheetInstruction = QStringLiteral("Translate.");
        SkrivutHelaPanelen->layOut();
        SkrivutHelaPanelen->startWorksheet(true);
        SkrivutHelaPanelen->show();
        Panel1->hide();
        Aster1->hide();
        DiagPanel1->hide();
    } else if (SkrivutHelaPanelen) {
        SkrivutHelaPanelen->hide();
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
    // The button row under the sentence.
    const int rowTop = InstruktionsLabel->geometry().bottom() + 8 * lineHeight_;
    const int bh = platform::scaled(30, state_.ScalePercent);
    lampknapp->setGeometry(sentenceLeft_, rowTop, bh + M, bh);
    regelknapp->setGeometry(lampknapp->geometry().right() + M, rowTop, platform::scaled(90, state_.ScalePercent), bh);
    bitbtn2->setGeometry((!regelknapp->isHidden() ? regelknapp->geometry().right() + M : lampknapp->geometry().right() + M / 2),
                         rowTop, platform::scaled(90, state_.ScalePercent), bh);
    bitbtn2->setText(QStringLiteral("&Help"));
    Label16->move(sentenceLeft_, rowTop + bh + lineHeight_);
    Label17->move(sentenceLeft_, Label16->y() + 3 * lineHeight_ / 2);
    NyPost();
}

void TSkrivinf::nolla_labeller()
{
    for (QLabel *l : sentence_) {
        l->hide();
        l->clear();
    }
    for (QLabel *l : {Label14, Label15, Label16, Label17, worksheetPreview_[0], worksheetPreview_[1]}) {
        l->hide();
        l->clear();
    }
    for (QLineEdit *e : {Edit1, Edit2}) {
        e->hide();
        e->clear();
    }
    Edit1->setEnabled(false);
    bitbtn2->hide();
    bitbtn2->setEnabled(false);
    activeBox_ = 1;
    sentenceUsed_ = 0;
    afterGap_[0] = afterGap_[1] = nullptr;
}

int TSkrivinf::layOutLine(const QString &text, int top, bool answerLine, bool oneLineModel, int &gapIndex)
{
    const FillInItem &item = series_.item();
    int x = sentenceLeft_;
    QString piece;
    auto flush = [&](bool marked) {
        if (piece.isEmpty() || sentenceUsed_ >= sentence_.size())
            return;
        QLabel *l = sentence_[sentenceUsed_++];
        l->setText(piece);
        const QColor c = answerLine ? kNavy : (marked ? kGreen : (oneLineModel ? kNavy : kBlue));
        setTextColour(l, c);
        l->adjustSize();
        l->move(x, top);
        l->show();
        x += l->width();
        if (answerLine && gapIndex > 0 && !afterGap_[gapIndex - 1])
            afterGap_[gapIndex - 1] = l;
        piece.clear();
    };
    for (const QChar c : text) {
        if (c == QLatin1Char('<')) {
            flush(false);
        } else if (c == QLatin1Char('>')) {
            if (answerLine && gapIndex >= 2) {
                piece.clear(); // only two boxes: the series never gives a line with more gaps
            } else if (answerLine) {
                // The gap: an edit box as wide as the answer and a little more.
                const int g = gapIndex++;
                QLineEdit *e = box(g + 1);
                const QString &answer = item.answers[static_cast<std::size_t>(g)];
                const int w = services::textWidth(e->font(), answer) + services::textWidth(e->font(), QStringLiteral("ww"));
                e->setGeometry(x, top, w, lineHeight_);
                e->setMaxLength(int(answer.size()) + 10);
                QLabel *shown = g == 0 ? Label14 : Label15;
                shown->move(x, top);
                x += w;
                piece.clear();
            } else {
                flush(true);
            }
        } else {
            piece += c;
        }
    }
    flush(false);
    return x;
}

void TSkrivinf::showItem()
{
    const FillInItem &item = series_.item();
    const int IB = InstruktionsLabel->geometry().bottom();
    const int L = lineHeight_;
    const int left = sentenceLeft_;
    // Break at the design width, measured in the design font.
    const int right = left + (platform::scaled(500, state_.ScalePercent) - left) * 100 / std::max<int>(1, state_.ScalePercent);
    int dummy = 0;
    if (item.layout == 2) {
        services::dela_mening(state_, left, right, 2, item.modelLine);
        const QString m1 = state_.SentenceLines[1], m2 = state_.SentenceLines[2];
        const int marks = int(item.modelLine.count(QLatin1Char('<')));
        if (m2.isEmpty()) {
            layOutLine(m1, IB + 2 * L, false, marks == 0, dummy);
        } else {
            const int top1 = InstruktionsLabel->y() + 2 * InstruktionsLabel->height();
            const int top2 = marks == 1 && m1.contains(QLatin1Char('<')) ? IB + 2 * L : top1 + 4 * L / 3;
            layOutLine(m1, top1, false, false, dummy);
            layOutLine(m2, top2, false, false, dummy);
        }
    }
    services::dela_mening(state_, left, right, 2, item.answerLine);
    const QString a1 = state_.SentenceLines[1], a2 = state_.SentenceLines[2];
    if (isWorksheet(state_.RunMode)) {
        // A preview: the sentence with its answers in brackets.
        worksheetPreview_[0]->setText(a1);
        worksheetPreview_[1]->setText(a2);
        worksheetPreview_[0]->adjustSize();
        worksheetPreview_[1]->adjustSize();
        worksheetPreview_[0]->move(left, platform::scaled(225, state_.ScalePercent));
        worksheetPreview_[1]->move(left, platform::scaled(260, state_.ScalePercent));
        worksheetPreview_[0]->show();
        worksheetPreview_[1]->setVisible(!a2.isEmpty());
        return;
    }
    int gap = 0;
    const int top1 = IB + 4 * L;
    const int end1 = layOutLine(a1, top1, true, false, gap);
    const int gapsOnFirst = gap;
    int end2 = end1;
    if (!a2.isEmpty()) {
        const int top2 = top1 + (item.gapCount == 1 && gapsOnFirst == 1 ? 3 * L / 2 : 4 * L / 3);
        end2 = layOutLine(a2, top2, true, false, gap);
    }
    // The lamp stands at the end of the line that holds the first gap, the
    // box it judges, also when the sentence puts that gap on its second line.
    const int lampSize = L * 2 / 3;
    LampShape->setGeometry((gapsOnFirst >= 1 ? end1 : end2) + M, Edit1->y() + 3, lampSize, lampSize);
}

void TSkrivinf::NyPost()
{
    const RunMode mode = state_.RunMode;
    if (mode == RunMode::Practice && lampknapp->isVisible())
        lampknapp->setEnabled(true);
    nolla_labeller();
    Button1->setEnabled(false);
    Panel1->hide();
    if (isTest(mode))
        bitbtn2->hide();

    const FillInItem &item = series_.nextItem();
    if (!series_.hasItem()) {
        // No item of the file can be shown (the series has said why): as if
        // the pupil left at once, after the form has opened.
        QTimer::singleShot(0, this, [this] { Button3Click(); });
        return;
    }
    if (item.helps.size() >= 1) {
        Label16->setText(item.helps.value(0));
        Label16->adjustSize();
        Label17->setText(item.helps.value(1));
        Label17->adjustSize();
        bitbtn2->setVisible(isLearning(mode));
        bitbtn2->setEnabled(true);
        nextHelp_ = 1;
    } else {
        bitbtn2->hide();
        nextHelp_ = 0;
    }
    showItem();

    Timer1.stop();
    Timer2.stop();
    state_.TickCount = 0;
    if (isDiagnosisSeries(mode))
        UppDateraDiagnosResultatet();
    if (isWorksheet(mode)) {
        Edit2->setEnabled(false);
        lampknapp->hide();
        Aster1->hide();
        return;
    }
    for (int b = 1; b <= series_.item().gapCount; ++b)
        box(b)->setEnabled(true);
    // The second gap shows its line from the start; it takes typing in its turn.
    if (series_.item().gapCount == 2) {
        Edit2->show();
        Edit2->setEnabled(false);
    }
    if (isLearning(mode) && LampShape->isHidden() && lampAllowed_)
        lampknapp->show();
    Edit1->show();
    if (firstItem_)
        firstItem_ = false;
    else
        Edit1->setFocus();
    regelknapp->setEnabled(true);
    bitbtn2->setEnabled(nextHelp_ != 0);
}

void TSkrivinf::showEvent(QShowEvent *e)
{
    ExerciseForm::showEvent(e);
    if (Edit1->isVisible() && Edit1->isEnabled())
        Edit1->setFocus();
}

void TSkrivinf::showAnswer(int b, const QString &text, const QColor &colour)
{
    QLineEdit *e = box(b);
    QLabel *shown = b == 1 ? Label14 : Label15;
    shown->setText(text);
    setTextColour(shown, colour);
    shown->adjustSize();
    shown->move(e->pos());
    shown->show();
    e->hide();
    e->setEnabled(false);
    // A full stop or question mark follows the answer closely.
    if (QLabel *after = afterGap_[b - 1]; after && (after->text() == QLatin1String(".") || after->text() == QLatin1String("?"))
        && after->y() == shown->y())
        after->move(shown->geometry().right() + 5, after->y());
}

void TSkrivinf::judge(int b)
{
    const FillInItem &item = series_.item();
    QLineEdit *e = box(b);
    const QString typed = e->text();
    const bool oneGap = item.gapCount <= 1;
    if (b == 1 && state_.RunMode == RunMode::Practice && oneGap)
        lampknapp->setEnabled(false);
    if (b == 2 && isLearning(state_.RunMode))
        lampknapp->setEnabled(false);
    inFirstBox_ = b == 1;
    activeBox_ = 2;
    // The series judges; the screen shows its verdict.
    const int answered = state_.QuestionNumber;
    const Outcome o = b == 1 ? series_.judgeFirstGap(typed) : series_.judgeSecondGap(typed);
    if (o.right)
        showAnswer(b, typed, kGreen);
    else // "no article" is shown as a dash, not as nothing
        showAnswer(b, o.correctAnswer.isEmpty() ? QStringLiteral("–") : o.correctAnswer, kMaroon);
    if (!o.right) {
        regelknapp->setEnabled(false);
        bitbtn2->setEnabled(false);
    }
    if (o.advanceSquare)
        advanceSquare(o.markSquareWrong);
    if (isDiagnosisSeries(state_.RunMode))
        UppDateraDiagnosResultatet(answered);
    if (o.askSecondGap) {
        Edit1->setEnabled(false);
        Edit2->show();
        Edit2->setEnabled(true);
        Edit2->setFocus();
        return;
    }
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

void TSkrivinf::Timer1Timer()
{
    if (++state_.TickCount < state_.AnswerShowSeconds * 10)
        return;
    Timer1.stop();
    Edit2->setEnabled(false);
    NyPost();
    Edit1->show();
    Edit1->setEnabled(true);
    Edit1->setFocus();
}

void TSkrivinf::Timer2Timer()
{
    if (++state_.TickCount < state_.AnswerShowSeconds * 10)
        return;
    Timer1.stop();
    Timer2.stop();
    Panel1->show();
    Avslutning();
}

void TSkrivinf::pause(int b)
{
    Timer1.stop();
    Panel1->show();
    Panel1->raise();
    const bool focusRule = b == 1 || isLearning(state_.RunMode);
    if (series_.errorsQueued()) {
        Button1->setEnabled(true);
        if (focusRule)
            Button1->setFocus();
    } else {
        Button1->setEnabled(false);
        if (focusRule)
            Button2->setFocus();
    }
    lampOn_ = false;
    series_.setLampOn(false);
    if (b == 2)
        LampShape->hide();
    Edit1->setEnabled(false);
    Edit2->setEnabled(false);
    bitbtn2->hide();
    inFirstBox_ = b == 1;
}

void TSkrivinf::Avslutning()
{
    bitbtn2->hide();
    regelknapp->hide();
    const Ending e = series_.finish(protocol(), W);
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

void TSkrivinf::focusBox(int b)
{
    QLineEdit *e = box(b);
    e->show();
    e->setEnabled(true);
    e->setFocus();
}

void TSkrivinf::Button1Click()
{
    hideEnding();
    InstruktionsLabel->show();
    const bool correcting = isLearning(state_.RunMode) && series_.errorsQueued();
    series_.correctErrors();
    if (correcting)
        NyStartaAster(true);
    LampShape->setVisible(lampOn_ && isLearning(state_.RunMode));
    lampknapp->setVisible(!lampOn_ && lampAllowed_ && isLearning(state_.RunMode));
    Panel1->hide();
    Button4->setEnabled(true);
    if (DiagPanel1->isVisible())
        Aster1->hide();
    regelknapp->setVisible(state_.RunMode == RunMode::Practice && offersRulesButton(program_));
    NyPost();
    focusBox(1);
}

void TSkrivinf::Button2Click()
{
    Panel1->hide();
    BildTextPanel->hide();
    LovordPanel->hide();
    if (!series_.continueSeries()) {
        focusBox(inFirstBox_ ? 1 : 2);
        return;
    }
    InstruktionsLabel->show();
    BildPanelen->hide();
    LampShape->setVisible(lampOn_ && isLearning(state_.RunMode));
    lampknapp->setVisible(!lampOn_ && lampAllowed_ && isLearning(state_.RunMode));
    regelknapp->setVisible(state_.RunMode == RunMode::Practice && offersRulesButton(program_));
    if (isDiagnosisSeries(state_.RunMode))
        UppDateraDiagnosResultatet();
    if (state_.RunMode != RunMode::Practice) {
        Aster1->hide();
        TestOverSkrift();
    } else {
        NyStartaAster(true);
    }
    NyPost();
    focusBox(1);
}

void TSkrivinf::Button3Click()
{
    series_.leave(protocol());
    close();
}

void TSkrivinf::Button4Click()
{
    if (!isWorksheet(state_.RunMode) && engines::shell())
        engines::shell()->openSettings(state_, this);
    QLineEdit *e = box(inFirstBox_ ? 1 : 2);
    e->setEnabled(true);
    e->setFocus();
    if (state_.QuestionNumber <= state_.SeriesLength)
        Panel1->hide();
}

void TSkrivinf::BitBtn2Click()
{
    if (nextHelp_ == 2)
        bitbtn2->hide();
    (nextHelp_ == 1 ? Label16 : Label17)->show();
    if (series_.item().helpCount == 1)
        bitbtn2->setEnabled(false);
    else
        ++nextHelp_;
    series_.helpTaken();
    QLineEdit *e = box(activeBox_);
    if (e->isVisible() && e->isEnabled())
        e->setFocus();
}

void TSkrivinf::recolourLamp()
{
    const int b = activeBox_;
    const QString expected = series_.item().answers[static_cast<std::size_t>(b - 1)];
    LampShape->setColour(services::GreenRedTest(state_, box(b)->text(), expected) == 1 ? kLime : kRed);
}

void TSkrivinf::LampknappClick()
{
    lampknapp->hide();
    lampOn_ = !lampOn_;
    series_.setLampOn(lampOn_);
    if (lampOn_) {
        recolourLamp();
        LampShape->show();
        series_.helpTaken();
    } else {
        LampShape->hide();
    }
    focusBox(activeBox_);
}

void TSkrivinf::LampShapeMouseDown()
{
    LampShape->hide();
    lampOn_ = false;
    series_.setLampOn(false);
    if (lampAllowed_)
        lampknapp->show();
}

void TSkrivinf::regelknappClick()
{
    const int page = rulesPageOf(program_);
    if (!page)
        return;
    regelknapp->setEnabled(false);
    if (engines::shell())
        engines::shell()->openRules(state_, page, this);
    state_.ProgramNumber = static_cast<std::uint16_t>(program_);
    regelknapp->setEnabled(true);
}

bool TSkrivinf::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == LampShape && e->type() == QEvent::MouseButtonPress) {
        LampShapeMouseDown();
        return true;
    }
    if ((watched == Edit1 || watched == Edit2) && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const int b = watched == Edit1 ? 1 : 2;
        activeBox_ = b;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            judge(b);
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            pause(b);
            return true;
        }
        const auto mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
        if (k->key() == Qt::Key_S && (mods == Qt::ControlModifier || mods == Qt::AltModifier)) {
            // Typed in as any letter is, so undo takes it back; what the
            // pupil copied stays on the clipboard.
            box(b)->insert(QStringLiteral("ß"));
            return true;
        }
    }
    return ExerciseForm::eventFilter(watched, e);
}

void TSkrivinf::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Space && (Timer1.isActive() || Timer2.isActive())) {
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
            Button3->click();
        return;
    }
    ExerciseForm::keyPressEvent(e);
}

void TSkrivinf::writePendingHeader(worksheets::Choice)
{
    worksheets::writeExerciseHeader(state_.Worksheet, state_.WorksheetTitle, state_.WorksheetInstruction);
}

void TSkrivinf::writeCurrentItem(worksheets::Choice how)
{
    const QString prefix = worksheets::beginItem(state_.Worksheet);
    const WorksheetLines lines = fillInWorksheetLines(series_.item(), prefix, how == worksheets::Choice::ByComputer);
    for (int i = 0; i < lines.questions.size(); ++i)
        worksheets::addLines(state_.Worksheet, lines.questions[i], lines.answers.value(i));
}

int TSkrivinf::itemsInFile() const
{
    return state_.ItemCounts[state_.DataFileIndex];
}

} // namespace engines
