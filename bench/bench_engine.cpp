// The fill-in form's speed on a 1024x768 screen, with the built material:
//   bench_engine            (QtTest's own timing; -iterations N for more)
// leaf to first item painted, Enter (or a click) to next item painted
// (fill-in, word form, comparison, clock, click the word, multiple choice), a
// worksheet of 100 items printed to PDF.
#include "app/Configuration.h"
#include "core/ProgramState.h"
#include "app/Startup.h"
#include "app/MainForm.h"
#include "engines/MultipleChoiceForm.h"
#include "engines/ClockForm.h"
#include "engines/ClickWordForm.h"
#include "engines/WordFormForm.h"
#include "engines/FillInForm.h"
#include "engines/ComparisonForm.h"
#include "platform/Messages.h"
#include "platform/Printing.h"
#include "platform/Screen.h"
#include "services/DataFiles.h"
#include "worksheets/WorksheetQueueWindow.h"
#include "worksheets/WorksheetItems.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

// Every slot shares the state and main form built once in initTestCase, so the typed slots set
// currentDataFile back to the fill-in file BRL31021.DAT and check it again at their end, leaving
// leafToFirstItem and enterToNextItem on the file they expect.
class BenchEngine : public QObject
{
    Q_OBJECT
    std::unique_ptr<ProgramState> s;
    std::unique_ptr<MainForm> main;
    // Handed to the platform by address in initTestCase, so it must live as long as the benchmark
    // object; messages are recorded into it instead of being shown.
    platform::RecordedMessages quiet;

private slots:
    // Messages and screen size are set before anything is built, the state is initialised from
    // Brlconf.Ini in the build's bin folder, and only then is the main form made over it.
    void initTestCase()
    {
        platform::setMessages(&quiet);
        // Forms lay themselves out for this size, so every timing is taken on the same 1024x768
        // screen.
        platform::setScreenOverride({1024, 768});
        s = std::make_unique<ProgramState>();
        QVERIFY(app::initialiseProgramState(*s, config::IniFile::load(QStringLiteral(VISTRA_BIN_DIR "/Brlconf.Ini"))));
        main = std::make_unique<MainForm>(*s);
        s->currentDataFile = QStringLiteral("BRL31021.DAT");
        // Loads the fill-in file once here so the first slot starts on checked material.
        QVERIFY(services::checkDataFile(*s, s->currentDataFile));
    }

    // From the leaf's checkDataFile to the first item on screen.
    void leafToFirstItem()
    {
        // The data file's check is inside the loop, so it counts in each time, and the form is
        // destroyed at the end of every iteration; repaint paints at once instead of waiting for
        // the event loop.
        QBENCHMARK {
            services::checkDataFile(*s, s->currentDataFile);
            engines::FillInForm form(*s);
            form.show();
            form.repaint();
        }
    }

    // The same for the word-form, comparison and clock forms.
    void typedLeafToFirstItem_data()
    {
        // typedLeafToFirstItem picks the form class by comparing these file names, so a new row
        // needs a matching branch there; any file it does not name falls through to ClockForm.
        QTest::addColumn<QString>("file");
        QTest::newRow("WordFormForm") << QStringLiteral("BRL31052.DAT");
        QTest::newRow("ComparisonForm") << QStringLiteral("BRL32012.DAT");
        QTest::newRow("ClockForm") << QStringLiteral("BRL33021.DAT");
        QTest::newRow("ClickWordForm") << QStringLiteral("BRL24011.DAT");
        QTest::newRow("MultipleChoiceForm") << QStringLiteral("BRL37011.DAT");
    }
    void typedLeafToFirstItem()
    {
        QFETCH(QString, file);
        s->currentDataFile = file;
        // Checked once outside the loop: material that is not in the build skips the row instead
        // of failing it.
        if (!services::checkDataFile(*s, s->currentDataFile))
            QSKIP("the file is not built");
        QBENCHMARK {
            services::checkDataFile(*s, s->currentDataFile);
            std::unique_ptr<QWidget> form;
            if (file == QLatin1String("BRL31052.DAT"))
                form = std::make_unique<engines::WordFormForm>(*s);
            else if (file == QLatin1String("BRL32012.DAT"))
                form = std::make_unique<engines::ComparisonForm>(*s);
            else if (file == QLatin1String("BRL24011.DAT"))
                form = std::make_unique<engines::ClickWordForm>(*s);
            else if (file == QLatin1String("BRL37011.DAT"))
                form = std::make_unique<engines::MultipleChoiceForm>(*s);
            else
                form = std::make_unique<engines::ClockForm>(*s);
            form->show();
            form->repaint();
        }
        // Back to the fill-in file for the slots that follow.
        s->currentDataFile = QStringLiteral("BRL31021.DAT");
        services::checkDataFile(*s, s->currentDataFile);
    }

    // Enter on a right answer to the next item on screen, in the typed forms.
    void typedEnterToNextItem_data() { typedLeafToFirstItem_data(); }
    // Each branch makes its form once and waits until it is exposed, so key and mouse events reach
    // a shown window; only one right answer and the repaint are timed.
    void typedEnterToNextItem()
    {
        QFETCH(QString, file);
        s->currentDataFile = file;
        if (!services::checkDataFile(*s, s->currentDataFile))
            QSKIP("the file is not built");
        // The right option is typed as its digit: the expected word third in options gives index
        // 2, so the key '3'.
        if (file == QLatin1String("BRL24011.DAT")) {
            engines::ClickWordForm form(*s);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            // When questionNumber passes seriesLength the series is over, so continueSeries starts
            // another before the item is read; the same guard stands in every loop below.
            QBENCHMARK {
                if (s->questionNumber > s->seriesLength)
                    form.series().continueSeries();
                const engines::ClickItem &item = form.series().item();
                QTest::keyClick(&form, char('0' + item.options.indexOf(item.expected) + 1));
                form.repaint();
            }
        } else if (file == QLatin1String("BRL37011.DAT")) {
            engines::MultipleChoiceForm form(*s);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            // The gap is the sentence's second marked part; its place in the offered set plus one
            // gives option, and Panel(option + 1) is clicked, e.g. the gap third in the set gives
            // option 3 and Panel4.
            QBENCHMARK {
                if (s->questionNumber > s->seriesLength)
                    form.series().continueSeries();
                const QString gap = services::markedParts(form.series().sentence())[1];
                const int option = int(engines::offeredSet(form.series().words(), gap).indexOf(gap)) + 1;
                QTest::mouseClick(form.findChild<QWidget *>(QStringLiteral("Panel%1").arg(option + 1)), Qt::LeftButton);
                form.repaint();
            }
        } else if (file == QLatin1String("BRL31052.DAT")) {
            engines::WordFormForm form(*s);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            auto *edit = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
            QBENCHMARK {
                if (s->questionNumber > s->seriesLength)
                    form.series().continueSeries();
                edit->setText(form.series().item().answer);
                QTest::keyClick(edit, Qt::Key_Return);
                form.repaint();
            }
        } else if (file == QLatin1String("BRL32012.DAT")) {
            engines::ComparisonForm form(*s);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            // Both edits are filled from the item's answers, Enter pressed on the first and then
            // on the second.
            auto *e1 = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
            auto *e2 = form.findChild<QLineEdit *>(QStringLiteral("Edit2"));
            QBENCHMARK {
                if (s->questionNumber > s->seriesLength)
                    form.series().continueSeries();
                e1->setText(form.series().item().answers[0]);
                QTest::keyClick(e1, Qt::Key_Return);
                e2->setText(form.series().item().answers[1]);
                QTest::keyClick(e2, Qt::Key_Return);
                form.repaint();
            }
        } else {
            engines::ClockForm form(*s);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            auto *edit = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
            QBENCHMARK {
                if (s->questionNumber > s->seriesLength)
                    form.series().continueSeries();
                edit->setText(form.series().answer());
                QTest::keyClick(edit, Qt::Key_Return);
                form.repaint();
            }
        }
        // The fill-in file is restored, as in typedLeafToFirstItem.
        s->currentDataFile = QStringLiteral("BRL31021.DAT");
        services::checkDataFile(*s, s->currentDataFile);
    }

    // Enter on an answer to the next item on screen.
    void enterToNextItem()
    {
        // Runs on whatever file is current, which is the fill-in file after initTestCase and the
        // typed slots.
        engines::FillInForm form(*s);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *edit = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        QBENCHMARK {
            if (s->questionNumber > s->seriesLength)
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
        // The PDF printing writes into the temporary folder; the printing it replaces is kept and
        // put back at the end.
        platform::Printing *previous = platform::setPrinting(&pdf);
        s->worksheet.clearSheet();
        // The sheet is cleared first so only this header and the 100 items below are printed.
        worksheets::writeExerciseHeader(s->worksheet, QStringLiteral("Med eller utan artikel?"), QStringLiteral("Fill in a, an or the."));
        for (int i = 0; i < 100; ++i) {
            const QString prefix = worksheets::beginItem(s->worksheet);
            // Each item adds the gapped line and the line with the answer marked, both under the
            // prefix beginItem returned.
            worksheets::addLines(s->worksheet, prefix + QStringLiteral("It is  _____ apple."), prefix + QStringLiteral("It is <an> apple."));
        }
        WorksheetQueueWindow &printer = WorksheetQueueWindow::create(*s);
        // One answer is queued before each print, so askAndPrint finds a yes for its question in
        // every iteration and no dialog waits.
        QBENCHMARK {
            pdf.dialogAnswers.push_back(true);
            printer.askAndPrint();
        }
        platform::setPrinting(previous);
    }
};

// A full application, since widgets are made and painted.
QTEST_MAIN(BenchEngine)
#include "bench_engine.moc"
