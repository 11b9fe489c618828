// The worksheet panel driven through its buttons, with a stand-in form.
#include "../platform/PdfReading.h"
#include "TestSupport.h"
#include "WorksheetFixture.h"
#include "platform/Printing.h"
#include "platform/Screen.h"
#include "worksheets/WorksheetQueueWindow.h"
#include "worksheets/WorksheetPanel.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

using worksheets::Choice;
using worksheets::WorksheetPanel;

namespace {

// Notes which print-panel buttons could be pressed while the dialog was up.
class WatchingPdfPrinting : public platform::PdfPrinting
{
public:
    using PdfPrinting::PdfPrinting;
    // Called when printing asks for a printer. Before the dialog it records each watched button's
    // enabled state, in watched's order, then carries on as the base class does.
    bool choosePrinter(QWidget *parent) override
    {
        for (QPushButton *b : watched)
            enabledDuringPrint << b->isEnabled();
        return PdfPrinting::choosePrinter(parent);
    }
    // Filled in by a test after the print panel is reached and before the click that prints.
    QList<QPushButton *> watched;
    QList<bool> enabledDuringPrint;
};

} // namespace

class TstWorksheetPanel : public QObject, public TestFixture
{
    Q_OBJECT

    WatchingPdfPrinting *pdfs = nullptr;
    // The panel holds the printer and the host by reference, so both must outlive it. cleanup
    // destroys form, and with it the panel it parents, before the printer.
    std::unique_ptr<WorksheetQueueWindow> printer;
    std::unique_ptr<QWidget> form;
    std::unique_ptr<fixture::FakeHost> host;
    // Owned by form through Qt parenting, so it is never deleted here.
    WorksheetPanel *panel = nullptr;

    void openForm(bool keepChoosingByHand = false)
    {
        // Assigning a new form first destroys the old form and the panel in it, so the old panel
        // is gone before the host it refers to is replaced below.
        form = std::make_unique<QWidget>();
        form->setObjectName(QStringLiteral("FillInForm"));
        // screenSize follows the override set in init or layout, so the form fills the simulated
        // screen.
        form->resize(platform::screenSize());
        host = std::make_unique<fixture::FakeHost>(*s);
        // Parented to form, which deletes it. It works on the shared state, the printer window and
        // the fake host.
        panel = new WorksheetPanel(*s, *printer, *host, form.get());
        // keepChoosingByHand decides whether choosing by hand from an earlier opening is
        // remembered, as choosingByHandAcrossOpenings shows.
        panel->startWorksheet(keepChoosingByHand);
        form->show();
    }

    QPushButton *button(const QString &name) const
    {
        // Searches the whole form, so names must be unique across the sub-panels. A missing name
        // gives a warning and null, which callers check.
        auto *b = form->findChild<QPushButton *>(name);
        if (!b)
            qWarning("no button %s", qPrintable(name));
        return b;
    }
    void click(const QString &name)
    {
        QPushButton *b = button(name);
        // A hidden or disabled button fails the test instead of being clicked, since a user could
        // not press it either.
        QVERIFY2(b && b->isVisible() && b->isEnabled(), qPrintable(name));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QString visibleSubPanel() const
    {
        // The names of all visible sub-panels are joined, so a comparison with a single name also
        // proves the others are hidden.
        QString shown;
        for (const char *name : {"SkrivutPanel1", "SkrivutAntalPanel", "SkrivutValPanel", "SkrivutListValPanel", "SkrivutSvarPanel"}) {
            if (form->findChild<QWidget *>(QLatin1String(name))->isVisible())
                shown += QLatin1String(name);
        }
        return shown;
    }
    QString count() const { return form->findChild<QLabel *>(QStringLiteral("SkrivutAntalLabel"))->text(); }

    static const QStringList &listButtons()
    {
        // These buttons need something on the question list to show, print or clear.
        static const QStringList names = {QStringLiteral("VisaUtSkriftListaButton"), QStringLiteral("VisaUtskriftLista2Button"),
                                          QStringLiteral("Skrivut1Button"), QStringLiteral("Skrivut2Button"),
                                          QStringLiteral("RensaButton")};
        return names;
    }

private slots:
    void init()
    {
        // A fresh state for each test, then worksheet mode, PDF output through the watching
        // printer and an 800 × 600 screen, all set up before the printer window and the form
        // exist.
        freshFixture();
        s->runMode = RunMode::worksheet;
        pdfs = printToPdf<WatchingPdfPrinting>();
        platform::setScreenOverride(QSize(800, 600));
        // Made before openForm, which hands it to the panel by reference.
        printer = std::make_unique<WorksheetQueueWindow>(*s);
        openForm();
    }
    void cleanup()
    {
        // Form goes first, taking the panel with it, while the printer still exists.
        form.reset();
        printer.reset();
    }

    void captionsAndTips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tip");
        // Each row gives a button name, its caption with & before the mnemonic letter, and its
        // tooltip, which is empty when none is given.
        const auto row = [](const char *name, const char16_t *caption, const char16_t *tip = u"") {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf16(caption) << QString::fromUtf16(tip);
        };
        row("SkrivutAntalButton", u"Välj &antal", u"Datorn väljer uppgifterna");
        row("ValjaUtButton", u"Välj &ut", u"Du väljer uppgifterna själv");
        row("VisaUtSkriftListaButton", u"Se ditt &val", u"Förhandsgranskning");
        row("Skrivut1Button", u"&Skriv ut", u"Du får välja utskrift med eller utan svar här.");
        row("RensaButton", u"&Rensa", u"Tar bort allt som valts till utskrift.");
        row("SkrivutAvbryt1Button", u"Till &menyn", u"Utskriften kan utökas med andra övningar.");
        row("SkrivutKlartButton", u"&Klart");
        row("SkrivutAvbryt4Button", u"&Avbryt");
        row("SkrivutNextButton", u"&Nästa uppgift");
        row("SkrivutSkickaButton", u"Skicka &till utskrift");
        row("VisaUtskriftLista2Button", u"Se ditt &val");
        row("Skrivut2Button", u"&Skriv ut");
        row("SkrivutAvbryt2Button", u"&Avbryt");
        row("SeListUtanButton", u"Se ditt val &utan svar");
        row("SelistMedButton", u"Se ditt val &med svar");
        row("SkrivutAvbryt5Button", u"&Avbryt");
        row("SkrivutUtanButton", u"Skriv ut &utan svaren");
        row("SkrivutMedButton", u"Skriv ut &med svaren");
        row("SkrivutAvbryt3Button", u"&Avbryt");
    }
    void captionsAndTips()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, tip);
        QPushButton *b = button(name);
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->toolTip(), tip);
        // Every panel button is bold Arial. The family is compared through QFontInfo on both
        // sides, so a machine that substitutes another font for Arial still passes.
        QVERIFY(b->font().bold());
        QCOMPARE(QFontInfo(b->font()).family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
    }

    // Swedish typography: no blank before the colon.
    void theCountCaption()
    {
        auto *caption = form->findChild<QLabel *>(QStringLiteral("SkrivutAntalRubrik"));
        QVERIFY(caption);
        QCOMPARE(caption->text(), QStringLiteral("Antal:"));
    }

    void subPanels_data()
    {
        // Each row clicks its buttons in order from the opening panel and names the one sub-panel
        // that must show at the end.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("shown");
        QTest::newRow("opens on the main panel") << QStringList{} << QStringLiteral("SkrivutPanel1");
        QTest::newRow("count") << QStringList{"SkrivutAntalButton"} << QStringLiteral("SkrivutAntalPanel");
        QTest::newRow("count cancelled") << QStringList{"SkrivutAntalButton", "SkrivutAvbryt4Button"} << QStringLiteral("SkrivutPanel1");
        QTest::newRow("choose") << QStringList{"ValjaUtButton"} << QStringLiteral("SkrivutValPanel");
        QTest::newRow("choose cancelled") << QStringList{"ValjaUtButton", "SkrivutAvbryt2Button"} << QStringLiteral("SkrivutPanel1");
        QTest::newRow("list from main, back") << QStringList{"VisaUtSkriftListaButton", "SkrivutAvbryt5Button"}
                                              << QStringLiteral("SkrivutPanel1");
        // The list opened from the choosing panel returns to choosing, not to the main panel.
        QTest::newRow("list from choose, back") << QStringList{"ValjaUtButton", "VisaUtskriftLista2Button", "SkrivutAvbryt5Button"}
                                                << QStringLiteral("SkrivutValPanel");
        QTest::newRow("print from main, back") << QStringList{"Skrivut1Button", "SkrivutAvbryt3Button"} << QStringLiteral("SkrivutPanel1");
        QTest::newRow("print from choose, back") << QStringList{"ValjaUtButton", "Skrivut2Button", "SkrivutAvbryt3Button"}
                                                 << QStringLiteral("SkrivutValPanel");
        // Choosing by hand is remembered past "&Avbryt": the print panel goes back to choosing.
        QTest::newRow("print after choosing, back")
            << QStringList{"ValjaUtButton", "SkrivutAvbryt2Button", "Skrivut1Button", "SkrivutAvbryt3Button"}
            << QStringLiteral("SkrivutValPanel");
        // Opening the list from the main panel forgets choosing by hand, so printing and then
        // cancelling returns to the main panel.
        QTest::newRow("list from main clears choosing")
            << QStringList{"ValjaUtButton", "SkrivutAvbryt2Button", "VisaUtSkriftListaButton", "SkrivutAvbryt5Button",
                           "Skrivut1Button", "SkrivutAvbryt3Button"}
            << QStringLiteral("SkrivutPanel1");
    }
    void subPanels()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, shown);
        // Written into the state directly, past the panel, so updateListButtons is needed to
        // enable the list and print buttons.
        fixture::writeItem(s->worksheet, fixture::sentences().at(0)); // something to look at and print
        panel->updateListButtons();
        for (const QString &name : clicks)
            click(name);
        QCOMPARE(visibleSubPanel(), shown);
    }

    void listButtonsFollowTheQuestionList()
    {
        // On an empty worksheet the list buttons start out disabled.
        for (const QString &name : listButtons())
            QVERIFY2(!button(name)->isEnabled(), qPrintable(name));
        click(QStringLiteral("ValjaUtButton"));
        // Sending one item by hand enables all of them.
        click(QStringLiteral("SkrivutSkickaButton"));
        for (const QString &name : listButtons())
            QVERIFY2(button(name)->isEnabled(), qPrintable(name));
        click(QStringLiteral("SkrivutAvbryt2Button"));
        // Cancelling first returns to the main panel, where RensaButton is. It empties both lists,
        // yet the buttons keep their state.
        click(QStringLiteral("RensaButton"));
        QVERIFY(s->worksheet.questions.isEmpty() && s->worksheet.answers.isEmpty());
        for (const QString &name : listButtons())
            QVERIFY2(button(name)->isEnabled(), qPrintable(name)); // they stay as they were
        // Only a new opening on the empty worksheet disables them again.
        openForm(); // a form opened on an empty worksheet
        for (const QString &name : listButtons())
            QVERIFY2(!button(name)->isEnabled(), qPrintable(name));
    }

    void sendingByHandWritesTheItemOnScreen()
    {
        click(QStringLiteral("ValjaUtButton"));
        QVERIFY(s->worksheet.ChoosingByHand);
        // Next only moves the host on to the second sentence; nothing is written.
        click(QStringLiteral("SkrivutNextButton"));
        QCOMPARE(host->itemsShown, 1);
        QVERIFY(s->worksheet.questions.isEmpty());
        // Each send writes the item on screen and then shows the next one. Sentences two and three
        // are written, under the header and instruction that writePendingHeader takes from the
        // host, and itemsShown ends at 1 + 2 = 3.
        click(QStringLiteral("SkrivutSkickaButton"));
        click(QStringLiteral("SkrivutSkickaButton"));
        QCOMPARE(host->itemsShown, 3);
        QCOMPARE(host->writes, (QList<Choice>{Choice::ByHand, Choice::ByHand}));
        QCOMPARE(s->worksheet.answers,
                 QStringList({QStringLiteral("1.  Verb Present or past"), QStringLiteral("      Fill in the right form of the verb."),
                              QStringLiteral("   1. We <were> at the seaside last summer."),
                              QStringLiteral("   2. My grandparents <live> in a small village near York.")}));
        // The printer window's question list has the same four lines: header, instruction and two
        // items.
        QCOMPARE(printer->questionList_->count(), 4);
    }

    void countPanelWritesThatManyItems()
    {
        // A file of three items caps the count.
        host->fileItems = 3;
        click(QStringLiteral("SkrivutAntalButton"));
        // The count starts at 1.
        QCOMPARE(count(), QStringLiteral("1"));
        auto *spin = form->findChild<QWidget *>(QStringLiteral("SkrivutSpinButton"));
        QVERIFY(spin);
        QToolButton *up = spin->findChild<QToolButton *>(QStringLiteral("SkrivutSpinButtonUpp"));
        QToolButton *down = spin->findChild<QToolButton *>(QStringLiteral("SkrivutSpinButtonNed"));
        for (int k = 0; k < 5; ++k)
            QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(count(), QStringLiteral("3")); // never more than the file has
        for (int k = 0; k < 5; ++k)
            QTest::mouseClick(down, Qt::LeftButton);
        // Five steps down go from 3 to 0 and no lower.
        QCOMPARE(count(), QStringLiteral("0"));
        QTest::mouseClick(up, Qt::LeftButton);
        QTest::mouseClick(up, Qt::LeftButton);
        // Two steps up leave 2. Klart then has the host show and write two items by computer, and
        // the panel returns to the main panel with printing enabled.
        click(QStringLiteral("SkrivutKlartButton"));
        QCOMPARE(host->writes, (QList<Choice>{Choice::ByComputer, Choice::ByComputer}));
        QCOMPARE(host->itemsShown, 2);
        QCOMPARE(s->worksheet.questions.size(), 4); // header, instruction, two items
        QCOMPARE(s->worksheet.SheetItemCounter, 2);
        QCOMPARE(visibleSubPanel(), QStringLiteral("SkrivutPanel1"));
        QVERIFY(button(QStringLiteral("Skrivut1Button"))->isEnabled());
    }

    // No item goes on a sheet twice. The teacher has chosen 5 of a file's 37
    // items by hand and asks the computer for 37 more: the 32 that are not on
    // the sheet yet are written, and the teacher is told why not 37.
    void theComputerNeverRepeatsAnItem_data()
    {
        // byHand items are sent first, then asked items are requested from the computer out of the
        // file's 37. written is how many it may add, and told is the one message expected, or
        // empty for none.
        QTest::addColumn<int>("byHand");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("written");
        QTest::addColumn<QString>("told");
        // 37 - 5 = 32 items remain, fewer than asked, so 32 are written and the message gives both
        // numbers.
        QTest::newRow("5 by hand, 37 asked") << 5 << 37 << 32
                                             << QString::fromUtf8("Du bad om 37 uppgifter, men filen /skola/vistra/DATA/BRL35101.DAT har "
                                                                  "bara 32 uppgifter som inte redan står på arbetsbladet. "
                                                                  "De 32 har lagts till; ingen uppgift kommer med två gånger.");
        // Asking for exactly the 32 that remain writes them all, with no message.
        QTest::newRow("5 by hand, 32 asked") << 5 << 32 << 32 << QString();
        // 37 - 36 = 1 item remains, so the message switches to the singular.
        QTest::newRow("36 by hand, 2 asked") << 36 << 2 << 1
                                             << QString::fromUtf8("Du bad om 2 uppgifter, men filen /skola/vistra/DATA/BRL35101.DAT har "
                                                                  "bara 1 uppgift som inte redan står på arbetsbladet. "
                                                                  "Den har lagts till; ingen uppgift kommer med två gånger.");
        // Nothing remains, and a different message points to another exercise or to Rensa.
        QTest::newRow("all by hand, 3 asked") << 37 << 3 << 0
                                              << QString::fromUtf8("Alla uppgifter i filen /skola/vistra/DATA/BRL35101.DAT står "
                                                                   "redan på arbetsbladet, så inga fler har lagts till. Välj "
                                                                   "uppgifter ur en annan övning, eller börja ett nytt "
                                                                   "arbetsblad med \"Rensa\".");
    }
    void theComputerNeverRepeatsAnItem()
    {
        QFETCH(int, byHand);
        QFETCH(int, asked);
        QFETCH(int, written);
        QFETCH(QString, told);
        // With knowsItems set, the host reports the file and number of the item on screen, so the
        // panel can see which item each write is.
        host->knowsItems = true;
        host->fileItems = 37;
        click(QStringLiteral("ValjaUtButton"));
        for (int k = 0; k < byHand; ++k)
            click(QStringLiteral("SkrivutSkickaButton"));
        // Back to the main panel, where the count button is.
        click(QStringLiteral("SkrivutAvbryt2Button"));
        click(QStringLiteral("SkrivutAntalButton"));
        QToolButton *up = form->findChild<QToolButton *>(QStringLiteral("SkrivutSpinButtonUpp"));
        // k starts at 1 because the count opens at 1.
        for (int k = 1; k < asked; ++k)
            QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(count(), QString::number(asked));
        click(QStringLiteral("SkrivutKlartButton"));

        // Every write is counted, whether by hand or by computer.
        QCOMPARE(int(host->numbersWritten.size()), byHand + written);
        // There are as many distinct numbers as writes, so no item was written twice.
        QCOMPARE(int(QSet<int>(host->numbersWritten.begin(), host->numbersWritten.end()).size()), byHand + written);
        QCOMPARE(s->worksheet.SheetItemCounter, byHand + written);
        // At most one message, and none when the request could be met in full.
        QCOMPARE(msgs->recorded.texts(), told.isEmpty() ? QStringList() : QStringList{told});
        QCOMPARE(visibleSubPanel(), QStringLiteral("SkrivutPanel1"));
    }

    // An item the teacher sends again by hand is not written twice either.
    void sendingAnItemAgainIsRefused()
    {
        host->knowsItems = true;
        host->fileItems = 3;
        click(QStringLiteral("ValjaUtButton"));
        for (int k = 0; k < 3; ++k)
            click(QStringLiteral("SkrivutSkickaButton"));
        // Three sends write items 1, 2 and 3; number % 3 + 1 then brings the host back to item 1.
        QCOMPARE(host->number, 1); // the file's order has come round
        const QStringList before = s->worksheet.answers;
        // The fourth send offers item 1 again, so nothing is written and a message names it.
        click(QStringLiteral("SkrivutSkickaButton"));
        QCOMPARE(s->worksheet.answers, before);
        QCOMPARE(host->numbersWritten, (QList<int>{1, 2, 3}));
        QCOMPARE(msgs->recorded.texts(),
                 QStringList{QString::fromUtf8("Uppgift 1 i filen /skola/vistra/DATA/BRL35101.DAT står redan på "
                                               "arbetsbladet och läggs inte till en gång till. Välj en annan med "
                                               "\"Nästa uppgift\".")});
        QCOMPARE(host->number, 2); // the next item is shown, as after any sending
        // The panel stays on choosing, so another item can be sent.
        QCOMPARE(visibleSubPanel(), QStringLiteral("SkrivutValPanel"));
    }

    // A new sheet ("Rensa", or worksheet mode switched anew) may hold the items again.
    void aNewSheetMayHoldTheItemsAgain()
    {
        host->knowsItems = true;
        host->fileItems = 2;
        click(QStringLiteral("ValjaUtButton"));
        click(QStringLiteral("SkrivutSkickaButton"));
        click(QStringLiteral("SkrivutSkickaButton"));
        click(QStringLiteral("SkrivutAvbryt2Button"));
        click(QStringLiteral("RensaButton"));
        click(QStringLiteral("ValjaUtButton"));
        click(QStringLiteral("SkrivutSkickaButton"));
        // The switch is made on the state directly, without leaving the choosing panel.
        s->worksheet.worksheetSwitched();
        click(QStringLiteral("SkrivutSkickaButton"));
        // The host's number wraps 1, 2, 1, 2, so each send after Rensa offers an item the sheet
        // held before, and none is refused.
        QCOMPARE(host->numbersWritten, (QList<int>{1, 2, 1, 2}));
        QVERIFY(msgs->recorded.texts().isEmpty());
    }

    void countOfNoneWritesOnlyTheHeader()
    {
        click(QStringLiteral("SkrivutAntalButton"));
        // One step down from the starting 1 leaves 0.
        QTest::mouseClick(form->findChild<QToolButton *>(QStringLiteral("SkrivutSpinButtonNed")), Qt::LeftButton);
        // Klart with a count of 0 still writes the pending header and instruction, but no item.
        click(QStringLiteral("SkrivutKlartButton"));
        QCOMPARE(s->worksheet.answers,
                 QStringList({QStringLiteral("1.  Verb Present or past"), QStringLiteral("      Fill in the right form of the verb.")}));
        QCOMPARE(s->worksheet.SheetItemCounter, 0);
        QVERIFY(host->writes.isEmpty());
    }

    void arrowKeys_data()
    {
        // wanted is what the form asks for through setArrowKeysStepCount, countPanel says whether
        // the count panel is open while the keys are pressed, and after is the expected count.
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<bool>("countPanel");
        QTest::addColumn<QString>("after");
        // Up, Up, Down from 1 gives 2 only when both conditions hold; otherwise the count stays 1.
        QTest::newRow("form wants them") << true << true << QStringLiteral("2");
        QTest::newRow("form does not") << false << true << QStringLiteral("1");
        QTest::newRow("count panel hidden") << true << false << QStringLiteral("1");
    }
    void arrowKeys()
    {
        QFETCH(bool, wanted);
        QFETCH(bool, countPanel);
        QFETCH(QString, after);
        panel->setArrowKeysStepCount(wanted);
        click(QStringLiteral("SkrivutAntalButton"));
        if (!countPanel)
            click(QStringLiteral("SkrivutAvbryt4Button"));
        QWidget *focus = countPanel ? static_cast<QWidget *>(button(QStringLiteral("SkrivutKlartButton")))
                                    : static_cast<QWidget *>(button(QStringLiteral("ValjaUtButton")));
        // The keys go to a button of the visible panel: Klart on the count panel, ValjaUt on the
        // main panel.
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Up);
        QTest::keyClick(focus, Qt::Key_Up);
        QTest::keyClick(focus, Qt::Key_Down);
        QCOMPARE(count(), after);
        // SheetItemCount in the state follows the label.
        QCOMPARE(s->worksheet.SheetItemCount, after.toInt());
    }

    void toMenuKeepsTheLists()
    {
        click(QStringLiteral("ValjaUtButton"));
        click(QStringLiteral("SkrivutSkickaButton"));
        click(QStringLiteral("VisaUtskriftLista2Button"));
        click(QStringLiteral("SelistMedButton"));
        // SelistMed shows the printer window with answers, and SeListUtan shows it without.
        QVERIFY(printer->isVisible() && printer->showsAnswers());
        click(QStringLiteral("SeListUtanButton"));
        QVERIFY(printer->isVisible() && !printer->showsAnswers());
        click(QStringLiteral("SkrivutAvbryt5Button"));
        click(QStringLiteral("SkrivutAvbryt2Button"));
        QVERIFY(printer->isVisible()); // it stays on top until the form is left
        // Set pending again, to see that leaving the form clears it.
        s->worksheet.NewExercisePending = true;
        // Going to the menu hides the printer window, drops the pending header and calls leaveForm
        // once. The written lines stay: header, instruction and one item.
        click(QStringLiteral("SkrivutAvbryt1Button"));
        QVERIFY(!printer->isVisible());
        QVERIFY(!s->worksheet.NewExercisePending);
        QCOMPARE(host->leaves, 1);
        QCOMPARE(s->worksheet.questions.size(), 3);
    }

    void printing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withAnswers");
        QTest::addColumn<QString>("expected");
        // The item line as the PDF text extraction gives it, with the gap blanked or shown.
        QTest::newRow("without answers") << QStringLiteral("SkrivutUtanButton") << false << QStringLiteral("1. She _____ two brothers and a sister.");
        QTest::newRow("with answers") << QStringLiteral("SkrivutMedButton") << true << QStringLiteral("1. She <has> two brothers and a sister.");
    }
    void printing()
    {
        QFETCH(QString, name);
        QFETCH(bool, withAnswers);
        QFETCH(QString, expected);
        click(QStringLiteral("ValjaUtButton"));
        click(QStringLiteral("SkrivutSkickaButton"));
        click(QStringLiteral("Skrivut2Button"));
        // Set once the print panel shows, so choosePrinter sees the three print-panel buttons.
        pdfs->watched = {button(QStringLiteral("SkrivutUtanButton")), button(QStringLiteral("SkrivutMedButton")),
                         button(QStringLiteral("SkrivutAvbryt3Button"))};
        click(name);
        // All three are disabled while the print dialog is up, and enabled again afterwards.
        QCOMPARE(pdfs->enabledDuringPrint, (QList<bool>{false, false, false}));
        for (QPushButton *b : pdfs->watched)
            QVERIFY(b->isEnabled());
        QCOMPARE(visibleSubPanel(), QStringLiteral("SkrivutSvarPanel")); // the print panel stays
        // The choice of with or without answers is kept in the state, and printing clears the
        // pending sheet header.
        QCOMPARE(s->worksheet.PrintWithAnswers, withAnswers);
        QVERIFY(!s->worksheet.SheetHeaderPending);
        QCOMPARE(pdfs->files().size(), 1);
        const QStringList text = pdf::textLines(pdfs->files().first());
        QVERIFY2(text.contains(expected), qPrintable(text.join(u'|')));
        // The sheet title depends on withAnswers and must appear in the PDF.
        QVERIFY(text.contains(worksheets::sheetTitle(withAnswers)));
    }

    void choosingByHandAcrossOpenings_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("fill-in and comparison forms keep it") << true;
        QTest::newRow("other forms start afresh") << false;
    }
    void choosingByHandAcrossOpenings()
    {
        QFETCH(bool, keep);
        // Something on the sheet, so the print button is enabled.
        fixture::writeItem(s->worksheet, fixture::sentences().at(0));
        click(QStringLiteral("ValjaUtButton"));
        click(QStringLiteral("SkrivutAvbryt2Button"));
        // Reopening sets NewExercisePending and starts on the main panel in both cases.
        openForm(keep);
        QVERIFY(s->worksheet.NewExercisePending);
        QCOMPARE(visibleSubPanel(), QStringLiteral("SkrivutPanel1"));
        click(QStringLiteral("Skrivut1Button"));
        click(QStringLiteral("SkrivutAvbryt3Button"));
        // Only with keep does cancelling the print panel return to choosing, because choosing by
        // hand was remembered.
        QCOMPARE(visibleSubPanel(), keep ? QStringLiteral("SkrivutValPanel") : QStringLiteral("SkrivutPanel1"));
    }

    void layout_data()
    {
        // One row for each screen size that addScreenRows supplies.
        addScreenRows();
    }
    // Every control inside its panel, none on another, every caption whole;
    // with VISTRA_SCREENSHOT_DIR set, a picture of each sub-panel.
    void layout()
    {
        QFETCH(QSize, screen);
        platform::setScreenOverride(screen);
        const QString dir = screenshotFolder();
        // The empty first entry leaves the main panel as opened; each other entry opens one
        // sub-panel.
        const QStringList openers = {QString(), QStringLiteral("SkrivutAntalButton"), QStringLiteral("ValjaUtButton"),
                                     QStringLiteral("VisaUtSkriftListaButton"), QStringLiteral("Skrivut1Button")};
        for (const QString &opener : openers) {
            // A fresh form for each sub-panel, sized to the screen under test.
            openForm();
            // Along the bottom of the stage, the design's part of the screen.
            const QSize stage = platform::designRect(screen).size();
            // The panel spans the stage's width and sits on its bottom edge.
            QCOMPARE(panel->geometry(), QRect(0, stage.height() - panel->height(), stage.width(), panel->height()));
            fixture::writeItem(s->worksheet, fixture::sentences().at(0));
            panel->updateListButtons();
            if (!opener.isEmpty())
                click(opener);
            QWidget *sub = nullptr;
            // The visible direct QFrame child is the sub-panel on show. If several were visible
            // the last one found would be kept; other tests check that only one is.
            for (QFrame *f : panel->findChildren<QFrame *>(QString(), Qt::FindDirectChildrenOnly))
                if (f->isVisible())
                    sub = f;
            QVERIFY(sub);
            // Each sub-panel has a dark red background, RGB 128, 0, 0.
            QCOMPARE(sub->palette().color(QPalette::Window), QColor(128, 0, 0));
            QList<QRect> taken;
            // Only direct children count. Each must lie inside the sub-panel and overlap none of
            // those placed before it.
            for (QWidget *w : sub->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                QVERIFY2(sub->rect().contains(w->geometry()), qPrintable(w->objectName()));
                for (const QRect &r : taken)
                    QVERIFY2(!r.intersects(w->geometry()), qPrintable(w->objectName()));
                taken << w->geometry();
                if (auto *b = qobject_cast<QPushButton *>(w)) {
                    QString text = b->text();
                    text.remove(QLatin1Char('&'));
                    // The caption without its & must fit within the button with 8 pixels to spare.
                    QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(text) + 8 <= b->width(), qPrintable(b->objectName()));
                }
            }
            // Files are named by screen size and sub-panel, for example
            // worksheetpanel-800x600-SkrivutPanel1.png.
            if (!dir.isEmpty())
                form->grab().save(QStringLiteral("%1/worksheetpanel-%2x%3-%4.png")
                                      .arg(dir)
                                      .arg(screen.width())
                                      .arg(screen.height())
                                      .arg(sub->objectName()));
        }
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TstWorksheetPanel)
#include "tst_worksheetpanel.moc"
