#pragma once
// The birds' calls of the picture show, synthesised from readable recipes
// (material/birds/NAME.call) into LJUD/BIRDS/NAME.WAV. A recipe is a
// sequence of notes, noise bursts and pauses, with repeated groups; the
// format is described in material/README.md and atop every recipe.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace birdcalls {

inline constexpr int kSampleRate = 22050;
inline constexpr char kSourceFolder[] = "birds"; // in the material sources
inline constexpr char kFolder[] = "BIRDS";       // in LJUD
inline constexpr char kSuffix[] = "call";

// Every call is this long, with the silence at both ends.
inline constexpr double kShortest = 1.5;
inline constexpr double kLongest = 6.0;
inline constexpr double kSilence = 0.1;     // seconds before and after the call
// Its loudness is that of every recording (see Loudness.h).

// What is wrong with a recipe: its line (0: the recipe as a whole) and why, in Swedish.
struct Problem
{
    int line = 0;
    QString text;
};

// A rendered call: 16-bit samples at kSampleRate, or the recipe's problems.
struct Call
{
    std::vector<qint16> samples;
    QList<Problem> problems;
    double seconds() const { return double(samples.size()) / kSampleRate; }
};
Call render(const QString &recipe);

// A 16-bit PCM mono WAV file of the samples.
QByteArray wavFile(const std::vector<qint16> &samples);

// Renders every recipe of `materialDir`/birds into `outputDir`/LJUD/BIRDS,
// writing only the calls that have changed and removing those whose recipe
// is gone. Errors name the file and, where there is one, the line.
struct Built
{
    QStringList errors;
    int written = 0;
};
Built build(const QString &materialDir, const QString &outputDir);

} // namespace birdcalls
