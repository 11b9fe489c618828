#pragma once
// The main form's answer to what the exercise forms ask of the program.
#include "engines/Shell.h"

class TBrolm;

namespace app {

class EngineShell : public engines::Shell
{
public:
    explicit EngineShell(TBrolm &main) : main_(main) {}
    void openSettings(ProgramState &state, QWidget *parent) override;
    void openRules(ProgramState &state, int ruleNumber, QWidget *parent) override;
    diagnosis::ProtocolView *protocol() override;

private:
    TBrolm &main_;
};

} // namespace app
