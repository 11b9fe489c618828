// The birds' calls: a recipe becomes a playable WAV of the length and pitch
// it describes, a broken recipe fails the build named by its line, the calls
// follow their recipes and are never copied, and the built material holds a
// call for every bird the picture show plays.
#include "BirdCalls.h"
#include "Loudness.h"
#include "MaterialBuilder.h"
#include "TestSupport.h"
#include "WavFile.h"
#include "vocabulary/PictureShowForm.h"

#include <QtTest>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The pitch of a pure tone between two moments, by its zero crossings.
double zeroCrossingHz(const std::vector<qint16> &samples, double from, double to)
{
    const auto first = std::size_t(from * birdcalls::kSampleRate);
    const auto last = std::min(samples.size(), std::size_t(to * birdcalls::kSampleRate));
    int crossings = 0;
    for (std::size_t i = first + 1; i < last; ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0))
            ++crossings;
    return crossings / (2.0 * (to - from));
}

int loudest(const std::vector<qint16> &samples, double from, double to)
{
    int peak = 0;
    for (auto i = std::size_t(from * birdcalls::kSampleRate); i < std::size_t(to * birdcalls::kSampleRate) && i < samples.size(); ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

std::vector<double> asDoubles(const std::vector<qint16> &samples)
{
    std::vector<double> v;
    v.reserve(samples.size());
    for (qint16 x : samples)
        v.push_back(x / 32768.0);
    return v;
}

// One sound of a call as the ear parts them: a stretch louder than 30 dB
// under the call's loudest 5 ms, with no gap of 20 ms or more inside.
struct Sound
{
    double from = 0;
    double to = 0;
    double rmsDb = -200;
    double hz = 0; // by zero crossings: the pitch of a nearly pure tone
};
QList<Sound> soundsOf(const std::vector<double> &x, int rate)
{
    const int window = rate / 200;
    std::vector<double> rms;
    for (std::size_t at = 0; at + window <= x.size(); at += window) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i)
            sum += x[i] * x[i];
        rms.push_back(std::sqrt(sum / window));
    }
    const double threshold = *std::max_element(rms.cbegin(), rms.cend()) * std::pow(10.0, -30 / 20.0);
    QList<Sound> sounds;
    std::size_t quiet = 99;
    for (std::size_t w = 0; w < rms.size(); ++w) {
        if (rms[w] <= threshold) {
            ++quiet;
            continue;
        }
        if (quiet >= 4 || sounds.isEmpty())
            sounds.push_back({double(w * window) / rate, 0});
        sounds.back().to = double((w + 1) * window) / rate;
        quiet = 0;
    }
    for (Sound &s : sounds) {
        const auto a = std::size_t(s.from * rate), b = std::min(x.size(), std::size_t(s.to * rate));
        double sum = 0;
        int crossings = 0;
        for (std::size_t i = a; i < b; ++i) {
            sum += x[i] * x[i];
            if (i > a && (x[i - 1] < 0) != (x[i] < 0))
                ++crossings;
        }
        s.rmsDb = 10 * std::log10(sum / double(b - a));
        s.hz = crossings / (2.0 * (s.to - s.from));
    }
    return sounds;
}

// The power of `x` above `hz` against its whole power, in dB: a 4th-order
// high-pass (two Butterworth sections).
double powerAboveDb(std::vector<double> x, double hz, int rate)
{
    double whole = 0;
    for (double v : x)
        whole += v * v;
    const double w0 = 2 * M_PI * hz / rate, alpha = std::sin(w0) / (2 * std::sqrt(0.5)), a0 = 1 + alpha;
    const double b0 = (1 + std::cos(w0)) / 2 / a0, b1 = -(1 + std::cos(w0)) / a0, a1 = -2 * std::cos(w0) / a0, a2 = (1 - alpha) / a0;
    for (int pass = 0; pass < 2; ++pass) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double &v : x) {
            const double y = b0 * v + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
    double above = 0;
    for (double v : x)
        above += v * v;
    return 10 * std::log10(above / whole);
}

QString described(const QList<Sound> &sounds)
{
    QStringList parts;
    for (const Sound &s : sounds)
        parts << QStringLiteral("%1-%2 s %3 Hz %4 dB").arg(s.from, 0, 'f', 2).arg(s.to, 0, 'f', 2).arg(s.hz, 0, 'f', 0).arg(s.rmsDb, 0, 'f', 1);
    return parts.join(QStringLiteral("; "));
}

} // namespace

class TestBirdCalls : public QObject
{
    Q_OBJECT

private slots:
    // 0.1 s of silence, a round of 1 s at 500 Hz, a round of half the length
    // an octave up, a harsh 0.3 s note, 0.1 s of silence: 2 s in all.
    void aRecipeMakesAPlayableCallOfItsLengthAndPitch()
    {
        const QByteArray recipe("; a test call\n"
                                "repeat 2 time 0.5 pitch 2   ; two rounds\n"
                                "  tone 800ms 500Hz\n"
                                "  pause 200ms\n"
                                "end\n"
                                "tone 0,3s 700Hz > 650Hz harmonics 0.5 0.3 rasp 0.4 2kHz 1kHz trill 20Hz 50%\n");
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/birds/test.call"), recipe);
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY2(b.run(), qPrintable(b.errors().join(QLatin1Char('\n'))));

        const QString path = t.path(QStringLiteral("out/LJUD/BIRDS/TEST.WAV"));
        const WavFile w = WavFile::read(path);
        QVERIFY2(w.problem.isEmpty(), qPrintable(w.problem));
        QCOMPARE(w.format, 1);
        QCOMPARE(w.channels, 1);
        QCOMPARE(w.sampleRate, 22050);
        QCOMPARE(w.bits, 16);
        QVERIFY2(std::abs(w.seconds - 2.0) < 0.001, qPrintable(QString::number(w.seconds)));
        // As loud as every recording, to the ear.
        const std::vector<double> heard = asDoubles(birdcalls::render(QString::fromLatin1(recipe)).samples);
        QVERIFY2(std::abs(loudness::integrated(heard, birdcalls::kSampleRate) - loudness::kTarget) < 0.1,
                 qPrintable(QString::number(loudness::integrated(heard, birdcalls::kSampleRate))));
        QVERIFY2(w.peakDb < loudness::kCeilingDb, qPrintable(QString::number(w.peakDb)));

        // The file holds exactly what the recipe renders to.
        const birdcalls::Call call = birdcalls::render(QString::fromUtf8(recipe));
        QVERIFY(call.problems.isEmpty());
        QCOMPARE(bytesOf(path), birdcalls::wavFile(call.samples));
        const std::vector<qint16> &s = call.samples;
        QVERIFY2(std::abs(zeroCrossingHz(s, 0.2, 0.8) - 500) < 5, qPrintable(QString::number(zeroCrossingHz(s, 0.2, 0.8))));
        QVERIFY2(std::abs(zeroCrossingHz(s, 1.15, 1.45) - 1000) < 10, qPrintable(QString::number(zeroCrossingHz(s, 1.15, 1.45))));
        // Silence before, between the rounds and after; sound where the notes are.
        QCOMPARE(loudest(s, 0, 0.099), 0);
        QCOMPARE(loudest(s, 0.901, 1.099), 0);
        QCOMPARE(loudest(s, 1.901, 2.0), 0);
        QVERIFY(loudest(s, 1.65, 1.85) > 3000);
    }

    // A click at a note's edge is a jump between neighbouring samples far
    // larger than the note's own steps.
    void notesStartAndEndWithoutClicks()
    {
        // 183.9 periods: a note cut off at its end would jump from 0.6 of its amplitude to nothing.
        const birdcalls::Call call = birdcalls::render(QStringLiteral("tone 613ms 300Hz attack 0ms decay 0ms\npause 300ms\n"
                                                                      "tone 613ms 300Hz\n"));
        QVERIFY(call.problems.isEmpty());
        int steepest = 0;
        for (std::size_t i = 1; i < call.samples.size(); ++i)
            steepest = std::max(steepest, std::abs(int(call.samples[i]) - int(call.samples[i - 1])));
        // A 300 Hz sine at -3 dBFS changes by at most 2 pi 300 / 22050 of its
        // amplitude a sample; its shortest rise and fall add a little to that.
        const double sine = 23197 * 2 * 3.14159 * 300 / 22050;
        QVERIFY2(steepest < sine * 1.5, qPrintable(QStringLiteral("%1 against %2").arg(steepest).arg(sine)));
    }

    void aBrokenRecipeFailsTheBuildNamingItsLine_data()
    {
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<int>("line"); // 0: the recipe as a whole
        QTest::addColumn<QString>("why");
        QTest::newRow("unknown word") << "tone 1s 700Hz\nwhistle 1s 700Hz\n" << 2 << "\"whistle\"";
        QTest::newRow("length without its unit") << "tone 1 700Hz\npause 1s\n" << 1 << "tonens längd";
        QTest::newRow("pitch out of range") << "; high\n\ntone 1s 20kHz\n" << 3 << "\"20kHz\" ligger utanför 50 Hz–10 kHz";
        QTest::newRow("pitch glide without a pitch") << "tone 2s 700Hz >\n" << 1 << "frekvensen efter >";
        QTest::newRow("unknown property") << "tone 2s 700Hz loud\n" << 1 << "\"loud\"";
        QTest::newRow("harmonics without strengths") << "tone 2s 700Hz harmonics level 0.5\n" << 1 << "harmonics";
        QTest::newRow("rise and fall longer than the note") << "tone 100ms 700Hz attack 80ms decay 50ms\npause 2s\n" << 1
                                                            << "attack och decay";
        QTest::newRow("end without repeat") << "tone 2s 700Hz\nend\n" << 2 << "end utan repeat";
        QTest::newRow("repeat without end") << "tone 1s 700Hz\nrepeat 2\n  tone 300ms 700Hz\n" << 2 << "saknar sitt end";
        QTest::newRow("a round pitched too high") << "repeat 4 pitch 2\n  tone 400ms 2kHz\nend\n" << 2 << "16 kHz";
        QTest::newRow("too long") << "tone 4s 700Hz\ntone 3s 700Hz\n" << 0 << "7,2 s";
        QTest::newRow("too short") << "tone 500ms 700Hz\n" << 0 << "0,7 s";
        QTest::newRow("only pauses") << "pause 2s\n" << 0 << "inget ljud";
    }
    void aBrokenRecipeFailsTheBuildNamingItsLine()
    {
        QFETCH(QString, recipe);
        QFETCH(int, line);
        QFETCH(QString, why);
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/birds/BROKEN.call"), recipe.toUtf8());
        t.writeBytes(QStringLiteral("src/birds/GOK.call"), QByteArray("tone 2s 700Hz\n"));
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY(!b.run());
        QCOMPARE(b.errors().size(), 1);
        const QString e = b.errors()[0];
        const QString where = line ? QStringLiteral("BROKEN.call:%1: ").arg(line) : QStringLiteral("BROKEN.call: ");
        QVERIFY2(e.contains(where) && e.contains(why), qPrintable(e));
        QVERIFY(!QFile::exists(t.path(QStringLiteral("out/LJUD/BIRDS/BROKEN.WAV"))));
        QVERIFY(QFile::exists(t.path(QStringLiteral("out/LJUD/BIRDS/GOK.WAV"))));
    }

    // A call is written when its recipe changes and only then, and goes with its recipe.
    void callsFollowTheirRecipes()
    {
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/birds/GOK.call"), QByteArray("tone 2s 700Hz\n"));
        t.writeBytes(QStringLiteral("src/birds/KORP.call"), QByteArray("tone 2s 300Hz harmonics 0.9 0.8 rasp 0.3 1kHz 1kHz\n"));
        const QString src = t.path(QStringLiteral("src"));
        const QString out = t.path(QStringLiteral("out"));
        const QString cuckooPath = t.path(QStringLiteral("out/LJUD/BIRDS/GOK.WAV"));
        const QString ravenPath = t.path(QStringLiteral("out/LJUD/BIRDS/KORP.WAV"));
        MaterialBuilder b(src, out);
        QVERIFY2(b.run(), qPrintable(b.errors().join(QLatin1Char('\n'))));
        QCOMPARE(b.written(), 2);
        const QByteArray cuckoo = bytesOf(cuckooPath);
        const QByteArray raven = bytesOf(ravenPath);
        const QDateTime ravenWritten = QFileInfo(ravenPath).lastModified();

        MaterialBuilder again(src, out);
        QVERIFY(again.run());
        QCOMPARE(again.written(), 0);

        t.writeBytes(QStringLiteral("src/birds/GOK.call"), QByteArray("tone 2s 560Hz\n"));
        MaterialBuilder edited(src, out);
        QVERIFY(edited.run());
        QCOMPARE(edited.written(), 1);
        QVERIFY(bytesOf(cuckooPath) != cuckoo);
        QCOMPARE(bytesOf(ravenPath), raven);
        QCOMPARE(QFileInfo(ravenPath).lastModified(), ravenWritten);

        QFile::remove(t.path(QStringLiteral("src/birds/KORP.call")));
        MaterialBuilder gone(src, out);
        QVERIFY(gone.run());
        QCOMPARE(QDir(t.path(QStringLiteral("out/LJUD/BIRDS"))).entryList(QDir::Files), QStringList{QStringLiteral("GOK.WAV")});
    }

    // What stands in ljud/BIRDS or in birds/ beside the recipes is refused,
    // and never takes the place of a made call.
    void callsAreMadeNeverCopied()
    {
        FixtureTree t;
        t.writeBytes(QStringLiteral("src/birds/GOK.call"), QByteArray("tone 2s 700Hz\n"));
        t.writeBytes(QStringLiteral("src/birds/KORP.WAV"), QByteArray("RIFF"));
        t.writeBytes(QStringLiteral("src/birds/SKOGSDUVA.call"), QByteArray("tone 2s 700Hz\n"));
        t.writeBytes(QStringLiteral("src/ljud/Birds/GOK.WAV"), QByteArray("RIFF"));
        MaterialBuilder b(t.path(QStringLiteral("src")), t.path(QStringLiteral("out")));
        QVERIFY(!b.run());
        const QString all = b.errors().join(QLatin1Char('\n'));
        QCOMPARE(b.errors().size(), 3);
        QVERIFY2(all.contains(QStringLiteral("ljud/Birds")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("KORP.WAV")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("SKOGSDUVA.call")), qPrintable(all));
        QCOMPARE(QDir(t.path(QStringLiteral("out/LJUD/BIRDS"))).entryList(QDir::Files), QStringList{QStringLiteral("GOK.WAV")});
        QCOMPARE(bytesOf(t.path(QStringLiteral("out/LJUD/BIRDS/GOK.WAV"))),
                 birdcalls::wavFile(birdcalls::render(QStringLiteral("tone 2s 700Hz\n")).samples));
        QVERIFY(!QFileInfo::exists(t.path(QStringLiteral("out/LJUD/Birds"))));
    }

    // Every bird the picture show plays has its call, and no other call is built.
    void theBuiltMaterialHasEveryBirdsCall()
    {
        QStringList expected;
        for (int item = 1; item <= 99; ++item)
            if (const QString call = vocabulary::birdCallOfItem(item); !call.isEmpty())
                expected << call;
        expected.sort();
        QCOMPARE(expected.size(), 15);
        const QString dir = QStringLiteral(VISTRA_SHARE_DIR "/LJUD/BIRDS");
        QCOMPARE(QDir(dir).entryList(QDir::Files, QDir::Name), expected);
        for (const QString &name : expected) {
            const WavFile w = WavFile::read(dir + QLatin1Char('/') + name);
            QVERIFY2(w.problem.isEmpty(), qPrintable(name + QLatin1String(": ") + w.problem));
            QVERIFY2(w.format == 1 && w.bits == 16 && w.channels == 1 && w.sampleRate == 22050,
                     qPrintable(QStringLiteral("%1: format %2, %3 bits, %4 channels, %5 Hz")
                                    .arg(name).arg(w.format).arg(w.bits).arg(w.channels).arg(w.sampleRate)));
            QVERIFY2(w.seconds >= 1 && w.seconds <= 8, qPrintable(QStringLiteral("%1: %2 s").arg(name).arg(w.seconds)));
            // As loud as the spoken words, and 0.1 s from the sound to either end.
            const loudness::Pcm pcm = loudness::readWav(bytesOf(dir + QLatin1Char('/') + name));
            const double level = loudness::integrated(pcm.samples, pcm.sampleRate);
            const loudness::Ends ends = loudness::silentEnds(pcm.samples, pcm.sampleRate);
            QVERIFY2(std::abs(level - loudness::kTarget) <= loudness::kTolerance && w.peakDb <= loudness::kCeilingDb,
                     qPrintable(QStringLiteral("%1: %2 LUFS, peak %3 dB").arg(name).arg(level).arg(w.peakDb)));
            QVERIFY2(ends.head >= 0.08 && ends.head <= 0.14 && ends.tail >= 0.08 && ends.tail <= 0.14,
                     qPrintable(QStringLiteral("%1: %2 s before, %3 s after").arg(name).arg(ends.head).arg(ends.tail)));
            qInfo("%-13s %5.2f s  %6.2f LUFS  peak %6.2f dBFS  ends %.3f/%.3f s", qPrintable(name), w.seconds, level, w.peakDb,
                  ends.head, ends.tail);
        }
    }

    // A group that ends on a pause, or a call that starts on one, would leave
    // a long silence at an end: the call starts and ends 0.1 s from its sound.
    void aCallEndsATenthOfASecondFromItsSound_data()
    {
        QTest::addColumn<QString>("recipe");
        QTest::newRow("a group ending on a pause")
            << QStringLiteral("repeat 3\n  tone 300ms 2kHz\n  pause 400ms\nend\n");
        QTest::newRow("a pause first and last")
            << QStringLiteral("pause 500ms\ntone 1s 800Hz\npause 200ms\ntone 300ms 1kHz\npause 700ms\n");
    }
    void aCallEndsATenthOfASecondFromItsSound()
    {
        QFETCH(QString, recipe);
        const birdcalls::Call call = birdcalls::render(recipe);
        QVERIFY2(call.problems.isEmpty(), qPrintable(call.problems.value(0).text));
        const loudness::Ends ends = loudness::silentEnds(asDoubles(call.samples), birdcalls::kSampleRate);
        QVERIFY2(std::abs(ends.head - birdcalls::kSilence) < 0.01 && std::abs(ends.tail - birdcalls::kSilence) < 0.01,
                 qPrintable(QStringLiteral("%1 s before, %2 s after").arg(ends.head).arg(ends.tail)));
    }

    // The eagle owl's "HU-hu": the first note higher and louder than the second.
    void theEagleOwlStressesItsFirstNote()
    {
        const loudness::Pcm pcm = loudness::readWav(bytesOf(QStringLiteral(VISTRA_SHARE_DIR "/LJUD/BIRDS/BERGUV.WAV")));
        QVERIFY2(pcm.problem.isEmpty(), qPrintable(pcm.problem));
        const QList<Sound> sounds = soundsOf(pcm.samples, pcm.sampleRate);
        QVERIFY2(sounds.size() == 4, qPrintable(described(sounds)));
        for (int hoot : {0, 2})
            QVERIFY2(sounds[hoot].hz > sounds[hoot + 1].hz + 10 && sounds[hoot].rmsDb > sounds[hoot + 1].rmsDb + 3,
                     qPrintable(described(sounds)));
    }

    // The raven's croak is hollow, not a buzz: its sound lies low, in its
    // first harmonics, with little above 1.5 kHz.
    void theRavenCroaksHollow()
    {
        const loudness::Pcm pcm = loudness::readWav(bytesOf(QStringLiteral(VISTRA_SHARE_DIR "/LJUD/BIRDS/KORP.WAV")));
        QVERIFY2(pcm.problem.isEmpty(), qPrintable(pcm.problem));
        const double above = powerAboveDb(pcm.samples, 1500, pcm.sampleRate);
        QVERIFY2(above < -15, qPrintable(QStringLiteral("%1 dB above 1.5 kHz").arg(above)));
    }

    // The great tit's "teacher": a note at 4.5-5 kHz and one at 3.5-4.5 kHz,
    // some two pairs a second.
    void theGreatTitSeesawsTwiceASecond()
    {
        const loudness::Pcm pcm = loudness::readWav(bytesOf(QStringLiteral(VISTRA_SHARE_DIR "/LJUD/BIRDS/TALGOXE.WAV")));
        QVERIFY2(pcm.problem.isEmpty(), qPrintable(pcm.problem));
        const QList<Sound> sounds = soundsOf(pcm.samples, pcm.sampleRate);
        QVERIFY2(sounds.size() >= 8 && sounds.size() % 2 == 0, qPrintable(described(sounds)));
        QList<double> spacings;
        for (int i = 0; i + 1 < sounds.size(); i += 2) {
            QVERIFY2(sounds[i].hz >= 4500 && sounds[i].hz <= 5000, qPrintable(described(sounds)));
            QVERIFY2(sounds[i + 1].hz >= 3500 && sounds[i + 1].hz <= 4500, qPrintable(described(sounds)));
            if (i + 2 < sounds.size())
                spacings << sounds[i + 2].from - sounds[i].from;
        }
        // Within a phrase (the pause between phrases is longer) a pair begins every half second.
        std::sort(spacings.begin(), spacings.end());
        const double usual = spacings[spacings.size() / 2];
        QVERIFY2(usual >= 0.45 && usual <= 0.55, qPrintable(QString::number(usual)));
    }
};

QTEST_MAIN(TestBirdCalls)
#include "tst_birdcalls.moc"
