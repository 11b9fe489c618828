#pragma once
// The logic of a fill-in series, apart from its widgets: which item comes
// next, how a typed answer is judged and counted, what the error queue gets,
// how a series ends (picture, praise, diagnosis bookkeeping) and what the
// summary bar's buttons do. The form shows what this decides.
#include <QString>
#include <QStringList>
#include <array>
#include <set>

struct ProgramState;
namespace diagnosis { class ProtocolView; }

namespace engines {

constexpr int kPracticeQuestionCount = 10;
constexpr int kDiagnosisQuestionCount = 20;

// One item as the form shows it.
struct FillInItem
{
    int layout = 1;
    QString modelLine;  // layout 2: shown above, its marked parts not asked
    QString answerLine; // the sentence with its gaps
    int gapCount = 0;   // 1 or 2
    std::array<QString, 2> answers; // expected answer of gap 1 and gap 2
    int helpCount = 0;  // help fields; the Help button is offered for 1 or 2
    QStringList helps;  // the usable help texts (empty unless helpCount is 1 or 2)
};

// The item of the current ItemFields (after str_postarray), by layout.
FillInItem readFillInItem(const ProgramState &s, int layout);

// What the form does after an answer.
struct Outcome
{
    // The gap as judged, once, here: the form shows what this says.
    bool right = false;
    QString correctAnswer;           // the gap's answer, shown after a wrong one
    bool askSecondGap = false;       // Edit2 comes next
    bool advanceSquare = false;      // the progress squares move on by one
    bool markSquareWrong = false;    // … and that square is wrong
    bool nextItemNow = false;        // NyPost at once
    bool showAnswerThenNext = false; // the expected answer stays AnswerShowSeconds, then NyPost
    bool endSeriesNow = false;       // Avslutning at once
    bool showAnswerThenEnd = false;  // the expected answer stays, then Avslutning
};

// What the end of a series leaves on screen.
struct Ending
{
    int picture = 0;       // reward picture number, 0 for none
    QString caption;
    QStringList praise;    // empty: no praise box
    bool closeForm = false;          // a test ended, or a practice was completed
    bool correctErrorsOffered = false;
};

class FillInSeries
{
public:
    FillInSeries(ProgramState &state, int programNumber);

    int layout() const { return layout_; }
    const FillInItem &item() const { return item_; }

    // A new opening: counters cleared, the series length of the mode.
    void start();
    // The next item: from the error queue while correcting errors, else the
    // file's random order. An item that cannot be shown is skipped; the first
    // one met in an opening brings a message naming every such item of the file.
    const FillInItem &nextItem();
    // False when the file had no item left that can be shown: the form leaves.
    bool hasItem() const { return hasItem_; }

    Outcome judgeFirstGap(const QString &typed);
    Outcome judgeSecondGap(const QString &typed);

    // Help or the lamp taken in a diagnosis practice: the answer no longer counts as right.
    void helpTaken();
    void setLampOn(bool on) { lampOn_ = on; }
    int helpUsed() const { return helpUsed_; }

    // Avslutning: picture, diagnosis bookkeeping, praise.
    Ending finish(diagnosis::ProtocolView *protocol, int screenWidth);
    // "Correct errors": a series of the queued items of this file, at most ten.
    void correctErrors();
    // "Continue": true when a new series starts, false when a paused one goes on.
    bool continueSeries();
    // "Leave": the diagnosis bookkeeping of a form that closes.
    void leave(diagnosis::ProtocolView *protocol);

    bool errorsQueued() const;

private:
    // The bookkeeping of the diagnosis modes; true when the form must close.
    bool bookkeeping(bool leaving, diagnosis::ProtocolView *protocol);
    Outcome afterItem(Outcome o);

    ProgramState &s_;
    int program_;
    int layout_;
    FillInItem item_;
    bool hasItem_ = false;
    bool brokenNamed_ = false;  // the file's broken items have been named
    std::set<int> brokenItems_; // their item numbers
    int answerCount_ = 0;
    bool firstGapRight_ = false;
    int helpUsed_ = 0;
    bool lampOn_ = false;
};

} // namespace engines
