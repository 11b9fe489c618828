#include "app/Configuration.h"

#include "core/ProgramState.h"
#include "services/Cp1252.h"
#include "services/FileLocation.h"
#include "services/RegularFile.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace config {
namespace {

QString keyOf(const QString &section, const QString &key)
{
    return section.trimmed().toLower() + QLatin1Char('\n') + key.trimmed().toLower();
}

// Folder values come from Windows habits: backslashes become our separator.
QString folderValue(const QString &v)
{
    QString out = v;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

// Valid UTF-8 is read as UTF-8: Windows-1252 text with letters beyond ASCII
// is practically never valid UTF-8, while a UTF-8 file read as Windows-1252
// turns "lärare" into "lÃ¤rare" and its byte-order mark into a first key
// that matches nothing.
QString decodeText(const QByteArray &bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray body = bytes.startsWith(bom) ? bytes.mid(bom.size()) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return cp1252::decode(body);
}

} // namespace

IniFile IniFile::parse(const QByteArray &bytes)
{
    IniFile ini;
    ini.loaded = true;
    QString section;
    const QString text = decodeText(bytes);
    const auto lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const int end = line.indexOf(QLatin1Char(']'));
            section = line.mid(1, end < 0 ? -1 : end - 1);
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        const QString k = keyOf(section, line.left(eq));
        if (!ini.values_.contains(k)) // the first of two equal keys counts
            ini.values_.insert(k, value);
    }
    return ini;
}

IniFile IniFile::load(const QString &path)
{
    // Only an administrator can change where the configuration lies, so a link is followed.
    const services::FileRead file =
        services::readRegularFile(path, kMaxBytes, QStringLiteral("Inställningsfilen"), services::Links::Follow);
    IniFile ini;
    switch (file.status) {
    case services::FileRead::Status::Missing:
        return ini;
    case services::FileRead::Status::Refused:
        ini.problem = file.problem
            + QStringLiteral(" Vistra kan inte starta utan inställningarna i den. Be den som sköter datorerna att rätta den.");
        break;
    case services::FileRead::Status::Ok:
        ini = parse(file.bytes);
        break;
    }
    ini.path = QFileInfo(path).absoluteFilePath();
    return ini;
}

QString IniFile::value(const QString &section, const QString &key) const
{
    return values_.value(keyOf(section, key));
}

QString findConfiguration(const Location &where)
{
    if (!where.explicitPath.isEmpty())
        return where.explicitPath; // asked for by name: a missing file is reported as empty folders
    if (!where.environment.isEmpty())
        return where.environment;
    if (!where.programDir.isEmpty()) {
        const QString beside = files::findEntry(where.programDir, QStringLiteral("Brlconf.Ini"));
        if (!beside.isEmpty() && QFileInfo::exists(beside))
            return beside;
    }
    if (!where.systemPath.isEmpty() && QFileInfo::exists(where.systemPath))
        return where.systemPath;
    return {};
}

void readConfiguration(ProgramState &s, const IniFile &ini)
{
    const QString path = QStringLiteral("Path");
    // The folder values are not cut to 80 characters: on today's file systems a
    // cut path names a folder that does not exist.
    s.dataFolder = folderValue(ini.value(path, QStringLiteral("BrlCDPath")));
    s.programFolder = folderValue(ini.value(path, QStringLiteral("BrlPCPath")));

    s.scoreFolder = folderValue(ini.value(path, QStringLiteral("BrlScoreDirectory")));
    if (!s.scoreFolder.isEmpty() && !s.scoreFolder.endsWith(QLatin1Char('/')))
        s.scoreFolder += QLatin1Char('/');

    s.diagnosisFolder = folderValue(ini.value(path, QStringLiteral("BrlDiagnosPath")));
    if (s.diagnosisFolder.isEmpty())
        s.diagnosisFolder = files::join(s.programFolder, QStringLiteral("RESULTAT"));
    else // "x\\" and "x//" name the folder x too
        while (s.diagnosisFolder.endsWith(QLatin1Char('/')) && s.diagnosisFolder.size() > 1)
            s.diagnosisFolder.chop(1);

    // The school's own exercises: a folder of their own on the share, by
    // default beside the results, where every computer of the school looks.
    s.ownFolder = folderValue(ini.value(path, QStringLiteral("BrlEgnaPath")));
    if (s.ownFolder.isEmpty())
        s.ownFolder = files::join(QFileInfo(s.diagnosisFolder).path(), QStringLiteral("EGNA"));
    else
        while (s.ownFolder.endsWith(QLatin1Char('/')) && s.ownFolder.size() > 1)
            s.ownFolder.chop(1);

    s.configurationFile = ini.path;
    s.upgradeNote = ini.value(QStringLiteral("Upgraded"), QStringLiteral("Uppgraderad")).left(80);
}

} // namespace config
