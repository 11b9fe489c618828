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

// Names are the same pupil whatever their letter case (Windows-1252 upper-casing: å ä ö match Å Ä Ö).
bool sameName(const QString &a, const QString &b);

// "BR" + YYMMDDHHMM + ".DIS"
QString ArchiveStamp(const QDateTime &moment); // the ten digits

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

    // Replaces the record with the pupil's name (any case) or appends it. "" when saved, else why not (Swedish).
    QString save(const PupilRecord &pupil);
    // Removes every record whose name is exactly `name`; records with empty names stay. "" or the problem.
    QString remove(const QString &name);
    // Renames the file to "BR" + ArchiveStamp(now) + ".DIS" in the same folder. "" or the problem;
    // `archivePath` receives the new path when it worked.
    QString archive(const QDateTime &now, QString *archivePath = nullptr);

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

// CurrentPupil := the stored record with that name (any case) or a fresh record (ResetPupil); its name
// := `name` (at most 21 characters). Returns the stored password ("" when none). Reads s.DiagnosisFolder.
QString LoadPupil(ProgramState &s, const QString &name);

// Whether the result file holds that name (any case); when it does not, CurrentPupil becomes a fresh
// record carrying `name`; its name is `name` in both cases.
bool PupilExists(ProgramState &s, const QString &name);

} // namespace diagnosis
