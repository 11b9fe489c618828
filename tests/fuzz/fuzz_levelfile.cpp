// The X-act level file RXACT.STE as another computer or a broken disk may have
// left it: the input's first byte chooses a name and a level, the rest is the
// file. A level is looked up and saved; a broken file is never overwritten,
// and a whole one ends with one record for the name.
#include "FuzzSupport.h"

#include "games/XactLadder.h"
#include "services/Cp1252.h"

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    fuzz::InputScope scope;
    const fuzz::Installation &inst = fuzz::Installation::get();
    const QByteArray before = fuzz::bytesOf(data + 1, size - 1);
    inst.write(QStringLiteral("RESULTAT/RXACT.STE"), before);
    const QString path = inst.path(QStringLiteral("RESULTAT/RXACT.STE"));

    const std::vector<games::LevelRecord> records = games::readLevelRecords(before);
    const QString name = !records.empty() && data[0] < 128 ? records[data[0] % records.size()].name
                                                          : QStringLiteral("Åsa");
    const int loaded = games::loadLevel(path, name, 20);
    FUZZ_CHECK(loaded == -1 || loaded == 0 || (loaded > 1 && loaded < 20));
    const int level = 1 + data[0] % 20;
    const QString problem = games::saveLevel(path, name, level);
    const QByteArray after = fileBytes(path);
    if (before.size() % games::kLevelRecordSize != 0) {
        FUZZ_CHECK(!problem.isEmpty());
        FUZZ_CHECK(after == before);
        return 0;
    }
    FUZZ_CHECK(problem.isEmpty());
    FUZZ_CHECK(after.size() % games::kLevelRecordSize == 0);
    int mine = 0;
    for (const games::LevelRecord &r : games::readLevelRecords(after)) {
        FUZZ_CHECK(!r.name.isEmpty() && r.level > 1);
        if (cp1252::toUpper(r.name) == cp1252::toUpper(name))
            ++mine;
    }
    FUZZ_CHECK(mine <= 1);
    FUZZ_CHECK(mine == 1 || level == 1 || name.isEmpty());
    return 0;
}
