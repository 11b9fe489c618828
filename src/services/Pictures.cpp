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

// A pupil learns English from these too, so they are spelt right, say what
// is true now (the guards are the King's; London Zoo's pandas are history,
// so the caption says when; the statue bears the name its plinth gives her,
// Boadicea), name one person with an article as English does (a Beefeater,
// a piper) and follow one rule: every caption ends with its full stop, or its
// question mark. The reward caption stands on one line above its picture, so
// it stays within about 65 letters; the menu's has two short lines under a
// small picture, so it says less.
constexpr std::array<Caption, 26> kCaptions = {{
    {u"Mayfair in London.", u"Mayfair in London."},
    {u"A pub near the Royal Albert Hall.", u"A pub near the Royal Albert Hall in London."},
    {u"The King's Guard.", u"The King's Guard."},
    {u"Street musicians in London.", u"Street musicians in London."},
    {u"Tower Bridge, London.", u"Tower Bridge, London."},
    {u"Do you want to know your destiny?", u"Do you want to know your destiny?"},
    {u"Demonstration, London.", u"Demonstration, London."},
    {u"Peter Pan, Kensington Gardens.", u"Peter Pan, Kensington Gardens."},
    {u"Chi Chi, London Zoo's panda (1958\u20131972).", u"Chi Chi, the giant panda at London Zoo from 1958 to 1972."},
    {u"Round Pond, Kensington Gardens.", u"Round Pond, Kensington Gardens."},
    {u"A chiming clock in a London park.", u"A chiming clock in a London park."},
    {u"Westminster.", u"Westminster."},
    {u"Sidmouth, a town in Devon.", u"Sidmouth, a town in Devon."},
    {u"King Alfred the Great (849\u2013899).", u"King Alfred the Great (849\u2013899): one of London's oldest statues."},
    {u"Royal Pavilion, Brighton.", u"Royal Pavilion, Brighton."},
    {u"Queen Boadicea.", u"Queen Boadicea with her daughters in her war chariot."},
    {u"Lombard Street, City of London.", u"Lombard Street, City of London."},
    {u"Golders Green, north-west London.", u"Golders Green, north-west London."},
    {u"On a clear day you can see France.", u"On a clear day you can see France from here."},
    {u"A soldier of the King's Life Guard.", u"A soldier of the King's Life Guard."},
    {u"Tower Bridge (detail).", u"Tower Bridge (detail)."},
    {u"Tower Bridge.", u"Tower Bridge."},
    {u"The tube.", u"Stonehenge."},
    {u"A piper.", u"A piper in the Scottish Highlands."},
    {u"Stonehenge.", u"A Beefeater and a game of cricket."},
    {u"Cricket.", u"The Highlands, Scotland."},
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
        s.pictureCaption = QStringLiteral("A Beefeater."); // the cricket is too small to see there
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
