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
    // Each exercise, game and activity adds its form here as it is built.
    menus::registerForm("TSkrivinf", [](ProgramState &s, QWidget *parent) { return new engines::TSkrivinf(s, parent); });
    menus::registerForm("TSKRIV", [](ProgramState &s, QWidget *parent) { return new engines::TSKRIV(s, parent); });
    menus::registerForm("Tskriv2", [](ProgramState &s, QWidget *parent) { return new engines::Tskriv2(s, parent); });
    menus::registerForm("TKlockan", [](ProgramState &s, QWidget *parent) { return new engines::TKlockan(s, parent); });
    menus::registerForm("TPassAkt", [](ProgramState &s, QWidget *parent) { return new engines::TPassAkt(s, parent); });
    menus::registerForm("TFLERBAR", [](ProgramState &s, QWidget *parent) { return new engines::TFLERBAR(s, parent); });
    menus::registerForm("TSEIN", [](ProgramState &s, QWidget *parent) { return new games::TSEIN(s, parent); });
    menus::registerForm("TFalska", [](ProgramState &s, QWidget *parent) { return new games::TFalska(s, parent); });
    menus::registerForm("Tfive", [](ProgramState &s, QWidget *parent) { return new games::Tfive(s, parent); });
    menus::registerForm("TStegran", [](ProgramState &s, QWidget *parent) { return new games::TStegran(s, parent); });
    menus::registerForm("TStorygin", [](ProgramState &s, QWidget *parent) { return new listening::TStorygin(s, parent); });
    menus::registerForm("Tberaetta", [](ProgramState &s, QWidget *parent) { return new listening::Tberaetta(s, parent); });
    menus::registerForm("TPrank", [](ProgramState &s, QWidget *parent) { return new listening::TPrank(s, parent); });
    menus::registerForm("TDiktam", [](ProgramState &s, QWidget *parent) { return new listening::TDiktam(s, parent); });
    menus::registerForm("Tavsloj", [](ProgramState &s, QWidget *parent) { return new reading::Tavsloj(s, parent); });
    menus::registerForm("TInseTxt", [](ProgramState &s, QWidget *parent) { return new reading::TInseTxt(s, parent); });
    menus::registerForm("Thoroskop", [](ProgramState &s, QWidget *parent) { return new reading::Thoroskop(s, parent); });
    menus::registerForm("Ttop9", [](ProgramState &s, QWidget *parent) { return new reading::Ttop9(s, parent); });
    menus::registerForm("TSpeed", [](ProgramState &s, QWidget *parent) { return new reading::TSpeed(s, parent); });
    menus::registerForm("TKarta", [](ProgramState &s, QWidget *parent) { return new britain::TKarta(s, parent); });
    menus::registerForm("TFlagga", [](ProgramState &s, QWidget *parent) { return new britain::TFlagga(s, parent); });
    menus::registerForm("THymn", [](ProgramState &s, QWidget *parent) { return new britain::THymn(s, parent); });
    menus::registerForm("TBilden", [](ProgramState &s, QWidget *parent) { return new vocabulary::TBilden(s, parent); });
    menus::registerForm("TBildvis", [](ProgramState &s, QWidget *parent) { return new vocabulary::TBildvis(s, parent); });
    menus::registerForm("TDinaOrd", [](ProgramState &s, QWidget *parent) { return new vocabulary::TDinaOrd(s, parent); });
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
    menus::registerForm("TManual", [](ProgramState &s, QWidget *parent) { return new TManual(s, parent); });
    menus::registerForm("TOmVeka", [](ProgramState &s, QWidget *parent) { return new TOmVeka(s, parent); });
}

} // namespace app
