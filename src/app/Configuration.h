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
    // The most bytes a configuration file may have: a real one has a few hundred.
    static constexpr qint64 kMaxBytes = 1024 * 1024;

    // Reads `path`: an ordinary file (a link to one is followed), at most kMaxBytes. A named pipe,
    // device or folder there is never opened for reading, so a start never hangs on one or reads
    // for ever; it, a larger file and one that cannot be read leave the folders empty and set `problem`.
    static IniFile load(const QString &path);
    static IniFile parse(const QByteArray &bytes);
    QString value(const QString &section, const QString &key) const; // empty when missing
    bool loaded = false;
    QString path; // the file read; empty for parsed bytes or a missing file
    // Why a configuration file that is there cannot be used, in Swedish, naming it; empty when it
    // was read or is missing. The program cannot start without its folders.
    QString problem;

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
// Whatever lies at one of the last two names counts, so that a folder or pipe
// there is reported rather than passed over. Empty when none exists (the
// program then runs with empty folders).
QString findConfiguration(const Location &where);

// Fills the folder values, the upgrade note and the configuration file's name
// of `s` from `ini`.
void readConfiguration(ProgramState &s, const IniFile &ini);

} // namespace config
