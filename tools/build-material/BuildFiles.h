#pragma once
// What every step of the material build does with programs and files: run a
// program to its end, read a file whole, and write a file so that a build cut
// off half-way never leaves half a file behind.
#include <QByteArray>
#include <QString>
#include <QStringList>

class QProcess;

namespace buildfiles {

// `program` run with `args` to its end, `input` on its standard input, for at
// most `timeoutMs`; empty when it ran well, else what went wrong, naming the
// program.
QString runProgram(QProcess &p, const QString &program, const QStringList &args, const QByteArray &input = {},
                   int timeoutMs = 60000);

// The whole file at `path`; `*ok` says whether it could be read.
QByteArray readWhole(const QString &path, bool *ok);

// `bytes` written over `path` atomically; false when they could not be.
bool writeAtomically(const QString &path, const QByteArray &bytes);

} // namespace buildfiles
