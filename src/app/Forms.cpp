#include "app/Forms.h"

#include "app/EngineShell.h"
#include "britain/FlagScreen.h"
#include "britain/AnthemScreen.h"
#include "britain/MapScreen.h"
#include "diagnosis/DiagnosisWindow.h"
#include "engines/MultipleChoiceForm.h"
#include "engines/ClockForm.h"
#include "engines/ClickWordForm.h"
#include "engines/WordFormForm.h"
#include "engines/FillInForm.h"
#include "engines/ComparisonForm.h"
#include "games/BeGame.h"
#include "games/CountingRace.h"
#include "games/FiveGame.h"
#include "games/XactLadderForm.h"
#include "listening/DictationForm.h"
#include "listening/CrazyTextForm.h"
#include "listening/StoryGenerator.h"
#include "listening/TellAStoryForm.h"
#include "core/FormRegistry.h"
#include "menus/SubMenu.h"
#include "menus/ManualWindow.h"
#include "menus/AboutBox.h"
#include "reading/ReadingComprehensionForm.h"
#include "reading/ReadingSpeedForm.h"
#include "reading/RevealStoryForm.h"
#include "reading/HoroscopeForm.h"
#include "reading/TopNineForm.h"
#include "vocabulary/PictureNamingForm.h"
#include "vocabulary/PictureShowForm.h"
#include "vocabulary/WordTrainer.h"
#include "vocabulary/SynonymList.h"

namespace app {

void registerAllForms()
{
    // Every other form registers itself in its own file. These two open
    // exercises from inside themselves, which only the menus above them can.
    core::registerForm("SynonymList", [](ProgramState &s, QWidget *parent) {
        return new vocabulary::SynonymList(s, menus::openExercise, parent);
    });
    core::registerForm("DiagnosisWindow", [](ProgramState &s, QWidget *parent) {
        diagnosis::DiagnosisHooks hooks;
        hooks.openExercise = menus::openExercise;
        // The engines find the open protocol through the program's shell.
        hooks.protocolOpened = [](diagnosis::ProtocolView *protocol) {
            if (auto *shell = dynamic_cast<EngineShell *>(engines::shell()))
                shell->setProtocol(protocol);
        };
        return new diagnosis::DiagnosisWindow(s, std::move(hooks), parent);
    });
}

} // namespace app
