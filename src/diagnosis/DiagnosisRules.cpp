#include "diagnosis/DiagnosisRules.h"
#include "diagnosis/PupilRecordFile.h"

#include "core/Catalogue.h"
#include "core/ProgramState.h"
#include "platform/Clock.h"

#include <array>

namespace diagnosis {

std::uint16_t GeProgramtal(const QString &fileName)
{
    return static_cast<std::uint16_t>(core::programNumberOf(fileName));
}

std::uint8_t GeStatusTal(ProgramState &s, int slot)
{
    PupilRecord &p = s.CurrentPupil;
    // A test that another waits for sets that one's state as well.
    const int next = core::testAfter(slot);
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

void diagnosback(ProgramState &s, int rightAnswers, ProtocolView *protocol)
{
    const int slot = s.CurrentTestSlot;
    if (slot < 1 || slot > kSlots)
        return; // no test is running: nothing to store
    PupilRecord &p = s.CurrentPupil;
    if (p.score[slot] > 0 && rightAnswers == 0) {
        p.state[slot] = Practise;
        p.score[slot] = 0;
    } else {
        p.score[slot] = rightAnswers;
        p.state[slot] = GeStatusTal(s, slot);
    }
    p.setMoment(slot, platform::now());
    s.ProtocolChanged = true;
    if (protocol) {
        protocol->enableWindow();
        protocol->rita_prot();
    }
}

void ResetPupil(ProgramState &s)
{
    PupilRecord &p = s.CurrentPupil;
    p.name.clear();
    p.password.clear();
    p.score.fill(0);
    for (int slot = 1; slot <= kSlots; ++slot)
        p.state[slot] = GeStatusTal(s, slot);
    s.CurrentPupilAsRead = p;
}

PupilRecord freshPupil()
{
    ProgramState s;
    ResetPupil(s);
    return s.CurrentPupil;
}

} // namespace diagnosis
