#include "engines/FillInSeries.h"

#include "core/Catalogue.h"
#include "core/ProgramState.h"
#include "diagnosis/PupilRecordFile.h"
#include "diagnosis/DiagnosisRules.h"
#include "platform/Messages.h"
#include "services/AnswerChecking.h"
#include "services/DataFiles.h"
#include "services/ExerciseLayouts.h"
#include "services/Pictures.h"
#include "services/Praise.h"
#include "services/RandomDraws.h"
#include "services/Scrambling.h"
#include "services/TextLayout.h"

namespace engines {
namespace {

// The kinds of haemtafel.
constexpr int kFetch = 0, kRemove = 1, kRotate = 2, kAppend = 3;

} // namespace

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
    : s_(state), program_(programNumber), layout_(std::max(1, core::fillInLayout(programNumber)))
{
}

void FillInSeries::start()
{
    s_.CorrectionMode = false;
    s_.QuestionNumber = 1;
    s_.CorrectCount = 0;
    s_.WrongCount = 0;
    const bool diagnosis = isDiagnosisSeries(s_.RunMode);
    s_.QuestionsBase = diagnosis ? kDiagnosisQuestionCount : kPracticeQuestionCount;
    s_.SeriesLength = s_.QuestionsBase;
}

namespace {

// Why item `stored` (as read) cannot be shown in `layout`; empty when it can.
QString itemFault(const QString &stored, int layout)
{
    if (stored.size() > services::kMaxLineLength)
        return QStringLiteral("raden har fler än %1 tecken").arg(services::kMaxLineLength);
    return layouts::fillInItemFault(services::dekryptrad(stored), layout);
}

} // namespace

const FillInItem &FillInSeries::nextItem()
{
    answerCount_ = 0;
    firstGapRight_ = false;
    const int f = s_.DataFileIndex;
    QList<services::BrokenItem> broken;
    // Each item of the file at most once: the draws run through the file's
    // order, and a broken item leaves the error queue. An item known to be
    // broken is not read again: each read runs through the file from its start.
    const int tries = std::clamp(s_.ItemCounts[f], 1, ProgramState::kRandomRange);
    hasItem_ = false;
    for (int t = 0; t < tries; ++t) {
        // Broken items taken out of the queue may leave it without this file's
        // items: the file's own order gives the rest.
        const bool fromQueue = s_.CorrectionMode && (t == 0 || errorsQueued());
        int itemNo = 0;
        if (fromQueue) {
            services::haemtafel(s_, s_.CurrentDataFile, kFetch);
            itemNo = s_.ErrorItemNo;
        } else {
            s_.CurrentLineNumber = static_cast<std::uint16_t>(services::haemta_slumptal(s_, s_.DrawPositions[f], f));
            itemNo = s_.CurrentLineNumber;
            if (brokenItems_.count(itemNo))
                continue;
            services::haemtaord(s_, s_.CurrentDataFile, itemNo);
        }
        if (itemFault(s_.CurrentLine, layout_).isEmpty()) {
            hasItem_ = true;
            break;
        }
        if (fromQueue)
            services::haemtafel(s_, s_.CurrentDataFile, kRemove);
        brokenItems_.insert(itemNo);
        if (!brokenNamed_) {
            brokenNamed_ = true;
            services::forEachItem(s_, s_.CurrentDataFile, [&](int item, int line, const QString &text) {
                if (const QString fault = itemFault(text, layout_); !fault.isEmpty()) {
                    broken.push_back({line, fault});
                    brokenItems_.insert(item);
                }
            });
        }
    }
    if (!broken.isEmpty() || !hasItem_)
        platform::messages().information(services::brokenItemsMessage(s_, s_.CurrentDataFile, broken, !hasItem_));
    if (hasItem_) {
        services::str_postarray(s_, s_.CurrentLine);
        item_ = readFillInItem(s_, layout_);
    } else {
        s_.ItemFields.fill(QString());
        item_ = FillInItem{};
        item_.layout = layout_;
    }
    s_.TickCount = 0;
    helpUsed_ = isDiagnosisPractice(s_.RunMode) && lampOn_ ? 1 : 0;
    return item_;
}

void FillInSeries::helpTaken()
{
    if (isDiagnosisPractice(s_.RunMode))
        ++helpUsed_;
}

// Steps shared by both gaps once the item is done: the next question, or the end.
Outcome FillInSeries::afterItem(Outcome o)
{
    ++s_.QuestionNumber;
    if (s_.QuestionNumber <= s_.SeriesLength) {
        o.nextItemNow = o.right;
        o.showAnswerThenNext = !o.right;
    } else {
        o.endSeriesNow = o.right;
        o.showAnswerThenEnd = !o.right;
    }
    return o;
}

Outcome FillInSeries::judgeFirstGap(const QString &typed)
{
    Outcome o;
    ++answerCount_;
    const bool oneGap = item_.gapCount <= 1;
    o.right = services::svarstest(s_, item_.answers[0], typed, 1) == services::kAnswerRight;
    o.correctAnswer = item_.answers[0];
    s_.LastAnswerRight = o.right;
    firstGapRight_ = o.right;
    const bool queue = !core::skipsQueueForFirstBox(program_);
    if (!o.right) {
        ++s_.WrongCount;
        if (countsSquares(s_.RunMode) && oneGap) {
            o.advanceSquare = true;
            o.markSquareWrong = true;
        }
        if (queue)
            services::haemtafel(s_, s_.CurrentDataFile, s_.CorrectionMode ? kRotate : kAppend);
    } else {
        if (oneGap) {
            if (helpUsed_ == 0)
                ++s_.CorrectCount;
            if (countsSquares(s_.RunMode))
                o.advanceSquare = true;
        }
        if (s_.CorrectionMode && queue)
            services::haemtafel(s_, s_.CurrentDataFile, kRemove);
    }
    if (answerCount_ < item_.gapCount) {
        o.askSecondGap = true;
        return o;
    }
    return afterItem(o);
}

Outcome FillInSeries::judgeSecondGap(const QString &typed)
{
    Outcome o;
    ++answerCount_;
    o.right = services::svarstest(s_, item_.answers[1], typed, 1) == services::kAnswerRight;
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
            services::haemtafel(s_, s_.CurrentDataFile, kAppend);
        else if (firstGapRight_)
            services::haemtafel(s_, s_.CurrentDataFile, kRotate);
    } else {
        if (helpUsed_ == 0 && firstGapRight_)
            ++s_.CorrectCount;
        if (countsSquares(s_.RunMode)) {
            o.advanceSquare = true;
            o.markSquareWrong = !firstGapRight_;
        }
        if (s_.CorrectionMode && firstGapRight_)
            services::haemtafel(s_, s_.CurrentDataFile, kRemove);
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

bool FillInSeries::errorsQueued() const
{
    return s_.ErrorCounts[s_.DataFileIndex] >= 1;
}

bool FillInSeries::bookkeeping(bool leaving, diagnosis::ProtocolView *protocol)
{
    if (leaving && isDiagnosisSeries(s_.RunMode) && protocol)
        protocol->enableWindow();
    if (!leaving && isTest(s_.RunMode))
        s_.PractiseCompleted = false;
    if (isDiagnosisPractice(s_.RunMode) && !s_.CorrectionMode && s_.CorrectCount >= kPracticeQuestionCount - 2) {
        if (s_.RunMode == RunMode::SecondPractice) {
            const int slot = s_.CurrentTestSlot;
            if (slot >= 1 && slot <= diagnosis::kSlots) {
                s_.CurrentPupil.state[slot] = diagnosis::Test;
                diagnosis::GeStatusTal(s_, slot);
            }
            s_.PractiseCompleted = true;
            if (protocol) {
                protocol->setStateCell(slot, QStringLiteral("    ") + diagnosis::DiagnosisStateTexts(diagnosis::Test));
                protocol->hideInformation();
            }
            s_.RunMode = RunMode::Test;
            s_.CorrectCount = 0;
            if (protocol)
                protocol->enableWindow();
            if (!leaving)
                return true;
        } else {
            s_.RunMode = RunMode::SecondPractice;
        }
    }
    if (isTest(s_.RunMode)) {
        if (s_.PractiseCompleted)
            s_.PractiseCompleted = false;
        else
            diagnosis::diagnosback(s_, s_.CorrectCount, protocol);
        return true;
    }
    return false;
}

Ending FillInSeries::finish(diagnosis::ProtocolView *protocol, int screenWidth)
{
    Ending e;
    if (s_.RewardPictureLevel == 1 || s_.RewardPictureLevel == 3) {
        e.picture = services::haemta_Bildslumptal(s_, screenWidth);
        e.caption = s_.PictureCaption;
    }
    if (bookkeeping(false, protocol)) {
        e.closeForm = true;
        return e;
    }
    if (s_.RunMode == RunMode::Practice && !s_.CorrectionMode && s_.CorrectCount >= s_.SeriesLength - 2) {
        services::HaemtaLovordFilNamn(s_);
        if (services::KollaLovOrd(s_, s_.PraiseFileName)) {
            const int p = s_.PraiseIndex;
            s_.CurrentLineNumber = static_cast<std::uint16_t>(services::haemta_Lovordslumptal(s_, s_.PraiseDrawPositions[p], p));
            services::haemtaord(s_, s_.PraiseFileName, s_.CurrentLineNumber);
            services::str_postarray(s_, s_.CurrentLine);
            for (int f = 1; f <= 3; ++f)
                e.praise << services::LovordMen(s_, s_.ItemFields[f]);
        }
    }
    e.correctErrorsOffered = isLearning(s_.RunMode) && errorsQueued();
    return e;
}

void FillInSeries::correctErrors()
{
    if (!isLearning(s_.RunMode))
        return;
    const int queued = s_.ErrorCounts[s_.DataFileIndex];
    if (queued <= 0)
        return;
    s_.CorrectCount = 0;
    s_.CorrectionMode = true;
    const int base = s_.QuestionsBase > kPracticeQuestionCount ? kPracticeQuestionCount : s_.QuestionsBase;
    s_.SeriesLength = std::min(queued, base);
    s_.QuestionNumber = 1;
    if (isDiagnosisPractice(s_.RunMode))
        s_.RunMode = RunMode::CorrectingPractice;
}

bool FillInSeries::continueSeries()
{
    if (s_.QuestionNumber < s_.SeriesLength)
        return false; // a paused series goes on
    s_.CorrectCount = 0;
    s_.CorrectionMode = false;
    s_.SeriesLength = s_.QuestionsBase;
    if (s_.RunMode == RunMode::CorrectingPractice)
        s_.RunMode = RunMode::FirstPractice;
    s_.QuestionNumber = 1;
    return true;
}

void FillInSeries::leave(diagnosis::ProtocolView *protocol)
{
    bookkeeping(true, protocol);
}

} // namespace engines
