// The configuration file: the input is a Brlconf.Ini, parsed and taken into
// the program's folders as a start reads it.
#include "FuzzSupport.h"

#include "app/Configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::InputScope scope;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const config::IniFile ini = config::IniFile::parse(bytes);
    ProgramState s;
    config::readConfiguration(s, ini);
    FUZZ_CHECK(s.upgradeNote.size() <= 80);
    FUZZ_CHECK(s.scoreFolder.isEmpty() || s.scoreFolder.endsWith(QLatin1Char('/')));
    FUZZ_CHECK(!s.diagnosisFolder.endsWith(QLatin1Char('/')) || s.diagnosisFolder == QLatin1String("/"));
    // Keys are found without regard to case, and the file read from disk is the same file.
    FUZZ_CHECK(ini.value(QStringLiteral("PATH"), QStringLiteral("brlcdpath")) == ini.value(QStringLiteral("path"), QStringLiteral("BrlCDPath")));
    const fuzz::Installation &inst = fuzz::Installation::get();
    inst.write(QStringLiteral("Brlconf.Ini"), bytes);
    ProgramState fromFile;
    config::readConfiguration(fromFile, config::IniFile::load(inst.path(QStringLiteral("Brlconf.Ini"))));
    FUZZ_CHECK(fromFile.dataFolder == s.dataFolder && fromFile.diagnosisFolder == s.diagnosisFolder);
    return 0;
}
