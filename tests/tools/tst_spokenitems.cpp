// The recordings of the built material: every spoken file has one playable
// recording per item, under the name an exercise asks for, and nothing more.
#include "Loudness.h"
#include "Speech.h"
#include "TestSupport.h"
#include "WavFile.h"
#include "services/DataFiles.h"
#include "services/Sounds.h"

#include <QProcess>
#include <QtTest>
#include <algorithm>

class TestSpokenItems : public QObject, public TestFixture
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function; after freshFixture resets the fixture, both
    // folders point at the installed share directory, so every data file read through s is the
    // installed copy.
    void init()
    {
        freshFixture();
        s->programFolder = QStringLiteral(VISTRA_SHARE_DIR);
        s->dataFolder = QStringLiteral(VISTRA_SHARE_DIR);
    }

    // There is one row per spoken file, named after its data file, and each row carries the
    // longest duration its recordings may have.
    void oneRecordingPerItem_data()
    {
        QTest::addColumn<QString>("dataFile");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<double>("limit");
        for (const speech::SpokenFile &f : speech::spokenFiles())
            QTest::newRow(qPrintable(f.dataFile)) << f.dataFile << f.folder << f.longestSeconds;
    }
    void oneRecordingPerItem()
    {
        QFETCH(QString, dataFile);
        QFETCH(QString, folder);
        QFETCH(double, limit);
        // The names are built in the order forEachItem yields items, then compared with a listing
        // sorted by name, so item sound names must sort in item order and the folder may hold no
        // other file.
        QStringList expected;
        services::forEachItem(*s, dataFile, [&](int item, int, const QString &) {
            expected << services::itemSoundName(folder, item);
        });
        const QString dir = QStringLiteral(VISTRA_SHARE_DIR "/LJUD/") + folder;
        // A file not yet written has no recordings, and none are left behind.
        QCOMPARE(QDir(dir).entryList(QDir::Files, QDir::Name), expected);

        // Each minimum starts high and each maximum starts low, so the first recording sets them.
        // For example, a first file of 1.4 s makes both shortest and longest 1.4.
        double shortest = 99, longest = 0, lowestPeak = 0, highestPeak = -200, quietest = 0, loudest = -200;
        for (const QString &name : expected) {
            const WavFile w = WavFile::read(dir + QLatin1Char('/') + name);
            QVERIFY2(w.problem.isEmpty(), qPrintable(name + QLatin1String(": ") + w.problem));
            // Format 1 is uncompressed PCM; a recording passes only as 16-bit mono at 22050 Hz.
            QVERIFY2(w.format == 1 && w.bits == 16 && w.channels == 1 && w.sampleRate == 22050,
                     qPrintable(QStringLiteral("%1: format %2, %3 bits, %4 channels, %5 Hz")
                                    .arg(name).arg(w.format).arg(w.bits).arg(w.channels).arg(w.sampleRate)));
            // The duration must lie between 0.3 s and the limit from this row's data.
            QVERIFY2(w.seconds >= 0.3 && w.seconds <= limit, qPrintable(QStringLiteral("%1: %2 s").arg(name).arg(w.seconds)));
            // As loud as every other recording, to the ear, with its peaks under the ceiling.
            QFile wav(dir + QLatin1Char('/') + name);
            QVERIFY(wav.open(QIODevice::ReadOnly));
            // The integrated level comes from the decoded samples, while the peak is the one
            // WavFile measured; a recording fails if its level is off kTarget by more than
            // kTolerance or its peak is above kCeilingDb.
            const loudness::Pcm pcm = loudness::readWav(wav.readAll());
            const double level = loudness::integrated(pcm.samples, pcm.sampleRate);
            QVERIFY2(std::abs(level - loudness::kTarget) <= loudness::kTolerance && w.peakDb <= loudness::kCeilingDb,
                     qPrintable(QStringLiteral("%1: %2 LUFS, peak %3 dB").arg(name).arg(level).arg(w.peakDb)));
            shortest = std::min(shortest, w.seconds);
            longest = std::max(longest, w.seconds);
            lowestPeak = std::min(lowestPeak, w.peakDb);
            highestPeak = std::max(highestPeak, w.peakDb);
            quietest = std::min(quietest, w.rmsDb);
            loudest = std::max(loudest, w.rmsDb);
        }
        // The summary is skipped when the file has no items, since the starting values would be
        // printed as if measured.
        if (!expected.isEmpty())
            qInfo("%s: %d recordings, %.2f-%.2f s, peak %.1f to %.1f dBFS, RMS %.1f to %.1f dBFS", qPrintable(folder),
                  int(expected.size()), shortest, longest, lowestPeak, highestPeak, quietest, loudest);
    }

    // A sentence to write down is said at about 120 words a minute: its words
    // against the time from its first sound to its last.
    void dictatedSentencesComeSlowly()
    {
        // The sentence file is taken by position, fourth in spokenFiles, and the next check fails
        // if that position holds another kind of saying.
        const speech::SpokenFile sentences = speech::spokenFiles().at(3);
        QCOMPARE(sentences.saying, speech::Saying::Sentence);
        const QString dir = QStringLiteral(VISTRA_SHARE_DIR "/LJUD/") + sentences.folder;
        int words = 0;
        double seconds = 0;
        services::forEachItem(*s, sentences.dataFile, [&](int item, int, const QString &stored) {
            // Words are the space-separated parts of field 1; empty parts are skipped, so doubled
            // spaces add no words.
            words += int(services::Item::fromStoredLine(stored).field(1).split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
            // Each recording has the voice's silence before and after the speech, so two silences
            // come off its length. With a 0.25 s silence, a 2.0 s file counts 1.5 s.
            seconds += WavFile::read(dir + QLatin1Char('/') + services::itemSoundName(sentences.folder, item)).seconds
                       - 2 * speech::Voice{}.silence;
        });
        // With no words the rate would be zero and the range check would say nothing about speed.
        QVERIFY(words > 0);
        // For example, 24 words over 12 s of speech gives 24 * 60 / 12 = 120 words a minute.
        const double perMinute = words * 60 / seconds;
        qInfo("%s: %d words in %.1f s of speech, %.0f words a minute", qPrintable(sentences.folder), words, seconds, perMinute);
        QVERIFY2(perMinute >= 110 && perMinute <= 130, qPrintable(QString::number(perMinute)));
    }

    // A word espeak-ng says wrong is mended for its item: what the recording
    // is made of says it right.
    void mendedPronunciations_data()
    {
        QTest::addColumn<QString>("dataFile");
        QTest::addColumn<QString>("field1");
        QTest::addColumn<QString>("phonemes");
        // Each row holds the data file, the exact field 1 of one item in it, and a phoneme string
        // that espeak-ng must produce for that item's recording text.
        QTest::newRow("lives, the verb") << QStringLiteral("BRL51012.DAT") << QStringLiteral("My best friend lives near me.")
                                         << QStringLiteral("l'Ivz");
        QTest::newRow("autumn, a weak second vowel") << QStringLiteral("BRL51011.DAT") << QStringLiteral("autumn")
                                                     << QStringLiteral("'O:t@m");
    }
    void mendedPronunciations()
    {
        QFETCH(QString, dataFile);
        QFETCH(QString, field1);
        QFETCH(QString, phonemes);
        // The overrides are read from the source tree, and any error in them fails the test before
        // a recording is looked up.
        const speech::Overrides overrides =
            speech::readOverrides(QStringLiteral(VISTRA_SOURCE_DIR "/material/ljud/") + QLatin1String(speech::kOverridesFile));
        QVERIFY2(overrides.errors.isEmpty(), qPrintable(overrides.errors.join(QLatin1Char('\n'))));
        // The item's recording, found by its number in the installed file.
        QString text;
        // When several items share field1, the last one wins; its sound name picks out the
        // recording whose path ends in that name, and the text of that recording, overrides
        // applied, is what gets spoken.
        for (const speech::SpokenFile &f : speech::spokenFiles()) {
            if (f.dataFile != dataFile)
                continue;
            QString name;
            services::forEachItem(*s, dataFile, [&](int item, int, const QString &stored) {
                if (services::Item::fromStoredLine(stored).field(1) == field1)
                    name = services::itemSoundName(f.folder, item);
            });
            for (const speech::Recording &r : speech::recordingsOf(f, QStringLiteral(VISTRA_SHARE_DIR), overrides).recordings)
                if (!name.isEmpty() && r.path.endsWith(QLatin1Char('/') + name))
                    text = r.text;
        }
        QVERIFY2(!text.isEmpty(), qPrintable(field1));
        QProcess espeak;
        // -q makes no sound, -x prints phoneme mnemonics to standard output, and -m reads SSML
        // markup in the text; the voice is the default one the recordings use.
        espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), speech::Voice{}.name, QStringLiteral("-q"),
                                                   QStringLiteral("-x"), QStringLiteral("-m"), text});
        // The test fails if espeak-ng has not finished within 20 seconds.
        QVERIFY(espeak.waitForFinished(20000));
        const QString said = QString::fromUtf8(espeak.readAllStandardOutput()).trimmed();
        // The output covers the whole text, so the expected phonemes only need to appear somewhere
        // in it.
        QVERIFY2(said.contains(phonemes), qPrintable(text + QLatin1String(": ") + said));
    }
};

// QTEST_MAIN supplies main, which runs every private slot of this class as a test.
QTEST_MAIN(TestSpokenItems)
#include "tst_spokenitems.moc"
