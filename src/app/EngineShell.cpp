#include "app/EngineShell.h"

#include "app/MainForm.h"
#include "menus/RulesViewer.h"
#include "menus/SettingsDialog.h"

namespace app {

void EngineShell::openSettings(ProgramState &state, QWidget *parent) { SettingsDialog::open(state, parent); }

void EngineShell::openRules(ProgramState &state, int ruleNumber, QWidget *parent) { ::openRules(state, ruleNumber, parent); }

} // namespace app
