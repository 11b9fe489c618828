#include "services/Sounds.h"

#include "core/ProgramState.h"
#include "platform/Messages.h"
#include "platform/Sound.h"
#include "services/Cp1252.h"
#include "services/FileLocation.h"

#include <QFileInfo>

#include <array>

namespace services {
namespace {

struct SoundFolder
{
    int program;
    const char *folder;
};

constexpr std::array<SoundFolder, 6> kSoundFolders = {{
    {24011, "B2411"}, {35011, "B3511"}, {51011, "B5111"},
    {51012, "B5112"}, {52021, "B5221"}, {52022, "B5222"},
}};

} // namespace

QString soundPath(const ProgramState &s, const QString &name)
{
    QStringList pieces{QStringLiteral("LJUD")};
    if (!s.soundSubfolder.isEmpty())
        pieces << s.soundSubfolder;
    pieces << name;
    for (const QString &root : {s.programFolder, s.dataFolder}) {
        const QString path = files::findPath(root, pieces);
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void playWavSound(const ProgramState &s, const QString &name)
{
    const QString path = soundPath(s, name);
    if (path.isEmpty()) {
        platform::messages().information(QStringLiteral("Ljudfilen  ") + cp1252::toUpper(name)
                                         + QStringLiteral("  finns inte eller är felaktig."));
        return;
    }
    platform::Sound &player = platform::sound();
    if (!player.play(path)) {
        // The player words its failure, naming the file; one without words still names it.
        const QString why = player.errorText();
        platform::tellSoundProblem(why.isEmpty() ? QStringLiteral("Ljudfilen ") + files::shown(path) + QStringLiteral(" kan inte spelas.")
                                                 : why);
    }
}

void stopSound()
{
    platform::sound().stop();
}

void chooseSoundFolder(ProgramState &s)
{
    const QString folder = soundFolderOf(s.programNumber);
    if (!folder.isEmpty())
        s.soundSubfolder = folder;
}

QString soundFolderOf(int program)
{
    for (const auto &f : kSoundFolders)
        if (f.program == program)
            return QString::fromLatin1(f.folder);
    return {};
}

QString itemSoundName(const QString &folder, int item)
{
    if (item < 1 || item > 999)
        return {};
    return folder + QStringLiteral("%1.WAV").arg(item, 3, 10, QLatin1Char('0'));
}

} // namespace services
