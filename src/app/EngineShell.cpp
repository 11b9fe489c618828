#include "app/EngineShell.h"

#include "app/TBrolm.h"
#include "menus/TRegelform.h"
#include "menus/TStallin.h"

namespace app {

void EngineShell::openSettings(ProgramState &state, QWidget *parent) { TStallin::open(state, parent); }

void EngineShell::openRules(ProgramState &state, int ruleNumber, QWidget *parent) { ::openRules(state, ruleNumber, parent); }

} // namespace app
