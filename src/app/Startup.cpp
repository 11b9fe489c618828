#include "app/Startup.h"

#include "app/Configuration.h"
#include "app/ProgramState.h"
#include "services/DataFiles.h"
#include "services/Praise.h"
#include "services/RandomDraws.h"

#include <QRegularExpression>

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
    s.RunMode = 0;
    config::ReadConfiguration(s, ini);
    if (!services::BuildDataFileTable(s))
        return false;
    if (s.PraiseFileCount == 0)
        services::BuildPraiseFileTable(s);
    s.PictureCount = 26;
    services::InitRandomState(s, 1, ProgramState::kRandomRange);
    return true;
}

} // namespace app
