#pragma once
// Brlconf.Ini: the folders of the installation, read once at start.
#include <QHash>
#include <QString>

struct ProgramState;

namespace config {

// A Windows-style INI file: sections and keys without regard to case, values
// trimmed. The text is UTF-8 when the bytes are valid UTF-8 (as an editor on
// Linux saves it), else Windows-1252; a byte-order mark is dropped. A missing
// file reads as empty.
class IniFile
{
public:
    static IniFile load(const QString &path);
    static IniFile parse(const QByteArray &bytes);
    QString value(const QString &section, const QString &key) const; // empty when missing
    bool loaded = false;
    QString path; // the file read; empty for parsed bytes or a missing file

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

// Fills the folder values, the upgrade note and the configuration file's name
// of `s` from `ini`.
void ReadConfiguration(ProgramState &s, const IniFile &ini);

} // namespace config
