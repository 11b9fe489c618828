#include "services/PictureFiles.h"

#include <QFile>
#include <QtEndian>

namespace services {
namespace {

template <typename T>
T at(const QByteArray &b, int offset)
{
    return qFromLittleEndian<T>(b.constData() + offset);
}

// An uncompressed 24-bit BMP, or a null image for anything else. Every
// header value comes from the file: the arithmetic on them is done in 64 bits
// and bounded before it sizes an image or points into the bytes.
QImage readPlainBmp(const QByteArray &b)
{
    constexpr qint64 kFileHeader = 14;
    constexpr qint64 kMaxSide = 16384;
    if (b.size() < kFileHeader + 40 || b[0] != 'B' || b[1] != 'M')
        return {};
    const qint64 dataOffset = at<quint32>(b, 10);
    const qint64 headerSize = at<quint32>(b, 14);
    const qint64 width = at<qint32>(b, 18);
    const qint64 rawHeight = at<qint32>(b, 22); // negative: rows top down
    const auto bits = at<quint16>(b, 28);
    const auto compression = at<quint32>(b, 30);
    if (headerSize < 40 || bits != 24 || compression != 0)
        return {};
    const qint64 height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (width <= 0 || width > kMaxSide || height == 0 || height > kMaxSide)
        return {};
    const qint64 stride = (width * 3 + 3) / 4 * 4;
    // The pixels lie after the headers and inside the file.
    if (dataOffset < kFileHeader + headerSize || dataOffset + stride * height > b.size())
        return {};
    const bool bottomUp = rawHeight > 0;
    QImage img(int(width), int(height), QImage::Format_RGB32);
    if (img.isNull())
        return {};
    for (qint64 y = 0; y < height; ++y) {
        const auto *src = reinterpret_cast<const uchar *>(b.constData() + dataOffset + stride * (bottomUp ? height - 1 - y : y));
        auto *dst = reinterpret_cast<QRgb *>(img.scanLine(int(y)));
        for (qint64 x = 0; x < width; ++x, src += 3)
            dst[x] = 0xFF000000u | (QRgb(src[2]) << 16) | (QRgb(src[1]) << 8) | src[0];
    }
    return img;
}

} // namespace

QImage loadPicture(const QString &path)
{
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    QImage img = readPlainBmp(bytes);
    if (img.isNull())
        img = QImage::fromData(bytes); // other depths, compressed files: Qt's own reader
    return img;
}

} // namespace services
