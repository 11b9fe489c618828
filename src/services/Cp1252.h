#pragma once
// Windows-1252, the code page of every text file Vistra reads or writes.
// Qt has no codec for it, so this is the one place where bytes and QString meet.
#include <QByteArray>
#include <QString>

namespace cp1252 {

// Lenient both ways: the five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 code points of the same number, so any byte
// string survives decode/encode unchanged. `ok` reports whether the text was
// clean Windows-1252 (no undefined byte, or only representable characters).
QString decode(const QByteArray &bytes, bool *ok = nullptr);
QByteArray encode(const QString &text, bool *ok = nullptr);

bool isRepresentable(QChar c);
// The byte of a character, or -1 when Windows-1252 cannot hold it.
int byteOf(QChar c);
QChar charOf(unsigned char byte);

// Upper case as the code page defines it (å→Å, ÿ→Ÿ, œ→Œ; ß and µ stay).
QChar toUpper(QChar c);
QString toUpper(const QString &text);

} // namespace cp1252
