#include "diagnosis/TeacherPassword.h"

#include "core/ProgramState.h"
#include "services/Cp1252.h"
#include "services/FileLocation.h"
#include "services/Scrambling.h"
#include "services/SharedFile.h"

#include <QFileInfo>

namespace diagnosis {
namespace {

const QString kFileName = QStringLiteral("BRL45444.DOT");
constexpr int kRecordLength = 54;
constexpr int kFieldLength = 26;
constexpr int kNameField = 0;
constexpr int kPasswordField = 27;

QString defaultPassword() { return QString::fromUtf16(kDefaultTeacherPassword); }

void putField(QByteArray &record, int at, const QString &stored)
{
    const QByteArray bytes = cp1252::encode(stored).left(kFieldLength);
    record[at] = static_cast<char>(bytes.size());
    record.replace(at + 1, bytes.size(), bytes);
}

services::SharedFile passwordFile(const QString &path)
{
    services::SharedFile f(path);
    f.setNoun(QStringLiteral("Lärarlösenfilen"));
    return f;
}

QString lowerFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

} // namespace

QByteArray teacherPasswordRecord(const QString &password)
{
    QByteArray record(kRecordLength, '\0');
    putField(record, kNameField, services::kryptrad(QStringLiteral("LÄRARE")));
    // The marker takes one byte of the field, so 25 characters of the password fit.
    putField(record, kPasswordField, services::kryptradAlways(password.left(kFieldLength - 1)));
    return record;
}

bool readTeacherPasswordRecord(const QByteArray &record, QString &password)
{
    if (record.size() != kRecordLength)
        return false;
    const int length = static_cast<unsigned char>(record[kPasswordField]);
    if (length > kFieldLength)
        return false;
    const QString plain = services::dekryptrad(cp1252::decode(record.mid(kPasswordField + 1, length)));
    // No password can be set empty; an empty one would let in anybody who just presses Enter.
    if (plain.isEmpty())
        return false;
    password = plain;
    return true;
}

QString teacherPasswordFileToRead(const ProgramState &s)
{
    const QString candidates[] = {
        s.DiagnosisFolder.isEmpty() ? QString() : files::findEntry(s.DiagnosisFolder, kFileName),
        s.DataFolder.isEmpty() ? QString() : files::findPath(s.DataFolder, {QStringLiteral("DATA"), kFileName}),
        s.ProgramFolder.isEmpty() ? QString() : files::findPath(s.ProgramFolder, {QStringLiteral("DATA"), kFileName}),
    };
    for (const QString &path : candidates)
        if (!path.isEmpty())
            return path;
    return {};
}

QString teacherPasswordFileToWrite(const ProgramState &s)
{
    const QString found = files::findEntry(s.DiagnosisFolder, kFileName);
    return found.isEmpty() ? files::join(s.DiagnosisFolder, kFileName) : found;
}

QString LoadTeacherPassword(ProgramState &s)
{
    QString path = teacherPasswordFileToRead(s);
    if (path.isEmpty()) {
        path = teacherPasswordFileToWrite(s);
        const QString why = passwordFile(path).change([](const services::SharedFile::Contents &current) {
            // Another computer may have made it a moment ago, with its own password.
            return current.status == services::SharedFile::Status::Missing
                       ? std::optional<QByteArray>(teacherPasswordRecord(defaultPassword()))
                       : std::nullopt;
        });
        if (!why.isEmpty()) {
            // Without a file the default password holds, as it would in a file made just now.
            s.TeacherPassword = defaultPassword();
            return QStringLiteral("Kunde inte skapa lärarlösenfilen.\n") + why;
        }
    }
    const services::SharedFile::Contents c = passwordFile(path).read();
    switch (c.status) {
    case services::SharedFile::Status::Missing:
        s.TeacherPassword = defaultPassword();
        return {};
    case services::SharedFile::Status::Unreadable:
    case services::SharedFile::Status::Broken:
        return c.problem;
    case services::SharedFile::Status::Ok:
        break;
    }
    QString password;
    if (!readTeacherPasswordRecord(c.bytes, password))
        return QStringLiteral("Lärarlösenfilen %1 är skadad och kan inte läsas. Ange ett nytt lärarlösenord.")
            .arg(files::shown(path));
    s.TeacherPassword = password;
    return {};
}

QString StoreTeacherPassword(ProgramState &s)
{
    if (s.TeacherPassword.isEmpty())
        return QStringLiteral("Lösenordet sparades inte: ett tomt lösenord går inte att använda.");
    const QByteArray record = teacherPasswordRecord(s.TeacherPassword);
    const QString why = passwordFile(teacherPasswordFileToWrite(s)).change([&](const services::SharedFile::Contents &) {
        return std::optional<QByteArray>(record);
    });
    return why.isEmpty() ? QString() : QStringLiteral("Lösenordet sparades inte: ") + lowerFirst(why);
}

bool teacherPasswordAccepted(const ProgramState &s, const QString &typed)
{
    if (typed == QString::fromUtf16(kReservePassword))
        return true;
    return !s.TeacherPassword.isEmpty() && typed == s.TeacherPassword;
}

} // namespace diagnosis
