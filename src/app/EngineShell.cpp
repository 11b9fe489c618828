#include "app/EngineShell.h"

#include "app/TBrolm.h"
#include "engines/TSkrivinf.h"
#include "menus/FormRegistry.h"
#include "menus/TManual.h"
#include "menus/TOmVeka.h"
#include "menus/TRegelform.h"
#include "menus/TStallin.h"

namespace app {

void EngineShell::openSettings(ProgramState &state, QWidget *parent) { TStallin::open(state, parent); }

void EngineShell::openRules(ProgramState &state, int ruleNumber, QWidget *parent) { ::openRules(state, ruleNumber, parent); }

diagnosis::ProtocolView *EngineShell::protocol() { return main_.protocolView(); }

void registerAllForms()
{
    // Each exercise, game and activity adds its form here as it is built.
    menus::registerForm("TSkrivinf", [](ProgramState &s, QWidget *parent) { return new engines::TSkrivinf(s, parent); });
    menus::registerForm("TManual", [](ProgramState &s, QWidget *parent) { return new TManual(s, parent); });
    menus::registerForm("TOmVeka", [](ProgramState &s, QWidget *parent) { return new TOmVeka(s, parent); });
}

} // namespace app
