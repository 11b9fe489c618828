#include "services/Scrambling.h"

#include "services/Cp1252.h"

namespace services {
namespace {

// XOR each byte with a key that grows with its 1-based position; a result
// that would be a control character leaves the byte as it is, which makes the
// rule its own inverse.
QByteArray flip(QByteArray bytes)
{
    for (int i = 0; i < bytes.size(); ++i) {
        const int p = i + 1;
        const int k = (p % 2 == 1) ? (p / 2) + 10 : (p / 2) + 8;
        const auto x = static_cast<unsigned char>(bytes[i]);
        const int y = (x ^ k) & 0xFF;
        if (y >= 32)
            bytes[i] = static_cast<char>(y);
    }
    return bytes;
}

bool startsWithAny(const QString &line, const char *chars)
{
    if (line.isEmpty())
        return false;
    for (const char *c = chars; *c; ++c)
        if (line.front() == QLatin1Char(*c))
            return true;
    return false;
}

} // namespace

QString scrambleLine(const QString &plain)
{
    if (startsWithAny(plain, ";$#)"))
        return plain;
    return scrambleLineAlways(plain);
}

QString scrambleLineAlways(const QString &plain)
{
    return cp1252::decode(flip(cp1252::encode(QLatin1Char('#') + plain)));
}

QString unscrambleLine(const QString &stored)
{
    if (!stored.startsWith(QLatin1Char(')')))
        return stored;
    return cp1252::decode(flip(cp1252::encode(stored))).mid(1);
}

} // namespace services
