/*
 * Runs a fill-in-the-blanks story game. Stories come from the current data file: a line starting
 * with "$" opens a story titled by the rest of that line, a lone "#" closes it, and "#" followed
 * by a digit marks a gap of that kind. The pupil picks a story, then types words for each gap kind
 * from 1 upward; each kind's words are shuffled and dropped into its gaps in that order. Three
 * panels fill the same area under the title, one visible at a time: the story list, the word entry
 * and the finished story with print, new-story and leave buttons. Enter and Escape in the list and
 * word box reach the form through eventFilter.
 */
#include "listening/CrazyTextForm.h"

#include "controls/Look.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "platform/Clock.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "platform/TextPrintout.h"
#include "services/DataFiles.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <numeric>

namespace listening {

using namespace look;

// Counts each story's gaps per kind while collecting its lines. The "$" line is kept as the
// story's first line and its gaps count too, while lines outside a "$"…"#" block go to no story.
// Example: "$Dog #1", "It ate #2 and #1", "#" gives one story of two lines with gaps[1]=2 and
// gaps[2]=1. Index 0 of gaps is never counted.
QList<CrazyStory> crazyStories(const QStringList &plainLines)
{
    QList<CrazyStory> stories;
    // open is false before the first "$" line and after each lone "#", so text between stories is
    // dropped.
    bool open = false;
    for (const QString &line : plainLines) {
        if (line.startsWith(QLatin1Char('$'))) {
            stories.push_back({line.mid(1), {line}, {}});
            open = true;
        } else if (line == QLatin1String("#")) {
            open = false;
            continue;
        } else if (open) {
            stories.back().lines << line;
        } else {
            continue;
        }
        // Visits each "#" in the line; one in the last position has no kind digit after it and
        // fails the at + 1 test.
        for (int at = line.indexOf(QLatin1Char('#')); at >= 0 && at + 1 < line.size(); at = line.indexOf(QLatin1Char('#'), at + 1)) {
            const int kind = line[at + 1].digitValue();
            if (kind >= 1 && kind <= kCrazyGapKinds)
                ++stories.back().gaps[std::size_t(kind)];
        }
    }
    return stories;
}

// Builds the shown text of one line: drops a leading "$", copies plain characters and replaces
// "#k" by the next unused word of kind k. used is shared across the calls for a story, so the
// words of a kind go into its gaps in turn from line to line, and QStringList::value gives an
// empty string once they run out. Example: words[1] = {"red","big"}, used[1]=0, "A #1 and #1 #1"
// gives "A red and big ".
QString fillCrazyLine(const QString &line, const std::array<QStringList, kCrazyGapKinds + 1> &words,
                      std::array<int, kCrazyGapKinds + 1> &used)
{
    QString out;
    const int start = line.startsWith(QLatin1Char('$')) ? 1 : 0;
    for (int i = start; i < line.size(); ++i) {
        if (line[i] != QLatin1Char('#')) {
            out += line[i];
            continue;
        }
        // A gap and its kind; a "#" at the end of a line or of an unknown kind goes.
        if (i + 1 < line.size()) {
            const int kind = line[i + 1].digitValue();
            if (kind >= 1 && kind <= kCrazyGapKinds)
                out += words[std::size_t(kind)].value(used[std::size_t(kind)]++);
            // Skipping the next character as well means a "#" of unknown kind takes that character
            // with it: "#x" vanishes whole.
            ++i;
        }
    }
    return out;
}

// Builds the three panels with only the story list visible, then reads the data file through
// createControls, which may close the form straight away.
CrazyTextForm::CrazyTextForm(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state), random_(platform::randomSeed())
{
    setObjectName(QStringLiteral("Prank"));
    setWindowTitle(QStringLiteral("Vistra"));
    margin_ = std::max<int>(1, state_.marginUnit);
    stage_ = fullScreenStage(this);
    stageWidth_ = stage_->width();
    stageHeight_ = stage_->height();
    const int pc = state_.scalePercent;

    titleOuterBox_ = new RoundedBox(stage_, kYellow);
    titleOuterBox_->setObjectName(QStringLiteral("Shape1"));
    titleInnerBox_ = new RoundedBox(stage_, kNavy);
    titleInnerBox_->setObjectName(QStringLiteral("Shape2"));
    titleLabel_ = makeLabel(stage_, QStringLiteral("Label2"), arialPixels(platform::scaled(37, pc), true), kYellow);
    titleLabel_->setText(QStringLiteral("Prank"));
    titleLabel_->setAlignment(Qt::AlignCenter);

    storyListPanel_ = raisedPanel(stage_, QStringLiteral("Panel1"), palette().color(QPalette::Button));
    chooseStoryLabel_ = makeLabel(storyListPanel_, QStringLiteral("Label1"), arialPixels(platform::scaled(19, pc), true), kNavy);
    chooseStoryLabel_->setText(QStringLiteral("Choose one of these stories"));
    storyList_ = new QListWidget(storyListPanel_);
    storyList_->setObjectName(QStringLiteral("ListBox1"));
    storyList_->setAccessibleName(QStringLiteral("Texter")); // what a screen reader calls it
    storyList_->setFont(arialPixels(platform::scaled(19, pc), true));
    storyList_->installEventFilter(this);
    connect(storyList_, &QListWidget::itemClicked, this, &CrazyTextForm::chooseStory);

    wordsPanel_ = raisedPanel(stage_, QStringLiteral("Panel3"), palette().color(QPalette::Button));
    requestLabel_ = makeLabel(wordsPanel_, QStringLiteral("Label3"), arialPixels(platform::scaled(21, pc), true), kGreen);
    for (int i = 0; i < kCrazyWordsOfAKind; ++i)
        wordLabels_[std::size_t(i)] = makeLabel(wordsPanel_, QStringLiteral("word%1").arg(i + 1), arialPixels(platform::scaled(19, pc), true), kNavy);
    wordEdit_ = new QLineEdit(wordsPanel_);
    wordEdit_->setObjectName(QStringLiteral("Edit1"));
    wordEdit_->setFont(arialPixels(platform::scaled(19, pc), true));
    wordEdit_->setMaxLength(20);
    wordEdit_->installEventFilter(this);
    // Stays hidden until chooseStory asks for the first kind of word.
    wordsPanel_->hide();

    storyPanel_ = raisedPanel(stage_, QStringLiteral("Panel4"), palette().color(QPalette::Button));
    storyText_ = new QPlainTextEdit(storyPanel_);
    storyText_->setObjectName(QStringLiteral("Memo1"));
    storyText_->setReadOnly(true);
    storyText_->setLineWrapMode(QPlainTextEdit::NoWrap);
    storyText_->setFont(arialPixels(platform::scaled(19, pc)));
    const QFont buttons = arialPixels(platform::scaled(17, pc), true);
    // The buttons are auto-default, so Enter or Space on a focused one presses it; fillStory and
    // printStory move focus to "New story" for this reason.
    auto button = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, storyPanel_);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(buttons);
        b->setAutoDefault(true);
        return b;
    };
    printButton_ = button("BitBtn1", QStringLiteral("&Print"));
    newStoryButton_ = button("Button2", QStringLiteral("&New story"));
    leaveButton_ = button("Button1", QStringLiteral("&Leave"));
    connect(printButton_, &QPushButton::clicked, this, &CrazyTextForm::printStory);
    connect(newStoryButton_, &QPushButton::clicked, this, &CrazyTextForm::newStory);
    connect(leaveButton_, &QPushButton::clicked, this, &QDialog::close);
    storyPanel_->hide();
    createControls();
}

// Sets the program number from the data file, then fills the list. If the file cannot be read or
// holds no "$" story, a message names the file and close is queued with a zero timer, so it runs
// from the event loop after the constructor has returned instead of inside it.
void CrazyTextForm::createControls()
{
    state_.programNumber = static_cast<std::uint16_t>(diagnosis::dataFileProgramNumber(state_.currentDataFile));
    layOut();
    bool read = false;
    stories_ = crazyStories(services::plainLines(state_, state_.currentDataFile, &read));
    if (!read || stories_.isEmpty()) {
        platform::messages().information(QStringLiteral("Filen ") + state_.currentDataFile + QStringLiteral(" finns inte eller är felaktig"));
        QTimer::singleShot(0, this, &QDialog::close);
        return;
    }
    for (const CrazyStory &s : stories_)
        storyList_->addItem(s.title);
    // With row 0 selected, Enter on the list picks the first story without a click.
    storyList_->setCurrentRow(0);
}

// Lays the three panels over one another below the title, the story panel wider than the other
// two. boxHeight divides before it multiplies: a stage 768 high gives 768/48*7 = 112 pixels.
void CrazyTextForm::layOut()
{
    const int boxWidth = stageWidth_ / 2;
    const int boxHeight = stageHeight_ / 48 * 7;
    titleOuterBox_->setGeometry((stageWidth_ - boxWidth) / 2, margin_, boxWidth, boxHeight);
    titleInnerBox_->setGeometry(titleOuterBox_->geometry().adjusted(6, 6, -6, -6));
    titleLabel_->setGeometry(titleInnerBox_->x() + margin_ / 2, titleInnerBox_->y(), titleInnerBox_->width() - margin_, titleInnerBox_->height());
    const int top = titleOuterBox_->geometry().bottom() + 1 + margin_;
    const int bottom = stageHeight_ - margin_ / 2;
    storyListPanel_->setGeometry(stageWidth_ / 6, top, stageWidth_ * 2 / 3, bottom - top);
    chooseStoryLabel_->setGeometry(margin_, margin_, storyListPanel_->width() - 2 * margin_, chooseStoryLabel_->fontMetrics().height() + margin_ / 2);
    storyList_->setGeometry(margin_, chooseStoryLabel_->geometry().bottom() + margin_, storyListPanel_->width() - 2 * margin_, storyListPanel_->height() - chooseStoryLabel_->height() - 3 * margin_);

    wordsPanel_->setGeometry(stageWidth_ / 6, top, stageWidth_ * 2 / 3, bottom - top);
    const int line = requestLabel_->fontMetrics().height();
    requestLabel_->setGeometry(margin_, margin_ / 2, wordsPanel_->width() - 2 * margin_, line);
    for (int i = 0; i < kCrazyWordsOfAKind; ++i)
        wordLabels_[std::size_t(i)]->setGeometry(2 * margin_, margin_ / 2 + (i + 1) * 4 * line / 3, wordsPanel_->width() - 4 * margin_, line);
    wordEdit_->setGeometry(2 * margin_, wordLabels_[0]->y(), wordsPanel_->width() / 2, line + margin_ / 2);

    storyPanel_->setGeometry(margin_ / 2, top, stageWidth_ - margin_, bottom - top);
    const int bh = platform::scaled(30, state_.scalePercent);
    storyText_->setGeometry(margin_ / 2, margin_ / 2, storyPanel_->width() - margin_, storyPanel_->height() - bh - 2 * margin_);
    // Three equal buttons with a margin on each side and between them: panel width 1000 and margin
    // 10 give bw 320 at x 10, 340 and 670.
    const int bw = (storyPanel_->width() - 4 * margin_) / 3;
    int x = margin_;
    for (QPushButton *b : {printButton_, newStoryButton_, leaveButton_}) {
        b->setGeometry(x, storyPanel_->height() - bh - margin_ / 2, bw, bh);
        x += bw + margin_;
    }
}

// Words typed during an earlier showing are dropped each time the form is shown.
void CrazyTextForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    activateWindow();
    for (QStringList &w : words_)
        w.clear();
    if (storyListPanel_->isVisible())
        storyList_->setFocus();
}

// Reached by a click or by Enter on the list; with no row selected currentRow is -1 and nothing
// happens.
void CrazyTextForm::chooseStory()
{
    story_ = storyList_->currentRow();
    if (story_ < 0 || story_ >= stories_.size())
        return;
    storyListPanel_->hide();
    askForWords(1);
}

// Asks for the words of one gap kind; once kind passes kCrazyGapKinds fillStory takes over, so
// starting at 1 walks every kind in turn. The count is capped at kCrazyWordsOfAKind, the number of
// word rows, so gaps beyond it stay empty. Example: two gaps of kind 1 give "Type 2 adjectives.";
// a count of 0 takes the plural text.
void CrazyTextForm::askForWords(int kind)
{
    kind_ = kind;
    if (kind_ > kCrazyGapKinds) {
        fillStory();
        return;
    }
    // What to type for each kind of gap: for one word, and for more.
    static const char *const kRequests[][2] = {{"", ""},
                                               {"adjective.", "adjectives."},
                                               {"noun in the singular.", "nouns in the singular."},
                                               {"noun in the plural.", "nouns in the plural."}};
    const int count = std::min(stories_[story_].gaps[std::size_t(kind)], kCrazyWordsOfAKind);
    for (QLabel *l : wordLabels_)
        l->clear();
    requestLabel_->setText(QStringLiteral("Type %1 %2").arg(count).arg(QLatin1String(kRequests[kind][count == 1 ? 0 : 1])));
    // next_ is the 1-based row the next typed word goes into.
    next_ = 1;
    wordEdit_->clear();
    wordEdit_->move(wordEdit_->x(), wordLabels_[0]->y());
    wordsPanel_->show();
    wordsPanel_->raise();
    wordEdit_->setFocus();
}

// Handles Enter in the word box. Each word is written into row next_ and the box moves onto the
// following row; once next_ passes count, the rows are gathered, shuffled and stored for the kind,
// and the next kind is asked. Example with count 2: the first Enter fills row 1 and next_ becomes
// 2, the second fills row 2 and next_ becomes 3, ending the kind.
void CrazyTextForm::wordEntered()
{
    // Ignores Enter when no kind is being asked or the word panel is hidden.
    if (kind_ < 1 || kind_ > kCrazyGapKinds || !wordsPanel_->isVisible())
        return;
    const int count = std::min(stories_[story_].gaps[std::size_t(kind_)], kCrazyWordsOfAKind);
    const QString word = wordEdit_->text().trimmed();
    // An empty box is no word: a gap filled with nothing would only puzzle.
    if (count > 0 && word.isEmpty()) {
        wordEdit_->clear();
        return;
    }
    if (next_ <= kCrazyWordsOfAKind && count > 0) {
        wordLabels_[std::size_t(next_ - 1)]->setText(word);
        ++next_;
        wordEdit_->clear();
        if (next_ <= kCrazyWordsOfAKind)
            wordEdit_->move(wordEdit_->x(), wordLabels_[std::size_t(next_ - 1)]->y());
    }
    // A kind the story has no gap of takes one Enter.
    if (next_ > count) {
        QStringList typed;
        for (int i = 0; i < count; ++i)
            typed << wordLabels_[std::size_t(i)]->text();
        // The words go in in an order of their own: the exercises' draws are
        // left alone.
        std::shuffle(typed.begin(), typed.end(), random_);
        words_[std::size_t(kind_)] = typed;
        wordsPanel_->hide();
        askForWords(kind_ + 1);
    }
}

// The wrap width leaves four average characters spare. Example: a line wrapped into "The dog ran"
// and "far" writes "The dog ran" and carries "far", so a next line "away." becomes "far away.".
// The title line is written whole however wide it is, and a line that fits, an empty one included,
// is written as it stands.
void CrazyTextForm::fillStory()
{
    // Each line filled; a long one wrapped at the text's width, its rest
    // carried into the front of the next line so that the story flows.
    std::array<int, kCrazyGapKinds + 1> used{};
    const QFontMetrics metrics(storyText_->font());
    const int width = storyText_->width() - metrics.averageCharWidth() * 4;
    QStringList out;
    QString carry;
    // Greedy wrap on spaces: words join the current line while it still fits, and a single word
    // wider than width gets a line to itself.
    auto wrap = [&](const QString &text, QStringList &lines) {
        QString current;
        for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString tried = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (!current.isEmpty() && metrics.horizontalAdvance(tried) > width) {
                lines << current;
                current = word;
            } else {
                current = tried;
            }
        }
        if (!current.isEmpty())
            lines << current;
    };
    const QStringList &lines = stories_[story_].lines;
    for (int i = 0; i < lines.size(); ++i) {
        QString text = fillCrazyLine(lines[i], words_, used);
        if (!carry.isEmpty())
            text = carry + (carry.endsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" ")) + text;
        carry.clear();
        QStringList wrapped;
        wrap(text, wrapped);
        if (i == 0 || wrapped.size() <= 1) {
            out << (wrapped.isEmpty() ? QString() : wrapped.join(QLatin1Char(' ')));
            if (i == 0)
                out << QString(); // the title stands apart
            continue;
        }
        carry = wrapped.takeLast();
        out << wrapped;
    }
    // Without this the fragment carried from the last line would be lost.
    if (!carry.isEmpty())
        out << carry;
    storyText_->setPlainText(out.join(QLatin1Char('\n')));
    storyPanel_->show();
    storyPanel_->raise();
    // A pupil is often still typing when the story appears: a stray Space or
    // Enter may start a new story, never a print job.
    newStoryButton_->setFocus();
}

// One entry per line of the text box, title and blank line included; empty text gives a single
// empty entry.
QStringList CrazyTextForm::result() const
{
    return storyText_->toPlainText().split(QLatin1Char('\n'));
}

void CrazyTextForm::printStory()
{
    QStringList lines = result();
    // The title, then the story without the empty line that parts them on screen.
    if (lines.size() > 1 && lines[1].isEmpty())
        lines.removeAt(1);
    platform::printTextLines(this, lines);
    // One press, one printout: the next key lands where it prints nothing.
    newStoryButton_->setFocus();
}

// Back to the list; the words in words_ stay until wordEntered replaces them kind by kind.
void CrazyTextForm::newStory()
{
    storyPanel_->hide();
    storyListPanel_->show();
    storyList_->setCurrentRow(0);
    storyList_->setFocus();
}

// Only key presses on the list and the word box are handled here; other events and other keys go
// on to QDialog. Escape in either widget leaves the form.
bool CrazyTextForm::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (k->key() == Qt::Key_Escape && (watched == storyList_ || watched == wordEdit_)) {
        close();
        return true;
    }
    if (enter && watched == storyList_) {
        chooseStory();
        return true;
    }
    if (enter && watched == wordEdit_) {
        wordEntered();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace listening

// The menus open this form by its class name.
namespace listening {
namespace {

// The registration runs while the program's statics are initialised, so the form is known by name
// before any menu asks for it.
[[maybe_unused]] const bool kRegistered = core::registerForm("CrazyTextForm", [](ProgramState &s, QWidget *parent) {
    return new CrazyTextForm(s, parent);
});

} // namespace
} // namespace listening
