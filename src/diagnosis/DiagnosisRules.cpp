/*
 * Keeps each subject slot's state in step with the current pupil's score, and stores finished
 * tests. Slots are chained by core::testAfter, so deciding one slot's state can also overwrite the
 * next slot's state. That makes the order of calls matter.
 */
#include "diagnosis/DiagnosisRules.h"
#include "diagnosis/PupilRecordFile.h"

#include "core/Catalogue.h"
#include "core/ProgramState.h"
#include "platform/Clock.h"

#include <array>

namespace diagnosis {

std::uint16_t dataFileProgramNumber(const QString &fileName)
{
    return static_cast<std::uint16_t>(core::programNumberOf(fileName));
}

std::uint8_t diagnosisStateOf(ProgramState &s, int slot)
{
    PupilRecord &p = s.currentPupil;
    // A test that another waits for sets that one's state as well.
    const int next = core::testAfter(slot);
    // With no score, a slot is Wait when it follows another test and the chain has already marked
    // it Wait; otherwise it is Begin.
    if (p.score[slot] == 0) {
        if (next && p.score[next] == 0)
            p.state[next] = Wait;
        return (previousTest(slot) && p.state[slot] == Wait) ? Wait : Begin;
    }
    if (p.score[slot] >= kPassMark) {
        if (next)
            p.state[next] = Test;
        return Test;
    }
    if (next)
        p.state[next] = Wait;
    return Practise;
}

void recordDiagnosisResult(ProgramState &s, int rightAnswers, ProtocolView *protocol)
{
    const int slot = s.currentTestSlot;
    if (slot < 1 || slot > kSlots)
        return; // no test is running: nothing to store
    PupilRecord &p = s.currentPupil;
    // A zero after an earlier result goes straight to Practise. Running it through
    // diagnosisStateOf would give Begin or Wait instead.
    if (p.score[slot] > 0 && rightAnswers == 0) {
        p.state[slot] = Practise;
        p.score[slot] = 0;
    } else {
        p.score[slot] = rightAnswers;
        p.state[slot] = diagnosisStateOf(s, slot);
    }
    p.setMoment(slot, platform::now());
    s.protocolChanged = true;
    if (protocol) {
        protocol->enableWindow();
        protocol->drawProtocol();
    }
}

void resetPupil(ProgramState &s)
{
    PupilRecord &p = s.currentPupil;
    p.name.clear();
    p.password.clear();
    p.score.fill(0);
    // Ascending order lets each slot's call mark its follower Wait before that follower is judged,
    // so a chained, unscored slot comes out Wait.
    for (int slot = 1; slot <= kSlots; ++slot)
        p.state[slot] = diagnosisStateOf(s, slot);
    s.currentPupilAsRead = p;
}

PupilRecord freshPupil()
{
    ProgramState s;
    resetPupil(s);
    return s.currentPupil;
}

} // namespace diagnosis
