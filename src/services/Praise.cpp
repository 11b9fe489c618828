#include "services/Praise.h"

#include "app/ProgramState.h"
#include "platform/Messages.h"
#include "services/DataFiles.h"
#include "services/FileLocation.h"

#include <QDir>
#include <algorithm>

namespace services {

void BuildPraiseFileTable(ProgramState &s)
{
    const QString folder = files::locateFolder(s, QStringLiteral("DATA"));
    if (folder.isEmpty()) {
        platform::messages().warning(QStringLiteral("Kan inte hitta katalogen ")
                                     + files::shown(files::join(s.DataFolder, QStringLiteral("DATA"))));
        return;
    }
    QStringList names;
    for (const QString &e : QDir(folder).entryList(QDir::Files, QDir::Name))
        if (files::matchesPattern(e, QStringLiteral("REOM*.LOV")) && names.size() < ProgramState::kMaxPraiseFiles)
            names << e;
    std::sort(names.begin(), names.end());
    s.PraiseFileCount = 0;
    for (const QString &n : names)
        s.PraiseFileTable[++s.PraiseFileCount] = n;
}

bool KollaLovOrd(ProgramState &s, const QString &name)
{
    s.PraiseIndex = 1;
    while (s.PraiseIndex < s.PraiseFileCount && s.PraiseFileTable[s.PraiseIndex].compare(name, Qt::CaseInsensitive) != 0)
        ++s.PraiseIndex;
    if (s.PraiseItemCounts[s.PraiseIndex] > 0)
        return true;
    if (s.PraiseFileCount < s.PraiseIndex)
        return false; // no praise files at all
    ordantal(s, name, s.PraiseIndex, 1, true);
    return s.PraiseItemCounts[s.PraiseIndex] > 0;
}

} // namespace services
