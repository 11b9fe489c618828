#pragma once
// The fill-in series: how an item with one or two gaps is read from its
// fields and how the typed answers are judged and counted. The rest of a
// series is the core's.
#include "engines/SeriesCore.h"
#include "services/AnswerChecking.h"

#include <array>

namespace engines {

// One item as the form shows it.
struct FillInItem
{
    int layout = 1;
    QString modelLine;  // layout 2: shown above, its marked parts not asked
    QString answerLine; // the sentence with its gaps
    int gapCount = 0;   // 1 or 2
    std::array<QString, 2> answers; // expected answer of gap 1 and gap 2
    // How each gap is judged: a gap that begins its sentence takes a capital
    // first letter, one inside it does not.
    std::array<services::Comparison, 2> comparisons{services::Comparison::ExactButOuterPunctuation,
                                                    services::Comparison::ExactButOuterPunctuation};
    int helpCount = 0;  // help fields; the Help button is offered for 1 or 2
    QStringList helps;  // the usable help texts (empty unless helpCount is 1 or 2)
};

// The fill-in item of an item's fields, by layout.
FillInItem readFillInItem(const services::Item &fields, int layout);

class FillInSeries : public SeriesCore
{
public:
    FillInSeries(ProgramState &state, int programNumber);

    int layout() const { return layout_; }
    const FillInItem &item() const { return item_; }

    // The next item, drawn by the core; an empty one when hasItem() is false.
    const FillInItem &nextItem();

    Outcome judgeFirstGap(const QString &typed);
    Outcome judgeSecondGap(const QString &typed);

private:
    int layout_;
    FillInItem item_;
    bool firstGapRight_ = false;
    bool firstGapQueued_ = false; // the wrong first gap has put the item in the queue
};

} // namespace engines
