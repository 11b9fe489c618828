#include "app/Forms.h"
#include "app/Configuration.h"
#include "core/ProgramState.h"
#include "app/Startup.h"
#include "app/MainForm.h"
#include "core/FormRegistry.h"
#include "diagnosis/ClassOverviewWindow.h"
#include "menus/SubMenu.h"
#include "platform/Messages.h"
#include "platform/Printing.h"
#include "platform/Screen.h"
#include "diagnosis/TeacherLoginDialog.h"
#include "worksheets/WorksheetQueueWindow.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>
#include <csignal>
#include <cstdio>

#ifndef VISTRA_SYSTEM_CONFIG
#define VISTRA_SYSTEM_CONFIG ""
#endif

int main(int argc, char *argv[])
{
    // A write past a file-size limit (a quota, ulimit -f) would otherwise end the
    // program on the spot, losing the save unsaid; ignored, the write fails with
    // EFBIG and the pupil is told that the disk is full.
    std::signal(SIGXFSZ, SIG_IGN);

    // --help and --version answer before any window system is asked for:
    // they work over ssh, in a build without a display and in scripts.
    {
        QStringList args;
        for (int i = 0; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        const app::CommandLine early = app::parseCommandLine(args);
        if (early.error.isEmpty() && (early.help || early.version)) {
            const QString text = early.help ? app::usageText() : app::versionText();
            std::fputs(text.toLocal8Bit().constData(), stdout);
            return 0;
        }
    }

    QApplication app(argc, argv);
    app::setUpApplication();
    app::installSwedishQtTexts();

    const app::CommandLine cl = app::parseCommandLine(QApplication::arguments());
    if (!cl.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(cl.error));
        return 2;
    }
    if (cl.window.isValid())
        platform::setScreenOverride(cl.window);
    if (!cl.printToPdf.isEmpty())
        platform::usePdfPrinting(cl.printToPdf);

    config::Location where;
    where.explicitPath = cl.configPath;
    where.environment = qEnvironmentVariable("VISTRA_CONFIG");
    where.programDir = QApplication::applicationDirPath();
    where.systemPath = QStringLiteral(VISTRA_SYSTEM_CONFIG);

    const config::IniFile ini = config::IniFile::load(config::findConfiguration(where));
    if (!ini.problem.isEmpty()) {
        platform::messages().error(ini.problem);
        return 1;
    }
    auto state = std::make_unique<ProgramState>();
    if (!app::initialiseProgramState(*state, ini))
        return 1;
    app::installLockWaitNotice();
    if (cl.classOverview)
        return diagnosis::runClassOverview(*state) ? 0 : 1;

    app::registerAllForms();
    MainForm mainForm(*state);
    WorksheetQueueWindow::create(*state);
    platform::setScreenWindow(&mainForm);
    platform::showAsScreen(&mainForm);
    if (!cl.exercise.isEmpty()) {
        QTimer::singleShot(0, &mainForm, [&] {
            if (!menus::openExercise(*state, cl.exercise, &mainForm))
                std::fprintf(stderr, "%s: ingen övning\n", qPrintable(cl.exercise));
        });
    }
    if (cl.teacher) {
        // The teacher's tools, after the teacher's password, over the main menu; the program ends with them.
        QTimer::singleShot(0, &mainForm, [&] {
            if (diagnosis::askTeacherPassword(*state, &mainForm))
                menus::openForm(*state, "OwnExercisesWindow", &mainForm);
            mainForm.showOwnExercisesButton();
        });
    }
    if (cl.quitWhenIdle) {
        // Leave once the main menu has been painted and nothing else waits.
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                         &app, [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
    }
    return QApplication::exec();
}
