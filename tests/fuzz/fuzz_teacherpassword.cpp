// The teacher's password files: the input is, in turn, the password file a
// teacher's login reads (a crypt string beside the configuration) and an old
// installation's BRL45444.DOT whose password a login carries over.
#include "FuzzSupport.h"

#include "diagnosis/TeacherPassword.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::InputScope scope;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const fuzz::Installation &inst = fuzz::Installation::get();
    auto s = inst.state();
    s->diagnosisFolder = inst.path(QStringLiteral("RESULTAT"));
    s->configurationFile = inst.path(QStringLiteral("Brlconf.Ini"));
    const QString hashFile = diagnosis::teacherPasswordFile(*s);
    const QString oldFile = inst.path(QStringLiteral("RESULTAT/BRL45444.DOT"));

    // As the new file: whatever it holds, a login either is checked against a crypt string
    // or refused with a reason; nothing admits a teacher without one.
    QFile::remove(oldFile);
    inst.write(QStringLiteral("larare/Lararlosen"), bytes);
    for (const QString &typed : {QString(), QStringLiteral("x"), QString::fromLatin1(bytes.left(40))}) {
        const diagnosis::TeacherLogin login = diagnosis::checkTeacherPassword(*s, typed);
        FUZZ_CHECK(!(login.accepted && !login.problem.isEmpty()));
        if (login.accepted)
            FUZZ_CHECK(bytes.trimmed().startsWith('$'));
    }

    // As an old installation's file: its password is read at most once, into the new file.
    QString password;
    const bool readable = diagnosis::readTeacherPasswordRecord(bytes, password);
    FUZZ_CHECK(!readable || (bytes.size() == 54 && !password.isEmpty() && password.size() <= 26));
    QFile::remove(hashFile);
    inst.write(QStringLiteral("RESULTAT/BRL45444.DOT"), bytes);
    const diagnosis::TeacherLogin wrong = diagnosis::checkTeacherPassword(*s, password + QStringLiteral("?"));
    FUZZ_CHECK(!wrong.accepted);
    if (!readable) {
        FUZZ_CHECK(!wrong.problem.isEmpty());
        return 0;
    }
    const diagnosis::TeacherLogin carried = diagnosis::checkTeacherPassword(*s, password);
    FUZZ_CHECK(carried.accepted && carried.problem.isEmpty());
    FUZZ_CHECK(!QFile::exists(oldFile) && QFile::exists(hashFile));
    FUZZ_CHECK(diagnosis::checkTeacherPassword(*s, password).accepted);
    QFile::remove(hashFile);
    return 0;
}
