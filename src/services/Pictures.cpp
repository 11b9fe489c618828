#include "services/Pictures.h"

#include "core/ProgramState.h"

#include <array>
#include <string_view>

namespace services {
namespace {

struct Caption
{
    std::u16string_view menu;
    std::u16string_view reward;
};

// A pupil learns English from these too: "Pavilion" is spelt right and the
// short caption of 14 closes its bracket.
constexpr std::array<Caption, 26> kCaptions = {{
    {u"Mayfair in London.", u"Mayfair in London."},
    {u"A pub near the Albert Hall.", u"A pub near the Albert Hall in London."},
    {u"The Royal Guard.", u"The Royal Guard."},
    {u"Street musicians in London.", u"Street musicians in London."},
    {u"Tower Bridge, London.", u"Tower Bridge, London."},
    {u"Do you want to know your destiny?", u"Do you want to know your destiny?"},
    {u"Demonstration, London.", u"Demonstration, London."},
    {u"Peter Pan, Kensington Gardens.", u"Peter Pan, Kensington Gardens"},
    {u"Giant panda, London Zoo.", u"Giant panda, London Zoo"},
    {u"Round Pond, Kensington Gardens.", u"Round Pond, Kensington Gardens"},
    {u"Chime in a London Park.", u"Chime in a London Park"},
    {u"Westminster.", u"Westminster."},
    {u"Sidmouth, a town in Devon.", u"Sidmouth, a town in Devon"},
    {u"King Alfred the Great (849–899).", u"King Alfred the Great (849–899), the oldest statue in London"},
    {u"Royal Pavilion, Brighton.", u"Royal Pavilion, Brighton"},
    {u"The ancient Queen Boadicea.", u"The ancient Queen Boadicea with her daughters in her war chariot"},
    {u"Lombard Street, City of London.", u"Lombard Street, City of London"},
    {u"Golders Green, north London.", u"Golders Green, north London"},
    {u"France lies beyond the horizon.", u"France lies beyond the horizon"},
    {u"A soldier of the King's Life Guard.", u"A soldier of the King's Life Guard"},
    {u"Tower Bridge (detail).", u"Tower Bridge (detail)"},
    {u"Tower Bridge.", u"Tower Bridge"},
    {u"The tube.", u"Stonehenge"},
    {u"Piper.", u"Piper"},
    {u"Stonehenge.", u"Beefeater and cricket"},
    {u"Cricket.", u"Highlands, Scotland"},
}};

QString fromView(std::u16string_view v)
{
    return QString::fromUtf16(v.data(), static_cast<qsizetype>(v.size()));
}

} // namespace

QString pictureCaptionText(ProgramState &s, int n, int screenWidth, CaptionTable table)
{
    if (n < 1 || n > static_cast<int>(kCaptions.size()))
        return s.pictureCaption;
    const Caption &c = kCaptions[static_cast<std::size_t>(n - 1)];
    if (table == CaptionTable::MainMenu)
        s.pictureCaption = fromView(c.menu);
    else if (n == 25 && screenWidth < 700)
        s.pictureCaption = QStringLiteral("Beefeater"); // the cricket is too small to see there
    else
        s.pictureCaption = fromView(c.reward);
    return s.pictureCaption;
}

int drawPictureNumber(ProgramState &s, int screenWidth)
{
    if (s.needPictureOrder) {
        int j = 1;
        for (int k = 1; k <= ProgramState::kRandomRange && j <= s.pictureCount; ++k)
            if (s.randomOrder[k] <= s.pictureCount)
                s.pictureOrder[j++] = s.randomOrder[k];
        s.needPictureOrder = false;
    }
    const int result = s.pictureOrder[s.pictureCursor];
    pictureCaptionText(s, result, screenWidth);
    s.pictureCursor = s.pictureCursor < s.pictureCount ? s.pictureCursor + 1 : 1;
    return result;
}

} // namespace services
