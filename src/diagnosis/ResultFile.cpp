#include "diagnosis/ResultFile.h"

#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "diagnosis/PupilRecordFile.h"
#include "services/Cp1252.h"
#include "services/FileLocation.h"

#include <QFileInfo>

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

} // namespace

bool sameName(const QString &a, const QString &b)
{
    return cp1252::toUpper(a) == cp1252::toUpper(b);
}

QString ArchiveStamp(const QDateTime &moment)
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

QString ResultFile::save(const PupilRecord &pupil)
{
    const QByteArray record = recordBytes(pupil);
    const QString name = storedName(pupil.name);
    const QString why = file().change([&](const services::SharedFile::Contents &current) {
        QByteArray bytes = current.bytes;
        bool replaced = false;
        for (qsizetype at = 0; at < bytes.size(); at += kRecordSize)
            if (sameName(nameAt(bytes, at), name)) {
                bytes.replace(at, kRecordSize, record);
                replaced = true;
            }
        if (!replaced)
            bytes += record;
        return std::optional<QByteArray>(bytes);
    });
    return notDone(QStringLiteral("Resultatet sparades inte"), why);
}

QString ResultFile::remove(const QString &name)
{
    services::SharedFile f = file();
    bool missing = false;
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
        return kept;
    });
    if (missing)
        return missingMessage(f.path());
    return notDone(QStringLiteral("Diagnosen togs inte bort"), why);
}

QString ResultFile::archive(const QDateTime &now, QString *archivePath)
{
    services::SharedFile f = file();
    if (!QFileInfo::exists(f.path()))
        return missingMessage(f.path());
    const QString target = files::join(folder_, QStringLiteral("BR") + ArchiveStamp(now) + QStringLiteral(".DIS"));
    const QString why = f.renameTo(target);
    if (!why.isEmpty())
        return notDone(QStringLiteral("Diagnoserna flyttades inte till arkivet"), why);
    if (archivePath)
        *archivePath = target;
    return {};
}

QString LoadPupil(ProgramState &s, const QString &name)
{
    const ResultFile::Pupils pupils = ResultFile(s.DiagnosisFolder).read();
    QString password;
    bool found = false;
    for (const PupilRecord &r : pupils.records)
        if (sameName(r.name, storedName(name))) {
            s.CurrentPupil = r;
            password = r.password;
            found = true;
            break;
        }
    if (!found)
        ResetPupil(s);
    s.CurrentPupil.name = name.left(kNameLength);
    return password;
}

bool PupilExists(ProgramState &s, const QString &name)
{
    const ResultFile::Pupils pupils = ResultFile(s.DiagnosisFolder).read();
    bool found = false;
    for (const PupilRecord &r : pupils.records)
        found = found || sameName(r.name, storedName(name));
    if (!found)
        ResetPupil(s);
    s.CurrentPupil.name = name.left(kNameLength);
    return found;
}

} // namespace diagnosis
