// The reading activities' files as a teacher or a broken disk may have left
// them: stories to reveal, texts to read at a pace, story texts, horoscopes
// and their word list. The input's first byte chooses the file; every reader
// and the data check take the rest, and what they make must stay within the
// screen's stores.
#include "FuzzSupport.h"

#include "services/Cp1252.h"
#include "services/DataFileFormat.h"
#include "services/ReadingTexts.h"
#include "services/Scrambling.h"

#include <random>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    fuzz::InputScope scope;
    const QByteArray bytes = fuzz::bytesOf(data + 1, size - 1);
    QStringList lines;
    for (const QByteArray &raw : bytes.split('\n')) {
        QString line = cp1252::decode(raw.endsWith('\r') ? raw.chopped(1) : raw);
        lines << (line.isEmpty() ? line : services::unscrambleLine(line));
    }
    switch (data[0] % 5) {
    case 0: {
        dataformat::check(bytes, QStringLiteral("BRL61011.DAT"));
        for (const QStringList &story : services::revealStories(lines)) {
            const services::RevealStory s = services::parseRevealStory(story);
            FUZZ_CHECK(s.words.size() <= services::kRevealPlaces);
            FUZZ_CHECK(s.countedWords <= int(s.words.size()));
            for (const services::RevealWord &w : s.words) {
                FUZZ_CHECK(w.place >= 1 && w.place <= services::kRevealPlaces);
                FUZZ_CHECK(w.written.size() <= services::kRevealWordLength);
                FUZZ_CHECK(!w.hidden.isEmpty());
            }
            // Every word to find can be dragged from the list: the list holds each one's bare form.
            const QStringList list = services::revealWordList(s);
            FUZZ_CHECK(list.size() <= s.countedWords);
            for (const services::RevealWord &w : s.words)
                FUZZ_CHECK(!w.counted || list.contains(w.bare));
            FUZZ_CHECK(services::percentHalfEven(s.countedWords, int(s.words.size()) + 1) <= 100);
        }
        break;
    }
    case 1:
        dataformat::check(bytes, QStringLiteral("BRL61021.DAT"));
        for (const QStringList &text : services::speedTexts(lines)) {
            FUZZ_CHECK(text.size() <= services::kSpeedMaxLines);
            int words = 0;
            for (const QString &l : text) {
                FUZZ_CHECK(l.size() <= services::kSpeedLineLength);
                FUZZ_CHECK(!l.isEmpty());
            }
            for (const services::SpeedWord &w : services::speedWords(text)) {
                FUZZ_CHECK(w.line >= 0 && w.line < text.size());
                FUZZ_CHECK(text[w.line].mid(w.start, w.text.size()) == w.text);
                ++words;
            }
            FUZZ_CHECK(services::readingPace(services::speedCount(text).words, 0) >= 0);
            Q_UNUSED(words);
        }
        break;
    case 2: {
        dataformat::check(bytes, QStringLiteral("BRL61051.LAS"));
        const QStringList shown = services::adjustStoryLines(lines);
        FUZZ_CHECK(shown.size() <= lines.size());
        // The last line is never removed: at most the line before it takes it in.
        if (!lines.isEmpty())
            FUZZ_CHECK(!shown.isEmpty() && shown.last().endsWith(lines.last()));
        break;
    }
    case 3: {
        dataformat::check(bytes, QStringLiteral("BRL61031.DAT"));
        std::mt19937 random(data[0]);
        for (int sign = 0; sign < services::kSigns; ++sign) {
            const QStringList h = services::composeHoroscope(lines, sign, random);
            FUZZ_CHECK(h.size() <= 1 + services::kHoroscopeLines + services::kHoroscopeClosingLines);
        }
        break;
    }
    default:
        dataformat::check(bytes, QStringLiteral("BRL61032.ORD"));
        dataformat::check(bytes, QStringLiteral("BRL61057.DAT"));
        break;
    }
    return 0;
}
