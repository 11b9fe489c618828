#pragma once
// Reads a WAV file as the tests of recordings need it: its format from the
// header chunks, its length, and its loudness (peak and RMS of the samples).
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cmath>
#include <cstdlib>

struct WavFile
{
    QString problem; // empty when the file is a readable RIFF/WAVE with fmt and data
    int format = 0;  // 1: PCM
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    double seconds = 0;
    double peakDb = -200;  // of the samples, relative to full scale (16-bit PCM only)
    double rmsDb = -200;

    static WavFile read(const QString &path)
    {
        WavFile w;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            w.problem = QStringLiteral("cannot be read");
            return w;
        }
        const QByteArray b = f.readAll();
        const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); };
        const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); };
        if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") {
            w.problem = QStringLiteral("not RIFF/WAVE");
            return w;
        }
        if (u32(4) != quint32(b.size() - 8)) {
            w.problem = QStringLiteral("RIFF size %1 for a file of %2 bytes").arg(u32(4)).arg(b.size());
            return w;
        }
        bool fmt = false;
        for (qsizetype at = 12; at + 8 <= b.size();) {
            const QByteArray id = b.mid(at, 4);
            const qsizetype size = u32(at + 4);
            const qsizetype body = at + 8;
            if (body + size > b.size()) {
                w.problem = QStringLiteral("chunk %1 runs past the end").arg(QString::fromLatin1(id));
                return w;
            }
            if (id == "fmt " && size >= 16) {
                fmt = true;
                w.format = u16(body);
                w.channels = u16(body + 2);
                w.sampleRate = int(u32(body + 4));
                w.bits = u16(body + 14);
                if (u32(body + 8) != quint32(w.sampleRate * w.channels * w.bits / 8) || u16(body + 12) != w.channels * w.bits / 8) {
                    w.problem = QStringLiteral("byte rate or block size does not fit the format");
                    return w;
                }
            } else if (id == "data") {
                if (!fmt || w.sampleRate <= 0 || w.channels <= 0 || w.bits <= 0) {
                    w.problem = QStringLiteral("data before a usable fmt chunk");
                    return w;
                }
                const int frame = w.channels * w.bits / 8;
                w.seconds = double(size) / (double(frame) * w.sampleRate);
                if (w.format == 1 && w.bits == 16 && size >= 2) {
                    double sum = 0;
                    int peak = 0;
                    const qsizetype n = size / 2;
                    for (qsizetype i = 0; i < n; ++i) {
                        const int v = qFromLittleEndian<qint16>(b.constData() + body + 2 * i);
                        peak = std::max(peak, std::abs(v));
                        sum += double(v) * v;
                    }
                    const auto db = [](double x) { return x > 0 ? 20 * std::log10(x / 32768.0) : -200.0; };
                    w.peakDb = db(peak);
                    w.rmsDb = db(std::sqrt(sum / double(n)));
                }
                return w;
            }
            at = body + size + (size & 1);
        }
        w.problem = QStringLiteral("no data chunk");
        return w;
    }
};
