/*
 * Runs a reading-speed drill. The user picks a numbered text, sets a pace on the scroll bar and
 * presses Start, and Timer1 then erases the text from the page one word per tick. When every word
 * is gone, the time taken and a words-per-minute figure are reported. SpeedPage holds the lines
 * and their word list and paints only the words not yet erased, each at its first position. TSpeed
 * owns the page, the list of texts, the count_ figures and the timer. chooseText must fill lines_
 * before Start does anything, and the timer's interval follows the bar at any moment. Texts with
 * no words are dropped when the form is built, and if none is left the form reports this and
 * closes.
 */
#include "reading/TSpeed.h"

#include "controls/Look.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "platform/Clock.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "services/DataFiles.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace reading {

using namespace look;

namespace {

// The form and the page share this background.
const QColor kSilver{192, 192, 192};
const QColor kTeal{0, 128, 128};
// The bar's position when the form opens, inside its 1 to 900 range; the pace this gives comes
// from wordsPerMinuteAt.
constexpr int kStartPosition = 500;

} // namespace

// ---- The page ----

SpeedPage::SpeedPage(QWidget *parent) : QWidget(parent)
{
    // paintEvent fills the whole rectangle itself, so Qt does not need to clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SpeedPage::setText(const QStringList &lines)
{
    lines_ = lines;
    words_ = services::speedWords(lines);
    // A new text starts whole, and the type is fitted again to the new lines.
    erased_ = 0;
    fit();
    update();
}

void SpeedPage::setErased(int words)
{
    // The count stays within the word list: with 120 words, setErased(130) gives 120 and a
    // negative value gives 0.
    erased_ = std::clamp(words, 0, int(words_.size()));
    update();
}

void SpeedPage::resizeEvent(QResizeEvent *)
{
    fit();
}

void SpeedPage::fit()
{
    // The design's 20 pixels a line, scaled with the page; a long text or a
    // long line gets a smaller type, so that every word stays on the page.
    const int margin = std::max(4, width() / 49);
    // At least 20 rows are kept. Example: with height 768 and width 848 the margin is 17; 30 lines
    // give 31 rows, a pitch of (768 − 34) / 31 = 23, and a first try at 17 pixels.
    const int rows = std::max<int>(20, int(lines_.size()) + 1);
    pitch_ = std::max(8, (height() - 2 * margin) / rows);
    int px = pitch_ * 3 / 4;
    // The size shrinks one pixel at a time until the widest line fits. It stops at 6 pixels even
    // if the widest line still does not fit.
    for (; px > 6; --px) {
        const QFont f = arialPixels(px);
        const QFontMetrics fm(f);
        int widest = 0;
        for (const QString &l : lines_)
            widest = std::max(widest, fm.horizontalAdvance(l));
        if (widest <= width() - 2 * margin)
            break;
    }
    font_ = arialPixels(px);
}

void SpeedPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kSilver);
    p.setFont(font_);
    p.setPen(Qt::black);
    const QFontMetrics fm(font_);
    // This must be the same formula that fit uses, or the painted words would leave the fitted
    // area.
    const int margin = std::max(4, width() / 49);
    // Each word keeps its place in its line while the words before it go.
    for (int i = erased_; i < words_.size(); ++i) {
        const services::SpeedWord &w = words_[i];
        const QString &line = lines_[w.line];
        // x is the width of the line's text before the word, so the remaining words stay put as
        // earlier words are erased.
        const int x = margin + fm.horizontalAdvance(line.left(w.start));
        const int y = margin + w.line * pitch_;
        // drawText takes a baseline, so the ascent is added to the top of the row.
        p.drawText(QPoint(x, y + fm.ascent()), w.text);
    }
}

// ---- The form ----

TSpeed::TSpeed(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state)
{
    setObjectName(QStringLiteral("Speed"));
    setWindowTitle(QStringLiteral("Vistra"));
    Stage = fullScreenStage(this);
    paintBackground(this, kSilver);
    const int pc = state_.ScalePercent;
    // S converts a design size in pixels to this screen's scale.
    const auto S = [pc](int v) { return platform::scaled(v, pc); };
    const int W = Stage->width(), H = Stage->height();

    Panel3 = raisedPanel(Stage, QStringLiteral("Panel3"), kFace);
    Panel3->setGeometry(0, 0, S(176), H);
    Panel4 = raisedPanel(Panel3, QStringLiteral("Panel4"), kTeal, 2);
    Panel4->setGeometry(S(8), S(8), Panel3->width() - S(16), H - S(16));
    const QFont buttons = arialPixels(S(16), true);
    Button1 = new QPushButton(QStringLiteral("&Starta"), Panel4);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("&Avbryt"), Panel4);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton *b : {Button1, Button2}) {
        b->setFont(buttons);
        b->setAutoDefault(false);
    }
    Button1->setGeometry(S(12), S(16), Panel4->width() - S(24), S(36));
    Button2->setGeometry(S(12), S(60), Panel4->width() - S(24), S(36));

    Panel5 = raisedPanel(Panel4, QStringLiteral("Panel5"), kFace, 2);
    Panel5->setGeometry(S(8), S(116), Panel4->width() - S(16), S(118));
    Label7 = makeLabel(Panel5, QStringLiteral("Label7"), arialPixels(S(13), true), kNavy);
    Label7->setText(QStringLiteral("Beräknad läshastighet"));
    Label7->setWordWrap(true);
    Label7->setAlignment(Qt::AlignCenter);
    Label7->setGeometry(S(6), S(6), Panel5->width() - S(12), S(36));
    Label11 = makeLabel(Panel5, QStringLiteral("Label11"), arialPixels(S(18), true), kNavy);
    Label11->setAlignment(Qt::AlignCenter);
    Label11->setGeometry(S(6), S(44), Panel5->width() - S(12), S(26));
    ScrollBar1 = new QScrollBar(Qt::Horizontal, Panel5);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar1->setRange(1, 900);
    ScrollBar1->setSingleStep(10);
    ScrollBar1->setPageStep(100);
    ScrollBar1->setGeometry(S(8), S(80), Panel5->width() - S(16), S(24));
    // The connection is made before the bar's value is first set, so that setting reaches the
    // label and the timer.
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TSpeed::ScrollBar1Change);

    const QFont stats = arialPixels(S(14), true);
    Label8 = makeLabel(Panel4, QStringLiteral("Label8"), stats, kYellow);
    Label9 = makeLabel(Panel4, QStringLiteral("Label9"), stats, kYellow);
    Label10 = makeLabel(Panel4, QStringLiteral("Label10"), stats, kYellow);
    Label10->setWordWrap(true);
    Label8->setGeometry(S(12), S(252), Panel4->width() - S(24), S(20));
    Label9->setGeometry(S(12), S(276), Panel4->width() - S(24), S(20));
    Label10->setGeometry(S(12), S(300), Panel4->width() - S(24), S(40));

    PaintBox1 = new SpeedPage(Stage);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setGeometry(Panel3->width(), 0, W - Panel3->width(), H);

    // The introduction, over the page until a text is chosen.
    Panel1 = raisedPanel(Stage, QStringLiteral("Panel1"), kFace);
    Panel1->setGeometry(Panel3->width() + S(40), S(40), W - Panel3->width() - S(80), S(400));
    Panel2 = raisedPanel(Panel1, QStringLiteral("Panel2"), kPaleYellow, 2);
    Panel2->setGeometry(S(10), S(10), Panel1->width() - S(20), Panel1->height() - S(20));
    const QStringList intro{QStringLiteral("Lästräning"), QStringLiteral("Du ska nu få testa din läshastighet."),
                            QStringLiteral("Du ska läsa högt och får bara göra något"), QStringLiteral("enstaka fel."),
                            QStringLiteral("Välj en av texterna i listan.")};
    int y = S(14);
    for (int i = 0; i < intro.size(); ++i) {
        QLabel *l = makeLabel(Panel2, QStringLiteral("Label%1").arg(i + 2), arialPixels(S(i == 0 ? 28 : 17), true),
                              i == 0 ? kMaroon : kNavy);
        l->setText(intro[i]);
        l->adjustSize();
        l->move(S(20), y);
        // The spacing is larger after the title and after the fourth line than between the others.
        y += l->height() + S(i == 0 ? 14 : i == 3 ? 14 : 4);
    }
    ListBox1 = new QListWidget(Panel2);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFont(arialPixels(S(17), true));
    ListBox1->setGeometry(S(20), y + S(6), S(120), Panel2->height() - y - S(20));
    // Each item's text is its 1-based number, which is turned back into an index here.
    connect(ListBox1, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { chooseText(item->text().toInt()); });
    auto *hint = makeLabel(Panel2, QStringLiteral("Hint"), arialPixels(S(14)), kNavy);
    hint->setText(QStringLiteral("Dubbelklicka på en text eller tryck Enter.\n"
                                 "Ställ in farten och tryck Starta.\n"
                                 "Piltangenterna ändrar farten medan du läser."));
    hint->setWordWrap(true);
    hint->setGeometry(ListBox1->geometry().right() + S(16), y + S(6), Panel2->width() - ListBox1->geometry().right() - S(32), S(120));

    connect(Button1, &QPushButton::clicked, this, &TSpeed::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);
    connect(&Timer1, &QTimer::timeout, this, &TSpeed::Timer1Timer);

    // The texts; a file without one is told, and the form goes.
    texts_ = services::speedTexts(services::plainLines(state_, state_.CurrentDataFile));
    // The loop runs backwards so that removeAt does not shift entries that have not been checked
    // yet.
    for (int i = int(texts_.size()) - 1; i >= 0; --i)
        if (services::speedCount(texts_[i]).words == 0)
            texts_.removeAt(i);
    // The numbers 1 to n match texts_ by index plus one.
    for (int i = 1; i <= texts_.size(); ++i)
        ListBox1->addItem(QString::number(i));
    ListBox1->setCurrentRow(0);
    ScrollBar1->setValue(kStartPosition);
    // Called directly as well, because setValue emits no signal when the value does not change.
    ScrollBar1Change(kStartPosition);
    // Start stays off until a text has been chosen.
    Button1->setEnabled(false);
    if (texts_.isEmpty()) {
        platform::messages().information(services::fileMessage(state_, QStringLiteral("DATA"), state_.CurrentDataFile));
        // The close is queued so that it happens after construction rather than inside the
        // constructor.
        QTimer::singleShot(0, this, &QDialog::close);
    }
}

void TSpeed::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The window and the list take focus at once, so Enter and the arrow keys work without a
    // click.
    activateWindow();
    ListBox1->setFocus();
}

void TSpeed::showIntroduction()
{
    Panel1->show();
    Panel1->raise();
    ListBox1->setFocus();
}

void TSpeed::chooseText(int number)
{
    // Out-of-range numbers are ignored, and so is any choice while the eraser runs, so the text
    // cannot change mid-run.
    if (number < 1 || number > texts_.size() || Timer1.isActive())
        return;
    lines_ = texts_[number - 1];
    Panel1->hide();
    Button1->setEnabled(true);
    PaintBox1->setText(lines_);
    Statistik();
    Button1->setFocus();
}

void TSpeed::Statistik()
{
    count_ = services::speedCount(lines_);
    Label8->setText(QStringLiteral("%1 ord").arg(count_.words));
    Label9->setText(QStringLiteral("%1 bokstäver").arg(count_.letters));
    // Zero words give 0 rather than a division by zero; 120 words with 540 letters give 4.5.
    const double perWord = count_.words > 0 ? double(count_.letters) / count_.words : 0.0;
    Label10->setText(QStringLiteral("%1 bokstäver per ord").arg(perWord, 3, 'f', 1));
}

void TSpeed::ScrollBar1Change(int position)
{
    Label11->setText(QStringLiteral("%1 ord / min").arg(services::wordsPerMinuteAt(position)));
    // The pace follows the bar at once, also while the eraser runs.
    Timer1.setInterval(services::msPerWord(position));
}

void TSpeed::Button1Click()
{
    if (lines_.isEmpty())
        return;
    // The erased count is reset, so a second run with the same text starts from the full page.
    PaintBox1->setErased(0);
    Button1->setEnabled(false);
    Timer1.start(services::msPerWord(ScrollBar1->value()));
    // The steady clock is used so that changes to the wall clock do not enter the timing.
    startedAt_ = platform::steadyMs();
    ScrollBar1->setFocus(); // the arrow keys change the pace while reading
}

void TSpeed::Timer1Timer()
{
    // Each tick erases one word; the tick after the last word ends the run. So 120 words take 121
    // ticks, and the time counted includes that last interval.
    if (PaintBox1->erased() < PaintBox1->wordCount()) {
        PaintBox1->setErased(PaintBox1->erased() + 1);
        return;
    }
    Timer1.stop();
    const qint64 elapsed = platform::steadyMs() - startedAt_;
    // The time is rounded to the nearest second: 1499 ms shows 1 and 1500 ms shows 2.
    const qint64 seconds = (elapsed + 500) / 1000;
    const QString took = seconds == 1 ? QStringLiteral("1 sekund") : QStringLiteral("%1 sekunder").arg(seconds);
    platform::messages().information(QStringLiteral("Övningen är nu avslutad. Den tog ") + took
                                     + QStringLiteral(" och din läshastighet var %1 ord per minut.")
                                           .arg(services::readingPace(count_.words, elapsed)));
    Button1->setEnabled(false);
    // A text must be chosen again before the next run, because chooseText is what turns Start back
    // on.
    showIntroduction();
}

void TSpeed::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        // The timer is stopped first, so no tick arrives while the form closes.
        Timer1.stop();
        close();
        return;
    }
    // Enter chooses a text only while the introduction is up and an item is current; anything else
    // gets the dialog's own handling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && Panel1->isVisible() && ListBox1->currentItem()) {
        chooseText(ListBox1->currentItem()->text().toInt());
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace reading

// The menus open this form by its class name.
namespace reading {
namespace {

// The flag exists so that the registration runs during static initialization; each opening builds
// a fresh form.
[[maybe_unused]] const bool kRegistered = core::registerForm("TSpeed", [](ProgramState &s, QWidget *parent) {
    return new TSpeed(s, parent);
});

} // namespace
} // namespace reading
