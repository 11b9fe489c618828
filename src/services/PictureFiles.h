#pragma once
// Reading the program's pictures (BMP files).
#include <QImage>
#include <QString>

namespace services {

// The picture in `path`; a null image when it cannot be read. The common
// case, an uncompressed 24-bit BMP, is read directly: the main menu shows six
// of them at every start.
QImage loadPicture(const QString &path);

} // namespace services
