#pragma once
// The logic of a series that is the same for every engine, apart from any
// widget: the counters and length of a series in each mode, the draw of the
// next item (from the error queue or the file's random order, items that
// cannot be shown skipped and named once), the error queue, the end of a
// series (picture, praise, diagnosis bookkeeping) and what the summary bar's
// buttons do. An engine's series adds how its items are read and judged.
#include "services/AnswerChecking.h"
#include "services/DataFiles.h"
#include "services/Item.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <set>

struct ProgramState;
namespace diagnosis { class ProtocolView; }

namespace engines {

constexpr int kPracticeQuestionCount = 10;
constexpr int kDiagnosisQuestionCount = 20;

// What the form does after an answer. The series judges once, here: the
// form shows what this says.
struct Outcome
{
    bool right = false;              // the item, once decided
    bool partRight = false;          // the part just answered
    QString correctAnswer;           // shown after a wrong answer
    bool askNextPart = false;        // the item has a further part to answer
    bool advanceSquare = false;      // the progress squares move on by one
    bool markSquareWrong = false;    // … and that square is wrong
    bool nextItemNow = false;        // goToNextItem at once
    bool showAnswerThenNext = false; // the expected answer stays answerShowSeconds, then goToNextItem
    bool endSeriesNow = false;       // endSeries at once
    bool showAnswerThenEnd = false;  // the expected answer stays, then endSeries
};

// What the end of a series leaves on screen.
struct Ending
{
    bool picturePanel = true; // the panel the picture stands on covers the item
    int picture = 0; // reward picture number, 0 for none
    QString caption;
    QStringList praise; // empty: no praise box
    bool closeForm = false; // a test ended, or a practice was completed
    bool correctErrorsOffered = false;
};

// Why an item, its plain (unscrambled) line, cannot be shown; empty when it can.
using ItemCheck = std::function<QString(const QString &plainLine)>;

class SeriesCore
{
public:
    SeriesCore(ProgramState &state, int programNumber, ItemCheck check);
    virtual ~SeriesCore() = default;

    int programNumber() const { return program_; }

    // A new opening: counters cleared, the series length of the mode.
    void start();
    // This opening's series are `count` questions long instead of the mode's
    // (a short file, a word list, a worksheet of the whole list).
    void setSeriesLength(int count);
    // The length of a full series in this opening.
    int questionsBase() const { return questionsBase_; }
    // False when the file had no item left that can be shown: the form leaves.
    bool hasItem() const { return hasItem_; }
    // The number in its file of the item drawn last (1-based).
    int itemNumber() const { return itemNumber_; }
    // The item drawn last; empty when the file had none left.
    const services::Item &currentItem() const { return item_; }
    // The items' file as a teacher finds it: its native path, or its name
    // when it is not an installed data file.
    QString shownFile() const;

    // Help or the lamp taken in a diagnosis practice: the answer no longer counts as right.
    void helpTaken();
    void setLampOn(bool on) { lampOn_ = on; }
    // Whether a series ends with a reward picture (when the settings ask for one).
    void setRewardPictures(bool on) { rewardPictures_ = on; }
    // Whether a good practice series ends with praise.
    void setPraise(bool on) { praise_ = on; }
    int helpUsed() const { return helpUsed_; }

    // endSeries: picture, diagnosis bookkeeping, praise.
    Ending finish(diagnosis::ProtocolView *protocol, int screenWidth);
    // "Correct errors": a series of the queued items of this file, at most ten.
    void correctErrors();
    // "Continue": true when a new series starts, false when a paused one
    // goes on (at the question where it stopped, the last one too).
    bool continueSeries();
    // "Leave": the diagnosis bookkeeping of a form that closes.
    void leave(diagnosis::ProtocolView *protocol);

    bool errorsQueued() const;
    // Items of this series' file waiting in the error queue.
    virtual int queuedErrors() const;

protected:
    // Where the items come from: by default the opened data file with its
    // random order and its part of the error queue. A form with files of its
    // own (the word trainer's lists) keeps its own tables behind these.
    virtual int itemCount() const;
    // The next item number of the file's random order.
    virtual int drawNumber();
    // Item `n` of the file.
    virtual services::Item readItem(int n);
    // Every item line of the file, as stored.
    virtual void forEachStoredItem(const std::function<void(int item, int line, const QString &text)> &visit) const;
    virtual QString fileName() const;

    // The next item, into currentItem(): from the error queue while
    // correcting errors, else the file's random order. An item that cannot be
    // shown is skipped; the first one met in an opening brings a message
    // naming every such item of the file. Returns hasItem().
    bool drawItem();

    // `given` judged against `correct` and the current item's alternatives,
    // an empty answer as this series' program judges it.
    services::Verdict judgeAnswer(const QString &correct, const QString &given, services::Comparison comparison) const;

    // An answer judged `right` (the item's verdict when it decides the item): the error queue (unless `queueIt` is false)
    // and, when the answer decides the item, the counters, the squares and
    // the next step. An answer that does not decide it asks for the next part.
    Outcome record(bool right, const QString &correctAnswer, bool decidesItem, bool queueIt = true);
    // The steps once an item is done: the next question, or the end.
    Outcome afterItem(Outcome o);

    using Queue = services::QueueStep;
    // The queue step: a fetch returns the number of the item to correct (0:
    // none), an append queues the current item.
    virtual int queue(Queue op);

    ProgramState &s_;

private:
    // The bookkeeping of the diagnosis modes; true when the form must close.
    bool bookkeeping(bool leaving, diagnosis::ProtocolView *protocol);

    int program_;
    ItemCheck check_;
    bool hasItem_ = false;
    int itemNumber_ = 0;
    services::Item item_;
    int questionsBase_ = kPracticeQuestionCount;
    bool brokenNamed_ = false;  // the file's broken items have been named
    std::set<int> brokenItems_; // their item numbers
    int helpUsed_ = 0;
    bool lampOn_ = false;
    bool rewardPictures_ = true;
    bool praise_ = true;
};

} // namespace engines
