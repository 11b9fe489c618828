/*
 * Reads mono WAV data into samples between -1 and 1, writes 16-bit mono WAV files, and measures
 * recordings. Integrated loudness K-weights a copy of the signal through two biquad sections,
 * takes the mean square of overlapping blocks and gates them twice. peakDb, silentEnds and
 * gainToTarget work from the same samples, and amplify applies a gain such as the one gainToTarget
 * returns. Throughout, -200 stands for silence, and the functions here test for it.
 */
#include "Loudness.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace loudness {
namespace {

// A biquad filter section, run over the whole signal.
struct Biquad
{
    double b0, b1, b2, a1, a2;
    void run(std::vector<double> &x) const
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double &v : x) {
            const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
};

// The K-weighting of BS.1770 at any sample rate: a high shelf of about +4 dB
// above 1.7 kHz (the head's effect) and a high-pass at 38 Hz, computed from
// their analogue prototypes as the standard's 48 kHz coefficients are.
std::vector<double> kWeighted(std::vector<double> x, int rate)
{
    {
        const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
        // Bilinear-transform prewarping: at 48 kHz, k = tan(π·1681.97/48000) ≈ 0.1105, and the
        // same formulas give the matching coefficients at any other rate.
        const double k = std::tan(std::numbers::pi * f0 / rate);
        const double vh = std::pow(10.0, gain / 20), vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1 + k / q + k * k;
        Biquad{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0,
               (1 - k / q + k * k) / a0}
            .run(x);
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(std::numbers::pi * f0 / rate);
        const double a0 = 1 + k / q + k * k;
        // The numerator 1, −2, 1 sums to zero, a double zero at 0 Hz, so any constant offset in
        // the recording is removed entirely.
        Biquad{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0}.run(x);
    }
    return x;
}

double lufs(double meanSquare)
{
    // A mean square of 1 gives -0.691 LUFS, while 0 would give minus infinity, which is why only
    // positive powers are passed in.
    return -0.691 + 10 * std::log10(meanSquare);
}

} // namespace

Pcm readWav(const QByteArray &b)
{
    Pcm pcm;
    // These readers do no bounds checks, so every read below lies inside a header or inside a
    // chunk already checked to end within the file.
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); };
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") {
        pcm.problem = QStringLiteral("ingen RIFF/WAVE-fil");
        return pcm;
    }
    int format = 0, channels = 0, bits = 0;
    // Each chunk is an 8-byte header (a four-letter id and a little-endian size) followed by its
    // body. The loop stops when no full header is left.
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = u32(at + 4);
        const qsizetype body = at + 8;
        if (body + size > b.size()) {
            pcm.problem = QStringLiteral("delen ”%1” går förbi filens slut: filen är avklippt").arg(QString::fromLatin1(id));
            return pcm;
        }
        if (id == "fmt " && size >= 16) {
            format = u16(body);
            // WAVE_FORMAT_EXTENSIBLE names its format in its sub-format's first two bytes.
            if (format == 0xFFFE && size >= 26)
                format = u16(body + 24);
            channels = u16(body + 2);
            pcm.sampleRate = int(u32(body + 4));
            bits = u16(body + 14);
        } else if (id == "data") {
            // fmt must come before data: a data chunk met first finds channels still 0 and is
            // refused. Format 1 is integer PCM and 3 is IEEE float.
            if (channels != 1 || pcm.sampleRate <= 0 || !((format == 1 && bits == 16) || (format == 3 && bits == 32))) {
                pcm.problem = QStringLiteral("inte 16-bitars PCM eller 32-bitars flyttal i en kanal (mono)");
                return pcm;
            }
            const qsizetype n = size / (bits / 8);
            pcm.samples.reserve(std::size_t(n));
            for (qsizetype i = 0; i < n; ++i)
                pcm.samples.push_back(bits == 16 ? qFromLittleEndian<qint16>(b.constData() + body + 2 * i) / 32768.0
                                                 : double(qFromLittleEndian<float>(b.constData() + body + 4 * i)));
            return pcm;
        }
        // The pad byte of an odd-sized chunk is skipped: a 7-byte chunk whose header is at 12 puts
        // the next header at 28.
        at = body + size + (size & 1);
    }
    pcm.problem = QStringLiteral("inga ljuddata");
    return pcm;
}

QByteArray wavFile(const std::vector<qint16> &samples, int sampleRate)
{
    const quint32 dataBytes = quint32(samples.size() * 2);
    QByteArray b;
    b.reserve(44 + qsizetype(dataBytes));
    const auto u32 = [&](quint32 v) {
        char le[4];
        qToLittleEndian(v, le);
        b.append(le, 4);
    };
    const auto u16 = [&](quint16 v) {
        char le[2];
        qToLittleEndian(v, le);
        b.append(le, 2);
    };
    b.append("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of the fmt chunk and 8 of the data
    // header, 36 in all, plus the samples.
    u32(36 + dataBytes);
    b.append("WAVEfmt ", 8);
    u32(16);                      // the size of the fmt chunk
    u16(1);                       // PCM
    u16(1);                       // mono
    u32(quint32(sampleRate));
    u32(quint32(sampleRate) * 2); // bytes a second
    u16(2);                       // bytes a sample frame
    u16(16);                      // bits a sample
    b.append("data", 4);
    u32(dataBytes);
    for (qint16 s : samples)
        u16(quint16(s));
    return b;
}

QByteArray wavFile(const std::vector<double> &samples, int sampleRate)
{
    std::vector<qint16> pcm;
    pcm.reserve(samples.size());
    for (double v : samples)
        pcm.push_back(qint16(std::lround(std::clamp(v * 32767.0, -32767.0, 32767.0))));
    return wavFile(pcm, sampleRate);
}

double integrated(const std::vector<double> &samples, int sampleRate)
{
    if (samples.empty() || sampleRate <= 0)
        return -200;
    const std::vector<double> k = kWeighted(samples, sampleRate);
    // Blocks of 400 ms every 100 ms; a recording shorter than a block is one block.
    const std::size_t block = std::min(k.size(), std::size_t(std::lround(0.4 * sampleRate)));
    const std::size_t step = std::max<std::size_t>(1, std::size_t(std::lround(0.1 * sampleRate)));
    std::vector<double> powers;
    for (std::size_t start = 0; start + block <= k.size(); start += step) {
        double sum = 0;
        for (std::size_t i = start; i < start + block; ++i)
            sum += k[i] * k[i];
        powers.push_back(sum / double(block));
    }
    // The absolute gate (-70 LUFS) drops silence, the relative gate (10 LU
    // below what is left) the quiet stretches between sounds.
    const auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double p : powers)
            if (p > 0 && lufs(p) > gate) {
                sum += p;
                ++n;
            }
        return n ? sum / n : 0.0;
    };
    const double ungated = gatedMean(-70);
    if (ungated <= 0)
        return -200;
    // Example: blocks at -20 and -35 LUFS average to about -22.9 LUFS after the absolute gate. The
    // relative gate then sits near -32.9, drops the -35 block, and the result is -20.
    const double gated = gatedMean(lufs(ungated) - 10);
    return gated > 0 ? lufs(gated) : -200;
}

double peakDb(const std::vector<double> &samples)
{
    double peak = 0;
    for (double v : samples)
        peak = std::max(peak, std::abs(v));
    return peak > 0 ? 20 * std::log10(peak) : -200;
}

Ends silentEnds(const std::vector<double> &samples, int sampleRate)
{
    // The threshold is relative to the peak: a peak of 0.5 (-6 dB) gives 10^(-46/20) ≈ 0.005.
    // All-zero input finds no loud sample and returns zero ends.
    const double threshold = std::pow(10.0, (peakDb(samples) - kQuiet) / 20);
    const auto loud = [&](double v) { return std::abs(v) > threshold; };
    const auto first = std::find_if(samples.cbegin(), samples.cend(), loud);
    if (first == samples.cend() || sampleRate <= 0)
        return {};
    const auto last = std::find_if(samples.crbegin(), samples.crend(), loud);
    // head counts the samples before the first loud one and tail those after the last, each
    // divided by the rate: at 48 kHz, 2400 quiet samples are 0.05 s.
    return {double(first - samples.cbegin()) / sampleRate, double(last - samples.crbegin()) / sampleRate};
}

double gainToTarget(const std::vector<double> &samples, int sampleRate)
{
    const double level = integrated(samples, sampleRate);
    if (level <= -200)
        return 0;
    // The smaller gain wins: at -30 LUFS with a -3 dBFS peak, the target asks for 7 dB but the
    // ceiling allows 2, so 2 is returned. Silence gets 0.
    return std::min(kTarget - level, kCeilingDb - peakDb(samples));
}

void amplify(std::vector<double> &samples, double db)
{
    const double g = std::pow(10.0, db / 20);
    for (double &v : samples)
        v *= g;
}

} // namespace loudness
