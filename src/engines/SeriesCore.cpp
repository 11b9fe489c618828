#include "engines/SeriesCore.h"

#include "core/Catalogue.h"
#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "diagnosis/PupilRecordFile.h"
#include "platform/Messages.h"
#include "services/DataFiles.h"
#include "services/Pictures.h"
#include "services/Praise.h"
#include "services/RandomDraws.h"
#include "services/Scrambling.h"

namespace engines {

SeriesCore::SeriesCore(ProgramState &state, int programNumber, ItemCheck check)
    : s_(state), program_(programNumber), check_(std::move(check))
{
}

void SeriesCore::start()
{
    s_.correctionMode = false;
    s_.questionNumber = 1;
    s_.correctCount = 0;
    s_.wrongCount = 0;
    setSeriesLength(isDiagnosisSeries(s_.runMode) ? kDiagnosisQuestionCount : kPracticeQuestionCount);
}

void SeriesCore::setSeriesLength(int count)
{
    questionsBase_ = count;
    s_.seriesLength = count;
}

int SeriesCore::queue(Queue op)
{
    return services::stepErrorQueue(s_, op, op == Queue::Append ? item_.number() : 0);
}

int SeriesCore::itemCount() const
{
    return s_.itemCounts[s_.dataFileIndex];
}

int SeriesCore::drawNumber()
{
    const int f = s_.dataFileIndex;
    return services::drawItemNumber(s_, s_.drawPositions[f], f);
}

services::Item SeriesCore::readItem(int n)
{
    return services::readItem(s_, s_.currentDataFile, n);
}

void SeriesCore::forEachStoredItem(const std::function<void(int, int, const QString &)> &visit) const
{
    services::forEachItem(s_, s_.currentDataFile, visit);
}

QString SeriesCore::fileName() const
{
    return s_.currentDataFile;
}

QString SeriesCore::shownFile() const
{
    return services::shownDataFile(s_, fileName());
}

bool SeriesCore::drawItem()
{
    // Why the item read (its stored line) cannot be shown; empty when it can.
    auto fault = [this](const QString &stored) {
        if (stored.size() > services::kMaxLineLength)
            return QStringLiteral("raden har fler än %1 tecken").arg(services::kMaxLineLength);
        return check_ ? check_(services::unscrambleLine(stored)) : QString();
    };
    QList<services::BrokenItem> broken;
    // Each item of the file at most once: the draws run through the file's
    // order, and a broken item leaves the error queue. An item known to be
    // broken is not read again: each read runs through the file from its start.
    const int tries = std::clamp(itemCount(), 1, ProgramState::kRandomRange);
    hasItem_ = false;
    for (int t = 0; t < tries; ++t) {
        // Broken items taken out of the queue may leave it without this file's
        // items: the file's own order gives the rest.
        const bool fromQueue = s_.correctionMode && (t == 0 || errorsQueued());
        int itemNo = 0;
        if (fromQueue) {
            itemNo = queue(Queue::Fetch);
            item_ = itemNo > 0 ? readItem(itemNo) : services::Item{};
        } else {
            itemNo = drawNumber();
            if (brokenItems_.count(itemNo))
                continue;
            item_ = readItem(itemNo);
        }
        if (fault(item_.storedLine()).isEmpty()) {
            hasItem_ = true;
            itemNumber_ = itemNo;
            break;
        }
        if (fromQueue)
            queue(Queue::Remove);
        brokenItems_.insert(itemNo);
        if (!brokenNamed_) {
            brokenNamed_ = true;
            forEachStoredItem([&](int item, int line, const QString &text) {
                if (const QString why = fault(text); !why.isEmpty()) {
                    broken.push_back({line, why});
                    brokenItems_.insert(item);
                }
            });
        }
    }
    if (!broken.isEmpty() || !hasItem_)
        platform::messages().information(services::brokenItemsMessage(s_, fileName(), broken, !hasItem_));
    if (!hasItem_)
        item_ = {};
    helpUsed_ = isDiagnosisPractice(s_.runMode) && lampOn_ ? 1 : 0;
    return hasItem_;
}

services::Verdict SeriesCore::judgeAnswer(const QString &correct, const QString &given,
                                          services::Comparison comparison) const
{
    const bool emptyJudged = core::judgingOf(program_) == core::Judging::EmptyMayBeRight;
    return services::judgeAnswer(correct, item_.alternatives(), given, comparison,
                                 emptyJudged ? services::EmptyAnswer::Judged : services::EmptyAnswer::NeverRight);
}

void SeriesCore::helpTaken()
{
    if (isDiagnosisPractice(s_.runMode))
        ++helpUsed_;
}

Outcome SeriesCore::afterItem(Outcome o)
{
    ++s_.questionNumber;
    if (s_.questionNumber <= s_.seriesLength) {
        o.nextItemNow = o.right;
        o.showAnswerThenNext = !o.right;
    } else {
        o.endSeriesNow = o.right;
        o.showAnswerThenEnd = !o.right;
    }
    return o;
}

Outcome SeriesCore::record(bool right, const QString &correctAnswer, bool decidesItem, bool queueIt)
{
    Outcome o;
    o.right = right;
    o.partRight = right;
    o.correctAnswer = correctAnswer;
    if (!right) {
        ++s_.wrongCount;
        if (queueIt)
            queue(s_.correctionMode ? Queue::Rotate : Queue::Append);
    } else if (s_.correctionMode && queueIt) {
        queue(Queue::Remove);
    }
    if (!decidesItem) {
        o.askNextPart = true;
        return o;
    }
    if (right && helpUsed_ == 0)
        ++s_.correctCount;
    if (countsSquares(s_.runMode)) {
        o.advanceSquare = true;
        o.markSquareWrong = !right;
    }
    return afterItem(o);
}

int SeriesCore::queuedErrors() const
{
    return s_.errorCounts[s_.dataFileIndex];
}

bool SeriesCore::errorsQueued() const
{
    return queuedErrors() >= 1;
}

bool SeriesCore::bookkeeping(bool leaving, diagnosis::ProtocolView *protocol)
{
    if (leaving && isDiagnosisSeries(s_.runMode) && protocol)
        protocol->enableWindow();
    if (!leaving && isTest(s_.runMode))
        s_.practiseCompleted = false;
    if (isDiagnosisPractice(s_.runMode) && !s_.correctionMode && s_.correctCount >= kPracticeQuestionCount - 2) {
        if (s_.runMode == RunMode::SecondPractice) {
            const int slot = s_.currentTestSlot;
            if (slot >= 1 && slot <= diagnosis::kSlots) {
                s_.currentPupil.state[slot] = diagnosis::Test;
                diagnosis::diagnosisStateOf(s_, slot);
            }
            s_.practiseCompleted = true;
            if (protocol) {
                protocol->setStateCell(slot, QStringLiteral("    ") + diagnosis::diagnosisStateText(diagnosis::Test));
                protocol->hideInformation();
            }
            s_.runMode = RunMode::Test;
            s_.correctCount = 0;
            if (protocol)
                protocol->enableWindow();
            if (!leaving)
                return true;
        } else {
            s_.runMode = RunMode::SecondPractice;
        }
    }
    if (isTest(s_.runMode)) {
        if (s_.practiseCompleted)
            s_.practiseCompleted = false;
        else
            diagnosis::recordDiagnosisResult(s_, s_.correctCount, protocol);
        return true;
    }
    return false;
}

Ending SeriesCore::finish(diagnosis::ProtocolView *protocol, int screenWidth)
{
    Ending e;
    e.picturePanel = rewardPictures_;
    if (rewardPictures_ && (s_.rewardPictureLevel == 1 || s_.rewardPictureLevel == 3)) {
        e.picture = services::drawPictureNumber(s_, screenWidth);
        e.caption = s_.pictureCaption;
    }
    if (bookkeeping(false, protocol)) {
        e.closeForm = true;
        return e;
    }
    if (praise_ && s_.runMode == RunMode::Practice && !s_.correctionMode && s_.correctCount >= s_.seriesLength - 2) {
        const QString file = services::praiseFileName(s_);
        if (const int p = services::praiseFileIndex(s_, file)) {
            const int n = services::drawPraiseNumber(s_, s_.praiseDrawPositions[p], p);
            const services::Item praise = services::readItem(s_, file, n);
            for (int f = 1; f <= 3; ++f)
                e.praise << services::fillPraisePlaceholders(s_, praise.field(f));
        }
    }
    e.correctErrorsOffered = isLearning(s_.runMode) && errorsQueued();
    return e;
}

void SeriesCore::correctErrors()
{
    if (!isLearning(s_.runMode))
        return;
    const int queued = queuedErrors();
    if (queued <= 0)
        return;
    s_.correctCount = 0;
    s_.correctionMode = true;
    const int base = std::min(questionsBase_, kPracticeQuestionCount);
    s_.seriesLength = std::min(queued, base);
    s_.questionNumber = 1;
    if (isDiagnosisPractice(s_.runMode))
        s_.runMode = RunMode::CorrectingPractice;
}

bool SeriesCore::continueSeries()
{
    // A series that has a question left was paused, also at its last
    // question: it goes on there and later ends as every series ends. Only
    // after its last answer (questionNumber past seriesLength) does Continue
    // start a new one; a pause at the last question that started anew would
    // lose that series' answers, in a diagnosis too.
    if (s_.questionNumber <= s_.seriesLength)
        return false;
    s_.correctCount = 0;
    s_.correctionMode = false;
    s_.seriesLength = questionsBase_;
    if (s_.runMode == RunMode::CorrectingPractice)
        s_.runMode = RunMode::FirstPractice;
    s_.questionNumber = 1;
    return true;
}

void SeriesCore::leave(diagnosis::ProtocolView *protocol)
{
    bookkeeping(true, protocol);
}

} // namespace engines
