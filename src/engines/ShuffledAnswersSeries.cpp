#include "engines/ShuffledAnswersSeries.h"

#include "core/ProgramState.h"
#include "platform/Clock.h"
#include "services/AnswerChecking.h"

#include <algorithm>

namespace engines {

ShuffledAnswersSeries::ShuffledAnswersSeries(ProgramState &state, int programNumber, ItemCheck check, int firstAnswer, bool queueErrors)
    : SeriesCore(state, programNumber, std::move(check)), firstAnswer_(firstAnswer), queueErrors_(queueErrors),
      random_(platform::randomSeed())
{
}

bool ShuffledAnswersSeries::nextItem()
{
    answers_.clear();
    rightPlace_ = 0;
    if (!drawItem())
        return false;
    QList<int> order;
    for (int f = firstAnswer_; f < firstAnswer_ + 3 && !currentItem().field(f).trimmed().isEmpty(); ++f)
        order << f;
    std::shuffle(order.begin(), order.end(), random_);
    for (int k = 0; k < order.size(); ++k) {
        answers_ << currentItem().field(order[k]).trimmed();
        if (order[k] == firstAnswer_)
            rightPlace_ = k + 1;
    }
    return true;
}

Outcome ShuffledAnswersSeries::judge(int place)
{
    const QString right = currentItem().field(firstAnswer_).trimmed();
    const bool isRight = judgeAnswer(right, answers_.value(place - 1), services::Comparison::ExactButOuterPunctuation).isRight();
    return record(isRight, right, true, queueErrors_);
}

} // namespace engines
