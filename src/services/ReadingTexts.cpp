#include "services/ReadingTexts.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace services {

namespace {

bool isMark(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('!') || c == QLatin1Char('?');
}

// A half goes to the even neighbour, as the pupil's figures always have.
int roundHalfEven(double v)
{
    return static_cast<int>(std::nearbyint(v)); // the default rounding mode is to the nearest, ties to even
}

} // namespace

// ---- Reveal the story ----

QList<QStringList> revealStories(const QStringList &plainLines)
{
    QList<QStringList> stories;
    QStringList current;
    for (const QString &line : plainLines) {
        if (line.startsWith(QLatin1Char('#'))) {
            stories << current;
            current.clear();
        } else {
            current << line;
        }
    }
    return stories;
}

QString hiddenForm(const QString &word)
{
    if (word.isEmpty())
        return {};
    if (word.endsWith(QLatin1Char('-')))
        return QStringLiteral("-");
    QString hidden(1, QLatin1Char('*'));
    for (int i = 1; i < word.size(); ++i)
        if (!isMark(word[i]) && word[i] != QLatin1Char('-'))
            hidden += QLatin1Char('*');
    if (isMark(word.back()))
        hidden += word.back();
    return hidden;
}

RevealStory parseRevealStory(const QStringList &storyLines)
{
    RevealStory story;
    int place = 1;
    for (int row = 1; row <= storyLines.size(); ++row) {
        const QString &line = storyLines[row - 1];
        int i = 0;
        while (i < line.size()) {
            const QChar c = line[i];
            if (c == QLatin1Char(' ') || c == QLatin1Char('#') || c == QLatin1Char('>')) {
                ++i;
                continue;
            }
            if (c == QLatin1Char('<')) {
                // A speaker's name, up to ">" or the end of the line.
                const int close = line.indexOf(QLatin1Char('>'), i + 1);
                const QString name = line.mid(i + 1, close < 0 ? -1 : close - i - 1);
                if (row <= kRevealRows)
                    story.rowNames[std::size_t(row - 1)] = name.trimmed();
                i = close < 0 ? int(line.size()) : close + 1;
                continue;
            }
            int end = line.indexOf(QLatin1Char(' '), i);
            if (end < 0)
                end = int(line.size());
            QString word = line.mid(i, end - i);
            i = end;
            if (word.size() > kRevealWordLength) {
                ++story.longWords;
                word.truncate(kRevealWordLength);
            }
            story.placesUsed = std::max(story.placesUsed, place);
            if (place <= kRevealPlaces) {
                RevealWord w;
                w.place = place;
                w.written = word;
                w.hidden = hiddenForm(word);
                w.bare = isMark(word.back()) ? word.chopped(1) : word;
                w.counted = !word.startsWith(QLatin1Char('-'));
                if (w.counted)
                    ++story.countedWords;
                else
                    w.hidden = word; // a dash is shown as it stands
                story.words << w;
            }
            ++place;
        }
        // The next row starts at its own first place, or after a row that spilled over.
        if (row < kRevealRows)
            place = std::max(place, row * kRevealRowPlaces + 1);
    }
    return story;
}

QStringList revealWordList(const RevealStory &story)
{
    QStringList list;
    for (const RevealWord &w : story.words)
        if (w.counted && w.written != QLatin1String("-"))
            list << w.bare;
    std::stable_sort(list.begin(), list.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return list;
}

int percentHalfEven(int part, int whole)
{
    if (part <= 0 || whole <= 0)
        return 0;
    return roundHalfEven(100.0 * part / whole);
}

// ---- Reading speed ----

QList<QStringList> speedTexts(const QStringList &plainLines)
{
    QList<QStringList> texts;
    QStringList current;
    bool ended = false; // an empty line ends a text; the rest up to "#" is not read
    for (const QString &line : plainLines) {
        if (line == QLatin1String("#")) {
            texts << current;
            current.clear();
            ended = false;
            continue;
        }
        if (ended)
            continue;
        if (line.isEmpty()) {
            ended = true;
            continue;
        }
        if (current.size() < kSpeedMaxLines)
            current << line.left(kSpeedLineLength);
    }
    return texts;
}

QList<SpeedWord> speedWords(const QStringList &lines)
{
    QList<SpeedWord> words;
    for (int l = 0; l < lines.size(); ++l) {
        const QString &line = lines[l];
        int at = 0;
        while (at < line.size()) {
            const int space = line.indexOf(QLatin1Char(' '), at);
            const int end = space < 0 ? int(line.size()) : space + 1;
            words.push_back({l, at, line.mid(at, end - at)});
            at = end;
        }
    }
    return words;
}

SpeedCount speedCount(const QStringList &lines)
{
    SpeedCount c;
    for (const QString &line : lines)
        for (const QString &w : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            ++c.words;
            c.letters += int(w.size());
        }
    return c;
}

int msPerWord(int position)
{
    return 1000 - std::clamp(position, 1, 900);
}

int wordsPerMinuteAt(int position)
{
    return roundHalfEven(60000.0 / msPerWord(position));
}

int readingPace(int words, qint64 elapsedMs)
{
    if (words <= 0)
        return 0;
    return roundHalfEven(words * 60000.0 / double(std::max<qint64>(elapsedMs, 1)));
}

// ---- Reading comprehension ----

QStringList adjustStoryLines(QStringList lines)
{
    int a = 0;
    for (int d = 0; d + 1 < lines.size(); ++d)
        if (lines[d].startsWith(QLatin1Char('-'))) {
            a = d + 1;
            break;
        }
    int i = 0;
    while (i < lines.size() - 1) {
        const QString &line = lines[i];
        if (line.startsWith(QLatin1Char('$')) || a == 1) {
            lines.removeAt(i);
            a = 0;
            continue;
        }
        const bool endsSentence = line.endsWith(QLatin1Char('.')) || line.endsWith(QLatin1Char('!')) || line.endsWith(QLatin1Char('?'));
        if (line.size() < 15 && !endsSentence && a < i) {
            lines[i] = line + QLatin1Char(' ') + lines[i + 1];
            lines.removeAt(i + 1);
        }
        ++i;
    }
    return lines;
}

QString storyTextFileOf(const QString &dataFile)
{
    const QString name = QFileInfo(dataFile).fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    return (dot < 0 ? name : name.left(dot)).left(9) + QStringLiteral(".LAS");
}

// ---- Horoscope ----

const std::array<ZodiacSign, kSigns> kZodiac{{
    {"ARIES", "MAR 21", "APR 20", 1, 28, u'\u2648', 10, 10},
    {"TAURUS", "APR 21", "MAY 21", 33, 52, u'\u2649', 10, 115},
    {"GEMINI", "MAY 22", "JUN 21", 57, 82, u'\u264A', 10, 220},
    {"CANCER", "JUN 22", "JUL 23", 87, 108, u'\u264B', 10, 345},
    {"LEO", "JUL 24", "AUG 23", 113, 136, u'\u264C', 112, 345},
    {"VIRGO", "AUG 24", "SEP 23", 141, 168, u'\u264D', 224, 345},
    {"LIBRA", "SEP 24", "OCT 23", 173, 198, u'\u264E', 336, 345},
    {"SCORPIO", "OCT 24", "NOV 22", 203, 227, u'\u264F', 440, 345},
    {"SAGITTARIUS", "NOV 23", "DEC 21", 232, 258, u'\u2650', 555, 345},
    {"CAPRICORN", "DEC 22", "JAN 20", 263, 292, u'\u2651', 520, 224},
    {"AQUARIUS", "JAN 21", "FEB 19", 297, 324, u'\u2652', 520, 115},
    {"PISCES", "FEB 20", "MAR 20", 329, 353, u'\u2653', 516, 5},
}};

int zodiacSignAt(int x, int y)
{
    int best = -1;
    for (int i = 0; i < kSigns; ++i) {
        const ZodiacSign &z = kZodiac[std::size_t(i)];
        if (x < z.placeX || x >= z.placeX + kZodiacPlaceWidth || y < z.placeY || y >= z.placeY + kZodiacPlaceHeight)
            continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const ZodiacSign &b = kZodiac[std::size_t(best)];
        if (z.placeY > b.placeY || (z.placeY == b.placeY && z.placeX > b.placeX))
            best = i;
    }
    return best;
}

QStringList composeHoroscope(const QStringList &physicalLines, int sign, std::mt19937 &random)
{
    if (sign < 0 || sign >= kSigns)
        return {};
    const ZodiacSign &z = kZodiac[std::size_t(sign)];
    std::vector<int> numbers(std::size_t(z.lastLine - z.firstLine + 1));
    std::iota(numbers.begin(), numbers.end(), z.firstLine);
    std::shuffle(numbers.begin(), numbers.end(), random);
    numbers.resize(std::min<std::size_t>(numbers.size(), kHoroscopeLines));
    std::sort(numbers.begin(), numbers.end());

    QStringList text{QStringLiteral("   ") + QString::fromLatin1(z.name)};
    for (int n : numbers)
        if (n <= physicalLines.size())
            text << physicalLines[n - 1];
    int closing = 0;
    for (int n = numbers.empty() ? z.lastLine : numbers.back(); n < physicalLines.size() && closing < kHoroscopeClosingLines; ++n)
        if (physicalLines[n].startsWith(QLatin1Char('$'))) {
            text << physicalLines[n].mid(1);
            ++closing;
        }
    return text;
}

// ---- Top nine ----

std::array<int, 9> topNineRegroup(int answer)
{
    // Each new group holds one name of the group answered, and it stands first.
    static constexpr std::array<std::array<int, 9>, 3> kRegroup{{
        {3, 4, 9, 1, 5, 7, 2, 6, 8},
        {6, 3, 7, 4, 1, 9, 5, 2, 8},
        {7, 2, 6, 9, 4, 1, 8, 5, 3},
    }};
    return kRegroup[std::size_t(std::clamp(answer, 1, 3) - 1)];
}

} // namespace services
