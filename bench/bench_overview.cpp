// The teacher's class overview over a school of 1,000 pupils:
//   QT_QPA_PLATFORM=offscreen bench_overview
// Opening it (reading the file, the table, the summary and the chart), sorting
// and filtering the table, the CSV export and the printout to PDF.
#include "diagnosis/ClassOverview.h"
#include "diagnosis/ClassOverviewModel.h"
#include "diagnosis/ClassOverviewPrintout.h"
#include "diagnosis/ClassOverviewWindow.h"
#include "diagnosis/PupilRecordFile.h"
#include "platform/Messages.h"
#include "platform/Printing.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace diagnosis;

// The result file of 1,000 pupils is written once into the temporary folder; each slot opens its
// own ClassOverviewWindow on that folder.
class BenchOverview : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    platform::RecordedMessages messages;

    // The same k always gives the same pupil: the name is class, letter, first name and k, e.g. k
    // 150 gives 7 + 1, letter 'A' + 5 % 4 = 'B', first[10], so "8B Alice 150".
    static PupilRecord pupil(int k)
    {
        static const char *first[] = {"Alva", "Elias", "Maja", "Noah", "Ebba", "Hugo", "Wilma", "Liam", "Saga", "Oscar",
                                      "Alice", "Lucas", "Ella", "William", "Astrid", "Adam", "Vera", "Ali", "Selma", "Åke"};
        PupilRecord p;
        p.name = QStringLiteral("%1%2 %3 %4").arg(7 + k / 112).arg(QChar(u'A' + k / 28 % 4)).arg(QString::fromUtf8(first[k % 20])).arg(k);
        // k is spread into a seed that the per-slot step below moves on, so each slot draws
        // differently.
        std::uint32_t x = std::uint32_t(k) * 2654435761u + 1u;
        for (int slot = 1; slot <= kSlots; ++slot) {
            x = x * 1103515245u + 12345u;
            // A slot is left empty when the drawn value is below 10 + 3 × slot out of 100, so
            // about 13 in 100 pupils lack slot 1 and more lack later ones.
            if ((x >> 8) % 100 < std::uint32_t(10 + slot * 3))
                continue;
            p.score[slot] = 1 + int((x >> 16) % 20);
            // The score lies between 1 and 20, and it decides the state: at or above kPassMark a
            // test, below it practice.
            p.state[slot] = p.score[slot] >= kPassMark ? Test : Practise;
            p.setMoment(slot, QDateTime(QDate(2026, 9, 1 + int(x >> 20) % 28), QTime(9, slot)));
        }
        return p;
    }

private slots:
    void initTestCase()
    {
        platform::setMessages(&messages);
        platform::setScreenOverride(QSize(1024, 768));
        QByteArray bytes;
        for (int k = 0; k < 1000; ++k)
            bytes += recordBytes(pupil(k));
        QFile f(dir.path() + QStringLiteral("/RDIAG.DIA"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Reading the file, the table's model, the summary and the chart: the window made.
    void openWindow()
    {
        // The window is built and torn down in each iteration, with the row count checked every
        // time.
        QBENCHMARK {
            ClassOverviewWindow w(dir.path());
            QCOMPARE(w.model()->rowCount(), 1000);
        }
    }

    // The same, shown and painted once on a 1024 × 768 screen.
    void openAndPaint()
    {
        QBENCHMARK {
            ClassOverviewWindow w(dir.path());
            w.resize(1024, 768);
            w.grab();
        }
    }

    void sortByATest()
    {
        ClassOverviewWindow w(dir.path());
        int column = 1;
        QBENCHMARK {
            w.filter()->sort(column, column % 2 ? Qt::AscendingOrder : Qt::DescendingOrder);
            column = column % kSlots + 1;
        }
    }

    void sortByName()
    {
        ClassOverviewWindow w(dir.path());
        bool up = true;
        // The direction alternates, so each sort reverses the one before.
        QBENCHMARK {
            w.filter()->sort(kNameColumn, up ? Qt::AscendingOrder : Qt::DescendingOrder);
            up = !up;
        }
    }

    // Typing in the name box: the table filtered, the summary and the chart counted again.
    void filterByName()
    {
        ClassOverviewWindow w(dir.path());
        auto *box = w.findChild<QLineEdit *>(QStringLiteral("NameFilter"));
        bool on = true;
        QBENCHMARK {
            box->setText(on ? QStringLiteral("8B") : QString());
            on = !on;
        }
    }

    void csv()
    {
        ClassOverviewWindow w(dir.path());
        // The rows are taken once outside the loop, so only the CSV's making is timed.
        const std::vector<const OverviewRow *> rows = w.filter()->shownRows();
        QByteArray bytes;
        QBENCHMARK {
            bytes = classOverviewCsv(rows);
        }
        QVERIFY(bytes.size() > 100000);
    }

    void pdf()
    {
        ClassOverviewWindow w(dir.path());
        QTemporaryDir out;
        platform::PdfPrinting printing(out.path());
        // PDF output goes into the temporary folder, and the printing it replaces is restored at
        // the end.
        platform::Printing *before = platform::setPrinting(&printing);
        OverviewPrintout what;
        what.source = w.resultPath();
        what.printed = QDateTime::currentDateTime();
        what.rows = w.filter()->shownRows();
        QBENCHMARK {
            QVERIFY(printClassOverview(nullptr, what));
        }
        platform::setPrinting(before);
    }
};

QTEST_MAIN(BenchOverview)
#include "bench_overview.moc"
