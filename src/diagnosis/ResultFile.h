#pragma once
// RDIAG.DIA, the results of every pupil of the school: 336-byte records back to
// back in the order the pupils were first saved. It lies in the diagnosis
// folder, which every pupil's computer shares, so every change goes through
// services::SharedFile.
#include "core/PupilRecord.h"
#include "services/SharedFile.h"

#include <QDateTime>
#include <QStringList>
#include <vector>

struct ProgramState;

namespace diagnosis {

// Names are the same pupil whatever their letter case (Windows-1252 upper-casing: å ä ö match Å Ä Ö)
// and their blanks at the ends or between the words (services/PersonNames.h).
bool sameName(const QString &a, const QString &b);

// "BR" + YYMMDDHHMM + ".DIS"
QString archiveStamp(const QDateTime &moment); // the ten digits

// A copy of RDIAG.DIA as one save left it, beside it: "RDIAG-YYYYMMDD-HHMMSS-zzz.BAK".
struct ResultBackup
{
    QString path;
    QDateTime made;
    int pupils = 0;
    bool whole = false; // readable, and a whole number of records
};

// How many backups a save keeps: those of the last saves, and the newest of each of the last days.
inline constexpr int kBackupsOfLastSaves = 10;
inline constexpr int kBackupDays = 14;

// RDIAG.DIA in the diagnosis folder (found whatever its case; "RDIAG.DIA" when new): every pupil's record.
class ResultFile
{
public:
    explicit ResultFile(const QString &diagnosisFolder);
    QString path() const;

    struct Pupils
    {
        services::SharedFile::Status status = services::SharedFile::Status::Missing;
        QString problem;                  // Swedish, empty when Ok or Missing
        std::vector<PupilRecord> records; // in file order
    };
    Pupils read() const;

    // What a save left on disk: the pupil's record as the file now holds it (another computer's newer
    // results included), or why nothing was saved (Swedish; the record is then `pupil` unchanged).
    struct Saved
    {
        QString problem;
        PupilRecord record;
        QString backupProblem; // saved, but without a backup of this save (Swedish)
    };
    // Applies to the pupil's stored record (any case) what this opening changed since it read `asRead`
    // (mergePupil), or appends the pupil when the file has no record of that name.
    Saved save(const PupilRecord &pupil, const PupilRecord &asRead);
    // The same for a pupil who was not in the file when the opening began (asRead: a fresh record).
    QString save(const PupilRecord &pupil);
    // Removes every record whose name is exactly `name`; records with empty names stay. "" or the problem.
    QString remove(const QString &name);
    // Renames the file to "BR" + archiveStamp(now) + ".DIS" in the same folder. "" or the problem;
    // `archivePath` receives the new path when it worked.
    QString archive(const QDateTime &now, QString *archivePath = nullptr);

    // The backups beside the file, newest first. Every save, removal and archiving leaves one of what
    // the file then holds and thins out the older ones (kBackupsOfLastSaves, kBackupDays).
    std::vector<ResultBackup> backups() const;
    // Puts a backup back as the result file, under the lock. A file that cannot be read as results is
    // kept aside as "RDIAG-SKADAD-YYYYMMDD-HHMMSS.DIA" first; the new file gets the folder's group and
    // is readable and writable by it. "" or the problem (Swedish).
    QString restore(const QString &backupPath, const QDateTime &now);

    // What a start finds: the file fine, lost (missing, emptied or broken while the newest backup
    // shows it held pupils) or unreadable for this user.
    struct Health
    {
        enum class Kind { Fine, Lost, Unreadable } kind = Kind::Fine;
        QString message;     // Swedish, for whoever is at the computer; empty when Fine
        QString finding;     // its first sentence: what is wrong with the file
        QString offeredPupils; // "28 elever"
        ResultBackup offered; // Lost: the newest whole backup (path empty when there is none)
    };
    Health health() const;

    // How long a change waits for another computer, and when a lock left behind is taken over
    // (services::SharedFile::setLockTimes).
    void setLockTimes(int waitMs, int staleMs)
    {
        lockWaitMs_ = waitMs;
        staleLockMs_ = staleMs;
    }

private:
    services::SharedFile file() const;

    QString folder_;
    int lockWaitMs_ = -1;
    int staleLockMs_ = -1;
};

// The record to store when one computer changed `mine` from what it read (`asRead`) and the file now holds
// `stored`, perhaps changed by another computer in the meantime. Only what this opening changed is applied,
// field by field: the name and the password when they changed, and each subject whose score, state or
// moment changed - unless the stored subject's moment is newer than ours, so that a result is never
// replaced by an older one. Everything else stays as stored.
PupilRecord mergePupil(const PupilRecord &stored, const PupilRecord &mine, const PupilRecord &asRead);

// currentPupil := the stored record with that name (any case) or a fresh record (resetPupil); its name
// := `name` (at most 21 characters). Returns the stored password ("" when none). Reads s.diagnosisFolder.
// currentPupilAsRead keeps the record as read, so that a save applies only what this opening changes.
QString loadPupil(ProgramState &s, const QString &name);

// Saves currentPupil as ResultFile::save does against currentPupilAsRead, then makes both the record
// the file now holds, so the pupil sees what another computer stored meanwhile.
ResultFile::Saved savePupil(ProgramState &s);

// Whether the result file holds that name (any case); when it does not, currentPupil becomes a fresh
// record carrying `name`; its name is `name` in both cases.
bool pupilExists(ProgramState &s, const QString &name);

} // namespace diagnosis
