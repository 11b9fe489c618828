// Pictures: the input is a BMP file (or anything else) as the program loads
// its pictures.
#include "FuzzSupport.h"

#include "services/PictureFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::InputScope scope;
    const fuzz::Installation &inst = fuzz::Installation::get();
    inst.write(QStringLiteral("BILD/picture.bmp"), fuzz::bytesOf(data, size));
    const QImage img = services::loadPicture(inst.path(QStringLiteral("BILD/picture.bmp")));
    if (!img.isNull())
        FUZZ_CHECK(img.width() > 0 && img.height() > 0);
    return 0;
}
