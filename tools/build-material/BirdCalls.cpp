#include "BirdCalls.h"
#include "BuildFiles.h"
#include "Loudness.h"

#include "services/FileLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace birdcalls {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kLowest = 50;     // Hz: the lowest tone
constexpr double kHighest = 10000; // Hz: the highest tone or noise band, below half the sample rate
constexpr double kEdge = 0.002;    // seconds: the shortest rise or fall of a sound, against clicks
constexpr double kFade = 0.005;    // seconds: the fade at both ends of the call

// One line of a recipe: a sound, a pause or a repeated group.
struct Note
{
    enum Kind { Tone, Noise, Pause, Repeat };
    Kind kind = Pause;
    int line = 0;
    double seconds = 0;
    std::vector<double> pitch;     // tone: the contour, Hz, spread evenly over the note
    std::vector<double> harmonics; // tone: the 2nd, 3rd … harmonic against the fundamental
    double vibratoRate = 0;        // Hz
    double vibratoDepth = 0;       // fraction of the pitch
    double trillRate = 0;          // Hz: the sound beats this many times a second
    double trillDepth = 0;         // fraction: 1 breaks it into separate pulses
    double attack = -1;            // seconds; below 0: the default
    double decay = -1;
    double level = 1;
    double rasp = 0;               // tone: band noise mixed in, against the tone
    double bandCentre = 0;         // noise, and a tone's rasp: the band, Hz
    double bandWidth = 0;
    // repeat
    int times = 0;
    double timeFactor = 1;  // every further round's durations, against the round before
    double pitchFactor = 1; // every further round's pitches
    double levelFactor = 1;
    double vary = 0;        // each sound of each round pitched up or down by up to this fraction
    std::vector<Note> body;
};

QString decimal(double v, int decimals = 2)
{
    QString s = QString::number(v, 'f', decimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString hertz(double hz)
{
    return hz >= 1000 ? decimal(hz / 1000, 3) + QStringLiteral(" kHz") : decimal(hz, 1) + QStringLiteral(" Hz");
}

QString millis(double seconds)
{
    return seconds >= 1 ? decimal(seconds) + QStringLiteral(" s") : decimal(seconds * 1000, 1) + QStringLiteral(" ms");
}

// The words of one line, read from the left; the first problem stops it.
class Words
{
public:
    Words(QStringList words) : words_(std::move(words)) {}

    bool atEnd() const { return at_ >= words_.size(); }
    QString peek() const { return atEnd() ? QString() : words_[at_]; }
    QString take() { return atEnd() ? QString() : words_[at_++]; }
    bool failed() const { return !why.isEmpty(); }
    bool fail(const QString &text)
    {
        if (why.isEmpty())
            why = text;
        return false;
    }

    // A number with one of `units` (lower case, each with its scale); `what`
    // names the value in a message, `example` shows how it is written.
    bool measure(const QString &what, const QString &example, std::initializer_list<std::pair<const char *, double>> units,
                 double lowest, double highest, double *v, QString (*show)(double))
    {
        static const QRegularExpression re(QStringLiteral("^(\\d+(?:[.,]\\d+)?)([a-z%]*)$"), QRegularExpression::CaseInsensitiveOption);
        const QString word = take();
        const auto m = re.match(word);
        bool known = false;
        if (m.hasMatch()) {
            const double n = m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
            for (const auto &[unit, scale] : units)
                if (m.captured(2).compare(QLatin1String(unit), Qt::CaseInsensitive) == 0) {
                    *v = n * scale;
                    known = true;
                }
        }
        if (!known)
            return fail(word.isEmpty() ? QStringLiteral("%1 saknas (skriv till exempel %2)").arg(what, example)
                                       : QStringLiteral("väntade %1 som %2, inte \"%3\"").arg(what, example, word));
        if (*v < lowest - 1e-9 || *v > highest + 1e-9)
            return fail(QStringLiteral("%1 \"%2\" ligger utanför %3–%4").arg(what, word, show(lowest), show(highest)));
        return true;
    }
    bool seconds(const QString &what, double lowest, double highest, double *v)
    {
        return measure(what, QStringLiteral("120ms eller 0.4s"), {{"ms", 0.001}, {"s", 1.0}}, lowest, highest, v, millis);
    }
    bool frequency(const QString &what, double lowest, double highest, double *v)
    {
        return measure(what, QStringLiteral("700Hz eller 5.6kHz"), {{"hz", 1.0}, {"khz", 1000.0}}, lowest, highest, v, hertz);
    }
    bool percent(const QString &what, double lowest, double highest, double *v)
    {
        return measure(what, QStringLiteral("30%"), {{"%", 0.01}}, lowest, highest, v,
                       [](double f) { return decimal(f * 100) + QStringLiteral(" %"); });
    }
    bool number(const QString &what, double lowest, double highest, double *v)
    {
        return measure(what, QStringLiteral("0.5"), {{"", 1.0}}, lowest, highest, v, [](double n) { return decimal(n); });
    }
    bool nextIsNumber() const
    {
        static const QRegularExpression re(QStringLiteral("^\\d+(?:[.,]\\d+)?$"));
        return re.match(peek()).hasMatch();
    }

    QString why;

private:
    QStringList words_;
    qsizetype at_ = 0;
};

// The properties after a tone's or a noise burst's pitch or band.
bool readProperties(Words &w, Note &n)
{
    const bool tone = n.kind == Note::Tone;
    const QString allowed = tone ? QStringLiteral("harmonics, vibrato, trill, attack, decay, level och rasp")
                                 : QStringLiteral("trill, attack, decay och level");
    QSet<QString> seen;
    while (!w.atEnd() && !w.failed()) {
        const QString word = w.take();
        const QString key = word.toLower();
        if (seen.contains(key))
            return w.fail(QStringLiteral("%1 står två gånger").arg(key));
        seen.insert(key);
        if (key == QLatin1String("harmonics") && tone) {
            while (w.nextIsNumber() && !w.failed()) {
                double a = 0;
                w.number(QStringLiteral("en övertons styrka"), 0, 2, &a);
                n.harmonics.push_back(a);
            }
            if (n.harmonics.empty())
                return w.fail(QStringLiteral("harmonics väntar styrkan hos 2:a, 3:e … övertonen, till exempel \"harmonics 0.3 0.1\""));
            if (n.harmonics.size() > 12)
                return w.fail(QStringLiteral("högst 12 övertoner"));
        } else if (key == QLatin1String("vibrato") && tone) {
            w.frequency(QStringLiteral("vibratots takt"), 0.5, 40, &n.vibratoRate)
                && w.percent(QStringLiteral("vibratots djup"), 0, 25, &n.vibratoDepth);
        } else if (key == QLatin1String("trill")) {
            if (w.frequency(QStringLiteral("drillens takt"), 1, 150, &n.trillRate)) {
                n.trillDepth = 1;
                if (w.peek().endsWith(QLatin1Char('%')))
                    w.percent(QStringLiteral("drillens djup"), 0, 100, &n.trillDepth);
            }
        } else if (key == QLatin1String("attack")) {
            w.seconds(QStringLiteral("attack"), 0, 4, &n.attack);
        } else if (key == QLatin1String("decay")) {
            w.seconds(QStringLiteral("decay"), 0, 4, &n.decay);
        } else if (key == QLatin1String("level")) {
            w.number(QStringLiteral("level"), 0.01, 1, &n.level);
        } else if (key == QLatin1String("rasp") && tone) {
            w.number(QStringLiteral("raspets styrka"), 0, 2, &n.rasp)
                && w.frequency(QStringLiteral("raspets mittfrekvens"), 100, kHighest, &n.bandCentre)
                && w.frequency(QStringLiteral("raspets bandbredd"), 50, kHighest, &n.bandWidth);
        } else {
            return w.fail(QStringLiteral("okänd egenskap \"%1\"; %2 kan ha %3").arg(word, tone ? QStringLiteral("tone") : QStringLiteral("noise"), allowed));
        }
    }
    if (w.failed())
        return false;
    const double edges = std::max(n.attack, 0.0) + std::max(n.decay, 0.0);
    if (edges > n.seconds + 1e-9)
        return w.fail(QStringLiteral("attack och decay (%1) är längre än ljudet (%2)").arg(millis(edges), millis(n.seconds)));
    return true;
}

bool readLine(Words &w, Note &n)
{
    const QString word = w.take();
    const QString key = word.toLower();
    if (key == QLatin1String("tone")) {
        n.kind = Note::Tone;
        double hz = 0;
        if (!w.seconds(QStringLiteral("tonens längd"), 0.005, 4, &n.seconds)
            || !w.frequency(QStringLiteral("tonens frekvens"), kLowest, kHighest, &hz))
            return false;
        n.pitch.push_back(hz);
        while (w.peek() == QLatin1String(">")) {
            w.take();
            if (!w.frequency(QStringLiteral("frekvensen efter >"), kLowest, kHighest, &hz))
                return false;
            n.pitch.push_back(hz);
        }
        return readProperties(w, n);
    }
    if (key == QLatin1String("noise")) {
        n.kind = Note::Noise;
        return w.seconds(QStringLiteral("brusets längd"), 0.005, 4, &n.seconds)
               && w.frequency(QStringLiteral("brusets mittfrekvens"), 100, kHighest, &n.bandCentre)
               && w.frequency(QStringLiteral("brusets bandbredd"), 50, kHighest, &n.bandWidth) && readProperties(w, n);
    }
    if (key == QLatin1String("pause")) {
        n.kind = Note::Pause;
        if (!w.seconds(QStringLiteral("pausens längd"), 0.001, 4, &n.seconds))
            return false;
        return w.atEnd() || w.fail(QStringLiteral("pause tar bara en längd, inte \"%1\"").arg(w.peek()));
    }
    if (key == QLatin1String("repeat")) {
        n.kind = Note::Repeat;
        const QString count = w.take();
        static const QRegularExpression whole(QStringLiteral("^\\d{1,3}$"));
        n.times = whole.match(count).hasMatch() ? count.toInt() : 0;
        if (n.times < 1 || n.times > 100)
            return w.fail(QStringLiteral("repeat väntar antalet varv (1–100), inte \"%1\"").arg(count));
        QSet<QString> seen;
        while (!w.atEnd() && !w.failed()) {
            const QString option = w.take();
            const QString o = option.toLower();
            if (seen.contains(o))
                return w.fail(QStringLiteral("%1 står två gånger").arg(o));
            seen.insert(o);
            if (o == QLatin1String("time"))
                w.number(QStringLiteral("time (varje nytt varvs längd mot varvet före)"), 0.5, 2, &n.timeFactor);
            else if (o == QLatin1String("pitch"))
                w.number(QStringLiteral("pitch (varje nytt varvs tonhöjd mot varvet före)"), 0.5, 2, &n.pitchFactor);
            else if (o == QLatin1String("level"))
                w.number(QStringLiteral("level (varje nytt varvs styrka mot varvet före)"), 0.5, 2, &n.levelFactor);
            else if (o == QLatin1String("vary"))
                w.percent(QStringLiteral("vary"), 0, 30, &n.vary);
            else
                return w.fail(QStringLiteral("okänd egenskap \"%1\"; repeat kan ha time, pitch, level och vary").arg(option));
        }
        return !w.failed();
    }
    return w.fail(QStringLiteral("okänt ord \"%1\"; en rad börjar med tone, noise, pause, repeat eller end").arg(word));
}

struct Recipe
{
    std::vector<Note> notes;
    QList<Problem> problems;
};

Recipe parse(const QString &text)
{
    Recipe r;
    // The open groups: the outermost is the recipe itself.
    std::vector<Note> open(1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString line = lines[i];
        if (const qsizetype comment = line.indexOf(QLatin1Char(';')); comment >= 0)
            line.truncate(comment);
        line.replace(QLatin1Char('>'), QStringLiteral(" > "));
        const QStringList words = line.split(blanks, Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        if (words[0].compare(QLatin1String("end"), Qt::CaseInsensitive) == 0) {
            if (words.size() > 1)
                r.problems.push_back({lineNo, QStringLiteral("end står ensamt på sin rad")});
            else if (open.size() == 1)
                r.problems.push_back({lineNo, QStringLiteral("end utan repeat")});
            else {
                Note group = std::move(open.back());
                open.pop_back();
                if (group.body.empty() && r.problems.isEmpty())
                    r.problems.push_back({group.line, QStringLiteral("repeat utan något att upprepa")});
                open.back().body.push_back(std::move(group));
            }
            continue;
        }
        Words w(words);
        Note n;
        n.line = lineNo;
        if (!readLine(w, n)) {
            r.problems.push_back({lineNo, w.why});
            // A broken repeat still opens its group, so that its end is not reported too.
            if (n.kind == Note::Repeat)
                open.push_back(std::move(n));
            continue;
        }
        if (n.kind == Note::Repeat)
            open.push_back(std::move(n));
        else
            open.back().body.push_back(std::move(n));
    }
    for (std::size_t g = open.size() - 1; g > 0; --g)
        r.problems.push_back({open[g].line, QStringLiteral("repeat saknar sitt end")});
    std::stable_sort(r.problems.begin(), r.problems.end(), [](const Problem &a, const Problem &b) { return a.line < b.line; });
    r.notes = std::move(open.front().body);
    return r;
}

// A deterministic source of noise and variation (splitmix64): the same
// recipe always gives the same bytes.
class Random
{
public:
    explicit Random(quint64 seed) : state_(seed) {}
    quint64 next()
    {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return double(next() >> 11) * 0x1.0p-53; } // [0, 1)
    double between(double low, double high) { return low + (high - low) * uniform(); }

private:
    quint64 state_;
};

struct Scale
{
    double time = 1;
    double pitch = 1;
    double level = 1;
    double vary = 0;
};

// The recipe with its groups written out: only tones, noise and pauses, each
// scaled by the rounds it stands in.
void expand(const std::vector<Note> &notes, const Scale &scale, Random &random, std::vector<Note> &out, QList<Problem> &problems,
            QSet<int> &reported)
{
    for (const Note &n : notes) {
        if (n.kind == Note::Repeat) {
            Scale round = scale;
            round.vary = n.vary > 0 ? n.vary : scale.vary;
            for (int i = 0; i < n.times; ++i) {
                expand(n.body, round, random, out, problems, reported);
                round.time *= n.timeFactor;
                round.pitch *= n.pitchFactor;
                round.level *= n.levelFactor;
            }
            continue;
        }
        Note e = n;
        const double pitch = scale.pitch * (scale.vary > 0 ? random.between(1 - scale.vary, 1 + scale.vary) : 1.0);
        e.seconds *= scale.time;
        if (e.attack >= 0)
            e.attack *= scale.time;
        if (e.decay >= 0)
            e.decay *= scale.time;
        e.level = std::min(1.0, e.level * scale.level);
        for (double &p : e.pitch)
            p *= pitch;
        e.bandCentre *= e.kind == Note::Noise ? pitch : 1.0;
        e.bandWidth *= e.kind == Note::Noise ? pitch : 1.0;
        auto outside = [](double hz) { return hz < kLowest - 1e-6 || hz > kHighest + 1e-6; };
        QString why;
        for (double p : e.pitch)
            if (outside(p))
                why = QStringLiteral("i ett varv blir tonen %1, utanför %2–%3").arg(hertz(p), hertz(kLowest), hertz(kHighest));
        if (e.kind == Note::Noise && outside(e.bandCentre))
            why = QStringLiteral("i ett varv blir bruset %1, utanför %2–%3").arg(hertz(e.bandCentre), hertz(kLowest), hertz(kHighest));
        if (e.seconds < kEdge && e.kind != Note::Pause)
            why = QStringLiteral("i ett varv blir ljudet bara %1 långt").arg(millis(e.seconds));
        if (!why.isEmpty()) {
            if (!reported.contains(n.line))
                problems.push_back({n.line, why});
            reported.insert(n.line);
            continue;
        }
        out.push_back(std::move(e));
    }
}

// Band-pass filtered white noise of `count` samples, at the loudness of a
// sine wave of amplitude 1 (RMS 1/sqrt 2).
std::vector<double> bandNoise(std::size_t count, double centre, double width, Random &random)
{
    // Two cascaded band-pass sections (constant peak gain) for steeper sides.
    const double w0 = kTwoPi * std::min(centre, kHighest) / kSampleRate;
    const double q = std::clamp(centre / width, 0.3, 30.0);
    const double alpha = std::sin(w0) / (2 * q);
    const double a0 = 1 + alpha;
    const double b0 = alpha / a0, b2 = -alpha / a0, a1 = -2 * std::cos(w0) / a0, a2 = (1 - alpha) / a0;
    struct Section
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    } sections[2];
    const std::size_t settle = 2048; // the filters' start is thrown away
    std::vector<double> out(count);
    double power = 0;
    for (std::size_t i = 0; i < count + settle; ++i) {
        double x = random.between(-1, 1);
        for (Section &s : sections) {
            const double y = b0 * x + b2 * s.x2 - a1 * s.y1 - a2 * s.y2;
            s.x2 = s.x1;
            s.x1 = x;
            s.y2 = s.y1;
            s.y1 = y;
            x = y;
        }
        if (i >= settle) {
            out[i - settle] = x;
            power += x * x;
        }
    }
    // Its rare spikes are rounded off at 2.5 times its RMS, so that they do
    // not set the peak the call is normalised by.
    double rms = count ? std::sqrt(power / double(count)) : 0;
    if (rms <= 0)
        return out;
    power = 0;
    for (double &v : out) {
        v = 2.5 * std::tanh(v / (2.5 * rms));
        power += v * v;
    }
    rms = std::sqrt(power / double(count));
    for (double &v : out)
        v *= std::sqrt(0.5) / rms;
    return out;
}

// The pitch of a contour at `u` (0 at the start of the note, 1 at its end):
// gliding evenly in musical pitch from point to point.
double contour(const std::vector<double> &points, double u)
{
    if (points.size() == 1)
        return points[0];
    const double x = std::clamp(u, 0.0, 1.0) * double(points.size() - 1);
    const std::size_t j = std::min(std::size_t(x), points.size() - 2);
    const double f = x - double(j);
    return points[j] * std::pow(points[j + 1] / points[j], f);
}

// The phases the harmonics start in: of in phase, alternating and
// Schroeder's (weighted by the harmonics' strengths), those that give the
// lowest peak over one period. The ear hardly hears phase, but a harsh call
// with many harmonics would otherwise be normalised by its spikes and sound
// faint beside a pure whistle.
std::vector<double> startingPhases(const std::vector<double> &harmonics)
{
    std::vector<double> strengths{1.0};
    strengths.insert(strengths.end(), harmonics.cbegin(), harmonics.cend());
    double power = 0;
    for (double a : strengths)
        power += a * a;
    std::vector<std::vector<double>> candidates(3, std::vector<double>(strengths.size(), 0.0));
    for (std::size_t k = 0; k < strengths.size(); ++k) {
        candidates[1][k] = (k % 2) * std::numbers::pi / 2;
        for (std::size_t l = 0; l < k; ++l)
            candidates[2][k] -= kTwoPi * double(k - l) * strengths[l] * strengths[l] / power;
    }
    const int points = 512;
    std::vector<double> best;
    double lowest = 0;
    for (const std::vector<double> &phases : candidates) {
        double peak = 0;
        for (int i = 0; i < points; ++i) {
            double v = 0;
            for (std::size_t k = 0; k < strengths.size(); ++k)
                v += strengths[k] * std::sin(double(k + 1) * kTwoPi * i / points + phases[k] - phases[0]);
            peak = std::max(peak, std::abs(v));
        }
        if (best.empty() || peak < lowest - 1e-9) {
            best = phases;
            lowest = peak;
        }
    }
    // The fundamental starts at 0 (a soft start); each harmonic keeps its offset from it.
    std::vector<double> offsets;
    for (std::size_t k = 1; k < best.size(); ++k)
        offsets.push_back(best[k] - best[0]);
    return offsets;
}

void renderSound(const Note &n, Random &random, std::vector<double> &out)
{
    const std::size_t count = std::max<std::size_t>(1, std::size_t(std::lround(n.seconds * kSampleRate)));
    // Rise and fall: given, or 10 and 20 ms where the sound is long enough;
    // never shorter than kEdge, against clicks.
    const double attack = std::clamp(n.attack >= 0 ? n.attack : std::min(0.010, n.seconds / 4), kEdge, n.seconds / 2);
    const double decay = std::clamp(n.decay >= 0 ? n.decay : std::min(0.020, n.seconds / 3), kEdge, n.seconds / 2);
    const double attackSamples = attack * kSampleRate;
    const double decaySamples = decay * kSampleRate;

    std::vector<double> noise;
    if (n.kind == Note::Noise)
        noise = bandNoise(count, n.bandCentre, n.bandWidth, random);
    else if (n.rasp > 0)
        noise = bandNoise(count, n.bandCentre, n.bandWidth, random);

    double weight = 1; // the tone's RMS kept whatever its harmonics
    for (double a : n.harmonics)
        weight += a * a;
    weight = 1 / std::sqrt(weight);

    const std::vector<double> spread = startingPhases(n.harmonics);

    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / kSampleRate;
        double v = 0;
        if (n.kind == Note::Tone) {
            double f = contour(n.pitch, count > 1 ? double(i) / double(count - 1) : 0);
            if (n.vibratoRate > 0)
                f *= 1 + n.vibratoDepth * std::sin(kTwoPi * n.vibratoRate * t);
            phase += kTwoPi * f / kSampleRate;
            if (phase > 1e6)
                phase = std::fmod(phase, kTwoPi);
            v = std::sin(phase);
            for (std::size_t k = 0; k < n.harmonics.size(); ++k) {
                const double hk = f * double(k + 2);
                // A harmonic fades out before it would fold back below half the sample rate.
                const double keep = std::clamp((10500 - hk) / 1500, 0.0, 1.0);
                if (keep > 0)
                    v += n.harmonics[k] * keep * std::sin(double(k + 2) * phase + spread[k]);
            }
            v *= weight;
            if (!noise.empty())
                v += n.rasp * noise[i];
        } else {
            v = noise[i];
        }
        double gain = n.level;
        const double fromEnd = double(count - 1 - i);
        if (double(i) < attackSamples)
            gain *= 0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / attackSamples);
        if (fromEnd < decaySamples)
            gain *= 0.5 - 0.5 * std::cos(std::numbers::pi * fromEnd / decaySamples);
        if (n.trillRate > 0)
            gain *= 1 - n.trillDepth * 0.5 * (1 + std::cos(kTwoPi * n.trillRate * t));
        out.push_back(v * gain);
    }
}

} // namespace

Call render(const QString &recipe)
{
    Call call;
    const Recipe r = parse(recipe);
    call.problems = r.problems;
    if (!call.problems.isEmpty())
        return call;

    Random random(0x5EEDB12D);
    std::vector<Note> sounds;
    QSet<int> reported;
    expand(r.notes, Scale{}, random, sounds, call.problems, reported);
    if (!call.problems.isEmpty())
        return call;
    if (std::none_of(sounds.cbegin(), sounds.cend(), [](const Note &n) { return n.kind != Note::Pause; })) {
        call.problems.push_back({0, QStringLiteral("receptet har inget ljud, bara pauser")});
        return call;
    }
    // A pause before the first sound or after the last (a repeated group that
    // ends on one) would lengthen the silence at the ends: a call starts and
    // ends kSilence from its sound.
    while (sounds.back().kind == Note::Pause)
        sounds.pop_back();
    while (sounds.front().kind == Note::Pause)
        sounds.erase(sounds.begin());
    double seconds = 2 * kSilence;
    for (const Note &n : sounds)
        seconds += n.seconds;
    if (seconds < kShortest - 1e-9 || seconds > kLongest + 1e-9) {
        call.problems.push_back({0, QStringLiteral("lätet blir %1 s långt med tystnaden före och efter; det ska vara %2–%3 s")
                                        .arg(decimal(seconds), decimal(kShortest), decimal(kLongest))});
        return call;
    }

    const std::size_t silence = std::size_t(std::lround(kSilence * kSampleRate));
    std::vector<double> wave(silence, 0.0);
    for (const Note &n : sounds) {
        if (n.kind == Note::Pause)
            wave.resize(wave.size() + std::size_t(std::lround(n.seconds * kSampleRate)), 0.0);
        else
            renderSound(n, random, wave);
    }
    wave.resize(wave.size() + silence, 0.0);

    const std::size_t fade = std::size_t(kFade * kSampleRate);
    for (std::size_t i = 0; i < fade && i < wave.size(); ++i) {
        const double g = double(i) / double(fade);
        wave[i] *= g;
        wave[wave.size() - 1 - i] *= g;
    }
    // As loud as the spoken recordings, to the ear: a whistle's peak says
    // little of how loud it sounds beside a croak.
    double peak = 0;
    for (double v : wave)
        peak = std::max(peak, std::abs(v));
    for (double &v : wave)
        v /= peak;
    loudness::amplify(wave, loudness::gainToTarget(wave, kSampleRate));
    call.samples.reserve(wave.size());
    for (double v : wave)
        call.samples.push_back(qint16(std::lround(std::clamp(v * 32767.0, -32767.0, 32767.0))));
    return call;
}

QByteArray wavFile(const std::vector<qint16> &samples)
{
    return loudness::wavFile(samples, kSampleRate);
}

Built build(const QString &materialDir, const QString &outputDir)
{
    Built result;
    const QString soundMaterialDir = materialDir + QStringLiteral("/ljud");
    const QString handMade = files::findEntry(soundMaterialDir, QLatin1String(kFolder));
    if (!handMade.isEmpty())
        result.errors << QStringLiteral("%1: fåglarnas läten görs av bygget från recepten i %2/%3 och kan inte läggas dit för hand")
                             .arg(handMade, materialDir, QLatin1String(kSourceFolder));

    const QDir in(materialDir + QLatin1Char('/') + QLatin1String(kSourceFolder));
    const QString outDir = outputDir + QStringLiteral("/LJUD/") + QLatin1String(kFolder);
    static const QRegularExpression validName(QStringLiteral("^[A-Z0-9_]{1,8}$"));
    QStringList kept;
    for (const QFileInfo &fi : in.entryInfoList(QDir::Files, QDir::Name)) {
        const QString file = fi.fileName();
        if (file.startsWith(QLatin1Char('.')) || file.endsWith(QLatin1Char('~')) || file.endsWith(QLatin1String(".md")))
            continue;
        if (fi.suffix().compare(QLatin1String(kSuffix), Qt::CaseInsensitive) != 0) {
            result.errors << QStringLiteral("%1: här hör bara recept hemma (NAMN.%2); lätena görs av bygget").arg(fi.filePath(), QLatin1String(kSuffix));
            continue;
        }
        const QString name = fi.completeBaseName().toUpper() + QStringLiteral(".WAV");
        if (!validName.match(fi.completeBaseName().toUpper()).hasMatch()) {
            result.errors << QStringLiteral("%1: namnet ska vara 1–8 tecken A–Z, 0–9 eller _ (lätet heter som receptet)").arg(fi.filePath());
            continue;
        }
        if (kept.contains(name)) {
            result.errors << QStringLiteral("%1: ett annat recept ger redan %2").arg(fi.filePath(), name);
            continue;
        }
        kept << name;
        QFile f(fi.filePath());
        if (!f.open(QIODevice::ReadOnly)) {
            result.errors << QStringLiteral("%1: kan inte läsas").arg(fi.filePath());
            continue;
        }
        const Call call = render(QString::fromUtf8(f.readAll()));
        for (const Problem &p : call.problems)
            result.errors << (p.line ? QStringLiteral("%1:%2: %3").arg(fi.filePath()).arg(p.line).arg(p.text)
                                     : QStringLiteral("%1: %2").arg(fi.filePath(), p.text));
        if (!call.problems.isEmpty())
            continue;
        // The call is made every time (it takes milliseconds) and written
        // only when it differs: a changed recipe or synthesiser both show.
        const QString target = outDir + QLatin1Char('/') + name;
        const QByteArray bytes = wavFile(call.samples);
        QFile old(target);
        if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
            continue;
        old.close();
        QDir().mkpath(outDir);
        if (!buildfiles::writeAtomically(target, bytes))
            result.errors << QStringLiteral("%1: kan inte skrivas").arg(target);
        else
            ++result.written;
    }
    // A recipe that is gone takes its call with it.
    const QDir out(outDir);
    for (const QString &file : out.entryList(QDir::Files))
        if (!kept.contains(file))
            QFile::remove(out.filePath(file));
    return result;
}

} // namespace birdcalls
