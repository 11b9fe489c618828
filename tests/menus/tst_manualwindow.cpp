/*
 * Checks the manual window and its helpers. menus::textLines splits text into lines, and
 * menus::manualPages lays lines out on printed pages. The window reads BRLMAN.TXT from the program
 * folder, or else the data folder, and shows it indented in Memo1. It prints all of it or the
 * marked part, and closes on Escape or Avbryt. Before each test, init resets the fixture, sends
 * printing into PDF files and fixes an 800x600 screen; each printout is then read back from those
 * PDFs as page texts or as placed words. openManual writes the manual before making the window,
 * because the window reads the file when it is built.
 */
#include "../platform/PdfReading.h"
#include "TestSupport.h"
#include "app/Configuration.h"
#include "app/Startup.h"
#include "app/MainForm.h"
#include "menus/ManualWindow.h"
#include "platform/Printing.h"
#include "platform/Screen.h"
#include "services/FileLocation.h"
#include "services/TextLayout.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QtTest>

using menus::PrintedPage;

// Qt Test runs each private slot as a test, with init before each one, and each _data slot feeds
// its namesake row by row; pdfs points at the PDF printing that init sets up anew for every test.
class TestManualWindow : public QObject, public TestFixture
{
    Q_OBJECT

    platform::PdfPrinting *pdfs = nullptr;

    // The screen measures the main form would have found.
    void measureScreen(const QSize &screen)
    {
        // The override goes in first so that windows made afterwards are laid out for the same
        // size the measure was taken from.
        platform::setScreenOverride(screen);
        // The leading :: calls the free function; the unqualified name would find this member
        // itself.
        const ScreenMeasure m = ::measureScreen(screen);
        // Both values are narrowed to std::uint16_t to match the fields they are stored in; layout
        // later reads marginUnit back to check spacing.
        s->scalePercent = std::uint16_t(m.scalePercent);
        s->marginUnit = std::uint16_t(m.marginUnit);
    }

    // "Rad 001: …" to "Rad nnn: …": no line's text is part of another's.
    static QStringList numberedLines(int n)
    {
        QStringList lines;
        for (int i = 1; i <= n; ++i)
            lines << QStringLiteral("Rad %1: välj en övning i menyn.").arg(i, 3, 10, QLatin1Char('0'));
        return lines;
    }

    std::unique_ptr<ManualWindow> openManual(const QStringList &lines)
    {
        // The file goes into the program folder set by init, the first place the window looks.
        tree->writeLines(QStringLiteral("pc/DATA/BRLMAN.TXT"), lines);
        // The window reads the manual in its constructor, so the file has to exist before this
        // line; the unique_ptr keeps the window alive for the caller's clicks.
        auto form = std::make_unique<ManualWindow>(*s);
        form->show();
        return form;
    }

    // Marks the lines first..last (0-based) of Memo1, as a mouse would.
    static void mark(QPlainTextEdit *m, int first, int last)
    {
        QTextCursor c(m->document());
        c.setPosition(m->document()->findBlockByNumber(first).position());
        const QTextBlock end = m->document()->findBlockByNumber(last);
        // A block's length counts its closing separator, so position + length - 1 ends the mark
        // after the last character of line last, without its line break; mark(memo, 2, 4) selects
        // exactly lines.mid(2, 3).
        c.setPosition(end.position() + end.length() - 1, QTextCursor::KeepAnchor);
        // A QTextCursor is a copy, so the selection only reaches the edit once the cursor is
        // handed back to it.
        m->setTextCursor(c);
    }

    // The text lines of every page printed, page number first. A print is
    // one document: a print to a file must keep all its pages.
    QList<QStringList> printedPages() const
    {
        // More than one PDF means the print was split; that yields no pages at all, so page-count
        // checks fail instead of passing on the first file alone.
        if (pdfs->files().size() > 1)
            return {};
        // No file, as after a cancel or when nothing is printed, also gives an empty list;
        // otherwise each page comes back as its text lines with the page number first.
        return pdfs->files().isEmpty() ? QList<QStringList>{} : pdf::pages(pdfs->files().first());
    }

private slots:
    // Every print test reads PDFs back through pdf::pages or pdf::words, so without the tools the
    // whole run stops here.
    void initTestCase() { QVERIFY(pdf::toolsAvailable()); }

    void init()
    {
        freshFixture();
        // From here on, printing lands as PDF files in a folder, with the dialogs counted in
        // dialogsShown and answered from dialogAnswers.
        pdfs = printToPdf();
        // The two folders differ, so a test can put a manual in either and see which one the
        // window reads.
        s->programFolder = tree->path(QStringLiteral("pc"));
        s->dataFolder = tree->path(QStringLiteral("cd"));
        measureScreen({800, 600});
        // Printing the marked part goes through the clipboard, so clearing it keeps text from an
        // earlier test from being taken as marked.
        QGuiApplication::clipboard()->clear();
    }

    void textLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // No text gives no lines, a final break adds no empty last line, CR LF counts as one
        // break, and a lone break still gives one empty line.
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("one line, no break") << "a" << QStringList{"a"};
        QTest::newRow("final break ends the line") << "a\n" << QStringList{"a"};
        QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("empty line inside") << "a\n\nb" << QStringList{"a", "", "b"};
        QTest::newRow("a lone break is one empty line") << "\n" << QStringList{""};
    }
    void textLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(menus::textLines(text), lines);
    }

    void manualPages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("startMm");
        QTest::addColumn<int>("lineHeightMm");
        QTest::addColumn<QString>("pages"); // first-last line of each page
        // Each line once: the next page goes on with the line after the
        // last one printed, and a full last page brings no empty one.
        QTest::newRow("nothing") << 0 << 10 << 5 << "";
        QTest::newRow("41 lines fit one page") << 41 << 10 << 5 << "1-41";
        QTest::newRow("the 42nd line passes 256 mm, nothing follows") << 42 << 10 << 5 << "1-42";
        QTest::newRow("60 lines: two pages") << 60 << 10 << 5 << "1-42|43-60";
        // Later pages start from 4 mm, so their first line is at 9 mm and their 43rd, at 261 mm,
        // is the first past 256 mm: 43-85 and 86-128, with 129-130 left over.
        QTest::newRow("later pages start higher") << 130 << 10 << 5 << "1-42|43-85|86-128|129-130";
        QTest::newRow("marked part starts at 5 mm") << 43 << 5 << 5 << "1-42|43-43";
        QTest::newRow("marked part, 41 lines") << 41 << 5 << 5 << "1-41";
        QTest::newRow("smaller lines") << 60 << 10 << 4 << "1-50|51-60";
    }
    void manualPages()
    {
        QFETCH(int, count);
        QFETCH(int, startMm);
        QFETCH(int, lineHeightMm);
        QFETCH(QString, pages);
        const QStringList lines = numberedLines(count);
        // Pure layout: lines, first position and line height go in, numbered pages of placed lines
        // come out, with no window or printer involved.
        const QList<PrintedPage> printed = menus::manualPages(lines, startMm, lineHeightMm);
        QStringList got;
        for (int i = 0; i < printed.size(); ++i) {
            const PrintedPage &p = printed[i];
            QCOMPARE(p.number, i + 1);
            QVERIFY(!p.lines.isEmpty());
            // Each page is written back as its first and last line numbers, found by text in the
            // numbered list, and all of them are compared as one string with the row's pages.
            got << QStringLiteral("%1-%2").arg(lines.indexOf(p.lines.first().text) + 1).arg(lines.indexOf(p.lines.last().text) + 1);
            // One line height and a millimetre apart, from the page's first position.
            QCOMPARE(p.lines.first().topMm, (i == 0 ? startMm : 4) + lineHeightMm);
            for (int k = 1; k < p.lines.size(); ++k)
                QCOMPARE(p.lines[k].topMm, p.lines[k - 1].topMm + lineHeightMm + 1);
            // Every printed line stands on the sheet, above the bottom margin.
            QVERIFY(p.lines.last().topMm + lineHeightMm <= 297 - 25);
        }
        QCOMPARE(got.join(QLatin1Char('|')), pages);
        // No line lost, none printed twice.
        QStringList all;
        for (const PrintedPage &p : printed)
            for (const menus::PrintedLine &l : p.lines)
                all << l.text;
        QCOMPARE(all, lines);
    }

    void linesGetTwoLeadingBlanks_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("shown");
        // Program folder, upper-case name, Windows-1252 bytes and CR LF breaks; the empty middle
        // line still gets its two blanks.
        QTest::newRow("program folder, Windows-1252, CR LF")
            << "pc/DATA/BRLMAN.TXT" << QByteArray("MANUAL TILL VISTRA\r\n\r\n\x94Skriv ut\x94 \x96 f\xf6r l\xe4raren\r\n")
            << QStringList{"  MANUAL TILL VISTRA", "  ", QString::fromUtf8("  ”Skriv ut” – för läraren")};
        // Only a lower-case copy in the data folder, so the window falls back on it whatever the
        // letter case; the last line has no break yet is kept, and its own three blanks follow the
        // two added.
        QTest::newRow("data folder, any case, no final break")
            << "cd/data/brlman.txt" << QByteArray("   1. Vad \xe4r Vistra?\n\xc5ter")
            << QStringList{QString::fromUtf8("     1. Vad är Vistra?"), QString::fromUtf8("  Åter")};
    }
    void linesGetTwoLeadingBlanks()
    {
        QFETCH(QString, where);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, shown);
        tree->writeBytes(where, bytes);
        ManualWindow form(*s);
        QVERIFY(form.isOpen());
        FIND_CONTROL(QPlainTextEdit, memo, &form, "Memo1");
        // Splitting on line breaks means every shown line, empty ones included, must begin with
        // exactly two blanks.
        QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')), shown);
        QVERIFY(memo->isReadOnly());
        QVERIFY(msgs->recorded.entries.empty());
    }

    void programFolderComesFirst()
    {
        // Both folders hold a manual; only the program folder's text may show.
        tree->writeLines(QStringLiteral("pc/DATA/BRLMAN.TXT"), {QStringLiteral("installed")});
        tree->writeLines(QStringLiteral("cd/DATA/BRLMAN.TXT"), {QStringLiteral("from the CD")});
        ManualWindow form(*s);
        FIND_CONTROL(QPlainTextEdit, memo, &form, "Memo1");
        QCOMPARE(memo->toPlainText(), QStringLiteral("  installed"));
    }

    void missingManualNamesTheDataFolderAndDoesNotOpen()
    {
        // No manual is written in either folder.
        ManualWindow form(*s);
        QVERIFY(!form.isOpen());
        // Exactly one message, naming the data folder's path in native separators.
        QCOMPARE(msgs->recorded.texts(),
                 QStringList{QStringLiteral("Filen ")
                             + QDir::toNativeSeparators(tree->path(QStringLiteral("cd/DATA/BRLMAN.TXT")))
                             + QString::fromUtf8(" finns inte eller är felaktig")});
        QCOMPARE(form.exec(), int(QDialog::Rejected)); // returns at once, never blocks
        // Showing a window that did not open leaves it hidden.
        form.show();
        QVERIFY(!form.isVisible());
    }

    void printsSixtyLinesOnTwoPagesEachLineOnce()
    {
        const QStringList lines = numberedLines(60);
        auto form = openManual(lines);
        FIND_CONTROL(QPushButton, print, form.get(), "Button2");
        QTest::mouseClick(print, Qt::LeftButton);
        // One dialog per print, even when the output runs to two pages.
        QCOMPARE(pdfs->dialogsShown, 1);
        const QList<QStringList> pages = printedPages();
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[0].first(), QStringLiteral("1"));
        QCOMPARE(pages[1].first(), QStringLiteral("2"));
        // Page 2 goes on with the line after page 1's last: none lost, none twice.
        QVERIFY(pages[1].size() > 1);
        // mid(1) drops each page number, so the two pages' lines joined must equal the 60 lines in
        // order.
        QCOMPARE(pages[0].mid(1) + pages[1].mid(1), lines);
    }

    void printsTheMarkedPartThroughTheClipboard()
    {
        const QStringList lines = numberedLines(60);
        auto form = openManual(lines);
        FIND_CONTROL(QPlainTextEdit, memo, form.get(), "Memo1");
        FIND_CONTROL(QPlainTextEdit, printCopy, form.get(), "Memo2");
        FIND_CONTROL(QPushButton, printMarked, form.get(), "Button3");
        mark(memo, 2, 4);
        QTest::mouseClick(printMarked, Qt::LeftButton);
        const QList<QStringList> pages = printedPages();
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0], QStringList{QStringLiteral("1")} + lines.mid(2, 3));
        // The clipboard is left holding the marked text as Memo1 shows it, two blanks before each
        // line, joined by line breaks.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("  ") + lines.mid(2, 3).join(QStringLiteral("\n  ")));
        // Memo2 stays hidden throughout.
        QVERIFY(printCopy->isHidden());
    }

    // A reader without a mouse marks with Shift and the arrows.
    void marksByKeysAndPrintsTheMarkedPart()
    {
        const QStringList lines = numberedLines(10);
        auto form = openManual(lines);
        FIND_CONTROL(QPlainTextEdit, memo, form.get(), "Memo1");
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Down);
        QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
        FIND_CONTROL(QPushButton, printMarked, form.get(), "Button3");
        QTest::mouseClick(printMarked, Qt::LeftButton);
        QCOMPARE(printedPages(), (QList<QStringList>{QStringList{QStringLiteral("1")} + lines.mid(1, 3)}));
        QVERIFY(msgs->recorded.entries.empty());
    }

    // Whatever the clipboard held before is not what the reader asked for:
    // with nothing marked, the reader is told how to mark, and nothing prints.
    void nothingMarkedSaysSoAndPrintsNothing_data()
    {
        QTest::addColumn<QString>("clipboard");
        // Text in the clipboard that was not marked in the manual must not be printed.
        QTest::newRow("clipboard holds text from elsewhere") << QStringLiteral("Copied earlier\nfrom somewhere else");
        QTest::newRow("empty clipboard") << QString();
    }
    void nothingMarkedSaysSoAndPrintsNothing()
    {
        QFETCH(QString, clipboard);
        auto form = openManual(numberedLines(5));
        // The empty row keeps the clipboard as init cleared it.
        if (!clipboard.isEmpty())
            QGuiApplication::clipboard()->setText(clipboard);
        FIND_CONTROL(QPushButton, printMarked, form.get(), "Button3");
        QTest::mouseClick(printMarked, Qt::LeftButton);
        // No dialog and no file: the check for a mark comes before any printing.
        QCOMPARE(pdfs->dialogsShown, 0);
        QVERIFY(QDir(pdfs->folder()).isEmpty());
        QCOMPARE(msgs->recorded.texts(),
                 QStringList{QString::fromUtf8("Du har inte markerat någon text. Markera det du vill skriva ut med musen, "
                                               "eller med Skift och piltangenterna, och tryck sedan på ”Skriv ut markerat” igen.")});
        // The window stays open so the reader can mark and try again.
        QVERIFY(form->isVisible());
    }

    void anEmptyManualPrintsNothing()
    {
        // An empty file still counts as a manual, so the window opens.
        auto form = openManual({});
        QVERIFY(form->isOpen());
        FIND_CONTROL(QPushButton, print, form.get(), "Button2");
        QTest::mouseClick(print, Qt::LeftButton);
        // With no lines there is nothing to print: no dialog, no file and no message.
        QCOMPARE(pdfs->dialogsShown, 0);
        QVERIFY(QDir(pdfs->folder()).isEmpty());
        QVERIFY(msgs->recorded.entries.empty());
        QVERIFY(form->isVisible());
    }

    // The manual lines up its columns (the table of contents) with blanks,
    // as the screen shows them in a typewriter face: on paper the columns
    // stand straight too, whether all is printed or the marked part.
    void columnsStandStraightOnPaper_data()
    {
        QTest::addColumn<bool>("marked");
        QTest::newRow("Skriv ut") << false;
        QTest::newRow("Skriv ut markerat") << true;
    }
    void columnsStandStraightOnPaper()
    {
        QFETCH(bool, marked);
        // The last entry uses narrow letters, so its dots and page number line up with the others
        // only when the print keeps a fixed-width face.
        const QStringList contents{QStringLiteral("INNEHÅLL"), QStringLiteral("1. Till eleven ........ 2"),
                                   QStringLiteral("2. Menyerna ........... 3"), QStringLiteral("3. Arbetsblad lärare .. 7"),
                                   QStringLiteral("4. iiii lll ........... 9")};
        auto form = openManual(contents);
        FIND_CONTROL(QPlainTextEdit, memo, form.get(), "Memo1");
        // The marked case leaves out the INNEHÅLL heading and prints the four numbered lines.
        if (marked)
            mark(memo, 1, 4);
        FIND_CONTROL(QPushButton, print, form.get(), marked ? "Button3" : "Button2");
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(pdfs->files().size(), 1);
        // The page numbers of the contents, at the end of each line.
        QList<double> rightEdges;
        QList<double> leftEdges;
        // pdf::words gives each word with its horizontal extent; the entries' page numbers give
        // right edges, and the entry numbers 1. to 4. give left edges.
        for (const pdf::Word &w : pdf::words(pdfs->files().first())) {
            if (w.text == QStringLiteral("2") || w.text == QStringLiteral("3") || w.text == QStringLiteral("7")
                || w.text == QStringLiteral("9")) {
                if (w.xMin > 500) // not the page number at the top right
                    continue;
                rightEdges << w.xMax;
            }
            // Two characters, a digit then a dot, match the entry numbers and nothing else on the
            // page.
            if (w.text.endsWith(QLatin1Char('.')) && w.text.size() == 2 && w.text.at(0).isDigit())
                leftEdges << w.xMin;
        }
        // Four of each, one per contents line; any other count means words were lost or split.
        QCOMPARE(rightEdges.size(), 4);
        QCOMPARE(leftEdges.size(), 4);
        // Each edge within half a unit of the first counts as straight.
        for (const double x : rightEdges)
            QVERIFY2(qAbs(x - rightEdges.first()) < 0.5, qPrintable(QStringLiteral("%1 against %2").arg(x).arg(rightEdges.first())));
        for (const double x : leftEdges)
            QVERIFY(qAbs(x - leftEdges.first()) < 0.5);
    }

    void cancellingTheDialogPrintsNothing()
    {
        auto form = openManual(numberedLines(60));
        // The one dialog shown answers no, as a cancel would.
        pdfs->dialogAnswers = {false};
        FIND_CONTROL(QPushButton, print, form.get(), "Button2");
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(pdfs->dialogsShown, 1);
        QVERIFY(QDir(pdfs->folder()).isEmpty());
    }

    void escapeAndCancelClose_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("Avbryt") << false;
    }
    void escapeAndCancelClose()
    {
        QFETCH(bool, byEscape);
        auto form = openManual(numberedLines(3));
        // Waiting until the window is exposed makes the later not-visible check mean that the
        // window was shown and then closed.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(form->isVisible());
        FIND_CONTROL(QPlainTextEdit, memo, form.get(), "Memo1");
        FIND_CONTROL(QPushButton, cancel, form.get(), "Button1");
        if (byEscape)
            QTest::keyClick(memo, Qt::Key_Escape); // the form sees it first
        else
            QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!form->isVisible());
    }

    void layout_data()
    {
        // Rows come from addScreenRows, each giving the screen size fetched below.
        addScreenRows();
    }
    void layout()
    {
        QFETCH(QSize, screen);
        // marginUnit is measured for this screen before the window is made, since the window's
        // spacing follows it.
        measureScreen(screen);
        auto form = openManual(numberedLines(3));
        const int margin = s->marginUnit;
        FIND_CONTROL(QLabel, title, form.get(), "Label1");
        FIND_CONTROL(QPlainTextEdit, manualText, form.get(), "Memo1");
        FIND_CONTROL(QPlainTextEdit, markedText, form.get(), "Memo2");
        FIND_CONTROL(QPushButton, b1, form.get(), "Button1");
        FIND_CONTROL(QPushButton, b2, form.get(), "Button2");
        FIND_CONTROL(QPushButton, b3, form.get(), "Button3");
        QCOMPARE(title->text(), QStringLiteral("Manual till Vistra"));
        // The title sits half its own height from the top, centred across the screen.
        QCOMPARE(title->y(), title->height() / 2);
        QCOMPARE(title->x(), (screen.width() - title->width()) / 2);
        for (QPlainTextEdit *memo : {manualText, markedText})
            QCOMPARE(memo->geometry(),
                     QRect(2 * margin, 3 * title->height(), screen.width() - 4 * margin, screen.height() - 5 * title->height()));
        QCOMPARE(b1->text(), QStringLiteral("Avbryt"));
        QCOMPARE(b2->text(), QStringLiteral("Skriv ut"));
        QCOMPARE(b3->text(), QStringLiteral("Skriv ut markerat"));
        // The three steps are centred by four equal gaps; a step of 200 on an 800-wide screen
        // gives gaps of 50 and puts the buttons at 50, 250 and 450.
        const int buttonStep = b1->width() + 2 * margin;
        const int sideGap = (screen.width() - 3 * buttonStep) / 4;
        // The buttons share one row whose top is one and a half button heights above the bottom.
        QCOMPARE(b1->pos(), QPoint(sideGap, screen.height() - 3 * b1->height() / 2));
        QCOMPARE(b2->pos(), QPoint(sideGap + buttonStep, b1->y()));
        QCOMPARE(b3->pos(), QPoint(sideGap + 2 * buttonStep, b1->y()));
        // Everything on the screen, the buttons under the text and wide enough for their captions.
        QVERIFY(manualText->geometry().bottom() < b1->y());
        QVERIFY(b3->geometry().right() < screen.width());
        for (QPushButton *b : {b1, b2, b3})
            QVERIFY(b->fontMetrics().horizontalAdvance(b->text()) < b->width() - margin);
    }

    // Not a check: the manual and its printout on the built material, for a person to look at.
    void screenshots()
    {
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("set VISTRA_SCREENSHOT_DIR to write screenshots");
        for (const QSize size : kScreenSizes) {
            // The size is set before the state and forms are built, so they are laid out for it.
            platform::setScreenOverride(size);
            ProgramState state;
            QVERIFY(startOnBuiltMaterial(state));
            // MainForm is built first; making it measures the screen for scalePercent and
            // marginUnit, which the manual's layout reads.
            MainForm main(state);
            ManualWindow form(state);
            QVERIFY(form.isOpen());
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QVERIFY(form.grab().save(QStringLiteral("%1/manual-%2x%3.png").arg(dir).arg(size.width()).arg(size.height())));
            // Only the 800-wide run prints, once, into the screenshot folder.
            if (size.width() == 800) {
                platform::PdfPrinting printout(dir);
                // The PrintingStandIn object sends printing to printout only while it exists,
                // which is within this block.
                const PrintingStandIn toFolder(&printout);
                FIND_CONTROL(QPushButton, print, &form, "Button2");
                print->click();
            }
        }
    }
};

// QTEST_MAIN runs every private slot, and the moc include supplies the Q_OBJECT code for a class
// defined in a .cpp file.
QTEST_MAIN(TestManualWindow)
#include "tst_manualwindow.moc"
