// The worksheet printer: what lands on the printed pages, where the pages
// break, copies, and the Skrivarkö window.
#include "../platform/PdfReading.h"
#include "TestSupport.h"
#include "WorksheetFixture.h"
#include "platform/Printing.h"
#include "platform/Screen.h"
#include "worksheets/WorksheetQueueWindow.h"
#include "worksheets/WorksheetItems.h"
#include "worksheets/WorksheetText.h"

#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QPrinter>
#include <QtTest>
#include <memory>

using worksheets::LineKind;

namespace {

// PDF files whose dialog asked for a number of copies.
class CopiesPdfPrinting : public platform::PdfPrinting
{
public:
    using PdfPrinting::PdfPrinting;
    // Asks the base class for the printer, then sets the copy count on it as if the dialog had
    // asked for that many copies; when the base returns null, nothing is set and null is handed
    // back unchanged.
    QPrinter *beginJob(QString &problem) override
    {
        QPrinter *p = PdfPrinting::beginJob(problem);
        if (p)
            p->setCopyCount(copies);
        return p;
    }
    // Read at each beginJob call, so a test sets it before print(); init() makes a new object for
    // each test, so every test starts back at 1.
    int copies = 1;
};

} // namespace

// Each test starts from a fresh fixture and a PDF printer; the helpers fill s->worksheet with
// exercises, print it, and the tests then check both the PDF's text and the window's own record of
// the printed lines.
class TestWorksheetQueueWindow : public QObject, public TestFixture
{
    Q_OBJECT

    CopiesPdfPrinting *pdfs = nullptr;

    // Sets NewExercisePending before writeExerciseHeader writes the header and instruction; then
    // writes one item per entry of continuations, which goes with its item to writeItem. The
    // sentence index k % 5 restarts at 0 in each exercise, so a second exercise reuses the same
    // sentences in order.
    void exercise(const QString &title, const QString &instruction, const QList<int> &continuations)
    {
        s->worksheet.NewExercisePending = true;
        worksheets::writeExerciseHeader(s->worksheet, title, instruction);
        for (int k = 0; k < continuations.size(); ++k)
            fixture::writeItem(s->worksheet, fixture::sentences().at(k % 5), continuations.at(k));
    }

    // Builds a new window on the shared state for each print; both flags are set before
    // askAndPrint runs, and printedLines is kept in layout for the bold, size, page and position
    // checks.
    void print(bool withAnswers)
    {
        WorksheetQueueWindow printer(*s);
        s->worksheet.PrintWithAnswers = withAnswers;
        s->worksheet.SheetHeaderPending = true;
        printer.askAndPrint();
        layout = printer.printedLines();
    }

    // Text of every page printed; a print is one file with all its pages.
    QList<QStringList> pages() const
    {
        // Exactly one file counts; with none, as after a cancelled dialog, or with several, the
        // empty list makes every page-count comparison fail instead of reading the wrong file.
        if (pdfs->files().size() != 1)
            return {};
        return pdf::pages(pdfs->files().first());
    }

    QList<WorksheetQueueWindow::PrintedLine> layout;

private slots:
    // The PDF text reader and pdftoppm are needed by almost every test, so the suite stops here if
    // they are absent.
    void initTestCase() { QVERIFY(pdf::toolsAvailable()); }

    // Runs before each test function, so each test sees empty worksheet lists, no recorded
    // messages and no files from an earlier test.
    void init()
    {
        freshFixture();
        pdfs = printToPdf<CopiesPdfPrinting>();
    }

    // The expected title and first item for each row: blanks on the question sheet, the answer in
    // angle brackets on the key.
    void questionSheetAndAnswerKey_data()
    {
        QTest::addColumn<bool>("withAnswers");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("item");
        QTest::newRow("question sheet") << false << QStringLiteral("Arbetsblad från Vistra.")
                                        << QStringLiteral("1. She _____ two brothers and a sister.");
        QTest::newRow("answer key") << true << QStringLiteral("Arbetsblad från Vistra. Facit.")
                                    << QStringLiteral("1. She <has> two brothers and a sister.");
    }
    void questionSheetAndAnswerKey()
    {
        QFETCH(bool, withAnswers);
        QFETCH(QString, title);
        QFETCH(QString, item);
        // Six items in all; item 6 is the third item of the second exercise, so k = 2 picks the
        // same sentence index as item 3, the grandparents sentence checked below.
        exercise(QStringLiteral("Verb Present"), QStringLiteral("Fill in the verb."), {0, 0, 0});
        exercise(QStringLiteral("Nouns Plural"), QStringLiteral("Write the plural."), {0, 0, 0});
        print(withAnswers);
        const QList<QStringList> p = pages();
        QCOMPARE(p.size(), 1);
        const QStringList &text = p.first();
        QVERIFY2(text.contains(title), qPrintable(text.join(u'|')));
        // sheetTitle(!withAnswers) is the other sheet's title, which must not appear.
        QVERIFY(!text.contains(worksheets::sheetTitle(!withAnswers)));
        QVERIFY(text.contains(worksheets::sheetCredit()));
        // The page number, printed alone at the top of page one.
        QVERIFY(text.contains(QStringLiteral("1")));
        QVERIFY(text.contains(item));
        QVERIFY(text.contains(QStringLiteral("2. Nouns Plural")));
        QVERIFY(text.contains(QStringLiteral("6. My grandparents ") + (withAnswers ? QStringLiteral("<live>") : QStringLiteral("_____"))
                              + QStringLiteral(" in a small village near York.")));
        // Headers bold at 16 points, their instructions bold at 14, items plain.
        QCOMPARE(layout.size(), 10);
        // Five lines per exercise, header, instruction and three items, make ten; the sheet title
        // and credit are not among printedLines, so index 5 is the second header.
        QVERIFY(layout[0].bold && layout[0].points == 16);
        QVERIFY(layout[1].bold && layout[1].points == 14);
        QVERIFY(!layout[2].bold && layout[2].points == 14);
        QVERIFY(layout[5].bold && layout[5].points == 16);
        // The last printed line is the last line of whichever list was chosen, so nothing was
        // dropped from the end.
        QCOMPARE(layout.last().text, (withAnswers ? s->worksheet.answers : s->worksheet.questions).last());
    }

    // The title stands clear of its frame on both sides, its final full stop
    // too: the page is drawn at 300 dots an inch and the white between the
    // title's outermost dark dots and the frame's inner lines is measured on
    // the title's rows.
    void theTitleStandsClearOfItsFrame_data()
    {
        QTest::addColumn<bool>("withAnswers");
        QTest::newRow("question sheet") << false;
        QTest::newRow("answer key") << true;
    }
    void theTitleStandsClearOfItsFrame()
    {
        QFETCH(bool, withAnswers);
        exercise(QStringLiteral("Verbs"), QStringLiteral("Fill in the verb."), {0});
        print(withAnswers);
        QCOMPARE(pdfs->files().size(), 1);
        const QString file = pdfs->files().first();
        // The title's first and last words, in points.
        const QString lastText = withAnswers ? QStringLiteral("Facit.") : QStringLiteral("Vistra.");
        // The isEmpty checks keep the first match on page one, the title, and ignore later words
        // with the same text.
        pdf::Word first, last;
        for (const pdf::Word &w : pdf::words(file)) {
            if (w.page == 1 && w.text == QStringLiteral("Arbetsblad") && first.text.isEmpty())
                first = w;
            if (w.page == 1 && w.text == lastText && last.text.isEmpty())
                last = w;
        }
        QCOMPARE(first.text, QStringLiteral("Arbetsblad"));
        QCOMPARE(last.text, lastText);
        // At 300 dots an inch a point is 300/72, about 4.17 dots, and the 2.5 mm limit is about
        // 29.5 dots.
        constexpr int dpi = 300;
        const QString stem = QDir(pdfs->folder()).filePath(QStringLiteral("title"));
        // Renders page one alone, in grey, at that resolution; -singlefile makes the output name
        // stem plus ".pgm" with no page suffix.
        QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
                                                              QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                              QStringLiteral("1"), QStringLiteral("-singlefile"), file, stem}),
                 0);
        const QImage page(stem + QStringLiteral(".pgm"));
        QVERIFY(!page.isNull());
        // Converts points to pixel columns and rows, for example 72 pt gives 300 px.
        const auto px = [](double pt) { return int(pt * dpi / 72.0); };
        // The rows of the title's letters, without the bounding box's edges.
        const int top = px(last.yMin) + 2;
        const int bottom = px(last.yMax) - 2;
        // Counts the pixels darker than mid grey in column x over the title's rows.
        const auto darkRows = [&](int x) {
            int n = 0;
            for (int y = top; y <= bottom; ++y)
                n += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
            return n;
        };
        // From inside a word outwards: the frame is the first column dark all
        // the way down; the title ends at the last dark column before it.
        const auto whiteToFrameMm = [&](int from, int step) {
            int lastInk = -1;
            for (int x = from; x >= 0 && x < page.width(); x += step) {
                const int n = darkRows(x);
                // A column dark on every row is a frame line. For example, ink last seen at column
                // 100 and the frame at column 131 leave 30 white columns, 30 × 25.4 / 300 = 2.54
                // mm; with no ink before the frame, or no frame at all, it returns -1, which fails
                // the checks below.
                if (n == bottom - top + 1)
                    return lastInk < 0 ? -1.0 : (std::abs(x - lastInk) - 1) * 25.4 / dpi;
                if (n > 0)
                    lastInk = x;
            }
            return -1.0;
        };
        // Walks left from the middle of the first word and right from the middle of the last, so
        // the whole title lies between the two walks.
        const double left = whiteToFrameMm(px((first.xMin + first.xMax) / 2), -1);
        const double right = whiteToFrameMm(px((last.xMin + last.xMax) / 2), 1);
        // Saves only the page's top left corner, where the title sits, and only when the
        // environment variable names a folder.
        if (qEnvironmentVariableIsSet("VISTRA_SCREENSHOT_DIR")) page.copy(0, 0, 1800, 400).save(QStringLiteral("%1/worksheet-title-%2.png").arg(qEnvironmentVariable("VISTRA_SCREENSHOT_DIR")).arg(withAnswers));
        QVERIFY2(left >= 2.5, qPrintable(QStringLiteral("%1 mm left of the title").arg(left)));
        QVERIFY2(right >= 2.5, qPrintable(QStringLiteral("%1 mm right of the title").arg(right)));
    }

    // Four exercises of twelve items make 48 items, enough for at least two pages per copy.
    void threeCopiesAreThreeSetsFromPageOne()
    {
        for (int e = 0; e < 4; ++e)
            exercise(QStringLiteral("Exercise %1").arg(e + 1), QStringLiteral("Fill in the verb."), QList<int>(12, 0));
        pdfs->copies = 3;
        print(false);
        const QList<QStringList> p = pages();
        // Three copies must come out as three equal sets, not as each page repeated three times.
        QVERIFY(p.size() % 3 == 0 && p.size() >= 6);
        const int perCopy = int(p.size()) / 3;
        for (int copy = 0; copy < 3; ++copy) {
            for (int page = 0; page < perCopy; ++page) {
                const QStringList &text = p.at(copy * perCopy + page);
                // The sheet title appears on the first page of each set and on no other page.
                QCOMPARE(text.contains(QStringLiteral("Arbetsblad från Vistra.")), page == 0);
                // The page number at the top right; from page 2 on the program's name at the left.
                const QString top = page == 0 ? QStringLiteral("1") : QStringLiteral("Vistra %1").arg(page + 1);
                // For example, the third page of any set starts with "Vistra 3": page numbers
                // restart in each set.
                QVERIFY2(text.first().simplified() == top, qPrintable(text.join(u'|')));
            }
            // Each set ends with the last item, so every copy is complete.
            QVERIFY(p.at(copy * perCopy + perCopy - 1).join(u' ').contains(QStringLiteral("48. ")));
        }
        // The number of copies stays what the teacher asked for.
        QCOMPARE(s->worksheet.SheetPageNumber, perCopy);
    }

    void cancelledDialogPrintsNothing()
    {
        exercise(QStringLiteral("Verbs"), QString(), {0, 1});
        const QStringList before = s->worksheet.questions;
        // The single false answer declines the dialog; the checks then show that one dialog was
        // shown and that no file, folder entry, list change or message followed.
        pdfs->dialogAnswers = {false};
        print(true);
        QCOMPARE(pdfs->dialogsShown, 1);
        QVERIFY(pdfs->files().isEmpty());
        QVERIFY(QDir(pdfs->folder()).entryList(QDir::Files).isEmpty());
        QCOMPARE(s->worksheet.questions, before);
        QVERIFY(msgs->recorded.entries.empty());
    }

    void emptyListsPrintNothing()
    {
        // With nothing queued no dialog opens; the teacher gets exactly one Information message
        // instead.
        print(false);
        QCOMPARE(pdfs->dialogsShown, 0);
        QVERIFY(QDir(pdfs->folder()).entryList(QDir::Files).isEmpty());
        QCOMPARE(msgs->recorded.entries.size(), std::size_t(1));
        QCOMPARE(msgs->recorded.entries.front().kind, platform::MessageKind::Information);
    }

    // Blocks of many sizes, so that items with and without further lines and
    // exercise headers all meet the bottom of a page somewhere.
    void blocksMoveToANewPageOnlyWhenTheyDoNotFit()
    {
        QList<int> more;
        // (k × 7) % 5 runs 0, 2, 4, 1, 3 and repeats, so items get every value from 0 to 4.
        for (int k = 0; k < 40; ++k)
            more << (k * 7) % 5;
        // Exercise e takes 5 + e entries starting at entry 3e; for example, e = 2 takes entries 6
        // to 12, seven items.
        for (int e = 0; e < 6; ++e)
            exercise(QStringLiteral("Exercise %1").arg(e + 1), QStringLiteral("Fill in the verb."), more.mid(e * 3, 5 + e));
        exercise(QStringLiteral("Long one"), QStringLiteral("Fill in."), more);
        for (int e = 0; e < 12; ++e)
            exercise(QStringLiteral("Short %1").arg(e + 1), QStringLiteral("Fill in."), {e % 3});
        print(false);
        const QStringList &lines = s->worksheet.questions;
        // One printed line per list line means indexes match, so lines.at(i) and layout[i]
        // describe the same line.
        QCOMPARE(layout.size(), lines.size()); // every line once, in order

        int movedItems = 0, keptItemsWithMore = 0, movedHeaders = 0;
        // The first and last lines are skipped, so the look-ahead below never runs past the end.
        for (int i = 1; i < lines.size() - 1; ++i) {
            const LineKind kind = worksheets::lineKind(lines.at(i));
            const int yBefore = layout[i - 1].yMm;
            const bool moved = layout[i].page != layout[i - 1].page;
            if (kind == LineKind::ExerciseHeader) {
                // A header moves when the line before it ends below 250 mm: for example, 251 + 2 =
                // 253 > 252 moves it, and 249 + 2 = 251 keeps it.
                QCOMPARE(moved, yBefore + 2 > 252);
                movedHeaders += moved;
            } else if (kind == LineKind::NumberedItem) {
                // k counts the item's following lines of kind Other, which must print on the same
                // page as the item.
                int k = 0;
                while (i + 1 + k <= lines.size() - 2 && worksheets::lineKind(lines.at(i + 1 + k)) == LineKind::Other)
                    ++k;
                // For example, yBefore 262 with k = 2 gives 278 > 276, so the item moves; with k =
                // 1 it gives 270 and the item stays.
                QVERIFY2(moved == (yBefore + 8 * k > 276), qPrintable(lines.at(i)));
                movedItems += moved;
                // Counts items with further lines that stayed although they reach past 240 mm,
                // showing that the limit really is 276.
                keptItemsWithMore += !moved && k > 0 && yBefore + 8 * k > 240;
            } else {
                QVERIFY2(!moved, qPrintable(lines.at(i))); // an item's lines stay together
            }
            // A block that moves goes to the next page, never further.
            if (moved)
                QCOMPARE(layout[i].page, layout[i - 1].page + 1);
        }
        QVERIFY(movedItems > 0 && movedHeaders > 0 && keptItemsWithMore > 0);
        // Each line, with 7 mm below its position, stays within the 297 mm page.
        for (const auto &line : layout)
            QVERIFY(line.yMm + 7 <= 297);
        QCOMPARE(int(pdfs->files().size()), 1);
        // The PDF has as many pages as the last line's page number, so there is no empty page at
        // the end.
        QCOMPARE(pdf::pageCount(pdfs->files().first()), layout.last().page);
    }

    // From item 100 on an item starts with its number, like a header; a
    // question line may even read number, full stop, two blanks (a gap first).
    void hundredItemsNumberedAndNoneTakenForAHeader()
    {
        QList<int> more;
        // Every fourth item gets 1, the rest 0; 60 items here, 38 below and two more make item
        // 100.
        for (int k = 0; k < 60; ++k)
            more << (k % 4 == 0 ? 1 : 0);
        exercise(QStringLiteral("Verb Present or past"), QStringLiteral("Fill in the right form of the verb."), more);
        exercise(QStringLiteral("Nouns"), QStringLiteral("Write the plural."), QList<int>(38, 0));
        fixture::writeItem(s->worksheet, QStringLiteral("<Does> your brother play football?"));
        fixture::writeItem(s->worksheet, QStringLiteral("They <have> never been to Scotland."));
        QCOMPARE(s->worksheet.SheetItemCounter, 100);
        const QString item99 = s->worksheet.questions.at(s->worksheet.questions.size() - 2);
        // Two-digit numbers are padded with one leading space, and this item starts with its
        // blank, hence the two spaces after the full stop.
        QVERIFY(item99.startsWith(QStringLiteral(" 99.  _____")));
        fixture::writeItem(s->worksheet, QStringLiteral("<Does> your brother play football?"));
        fixture::writeItem(s->worksheet, QStringLiteral("My grandparents <live> in a small village near York."));
        QCOMPARE(s->worksheet.questions.at(s->worksheet.questions.size() - 2), QStringLiteral("101.  _____ your brother play football?"));

        print(false);
        const QString dir = screenshotFolder();
        for (const QString &f : pdfs->files()) {
            if (!dir.isEmpty())
                QFile::copy(f, dir + QStringLiteral("/worksheet-") + QFileInfo(f).fileName());
        }
        QStringList all;
        for (const QStringList &page : pages())
            all << page;
        int expected = 1;
        for (const QString &line : all) {
            // Finds the numbers 1, 2, 3 and so on in order across all pages; "2. Nouns" is the
            // second exercise header, which also starts with "2. ", so it is skipped. Ending at
            // 103 means all 102 items were found.
            if (line.startsWith(QString::number(expected) + QStringLiteral(". ")) && !line.startsWith(QStringLiteral("2. Nouns")))
                ++expected;
        }
        QCOMPARE(expected, 103);
        for (const auto &line : layout) {
            // Items numbered 100 and up are printed plain at 14 points, like any item, never like
            // a header.
            if (line.text.startsWith(QStringLiteral("101.")) || line.text.startsWith(QStringLiteral("100.")))
                QVERIFY(!line.bold && line.points == 14);
        }
        // The only 16-point lines are the two exercise headers.
        QCOMPARE(std::count_if(layout.begin(), layout.end(), [](const auto &l) { return l.points == 16; }), 2);
    }

    // A model line's marked words print in bold and without their marks; the
    // answer key's answers keep their angle brackets; every line ends on the
    // page where its measured width says.
    void boldRunsAndWidthsAsMeasured_data()
    {
        QTest::addColumn<bool>("withAnswers");
        QTest::newRow("question sheet") << false;
        QTest::newRow("answer key") << true;
    }
    void boldRunsAndWidthsAsMeasured()
    {
        QFETCH(bool, withAnswers);
        using worksheets::boldRun;
        // One header, then a model item with two bold runs and its two further lines (question and
        // answer), then a long plain item.
        s->worksheet.NewExercisePending = true;
        worksheets::writeExerciseHeader(s->worksheet, QStringLiteral("Change the tense"), QStringLiteral("Change the verb."));
        const QString model = worksheets::beginItem(s->worksheet) + QStringLiteral("My dad ") + boldRun(QStringLiteral("drives"))
            + QStringLiteral(" to work every day, and my mum ") + boldRun(QStringLiteral("takes")) + QStringLiteral(" the bus.");
        worksheets::addLines(s->worksheet, model);
        worksheets::addLines(s->worksheet, worksheets::continuationLine(QStringLiteral("My dad  ______ to work yesterday.")),
                             worksheets::continuationLine(QStringLiteral("My dad <drove> to work yesterday.")));
        const QString plain = worksheets::beginItem(s->worksheet)
            + QStringLiteral("Last summer we walked all the way down to the harbour where the boats come in.");
        worksheets::addLines(s->worksheet, plain);
        print(withAnswers);
        QCOMPARE(pdfs->files().size(), 1);
        const QString file = pdfs->files().first();
        if (const QString dir = screenshotFolder(); !dir.isEmpty())
            QFile::copy(file, dir + (withAnswers ? QStringLiteral("/bold-answers.pdf") : QStringLiteral("/bold-questions.pdf")));

        const QStringList text = pages().value(0);
        QVERIFY2(text.contains(QStringLiteral("1. My dad drives to work every day, and my mum takes the bus.")), qPrintable(text.join(u'|')));
        QVERIFY(text.contains(withAnswers ? QStringLiteral("My dad <drove> to work yesterday.") : QStringLiteral("My dad ______ to work yesterday.")));
        // Index 2 follows the header and instruction; it holds the model's text without its marks
        // and is not bold as a whole line.
        QCOMPARE(layout.at(2).text, worksheets::plainText(model));
        QVERIFY(!layout.at(2).bold);

        // Bold are exactly the header, its instruction and the two marked words.
        QStringList bold = pdf::boldTexts(file);
        // The sheet title is bold too, but it is not part of this check, so it is taken out before
        // the comparison.
        bold.removeAll(worksheets::sheetTitle(withAnswers));
        QCOMPARE(bold, (QStringList{worksheets::exerciseHeader(1, QStringLiteral("Change the tense")), QStringLiteral("Change the verb."), QStringLiteral("drives"), QStringLiteral("takes")}));

        // Each line ends where its measure says, from the left margin.
        const QList<pdf::Word> words = pdf::words(file);
        // The left margin converted from millimetres to points, 72 points to 25.4 mm.
        const qreal left = worksheets::kTextLeftMm * 72.0 / 25.4;
        for (const QString &line : {model, plain}) {
            // Finds the first PDF word equal to the line's last word; its right edge, minus the
            // margin, must lie within one point of the measured width.
            const QString last = worksheets::plainText(line).section(QLatin1Char(' '), -1);
            const auto it = std::find_if(words.begin(), words.end(), [&](const pdf::Word &w) { return w.text == last; });
            QVERIFY2(it != words.end(), qPrintable(last));
            QVERIFY2(std::abs(it->xMax - left - worksheets::printedWidthPoints(line)) < 1.0,
                     qPrintable(QStringLiteral("%1: printed to %2 pt, measured %3 pt").arg(last).arg(it->xMax - left).arg(worksheets::printedWidthPoints(line))));
        }
    }

    // Skrivarkö shows a line's bold run in bold, without the marks.
    void listsShowBoldRunsWithoutMarks()
    {
        // The same words twice, the second with "drives" marked; the answer list must show the
        // marked line's text as plain as the first.
        const QString plain = QStringLiteral("   1. My dad drives to work every day.");
        const QString marked = QStringLiteral("   1. My dad ") + worksheets::boldRun(QStringLiteral("drives")) + QStringLiteral(" to work every day.");
        worksheets::addLines(s->worksheet, plain, marked);
        WorksheetQueueWindow printer(*s);
        printer.showList(true);
        QCOMPARE(printer.answerList_->item(0)->text(), plain);
        // The same words, one of them bold: more ink.
        auto ink = [](QListWidget *box) {
            const QImage image = box->viewport()->grab().toImage();
            int dark = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    dark += qGray(image.pixel(x, y)) < 128;
            return dark;
        };
        const int withBold = ink(printer.answerList_);
        printer.showList(false);
        const int regular = ink(printer.questionList_);
        // Bold must add ink but less than a quarter more; for example, 4000 plain dark pixels
        // allow 4001 to 4999.
        QVERIFY2(withBold > regular && withBold < regular * 5 / 4, qPrintable(QStringLiteral("%1 %2").arg(withBold).arg(regular)));
        printer.hideWindow();
    }

    void window_data()
    {
        // One row per screen size the window must fit.
        addScreenRows();
    }
    void window()
    {
        QFETCH(QSize, screen);
        // The overridden screen size holds until onScreen goes out of scope at the end of the
        // test.
        const ScreenOverride onScreen(screen);
        exercise(QStringLiteral("Verb Present or past"), QStringLiteral("Fill in the right form of the verb."), {0, 1, 0, 0, 0});
        WorksheetQueueWindow printer(*s);
        QCOMPARE(printer.windowTitle(), QStringLiteral("Skrivarkö"));
        QVERIFY(printer.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(printer.windowFlags() & Qt::WindowStaysOnTopHint);
        printer.showList(false);
        // Only one list is visible at a time; showList switches between them.
        QVERIFY(!printer.questionList_->isHidden() && printer.answerList_->isHidden());
        QCOMPARE(printer.questionList_->count(), int(s->worksheet.questions.size()));
        QCOMPARE(printer.questionList_->item(2)->text(), s->worksheet.questions.at(2));
        const QRect inside(QPoint(0, 0), screen);
        // The window's rectangle, shifted back by the screen's origin, must lie wholly within the
        // screen.
        QVERIFY(inside.contains(printer.geometry().translated(-platform::screenOrigin())));
        const QString dir = screenshotFolder();
        if (!dir.isEmpty())
            printer.grab().save(QStringLiteral("%1/printerqueue-%2x%3-questions.png").arg(dir).arg(screen.width()).arg(screen.height()));
        printer.showList(true);
        QVERIFY(printer.questionList_->isHidden() && !printer.answerList_->isHidden());
        QCOMPARE(printer.answerList_->item(2)->text(), s->worksheet.answers.at(2));
        if (!dir.isEmpty())
            printer.grab().save(QStringLiteral("%1/printerqueue-%2x%3-answers.png").arg(dir).arg(screen.width()).arg(screen.height()));
        printer.hideWindow();
        QVERIFY(printer.isHidden());
    }

    void oneInstanceForTheRun()
    {
        // No instance exists before create; a second create returns the same window, and deleting
        // it clears instance.
        QVERIFY(!WorksheetQueueWindow::instance());
        WorksheetQueueWindow &first = WorksheetQueueWindow::create(*s);
        QCOMPARE(&WorksheetQueueWindow::create(*s), &first);
        QCOMPARE(WorksheetQueueWindow::instance(), &first);
        delete &first;
        QVERIFY(!WorksheetQueueWindow::instance());
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestWorksheetQueueWindow)
#include "tst_worksheetqueuewindow.moc"
