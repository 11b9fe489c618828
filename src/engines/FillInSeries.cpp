#include "engines/FillInSeries.h"

#include "core/ProgramState.h"
#include "core/Catalogue.h"
#include "services/AnswerChecking.h"
#include "services/DataFiles.h"
#include "services/ExerciseLayouts.h"
#include "services/TextLayout.h"
#include "services/DataLayouts.h"

namespace engines {

FillInItem readFillInItem(const services::Item &fields, int layout)
{
    FillInItem item;
    item.layout = layout;
    if (layout == 2)
        item.modelLine = fields.field(1);
    item.answerLine = fields.field(layout);
    const auto pieces = services::markedParts(item.answerLine);
    item.gapCount = std::min<int>(2, int(item.answerLine.count(QLatin1Char('<'))));
    item.answers = {pieces[1], pieces[3]};
    item.comparisons = {services::gapComparison(pieces[0]), services::gapComparison(pieces[0] + pieces[1] + pieces[2])};
    // Help texts are the fields right after the answer line, before the alternatives.
    int n = 0;
    while (n < services::Item::kMaxFields && !fields.field(n + 1).isEmpty())
        ++n;
    item.helpCount = n - fields.alternativeCount() - layout;
    if (item.helpCount == 1 || item.helpCount == 2)
        for (int h = 1; h <= item.helpCount; ++h)
            item.helps << fields.field(layout + h);
    return item;
}

FillInSeries::FillInSeries(ProgramState &state, int programNumber)
    : SeriesCore(state, programNumber, layouts::itemCheckOf(programNumber)),
      layout_(std::max(1, core::fillInLayout(programNumber)))
{
}

const FillInItem &FillInSeries::nextItem()
{
    firstGapRight_ = false;
    firstGapQueued_ = false;
    if (drawItem()) {
        item_ = readFillInItem(currentItem(), layout_);
    } else {
        item_ = FillInItem{};
        item_.layout = layout_;
    }
    return item_;
}

Outcome FillInSeries::judgeFirstGap(const QString &typed)
{
    const bool right = judgeAnswer(item_.answers[0], typed, item_.comparisons[0]).isRight();
    firstGapRight_ = right;
    if (item_.gapCount <= 1)
        return record(right, item_.answers[0], /*decidesItem=*/true);
    // The first of two gaps decides nothing yet. In a normal series a wrong
    // gap queues the item at once, unless the program's first box leaves the
    // queue alone; then the second gap queues it. A correction series moves
    // the item on once, when the second gap has decided it.
    firstGapQueued_ = !right && !s_.correctionMode && !core::skipsQueueForFirstBox(programNumber());
    return record(right, item_.answers[0], /*decidesItem=*/false, firstGapQueued_);
}

Outcome FillInSeries::judgeSecondGap(const QString &typed)
{
    Outcome o;
    o.right = judgeAnswer(item_.answers[1], typed, item_.comparisons[1]).isRight();
    o.partRight = o.right;
    o.correctAnswer = item_.answers[1];
    // The item is right only when both gaps are.
    const bool itemRight = o.right && firstGapRight_;
    if (!o.right) {
        if (firstGapRight_)
            ++s_.wrongCount; // an item counts wrong once
    } else if (helpUsed() == 0 && firstGapRight_) {
        ++s_.correctCount;
    }
    if (countsSquares(s_.runMode)) {
        o.advanceSquare = true;
        o.markSquareWrong = !itemRight;
    }
    // A wrong item is always queued, whichever gap was wrong: a pupil must be
    // able to correct a do/does mistake as well as a wrong verb. In a normal
    // series each wrong gap queues it (both wrong: twice); where the first
    // box leaves the queue alone, the item is queued here, once. A correction
    // series takes the item out of the queue when it is right and moves it to
    // the end when it is not, once, so that no other queued item is taken out
    // or moved with it.
    if (s_.correctionMode)
        queue(itemRight ? Queue::Remove : Queue::Rotate);
    else if (!o.right || (!firstGapRight_ && !firstGapQueued_))
        queue(Queue::Append);
    // With the first gap wrong and the second right, the item waits the
    // answer time like any wrong answer: the correction of the first gap and
    // the pupil's own second answer stay readable side by side. Moving on at
    // once, as the right second gap alone would, hides the correction before
    // it is read.
    o.right = itemRight;
    return afterItem(o);
}

} // namespace engines
