// The shared result file of a large school, 1,000 pupils (336 KB):
//   bench_diagnosis
// Reading it and finding a pupil is what the diagnosis window does when a
// pupil picks a name; a save (lock, re-read, replace in one rename, with the
// data flushed to disk) follows every test a pupil takes.
#include "core/ProgramState.h"
#include "diagnosis/PupilRecordFile.h"
#include "diagnosis/ResultFile.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <ctime>
#include <vector>

using namespace diagnosis;

// Processor time this thread has used, in ms.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

class BenchDiagnosis : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    ProgramState s;

    static PupilRecord pupil(int i)
    {
        PupilRecord p;
        p.name = QStringLiteral("Elev %1 Åkesson").arg(i, 4, 10, QLatin1Char('0'));
        p.password = QStringLiteral("pw%1").arg(i);
        for (int slot = 1; slot <= kSlots; ++slot) {
            p.score[slot] = (i + slot) % 21;
            p.state[slot] = static_cast<std::uint8_t>((i * slot) % 4);
            p.setMoment(slot, QDateTime(QDate(2026, 1 + slot % 12, 1 + i % 28), QTime(i % 24, slot)));
        }
        return p;
    }

private slots:
    void initTestCase()
    {
        QByteArray bytes;
        for (int i = 1; i <= 1000; ++i)
            bytes += recordBytes(pupil(i));
        QFile f(dir.path() + QStringLiteral("/RDIAG.DIA"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        s.diagnosisFolder = dir.path();
    }

    // The last pupil of the file, found in another case than stored.
    void readAndFindAmong1000()
    {
        QString password;
        QBENCHMARK {
            password = loadPupil(s, QStringLiteral("ELEV 1000 ÅKESSON"));
        }
        QCOMPARE(password, QStringLiteral("pw1000"));
        QCOMPARE(s.currentPupil.score[1], 1001 % 21);
    }

    // A pupil in the middle of the file saved with a new result. Pupils' saves come
    // seconds apart, and a process saving again within milliseconds first lets other
    // computers in, so each save is timed alone after a rest; the median is reported.
    void saveOneAmong1000()
    {
        ResultFile file(dir.path());
        PupilRecord p = pupil(500);
        std::vector<double> took, busy; // ms on the clock, ms of this process's own work
        for (int i = 0; i < 100; ++i) {
            QThread::msleep(30);
            p.score[1] = i % 21;
            QElapsedTimer timer;
            timer.start();
            const double cpuBefore = cpuMs();
            const QString why = file.save(p);
            busy.push_back(cpuMs() - cpuBefore);
            took.push_back(double(timer.nsecsElapsed()) / 1e6);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        std::sort(took.begin(), took.end());
        std::sort(busy.begin(), busy.end());
        QTest::setBenchmarkResult(took[took.size() / 2], QTest::WalltimeMilliseconds);
        // The rest is waiting for the disk (three flushes) and, on a busy machine, for a processor.
        qInfo("save: median %.2f ms, slowest %.2f ms of %d; of the median save %.2f ms of work", took[took.size() / 2],
              took.back(), int(took.size()), busy[busy.size() / 2]);
        QCOMPARE(int(file.read().records.size()), 1000);
    }
};

QTEST_GUILESS_MAIN(BenchDiagnosis)
#include "bench_diagnosis.moc"
