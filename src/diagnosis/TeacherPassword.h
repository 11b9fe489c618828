#pragma once
// The teacher's password, which lets the teacher remove and restore results.
//
// It is kept as a salted hash (yescrypt, the system's own password hashing from
// libcrypt) in "larare/Lararlosen" beside the configuration file: a folder that
// pupils may read but neither change nor delete from, written by the
// administrator with `vistra-data teacher-password` or by a teacher whose
// account is in the teachers' group. There is no password that works on every
// installation: without the file, teacher functions are refused.
//
// Older installations kept the password, scrambled, in BRL45444.DOT in the
// results folder, which every pupil may change. That file is read only to carry
// its password over into the new file, once.
#include <QByteArray>
#include <QString>

#include <optional>

struct ProgramState;

namespace diagnosis {

// The group whose members may change the teacher's password from the program.
inline constexpr char kTeachersGroup[] = "vistra-larare";

// The 54-byte record of the old BRL45444.DOT: field 1 scrambled "LÄRARE", field 2 the scrambled password.
QByteArray teacherPasswordRecord(const QString &password);
// false when `record` is not a readable 54-byte record.
bool readTeacherPasswordRecord(const QByteArray &record, QString &password);

// "larare/Lararlosen" in the folder of the configuration file in use ("" when the program runs without one).
QString teacherPasswordFile(const ProgramState &s);
// The old BRL45444.DOT in the results folder, found whatever its case ("" when there is none).
QString oldTeacherPasswordFile(const ProgramState &s);

// The stored form of a password: one line, a crypt(3) string with a fresh random salt. Empty on failure.
QByteArray hashTeacherPassword(const QString &password);
// Whether `typed` is the password `stored` was made from (compared by the hashing library).
bool teacherPasswordMatches(const QByteArray &stored, const QString &typed);

// Writes the hash of `password` to `path` under its lock, atomically; makes the folder when missing.
// "" or the problem in Swedish (who may change it, when this user may not).
QString writeTeacherPasswordFile(const QString &path, const QString &password);

struct TeacherLogin
{
    bool accepted = false;
    QString problem; // Swedish; set when the password could not be checked at all (no file, broken file)
};
// Checks a typed password. Without the new file, the password of an old BRL45444.DOT admits the teacher
// only when it can be carried over into the new file at once (the old file is then removed).
TeacherLogin checkTeacherPassword(const ProgramState &s, const QString &typed);

// Writes s.teacherPassword (the new password the teacher typed) as the teacher's password. "" or the problem.
QString storeTeacherPassword(ProgramState &s);

} // namespace diagnosis
