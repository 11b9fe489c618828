// The shared result file of a large school, 1,000 pupils (336 KB):
//   bench_diagnosis            (QtTest's own timing; -iterations N for more)
// Reading it and finding a pupil is what the diagnosis window does when a
// pupil picks a name; a save (lock, re-read, replace in one rename, with the
// data flushed to disk) follows every test a pupil takes.
#include "core/ProgramState.h"
#include "diagnosis/PupilRecordFile.h"
#include "diagnosis/ResultFile.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace diagnosis;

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
        s.DiagnosisFolder = dir.path();
    }

    // The last pupil of the file, found in another case than stored.
    void readAndFindAmong1000()
    {
        QString password;
        QBENCHMARK {
            password = LoadPupil(s, QStringLiteral("ELEV 1000 ÅKESSON"));
        }
        QCOMPARE(password, QStringLiteral("pw1000"));
        QCOMPARE(s.CurrentPupil.score[1], 1001 % 21);
    }

    // A pupil in the middle of the file saved with a new result.
    void saveOneAmong1000()
    {
        ResultFile file(dir.path());
        PupilRecord p = pupil(500);
        int score = 0;
        QBENCHMARK {
            p.score[1] = ++score % 21;
            const QString why = file.save(p);
            if (!why.isEmpty())
                QFAIL(qPrintable(why));
        }
        QCOMPARE(int(file.read().records.size()), 1000);
    }
};

QTEST_GUILESS_MAIN(BenchDiagnosis)
#include "bench_diagnosis.moc"
