#pragma once
// The state rules of the diagnosis and the services the exercise engines
// call when they run a test or a practice.
#include "core/Catalogue.h"
#include "core/PupilRecord.h"

#include <QString>
#include <cstdint>

struct ProgramState;

namespace diagnosis {

// The subject a regular exercise trains, as the catalogue of programs has it.
using core::diagnosisSlotOfProgram;

// What recordDiagnosisResult needs of the protocol window; the window implements it.
class ProtocolView
{
public:
    virtual ~ProtocolView() = default;
    virtual void enableWindow() = 0;
    // Redraws the protocol; saves the pupil's record while protocolChanged is set, then clears it.
    virtual void drawProtocol() = 0;
    // The State cell of a subject's row, and the information panel, as a completed practice leaves them.
    virtual void setStateCell(int slot, const QString &text) = 0;
    virtual void hideInformation() = 0;
};

// The program number of a data file: the digits that end its name before the first ".".
std::uint16_t dataFileProgramNumber(const QString &fileName);

// The state slot `slot` of currentPupil should have now; may set the state of
// the next slot of its chain.
std::uint8_t diagnosisStateOf(ProgramState &s, int slot);

// Stores `rightAnswers` as the result of the test in currentTestSlot, with
// the current moment, and has the protocol redraw and save it.
void recordDiagnosisResult(ProgramState &s, int rightAnswers, ProtocolView *protocol);

// An empty pupil: no name, no password, no scores, the states of a first visit. currentPupilAsRead
// becomes the same: nothing of this pupil has been read from the result file.
void resetPupil(ProgramState &s);
// The record resetPupil makes.
PupilRecord freshPupil();

} // namespace diagnosis
