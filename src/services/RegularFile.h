#pragma once
// Reading and replacing files that someone else may have put something else
// in place of. A pupil can make RDIAG.DIA a link to the teacher's file, a
// named pipe or a link to /dev/zero; a broken disk leaves a folder where a
// file should be. Such a thing is never read, never written through and
// never waited on: the program says what it found and goes on.
#include <QByteArray>
#include <QString>

namespace services {

// A file read whole, or why not.
struct FileRead
{
    enum class Status { Ok, Missing, Refused };
    Status status = Status::Missing;
    QByteArray bytes; // Ok only
    // Refused only: one sentence in Swedish naming the file, for example
    // "Diagnosfilen /srv/RESULTAT/RDIAG.DIA är en symbolisk länk och inte en vanlig fil."
    QString problem;
    // Refused only: the system's error behind it (errno); 0 when it was
    // refused for what it is (a folder, a pipe …) or for its size.
    int error = 0;
    bool ok() const { return status == Status::Ok; }
};

// Whether a symbolic link in place of the file is followed (installed
// material and configuration, which only an administrator can change) or
// refused (files in a folder that pupils write to).
enum class Links { Refuse, Follow };

// Reads the ordinary file `path`, at most `maxBytes` of it. A folder, named
// pipe, device or socket in its place is refused without being opened, so
// nothing hangs or reads for ever; with Links::Refuse a symbolic link is
// refused too. A file larger than `maxBytes` is refused whole rather than
// cut. `noun` names the file in the problem ("Filen", "Diagnosfilen" …).
FileRead readRegularFile(const QString &path, qint64 maxBytes, const QString &noun = QStringLiteral("Filen"),
                         Links links = Links::Refuse);

// Writes `bytes` to `path` atomically: a temporary file in the same folder,
// made anew (never an existing one), flushed to the disk and renamed over the
// name, so a reader sees the old file or the new one, never half of it, and a
// link put in its place is replaced, not written through. A link or special
// file at `path` is refused before anything is written. The file keeps its
// permissions. "" when the bytes are on disk, else the problem in Swedish
// (the file is then as it was).
QString replaceFileAtomically(const QString &path, const QByteArray &bytes, const QString &noun);

// Removes the copies that replaceFileAtomically() left beside `path` when it was cut off (a
// computer switched off half-way), older than `olderThanSecs`. Called under the file's lock.
// Returns how many went.
int removeLeftoverCopies(const QString &path, qint64 olderThanSecs);

// The system's reason for a failed call (errno) in words a teacher
// understands; `fallback` (or the system's own text) for the rare ones.
QString reasonOf(int error, const QString &fallback = {});

// What the entry at `path` is when it is not an ordinary file ("en mapp",
// "en symbolisk länk", "en namngiven pipe (FIFO)" …); empty for an ordinary
// file or nothing at all. Links are not followed.
QString specialFileKind(const QString &path);

} // namespace services
