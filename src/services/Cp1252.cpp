#include "Cp1252.h"

#include <array>

namespace cp1252 {
namespace {

// 0x80..0x9F; the undefined bytes keep their C1 code point.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool isUndefinedByte(unsigned char b)
{
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

} // namespace

QChar charOf(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHigh[byte - 0x80]);
    return QChar(byte);
}

int byteOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

bool isRepresentable(QChar c)
{
    return byteOf(c) >= 0;
}

QString decode(const QByteArray &bytes, bool *ok)
{
    QString out(bytes.size(), Qt::Uninitialized);
    bool clean = true;
    QChar *dst = out.data();
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (isUndefinedByte(b))
            clean = false;
        *dst++ = charOf(b);
    }
    if (ok)
        *ok = clean;
    return out;
}

QByteArray encode(const QString &text, bool *ok)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    bool clean = true;
    char *dst = out.data();
    for (const QChar c : text) {
        int b = byteOf(c);
        if (b < 0) {
            clean = false;
            b = '?';
        } else if (isUndefinedByte(static_cast<unsigned char>(b))) {
            clean = false;
        }
        *dst++ = static_cast<char>(b);
    }
    if (ok)
        *ok = clean;
    return out;
}

QChar toUpper(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 'a' && u <= 'z')
        return QChar(u - 0x20);
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
        return QChar(u - 0x20);
    switch (u) {
    case 0x0161: return QChar(0x0160); // š
    case 0x0153: return QChar(0x0152); // œ
    case 0x017E: return QChar(0x017D); // ž
    case 0x00FF: return QChar(0x0178); // ÿ
    default: return c;
    }
}

QString toUpper(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = toUpper(c);
    return out;
}

} // namespace cp1252
