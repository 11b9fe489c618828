// The fill-in form's speed on a 1024x768 screen, with the built material:
//   bench_engine            (QtTest's own timing; -iterations N for more)
// leaf to first item painted, Enter to next item painted, a worksheet of 100
// items printed to PDF.
#include "app/Configuration.h"
#include "core/ProgramState.h"
#include "app/Startup.h"
#include "app/TBrolm.h"
#include "engines/TSkrivinf.h"
#include "platform/Messages.h"
#include "platform/Printing.h"
#include "platform/Screen.h"
#include "services/DataFiles.h"
#include "worksheets/TUtskrift.h"
#include "worksheets/WorksheetItems.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

class BenchEngine : public QObject
{
    Q_OBJECT
    std::unique_ptr<ProgramState> s;
    std::unique_ptr<TBrolm> main;
    platform::RecordedMessages quiet;

private slots:
    void initTestCase()
    {
        platform::setMessages(&quiet);
        platform::setScreenOverride({1024, 768});
        s = std::make_unique<ProgramState>();
        QVERIFY(app::initialiseProgramState(*s, config::IniFile::load(QStringLiteral(VISTRA_BIN_DIR "/Brlconf.Ini"))));
        main = std::make_unique<TBrolm>(*s);
        s->CurrentDataFile = QStringLiteral("BRL31021.DAT");
        QVERIFY(services::Kolla(*s, s->CurrentDataFile));
    }

    // From the leaf's Kolla to the first item on screen.
    void leafToFirstItem()
    {
        QBENCHMARK {
            services::Kolla(*s, s->CurrentDataFile);
            engines::TSkrivinf form(*s);
            form.show();
            form.repaint();
        }
    }

    // Enter on an answer to the next item on screen.
    void enterToNextItem()
    {
        engines::TSkrivinf form(*s);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *edit = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        QBENCHMARK {
            if (s->QuestionNumber > s->SeriesLength)
                form.series().continueSeries();
            edit->setText(form.series().item().answers[0]);
            QTest::keyClick(edit, Qt::Key_Return);
            form.repaint();
        }
    }

    // A worksheet of 100 items, printed to PDF without a dialog.
    void worksheetOf100ToPdf()
    {
        QTemporaryDir dir;
        platform::PdfPrinting pdf(dir.path());
        platform::Printing *previous = platform::setPrinting(&pdf);
        s->Worksheet.clearSheet();
        worksheets::writeExerciseHeader(s->Worksheet, QStringLiteral("Med eller utan artikel?"), QStringLiteral("Fill in a, an or the."));
        for (int i = 0; i < 100; ++i) {
            const QString prefix = worksheets::beginItem(s->Worksheet);
            worksheets::addLines(s->Worksheet, prefix + QStringLiteral("It is  _____ apple."), prefix + QStringLiteral("It is <an> apple."));
        }
        TUtskrift &printer = TUtskrift::create(*s);
        QBENCHMARK {
            pdf.dialogAnswers.push_back(true);
            printer.SkrivutFraga();
        }
        platform::setPrinting(previous);
    }
};

QTEST_MAIN(BenchEngine)
#include "bench_engine.moc"
