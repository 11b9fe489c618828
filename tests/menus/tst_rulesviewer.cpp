/*
 * Checks the rules viewer. It tests which page file rulePageFor gives for a rule number and where
 * the viewer looks for it: the data folder's REGLER first, then the program folder's, in any
 * letter case. It also checks what the viewer reports when a page is absent or unreadable, which
 * pictures a page may load, how keys scroll and close it, how Windows-1252 pages come out, and its
 * layout. page() builds pages as installed files. Most tests show a viewer directly through
 * shownViewer, while open() goes through openRules, which shows the viewer modally, and drives it
 * from a zero-delay timer.
 */
#include "TestSupport.h"
#include "app/Configuration.h"
#include "app/Startup.h"
#include "app/MainForm.h"
#include "core/Catalogue.h"
#include "menus/RulesViewer.h"
#include "platform/Screen.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A small picture as a page would show it.
QByteArray pictureBytes()
{
    // An 8x6 red PNG encoded in memory; the picture test checks this size on what the page shows.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The picture a page's resource holds, whether still as bytes or already made a picture.
QImage imageOf(const QVariant &resource)
{
    // A text document may hold an image resource as a QImage, a QPixmap or raw bytes; each is
    // turned into a QImage, and anything unreadable gives a null image, which counts as not shown.
    if (resource.userType() == QMetaType::QImage)
        return resource.value<QImage>();
    if (resource.userType() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    return QImage::fromData(resource.toByteArray());
}

// Opens a named pipe for writing now and then from a thread of its own, once
// `afterMs` have passed, so that a reader that waits on it for good is let go
// and a failing check ends instead of hanging.
class PipeRelease
{
public:
    // Opening a FIFO for writing with O_NONBLOCK fails at once when no reader has it open, so
    // early tries do nothing. When a reader is blocked opening it, the writer's open lets that
    // open return, and the close at once gives the reader end of file. From afterMs on, the thread
    // tries every 10 ms until the destructor sets stop_.
    PipeRelease(const QString &pipe, int afterMs) : pipe_(QFile::encodeName(pipe))
    {
        worker_ = std::thread([this, afterMs] {
            for (int waited = 0; !stop_; waited += 10) {
                if (waited >= afterMs) {
                    const int fd = ::open(pipe_.constData(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0)
                        ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~PipeRelease()
    {
        stop_ = true;
        // join waits for the loop to see stop_, so the thread has ended once the object is gone.
        worker_.join();
    }

private:
    QByteArray pipe_;
    // Atomic because the test's thread writes it while the worker reads it.
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

// Included by default so pages read like installed ones; one row of swedishLetters leaves it out.
const QByteArray kCharsetLine = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">";

// A rules page as installed: Windows-1252, CR LF.
QByteArray page(const QString &body, bool declaresCharset = true)
{
    // Each part ends in CR LF, and only the body is encoded to Windows-1252; the rest is plain
    // ASCII.
    return "<html>\r\n<head>\r\n" + (declaresCharset ? kCharsetLine + "\r\n" : QByteArray())
        + "<title>Regel</title>\r\n</head>\r\n<body>\r\n" + cp1252::encode(body) + "\r\n</body>\r\n</html>\r\n";
}

} // namespace

class TestRulesViewer : public QObject, public TestFixture
{
    Q_OBJECT

    static RulesViewer *openViewer()
    {
        // Finds a visible RulesViewer among the top-level windows; closed ones are skipped, so
        // nullptr afterwards means none is left showing.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<RulesViewer *>(w); f && f->isVisible())
                return f;
        return nullptr;
    }

    // What the timer callback saw while the viewer was up; programNumber starts at -1, so a
    // callback that never ran stands out in the result.
    struct Opening
    {
        bool modal = false;
        QString text;
        int programNumber = -1;
    };

    // Opens the viewer through openRules, notes what it shows, and leaves it
    // by Escape or by "Tillbaka".
    Opening open(int ruleNumber, bool byEscape)
    {
        Opening seen;
        // A zero-delay timer fires only when events are processed, and here it has to fire inside
        // openRules, which shows the viewer modally, because seen is read once openRules returns.
        QTimer::singleShot(0, this, [&] {
            RulesViewer *f = openViewer();
            if (!f)
                return;
            // Closed whatever happens here, so that a viewer without its
            // controls fails the test rather than waits for ever.
            const auto closeAnyway = qScopeGuard([f] {
                if (f->isVisible())
                    f->close();
            });
            // The viewer must be the active modal window, not just visible.
            seen.modal = QApplication::activeModalWidget() == f;
            // Read while the viewer is open, to show that programNumber is left alone at that
            // moment too.
            seen.programNumber = s->programNumber;
            FIND_CONTROL(QTextBrowser, browser, f, "WebBrowser1");
            FIND_CONTROL(QPushButton, back, f, "Button1");
            seen.text = browser->toPlainText().trimmed();
            if (byEscape)
                QTest::keyClick(browser, Qt::Key_Escape);
            else
                QTest::mouseClick(back, Qt::LeftButton);
        });
        openRules(*s, ruleNumber, nullptr);
        return seen;
    }

    std::unique_ptr<RulesViewer> shownViewer(int ruleNumber)
    {
        // Built directly from the rule number without openRules, and shown with show(), which
        // returns at once, so the test keeps control.
        auto f = std::make_unique<RulesViewer>(*s, ruleNumber);
        f->show();
        // nullptr when the window is never exposed, which QVERIFY(f) in the callers turns into a
        // failure.
        if (!QTest::qWaitForWindowExposed(f.get()))
            return nullptr;
        return f;
    }

private slots:
    void init()
    {
        freshFixture();
        s->dataFolder = tree->path(QStringLiteral("cd"));
        s->programFolder = tree->path(QStringLiteral("pc"));
        QDir().mkpath(s->dataFolder);
        QDir().mkpath(s->programFolder);
        // Every test starts on an 800x600 screen; layout and screenshots set their own sizes.
        platform::setScreenOverride({800, 600});
    }

    void rulePage_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("page"); // empty: ruleFile stays as it was
        // 22001 to 31999 map to R, the number and .htm; 22000 and 32000, on either side, map to
        // nothing.
        QTest::newRow("first of the numbered run") << 22001 << "R22001.htm";
        QTest::newRow("an exercise of its own") << 22011 << "R22011.htm";
        QTest::newRow("genitive") << 31061 << "R31061.htm";
        QTest::newRow("last of the numbered run") << 31999 << "R31999.htm";
        QTest::newRow("just before the run") << 22000 << "";
        QTest::newRow("just after the run") << 32000 << "";
        // Outside the run a page's name is not built from the number: 32010 gives R320121.htm and
        // 34100 gives R34011.htm.
        QTest::newRow("comparison") << 32010 << "R320121.htm";
        QTest::newRow("som") << 34100 << "R34011.htm";
        QTest::newRow("some or any") << 34400 << "R34071.htm";
        QTest::newRow("verb themes") << 35030 << "R350321.htm";
        QTest::newRow("verb endings") << 35051 << "R35051.htm";
        // 35050 sits next to 35051 yet has no page, so only the exact number matches.
        QTest::newRow("next to verb endings") << 35050 << "";
        QTest::newRow("-ing or infinitive") << 35131 << "R35131.htm";
        QTest::newRow("adjective or adverb") << 36100 << "R36011.htm";
        QTest::newRow("an exercise without rules") << 35033 << "";
        QTest::newRow("zero") << 0 << "";
    }
    void rulePage()
    {
        QFETCH(int, rule);
        QFETCH(QString, page);
        QCOMPARE(rulePageFor(rule), page);
    }

    // The Rules button of every program of the catalogue opens a page that the
    // material installs (the REGLER folder is built from material/regler).
    void everyRulesButtonOpensAnInstalledPage()
    {
        // VISTRA_SOURCE_DIR comes from the build; the source material folder is read rather than
        // an installed REGLER.
        const QStringList installed = QDir(QStringLiteral(VISTRA_SOURCE_DIR "/material/regler")).entryList(QDir::Files);
        QVERIFY(!installed.isEmpty());
        int buttons = 0;
        for (const core::ProgramInfo &p : core::allPrograms()) {
            // Only programs that offer a Rules button count, and each of them must map to a page.
            if (!core::offersRulesButton(p.number))
                continue;
            ++buttons;
            const QString page = rulePageFor(core::rulesPageOf(p.number));
            QVERIFY2(!page.isEmpty(), qPrintable(QStringLiteral("program %1: rule %2 has no page").arg(p.number).arg(p.rulesPage)));
            // Installed names are compared without regard to case, as the viewer finds pages in
            // any letter case.
            QVERIFY2(installed.contains(page, Qt::CaseInsensitive), qPrintable(QStringLiteral("program %1: %2 is not installed").arg(p.number).arg(page)));
        }
        // At least one button must have been checked, or the loop would pass without checking
        // anything.
        QVERIFY(buttons > 0);
    }

    void dataFolderFirst_data()
    {
        QTest::addColumn<QString>("inData");    // where the data folder's page lies, or nothing
        QTest::addColumn<QString>("inProgram"); // the same for the program folder
        QTest::addColumn<QString>("shown");
        // Each page's text names its folder, so the shown text tells which file was read.
        QTest::newRow("in both: the data folder's") << "cd/REGLER/R31041.htm" << "pc/REGLER/R31041.htm" << "data";
        QTest::newRow("only in the data folder") << "cd/REGLER/R31041.htm" << "" << "data";
        QTest::newRow("only in the program folder") << "" << "pc/REGLER/R31041.htm" << "program";
        QTest::newRow("letter case differs on disk") << "cd/regler/r31041.HTM" << "pc/Regler/R31041.htm" << "data";
        QTest::newRow("program folder, other letter case") << "" << "pc/regler/r31041.htm" << "program";
    }
    void dataFolderFirst()
    {
        QFETCH(QString, inData);
        QFETCH(QString, inProgram);
        QFETCH(QString, shown);
        if (!inData.isEmpty())
            tree->writeBytes(inData, page(QStringLiteral("data")));
        if (!inProgram.isEmpty())
            tree->writeBytes(inProgram, page(QStringLiteral("program")));
        // 31041 lies in the numbered run, so the viewer asks for R31041.htm.
        auto f = shownViewer(31041);
        QVERIFY(f);
        FIND_CONTROL(QTextBrowser, browser, f.get(), "WebBrowser1");
        QCOMPARE(browser->toPlainText().trimmed(), shown);
        QVERIFY(browser->isVisible());
        // ruleFile keeps the name as the rule gives it, not the letter case found on disk.
        QCOMPARE(s->ruleFile, QStringLiteral("R31041.htm"));
        QVERIFY(msgs->recorded.entries.empty());
    }

    void missingPageIsReportedOnce_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("previousPage");
        QTest::addColumn<QString>("message"); // %D data folder, %P program folder
        // A page the rule names that neither folder holds is reported with the program folder's
        // path.
        QTest::newRow("page not installed") << 31041 << "" << QStringLiteral("Filen %P/REGLER/R31041.htm finns inte eller är felaktig");
        // 35033 has no page and ruleFile starts empty, so the message names the data folder's
        // REGLER/ with no file name after it.
        QTest::newRow("no page, first in the run") << 35033 << "" << QStringLiteral("Filen %D/REGLER/ finns inte eller är felaktig");
        // With no page of its own, 35033 falls back on the earlier ruleFile; that file is not
        // there either, so it is reported under the program folder.
        QTest::newRow("no page, and the last one gone") << 35033 << "R31061.htm" << QStringLiteral("Filen %P/REGLER/R31061.htm finns inte eller är felaktig");
    }
    void missingPageIsReportedOnce()
    {
        QFETCH(int, rule);
        QFETCH(QString, previousPage);
        QFETCH(QString, message);
        // A page for another rule is installed, so the folder is not empty and only the page asked
        // for is absent.
        tree->writeBytes(QStringLiteral("cd/REGLER/R22011.htm"), page(QStringLiteral("another page")));
        s->ruleFile = previousPage;
        auto f = shownViewer(rule);
        QVERIFY(f);
        // The placeholders are replaced before conversion to native separators, the form the
        // message uses.
        message.replace(QStringLiteral("%D"), s->dataFolder).replace(QStringLiteral("%P"), s->programFolder);
        QCOMPARE(msgs->recorded.texts(), QStringList{QDir::toNativeSeparators(message)});
        // The viewer still opens, empty, and "Tillbaka" closes it.
        FIND_CONTROL(QTextBrowser, browser, f.get(), "WebBrowser1");
        FIND_CONTROL(QPushButton, back, f.get(), "Button1");
        QVERIFY(browser->isVisible());
        QVERIFY(browser->toPlainText().isEmpty());
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(!f->isVisible());
    }

    // A page shows pictures from BILD and its own REGLER folder, found
    // whatever their letter case. Anything else a page names is not read: a
    // file outside those folders (also through a link), /dev/zero, a named
    // pipe, a file over 8 MB; the page still opens at once.
    void pagePicturesComeOnlyFromTheViewersFolders_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a picture in BILD") << "../BILD/PIC.PNG" << true;
        QTest::newRow("a picture in BILD, other letter case") << "../bild/pic.png" << true;
        QTest::newRow("a picture beside the page") << "PIC2.PNG" << true;
        QTest::newRow("the program folder's BILD, by its whole path") << "%P/BILD/PIC3.PNG" << true;
        QTest::newRow("a picture outside the folders") << "../../outside.png" << false;
        QTest::newRow("a whole path outside the folders") << "%T/outside.png" << false;
        QTest::newRow("a link in BILD to a picture outside") << "../BILD/LINK.PNG" << false;
        QTest::newRow("a picture of 9 MB") << "../BILD/HUGE.PNG" << false;
        QTest::newRow("a named pipe") << "PIPE.PNG" << false;
        QTest::newRow("a link in BILD to /dev/zero") << "../BILD/ZERO.PNG" << false;
        QTest::newRow("/dev/zero") << "/dev/zero" << false;
    }
    void pagePicturesComeOnlyFromTheViewersFolders()
    {
        QFETCH(QString, src);
        QFETCH(bool, shown);
        const QByteArray picture = pictureBytes();
        tree->writeBytes(QStringLiteral("cd/BILD/PIC.PNG"), picture);
        tree->writeBytes(QStringLiteral("cd/REGLER/PIC2.PNG"), picture);
        // PIC stands in BILD, PIC2 beside the page and PIC3 in the program folder's BILD;
        // outside.png lies at the root of the tree, outside both folders.
        tree->writeBytes(QStringLiteral("pc/BILD/PIC3.PNG"), picture);
        tree->writeBytes(QStringLiteral("outside.png"), picture);
        // Symlinks in BILD point at the outside file and at /dev/zero, so a name inside the folder
        // leads elsewhere.
        QVERIFY(QFile::link(tree->path(QStringLiteral("outside.png")), tree->path(QStringLiteral("cd/BILD/LINK.PNG"))));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), tree->path(QStringLiteral("cd/BILD/ZERO.PNG"))));
        tree->writeBytes(QStringLiteral("cd/BILD/HUGE.PNG"), picture);
        // Resizing the small PNG to 9 MB pads it with zero bytes, making a file over the 8 MB
        // limit.
        QVERIFY(QFile::resize(tree->path(QStringLiteral("cd/BILD/HUGE.PNG")), 9LL * 1024 * 1024));
        const QString pipe = tree->path(QStringLiteral("cd/REGLER/PIPE.PNG"));
        // A named pipe with a picture's name; a reader that opens it waits until a writer comes.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // %P becomes the program folder and %T the root of the tree, to test whole paths.
        src.replace(QStringLiteral("%P"), s->programFolder).replace(QStringLiteral("%T"), tree->path());
        tree->writeBytes(QStringLiteral("cd/REGLER/R31041.htm"),
                         page(QStringLiteral("<p>Regeln</p><img src=\"%1\" width=\"8\" height=\"6\">").arg(src)));

        // The release comes after 5000 ms while the page must show within 4000, so a viewer that
        // waits on the pipe fails the time check instead of hanging.
        const PipeRelease release(pipe, 5000);
        QElapsedTimer took;
        took.start();
        auto f = shownViewer(31041);
        QVERIFY(f);
        FIND_CONTROL(QTextBrowser, browser, f.get(), "WebBrowser1");
        QCOMPARE(browser->toPlainText().trimmed().left(5), QStringLiteral("Regel"));
        // The resource is looked up by the same URL the img tag used.
        const QImage image = imageOf(browser->document()->resource(QTextDocument::ImageResource, QUrl(src)));
        QVERIFY2(took.elapsed() < 4000, qPrintable(QStringLiteral("the page took %1 ms").arg(took.elapsed())));
        // A refused picture leaves no image; an allowed one must be the 8x6 picture itself.
        QCOMPARE(!image.isNull(), shown);
        if (shown)
            QCOMPARE(image.size(), QSize(8, 6));
        QVERIFY(msgs->recorded.entries.empty());
    }

    // A page that is there but is no ordinary file (a pipe) or is too large
    // is told as a page that cannot be shown, named where it lies.
    void aPageThatCannotBeReadIsTold()
    {
        const QString path = tree->path(QStringLiteral("cd/REGLER/R31041.htm"));
        tree->writeBytes(QStringLiteral("cd/REGLER/R31041.htm"), page(QStringLiteral("stor")));
        // Padded to 9 MB, the page is too large to be read.
        QVERIFY(QFile::resize(path, 9LL * 1024 * 1024));
        auto f = shownViewer(31041);
        QVERIFY(f);
        FIND_CONTROL(QTextBrowser, browser, f.get(), "WebBrowser1");
        QVERIFY(browser->toPlainText().isEmpty());
        // Exactly one message, naming the file where it lies by its full native path.
        QCOMPARE(msgs->recorded.texts(), QStringList{QStringLiteral("Filen ") + QDir::toNativeSeparators(path)
                                                     + QStringLiteral(" finns inte eller är felaktig")});
    }

    void ruleFileIsKeptBetweenOpenings()
    {
        tree->writeBytes(QStringLiteral("cd/REGLER/R31061.htm"), page(QStringLiteral("Genitiv")));
        tree->writeBytes(QStringLiteral("cd/REGLER/R350321.htm"), page(QStringLiteral("Verbens tema")));
        // The exercise's number is set beforehand, to see that no opening changes it.
        s->programNumber = 35033;

        // Opened through openRules and left by Escape; the page shown becomes ruleFile.
        const Opening first = open(31061, true);
        QVERIFY(first.modal);
        QCOMPARE(first.text, QStringLiteral("Genitiv"));
        QCOMPARE(s->ruleFile, QStringLiteral("R31061.htm"));

        // An exercise without a page of its own shows the last page again.
        const Opening again = open(35033, false);
        QCOMPARE(again.text, QStringLiteral("Genitiv"));
        QCOMPARE(s->ruleFile, QStringLiteral("R31061.htm"));

        // 35030 maps to R350321.htm, the second page written.
        const Opening other = open(35030, true);
        QCOMPARE(other.text, QStringLiteral("Verbens tema"));
        // The page comes as an argument: the exercise's program number is
        // left alone while the viewer is open and after, and the viewer is gone.
        QCOMPARE(other.programNumber, 35033);
        QCOMPARE(int(s->programNumber), 35033);
        QVERIFY(!openViewer());
        QVERIFY(msgs->recorded.entries.empty());
    }

    // Escape closes; the page scrolls by the keys a reader expects, wherever
    // the focus is; every other key is thrown away.
    void keys_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("scrolled"); // top, a step, a page, bottom; from the top or, with "up", from the bottom
        // Escape closes from either control; Enter on Tillbaka and a letter on the page leave the
        // viewer open and unscrolled.
        QTest::newRow("Escape on the page") << "WebBrowser1" << int(Qt::Key_Escape) << 0 << "\x1b" << true << "top";
        QTest::newRow("Escape on Tillbaka") << "Button1" << int(Qt::Key_Escape) << 0 << "\x1b" << true << "top";
        QTest::newRow("Enter on Tillbaka") << "Button1" << int(Qt::Key_Return) << 0 << "\r" << false << "top";
        QTest::newRow("a letter on the page") << "WebBrowser1" << int(Qt::Key_A) << 0 << "a" << false << "top";
        QTest::newRow("Down on the page") << "WebBrowser1" << int(Qt::Key_Down) << 0 << "" << false << "step";
        // Down scrolls one step even with the focus on the button.
        QTest::newRow("Down on Tillbaka") << "Button1" << int(Qt::Key_Down) << 0 << "" << false << "step";
        QTest::newRow("Page Down on the page") << "WebBrowser1" << int(Qt::Key_PageDown) << 0 << "" << false << "page";
        QTest::newRow("the space bar on the page") << "WebBrowser1" << int(Qt::Key_Space) << 0 << " " << false << "page";
        // The space bar on Tillbaka scrolls a page instead of pressing the button.
        QTest::newRow("the space bar on Tillbaka") << "Button1" << int(Qt::Key_Space) << 0 << " " << false << "page";
        QTest::newRow("End on the page") << "WebBrowser1" << int(Qt::Key_End) << 0 << "" << false << "bottom";
        // The rows marked up begin at the bottom, so moves upward have room.
        QTest::newRow("Up from the bottom") << "WebBrowser1" << int(Qt::Key_Up) << 0 << "" << false << "up step";
        QTest::newRow("Page Up from the bottom") << "WebBrowser1" << int(Qt::Key_PageUp) << 0 << "" << false << "up page";
        QTest::newRow("Shift+Space from the bottom") << "WebBrowser1" << int(Qt::Key_Space) << int(Qt::ShiftModifier) << " " << false << "up page";
        QTest::newRow("Home from the bottom") << "WebBrowser1" << int(Qt::Key_Home) << 0 << "" << false << "up top";
    }
    void keys()
    {
        QFETCH(QString, target);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, closes);
        QFETCH(QString, scrolled);
        QString longPage;
        // 200 paragraphs make the page tall enough to scroll far.
        for (int i = 1; i <= 200; ++i)
            longPage += QStringLiteral("<p>Rad %1</p>").arg(i);
        tree->writeBytes(QStringLiteral("cd/REGLER/R31061.htm"), page(longPage));
        auto f = shownViewer(31061);
        QVERIFY(f);
        FIND_CONTROL(QWidget, w, f.get(), target);
        FIND_CONTROL(QTextBrowser, browser, f.get(), "WebBrowser1");
        QScrollBar *bar = browser->verticalScrollBar();
        // With more than two page steps of range, a step or a page from either end is not cut
        // short at the other end.
        QVERIFY(bar->maximum() > 2 * bar->pageStep());
        const bool fromBottom = scrolled.startsWith(QStringLiteral("up "));
        if (fromBottom)
            bar->setValue(bar->maximum());
        w->setFocus();
        // The key goes with its text, so keys that type a character reach the widget as typing
        // would.
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(!f->isVisible(), closes);
        const QString how = fromBottom ? scrolled.mid(3) : scrolled;
        // moved counts from where the bar started, 0 or the maximum; "up page" becomes "page" and
        // expects the bar one pageStep below the maximum.
        const int moved = std::abs(bar->value() - (fromBottom ? bar->maximum() : 0));
        if (how == QStringLiteral("top"))
            QCOMPARE(bar->value(), 0);
        else if (how == QStringLiteral("bottom"))
            QCOMPARE(bar->value(), bar->maximum());
        else if (how == QStringLiteral("step"))
            QCOMPARE(moved, bar->singleStep());
        else
            QCOMPARE(moved, bar->pageStep());
    }

    void swedishLetters_data()
    {
        QTest::addColumn<bool>("declaresCharset");
        QTest::addColumn<bool>("byLink");
        QTest::newRow("a page as installed") << true << false;
        QTest::newRow("a page reached by a link") << true << true;
        QTest::newRow("a page that does not say its code page") << false << false;
    }
    void swedishLetters()
    {
        QFETCH(bool, declaresCharset);
        QFETCH(bool, byLink);
        // Letters, a dash and an ellipsis that Windows-1252 holds but ASCII does not.
        const QString words = QStringLiteral("Blåbär, ärtor och smörgås – ÅÄÖ, café …");
        const QString shown = byLink ? QStringLiteral("R31042.htm") : QStringLiteral("R31041.htm");
        tree->writeBytes(QStringLiteral("cd/REGLER/R31041.htm"),
                         page(byLink ? QStringLiteral("<a href=\"R31042.htm\">Nästa sida</a>") : words, declaresCharset));
        tree->writeBytes(QStringLiteral("cd/REGLER/R31042.htm"), page(words, declaresCharset));
        auto f = shownViewer(31041);
        QVERIFY(f);
        FIND_CONTROL(QTextBrowser, browser, f.get(), "WebBrowser1");
        if (byLink) {
            // What a click on the link does: a path relative to the page shown.
            browser->setSource(QUrl(shown));
        }
        // source() shows that the link was followed to R31042.htm.
        QCOMPARE(browser->source().fileName(), shown);
        // The same words must come out whether or not the page declares its code page.
        QCOMPARE(browser->toPlainText().trimmed(), words);
    }

    void layout_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("percent");
        QTest::newRow("640x480") << QSize(640, 480) << 90;
        QTest::newRow("800x600") << QSize(800, 600) << 100;
        QTest::newRow("1024x768") << QSize(1024, 768) << 128;
    }
    void layout()
    {
        QFETCH(QSize, screen);
        QFETCH(int, percent);
        platform::setScreenOverride(screen);
        // scalePercent is set by hand, as no MainForm measures the screen in this test.
        s->scalePercent = static_cast<std::uint16_t>(percent);
        tree->writeBytes(QStringLiteral("cd/REGLER/R31061.htm"), page(QStringLiteral("Genitiv")));
        auto f = shownViewer(31061);
        QVERIFY(f);
        QVERIFY(f->windowFlags() & Qt::FramelessWindowHint);
        FIND_CONTROL(QWidget, panel, f.get(), "Panel1");
        FIND_CONTROL(QTextBrowser, browser, f.get(), "WebBrowser1");
        FIND_CONTROL(QPushButton, b, f.get(), "Button1");
        // The panel is the size of the screen and starts 100 pixels from the left, which leaves a
        // 100-pixel strip at x 0 for the button.
        QCOMPARE(panel->geometry(), QRect(QPoint(100, 0), screen));
        QCOMPARE(browser->parentWidget(), panel);
        // The page fills four fifths of the screen each way, 10 pixels into the panel: 640x480 on
        // an 800x600 screen.
        QCOMPARE(browser->geometry(), QRect(10, 10, screen.width() * 4 / 5, screen.height() * 4 / 5));
        QCOMPARE(b->text(), QStringLiteral("Tillbaka"));
        QVERIFY(b->font().bold());
        // 13 pixels at 100 %, rounded to the nearest: 90 gives (1170 + 50) / 100 = 12, and 128
        // gives (1664 + 50) / 100 = 17.
        QCOMPARE(b->font().pixelSize(), (13 * percent + 50) / 100);
        QVERIFY(b->isVisible());
        QCOMPARE(b->x(), 0);
        // In the strip left of the panel, where nothing covers it.
        QVERIFY(b->x() + b->width() <= panel->x());
        // The caption must fit with 8 pixels to spare.
        QVERIFY(b->fontMetrics().horizontalAdvance(b->text()) + 8 <= b->width());
    }

    // Not a check: a built rules page in the viewer, for a person to look at.
    void screenshots()
    {
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("set VISTRA_SCREENSHOT_DIR to write screenshots");
        for (const QSize size : kScreenSizes) {
            platform::setScreenOverride(size);
            // A new state for each size, so nothing measured for the previous size carries over.
            s = std::make_unique<ProgramState>();
            QVERIFY(startOnBuiltMaterial(*s));
            MainForm form(*s); // measures the screen: scalePercent and marginUnit
            // Messages from starting up and from MainForm are cleared, so only the viewer's own
            // count below.
            msgs->recorded.clear();
            // The viewer is given MainForm as its parent.
            RulesViewer f(*s, 31061, &form);
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QVERIFY(msgs->recorded.entries.empty());
            QVERIFY(f.grab().save(QStringLiteral("%1/rules-%2x%3.png").arg(dir).arg(size.width()).arg(size.height())));
        }
    }
};

// QTEST_MAIN runs every private slot with init before each, and the moc include supplies the
// Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(TestRulesViewer)
#include "tst_rulesviewer.moc"
