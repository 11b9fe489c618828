#include "PdfReading.h"
#include "TestSupport.h"
#include "platform/Printing.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

class TestPrinting : public QObject
{
    Q_OBJECT

    static void printText(const QString &text, int pages = 1)
    {
        platform::PrintJob job;
        QVERIFY(job.isActive());
        for (int i = 1; i <= pages; ++i) {
            if (i > 1)
                QVERIFY(job.newPage());
            job.painter().drawText(200, 400, text + QStringLiteral(" %1").arg(i));
        }
    }

private slots:
    void init() { QVERIFY(pdf::toolsAvailable()); }

    void everyJobIsANewFileNeverOverAnOldOne()
    {
        QTemporaryDir dir;
        // Files of an earlier run stay as they are.
        for (const char *old : {"vistra-001.pdf", "vistra-003.pdf"}) {
            QFile f(dir.filePath(QString::fromLatin1(old)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        platform::PdfPrinting pdfs(dir.path());
        const PrintingStandIn toPdf(&pdfs);
        printText(QStringLiteral("First job"));
        printText(QStringLiteral("Second job"), 2);

        QCOMPARE(pdfs.files(), (QStringList{dir.filePath(QStringLiteral("vistra-002.pdf")),
                                            dir.filePath(QStringLiteral("vistra-004.pdf"))}));
        QCOMPARE(pdf::pageCount(pdfs.files()[0]), 1);
        QCOMPARE(pdf::pageCount(pdfs.files()[1]), 2);
        QCOMPARE(pdf::textLines(pdfs.files()[0]), QStringList{QStringLiteral("First job 1")});
        QCOMPARE(pdf::textLines(pdfs.files()[1]), (QStringList{QStringLiteral("Second job 1"), QStringLiteral("Second job 2")}));
        QFile old(dir.filePath(QStringLiteral("vistra-001.pdf")));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    // Millimetres of the forms' layouts are millimetres on the paper.
    void pagesAreA4WithoutMargins()
    {
        QTemporaryDir dir;
        platform::PdfPrinting pdfs(dir.path());
        const PrintingStandIn toPdf(&pdfs);
        platform::PrintJob job;
        QVERIFY(job.isActive());
        const QPrinter *p = job.printer();
        QCOMPARE(qRound(p->width() * 25.4 / p->logicalDpiX()), 210);
        QCOMPARE(qRound(p->height() * 25.4 / p->logicalDpiY()), 297);
    }

    // A print is told, never silent, when its file cannot be made or comes
    // out cut short; no empty or half file is left behind.
    void aFolderThatTakesNoFileIsTold()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("plain-file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString folder = dir.filePath(QStringLiteral("plain-file/pdf")); // under a file: never a folder
        MessageRecorder msgs;
        platform::PdfPrinting pdfs(folder);
        const PrintingStandIn toPdf(&pdfs);
        {
            platform::PrintJob job;
            QVERIFY(!job.isActive());
            QVERIFY(!job.end());
        }
        QCOMPARE(int(msgs.recorded.entries.size()), 1);
        QCOMPARE(msgs.recorded.entries[0].kind, platform::MessageKind::Error);
        QVERIFY(msgs.recorded.entries[0].text.startsWith(QStringLiteral("Det gick inte att skriva ut. ")));
        QVERIFY(msgs.recorded.entries[0].text.contains(QDir::toNativeSeparators(folder)));
        QVERIFY(pdfs.files().isEmpty());
    }

    void aFullDiskIsToldAndLeavesNoFile()
    {
        QTemporaryDir dir;
        MessageRecorder msgs;
        platform::PdfPrinting pdfs(dir.path());
        const PrintingStandIn toPdf(&pdfs);
        bool ended = true;
        {
            const FileSizeLimit full(2000);
            platform::PrintJob job;
            QVERIFY(job.isActive());
            for (int page = 1; page <= 3; ++page) {
                if (page > 1)
                    job.newPage();
                for (int line = 0; line < 40; ++line)
                    job.painter().drawText(200, 200 + line * 100, QStringLiteral("Page %1, line %2 of a long text").arg(page).arg(line));
            }
            ended = job.end();
        }
        QVERIFY(!ended);
        QCOMPARE(int(msgs.recorded.entries.size()), 1);
        QVERIFY(msgs.recorded.entries[0].text.contains(QStringLiteral("plats på disken")));
        QVERIFY(pdfs.files().isEmpty());
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    // Two programs printing into one folder: each claims its file as its
    // job begins, so neither writes over the other's pages, whatever the
    // order in which they start painting.
    void twoPrintersInOneFolderNeverShareAFile()
    {
        QTemporaryDir dir;
        platform::PdfPrinting first(dir.path());
        platform::PdfPrinting second(dir.path());
        QString problem;
        QPrinter *a = first.beginJob(problem);
        QPrinter *b = second.beginJob(problem);
        QVERIFY(a && b);
        QVERIFY(a->outputFileName() != b->outputFileName());
        for (auto [printer, text] : {std::pair{b, "Job B"}, std::pair{a, "Job A"}}) {
            QPainter p(printer);
            p.drawText(200, 400, QString::fromLatin1(text));
        }
        QCOMPARE(second.endJob(b, true), QString());
        QCOMPARE(first.endJob(a, true), QString());
        QCOMPARE(pdf::textLines(first.files().value(0)), QStringList{QStringLiteral("Job A")});
        QCOMPARE(pdf::textLines(second.files().value(0)), QStringList{QStringLiteral("Job B")});
    }

    void aCompletePdfHasItsEndMarker_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("complete");
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("cut short") << QByteArray("%PDF-1.4\n1 0 obj\n<< /Type /Catalog") << false;
        QTest::newRow("whole") << QByteArray("%PDF-1.4\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n") << true;
    }
    void aCompletePdfHasItsEndMarker()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, complete);
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("x.pdf")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QCOMPARE(platform::isCompletePdf(f.fileName()), complete);
    }

    void dialogAnswersComeFromTheQueue()
    {
        QTemporaryDir dir;
        platform::PdfPrinting pdfs(dir.path());
        pdfs.dialogAnswers = {false, true};
        QVERIFY(!pdfs.choosePrinter(nullptr));
        QVERIFY(pdfs.choosePrinter(nullptr));
        QVERIFY(pdfs.choosePrinter(nullptr)); // an empty queue prints
        QCOMPARE(pdfs.dialogsShown, 3);
    }

    void usePdfPrintingMakesTheFolderAndPrintsThere()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("out/pdf"));
        const PrintingStandIn printerBefore(nullptr); // back afterwards
        platform::usePdfPrinting(folder);
        QVERIFY(QDir(folder).exists());
        QVERIFY(platform::printing().choosePrinter(nullptr));
        printText(QStringLiteral("Hello"));
        QVERIFY(QFile::exists(folder + QStringLiteral("/vistra-001.pdf")));
    }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
