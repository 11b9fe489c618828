#pragma once
// The texts of the reading activities, apart from any window: the stories to
// reveal, the texts to read aloud at a pace, the stories of the reading
// comprehension, the horoscopes and the mind-reading trick. The data check
// and the forms read them through the same functions, so a file the check
// passes is a file the forms can show.
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <random>

namespace services {

// ---- Reveal the story ----

constexpr int kRevealRows = 7;
constexpr int kRevealRowPlaces = 7;
constexpr int kRevealPlaces = kRevealRows * kRevealRowPlaces; // 49
constexpr int kRevealWordLength = 30;

struct RevealWord
{
    int place = 0;       // 1-based; row (place - 1) / 7 + 1
    QString written;     // as in the text, with its punctuation mark
    QString hidden;      // stars, keeping a final . , ! ? (a lone dash stays a dash)
    QString bare;        // without its final punctuation mark
    bool counted = true; // a dash standing between words is neither hidden nor counted
};

struct RevealStory
{
    std::array<QString, kRevealRows> rowNames; // the speakers, "" where none
    QList<RevealWord> words;                   // in reading order
    int countedWords = 0;
    // Words past the 49th place (or longer than 30 characters, cut) that the
    // screen cannot hold: the data check refuses such a story.
    int placesUsed = 0;
    int longWords = 0;
};

// The stories of a file's plain lines: the lines before each line "#"
// (a line starting with "#" ends a story); lines after the last "#" are no story.
QList<QStringList> revealStories(const QStringList &plainLines);
RevealStory parseRevealStory(const QStringList &storyLines);
QString hiddenForm(const QString &word);
// The word list the pupil drags from: every word without its mark but the
// lone dashes, sorted the way a pupil reads a list (letter case ignored first).
QStringList revealWordList(const RevealStory &story);
// A share in whole per cent, a half going to the even neighbour ("12 %" for 1 of 8).
int percentHalfEven(int part, int whole);

// ---- Reading speed ----

constexpr int kSpeedLineLength = 80;
constexpr int kSpeedMaxLines = 29;

// The texts of a file's plain lines: text k is the lines before the k-th line
// "#"; only 80 characters of a line are read, and an empty line ends a text.
QList<QStringList> speedTexts(const QStringList &plainLines);
struct SpeedWord
{
    int line = 0;   // 0-based
    int start = 0;  // character position in its line
    QString text;   // the word with its following space, as the eraser takes it
};
QList<SpeedWord> speedWords(const QStringList &lines);
struct SpeedCount
{
    int words = 0;
    int letters = 0;
};
SpeedCount speedCount(const QStringList &lines);
// The time a word gets at a scroll-bar position (1..900), and the pace it stands for.
int msPerWord(int position);
int wordsPerMinuteAt(int position);
// The pace a pupil read at; the time is measured in milliseconds, so a
// text read in under a second never divides by zero.
int readingPace(int words, qint64 elapsedMs);

// ---- Reading comprehension ----

// The lines of a story text as they are shown: "$" lines are comments, a first
// line beginning with "-" goes, and short broken lines (under 15 characters,
// not ending a sentence) are joined to the next, except the first.
QStringList adjustStoryLines(QStringList lines);
// The text file that goes with a question file: "BRL61051.DAT" -> "BRL61051.LAS".
QString storyTextFileOf(const QString &dataFile);

// ---- Horoscope ----

struct ZodiacSign
{
    const char *name;
    const char *from;
    const char *to;
    int firstLine; // the sign's block of lines in the file, physically counted from 1
    int lastLine;
    char16_t symbol; // the sign's character (Unicode's zodiac signs)
    int placeX, placeY; // its place on the zodiac board
};
constexpr int kSigns = 12;
extern const std::array<ZodiacSign, kSigns> kZodiac;
constexpr int kZodiacPlaceWidth = 136, kZodiacPlaceHeight = 126;
constexpr int kHoroscopeLines = 7;
constexpr int kHoroscopeClosingLines = 3;
// The file's physical length: the last sign's closing lines end on line 356.
constexpr int kHoroscopeFileLines = 356;

// The sign whose place on the board holds the point (board coordinates),
// or -1. Where two places overlap, the one that starts lower (then further
// right) holds the point, as it is drawn over the other.
int zodiacSignAt(int x, int y);
// Seven lines drawn from the sign's block, in the file's order, then the
// three closing lines without their "$"; the sign's name first, indented.
QStringList composeHoroscope(const QStringList &physicalLines, int sign, std::mt19937 &random);

// ---- Top nine ----

// The names' new places after the first answer (1 to 3): entry j is the name
// number (1..9) that place j + 1 receives.
std::array<int, 9> topNineRegroup(int answer);

} // namespace services
