#include "PdfReading.h"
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
                QVERIFY(job.printer()->newPage());
            job.painter().drawText(200, 400, text + QStringLiteral(" %1").arg(i));
        }
    }

private slots:
    void init() { QVERIFY(pdf::toolsAvailable()); }
    void cleanup() { platform::setPrinting(nullptr); }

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
        platform::setPrinting(&pdfs);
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
        platform::setPrinting(&pdfs);
        platform::PrintJob job;
        QVERIFY(job.isActive());
        const QPrinter *p = job.printer();
        QCOMPARE(qRound(p->width() * 25.4 / p->logicalDpiX()), 210);
        QCOMPARE(qRound(p->height() * 25.4 / p->logicalDpiY()), 297);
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
        platform::usePdfPrinting(folder);
        QVERIFY(QDir(folder).exists());
        QVERIFY(platform::printing().choosePrinter(nullptr));
        printText(QStringLiteral("Hello"));
        QVERIFY(QFile::exists(folder + QStringLiteral("/vistra-001.pdf")));
    }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
