#include "app/Startup.h"

#include "app/Configuration.h"
#include "core/ProgramState.h"
#include "app/SwedishQtTexts.h"
#include "services/DataFiles.h"
#include "services/Praise.h"
#include "services/RandomDraws.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

namespace app {

CommandLine parseCommandLine(const QStringList &args)
{
    CommandLine cl;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--config") && i + 1 < args.size()) {
            cl.configPath = args[++i];
        } else if (a == QLatin1String("--window") && i + 1 < args.size()) {
            static const QRegularExpression re(QStringLiteral("^(\\d{3,5})[xX](\\d{3,5})$"));
            const auto m = re.match(args[++i]);
            if (!m.hasMatch()) {
                cl.error = QStringLiteral("--window väntar sig bredd och höjd, till exempel 800x600");
                return cl;
            }
            cl.window = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        } else if (a == QLatin1String("--exercise") && i + 1 < args.size()) {
            cl.exercise = args[++i];
        } else if (a == QLatin1String("--print-to-pdf") && i + 1 < args.size()) {
            cl.printToPdf = args[++i];
        } else if (a == QLatin1String("--quit-when-idle")) {
            cl.quitWhenIdle = true;
        } else if (a.startsWith(QLatin1String("-platform")) || a.startsWith(QLatin1String("-style"))) {
            ++i; // Qt's own options
        } else {
            cl.error = QStringLiteral("Okänt argument: ") + a
                + QStringLiteral("\nAnvändning: vistra [--config FIL] [--window BREDDxHÖJD] [--print-to-pdf KATALOG] [--exercise DATAFIL]");
            return cl;
        }
    }
    return cl;
}

bool initialiseProgramState(ProgramState &s, const config::IniFile &ini)
{
    s.DataFolder.clear();
    s.CorrectionMode = false;
    s.DataFileIndex = 1;
    s.CurrentLineNumber = 1;
    s.RunMode = RunMode::Practice;
    config::ReadConfiguration(s, ini);
    if (!services::BuildDataFileTable(s))
        return false;
    if (s.PraiseFileCount == 0)
        services::BuildPraiseFileTable(s);
    s.PictureCount = 26;
    services::InitRandomState(s, 1, ProgramState::kRandomRange);
    return true;
}

bool installSwedishQtTexts()
{
    // Kept for the whole run: the application only borrows its translators.
    static QTranslator *system = nullptr;
    if (system)
        return true;
    auto *t = new QTranslator;
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    // Debian ships Qt's Swedish texts as one catalogue, "qt"; other systems
    // split out "qtbase".
    for (const QString &name : {QStringLiteral("qtbase"), QStringLiteral("qt")}) {
        if (t->load(swedish, name, QStringLiteral("_"), dir) && QCoreApplication::installTranslator(t)) {
            system = t;
            break;
        }
    }
    if (!system)
        delete t;
    // Ours come last and are asked first: they fill what the system's lacks.
    QCoreApplication::installTranslator(new SwedishQtTexts);
    return system != nullptr;
}

} // namespace app
