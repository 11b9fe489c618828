#include "games/BeRace.h"

#include "services/Cp1252.h"
#include "services/Numbers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace games {

QString gapWordOf(const QString &sentence)
{
    return services::markedParts(sentence)[1];
}

QString beItemFault(const QString &sentence)
{
    const int open = int(sentence.count(QLatin1Char('<')));
    const int close = int(sentence.count(QLatin1Char('>')));
    if (open == 0 && close == 0)
        return QStringLiteral("meningen har ingen lucka <…>");
    if (open != 1 || close != 1 || sentence.indexOf(QLatin1Char('<')) > sentence.indexOf(QLatin1Char('>')))
        return QStringLiteral("meningen ska ha exakt en lucka <…>");
    const QString word = gapWordOf(sentence);
    if (word.trimmed().isEmpty())
        return QStringLiteral("luckan är tom");
    if (word.size() > kMaxBeWord)
        return QStringLiteral("luckordet \"%1\" har fler än %2 tecken").arg(word).arg(kMaxBeWord);
    return {};
}

QString capitalised(QString word)
{
    if (!word.isEmpty())
        word[0] = cp1252::toUpper(word[0]);
    return word;
}

BeChoices collectBeChoices(const QList<BeLine> &lines)
{
    BeChoices c;
    QStringList upper; // the words as compared
    for (const BeLine &l : lines) {
        const QString sentence = l.plain.section(QLatin1Char('#'), 0, 0);
        if (const QString fault = beItemFault(sentence); !fault.isEmpty()) {
            c.broken.push_back({l.line, fault});
            c.brokenItems.insert(l.item);
            continue;
        }
        const QString word = gapWordOf(sentence);
        const QString key = cp1252::toUpper(word);
        if (upper.contains(key))
            continue;
        if (upper.size() == kBeButtons) {
            c.refusal = QString::fromUtf8("Luckordet \"%1\" på rad %2 är det %3:e olika luckordet, men spelet har bara %4 svarsknappar. "
                                          "Ta bort meningar så att filen har högst %4 olika luckord.")
                            .arg(word).arg(l.line).arg(kBeButtons + 1).arg(kBeButtons);
            return c;
        }
        upper << key;
        c.words << word.toLower();
    }
    if (c.words.isEmpty())
        c.refusal = QString::fromUtf8("Filen har ingen mening med en lucka att fylla i.");
    return c;
}

int pointsForAnswer(qint64 hundredths)
{
    qint64 seconds = hundredths / 100;
    const qint64 rest = hundredths % 100;
    if (rest > 50 || (rest == 50 && seconds % 2 == 1))
        ++seconds;
    return 50 - int(std::clamp<qint64>(seconds, 0, 50));
}

QString secondsText(qint64 hundredths)
{
    const qint64 h = std::max<qint64>(0, hundredths);
    // Always two decimals: 5 hundredths are 0.05 seconds, not 0.5. The
    // text is English, so the decimals follow a point.
    return QStringLiteral("%1 seconds").arg(services::englishDecimal(double(h) / 100.0, 2));
}

long long recordTenths(qint64 hundredths)
{
    return (std::max<qint64>(0, hundredths) + 5) / 10;
}

std::size_t BeRace::index(int player)
{
    if (player < 1 || player > kMaxPlayers)
        throw std::out_of_range("player " + std::to_string(player) + " outside 1..3");
    return static_cast<std::size_t>(player - 1);
}

void BeRace::start(int players, const Track &track)
{
    track_ = track;
    players_ = std::clamp(players, 1, kMaxPlayers);
    current_ = 1;
    winner_ = 0;
    position_.fill(0);
    total_.fill(0);
    car_.fill(track.startLeft);
}

BeRace::Move BeRace::answer(bool right, qint64 hundredths)
{
    Move m;
    if (!running())
        return m;
    const std::size_t i = index(current_);
    m.player = current_;
    m.right = right;
    total_[i] += std::max<qint64>(0, hundredths);
    if (right) {
        m.points = pointsForAnswer(hundredths);
        position_[i] += m.points;
    }
    m.from = car_[i];
    const int target = track_.base + int(std::lround(track_.pixelsPerPoint * position_[i]));
    car_[i] = std::max(m.from + 1, target);
    m.to = car_[i];
    endTurn();
    return m;
}

void BeRace::pass()
{
    if (running())
        endTurn();
}

void BeRace::endTurn()
{
    // Only when every player has had the same number of turns: a car past the
    // goal early in a turn must not take the race from the players after it.
    if (current_ == players_) {
        // Among the cars past the goal the one with the most points wins (a
        // car that crept on by wrong answers never outruns the points); of
        // equal points, the player later in the turn.
        int best = 0;
        for (int p = 1; p <= players_; ++p)
            if (pastGoal(p) && (best == 0 || position(p) >= position(best)))
                best = p;
        if (best > 0) {
            winner_ = best;
            return;
        }
    }
    current_ = current_ == players_ ? 1 : current_ + 1;
}

} // namespace games
