// The recordings of the built material: every spoken file has one playable
// recording per item, under the name an exercise asks for, and nothing more.
#include "Speech.h"
#include "TestSupport.h"
#include "WavFile.h"
#include "services/DataFiles.h"
#include "services/Sounds.h"

#include <QtTest>
#include <algorithm>

class TestSpokenItems : public QObject, public TestFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        freshFixture();
        s->programFolder = QStringLiteral(VISTRA_SHARE_DIR);
        s->dataFolder = QStringLiteral(VISTRA_SHARE_DIR);
    }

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
        QStringList expected;
        services::forEachItem(*s, dataFile, [&](int item, int, const QString &) {
            expected << services::itemSoundName(folder, item);
        });
        const QString dir = QStringLiteral(VISTRA_SHARE_DIR "/LJUD/") + folder;
        // A file not yet written has no recordings, and none are left behind.
        QCOMPARE(QDir(dir).entryList(QDir::Files, QDir::Name), expected);

        double shortest = 99, longest = 0, lowestPeak = 0, highestPeak = -200, quietest = 0, loudest = -200;
        for (const QString &name : expected) {
            const WavFile w = WavFile::read(dir + QLatin1Char('/') + name);
            QVERIFY2(w.problem.isEmpty(), qPrintable(name + QLatin1String(": ") + w.problem));
            QVERIFY2(w.format == 1 && w.bits == 16 && w.channels == 1 && w.sampleRate == 22050,
                     qPrintable(QStringLiteral("%1: format %2, %3 bits, %4 channels, %5 Hz")
                                    .arg(name).arg(w.format).arg(w.bits).arg(w.channels).arg(w.sampleRate)));
            QVERIFY2(w.seconds >= 0.3 && w.seconds <= limit, qPrintable(QStringLiteral("%1: %2 s").arg(name).arg(w.seconds)));
            // Normalised, and not a recording of silence.
            QVERIFY2(w.peakDb > -2 && w.rmsDb > -30, qPrintable(QStringLiteral("%1: peak %2 dB, RMS %3 dB").arg(name).arg(w.peakDb).arg(w.rmsDb)));
            shortest = std::min(shortest, w.seconds);
            longest = std::max(longest, w.seconds);
            lowestPeak = std::min(lowestPeak, w.peakDb);
            highestPeak = std::max(highestPeak, w.peakDb);
            quietest = std::min(quietest, w.rmsDb);
            loudest = std::max(loudest, w.rmsDb);
        }
        if (!expected.isEmpty())
            qInfo("%s: %d recordings, %.2f-%.2f s, peak %.1f to %.1f dBFS, RMS %.1f to %.1f dBFS", qPrintable(folder),
                  int(expected.size()), shortest, longest, lowestPeak, highestPeak, quietest, loudest);
    }
};

QTEST_MAIN(TestSpokenItems)
#include "tst_spokenitems.moc"
