/*
 * Checks, hashes and stores the teacher's password. checkTeacherPassword reads the hash file
 * beside the configuration file through SharedFile and compares the typed password with crypt_rn.
 * Only when that file is missing does it fall back to the old scrambled record in the results
 * folder. A match there is accepted only after writeTeacherPasswordFile has stored its hash, and
 * the old file is then removed. storeTeacherPassword and the carry-over both write through
 * writeTeacherPasswordFile, which checks the folder, write access and hashing before the locked
 * write.
 */
#include "diagnosis/TeacherPassword.h"

#include "core/ProgramState.h"
#include "services/Cp1252.h"
#include "services/FileLocation.h"
#include "services/Scrambling.h"
#include "services/SharedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <crypt.h>
#include <memory>
#include <unistd.h>

namespace diagnosis {
namespace {

const QString kFileName = QStringLiteral("BRL45444.DOT");
// The record holds two fields, each one length byte followed by up to 26 bytes. The name field
// spans bytes 0–26 and the password field bytes 27–53, so 27 + 1 + 26 = 54.
constexpr int kRecordLength = 54;
constexpr int kFieldLength = 26;
constexpr int kNameField = 0;
constexpr int kPasswordField = 27;

const QString kFolderName = QStringLiteral("larare");
const QString kHashFileName = QStringLiteral("Lararlosen");

// One crypt(3) string: "$", then the printable characters of its alphabet.
bool looksLikeHash(const QByteArray &hash)
{
    // A hash must be 4 to 256 bytes long and start with '$'. This tells an empty or foreign file
    // apart from a hash before crypt is asked.
    if (hash.size() < 4 || hash.size() > 256 || hash[0] != '$')
        return false;
    // Only printable ASCII other than space passes, so a line with spaces, control bytes or an
    // inner newline is rejected.
    for (const char c : hash)
        if (c <= ' ' || c > '~')
            return false;
    return true;
}

QString whoMayChange(const QString &folder)
{
    return QStringLiteral("Lärarlösenordet kan inte ändras från det här kontot (mappen %1 är skrivskyddad). Det ändras av "
                          "administratören med kommandot sudo vistra-data teacher-password, eller av en lärare i gruppen %2.")
        .arg(files::shown(folder), QString::fromLatin1(kTeachersGroup));
}

void putField(QByteArray &record, int at, const QString &stored)
{
    // The text is encoded as cp1252 and cut to 26 bytes. The byte before it holds the byte count
    // that readTeacherPasswordRecord later uses.
    const QByteArray bytes = cp1252::encode(stored).left(kFieldLength);
    record[at] = static_cast<char>(bytes.size());
    record.replace(at + 1, bytes.size(), bytes);
}

services::SharedFile passwordFile(const QString &path)
{
    services::SharedFile f(path);
    f.setNoun(QStringLiteral("Lärarlösenfilen"));
    f.setMaxBytes(1024); // a hash line, or an old 54-byte record
    return f;
}

QString lowerFirst(QString text)
{
    // Lowering the first letter lets a SharedFile message read on after "Lösenordet sparades inte:
    // ".
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

} // namespace

QByteArray teacherPasswordRecord(const QString &password)
{
    QByteArray record(kRecordLength, '\0');
    putField(record, kNameField, services::scrambleLine(QStringLiteral("LÄRARE")));
    // The marker takes one byte of the field, so 25 characters of the password fit.
    putField(record, kPasswordField, services::scrambleLineAlways(password.left(kFieldLength - 1)));
    return record;
}

bool readTeacherPasswordRecord(const QByteArray &record, QString &password)
{
    if (record.size() != kRecordLength)
        return false;
    // The length byte is read unsigned, so it is 0–255. Anything above 26 (for example 30) makes
    // the record unreadable rather than reading past the field.
    const int length = static_cast<unsigned char>(record[kPasswordField]);
    if (length > kFieldLength)
        return false;
    const QString plain = services::unscrambleLine(cp1252::decode(record.mid(kPasswordField + 1, length)));
    // No password can be set empty; an empty one would let in anybody who just presses Enter.
    if (plain.isEmpty())
        return false;
    password = plain;
    return true;
}

QString teacherPasswordFile(const ProgramState &s)
{
    // Without a configuration file there is no place for the hash, and callers treat the empty
    // path as "no file".
    if (s.configurationFile.isEmpty())
        return {};
    return files::join(QFileInfo(s.configurationFile).absolutePath(), {kFolderName, kHashFileName});
}

QString oldTeacherPasswordFile(const ProgramState &s)
{
    return s.diagnosisFolder.isEmpty() ? QString() : files::findEntry(s.diagnosisFolder, kFileName);
}

QByteArray hashTeacherPassword(const QString &password)
{
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    // No random bytes given: the library takes them from the system.
    if (!crypt_gensalt_rn("$y$", 0, nullptr, 0, setting, sizeof setting))
        return {};
    // crypt_data is large, so it is held on the heap rather than the stack.
    auto data = std::make_unique<crypt_data>();
    const char *hash = crypt_rn(password.toUtf8().constData(), setting, data.get(), sizeof *data);
    // libcrypt reports failure either as null or as a string starting with '*'. Both give the
    // empty result.
    if (!hash || hash[0] == '*')
        return {};
    return QByteArray(hash);
}

bool teacherPasswordMatches(const QByteArray &stored, const QString &typed)
{
    if (!looksLikeHash(stored))
        return false;
    auto data = std::make_unique<crypt_data>();
    // The stored hash serves as the setting, so crypt reuses its method and salt, and the right
    // password gives back the identical string.
    const char *hash = crypt_rn(typed.toUtf8().constData(), stored.constData(), data.get(), sizeof *data);
    if (!hash || hash[0] == '*')
        return false;
    const QByteArray made(hash);
    // A length difference already means a mismatch, and the loop below relies on equal sizes.
    if (made.size() != stored.size())
        return false;
    // Compared in full whatever differs first, so that the time taken tells nothing.
    unsigned char differs = 0;
    for (qsizetype i = 0; i < made.size(); ++i)
        differs |= static_cast<unsigned char>(made[i] ^ stored[i]);
    return differs == 0;
}

QString writeTeacherPasswordFile(const QString &path, const QString &password)
{
    // An empty password is refused before anything on disk is touched.
    if (password.isEmpty())
        return QStringLiteral("Lösenordet sparades inte: ett tomt lösenord går inte att använda.");
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return whoMayChange(folder);
    // Write access to the folder is checked before hashing, so an account that cannot write gets
    // the message naming who may change the password.
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return whoMayChange(folder);
    const QByteArray hash = hashTeacherPassword(password);
    if (hash.isEmpty())
        return QStringLiteral("Lösenordet sparades inte: det gick inte att göra ett säkert avtryck av det.");
    // The current contents are ignored and the file becomes the hash plus a newline.
    // checkTeacherPassword trims that newline off again.
    const QString why = passwordFile(path).change([&](const services::SharedFile::Contents &) {
        return std::optional<QByteArray>(hash + '\n');
    });
    if (!why.isEmpty())
        return files::folderIsWriteProtected(folder) ? whoMayChange(folder) : QStringLiteral("Lösenordet sparades inte: ") + lowerFirst(why);
    // Pupils read it to check a teacher's login; only the owner and the teachers' group change it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::WriteGroup | QFileDevice::ReadOther);
    return {};
}

TeacherLogin checkTeacherPassword(const ProgramState &s, const QString &typed)
{
    TeacherLogin login;
    const QString path = teacherPasswordFile(s);
    // No configuration file means a problem with no acceptance, which makes the login dialog close
    // at once.
    if (path.isEmpty()) {
        login.problem = QStringLiteral("Vistra körs utan inställningsfil, så det finns inget lärarlösenord att pröva mot.");
        return login;
    }
    const services::SharedFile::Contents c = passwordFile(path).read();
    if (c.status == services::SharedFile::Status::Ok) {
        // Trimming drops the newline that writeTeacherPasswordFile adds after the hash.
        const QByteArray stored = c.bytes.trimmed();
        if (!looksLikeHash(stored)) {
            login.problem = QStringLiteral("Lärarlösenfilen %1 är skadad. Administratören sätter ett nytt lösenord med "
                                           "kommandot: sudo vistra-data teacher-password")
                                .arg(files::shown(path));
            return login;
        }
        // A wrong password gives neither acceptance nor a problem, so the dialog counts it as a
        // wrong try.
        login.accepted = teacherPasswordMatches(stored, typed);
        return login;
    }
    // Any status other than Ok or Missing is a problem the pupil cannot get past by typing again.
    if (c.status != services::SharedFile::Status::Missing) {
        login.problem = c.problem + QStringLiteral(" Administratören sätter ett nytt lösenord med kommandot: sudo vistra-data teacher-password");
        return login;
    }
    // No password yet: an old installation's password is carried over once, where this
    // account may write the new file; anywhere else it is only a file any pupil can change.
    const QString old = oldTeacherPasswordFile(s);
    const services::SharedFile::Contents oldFile = old.isEmpty() ? services::SharedFile::Contents{} : passwordFile(old).read();
    QString oldPassword;
    if (oldFile.status != services::SharedFile::Status::Ok || !readTeacherPasswordRecord(oldFile.bytes, oldPassword)) {
        login.problem = QStringLiteral("Inget lärarlösenord är satt på den här datorn. Administratören sätter det med "
                                       "kommandot: sudo vistra-data teacher-password");
        return login;
    }
    // A wrong password against the old record is likewise just a wrong try, and nothing is
    // written.
    if (typed != oldPassword)
        return login;
    // The old password is accepted only once its hash is in the new file. If that write fails, the
    // old file stays and the login is refused.
    if (!writeTeacherPasswordFile(path, oldPassword).isEmpty()) {
        login.problem = QStringLiteral("Lärarlösenordet finns bara i den gamla filen %1, som alla elever kan ändra, och "
                                       "gäller inte längre. Administratören för över det till %2 med kommandot: "
                                       "sudo vistra-data teacher-password --carry-over")
                            .arg(files::shown(old), files::shown(path));
        return login;
    }
    // The old file is removed only after the new one is written, so the carry-over happens once.
    QFile::remove(old);
    login.accepted = true;
    return login;
}

QString storeTeacherPassword(ProgramState &s)
{
    const QString path = teacherPasswordFile(s);
    // Without a configuration file nothing is written, and the message says why.
    if (path.isEmpty())
        return QStringLiteral("Lösenordet sparades inte: Vistra körs utan inställningsfil.");
    return writeTeacherPasswordFile(path, s.teacherPassword);
}

} // namespace diagnosis
