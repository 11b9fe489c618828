/*
 * Plays a cloze game on a story from the current data file: its words are shown hidden in rows of
 * places, and the pupil reveals them either by dragging words from a list onto their places (or by
 * keys) or by typing guesses. startStory parses the chosen story and fills four arrays indexed by
 * place number from 1: the hidden text, the bare answer, the written form and whether the place is
 * revealed. dropWordOn and judgeGuess compare against these, reveal the written form, count right
 * answers and attempts, and call updateStatus, which shows the percentages and, once every counted
 * word is found, congratulates and returns to the story choice through resetStory. arrangePlaces
 * runs after every change of text, because each place's width follows its text.
 */
#include "reading/RevealStoryForm.h"

#include "controls/Look.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "services/DataFiles.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace reading {

using namespace look;
using services::kRevealPlaces;
using services::kRevealRowPlaces;
using services::kRevealRows;

namespace {

// Dark enough that the yellow title reads on it at 4.5:1.
const QColor kGrey{110, 110, 110};

// The status boxes: navy, rounded, with a yellow edge.
class StatusBox : public QFrame
{
public:
    // Draws a navy rounded box with a yellow edge edge_ pixels wide.
    StatusBox(QWidget *parent, int edge) : QFrame(parent), edge_(edge) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kYellow, edge_));
        p.setBrush(kNavy);
        const qreal r = height() / 6.0;
        // The rect is inset by half the pen width so the whole stroke lies inside the widget;
        // corners have a radius of a sixth of the height, 16 for a box 96 high.
        p.drawRoundedRect(QRectF(rect()).adjusted(edge_ / 2.0, edge_ / 2.0, -edge_ / 2.0, -edge_ / 2.0), r, r);
    }

private:
    int edge_;
};

} // namespace

// ---- A word's place ----

WordPlace::WordPlace(QWidget *parent, int place) : QLabel(parent), place_(place)
{
    // Each place is a drop target; whether it takes a drop is decided per drag by open_.
    setAcceptDrops(true);
}

void WordPlace::dragEnterEvent(QDragEnterEvent *e)
{
    // A place already revealed takes nothing: a word dropped there would be used up.
    if (open_ && e->mimeData()->hasFormat(RevealStoryForm::wordMimeType()))
        e->acceptProposedAction();
    else
        e->ignore();
}

// Checked again on each move, since Qt asks for acceptance as the pointer moves over the place.
void WordPlace::dragMoveEvent(QDragMoveEvent *e)
{
    if (open_ && e->mimeData()->hasFormat(RevealStoryForm::wordMimeType()))
        e->acceptProposedAction();
    else
        e->ignore();
}

// The drag data holds the word's row in the word list as decimal digits; a payload that does not
// parse is refused, and a good one is passed on with this place's number.
void WordPlace::dropEvent(QDropEvent *e)
{
    if (!open_ || !e->mimeData()->hasFormat(RevealStoryForm::wordMimeType())) {
        e->ignore();
        return;
    }
    bool ok = false;
    const int row = QString::fromLatin1(e->mimeData()->data(RevealStoryForm::wordMimeType())).toInt(&ok);
    if (!ok) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    emit dropped(place_, row);
}

// ---- The form ----

QString RevealStoryForm::wordMimeType()
{
    // A format of the form's own, so text dragged in from elsewhere carries no row and is not
    // taken by any place.
    return QStringLiteral("application/x-vistra-reveal-word");
}

RevealStoryForm::RevealStoryForm(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state), pc_(state.scalePercent)
{
    setObjectName(QStringLiteral("RevealStoryForm"));
    setWindowTitle(QStringLiteral("Vistra"));
    stage_ = fullScreenStage(this);
    paintBackground(this, kGrey);
    const auto atScale = [this](int v) { return platform::scaled(v, pc_); };

    // The title with its shadow, and the yellow bars.
    titleShadowLabel_ = makeLabel(stage_, QStringLiteral("Label50"), arialPixels(atScale(40), true), Qt::black);
    titleLabel_ = makeLabel(stage_, QStringLiteral("Label51"), arialPixels(atScale(40), true), kYellow);
    for (QLabel *l : {titleShadowLabel_, titleLabel_}) {
        l->setText(QStringLiteral("Reveal"));
        l->adjustSize();
    }
    titleLabel_->move(atScale(24), atScale(6));
    // The shadow sits 2 scaled pixels right of and below the title and is drawn behind it.
    titleShadowLabel_->move(titleLabel_->x() + atScale(2), titleLabel_->y() + atScale(2));
    titleLabel_->raise();
    topRule_ = new QFrame(stage_);
    topRule_->setObjectName(QStringLiteral("Panel2"));
    bottomRule_ = new QFrame(stage_);
    bottomRule_->setObjectName(QStringLiteral("Panel3"));
    for (QFrame *bar : {topRule_, bottomRule_})
        paintBackground(bar, kYellow);
    // The top bar starts 16 pixels past the title and ends 24 pixels before the right edge, the
    // same margin as the bottom bar.
    topRule_->setGeometry(titleLabel_->geometry().right() + atScale(16), atScale(26), stage_->width() - titleLabel_->geometry().right() - atScale(40), atScale(6));
    bottomRule_->setGeometry(atScale(24), atScale(468), stage_->width() - atScale(48), atScale(4));

    // The story: seven rows of seven places, the speakers left of them.
    storyPanel_ = new QFrame(stage_);
    storyPanel_->setObjectName(QStringLiteral("Panel1"));
    paintBackground(storyPanel_, kPaleYellow);
    storyPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    storyPanel_->setGeometry(atScale(16), atScale(64), stage_->width() - atScale(32), atScale(186));
    const QFont words = arialPixels(atScale(17), true);
    for (int r = 0; r < kRevealRows; ++r) {
        QLabel *name = makeLabel(storyPanel_, QStringLiteral("speaker%1").arg(r + 1), arialPixels(atScale(14), true), kMaroon);
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Speaker row r sits at 16 + 24·r, the same y as the word places of that row.
        name->setGeometry(atScale(4), atScale(16 + 24 * r), atScale(96), atScale(22));
        speakerLabels_[std::size_t(r)] = name;
    }
    for (int p = 1; p <= kRevealPlaces; ++p) {
        auto *l = new WordPlace(storyPanel_, p);
        l->setObjectName(QStringLiteral("Label%1").arg(p));
        l->setFont(words);
        setTextColour(l, kNavy);
        // Places are numbered from 1 row by row, so place p lies in row (p - 1) /
        // kRevealRowPlaces; all start at the same x and arrangePlaces spreads them along the row.
        const int row = (p - 1) / kRevealRowPlaces;
        l->move(atScale(112), atScale(16 + 24 * row));
        l->hide();
        connect(l, &WordPlace::dropped, this, &RevealStoryForm::dropWordOn);
        // places_ is indexed by place number, so its slot 0 is not used by this loop.
        places_[std::size_t(p)] = l;
    }

    // The three status boxes.
    const QStringList captions{QStringLiteral("Correct\nanswers"), QStringLiteral("Text\nsolved"), QStringLiteral("Number of\nattempts")};
    const QStringList boxNames{QStringLiteral("Shape1"), QStringLiteral("Shape2"), QStringLiteral("Shape3")};
    const QStringList valueNames{QStringLiteral("Panel5"), QStringLiteral("Panel6"), QStringLiteral("Panel8")};
    for (int i = 0; i < 3; ++i) {
        auto *box = new StatusBox(stage_, std::max(2, atScale(3)));
        box->setObjectName(boxNames[i]);
        // Boxes 128 wide every 140 pixels, leaving a 12-pixel gap between them.
        box->setGeometry(atScale(212 + 140 * i), atScale(268), atScale(128), atScale(96));
        QLabel *caption = makeLabel(box, QStringLiteral("Caption%1").arg(i + 1), arialPixels(atScale(15), true), kYellow);
        caption->setText(captions[i]);
        caption->setAlignment(Qt::AlignCenter);
        caption->setGeometry(atScale(6), atScale(6), box->width() - atScale(12), atScale(40));
        QLabel *value = makeLabel(box, valueNames[i], arialPixels(atScale(24), true), kYellow);
        value->setAlignment(Qt::AlignCenter);
        value->setGeometry(atScale(6), atScale(50), box->width() - atScale(12), atScale(36));
        statusBoxes_[std::size_t(i)] = box;
        (i == 0 ? rightPercentLabel_ : i == 1 ? solvedPercentLabel_ : attemptsLabel_) = value;
    }

    // Drag mode: the sorted word list at the lower left.
    wordList_ = new QListWidget(stage_);
    wordList_->setObjectName(QStringLiteral("ListBox1"));
    wordList_->setFont(arialPixels(atScale(16), true));
    wordList_->setGeometry(atScale(24), atScale(262), atScale(170), atScale(200));
    // Mouse presses and moves arrive at the list's viewport, so it is filtered for the drag; the
    // list itself is filtered for keys.
    wordList_->viewport()->installEventFilter(this);
    wordList_->installEventFilter(this);

    // What to do with the list, where the guess box stands in the other mode.
    dragHint_ = makeLabel(stage_, QStringLiteral("DragHint"), arialPixels(atScale(16), true), kYellow);
    dragHint_->setText(QStringLiteral("Dra ett ord från listan till dess plats i texten,\n"
                                      "eller tryck Enter, välj plats med pilarna, Enter.\n"
                                      "Esc: välj en annan text."));
    // Same rectangle as guessPanel_; only the one for the current mode is shown.
    dragHint_->setGeometry(atScale(212), atScale(380), atScale(408), atScale(80));
    dragHint_->hide();

    // Guess mode: a box to type a word in.
    guessPanel_ = raisedPanel(stage_, QStringLiteral("Panel7"), kFace);
    guessPanel_->setGeometry(atScale(212), atScale(380), atScale(408), atScale(80));
    guessLabel_ = makeLabel(guessPanel_, QStringLiteral("Label60"), arialPixels(atScale(17), true), kNavy);
    guessLabel_->setText(QStringLiteral("Guess a word"));
    guessLabel_->adjustSize();
    guessLabel_->move(atScale(12), atScale(10));
    guessEdit_ = new QLineEdit(guessPanel_);
    guessEdit_->setObjectName(QStringLiteral("Edit1"));
    guessEdit_->setMaxLength(20);
    guessEdit_->setFont(arialPixels(atScale(18), true));
    setTextColour(guessEdit_, kNavy);
    guessEdit_->setGeometry(atScale(12), atScale(38), atScale(200), atScale(30));
    // Filtered so Enter judges the guess and Escape leaves the story.
    guessEdit_->installEventFilter(this);
    showStoryButton_ = new QPushButton(QStringLiteral("&Show the story"), guessPanel_);
    showStoryButton_->setObjectName(QStringLiteral("Button1"));
    showStoryButton_->setFont(arialPixels(atScale(15), true));
    showStoryButton_->setGeometry(atScale(228), atScale(36), atScale(166), atScale(34));
    showStoryButton_->setAutoDefault(false);
    // toggleStory reads this button's text to know its state, so the texts set on it elsewhere
    // must match exactly.
    connect(showStoryButton_, &QPushButton::clicked, this, &RevealStoryForm::toggleStory);

    // The start: a story and a way of playing.
    choicePanel_ = raisedPanel(stage_, QStringLiteral("Panel4"), kFace);
    choicePanel_->setGeometry(atScale(120), atScale(80), atScale(400), atScale(330));
    chooseTextLabel_ = makeLabel(choicePanel_, QStringLiteral("Label52"), arialPixels(atScale(18), true), kNavy);
    chooseTextLabel_->setText(QStringLiteral("Välj en text"));
    chooseTextLabel_->adjustSize();
    chooseTextLabel_->move(atScale(24), atScale(16));
    storyList_ = new QListWidget(choicePanel_);
    storyList_->setObjectName(QStringLiteral("ListBox2"));
    storyList_->setAccessibleName(QStringLiteral("Texter")); // what a screen reader calls it
    storyList_->setFont(arialPixels(atScale(17), true));
    storyList_->setGeometry(atScale(24), atScale(44), atScale(110), atScale(260));
    kindBox_ = new QGroupBox(QStringLiteral("Välj träningstyp"), choicePanel_);
    kindBox_->setObjectName(QStringLiteral("GroupBox1"));
    kindBox_->setFont(arialPixels(atScale(15), true));
    kindBox_->setGeometry(atScale(152), atScale(44), atScale(228), atScale(150));
    moveWordsButton_ = new QRadioButton(QStringLiteral("Flytta givna ord till\nrätt plats i texten."), kindBox_);
    moveWordsButton_->setObjectName(QStringLiteral("RadioButton1"));
    guessWordsButton_ = new QRadioButton(QStringLiteral("Gissa orden."), kindBox_);
    guessWordsButton_->setObjectName(QStringLiteral("RadioButton2"));
    for (QRadioButton *b : {moveWordsButton_, guessWordsButton_})
        b->setFont(arialPixels(atScale(15), true));
    moveWordsButton_->setGeometry(atScale(12), atScale(32), atScale(210), atScale(48));
    guessWordsButton_->setGeometry(atScale(12), atScale(94), atScale(210), atScale(30));
    moveWordsButton_->setChecked(true);
    cancelButton_ = new QPushButton(QStringLiteral("&Avbryt"), choicePanel_);
    cancelButton_->setObjectName(QStringLiteral("Button2"));
    cancelButton_->setFont(arialPixels(atScale(16), true));
    cancelButton_->setGeometry(atScale(200), atScale(264), atScale(140), atScale(38));
    cancelButton_->setAutoDefault(false);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::close);
    // Each item's text is its 1-based story number.
    connect(storyList_, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { startStory(item->text().toInt()); });
    auto *hint = makeLabel(choicePanel_, QStringLiteral("Hint"), arialPixels(atScale(13)), kNavy);
    hint->setText(QStringLiteral("Dubbelklicka på en text\neller tryck Enter."));
    hint->setGeometry(atScale(152), atScale(204), atScale(228), atScale(44));

    // A story that cannot be read is told now, and the form goes.
    readStories();
    if (stories_.isEmpty()) {
        platform::messages().information(services::fileMessage(state_, QStringLiteral("DATA"), state_.currentDataFile));
        // Queued on the event loop so the close comes after construction; resetStory below still
        // runs on the empty list.
        QTimer::singleShot(0, this, &QDialog::close);
    }
    resetStory();
}

// Reads the stories from the data file and keeps only those with at least one counted word;
// removal runs from the back so the remaining indexes stay valid.
void RevealStoryForm::readStories()
{
    stories_ = services::revealStories(services::plainLines(state_, state_.currentDataFile));
    // A story without a word would be an empty panel.
    for (int i = int(stories_.size()) - 1; i >= 0; --i)
        if (services::parseRevealStory(stories_[i]).countedWords == 0)
            stories_.removeAt(i);
}

void RevealStoryForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    activateWindow();
    if (!storyShown_)
        storyList_->setFocus();
}

// Returns to the story choice and clears the game; readStories must have run, since the list is
// rebuilt from stories_.
void RevealStoryForm::resetStory()
{
    // The highlight is cleared first, while chosenPlace_ still names a place.
    choosePlace(0);
    // Set before updateStatus, so the solved percent shows 0 and updateStatus cannot call back
    // into this method.
    storyShown_ = false;
    storyPanel_->hide();
    for (QFrame *s : statusBoxes_)
        s->hide();
    for (int p = 1; p <= kRevealPlaces; ++p)
        places_[std::size_t(p)]->hide();
    for (QLabel *n : speakerLabels_)
        n->hide();
    storyList_->clear();
    for (int i = 1; i <= stories_.size(); ++i)
        storyList_->addItem(QString::number(i));
    storyList_->setCurrentRow(0);
    wordList_->clear();
    answers_.fill({});
    attempts_ = right_ = 0;
    updateStatus();
    showStoryButton_->setText(QStringLiteral("&Show the story"));
    guessEdit_->clear();
    wordList_->hide();
    dragHint_->hide();
    guessPanel_->hide();
    choicePanel_->show();
    choicePanel_->raise();
    storyList_->setFocus();
}

// Starts story number (1-based) in the mode the radio buttons show; any other number is ignored.
void RevealStoryForm::startStory(int number)
{
    if (number < 1 || number > stories_.size())
        return;
    story_ = services::parseRevealStory(stories_[number - 1]);
    choosePlace(0);
    choicePanel_->hide();
    storyPanel_->show();
    // All four per-place arrays are cleared first, so places the new story does not use carry
    // nothing from the last one.
    hidden_.fill({});
    answers_.fill({});
    full_.fill({});
    revealed_.fill(false);
    attempts_ = right_ = 0;
    for (int r = 0; r < kRevealRows; ++r) {
        speakerLabels_[std::size_t(r)]->setText(story_.rowNames[std::size_t(r)]);
        speakerLabels_[std::size_t(r)]->setVisible(!story_.rowNames[std::size_t(r)].isEmpty());
    }
    // Every place is hidden and closed; only places that hold a word of this story are shown again
    // below.
    for (int p = 1; p <= kRevealPlaces; ++p) {
        places_[std::size_t(p)]->hide();
        places_[std::size_t(p)]->setOpen(false);
    }
    for (const services::RevealWord &w : story_.words) {
        const auto p = std::size_t(w.place);
        hidden_[p] = w.hidden;
        answers_[p] = w.bare;
        full_[p] = w.written;
        revealed_[p] = !w.counted; // a dash between words is never hidden
        places_[p]->setText(w.hidden);
        // Only counted words accept drops and can be chosen by key.
        places_[p]->setOpen(w.counted);
        places_[p]->show();
    }
    wordList_->clear();
    // The list holds the words to be placed; a correct drop removes its row, so row numbers in
    // drag data are only valid for the drag in progress.
    wordList_->addItems(services::revealWordList(story_));
    wordList_->setCurrentRow(0);
    storyShown_ = true;
    if (moveWordsButton_->isChecked()) {
        wordList_->show();
        dragHint_->show();
        guessPanel_->hide();
        wordList_->setFocus();
    } else {
        guessEdit_->clear();
        guessEdit_->setEnabled(true);
        showStoryButton_->setText(QStringLiteral("&Show the story"));
        guessPanel_->show();
        wordList_->hide();
        dragHint_->hide();
        guessEdit_->setFocus();
    }
    for (QFrame *s : statusBoxes_)
        s->show();
    updateStatus();
    // Last, after every place has its text, so each row is spaced by the final widths.
    arrangePlaces();
}

// Resizes each place to its text and moves it along its row after the one before.
void RevealStoryForm::arrangePlaces()
{
    // Each word 10 pixels (scaled) after the one before it in its row.
    const int gap = platform::scaled(10, pc_);
    for (int r = 0; r < kRevealRows; ++r) {
        int right = -1;
        for (int c = 0; c < kRevealRowPlaces; ++c) {
            // Column c of row r is place r·kRevealRowPlaces + c + 1.
            WordPlace *l = places_[std::size_t(r * kRevealRowPlaces + c + 1)];
            l->adjustSize();
            // The first column keeps its x; a later place moves only once some earlier place in
            // the row has set a right edge.
            if (c > 0 && right >= 0)
                l->move(right + gap, l->y());
            // A hidden place with no text sets no edge, so the next one closes up behind the last
            // place that does; with pc 100 a place follows 10 pixels after that edge.
            if (l->isVisible() || !l->text().isEmpty())
                right = l->geometry().right();
        }
    }
}

// Judges dropping the word at listRow on a place; drops before a story, off the places or on a
// revealed place do nothing and count no attempt.
void RevealStoryForm::dropWordOn(int place, int listRow)
{
    if (!storyShown_ || place < 1 || place > kRevealPlaces || revealed_[std::size_t(place)])
        return;
    QListWidgetItem *item = wordList_->item(listRow);
    if (!item)
        return;
    // Every drop that reaches a word counts as an attempt, right or wrong.
    ++attempts_;
    const auto p = std::size_t(place);
    // The list shows bare answers; a match reveals the written form, for example with its
    // punctuation.
    if (item->text() == answers_[p]) {
        revealed_[p] = true;
        hidden_[p] = full_[p];
        places_[p]->setText(full_[p]);
        places_[p]->setOpen(false);
        ++right_;
        // takeItem hands over the item, so it is deleted here.
        delete wordList_->takeItem(listRow);
        wordList_->setCurrentRow(0);
    }
    updateStatus();
    arrangePlaces();
}

// Judges the typed word against every hidden place at once.
void RevealStoryForm::judgeGuess()
{
    const QString typed = guessEdit_->text();
    // Empty input and a lone dash are ignored and count no attempt.
    if (typed.isEmpty() || typed == QLatin1String("-"))
        return;
    bool matched = false;
    for (int p = 1; p <= kRevealPlaces; ++p) {
        const QString &word = full_[std::size_t(p)];
        if (word.isEmpty() || revealed_[std::size_t(p)])
            continue;
        QString guess = typed;
        const QChar last = word.back();
        // A trailing . , ! or ? of the written word is added to the guess, so typing "dog" matches
        // "dog." but the case must match exactly.
        if (last == QLatin1Char('.') || last == QLatin1Char(',') || last == QLatin1Char('!') || last == QLatin1Char('?'))
            guess += last;
        // A word that occurs at several places is revealed at all of them, each counting a right
        // answer and an attempt: three matches add 3 to both.
        if (guess == word) {
            matched = true;
            ++right_;
            ++attempts_;
            revealed_[std::size_t(p)] = true;
            hidden_[std::size_t(p)] = word;
            places_[std::size_t(p)]->setText(word);
            places_[std::size_t(p)]->setOpen(false);
            // The word dragging would have used goes from the list as well.
            const auto found = wordList_->findItems(answers_[std::size_t(p)], Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (!found.isEmpty())
                delete wordList_->takeItem(wordList_->row(found.first()));
        }
    }
    arrangePlaces();
    guessEdit_->clear();
    guessEdit_->setFocus();
    if (!matched)
        ++attempts_;
    updateStatus();
}

// Refreshes the three values and ends the story once it is solved.
void RevealStoryForm::updateStatus()
{
    rightPercentLabel_->setText(QStringLiteral("%1 %").arg(services::percentHalfEven(right_, attempts_)));
    // The solved share counts right answers against the counted words, not against all places.
    const int solved = services::percentHalfEven(right_, story_.countedWords);
    solvedPercentLabel_->setText(QStringLiteral("%1 %").arg(storyShown_ ? solved : 0));
    attemptsLabel_->setText(QString::number(attempts_));
    // Both the percentage and the raw count must show every counted word found before the story
    // ends.
    if (storyShown_ && solved == 100 && right_ >= story_.countedWords) {
        wordList_->hide();
        dragHint_->hide();
        guessPanel_->hide();
        arrangePlaces();
        platform::messages().information(QStringLiteral("Congratulations! You made it!"));
        // Goes back to the story choice, which also zeroes the counts.
        resetStory();
    }
}

// Shows every place that has a word: the revealed text where revealed, else the written word.
void RevealStoryForm::showStory()
{
    for (int p = 1; p <= kRevealPlaces; ++p)
        if (!full_[std::size_t(p)].isEmpty() || revealed_[std::size_t(p)])
            places_[std::size_t(p)]->setText(revealed_[std::size_t(p)] ? hidden_[std::size_t(p)] : full_[std::size_t(p)]);
}

// Puts the hidden text back on each shown place, so revealed places keep their words.
void RevealStoryForm::hideStory()
{
    for (int p = 1; p <= kRevealPlaces; ++p)
        if (places_[std::size_t(p)]->isVisible())
            places_[std::size_t(p)]->setText(hidden_[std::size_t(p)]);
}

void RevealStoryForm::toggleStory()
{
    if (showStoryButton_->text() == QLatin1String("&Show the story")) {
        showStoryButton_->setText(QStringLiteral("&Hide the story"));
        // Guessing is off while the answers are on show.
        guessEdit_->setEnabled(false);
        showStory();
    } else {
        showStoryButton_->setText(QStringLiteral("&Show the story"));
        hideStory();
        guessEdit_->setEnabled(true);
        guessEdit_->setFocus();
    }
    // The place widths change with the text, so the rows are respaced.
    arrangePlaces();
}

// Starts a drag of the list's current word, carrying its row for WordPlace::dropEvent.
void RevealStoryForm::startDrag()
{
    QListWidgetItem *item = wordList_->currentItem();
    if (!item)
        return;
    auto *mime = new QMimeData;
    mime->setData(wordMimeType(), QByteArray::number(wordList_->row(item)));
    mime->setText(item->text());
    auto *drag = new QDrag(wordList_);
    drag->setMimeData(mime);
    // A label rendered to a pixmap shows the word under the pointer, held at its centre.
    QLabel face(item->text());
    face.setFont(wordList_->font());
    face.adjustSize();
    drag->setPixmap(face.grab());
    drag->setHotSpot(QPoint(face.width() / 2, face.height() / 2));
    // Blocks until the drop ends; a right drop deletes the item, so it is not touched after this.
    drag->exec(Qt::MoveAction);
}

bool RevealStoryForm::eventFilter(QObject *o, QEvent *e)
{
    if (o == wordList_->viewport()) {
        // A press on a word picks it up; the drag starts as the pointer moves.
        if (e->type() == QEvent::MouseButtonPress) {
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() == Qt::LeftButton) {
                if (QListWidgetItem *item = wordList_->itemAt(m->position().toPoint())) {
                    wordList_->setCurrentItem(item);
                    pressAt_ = m->position().toPoint();
                }
            }
        } else if (e->type() == QEvent::MouseMove) {
            auto *m = static_cast<QMouseEvent *>(e);
            // The drag starts only with the left button held, a word picked up, and the pointer
            // moved at least the platform's drag distance from the press.
            if ((m->buttons() & Qt::LeftButton) && wordList_->currentItem()
                && (m->position().toPoint() - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
                startDrag();
                // Consumed, so the list does not run its own selection drag at the same time.
                return true;
            }
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // The word list's keys go to placing first, so Escape while a place is chosen cancels the
        // place rather than the story.
        if (o == wordList_ && placeByKey(k))
            return true;
        if (k->key() == Qt::Key_Escape && storyShown_) {
            resetStory();
            return true;
        }
        if (o == guessEdit_ && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            judgeGuess();
            return true;
        }
    }
    // Everything not handled above takes its normal path.
    return QDialog::eventFilter(o, e);
}

// Lets the keyboard place the marked word: Enter picks it up, the arrows move among open places,
// Enter drops it and Escape cancels; returns true when the key was used.
bool RevealStoryForm::placeByKey(const QKeyEvent *k)
{
    // Outside drag mode the keys are left to the list and the dialog.
    if (!storyShown_ || !wordList_->isVisible())
        return false;
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (chosenPlace_ == 0) {
        // Enter picks up the word the list has marked and marks its first place.
        if (!enter || !wordList_->currentItem())
            return false;
        // With no open place left, firstOpenPlace returns 0 and nothing is chosen.
        choosePlace(firstOpenPlace());
        return true;
    }
    switch (k->key()) {
    case Qt::Key_Left: choosePlace(openPlaceAlong(chosenPlace_, -1)); return true;
    case Qt::Key_Right: choosePlace(openPlaceAlong(chosenPlace_, +1)); return true;
    case Qt::Key_Up: choosePlace(openPlaceInRow(chosenPlace_, -1)); return true;
    case Qt::Key_Down: choosePlace(openPlaceInRow(chosenPlace_, +1)); return true;
    case Qt::Key_Escape: choosePlace(0); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const int place = chosenPlace_;
        // The highlight is cleared before the drop, since a right drop can finish the story and
        // reset the form.
        choosePlace(0);
        dropWordOn(place, wordList_->currentRow());
        return true;
    }
    default:
        // Any other key leaves the list as it is while a place is being chosen.
        return true;
    }
}

// Moves the highlight from the old chosen place to the new one; 0 means none.
void RevealStoryForm::choosePlace(int place)
{
    // The chosen place stands out: yellow on navy on the pale page.
    if (chosenPlace_ > 0) {
        WordPlace *old = places_[std::size_t(chosenPlace_)];
        old->setAutoFillBackground(false);
        setTextColour(old, kNavy);
    }
    chosenPlace_ = place;
    if (chosenPlace_ > 0) {
        WordPlace *l = places_[std::size_t(chosenPlace_)];
        paintBackground(l, kNavy);
        setTextColour(l, kYellow);
    }
}

// The first open place in number order, or 0 if none is open.
int RevealStoryForm::firstOpenPlace() const
{
    return openPlaceAlong(0, +1);
}

// Steps from place from by step, wrapping at both ends: stepping right from the last place gives 1
// and left from 1 gives the last; returns from if no place is open.
int RevealStoryForm::openPlaceAlong(int from, int step) const
{
    for (int i = 1; i <= kRevealPlaces; ++i) {
        // The double modulo keeps the result in 0 to kRevealPlaces - 1 for negative steps too,
        // before the +1 turns it back into a place number.
        const int p = ((from - 1 + step * i) % kRevealPlaces + kRevealPlaces) % kRevealPlaces + 1;
        if (places_[std::size_t(p)]->isOpen())
            return p;
    }
    return from;
}

// Finds in the nearest row up or down with an open place the one whose centre is closest across to
// the current place; on a tie the earlier column wins, and from comes back if no such row exists.
int RevealStoryForm::openPlaceInRow(int from, int rowStep) const
{
    const int centre = places_[std::size_t(from)]->geometry().center().x();
    for (int row = (from - 1) / kRevealRowPlaces + rowStep; row >= 0 && row < kRevealRows; row += rowStep) {
        int best = 0;
        for (int c = 1; c <= kRevealRowPlaces; ++c) {
            const int p = row * kRevealRowPlaces + c;
            if (!places_[std::size_t(p)]->isOpen())
                continue;
            if (best == 0 || std::abs(places_[std::size_t(p)]->geometry().center().x() - centre)
                                 < std::abs(places_[std::size_t(best)]->geometry().center().x() - centre))
                best = p;
        }
        if (best)
            return best;
    }
    return from;
}

void RevealStoryForm::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        // Escape leaves a story for the choice, and from the choice closes the form.
        if (storyShown_)
            resetStory();
        else
            close();
        return;
    }
    // Enter starts the marked story only while the choice is shown.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !storyShown_ && storyList_->currentItem()) {
        startStory(storyList_->currentItem()->text().toInt());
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
[[maybe_unused]] const bool kRegistered = core::registerForm("RevealStoryForm", [](ProgramState &s, QWidget *parent) {
    return new RevealStoryForm(s, parent);
});

} // namespace
} // namespace reading
