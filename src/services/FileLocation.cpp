#include "services/FileLocation.h"

#include "core/ProgramState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

QString join(const QString &folder, const QString &piece)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + piece;
    return folder + QLatin1Char('/') + piece;
}

QString join(const QString &folder, const QStringList &pieces)
{
    QString p = folder;
    for (const QString &piece : pieces)
        p = join(p, piece);
    return p;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString findEntry(const QString &folder, const QString &name)
{
    if (name.isEmpty())
        return {};
    const QString exact = join(folder, name);
    if (QFileInfo::exists(exact))
        return exact;
    QDir dir(folder.isEmpty() ? QStringLiteral("/") : folder);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return join(folder, e);
    return {};
}

QString findPath(const QString &folder, const QStringList &pieces)
{
    QString p = folder;
    for (const QString &piece : pieces) {
        p = findEntry(p, piece);
        if (p.isEmpty())
            return {};
    }
    return p;
}

QString locate(const ProgramState &s, const QString &sub, const QString &name)
{
    for (const QString &root : {s.programFolder, s.dataFolder}) {
        const QString p = findPath(root, {sub, name});
        if (!p.isEmpty() && QFileInfo(p).isFile())
            return p;
    }
    return {};
}

QString locateFolder(const ProgramState &s, const QString &sub)
{
    for (const QString &root : {s.programFolder, s.dataFolder}) {
        const QString p = findPath(root, {sub});
        if (!p.isEmpty() && QFileInfo(p).isDir())
            return p;
    }
    return {};
}

bool matchesPattern(const QString &name, const QString &pattern)
{
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(name).hasMatch();
}

bool folderIsWriteProtected(const QString &folder)
{
    if (!isFolder(folder))
        return true;
    // A name of its own, so that no file of the folder is ever touched, and a
    // byte written and flushed, so that a full disk counts as no room.
    QTemporaryFile probe(join(folder, QStringLiteral("vistra-probe-XXXXXX.tmp")));
    if (!probe.open())
        return true;
    const bool written = probe.write("V", 1) == 1 && probe.flush();
    probe.close();
    probe.remove();
    return !written;
}

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString configurationNote(const ProgramState &s)
{
    if (s.configurationFile.isEmpty())
        return QStringLiteral("\nIngen inställningsfil (Brlconf.Ini) hittades.");
    return QStringLiteral("\nKatalogerna anges i inställningsfilen %1.").arg(shown(s.configurationFile));
}

QString missingFolderMessage(const ProgramState &s, const QString &sub)
{
    QString message = QStringLiteral("Kan inte hitta katalogen ") + shown(join(s.dataFolder, sub));
    // A folder that is there but may not be looked into is not missing: the
    // teacher must mend its rights, not the configuration.
    for (const QString &root : {s.programFolder, s.dataFolder}) {
        const QString folder = join(root, sub);
        struct stat st = {};
        const QByteArray name = QFile::encodeName(folder);
        const bool refused = ::stat(name.constData(), &st) != 0 ? errno == EACCES
                                                                 : S_ISDIR(st.st_mode) && ::access(name.constData(), R_OK | X_OK) != 0;
        if (refused) {
            message += QStringLiteral("\nKatalogen %1 finns men kan inte läsas (åtkomst nekad).").arg(shown(folder));
            break;
        }
    }
    return message + configurationNote(s);
}

} // namespace files
