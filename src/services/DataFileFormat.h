#pragma once
// Converting data files between the readable form teachers and authors edit
// (UTF-8, plain lines) and the installed form the program reads
// (Windows-1252, CR LF, item lines scrambled), and checking their layout.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "services/DataLayouts.h"

namespace dataformat {

struct Result
{
    QByteArray bytes;  // the converted file
    QString error;     // why the input is not a text file of the expected kind; empty when fine
};

// Files read as plain text by the program (the manual, reading texts) are
// never scrambled.
bool isPlainTextFile(const QString &fileName);

// Readable UTF-8 → installed. `scramble` false keeps item lines plain.
Result pack(const QByteArray &utf8, bool scramble);
// Installed → readable UTF-8 (LF, final newline), every line kept.
Result unpack(const QByteArray &installed);

using Finding = layouts::Finding;

// Layout findings of an installed data file (its lines unscrambled), checked
// against the layout of its kind (services/DataLayouts.h). `error` is set
// instead when the bytes are not Windows-1252 text.
struct CheckResult : layouts::Findings
{
    QString error;
};
CheckResult check(const QByteArray &installed, const QString &fileName);

} // namespace dataformat
