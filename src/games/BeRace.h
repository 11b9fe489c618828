#pragma once
// The Be-game without pixels: the words to choose from, a race of one to
// three players taking turns, and the times and points it keeps. The form
// shows what the race decides.
#include "services/DataFiles.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>

namespace games {

// The game has eight answer buttons, each for a word of at most ten letters.
constexpr int kBeButtons = 8;
constexpr int kMaxBeWord = 10;
constexpr int kMaxPlayers = 3;
// A player's name as the game keeps it, and as the name fields take it.
constexpr int kMaxPlayerName = 20;
constexpr int kNameFieldLength = 12;

// The word of a sentence's gap, e.g. "is" of "She <is> my sister.".
QString gapWordOf(const QString &sentence);
// Why a sentence (an item's first field) cannot be asked; empty when it can.
QString beItemFault(const QString &sentence);
// The word with its first letter upper-cased, as at the start of a sentence.
QString capitalised(QString word);

// One item line of a data file, unscrambled.
struct BeLine
{
    int item = 0; // 1-based, as readItemLine counts
    int line = 0; // in the file, 1-based
    QString plain;
};

// The words of a file's gaps, each once (letter case aside), in lower case
// in the order they first come. Items that cannot be asked are skipped and
// named; a file that gives more words than there are buttons, or none, is
// refused, since a question whose word has no button cannot be answered.
struct BeChoices
{
    QStringList words;
    QList<services::BrokenItem> broken;
    QSet<int> brokenItems;
    QString refusal; // in Swedish; empty when the file can be played
};
BeChoices collectBeChoices(const QList<BeLine> &lines);

// The points of a right answer: 50 less the seconds it took (rounded, halves
// to even), never below 0.
int pointsForAnswer(qint64 hundredths);
// A time as the game shows it: "123,45 seconds".
QString secondsText(qint64 hundredths);
// A time as the record table keeps it: tenths of a second, rounded.
long long recordTenths(qint64 hundredths);

// The race of one opening: whose turn it is, how far each car has come and
// how long each player has taken. Cars stand at pixel positions of the
// track the form lays out; the goal is a pixel position too.
class BeRace
{
public:
    struct Track
    {
        int startLeft = 0;          // where every car stands at the start
        int base = 0;               // where a car with no points would stand
        double pixelsPerPoint = 2;  // how far a point carries a car
        int goalX = 0;              // a car whose left edge reaches it is past the goal
    };
    struct Move
    {
        int player = 0;
        bool right = false;
        int points = 0;
        int from = 0, to = 0; // the car's left edge before and after
    };

    // A new race: every car at the start, every time and position 0, player 1 to answer.
    void start(int players, const Track &track);

    // The current player's answer, taking `hundredths`: the time is counted,
    // a right answer scores, the car moves on (always by a pixel at least).
    // At the end of a turn the goal is tested; unless the race ended, the
    // turn passes.
    Move answer(bool right, qint64 hundredths);
    // The current player lets the turn go: no time, no points, no move.
    void pass();

    int players() const { return players_; }
    int current() const { return current_; }
    int winner() const { return winner_; } // 0 until the race has ended
    bool finished() const { return winner_ > 0; }
    bool running() const { return players_ > 0 && !finished(); }
    int position(int player) const { return position_[index(player)]; }
    qint64 totalTime(int player) const { return total_[index(player)]; }
    int carLeft(int player) const { return car_[index(player)]; }
    bool pastGoal(int player) const { return car_[index(player)] >= track_.goalX; }
    const Track &track() const { return track_; }

private:
    static std::size_t index(int player);
    void endTurn();

    Track track_;
    int players_ = 0;
    int current_ = 1;
    int winner_ = 0;
    std::array<int, kMaxPlayers> position_{};
    std::array<qint64, kMaxPlayers> total_{};
    std::array<int, kMaxPlayers> car_{};
};

} // namespace games
