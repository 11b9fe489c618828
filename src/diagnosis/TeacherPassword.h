#pragma once
// The teacher's password, which lets the teacher remove results. It is kept in
// BRL45444.DOT, one 54-byte record with the password scrambled, so that it
// cannot be read at a glance.
#include <QByteArray>
#include <QString>

struct ProgramState;

namespace diagnosis {

inline constexpr char16_t kDefaultTeacherPassword[] = u"KORPMYRA";
inline constexpr char16_t kReservePassword[] = u"Ada Prim";

// The 54-byte record: field 1 scrambled "LÄRARE", field 2 the scrambled password (cut to fit 26 bytes).
QByteArray teacherPasswordRecord(const QString &password);
// false when `record` is not a readable 54-byte record.
bool readTeacherPasswordRecord(const QByteArray &record, QString &password);

// Where the teacher password file is read: BRL45444.DOT in the diagnosis folder (beside the shared result
// file, writable by every pupil's computer, so one password serves the whole school) when it is there,
// else DataFolder/DATA/BRL45444.DOT, else ProgramFolder/DATA/BRL45444.DOT (an install's read-only
// default); "" when none exists. New and changed passwords are always written in the diagnosis folder.
QString teacherPasswordFileToRead(const ProgramState &s);
QString teacherPasswordFileToWrite(const ProgramState &s);

// s.TeacherPassword := the file's password; a missing file is created with the default password.
// "" or the problem in Swedish ("Kunde inte skapa lärarlösenfilen." when it can be neither read nor created).
QString LoadTeacherPassword(ProgramState &s);
// Writes s.TeacherPassword (through SharedFile). "" or the problem in Swedish.
QString StoreTeacherPassword(ProgramState &s);

// The typed text admits the teacher: TeacherPassword or the reserve password, case counts.
bool teacherPasswordAccepted(const ProgramState &s, const QString &typed);

} // namespace diagnosis
