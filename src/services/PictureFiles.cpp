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

// An uncompressed 24-bit BMP, or a null image for anything else.
QImage readPlainBmp(const QByteArray &b)
{
    constexpr int kFileHeader = 14;
    if (b.size() < kFileHeader + 40 || b[0] != 'B' || b[1] != 'M')
        return {};
    const auto dataOffset = at<quint32>(b, 10);
    const auto headerSize = at<quint32>(b, 14);
    const auto width = at<qint32>(b, 18);
    const auto rawHeight = at<qint32>(b, 22);
    const auto bits = at<quint16>(b, 28);
    const auto compression = at<quint32>(b, 30);
    if (headerSize < 40 || bits != 24 || compression != 0 || width <= 0 || rawHeight == 0 || width > 16384)
        return {};
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;
    if (height > 16384)
        return {};
    const qint64 stride = (qint64(width) * 3 + 3) / 4 * 4;
    if (qint64(dataOffset) + stride * height > b.size())
        return {};
    QImage img(width, height, QImage::Format_RGB32);
    if (img.isNull())
        return {};
    for (int y = 0; y < height; ++y) {
        const auto *src = reinterpret_cast<const uchar *>(b.constData() + dataOffset + stride * (bottomUp ? height - 1 - y : y));
        auto *dst = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < width; ++x, src += 3)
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
