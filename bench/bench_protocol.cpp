// The diagnosis windows with 1,000 pupils in the result file, on a 1024x768
// screen:
//   bench_protocol          (QtTest's own timing; -iterations N for more)
// the diagnosis window with its list of names, and a pupil's protocol shown
// from the name (the record read from the file, the grid filled and painted).
#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "diagnosis/PupilRecordFile.h"
#include "diagnosis/ResultFile.h"
#include "diagnosis/DiagnosisWindow.h"
#include "diagnosis/ProtocolWindow.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/Screen.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class BenchProtocol : public QObject
{
    Q_OBJECT
    QTemporaryDir folder;
    ProgramState s;
    platform::RecordedMessages quiet;

private slots:
    void initTestCase()
    {
        platform::setMessages(&quiet);
        platform::setScreenOverride({1024, 768});
        platform::setModalRunner([](QDialog *d) { d->show(); });
        s.diagnosisFolder = folder.path();
        QByteArray bytes;
        for (int i = 1; i <= 1000; ++i) {
            diagnosis::resetPupil(s);
            s.currentPupil.name = QStringLiteral("Elev %1").arg(i);
            s.currentPupil.score[i % 20 + 1] = i % 21;
            bytes += diagnosis::recordBytes(s.currentPupil);
        }
        QFile f(folder.path() + QStringLiteral("/RDIAG.DIA"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }

    // The "Diagnos" button to the list of 1,000 names on screen.
    void diagnosisWindow()
    {
        QBENCHMARK {
            diagnosis::DiagnosisWindow window(s, {});
            window.show();
            window.repaint();
        }
    }

    // A name from the list to its protocol on screen: the record found in
    // the file, the grid filled, painted.
    void protocolOfAPupil()
    {
        QBENCHMARK {
            diagnosis::loadPupil(s, QStringLiteral("Elev 999"));
            diagnosis::ProtocolWindow protocol(s, {});
            protocol.show();
            protocol.repaint();
        }
        QCOMPARE(s.currentPupil.name, QStringLiteral("Elev 999"));
    }
};

QTEST_MAIN(BenchProtocol)
#include "bench_protocol.moc"
