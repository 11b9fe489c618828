// The synonym list: a word opens its own exercise (the arrow keys only move),
// F1 and the right mouse button show its page when its marker is installed,
// and every word of the installed material opens a multiple-choice exercise
// that can be played through, with its marker and its page.
#include "TestSupport.h"
#include "app/Forms.h"
#include "app/MainForm.h"
#include "controls/OptionRow.h"
#include "engines/Shell.h"
#include "engines/MultipleChoiceForm.h"
#include "menus/SubMenu.h"
#include "services/FileLocation.h"
#include "services/RandomDraws.h"
#include "services/Scrambling.h"
#include "vocabulary/SynonymList.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace vocabulary;

namespace {

// The program's shell as far as the list uses it: the rules pages asked for.
class RulesShell : public engines::Shell
{
public:
    // Settings requests are ignored. The only thing this shell keeps is the number of each rules
    // page asked for.
    void openSettings(ProgramState &, QWidget *) override {}
    // Each request appends its page number, so a test can compare the whole sequence: one F1 on
    // låna gives {22251}.
    void openRules(ProgramState &, int ruleNumber, QWidget *) override { pages << ruleNumber; }
    // No protocol view is offered, so callers get null.
    diagnosis::ProtocolView *protocol() override { return nullptr; }
    QList<int> pages;
};

} // namespace

// init and cleanup rebuild the fixture tree, the message recorder and the program state around
// every slot, so no test sees another test's files, messages or opened exercises.
class TestSynonymList : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureTree> tree;
    // Records the message boxes shown during a test, so a test can count them, for example exactly
    // one for a missing marker.
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<ProgramState> s;
    RulesShell shell;
    engines::Shell *previousShell = nullptr;
    // Exercise files the list asked to open, in order, filled by the callback built in open().
    QStringList opened;

    // Builds a list on the current state whose exercise callback only records the file name and
    // reports success. Returns null if the window never becomes active, so each caller must check
    // the result before using it.
    std::unique_ptr<SynonymList> open()
    {
        auto form = std::make_unique<SynonymList>(*s, [this](ProgramState &, const QString &file, QWidget *) {
            opened << file;
            return true;
        });
        form->show();
        // Key clicks go to the focused widget, and waiting for activation keeps the first clicks
        // from being lost.
        if (!QTest::qWaitForWindowActive(form.get()))
            return nullptr;
        return form;
    }
    static QListWidget *list(SynonymList *form) { return form->findChild<QListWidget *>(QStringLiteral("ListBox1")); }

private slots:
    void init()
    {
        tree = std::make_unique<FixtureTree>();
        messages = std::make_unique<MessageRecorder>();
        s = std::make_unique<ProgramState>();
        s->programFolder = s->dataFolder = tree->path(QStringLiteral("pc"));
        // An empty marker is written for word 22251 (låna) only. F1 on låna can then show its
        // page, while the other words, such as ben at row 0, lack their marker.
        tree->writeBytes(QStringLiteral("pc/DATA/r22251.r01"), {});
        // setShell returns the shell it replaces; that shell is kept for cleanup.
        previousShell = engines::setShell(&shell);
        shell.pages.clear();
        opened.clear();
    }
    void cleanup()
    {
        // Teardown runs in reverse order of creation, starting with the shell.
        engines::setShell(previousShell);
        s.reset();
        messages.reset();
        tree.reset();
    }

    // Checks the table itself. Position 19, counted from 1, is låna with number 22251, and both
    // its exercise name and its marker name are built from that number.
    void theWordsAndTheirNumbers()
    {
        QCOMPARE(QString::fromUtf16(synonymAt(19).word), QStringLiteral("låna"));
        QCOMPARE(synonymAt(19).number, 22251);
        QCOMPARE(synonymExercise(22251), QStringLiteral("brl22251.DAT"));
        QCOMPARE(synonymMarker(22251), QStringLiteral("r22251.r01"));
        QSet<int> numbers;
        for (int p = 1; p <= kSynonyms; ++p)
            numbers.insert(synonymAt(p).number);
        // A duplicate number would leave the set smaller than kSynonyms.
        QCOMPARE(numbers.size(), kSynonyms);
        // The 30 numbers 22011, 22021, … 22301 must each appear.
        for (int n = 22011; n <= 22301; n += 10)
            QVERIFY(numbers.contains(n));
    }

    // The arrow keys move through the list; Enter or a click opens the word.
    void aWordOpensItsExercise()
    {
        auto form = open();
        QVERIFY(form);
        QListWidget *words = list(form.get());
        QCOMPARE(words->count(), kSynonyms);
        // Row 0 plus 18 Down presses lands on row 18, which is position 19 in synonymAt's counting
        // from 1: låna.
        words->setCurrentRow(0);
        for (int i = 0; i < 18; ++i)
            QTest::keyClick(words, Qt::Key_Down);
        // Moving with the arrows alone must not open anything.
        QVERIFY(opened.isEmpty());
        QCOMPARE(words->currentItem()->text(), QStringLiteral("låna"));
        QTest::keyClick(words, Qt::Key_Return);
        QCOMPARE(opened, QStringList{QStringLiteral("brl22251.DAT")});
        // A left click on row 0 opens word 22011 at once, and focus stays on the list.
        QTest::mouseClick(words->viewport(), Qt::LeftButton, {}, words->visualItemRect(words->item(0)).center());
        QCOMPARE(opened.last(), QStringLiteral("brl22011.DAT"));
        QVERIFY(words->hasFocus());
    }

    // The page needs its marker: without one the list says which file is missing.
    void f1AndTheRightButtonShowThePage()
    {
        auto form = open();
        QVERIFY(form);
        QListWidget *words = list(form.get());
        // Row 18 is låna, the only word whose marker init wrote.
        words->setCurrentRow(18); // låna: its marker is there
        QTest::keyClick(words, Qt::Key_F1);
        QCOMPARE(shell.pages, QList<int>{22251});
        // Showing a page also records its marker as the current data file.
        QCOMPARE(s->currentDataFile, QStringLiteral("r22251.r01"));
        // A right click on row 0 finds its marker r22011.r01 missing. No page is added; instead
        // one message names that file.
        QTest::mouseClick(words->viewport(), Qt::RightButton, {}, words->visualItemRect(words->item(0)).center());
        QCOMPARE(shell.pages, QList<int>{22251}); // ben has no marker here
        QCOMPARE(messages->recorded.texts().size(), 1);
        QVERIFY2(messages->recorded.texts()[0].contains(QStringLiteral("r22011.r01")), qPrintable(messages->recorded.texts()[0]));
        QVERIFY(opened.isEmpty());
        // Escape closes the list.
        QTest::keyClick(words, Qt::Key_Escape);
        QVERIFY(!form->isVisible());
    }

    // Every word of the installed material: its exercise opens in the
    // multiple-choice form and plays a series to its end with the right
    // words; its marker and its page are installed.
    void everyInstalledWordPlays()
    {
        // Uses the built material instead of the fixture tree. The random state and the form
        // registry are set up before any exercise opens.
        QVERIFY(startOnBuiltMaterial(*s));
        services::initRandomState(*s);
        app::registerAllForms();
        for (int p = 1; p <= kSynonyms; ++p) {
            const Synonym &w = synonymAt(p);
            // Each word needs its marker under DATA and its page REGLER/R<number>.htm. The failing
            // name or number is printed.
            QVERIFY2(!files::locate(*s, QStringLiteral("DATA"), synonymMarker(w.number)).isEmpty(), qPrintable(synonymMarker(w.number)));
            QVERIFY2(!files::findPath(s->dataFolder, {QStringLiteral("REGLER"), QStringLiteral("R%1.htm").arg(w.number)}).isEmpty(),
                     qPrintable(QString::number(w.number)));
            bool played = false;
            // While this object exists, each modal dialog is handed to this body. The dialog must
            // be the multiple-choice form.
            const ModalRunnerStandIn run([&](QDialog *d) {
                auto *form = qobject_cast<engines::MultipleChoiceForm *>(d);
                QVERIFY(form);
                d->show();
                auto *row = d->findChild<OptionRow *>(QStringLiteral("OptionRow"));
                for (int q = 1; q <= 10; ++q) {
                    const QString sentence = form->series().sentence();
                    // The right word is the text between the first < and the next >, so "a <b> c"
                    // gives b. The option whose text equals it is clicked.
                    const QString gap = sentence.section(QLatin1Char('<'), 1).section(QLatin1Char('>'), 0, 0);
                    int right = 0;
                    for (int k = 1; k <= row->count(); ++k)
                        if (row->text(k) == gap)
                            right = k;
                    // right stays 0 when no option matches, which fails with the sentence shown.
                    QVERIFY2(right, qPrintable(sentence));
                    QTest::mouseClick(row->button(right), Qt::LeftButton);
                }
                QVERIFY(d->findChild<QWidget *>(QStringLiteral("Panel1"))->isVisible());
                QCOMPARE(s->correctCount, 10);
                played = true;
                d->close();
            });
            QVERIFY(menus::openExercise(*s, synonymExercise(w.number), nullptr));
            // played proves the dialog really ran; a successful openExercise alone would not show
            // that.
            QVERIFY2(played, qPrintable(synonymExercise(w.number)));
        }
        // No message box may appear across all the words.
        QVERIFY2(messages->recorded.texts().isEmpty(), qPrintable(messages->recorded.texts().join('\n')));
    }

    void screenshots_data() { addScreenRows(); }
    void screenshots()
    {
        QFETCH(QSize, screen);
        const QString dir = screenshotFolder();
        // Runs only when a screenshot folder is set.
        if (dir.isEmpty())
            QSKIP("VISTRA_SCREENSHOT_DIR is not set");
        const ScreenOverride size(screen);
        const ScreenMeasure m = measureScreen(screen);
        // Scale and margin come from the overridden screen, so the grab matches that size.
        s->scalePercent = static_cast<std::uint16_t>(m.scalePercent);
        s->marginUnit = static_cast<std::uint16_t>(m.marginUnit);
        const QString name = dir + QStringLiteral("/synonyms-%1x%2").arg(screen.width()).arg(screen.height());
        auto form = open();
        QVERIFY(form);
        list(form.get())->setCurrentRow(4);
        form->grab().save(name + QStringLiteral(".png"));
        // The same list is opened again in worksheet mode for a second picture.
        s->runMode = RunMode::worksheet;
        auto sheet = open();
        QVERIFY(sheet);
        sheet->grab().save(name + QStringLiteral("-worksheet.png"));
    }
};

QTEST_MAIN(TestSynonymList)
#include "tst_synonymlist.moc"
