/*
 * Shows a text from the current data file and erases it word by word from the top left at a pace
 * the pupil sets, then reports the time and the reading pace. SpeedPage holds the lines and their
 * words and paints only the words from the eraser count on. ReadingSpeedForm builds the controls,
 * lists the texts that have words, and drives the page with eraseTimer_: chooseText fills the page
 * and enables Start, startErasing starts the timer and the clock, and each tick calls
 * eraseNextWord until the words run out. The pace bar's position sets both the shown words per
 * minute and the timer interval, also while the timer runs.
 */
#include "reading/ReadingSpeedForm.h"

#include "controls/Look.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "platform/Clock.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "services/DataFiles.h"
#include "services/Numbers.h"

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

// The page and form background, also painted in full on every page repaint.
const QColor kSilver{192, 192, 192};
const QColor kTeal{0, 128, 128};
// The pace bar's position when the form opens, inside its range of 1 to 900.
constexpr int kStartPosition = 500;

} // namespace

// ---- The page ----

SpeedPage::SpeedPage(QWidget *parent) : QWidget(parent)
{
    // The page promises to paint every pixel itself, so Qt does not clear it first; paintEvent
    // must therefore fill the whole rect before drawing words.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Takes a new text and starts it unerased; the font and line pitch are refitted because they
// depend on the line count and the widest line.
void SpeedPage::setText(const QStringList &lines)
{
    lines_ = lines;
    words_ = services::speedWords(lines);
    erased_ = 0;
    fit();
    update();
}

// Sets how many words from the start are gone; out-of-range counts are clamped, so -3 gives 0 and
// a count past the end gives the word count.
void SpeedPage::setErased(int words)
{
    erased_ = std::clamp(words, 0, int(words_.size()));
    update();
}

void SpeedPage::resizeEvent(QResizeEvent *)
{
    fit();
}

// Derives the line pitch and the font size from the page size and the text.
void SpeedPage::fit()
{
    // The design's 20 pixels a line, scaled with the page; a long text or a
    // long line gets a smaller type, so that every word stays on the page.
    const int margin = std::max(4, width() / 49);
    // At least 20 rows, so a short text keeps the design's line size; a longer text gets one row
    // per line plus one spare.
    const int rows = std::max<int>(20, int(lines_.size()) + 1);
    // Example: a page 980 by 760 gives a margin of 20, and a text of 12 lines gets 20 rows, so the
    // pitch is (760 - 40) / 20 = 36 pixels, never below 8.
    pitch_ = std::max(8, (height() - 2 * margin) / rows);
    // The type starts at three quarters of the pitch (27 pixels for a pitch of 36) and shrinks one
    // pixel at a time until the widest line fits between the margins.
    int px = pitch_ * 3 / 4;
    for (; px > 6; --px) {
        const QFont f = arialPixels(px);
        const QFontMetrics fm(f);
        int widest = 0;
        for (const QString &l : lines_)
            widest = std::max(widest, fm.horizontalAdvance(l));
        if (widest <= width() - 2 * margin)
            break;
    }
    // If no size above 6 fits, the loop ends with px at 6 and that size is used anyway.
    font_ = arialPixels(px);
}

// Fills the page, then draws each word not yet erased at the place it had in the full line.
void SpeedPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kSilver);
    p.setFont(font_);
    p.setPen(Qt::black);
    const QFontMetrics fm(font_);
    const int margin = std::max(4, width() / 49);
    // Each word keeps its place in its line while the words before it go.
    for (int i = erased_; i < words_.size(); ++i) {
        const services::SpeedWord &w = words_[i];
        const QString &line = lines_[w.line];
        // The x comes from the width of the line's text before the word, so the spaces between
        // words keep their width when earlier words are no longer drawn.
        const int x = margin + fm.horizontalAdvance(line.left(w.start));
        const int y = margin + w.line * pitch_;
        // drawText takes the baseline, so the ascent is added to put the line's top at y.
        p.drawText(QPoint(x, y + fm.ascent()), w.text);
    }
}

// ---- The form ----

ReadingSpeedForm::ReadingSpeedForm(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state)
{
    setObjectName(QStringLiteral("Speed"));
    setWindowTitle(QStringLiteral("Vistra"));
    stage_ = fullScreenStage(this);
    paintBackground(this, kSilver);
    const int pc = state_.scalePercent;
    // Every design pixel size goes through this scaling, so the layout grows and shrinks with the
    // program's scale percent.
    const auto atScale = [pc](int v) { return platform::scaled(v, pc); };
    const int stageWidth = stage_->width(), stageHeight = stage_->height();

    controlFrame_ = raisedPanel(stage_, QStringLiteral("Panel3"), kFace);
    controlFrame_->setGeometry(0, 0, atScale(176), stageHeight);
    controlPanel_ = raisedPanel(controlFrame_, QStringLiteral("Panel4"), kTeal, 2);
    controlPanel_->setGeometry(atScale(8), atScale(8), controlFrame_->width() - atScale(16), stageHeight - atScale(16));
    const QFont buttons = arialPixels(atScale(16), true);
    startButton_ = new QPushButton(QStringLiteral("&Starta"), controlPanel_);
    startButton_->setObjectName(QStringLiteral("Button1"));
    cancelButton_ = new QPushButton(QStringLiteral("&Avbryt"), controlPanel_);
    cancelButton_->setObjectName(QStringLiteral("Button2"));
    for (QPushButton *b : {startButton_, cancelButton_}) {
        b->setFont(buttons);
        b->setAutoDefault(false);
    }
    startButton_->setGeometry(atScale(12), atScale(16), controlPanel_->width() - atScale(24), atScale(36));
    cancelButton_->setGeometry(atScale(12), atScale(60), controlPanel_->width() - atScale(24), atScale(36));

    paceBox_ = raisedPanel(controlPanel_, QStringLiteral("Panel5"), kFace, 2);
    paceBox_->setGeometry(atScale(8), atScale(116), controlPanel_->width() - atScale(16), atScale(118));
    paceCaption_ = makeLabel(paceBox_, QStringLiteral("Label7"), arialPixels(atScale(13), true), kNavy);
    paceCaption_->setText(QStringLiteral("Beräknad läshastighet"));
    paceCaption_->setWordWrap(true);
    paceCaption_->setAlignment(Qt::AlignCenter);
    paceCaption_->setGeometry(atScale(6), atScale(6), paceBox_->width() - atScale(12), atScale(36));
    paceLabel_ = makeLabel(paceBox_, QStringLiteral("Label11"), arialPixels(atScale(18), true), kNavy);
    paceLabel_->setAlignment(Qt::AlignCenter);
    paceLabel_->setGeometry(atScale(6), atScale(44), paceBox_->width() - atScale(12), atScale(26));
    paceBar_ = new QScrollBar(Qt::Horizontal, paceBox_);
    paceBar_->setObjectName(QStringLiteral("ScrollBar1"));
    paceBar_->setRange(1, 900);
    paceBar_->setSingleStep(10);
    paceBar_->setPageStep(100);
    // A scroll bar reverses its keys by default (→ and ↑ to a lower value,
    // as they scroll a page); here the value is the pace, so → and ↑ read
    // faster and ← and ↓ slower.
    paceBar_->setInvertedControls(false);
    paceBar_->setGeometry(atScale(8), atScale(80), paceBox_->width() - atScale(16), atScale(24));
    // Every change of the bar's value, by mouse or keys, goes straight to setPace.
    connect(paceBar_, &QScrollBar::valueChanged, this, &ReadingSpeedForm::setPace);

    const QFont stats = arialPixels(atScale(14), true);
    wordsLabel_ = makeLabel(controlPanel_, QStringLiteral("Label8"), stats, kYellow);
    lettersLabel_ = makeLabel(controlPanel_, QStringLiteral("Label9"), stats, kYellow);
    lettersPerWordLabel_ = makeLabel(controlPanel_, QStringLiteral("Label10"), stats, kYellow);
    lettersPerWordLabel_->setWordWrap(true);
    wordsLabel_->setGeometry(atScale(12), atScale(252), controlPanel_->width() - atScale(24), atScale(20));
    lettersLabel_->setGeometry(atScale(12), atScale(276), controlPanel_->width() - atScale(24), atScale(20));
    lettersPerWordLabel_->setGeometry(atScale(12), atScale(300), controlPanel_->width() - atScale(24), atScale(40));

    page_ = new SpeedPage(stage_);
    page_->setObjectName(QStringLiteral("PaintBox1"));
    // The page fills the stage to the right of the control column.
    page_->setGeometry(controlFrame_->width(), 0, stageWidth - controlFrame_->width(), stageHeight);

    // The introduction, over the page until a text is chosen.
    introFrame_ = raisedPanel(stage_, QStringLiteral("Panel1"), kFace);
    introFrame_->setGeometry(controlFrame_->width() + atScale(40), atScale(40), stageWidth - controlFrame_->width() - atScale(80), atScale(400));
    introPanel_ = raisedPanel(introFrame_, QStringLiteral("Panel2"), kPaleYellow, 2);
    introPanel_->setGeometry(atScale(10), atScale(10), introFrame_->width() - atScale(20), introFrame_->height() - atScale(20));
    const QStringList intro{QStringLiteral("Lästräning"), QStringLiteral("Du ska nu få testa din läshastighet."),
                            QStringLiteral("Du ska läsa högt och får bara göra något"), QStringLiteral("enstaka fel."),
                            QStringLiteral("Välj en av texterna i listan.")};
    int y = atScale(14);
    for (int i = 0; i < intro.size(); ++i) {
        QLabel *l = makeLabel(introPanel_, QStringLiteral("Label%1").arg(i + 2), arialPixels(atScale(i == 0 ? 28 : 17), true),
                              i == 0 ? kMaroon : kNavy);
        l->setText(intro[i]);
        l->adjustSize();
        l->move(atScale(20), y);
        // Extra space after the title and after the fourth line, where the rules end and the
        // instruction to choose begins; 4 pixels after the others.
        y += l->height() + atScale(i == 0 ? 14 : i == 3 ? 14 : 4);
    }
    textList_ = new QListWidget(introPanel_);
    textList_->setObjectName(QStringLiteral("ListBox1"));
    textList_->setAccessibleName(QStringLiteral("Texter")); // what a screen reader calls it
    textList_->setFont(arialPixels(atScale(17), true));
    textList_->setGeometry(atScale(20), y + atScale(6), atScale(120), introPanel_->height() - y - atScale(20));
    // Each list item's text is its 1-based text number, so the number is read back from the text.
    connect(textList_, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { chooseText(item->text().toInt()); });
    auto *hint = makeLabel(introPanel_, QStringLiteral("Hint"), arialPixels(atScale(14)), kNavy);
    hint->setText(QStringLiteral("Dubbelklicka på en text eller tryck Enter.\n"
                                 "Ställ in farten och tryck Starta.\n"
                                 "Piltangenterna ändrar farten medan du läser."));
    hint->setWordWrap(true);
    hint->setGeometry(textList_->geometry().right() + atScale(16), y + atScale(6), introPanel_->width() - textList_->geometry().right() - atScale(32), atScale(120));

    connect(startButton_, &QPushButton::clicked, this, &ReadingSpeedForm::startErasing);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::close);
    connect(&eraseTimer_, &QTimer::timeout, this, &ReadingSpeedForm::eraseNextWord);

    // The texts; a file without one is told, and the form goes.
    texts_ = services::speedTexts(services::plainLines(state_, state_.currentDataFile));
    // Texts with no words are dropped, from the back so the indexes still to be checked do not
    // shift.
    for (int i = int(texts_.size()) - 1; i >= 0; --i)
        if (services::speedCount(texts_[i]).words == 0)
            texts_.removeAt(i);
    // The list numbers the texts kept from 1, matching chooseText's 1-based index into texts_.
    for (int i = 1; i <= texts_.size(); ++i)
        textList_->addItem(QString::number(i));
    textList_->setCurrentRow(0);
    paceBar_->setValue(kStartPosition);
    // Called as well so the pace label and the timer interval are set whether or not setValue
    // emitted valueChanged.
    setPace(kStartPosition);
    // Start stays off until a text is chosen.
    startButton_->setEnabled(false);
    if (texts_.isEmpty()) {
        platform::messages().information(services::fileMessage(state_, QStringLiteral("DATA"), state_.currentDataFile));
        // The close is queued on the event loop, so it comes after the constructor has returned
        // and the caller has the dialog.
        QTimer::singleShot(0, this, &QDialog::close);
    }
}

void ReadingSpeedForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    activateWindow();
    // The keyboard starts on the text list, so the arrow keys and Enter choose a text at once.
    textList_->setFocus();
}

void ReadingSpeedForm::showIntroduction()
{
    introFrame_->show();
    // Raised so it covers the page left from the last reading.
    introFrame_->raise();
    textList_->setFocus();
}

void ReadingSpeedForm::chooseText(int number)
{
    // Numbers outside the list and any choice while the eraser runs are ignored, so a reading in
    // progress keeps its text.
    if (number < 1 || number > texts_.size() || eraseTimer_.isActive())
        return;
    lines_ = texts_[number - 1];
    introFrame_->hide();
    startButton_->setEnabled(true);
    page_->setText(lines_);
    showTextCounts();
    startButton_->setFocus();
}

// Counts the chosen text's words and letters and shows them; the count is kept for the pace at the
// end.
void ReadingSpeedForm::showTextCounts()
{
    count_ = services::speedCount(lines_);
    wordsLabel_->setText(QStringLiteral("%1 ord").arg(count_.words));
    lettersLabel_->setText(QStringLiteral("%1 bokstäver").arg(count_.letters));
    // A text with no words would divide by zero, so it shows 0; 120 letters in 30 words show 4.0.
    const double perWord = count_.words > 0 ? double(count_.letters) / count_.words : 0.0;
    lettersPerWordLabel_->setText(QStringLiteral("%1 bokstäver per ord").arg(services::swedishDecimal(perWord, 1)));
}

// Setting the interval of the running timer restarts it, so a new pace acts from the next word.
void ReadingSpeedForm::setPace(int position)
{
    paceLabel_->setText(QStringLiteral("%1 ord / min").arg(services::wordsPerMinuteAt(position)));
    // The pace follows the bar at once, also while the eraser runs.
    eraseTimer_.setInterval(services::msPerWord(position));
}

void ReadingSpeedForm::startErasing()
{
    // Nothing to erase before a text is chosen.
    if (lines_.isEmpty())
        return;
    // The count goes back to 0 so the whole text is shown at the start.
    page_->setErased(0);
    startButton_->setEnabled(false);
    eraseTimer_.start(services::msPerWord(paceBar_->value()));
    startedAt_ = platform::steadyMs();
    // Focus goes to the bar, whose arrow keys read → and ↑ as faster and ← and ↓ as slower.
    paceBar_->setFocus(); // the arrow keys change the pace while reading
}

void ReadingSpeedForm::eraseNextWord()
{
    // One word goes per tick; the tick after the last word has gone ends the reading, so the page
    // is blank for one interval first.
    if (page_->erased() < page_->wordCount()) {
        page_->setErased(page_->erased() + 1);
        return;
    }
    eraseTimer_.stop();
    const qint64 elapsed = platform::steadyMs() - startedAt_;
    // Rounded to the nearest second: 61499 ms gives 61, 61500 ms gives 62.
    const qint64 seconds = (elapsed + 500) / 1000;
    // The singular form for exactly one second, the plural for every other count, 0 included.
    const QString took = seconds == 1 ? QStringLiteral("1 sekund") : QStringLiteral("%1 sekunder").arg(seconds);
    platform::messages().information(QStringLiteral("Övningen är nu avslutad. Den tog ") + took
                                     + QStringLiteral(" och din läshastighet var %1 ord per minut.")
                                           .arg(services::readingPace(count_.words, elapsed)));
    // The reading text is used up; the pupil chooses a text again from the introduction, which
    // also resets the page through setText.
    startButton_->setEnabled(false);
    showIntroduction();
}

void ReadingSpeedForm::keyPressEvent(QKeyEvent *e)
{
    // Escape stops the eraser before closing, so no tick reaches the page while the dialog goes.
    if (e->key() == Qt::Key_Escape) {
        eraseTimer_.stop();
        close();
        return;
    }
    // Enter chooses the marked text only while the introduction is shown; afterwards Enter falls
    // through to the dialog.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && introFrame_->isVisible() && textList_->currentItem()) {
        chooseText(textList_->currentItem()->text().toInt());
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace reading

// The menus open this form by its class name.
namespace reading {
namespace {

// Runs when the program loads and records a factory under the class name; the bool only gives the
// call a place to run.
[[maybe_unused]] const bool kRegistered = core::registerForm("ReadingSpeedForm", [](ProgramState &s, QWidget *parent) {
    return new ReadingSpeedForm(s, parent);
});

} // namespace
} // namespace reading
