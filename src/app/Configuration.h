#pragma once
// Brlconf.Ini: the folders of the installation, read once at start.
#include <QHash>
#include <QString>

struct ProgramState;

namespace config {

// A Windows-style INI file: sections and keys without regard to case, values
// trimmed, text in Windows-1252. A missing file reads as empty.
class IniFile
{
public:
    static IniFile load(const QString &path);
    static IniFile parse(const QByteArray &bytes);
    QString value(const QString &section, const QString &key) const; // empty when missing
    bool loaded = false;

private:
    QHash<QString, QString> values_; // "section\nkey" in lower case
};

struct Location
{
    QString explicitPath; // --config FILE
    QString environment;  // $VISTRA_CONFIG
    QString programDir;   // the folder of the executable
    QString systemPath;   // written by the installation
};

// The configuration file to read, in this order: --config, $VISTRA_CONFIG,
// Brlconf.Ini beside the executable (any letter case), the system location.
// Empty when none exists (the program then runs with empty folders).
QString findConfiguration(const Location &where);

// Fills the folder values and the upgrade note of `s` from `ini`.
void ReadConfiguration(ProgramState &s, const IniFile &ini);

} // namespace config
