#pragma once
// Converting data files between the readable form teachers and authors edit
// (UTF-8, plain lines) and the installed form the program reads
// (Windows-1252, CR LF, item lines scrambled), and checking their layout.
#include <QByteArray>
#include <QString>
#include <QStringList>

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

struct Finding
{
    int line = 0; // 1-based; 0 for the file as a whole
    QString text;
};

// Layout findings of an installed data file (its lines unscrambled). `error`
// is set instead when the bytes are not Windows-1252 text.
struct CheckResult
{
    QList<Finding> findings;
    QString error;
    int itemCount = 0;
};
CheckResult check(const QByteArray &installed, const QString &fileName);

} // namespace dataformat
