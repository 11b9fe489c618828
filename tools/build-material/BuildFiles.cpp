/*
 * Wraps the build's process and file chores so that each returns its failure instead of stopping:
 * runProgram gives an empty string on success or a Swedish message naming the program, readWhole
 * gives an empty array with *ok false, and writeAtomically gives false.
 */
#include "BuildFiles.h"

#include "services/RegularFile.h"

#include <QFile>
#include <QProcess>

namespace buildfiles {

QString runProgram(QProcess &p, const QString &program, const QStringList &args, const QByteArray &input, int timeoutMs)
{
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return QStringLiteral("%1 kan inte startas (%2)").arg(program, p.errorString());
    if (!input.isEmpty())
        p.write(input);
    // Closing standard input gives a program that reads to the end of its input that end, even
    // when no input was sent.
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("%1 blev inte klar").arg(program);
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("%1 misslyckades: %2").arg(program, QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
    return {};
}

QByteArray readWhole(const QString &path, bool *ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll() : QByteArray();
}

bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    return services::replaceFileAtomically(path, bytes, QStringLiteral("Filen")).isEmpty();
}

} // namespace buildfiles
