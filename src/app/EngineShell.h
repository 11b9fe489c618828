#pragma once
// The main form's answer to what the exercise forms ask of the program.
#include "engines/Shell.h"

namespace app {

class EngineShell : public engines::Shell
{
public:
    void openSettings(ProgramState &state, QWidget *parent) override;
    void openRules(ProgramState &state, int ruleNumber, QWidget *parent) override;
    diagnosis::ProtocolView *protocol() override { return protocol_; }
    // The protocol window tells when it opens and closes.
    void setProtocol(diagnosis::ProtocolView *protocol) { protocol_ = protocol; }

private:
    diagnosis::ProtocolView *protocol_ = nullptr;
};

} // namespace app
