#include "app/Forms.h"

#include "app/EngineShell.h"
#include "britain/TFlagga.h"
#include "britain/THymn.h"
#include "britain/TKarta.h"
#include "diagnosis/TDiag.h"
#include "engines/TFLERBAR.h"
#include "engines/TKlockan.h"
#include "engines/TPassAkt.h"
#include "engines/TSKRIV.h"
#include "engines/TSkrivinf.h"
#include "engines/Tskriv2.h"
#include "games/TSEIN.h"
#include "games/TFalska.h"
#include "games/Tfive.h"
#include "games/TStegran.h"
#include "listening/TDiktam.h"
#include "listening/TPrank.h"
#include "listening/TStorygin.h"
#include "listening/Tberaetta.h"
#include "menus/FormRegistry.h"
#include "menus/SubMenu.h"
#include "menus/TManual.h"
#include "menus/TOmVeka.h"
#include "reading/TInseTxt.h"
#include "reading/TSpeed.h"
#include "reading/Tavsloj.h"
#include "reading/Thoroskop.h"
#include "reading/Ttop9.h"
#include "vocabulary/TBilden.h"
#include "vocabulary/TBildvis.h"
#include "vocabulary/TDinaOrd.h"
#include "vocabulary/Tlista.h"

namespace app {

void registerAllForms()
{
    // Every other form registers itself in its own file. These two open
    // exercises from inside themselves, which only the menus above them can.
    menus::registerForm("Tlista", [](ProgramState &s, QWidget *parent) {
        return new vocabulary::Tlista(s, menus::openExercise, parent);
    });
    menus::registerForm("TDiag", [](ProgramState &s, QWidget *parent) {
        diagnosis::DiagnosisHooks hooks;
        hooks.openExercise = menus::openExercise;
        // The engines find the open protocol through the program's shell.
        hooks.protocolOpened = [](diagnosis::ProtocolView *protocol) {
            if (auto *shell = dynamic_cast<EngineShell *>(engines::shell()))
                shell->setProtocol(protocol);
        };
        return new diagnosis::TDiag(s, std::move(hooks), parent);
    });
}

} // namespace app
