// The teacher password file BRL45444.DOT: the input is the file. Its record is
// read, the teacher's login reads the file, and a password read from it is
// stored and read back.
#include "FuzzSupport.h"

#include "diagnosis/TeacherPassword.h"

namespace {

bool hasControlCharacters(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::InputScope scope;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    QString password;
    const bool readable = diagnosis::readTeacherPasswordRecord(bytes, password);
    FUZZ_CHECK(!readable || (bytes.size() == 54 && !password.isEmpty() && password.size() <= 26));

    const fuzz::Installation &inst = fuzz::Installation::get();
    inst.write(QStringLiteral("RESULTAT/BRL45444.DOT"), bytes);
    auto s = inst.state();
    s->DiagnosisFolder = inst.path(QStringLiteral("RESULTAT"));
    s->TeacherPassword = QStringLiteral("earlier");
    const QString problem = diagnosis::LoadTeacherPassword(*s);
    FUZZ_CHECK(problem.isEmpty() == readable);
    FUZZ_CHECK(s->TeacherPassword == (readable ? password : QStringLiteral("earlier")));
    FUZZ_CHECK(diagnosis::teacherPasswordAccepted(*s, QString::fromUtf16(diagnosis::kReservePassword)));
    if (!readable)
        return 0;

    // What was read is stored again the way it reads back (at most 25 characters).
    FUZZ_CHECK(diagnosis::StoreTeacherPassword(*s).isEmpty());
    s->TeacherPassword.clear();
    FUZZ_CHECK(diagnosis::LoadTeacherPassword(*s).isEmpty());
    if (!hasControlCharacters(password))
        FUZZ_CHECK(s->TeacherPassword == password.left(25));
    return 0;
}
