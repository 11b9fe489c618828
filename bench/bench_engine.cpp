// The fill-in form's speed on a 1024x768 screen, with the built material:
//   bench_engine            (QtTest's own timing; -iterations N for more)
// leaf to first item painted, Enter (or a click) to next item painted
// (fill-in, word form, comparison, clock, click the word, multiple choice), a
// worksheet of 100 items printed to PDF.
#include "app/Configuration.h"
#include "core/ProgramState.h"
#include "app/Startup.h"
#include "app/TBrolm.h"
#include "engines/TFLERBAR.h"
#include "engines/TKlockan.h"
#include "engines/TPassAkt.h"
#include "engines/TSKRIV.h"
#include "engines/TSkrivinf.h"
#include "engines/Tskriv2.h"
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

    // The same for the word-form, comparison and clock forms.
    void typedLeafToFirstItem_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("TSKRIV") << QStringLiteral("BRL31052.DAT");
        QTest::newRow("Tskriv2") << QStringLiteral("BRL32012.DAT");
        QTest::newRow("TKlockan") << QStringLiteral("BRL33021.DAT");
        QTest::newRow("TPassAkt") << QStringLiteral("BRL24011.DAT");
        QTest::newRow("TFLERBAR") << QStringLiteral("BRL37011.DAT");
    }
    void typedLeafToFirstItem()
    {
        QFETCH(QString, file);
        s->CurrentDataFile = file;
        if (!services::Kolla(*s, s->CurrentDataFile))
            QSKIP("the file is not built");
        QBENCHMARK {
            services::Kolla(*s, s->CurrentDataFile);
            std::unique_ptr<QWidget> form;
            if (file == QLatin1String("BRL31052.DAT"))
                form = std::make_unique<engines::TSKRIV>(*s);
            else if (file == QLatin1String("BRL32012.DAT"))
                form = std::make_unique<engines::Tskriv2>(*s);
            else if (file == QLatin1String("BRL24011.DAT"))
                form = std::make_unique<engines::TPassAkt>(*s);
            else if (file == QLatin1String("BRL37011.DAT"))
                form = std::make_unique<engines::TFLERBAR>(*s);
            else
                form = std::make_unique<engines::TKlockan>(*s);
            form->show();
            form->repaint();
        }
        s->CurrentDataFile = QStringLiteral("BRL31021.DAT");
        services::Kolla(*s, s->CurrentDataFile);
    }

    // Enter on a right answer to the next item on screen, in the typed forms.
    void typedEnterToNextItem_data() { typedLeafToFirstItem_data(); }
    void typedEnterToNextItem()
    {
        QFETCH(QString, file);
        s->CurrentDataFile = file;
        if (!services::Kolla(*s, s->CurrentDataFile))
            QSKIP("the file is not built");
        if (file == QLatin1String("BRL24011.DAT")) {
            engines::TPassAkt form(*s);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QBENCHMARK {
                if (s->QuestionNumber > s->SeriesLength)
                    form.series().continueSeries();
                const engines::ClickItem &item = form.series().item();
                QTest::keyClick(&form, char('0' + item.options.indexOf(item.expected) + 1));
                form.repaint();
            }
        } else if (file == QLatin1String("BRL37011.DAT")) {
            engines::TFLERBAR form(*s);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QBENCHMARK {
                if (s->QuestionNumber > s->SeriesLength)
                    form.series().continueSeries();
                const QString gap = services::markedParts(form.series().sentence())[1];
                const int option = int(engines::offeredSet(form.series().words(), gap).indexOf(gap)) + 1;
                QTest::mouseClick(form.findChild<QWidget *>(QStringLiteral("Panel%1").arg(option + 1)), Qt::LeftButton);
                form.repaint();
            }
        } else if (file == QLatin1String("BRL31052.DAT")) {
            engines::TSKRIV form(*s);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            auto *edit = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
            QBENCHMARK {
                if (s->QuestionNumber > s->SeriesLength)
                    form.series().continueSeries();
                edit->setText(form.series().item().answer);
                QTest::keyClick(edit, Qt::Key_Return);
                form.repaint();
            }
        } else if (file == QLatin1String("BRL32012.DAT")) {
            engines::Tskriv2 form(*s);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            auto *e1 = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
            auto *e2 = form.findChild<QLineEdit *>(QStringLiteral("Edit2"));
            QBENCHMARK {
                if (s->QuestionNumber > s->SeriesLength)
                    form.series().continueSeries();
                e1->setText(form.series().item().answers[0]);
                QTest::keyClick(e1, Qt::Key_Return);
                e2->setText(form.series().item().answers[1]);
                QTest::keyClick(e2, Qt::Key_Return);
                form.repaint();
            }
        } else {
            engines::TKlockan form(*s);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            auto *edit = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
            QBENCHMARK {
                if (s->QuestionNumber > s->SeriesLength)
                    form.series().continueSeries();
                edit->setText(form.series().answer());
                QTest::keyClick(edit, Qt::Key_Return);
                form.repaint();
            }
        }
        s->CurrentDataFile = QStringLiteral("BRL31021.DAT");
        services::Kolla(*s, s->CurrentDataFile);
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
