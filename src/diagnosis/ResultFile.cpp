#include "diagnosis/ResultFile.h"

#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "diagnosis/PupilRecordFile.h"
#include "services/Cp1252.h"
#include "platform/Clock.h"
#include "services/FileLocation.h"
#include "services/RegularFile.h"
#include "services/PersonNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace diagnosis {
namespace {

const QString kFileName = QStringLiteral("RDIAG.DIA");

// The name as a record keeps it: cut to its area, in the code page.
QString storedName(const QString &name)
{
    return cp1252::decode(cp1252::encode(name.left(kNameLength)));
}

// The name of the record at `at`, without decoding the rest of it.
QString nameAt(const QByteArray &bytes, qsizetype at)
{
    const int length = std::min<int>(static_cast<unsigned char>(bytes[at]), kNameLength);
    return cp1252::decode(bytes.mid(at + 1, length));
}

QString lowerFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

// "What was not done: why", the why as SharedFile words it.
QString notDone(const QString &what, const QString &why)
{
    return why.isEmpty() ? QString() : what + QStringLiteral(": ") + lowerFirst(why);
}

QString missingMessage(const QString &path)
{
    return QStringLiteral("Diagnosfilen ") + files::shown(path) + QStringLiteral(" saknas eller är felaktig");
}

// One subject of a record: score, state and the moment it was stored.
bool sameSubject(const PupilRecord &a, const PupilRecord &b, int slot)
{
    return a.score[slot] == b.score[slot] && a.state[slot] == b.state[slot] && a.year[slot] == b.year[slot]
        && a.month[slot] == b.month[slot] && a.day[slot] == b.day[slot] && a.hour[slot] == b.hour[slot]
        && a.minute[slot] == b.minute[slot];
}

void copySubject(const PupilRecord &from, PupilRecord &to, int slot)
{
    to.score[slot] = from.score[slot];
    to.state[slot] = from.state[slot];
    to.year[slot] = from.year[slot];
    to.month[slot] = from.month[slot];
    to.day[slot] = from.day[slot];
    to.hour[slot] = from.hour[slot];
    to.minute[slot] = from.minute[slot];
}

// The moment a subject was stored, as one number that orders moments: YYYYMMDDhhmm.
qint64 momentOf(const PupilRecord &r, int slot)
{
    return ((((qint64(r.year[slot]) * 100 + r.month[slot]) * 100 + r.day[slot]) * 100 + r.hour[slot]) * 100)
        + r.minute[slot];
}

// Backups: "RDIAG-" + YYYYMMDD-HHMMSS-zzz + ".BAK". The stamp sorts as the moments do.
const QString kBackupStampFormat = QStringLiteral("yyyyMMdd-HHmmss-zzz");
const QString kBackupPattern = QStringLiteral("RDIAG-*.BAK");
// A backup larger than this is not ours: 100,000 pupils.
constexpr qint64 kLargestResultFile = qint64(100000) * kRecordSize;

QDateTime backupMoment(const QString &fileName)
{
    const QString stamp = fileName.mid(6, kBackupStampFormat.size());
    return QDateTime::fromString(stamp, kBackupStampFormat);
}

// The backups in `folder`, regular files only, newest first: one listing of the
// folder, nothing read.
QFileInfoList backupEntries(const QString &folder)
{
    QFileInfoList entries;
    const QFileInfoList found = QDir(folder).entryInfoList({kBackupPattern}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &f : found)
        if (!f.isSymLink() && f.isFile() && backupMoment(f.fileName()).isValid())
            entries << f;
    std::sort(entries.begin(), entries.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.fileName().toUpper() > b.fileName().toUpper();
    });
    return entries;
}

// A backup this save made, taken back when the save did not land.
struct KeptBackup
{
    QString path;
    QString problem;
    void undo() const
    {
        if (!path.isEmpty())
            QFile::remove(path);
    }
};

// Keeps the backups of the last saves and the newest of each of the last days; the rest go.
void thinOutBackups(const QString &folder, const QDateTime &now)
{
    const QFileInfoList entries = backupEntries(folder);
    QSet<QDate> daysKept;
    const QDate firstDay = now.date().addDays(-(kBackupDays - 1));
    for (int i = 0; i < entries.size(); ++i) {
        const QDate day = backupMoment(entries[i].fileName()).date();
        bool keep = i < kBackupsOfLastSaves;
        if (!daysKept.contains(day) && day >= firstDay) {
            keep = true;
            daysKept.insert(day);
        }
        if (!keep)
            QFile::remove(entries[i].absoluteFilePath());
    }
}

// Called under the lock of the result file, so that two computers never thin out at once.
KeptBackup keepBackup(const QString &folder, const QByteArray &bytes, const QDateTime &now)
{
    KeptBackup kept;
    QDateTime moment = now;
    QString path;
    for (int tries = 0; tries < 1000; ++tries, moment = moment.addMSecs(1)) {
        path = files::join(folder, QStringLiteral("RDIAG-") + moment.toString(kBackupStampFormat) + QStringLiteral(".BAK"));
        if (const QFileInfo taken(path); !taken.exists() && !taken.isSymLink())
            break;
    }
    // Never through a link a pupil put in its place.
    const QString why = services::replaceFileAtomically(path, bytes, QStringLiteral("Säkerhetskopian"));
    if (!why.isEmpty()) {
        kept.problem = QStringLiteral("Resultatet sparades, men ingen säkerhetskopia gjordes: ") + lowerFirst(why);
        return kept;
    }
    kept.path = path;
    thinOutBackups(folder, now);
    return kept;
}

// Read at most what a result file can hold; a link or special file is no backup.
bool readBackup(const QString &path, QByteArray &bytes)
{
    services::FileRead read = services::readRegularFile(path, kLargestResultFile, QStringLiteral("Säkerhetskopian"));
    bytes = std::move(read.bytes);
    return read.ok();
}

// What a listing tells of a backup; restore() reads it and checks it again.
ResultBackup describeBackup(const QFileInfo &entry)
{
    ResultBackup b;
    b.path = entry.absoluteFilePath();
    b.made = backupMoment(entry.fileName());
    b.whole = entry.isReadable() && entry.size() % kRecordSize == 0 && entry.size() <= kLargestResultFile;
    b.pupils = b.whole ? int(entry.size() / kRecordSize) : 0;
    return b;
}

QString pupilsText(int n)
{
    return n == 1 ? QStringLiteral("1 elev") : QStringLiteral("%1 elever").arg(n);
}

// The folder's group by name ("vistra" on a school install), for the commands a message gives.
QString groupOf(const QString &folder)
{
    const QString g = QFileInfo(folder).group();
    return g.isEmpty() ? QStringLiteral("vistra") : g;
}

} // namespace

bool sameName(const QString &a, const QString &b)
{
    // A name stored with blanks at its end is found by the name typed without them.
    return services::sameName(a, b);
}

QString archiveStamp(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyMMddHHmm"));
}

ResultFile::ResultFile(const QString &diagnosisFolder) : folder_(diagnosisFolder) {}

QString ResultFile::path() const
{
    const QString found = files::findEntry(folder_, kFileName);
    return found.isEmpty() ? files::join(folder_, kFileName) : found;
}

services::SharedFile ResultFile::file() const
{
    services::SharedFile f(path(), kRecordSize);
    f.setNoun(QStringLiteral("Diagnosfilen"));
    f.setMaxBytes(kLargestResultFile);
    if (lockWaitMs_ >= 0)
        f.setLockTimes(lockWaitMs_, staleLockMs_);
    return f;
}

ResultFile::Pupils ResultFile::read() const
{
    const services::SharedFile::Contents c = file().read();
    Pupils out;
    out.status = c.status;
    out.problem = c.problem;
    out.records.reserve(static_cast<std::size_t>(c.bytes.size() / kRecordSize));
    for (qsizetype at = 0; at + kRecordSize <= c.bytes.size(); at += kRecordSize) {
        PupilRecord r;
        readRecord(c.bytes.mid(at, kRecordSize), r);
        out.records.push_back(std::move(r));
    }
    return out;
}

PupilRecord mergePupil(const PupilRecord &stored, const PupilRecord &mine, const PupilRecord &asRead)
{
    PupilRecord out = stored;
    if (mine.name != asRead.name)
        out.name = mine.name;
    if (mine.password != asRead.password)
        out.password = mine.password;
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (sameSubject(mine, asRead, slot))
            continue; // this opening left it alone: whatever the file holds stands
        // Whoever stored it, a newer result stays: a computer whose clock is behind, or
        // that read the record before another computer's test, cannot put an older one back.
        if (momentOf(stored, slot) > momentOf(mine, slot))
            continue;
        copySubject(mine, out, slot);
    }
    return out;
}

ResultFile::Saved ResultFile::save(const PupilRecord &pupil, const PupilRecord &asRead)
{
    const QString name = storedName(pupil.name);
    const QString asReadName = storedName(asRead.name);
    Saved saved{{}, pupil, {}};
    PupilRecord merged = pupil;
    KeptBackup backup;
    const QString why = file().change([&](const services::SharedFile::Contents &current) {
        QByteArray bytes = current.bytes;
        // The record as this computer last read it is looked for under both names: the pupil may
        // just have retyped the name in other letter case.
        qsizetype found = -1;
        for (qsizetype at = 0; at < bytes.size() && found < 0; at += kRecordSize) {
            const QString stored = nameAt(bytes, at);
            if (sameName(stored, name) || (!asReadName.isEmpty() && sameName(stored, asReadName)))
                found = at;
        }
        if (found < 0) {
            merged = pupil; // a pupil new to the file, or removed from it meanwhile
            bytes += recordBytes(merged);
        } else {
            PupilRecord stored;
            readRecord(bytes.mid(found, kRecordSize), stored);
            merged = mergePupil(stored, pupil, asRead);
            const QByteArray record = recordBytes(merged);
            for (qsizetype at = found; at < bytes.size(); at += kRecordSize)
                if (sameName(nameAt(bytes, at), name) || sameName(nameAt(bytes, at), storedName(stored.name)))
                    bytes.replace(at, kRecordSize, record);
        }
        if (current.status == services::SharedFile::Status::Ok && bytes == current.bytes)
            return std::optional<QByteArray>(bytes); // nothing changes, nothing to keep
        backup = keepBackup(folder_, bytes, platform::now());
        return std::optional<QByteArray>(bytes);
    });
    saved.problem = notDone(QStringLiteral("Resultatet sparades inte"), why);
    if (!saved.problem.isEmpty()) {
        backup.undo(); // the backup must never show a state the file did not reach
        return saved;
    }
    saved.backupProblem = backup.problem;
    // As a read would give it back: text cut to its areas and in the code page.
    readRecord(recordBytes(merged), saved.record);
    return saved;
}

QString ResultFile::save(const PupilRecord &pupil)
{
    return save(pupil, freshPupil()).problem;
}

QString ResultFile::remove(const QString &name)
{
    services::SharedFile f = file();
    bool missing = false;
    KeptBackup backup;
    const QString why = f.change([&](const services::SharedFile::Contents &current) -> std::optional<QByteArray> {
        if (current.status == services::SharedFile::Status::Missing) {
            missing = true;
            return std::nullopt;
        }
        QByteArray kept;
        kept.reserve(current.bytes.size());
        for (qsizetype at = 0; at < current.bytes.size(); at += kRecordSize)
            if (name.isEmpty() || nameAt(current.bytes, at) != name)
                kept += current.bytes.mid(at, kRecordSize);
        if (kept != current.bytes)
            backup = keepBackup(folder_, kept, platform::now());
        return kept;
    });
    if (!why.isEmpty())
        backup.undo();
    if (missing)
        return missingMessage(f.path());
    return notDone(QStringLiteral("Diagnosen togs inte bort"), why);
}

QString ResultFile::archive(const QDateTime &now, QString *archivePath)
{
    services::SharedFile f = file();
    if (!QFileInfo::exists(f.path()))
        return missingMessage(f.path());
    const QString target = files::join(folder_, QStringLiteral("BR") + archiveStamp(now) + QStringLiteral(".DIS"));
    const QString why = f.renameTo(target);
    if (!why.isEmpty())
        return notDone(QStringLiteral("Diagnoserna flyttades inte till arkivet"), why);
    if (archivePath)
        *archivePath = target;
    // An empty backup says that the file was emptied on purpose, so that the next start
    // does not take the missing file for a lost one.
    keepBackup(folder_, {}, platform::now());
    return {};
}

std::vector<ResultBackup> ResultFile::backups() const
{
    std::vector<ResultBackup> out;
    for (const QFileInfo &entry : backupEntries(folder_))
        out.push_back(describeBackup(entry));
    return out;
}

QString ResultFile::restore(const QString &backupPath, const QDateTime &now)
{
    QByteArray bytes;
    const QString shownBackup = files::shown(backupPath);
    if (!readBackup(backupPath, bytes) || bytes.size() % kRecordSize != 0)
        return QStringLiteral("Säkerhetskopian %1 kan inte läsas eller är skadad. Välj en annan.").arg(shownBackup);

    services::SharedFile f = file();
    const services::SharedFile::Status status = f.read().status;
    if (status == services::SharedFile::Status::Broken || status == services::SharedFile::Status::Unreadable) {
        // Kept for whoever wants to see what happened to it.
        const QString aside = files::join(folder_, QStringLiteral("RDIAG-SKADAD-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"))
                                                       + QStringLiteral(".DIA"));
        const QString why = f.renameTo(aside);
        if (!why.isEmpty())
            return notDone(QStringLiteral("Säkerhetskopian lades inte tillbaka"), why);
    }
    KeptBackup before;
    const QString why = f.change([&](const services::SharedFile::Contents &current) {
        // What the file holds now becomes a backup too: a restore loses nothing either.
        if (current.status == services::SharedFile::Status::Ok && current.bytes != bytes && !current.bytes.isEmpty())
            before = keepBackup(folder_, current.bytes, now);
        return std::optional<QByteArray>(bytes);
    });
    if (!why.isEmpty()) {
        before.undo();
        return notDone(QStringLiteral("Säkerhetskopian lades inte tillbaka"), why);
    }
    keepBackup(folder_, bytes, now.addMSecs(1));

    // Restored by an administrator, the file is theirs: every pupil of the folder's group must
    // still read it and save over it.
    const QString restored = f.path();
    struct stat folderInfo {};
    struct stat fileInfo {};
    if (::stat(QFile::encodeName(folder_).constData(), &folderInfo) == 0
        && ::stat(QFile::encodeName(restored).constData(), &fileInfo) == 0) {
        const QByteArray native = QFile::encodeName(restored);
        // Either may fail for a pupil who does not own the file; the check below tells what is left.
        if (fileInfo.st_gid != folderInfo.st_gid && ::chown(native.constData(), static_cast<uid_t>(-1), folderInfo.st_gid) != 0)
            fileInfo.st_gid = folderInfo.st_gid;
        if (::chmod(native.constData(), (fileInfo.st_mode & 07777) | S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP) != 0)
            fileInfo.st_mode = 0;
        struct stat after {};
        if (::stat(native.constData(), &after) != 0 || after.st_gid != folderInfo.st_gid || (after.st_mode & S_IRGRP) == 0
            || (after.st_mode & S_IWGRP) == 0)
            return QStringLiteral("Säkerhetskopian är tillbaka som %1, men eleverna kan inte spara i den förrän "
                                  "administratören har kört: sudo chgrp %2 %1 && sudo chmod 660 %1")
                .arg(files::shown(restored), groupOf(folder_));
    }
    return {};
}

ResultFile::Health ResultFile::health() const
{
    Health h;
    const QString shownPath = files::shown(path());
    // Every start asks, so a look at the entry does for the usual case; the file is read
    // only when it is not a readable, ordinary file, to say what is wrong with it.
    const QFileInfo entry(path());
    services::SharedFile::Status status = services::SharedFile::Status::Missing;
    qint64 size = 0;
    if (entry.exists() || entry.isSymLink()) {
        if (entry.isFile() && !entry.isSymLink() && entry.isReadable() && entry.size() <= kLargestResultFile) {
            size = entry.size();
            status = size % kRecordSize == 0 ? services::SharedFile::Status::Ok : services::SharedFile::Status::Broken;
        } else {
            const services::SharedFile::Contents c = file().read();
            status = c.status;
            size = c.bytes.size();
            if (status == services::SharedFile::Status::Unreadable) {
                h.kind = Health::Kind::Unreadable;
                h.message = c.problem
                    + QStringLiteral(" Inga resultat kan sparas förrän administratören har kört: sudo chgrp %1 %2 && sudo chmod 660 %2")
                          .arg(groupOf(folder_), shownPath);
                return h;
            }
        }
    }
    if (status == services::SharedFile::Status::Ok && size > 0)
        return h;
    const QFileInfoList entries = backupEntries(folder_);
    if (entries.isEmpty())
        return h;
    const bool lost = status == services::SharedFile::Status::Broken || describeBackup(entries.first()).pupils > 0;
    if (!lost)
        return h;
    h.kind = Health::Kind::Lost;
    for (const QFileInfo &e : entries) {
        const ResultBackup b = describeBackup(e);
        if (b.whole && b.pupils > 0) {
            h.offered = b;
            break;
        }
    }
    const QString what = status == services::SharedFile::Status::Missing ? QStringLiteral("är borta")
        : status == services::SharedFile::Status::Broken                 ? QStringLiteral("är skadad")
                                                                         : QStringLiteral("har tömts");
    h.finding = QStringLiteral("Diagnosfilen %1 %2.").arg(shownPath, what);
    h.offeredPupils = pupilsText(h.offered.pupils);
    h.message = h.finding;
    if (h.offered.path.isEmpty())
        h.message += QStringLiteral(" Det finns ingen hel säkerhetskopia att lägga tillbaka.");
    else
        h.message += QStringLiteral(" Den senaste hela säkerhetskopian är från %1 och har %2. Läraren lägger tillbaka den "
                                    "under Diagnos (Ny användare, Lärare) eller med kommandot vistra-data restore.")
                         .arg(h.offered.made.toString(QStringLiteral("yyyy-MM-dd HH:mm")), pupilsText(h.offered.pupils));
    return h;
}

QString loadPupil(ProgramState &s, const QString &name)
{
    const ResultFile::Pupils pupils = ResultFile(s.diagnosisFolder).read();
    QString password;
    bool found = false;
    for (const PupilRecord &r : pupils.records)
        if (sameName(r.name, storedName(name))) {
            s.currentPupil = r;
            s.currentPupilAsRead = r;
            password = r.password;
            found = true;
            break;
        }
    if (!found)
        resetPupil(s);
    s.currentPupil.name = name.left(kNameLength);
    return password;
}

ResultFile::Saved savePupil(ProgramState &s)
{
    const ResultFile::Saved saved = ResultFile(s.diagnosisFolder).save(s.currentPupil, s.currentPupilAsRead);
    if (saved.problem.isEmpty()) {
        s.currentPupil = saved.record;
        s.currentPupilAsRead = saved.record;
    }
    return saved;
}

bool pupilExists(ProgramState &s, const QString &name)
{
    const ResultFile::Pupils pupils = ResultFile(s.diagnosisFolder).read();
    bool found = false;
    for (const PupilRecord &r : pupils.records)
        found = found || sameName(r.name, storedName(name));
    if (!found)
        resetPupil(s);
    s.currentPupil.name = name.left(kNameLength);
    return found;
}

} // namespace diagnosis
