#pragma once
// How loud a recording sounds, and the level every recording the build makes
// is brought to, so that a pupil never reaches for the volume between a word,
// a bird and the anthem. Loudness is the gated, K-weighted measure of
// ITU-R BS.1770 (LUFS): it follows the ear, where a peak follows the loudest
// single sample and a plain RMS follows the silences too.
#include <QByteArray>
#include <QString>

#include <vector>

namespace loudness {

// LUFS: every recording, at the programme level of EBU R128, which leaves the
// spoken words' peaks (up to 21 dB above their loudness) under the ceiling.
inline constexpr double kTarget = -23.0;
inline constexpr double kTolerance = 1.5;  // dB either side of kTarget that the build accepts
inline constexpr double kCeilingDb = -1.0; // no sample louder than this, relative to full scale

// Samples between -1 and 1, mono, and their rate; or why the file could not be read.
struct Pcm
{
    std::vector<double> samples;
    int sampleRate = 0;
    QString problem; // empty when read
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
};
// A mono RIFF/WAVE file of 16-bit PCM or 32-bit float samples.
Pcm readWav(const QByteArray &bytes);
// A 16-bit PCM mono WAV file of `samples` (-1 to 1, clipped outside).
QByteArray wavFile(const std::vector<double> &samples, int sampleRate);
// The same from samples already in 16 bits.
QByteArray wavFile(const std::vector<qint16> &samples, int sampleRate);

// The integrated loudness in LUFS; -200 for silence.
double integrated(const std::vector<double> &samples, int sampleRate);
// The loudest sample, in dB relative to full scale; -200 for silence.
double peakDb(const std::vector<double> &samples);

// The silence at either end, in seconds: the samples quieter than kQuiet
// below the loudest one.
inline constexpr double kQuiet = 40; // dB
struct Ends
{
    double head = 0;
    double tail = 0;
};
Ends silentEnds(const std::vector<double> &samples, int sampleRate);

// The gain in dB that brings `samples` to kTarget, or less where their peak
// would pass kCeilingDb.
double gainToTarget(const std::vector<double> &samples, int sampleRate);
// `samples` multiplied by `db` of gain.
void amplify(std::vector<double> &samples, double db);

} // namespace loudness
