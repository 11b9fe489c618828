#include "services/Sounds.h"

#include "app/ProgramState.h"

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

void GeLjudDirectory(ProgramState &s)
{
    for (const auto &f : kSoundFolders)
        if (f.program == s.ProgramNumber)
            s.SoundSubfolder = QString::fromLatin1(f.folder);
}

} // namespace services
