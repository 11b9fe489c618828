#include "engines/FillInSeries.h"

#include "core/ProgramState.h"
#include "core/Catalogue.h"
#include "services/AnswerChecking.h"
#include "services/DataFiles.h"
#include "services/ExerciseLayouts.h"
#include "services/TextLayout.h"

namespace engines {

FillInItem readFillInItem(const ProgramState &s, int layout)
{
    FillInItem item;
    item.layout = layout;
    if (layout == 2)
        item.modelLine = s.ItemFields[1];
    item.answerLine = s.ItemFields[layout];
    const auto pieces = services::markedParts(item.answerLine);
    item.gapCount = std::min<int>(2, int(item.answerLine.count(QLatin1Char('<'))));
    item.answers = {pieces[1], pieces[3]};
    // Help texts are the fields right after the answer line, before the alternatives.
    int n = 0;
    while (n < 10 && !s.ItemFields[n + 1].isEmpty())
        ++n;
    item.helpCount = n - s.AlternativeCount - layout;
    if (item.helpCount == 1 || item.helpCount == 2)
        for (int h = 1; h <= item.helpCount; ++h)
            item.helps << s.ItemFields[layout + h];
    return item;
}

FillInSeries::FillInSeries(ProgramState &state, int programNumber)
    : SeriesCore(state, programNumber,
                 [layout = std::max(1, core::fillInLayout(programNumber))](const QString &plain) {
                     return layouts::fillInItemFault(plain, layout);
                 }),
      layout_(std::max(1, core::fillInLayout(programNumber)))
{
}

const FillInItem &FillInSeries::nextItem()
{
    firstGapRight_ = false;
    if (drawItem()) {
        item_ = readFillInItem(s_, layout_);
    } else {
        item_ = FillInItem{};
        item_.layout = layout_;
    }
    return item_;
}

Outcome FillInSeries::judgeFirstGap(const QString &typed)
{
    const bool right = services::svarstest(s_, item_.answers[0], typed, 1) == services::kAnswerRight;
    firstGapRight_ = right;
    // The first gap of two decides nothing yet; its queue step is made now.
    return record(right, item_.answers[0], item_.gapCount <= 1, !core::skipsQueueForFirstBox(programNumber()));
}

Outcome FillInSeries::judgeSecondGap(const QString &typed)
{
    Outcome o;
    o.right = services::svarstest(s_, item_.answers[1], typed, 1) == services::kAnswerRight;
    o.partRight = o.right;
    o.correctAnswer = item_.answers[1];
    s_.LastAnswerRight = o.right;
    if (!o.right) {
        if (firstGapRight_)
            ++s_.WrongCount; // an item counts wrong once
        if (countsSquares(s_.RunMode)) {
            o.advanceSquare = true;
            o.markSquareWrong = true;
        }
        // A normal series queues the item again (both gaps wrong: twice); a
        // correction series moves it to the back once.
        if (!s_.CorrectionMode)
            queue(Queue::Append);
        else if (firstGapRight_)
            queue(Queue::Rotate);
    } else {
        if (helpUsed() == 0 && firstGapRight_)
            ++s_.CorrectCount;
        if (countsSquares(s_.RunMode)) {
            o.advanceSquare = true;
            o.markSquareWrong = !firstGapRight_;
        }
        if (s_.CorrectionMode && firstGapRight_)
            queue(Queue::Remove);
        // After a wrong first gap its queue operation has been done; a second
        // one would queue an unrelated item or rotate another, so none is made.
    }
    // The item is right only when both gaps are. With the first gap wrong and
    // the second right, the item therefore waits the answer time like any
    // wrong answer: the correction of the first gap and the pupil's own
    // second answer stay readable side by side. Moving on at once, as the
    // right second gap alone would, hides the correction before it is read.
    o.right = o.right && firstGapRight_;
    return afterItem(o);
}

} // namespace engines
