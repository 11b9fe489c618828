// Lines of text on A4 (the crazy text, the stories, the horoscope): across
// the page breaks every line is printed once, in order, and every page keeps
// its bottom margin free, whatever the title's size.
#include "PdfReading.h"
#include "TestSupport.h"
#include "platform/Printing.h"
#include "platform/TextPrintout.h"

#include <QtTest>

class TestTextPrintout : public QObject, public TestFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(pdf::toolsAvailable()); }
    void init() { freshFixture(); }

    void everyLineOnceAboveTheBottomMargin_data()
    {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<bool>("title");
        QTest::addColumn<int>("titlePoints");
        QTest::addColumn<int>("points");
        QTest::newRow("plain lines") << 150 << false << 0 << 12;
        QTest::newRow("a title of the lines' size") << 150 << true << 0 << 12;
        QTest::newRow("a large title (the story)") << 150 << true << 18 << 12;
        QTest::newRow("a larger title (the horoscope)") << 150 << true << 20 << 12;
        QTest::newRow("large lines") << 80 << true << 28 << 16;
    }
    void everyLineOnceAboveTheBottomMargin()
    {
        QFETCH(int, lineCount);
        QFETCH(bool, title);
        QFETCH(int, titlePoints);
        QFETCH(int, points);
        platform::PdfPrinting *pdfs = printToPdf();
        QStringList lines;
        for (int i = 1; i <= lineCount; ++i)
            lines << QStringLiteral("Line%1 of the text").arg(i, 3, 10, QLatin1Char('0'));
        platform::TextPrintLayout layout;
        layout.firstLineIsTitle = title;
        layout.titlePoints = titlePoints;
        layout.points = points;
        QVERIFY(platform::printTextLines(nullptr, lines, layout));
        QCOMPARE(pdfs->files().size(), 1);
        const QString file = pdfs->files().first();
        QStringList printed;
        for (const QStringList &page : pdf::pages(file))
            printed += page;
        QCOMPARE(printed, lines);
        // The foot of every page stays free: no word reaches into the bottom margin.
        const double bottom = (297 - layout.bottomMm) * 72.0 / 25.4;
        int pages = 0;
        for (const pdf::Word &w : pdf::words(file)) {
            pages = std::max(pages, w.page);
            QVERIFY2(w.yMax <= bottom, qPrintable(QStringLiteral("%1 on page %2 reaches %3 pt, the margin starts at %4 pt")
                                                       .arg(w.text).arg(w.page).arg(w.yMax).arg(bottom)));
        }
        QVERIFY(pages >= 2);
    }
};

QTEST_MAIN(TestTextPrintout)
#include "tst_textprintout.moc"
