#pragma once
// A series whose items are answered by choosing one of two or three answers
// shown in a random order: three fields of the item from `firstAnswer` on,
// the first of them right, up to the first empty one. The picture show and
// reading comprehension answer this way, on the answer rows.
#include "engines/SeriesCore.h"

#include <QStringList>
#include <random>

namespace engines {

class ShuffledAnswersSeries : public SeriesCore
{
public:
    // `queueErrors`: whether a wrong answer goes into the error queue for a
    // correction series.
    ShuffledAnswersSeries(ProgramState &state, int programNumber, ItemCheck check, int firstAnswer, bool queueErrors);

    // The next item, its answers in a random order; false when none is left.
    bool nextItem();
    const QStringList &answers() const { return answers_; }
    int rightPlace() const { return rightPlace_; }
    Outcome judge(int place);

private:
    int firstAnswer_;
    bool queueErrors_;
    QStringList answers_;
    int rightPlace_ = 0;
    std::mt19937 random_;
};

} // namespace engines
