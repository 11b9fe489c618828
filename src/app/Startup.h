#pragma once
// What happens before the main form exists, and the program's command line.
#include <QSize>
#include <QString>
#include <QStringList>

struct ProgramState;
namespace config { class IniFile; }

namespace app {

struct CommandLine
{
    QString configPath;   // --config FILE
    QSize window;         // --window WxH: run in a window of that size, as if it were the screen
    bool quitWhenIdle = false; // --quit-when-idle: leave as soon as the main menu is shown (start-up timing)
    QString exercise;     // --exercise FILE: open the exercise of that data file over the main menu
    bool teacher = false; // --teacher: the teacher's password, then the school's own exercises
    QString printToPdf;   // --print-to-pdf DIR: every print becomes a PDF file in DIR, without the dialog
    bool classOverview = false; // --class-overview: the teacher's password, then the class overview alone
    bool help = false;    // --help: the usage on standard output, and nothing else
    bool version = false; // --version: the program's name and version, and nothing else
    QString error;        // a usage message when the arguments make no sense
};

CommandLine parseCommandLine(const QStringList &args);
// The usage: one line naming every option, then a line on each.
QString usageText();
// "vistra 0.1.0": the name and version --version prints.
QString versionText();
// What the desktop is told before the first window: the program's name and
// version, the launcher entry its windows belong to (so that a dock or task
// bar shows the launcher's icon and name), the style and the program's own
// palette, whatever the desktop theme.
void setUpApplication();
// The launcher entry's name without ".desktop".
QString desktopFileName();

// The start of a run: state values, configuration, tables of data and praise
// files, the pictures, the random order. False when the program must end
// (no DATA folder: the warning has been shown).
bool initialiseProgramState(ProgramState &s, const config::IniFile &ini);

// While a save waits for another computer's lock on a shared file, the windows
// keep painting and a small notice says what the save waits for ("Väntar på att
// en annan dator ska spara klart i RDIAG.DIA …"); the keyboard and mouse wait
// until the save is done, so a click cannot start a second save in the middle
// of the first. Installed once at start.
void installLockWaitNotice();

// Qt's own texts (print dialog, the context menus of text boxes, standard
// buttons) in Swedish, from the system's Qt translations. False when none
// was found: those texts then stay English.
bool installSwedishQtTexts();

} // namespace app
