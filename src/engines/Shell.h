#pragma once
// What an exercise form asks of the program around it: the settings and
// rules windows, and the diagnosis protocol it reports to. The program gives
// its shell when the main form starts; a form without one shows neither
// window and reports to no protocol.
class QWidget;
struct ProgramState;
namespace diagnosis { class ProtocolView; }

namespace engines {

class Shell
{
public:
    virtual ~Shell() = default;
    virtual void openSettings(ProgramState &state, QWidget *parent) = 0;
    virtual void openRules(ProgramState &state, int ruleNumber, QWidget *parent) = 0;
    // The open protocol window, or nullptr outside the diagnosis.
    virtual diagnosis::ProtocolView *protocol() = 0;
};

Shell *shell();
// Installs `s` (not owned) and returns the previous shell.
Shell *setShell(Shell *s);

} // namespace engines
