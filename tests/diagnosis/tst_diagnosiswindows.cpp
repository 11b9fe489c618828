// The diagnosis as a pupil and a teacher use it, on the installed tests and
// practices: the name, the protocol, a test or practice in its engine and
// back, the result in the shared file; the teacher's archive, removal and
// password; the printout.
#include "TestSupport.h"
#include "app/Forms.h"
#include "app/MainForm.h"
#include "core/ProgramState.h"
#include "diagnosis/ProtocolTexts.h"
#include "diagnosis/ResultFile.h"
#include "diagnosis/PupilRecordFile.h"
#include "diagnosis/DiagnosisWindow.h"
#include "diagnosis/NewPasswordDialog.h"
#include "diagnosis/ProtocolWindow.h"
#include "diagnosis/TeacherPassword.h"
#include "engines/ClickWordForm.h"
#include "engines/WordFormForm.h"
#include "engines/FillInForm.h"
#include "engines/ComparisonForm.h"
#include "core/FormRegistry.h"
#include "menus/SubMenu.h"
#include "../platform/PdfReading.h"
#include "TypingNames.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

using namespace diagnosis;

namespace {

// Returns the first visible top-level window of type T, or nullptr; windows that are hidden but
// not yet deleted are passed over.
template <typename T>
T *shown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<T *>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// The same search by the common ExerciseForm base, so a caller need not know which engine the
// catalogue chose for a slot.
engines::ExerciseForm *shownEngine()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<engines::ExerciseForm *>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// Each QChar goes as a key click that carries only text and no key code, so a character made of a
// surrogate pair would arrive as two halves.
void type(QWidget *w, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }

// The current item of an engine answered right or wrong, as a pupil would.
bool answerItem(engines::ExerciseForm *form, bool right)
{
    // The wrong answer typed into the text engines' boxes.
    const QString wrong = QStringLiteral("xq");
    auto *e1 = form->findChild<QLineEdit *>(QStringLiteral("Edit1"));
    auto *e2 = form->findChild<QLineEdit *>(QStringLiteral("Edit2"));
    if (auto *f = qobject_cast<engines::WordFormForm *>(form)) {
        // Word form: one box, confirmed with Enter.
        e1->setText(right ? f->series().item().answer : wrong);
        enter(e1);
        return true;
    }
    if (auto *f = qobject_cast<engines::FillInForm *>(form)) {
        const engines::FillInItem item = f->series().item();
        e1->setText(right ? item.answers[0] : wrong);
        enter(e1);
        // The second gap is filled only for two-gap items, and only while its box is enabled.
        if (item.gapCount == 2 && e2->isEnabled()) {
            e2->setText(right ? item.answers[1] : wrong);
            enter(e2);
        }
        return true;
    }
    if (auto *f = qobject_cast<engines::ComparisonForm *>(form)) {
        const engines::ComparisonItem item = f->series().item();
        // Comparison always takes two boxes, each confirmed with Enter.
        e1->setText(right ? item.answers[0] : wrong);
        enter(e1);
        e2->setText(right ? item.answers[1] : wrong);
        enter(e2);
        return true;
    }
    if (auto *f = qobject_cast<engines::ClickWordForm *>(form)) {
        const engines::ClickItem item = f->series().item();
        // Options are picked by digit key, counted from 1. An expected word at index 2 is key 3; a
        // wrong answer takes key 2 when the right one is key 1, and key 1 otherwise.
        int option = int(item.options.indexOf(item.expected)) + 1;
        if (!right)
            option = option == 1 ? 2 : 1;
        QTest::keyClick(f, char('0' + option));
        return true;
    }
    // An engine not handled here fails the caller at once instead of letting it wait.
    return false;
}

// Answers until the engine closes (a test, or a practice completed) or its
// summary bar shows; `right` answers first, the rest wrong.
bool playUntilEnd(engines::ExerciseForm *form, int right, int items)
{
    // The engine can delete itself when it closes; the QPointer then reads null, and the loop
    // stops touching it.
    QPointer<engines::ExerciseForm> alive(form);
    for (int i = 0; i < items; ++i) {
        // Before each answer, waits until the engine is gone or ready for input; a timeout fails
        // the whole run.
        if (!QTest::qWaitFor([&] {
                if (!alive || !alive->isVisible())
                    return true;
                // Ready for the next answer: the box or the option row takes it again.
                if (auto *row = alive->findChild<QWidget *>(QStringLiteral("OptionRow")))
                    return row->isEnabled() && row->isVisible();
                // A box hidden behind the correct answer takes nothing: the
                // answer time has to pass first.
                auto *e1 = alive->findChild<QLineEdit *>(QStringLiteral("Edit1"));
                return !e1 || (e1->isVisible() && e1->isEnabled());
            }))
            return false;
        // An engine that closed before every item was answered counts as finished.
        if (!alive || !alive->isVisible())
            return true;
        // The first `right` items get right answers and the rest wrong ones. For example, right =
        // 10 of 20 items gives ten of each.
        if (!answerItem(alive, i < right))
            return false;
    }
    // The run is over once the engine has closed or hidden, or its Panel1 summary bar is visible.
    return QTest::qWaitFor([&] { return !alive || !alive->isVisible() || alive->findChild<QWidget *>(QStringLiteral("Panel1"))->isVisible(); });
}

} // namespace

// init gives each test a fresh fixture on the installed material, a temporary result folder, a
// fixed clock and a main form; cleanup releases the dialogs and these members again.
class TestDiagnosisWindows : public QObject, public TestFixture
{
    Q_OBJECT
    std::optional<ModalRunnerStandIn> modal_;
    // Fixed in init at 2026-12-13 10:15:42. Tests read it back as "261213 10:15" in the grid and
    // as BR2612131015 in the archive's name.
    std::optional<FixedNow> now_;
    // A new folder per test holds the result file and the etc folder with the teacher's password,
    // so no test sees another's pupils.
    std::unique_ptr<QTemporaryDir> results_;
    // The main form, whose shell the engines report to the protocol through.
    std::unique_ptr<MainForm> main_;

    // The shared file that every pupil's record is saved in.
    QString resultPath() const { return results_->path() + QStringLiteral("/RDIAG.DIA"); }

    // Writes the records back to back, one recordBytes block each, and replaces any earlier file;
    // a failed QVERIFY here returns from this helper only.
    void writePupils(const std::vector<PupilRecord> &pupils)
    {
        QByteArray bytes;
        for (const PupilRecord &p : pupils)
            bytes += recordBytes(p);
        QFile f(resultPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A record as a new pupil gets it: resetPupil sets the waiting slots, and then the name and
    // password are filled in.
    static PupilRecord pupil(const QString &name, const QString &password = {})
    {
        ProgramState fresh;
        resetPupil(fresh);
        fresh.currentPupil.name = name;
        fresh.currentPupil.password = password;
        return fresh.currentPupil;
    }
    // Reads the file through ResultFile, the same way the program reads it.
    std::vector<PupilRecord> stored() const { return ResultFile(results_->path()).read().records; }

    // The main menu's "Diagnos" button.
    DiagnosisWindow *openDiagnosis()
    {
        // Sets Test run mode and protocol row 1 before opening. It waits until the window is
        // active so that key clicks reach it, and returns nullptr when the window does not show or
        // never becomes active.
        s->runMode = RunMode::Test;
        s->selectedProtocolRow = 1;
        menus::openForm(*s, "DiagnosisWindow", main_.get());
        DiagnosisWindow *d = shown<DiagnosisWindow>();
        if (d) {
            d->activateWindow();
            if (!QTest::qWaitForWindowActive(d))
                return nullptr;
        }
        return d;
    }
    // Clicks New user, types the name and presses Enter; an accepted name leaves the protocol
    // window visible, and otherwise the result is nullptr.
    ProtocolWindow *asNewPupil(const QString &name)
    {
        DiagnosisWindow *d = openDiagnosis();
        if (!d)
            return nullptr;
        findControl<QPushButton>(d, QStringLiteral("NyAnvandareButton"))->click();
        auto *edit = findControl<QLineEdit>(d, QStringLiteral("Edit1"));
        type(edit, name);
        enter(edit);
        return shown<ProtocolWindow>();
    }
    // Grid rows are numbered by slot, with row 0 as the header; Enter on the chosen row starts
    // that slot's test or practice, or explains a waiting row.
    static void chooseRow(ProtocolWindow *p, int row)
    {
        auto *grid = findControl<QTableWidget>(p, QStringLiteral("StringGrid1"));
        grid->setCurrentCell(row, 1);
        enter(grid);
    }
    // Column 4 holds the state word.
    static QString state(ProtocolWindow *p, int row) { return p->cellText(row, 4).trimmed(); }

private slots:
    void initTestCase()
    {
        // Forms open by name through the registry, so all of them are registered once; thePrintout
        // reads its PDF with external tools, which must be present.
        app::registerAllForms();
        QVERIFY(pdf::toolsAvailable());
    }
    void init()
    {
        freshFixture();
        QVERIFY(startOnBuiltMaterial(*s));
        results_ = std::make_unique<QTemporaryDir>();
        s->diagnosisFolder = results_->path();
        // The teacher's password lies beside the configuration: a folder of this test's own.
        s->configurationFile = results_->path() + QStringLiteral("/etc/Brlconf.Ini");
        // No pause to show the correct answer, no sound and no reward pictures, so an engine takes
        // the next answer at once.
        s->answerShowSeconds = 0;
        s->soundLevel = 0;
        s->rewardPictureLevel = 0;
        // Tests that are not about sizes all run on a 1024 × 768 screen.
        platform::setScreenOverride({1024, 768});
        // Each dialog handed to modal_ is shown with show(), which puts it among the top-level
        // windows where shown<>() finds it.
        modal_.emplace([](QDialog *d) { d->show(); });
        main_ = std::make_unique<MainForm>(*s);
        s->answerShowSeconds = 0; // the main form reads the setting
        now_.emplace(QDateTime(QDate(2026, 12, 13), QTime(10, 15, 42)));
    }
    void cleanup()
    {
        // Dialogs left open would be found by shown<>() in the next test; closing them and running
        // the deferred deletes clears the window list first.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modal_.reset();
        now_.reset();
        main_.reset();
    }

    // A new pupil's protocol: nothing taken, the dependent tests waiting.
    void aNewPupilsProtocol()
    {
        // A fresh pupil: each slot row has its state, a zero score right-aligned in a fixed width
        // and two blanks for the missing moment; the Total row is zero as well.
        ProtocolWindow *p = asNewPupil(QStringLiteral("Åsa Öberg"));
        QVERIFY(p);
        QCOMPARE(findControl<QLabel>(p, QStringLiteral("Label1"))->text(), QStringLiteral("Report of the diagnoses for Åsa Öberg"));
        for (int row = 1; row <= kSlots; ++row) {
            // The same waiting slots as a fresh record.
            const bool waits = row == 2 || row == 3 || row == 4 || row == 7 || row == 11 || row == 16;
            QCOMPARE(state(p, row), waits ? QStringLiteral("Wait") : QStringLiteral("Begin"));
            QCOMPARE(p->cellText(row, 2), QStringLiteral("          0"));
            QCOMPARE(p->cellText(row, 3), QStringLiteral("  "));
        }
        QCOMPARE(p->cellText(kTotalRow, 2), QStringLiteral("          0"));
        QCOMPARE(p->cellText(0, 1), QStringLiteral("                  Subject"));
        // Leaving saves the pupil, who is then in the list of the next visit.
        findControl<QPushButton>(p, QStringLiteral("AvbrytButton"))->click();
        // Cancel writes the pupil to the file and returns the program to Practice run mode; the
        // diagnosis window goes once the deferred deletes run.
        QCOMPARE(stored().size(), std::size_t(1));
        QCOMPARE(stored()[0].name, QStringLiteral("Åsa Öberg"));
        QCOMPARE(s->runMode, RunMode::Practice);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shown<DiagnosisWindow>());
        DiagnosisWindow *again = openDiagnosis();
        QCOMPARE(findControl<QListWidget>(again, QStringLiteral("ListBox1"))->item(0)->text(), QStringLiteral("Åsa Öberg"));
        // No message appeared along the way.
        QVERIFY(msgs->recorded.entries.empty());
    }

    // A test taken from the protocol in the engine the catalogue names: its
    // score, occasion and state in the protocol and in the shared file.
    void aTestThroughTheForms_data()
    {
        // Each row gives a slot, the right answers, and the state words expected afterwards for
        // that slot and the next. For example, slot 6 with none right stays at Begin, and slot 7
        // keeps waiting.
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("stateAfter");
        QTest::addColumn<QString>("nextAfter");
        QTest::newRow("word form passed") << 1 << 15 << "Test" << "Test";
        QTest::newRow("word form short") << 1 << 14 << "Practise" << "Wait";
        QTest::newRow("none right") << 6 << 0 << "Begin" << "Wait";
        QTest::newRow("fill-in, chain head") << 15 << 20 << "Test" << "Test";
        QTest::newRow("fill-in") << 17 << 9 << "Practise" << "Begin";
        QTest::newRow("comparison") << 8 << 20 << "Test" << "Begin";
        QTest::newRow("click the word") << 12 << 16 << "Test" << "Begin";
        QTest::newRow("word form, fields swapped") << 16 << 3 << "Practise" << "Begin";
        QTest::newRow("word form, tenses") << 13 << 12 << "Practise" << "Begin";
        QTest::newRow("passive") << 18 << 15 << "Test" << "Begin";
        QTest::newRow("adverb or adjective") << 19 << 1 << "Practise" << "Begin";
    }
    void aTestThroughTheForms()
    {
        QFETCH(int, slot);
        QFETCH(int, right);
        QFETCH(QString, stateAfter);
        QFETCH(QString, nextAfter);
        ProtocolWindow *p = asNewPupil(QStringLiteral("Kim"));
        QVERIFY(p);
        int earlier = 0;
        // previousTest gives 0 for a slot that waits on nothing. Otherwise the slot it names is
        // first passed with every answer right, and that full score joins the expected total.
        if (const int previous = previousTest(slot)) {
            // A dependent test opens once the test before it is passed.
            chooseRow(p, previous);
            QVERIFY(playUntilEnd(shownEngine(), kQuestionCount, kQuestionCount));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            earlier = kQuestionCount;
        }
        chooseRow(p, slot);
        engines::ExerciseForm *engine = shownEngine();
        QVERIFY2(engine, qPrintable(msgs->recorded.texts().join(QLatin1Char('\n'))));
        // Tests read BRLDI plus the slot in two digits; for example, slot 6 reads BRLDI06.DAT.
        QCOMPARE(s->currentDataFile, QStringLiteral("BRLDI%1.DAT").arg(slot, 2, 10, QLatin1Char('0')));
        QVERIFY(playUntilEnd(engine, right, kQuestionCount));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shownEngine());
        QVERIFY(p->isEnabled());
        QCOMPARE(state(p, slot), stateAfter);
        QCOMPARE(state(p, slot + 1), nextAfter);
        QCOMPARE(p->cellText(slot, 2).trimmed(), QString::number(right));
        // The moment shows as yyMMdd hh:mm from the fixed clock; a score of zero shows two blanks
        // instead.
        QCOMPARE(p->cellText(slot, 3), right ? QStringLiteral("  261213 10:15") : QStringLiteral("  "));
        // Total is this score plus the earlier full score. For example, slot 12 with 16 right and
        // nothing earlier gives 16.
        QCOMPARE(p->cellText(kTotalRow, 2).trimmed(), QString::number(right + earlier));
        // Saved as soon as the test ended, for every computer to see.
        const std::vector<PupilRecord> onDisk = stored();
        QCOMPARE(onDisk.size(), std::size_t(1));
        QCOMPARE(onDisk[0].score[slot], right);
        QCOMPARE(diagnosisStateText(onDisk[0].state[slot]), stateAfter);
        // No message may have appeared.
        QVERIFY2(msgs->recorded.entries.empty(), qPrintable(msgs->recorded.texts().join(QLatin1Char('\n'))));
    }

    // Enter on a waiting row says what comes first and starts nothing.
    void aWaitingRowExplains()
    {
        // Slot 7 waits for the test before it. Enter therefore shows Panel2 naming that test,
        // starts no engine and leaves the protocol usable.
        ProtocolWindow *p = asNewPupil(QStringLiteral("Kim"));
        QVERIFY(p);
        chooseRow(p, 7);
        QVERIFY(!shownEngine());
        auto *info = findControl<QWidget>(p, QStringLiteral("Panel2"));
        QVERIFY(info->isVisible());
        QCOMPARE(findControl<QLabel>(p, QStringLiteral("Label2"))->text(), QStringLiteral("You have to do Pluralbildning, A"));
        QCOMPARE(findControl<QLabel>(p, QStringLiteral("Label3"))->text(), QStringLiteral("before you do this test."));
        QVERIFY(p->isEnabled());
    }

    // Test, practice until it is completed, test again: the whole way of a
    // pupil who did not pass at first, ending in the shared file.
    void failPractiseAndPass()
    {
        // Ten right leave slot 5 at Practise; the same row then opens the practice BROVN105.DAT
        // instead of the test, in FirstPractice mode.
        ProtocolWindow *p = asNewPupil(QStringLiteral("Sam"));
        QVERIFY(p);
        chooseRow(p, 5);
        QVERIFY(playUntilEnd(shownEngine(), 10, kQuestionCount));
        QCOMPARE(state(p, 5), QStringLiteral("Practise"));

        chooseRow(p, 5);
        engines::ExerciseForm *practice = shownEngine();
        QVERIFY(practice);
        QCOMPARE(s->currentDataFile, QStringLiteral("BROVN105.DAT"));
        QCOMPARE(s->runMode, RunMode::FirstPractice);
        // A practice series is as long as the test; eight right make it count.
        QVERIFY(playUntilEnd(practice, 19, kQuestionCount));
        // Nineteen right finish the first series and switch to SecondPractice; Button2 goes on to
        // the second series.
        QCOMPARE(s->runMode, RunMode::SecondPractice);
        findControl<QPushButton>(practice, QStringLiteral("Button2"))->click(); // Continue
        QVERIFY(playUntilEnd(practice, 8, kQuestionCount));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shownEngine());
        // The finished practice puts slot 5 at Test, ready for a retake, without changing its
        // score.
        QCOMPARE(state(p, 5), QStringLiteral("Test"));
        QCOMPARE(p->cellText(5, 2).trimmed(), QStringLiteral("10")); // the practice keeps the test's score

        chooseRow(p, 5);
        QCOMPARE(s->currentDataFile, QStringLiteral("BRLDI05.DAT"));
        // Eighteen right on the retake pass; this score replaces the 10 and is what Cancel saves.
        QVERIFY(playUntilEnd(shownEngine(), 18, kQuestionCount));
        QCOMPARE(state(p, 5), QStringLiteral("Test"));
        findControl<QPushButton>(p, QStringLiteral("AvbrytButton"))->click();
        const std::vector<PupilRecord> onDisk = stored();
        QCOMPARE(onDisk.size(), std::size_t(1));
        QCOMPARE(onDisk[0].score[5], 18);
        QCOMPARE(onDisk[0].state[5], std::uint8_t(Test));
    }

    // A returning pupil is chosen from the list; a password is asked when the
    // record has one, and the third wrong one closes the window.
    void aReturningPupil_data()
    {
        // With no password the protocol opens at once. Passwords compare case by case, so
        // "Hemligt" fails. A third wrong guess closes the window.
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("protocol");
        QTest::newRow("no password") << QString() << QStringList() << true;
        QTest::newRow("right password") << "hemligt" << QStringList{"hemligt"} << true;
        QTest::newRow("wrong, then right") << "hemligt" << QStringList{"Hemligt", "hemligt"} << true;
        QTest::newRow("three wrong") << "hemligt" << QStringList{"a", "b", "c"} << false;
    }
    void aReturningPupil()
    {
        QFETCH(QString, password);
        QFETCH(QStringList, typed);
        QFETCH(bool, protocol);
        PupilRecord lisa = pupil(QStringLiteral("Lisa"), password);
        lisa.score[9] = 17;
        lisa.state[9] = Test;
        // Written out of order, so the sorted list shows Adam first.
        writePupils({pupil(QStringLiteral("Östen")), lisa, pupil(QStringLiteral("Adam"))});
        DiagnosisWindow *d = openDiagnosis();
        auto *list = findControl<QListWidget>(d, QStringLiteral("ListBox1"));
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Adam")); // sorted
        list->setCurrentItem(list->findItems(QStringLiteral("Lisa"), Qt::MatchExactly).value(0));
        enter(list);
        auto *field = findControl<QLineEdit>(d, QStringLiteral("MaskEdit1"));
        // The password field appears only when Lisa's record has a password.
        QCOMPARE(field->isVisible(), !password.isEmpty());
        for (const QString &t : typed) {
            QVERIFY(field->isVisible());
            type(field, t);
            enter(field);
        }
        ProtocolWindow *p = shown<ProtocolWindow>();
        QCOMPARE(bool(p), protocol);
        if (p) {
            QCOMPARE(p->cellText(9, 2).trimmed(), QStringLiteral("17"));
            QCOMPARE(state(p, 9), QStringLiteral("Test"));
        } else {
            // Three wrong guesses close the window and return the program to Practice mode.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!shown<DiagnosisWindow>());
            QCOMPARE(s->runMode, RunMode::Practice);
        }
    }

    // Names are one pupil whatever their case; the teacher's name starts the login.
    void theNameCheck_data()
    {
        // Each row is refused with a message and writes no record. A stored "åsa" matches whatever
        // the case or surrounding blanks and tabs. Blank names are refused. For characters the
        // file cannot hold, the first one is named, so 李 comes before the emoji and the emoji is
        // named whole. NUL and control characters are refused.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("taken, other case") << "ÅSA" << "Namnet finns redan. Skriv ett nytt!";
        QTest::newRow("empty") << "" << "Skriv ett riktigt namn!";
        QTest::newRow("not in the file's letters") << "Łucja" << "Tecknet Ł går inte att spara. Skriv namnet utan det!";
        QTest::newRow("taken, a blank at the end") << "Åsa " << "Namnet finns redan. Skriv ett nytt!";
        QTest::newRow("taken, a tab before") << "\tåsa" << "Namnet finns redan. Skriv ett nytt!";
        QTest::newRow("three blanks") << "   " << "Skriv ett riktigt namn!";
        QTest::newRow("Chinese and an emoji") << "李明😀Zoë" << "Tecknet 李 går inte att spara. Skriv namnet utan det!";
        QTest::newRow("an emoji, whole") << "Zoë😀" << "Tecknet 😀 går inte att spara. Skriv namnet utan det!";
        QTest::newRow("a zero") << QStringLiteral("Ann").append(QChar(0)).append(QLatin1Char('a'))
                                << "Namnet har ett osynligt tecken. Skriv namnet på nytt!";
        QTest::newRow("a control character") << "Ann\u0001a" << "Namnet har ett osynligt tecken. Skriv namnet på nytt!";
    }
    void theNameCheck()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        writePupils({pupil(QStringLiteral("åsa"))});
        DiagnosisWindow *d = openDiagnosis();
        findControl<QPushButton>(d, QStringLiteral("NyAnvandareButton"))->click();
        auto *edit = findControl<QLineEdit>(d, QStringLiteral("Edit1"));
        // type() sends one QChar per key and would split the emoji's surrogate pair; these names
        // go through typing::typeName instead.
        typing::typeName(edit, name);
        enter(edit);
        QVERIFY(!shown<ProtocolWindow>());
        QCOMPARE(findControl<QLabel>(d, QStringLiteral("SkrivDittNamnLabel"))->text(), message);
        // The file still holds only the one stored pupil.
        QCOMPARE(stored().size(), std::size_t(1));
    }

    // A name stored with blanks (before names were kept without them) is the
    // same pupil as the name typed without them; a new pupil's name is kept
    // without blanks at its ends and with one between its words.
    void namesAreComparedWithoutTheirBlanks()
    {
        // A double blank inside and one at the end.
        writePupils({pupil(QStringLiteral("Åsa  Öberg "))});
        DiagnosisWindow *d = openDiagnosis();
        findControl<QPushButton>(d, QStringLiteral("NyAnvandareButton"))->click();
        auto *edit = findControl<QLineEdit>(d, QStringLiteral("Edit1"));
        // Lower case and one blank still match the stored name.
        typing::typeName(edit, QStringLiteral("åsa öberg"));
        enter(edit);
        QVERIFY(!shown<ProtocolWindow>());
        QCOMPARE(findControl<QLabel>(d, QStringLiteral("SkrivDittNamnLabel"))->text(), QStringLiteral("Namnet finns redan. Skriv ett nytt!"));
        edit->clear();
        // Blanks at the ends and a blank-tab-blank run inside collapse to "Kim Li", which is
        // appended after the stored record.
        typing::typeName(edit, QStringLiteral("  Kim \t Li "));
        enter(edit);
        ProtocolWindow *p = shown<ProtocolWindow>();
        QVERIFY(p);
        QCOMPARE(findControl<QLabel>(p, QStringLiteral("Label1"))->text(), QStringLiteral("Report of the diagnoses for Kim Li"));
        findControl<QPushButton>(p, QStringLiteral("AvbrytButton"))->click();
        QCOMPARE(stored().size(), std::size_t(2));
        QCOMPARE(stored()[1].name, QStringLiteral("Kim Li"));
        QVERIFY(msgs->recorded.entries.empty());
    }

    // The teacher logs in, changes the password, removes a record and archives the file.
    void theTeacher()
    {
        // An empty string from writeTeacherPasswordFile means the file was written.
        QCOMPARE(writeTeacherPasswordFile(teacherPasswordFile(*s), QStringLiteral("Korpmyra 9")), QString());
        // One record with a password, one without a name, and one plain.
        writePupils({pupil(QStringLiteral("Adam"), QStringLiteral("x")), pupil(QString()), pupil(QStringLiteral("Bea"))});
        DiagnosisWindow *d = openDiagnosis();
        findControl<QPushButton>(d, QStringLiteral("NyAnvandareButton"))->click();
        auto *edit = findControl<QLineEdit>(d, QStringLiteral("Edit1"));
        // Typed as a name, this word starts the teacher's login instead of making a new pupil, and
        // the password field gets focus.
        type(edit, QStringLiteral("lärare"));
        enter(edit);
        auto *field = findControl<QLineEdit>(d, QStringLiteral("MaskEdit1"));
        QVERIFY(field->isVisible() && field->hasFocus());
        type(field, QStringLiteral("Korpmyra 9"));
        enter(field);
        // The right password opens Panel3, the teacher's panel.
        auto *panel = findControl<QWidget>(d, QStringLiteral("Panel3"));
        QVERIFY(panel->isVisible());
        QVERIFY(msgs->recorded.entries.empty());

        // Ä on Info: a new password, typed twice.
        auto *info = findControl<QPushButton>(d, QStringLiteral("Button2"));
        QVERIFY(info->hasFocus());
        // Sent as text only, so the Info button reacts to the letter itself.
        QTest::sendKeyEvent(QTest::KeyAction::Click, info, Qt::Key_unknown, QStringLiteral("ä"), Qt::NoModifier);
        NewPasswordDialog *dialog = shown<NewPasswordDialog>();
        QVERIFY(dialog);
        auto *newField = findControl<QLineEdit>(dialog, QStringLiteral("maskedit1"));
        // The same password typed twice is taken at once, and the old one stops working.
        for (int i = 0; i < 2; ++i) {
            type(newField, QStringLiteral("Älgjakt 7"));
            enter(newField);
        }
        QCOMPARE(s->teacherPassword, QStringLiteral("Älgjakt 7"));
        QVERIFY(checkTeacherPassword(*s, QStringLiteral("Älgjakt 7")).accepted);
        QVERIFY(!checkTeacherPassword(*s, QStringLiteral("Korpmyra 9")).accepted);

        // Removal without the pupil's password: the record goes, the nameless one stays.
        findControl<QPushButton>(d, QStringLiteral("Button4"))->click();
        // After Button4, removals skip the pupil's password. R on the chosen name still asks
        // first, and answers = {true} says yes.
        auto *list = findControl<QListWidget>(d, QStringLiteral("ListBox1"));
        QVERIFY(list->isEnabled());
        list->setCurrentItem(list->findItems(QStringLiteral("Adam"), Qt::MatchExactly).value(0));
        msgs->recorded.answers = {true};
        QTest::keyClick(list, Qt::Key_R);
        QVERIFY(msgs->recorded.texts().contains(QStringLiteral("Vill du verkligen ta bort diagnosen \"Adam\"?")));
        QVERIFY(msgs->recorded.texts().contains(QStringLiteral("Diagnosen \"Adam\" är borttagen.")));
        std::vector<PupilRecord> left = stored();
        QCOMPARE(left.size(), std::size_t(2));
        // The nameless record stays, and the rest keep their order.
        QCOMPARE(left[0].name, QString());
        QCOMPARE(left[1].name, QStringLiteral("Bea"));
        QVERIFY(list->findItems(QStringLiteral("Adam"), Qt::MatchExactly).isEmpty());

        // "No" leaves the file as it was and no scratch file behind.
        const QByteArray before = [this] { QFile f(resultPath()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        // The bytes just read are the file before a removal that is answered No.
        list->setCurrentItem(list->findItems(QStringLiteral("Bea"), Qt::MatchExactly).value(0));
        msgs->recorded.answers = {false};
        QTest::keyClick(list, Qt::Key_R);
        QFile after(resultPath());
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
        // Only RDIAG.DIA remains; no other .DIA, .DI2 or .DOT file is left in the folder.
        QCOMPARE(QDir(results_->path()).entryList({QStringLiteral("*.DIA"), QStringLiteral("*.DI2"), QStringLiteral("*.DOT")}, QDir::Files),
                 QStringList({"RDIAG.DIA"}));

        // Archiving all results renames the file by the moment.
        findControl<QPushButton>(d, QStringLiteral("Button1"))->click();
        // BR plus yyMMddhhmm of the fixed clock; the result file itself is gone, and the window
        // closes.
        QVERIFY(QFile::exists(results_->path() + QStringLiteral("/BR2612131015.DIS")));
        QVERIFY(!QFile::exists(resultPath()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shown<DiagnosisWindow>());
    }

    // Without a password file nobody is the teacher, whatever is typed; the message says how to set one.
    void noPasswordFileNoTeacher()
    {
        // A capitalised name still starts the login. With no password file, any typed password
        // fails, the teacher's panel stays hidden, and the message names the command that sets
        // one.
        DiagnosisWindow *d = openDiagnosis();
        findControl<QPushButton>(d, QStringLiteral("NyAnvandareButton"))->click();
        auto *edit = findControl<QLineEdit>(d, QStringLiteral("Edit1"));
        type(edit, QStringLiteral("Lärare"));
        enter(edit);
        auto *field = findControl<QLineEdit>(d, QStringLiteral("MaskEdit1"));
        type(field, QStringLiteral("KORPMYRA"));
        enter(field);
        QVERIFY(!findControl<QWidget>(d, QStringLiteral("Panel3"))->isVisible());
        QVERIFY2(msgs->recorded.texts().join(QLatin1Char('\n')).contains(QStringLiteral("sudo vistra-data teacher-password")),
                 qPrintable(msgs->recorded.texts().join(QLatin1Char('\n'))));
        // No BRL45444.DOT is created in the folder either.
        QVERIFY(!QFile::exists(results_->path() + QStringLiteral("/BRL45444.DOT")));
    }

    // A result file deleted behind the program's back: the teacher's login offers the newest
    // backup, and the pupils are back in the list.
    void theTeacherPutsALostFileBack()
    {
        // Two saves through ResultFile, then the result file is removed outside the program.
        writeTeacherPasswordFile(teacherPasswordFile(*s), QStringLiteral("Korpmyra 9"));
        ResultFile file(s->diagnosisFolder);
        QCOMPARE(file.save(pupil(QStringLiteral("Adam"))), QString());
        QCOMPARE(file.save(pupil(QStringLiteral("Bea"))), QString());
        QVERIFY(QFile::remove(resultPath()));
        DiagnosisWindow *d = openDiagnosis();
        findControl<QPushButton>(d, QStringLiteral("NyAnvandareButton"))->click();
        auto *edit = findControl<QLineEdit>(d, QStringLiteral("Edit1"));
        type(edit, QStringLiteral("Lärare"));
        enter(edit);
        // Yes to the offer to put the newest backup back.
        msgs->recorded.answers = {true};
        auto *field = findControl<QLineEdit>(d, QStringLiteral("MaskEdit1"));
        type(field, QStringLiteral("Korpmyra 9"));
        enter(field);
        const QString said = msgs->recorded.texts().join(QLatin1Char('\n'));
        // The message says the file is gone and that the backup holds 2 pupils; both are back on
        // disk and in the list.
        QVERIFY2(said.contains(QStringLiteral("är borta")) && said.contains(QStringLiteral("2 elever")), qPrintable(said));
        QCOMPARE(stored().size(), std::size_t(2));
        auto *list = findControl<QListWidget>(d, QStringLiteral("ListBox1"));
        QCOMPARE(list->count(), 2);
    }

    // A pupil removes a record only with its password; guesses are counted.
    void removingNeedsThePassword()
    {
        // R on a pupil's name asks for that pupil's password. Three wrong guesses close the window
        // and keep the record.
        writePupils({pupil(QStringLiteral("Adam"), QStringLiteral("rätt"))});
        DiagnosisWindow *d = openDiagnosis();
        auto *list = findControl<QListWidget>(d, QStringLiteral("ListBox1"));
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_R);
        auto *field = findControl<QLineEdit>(d, QStringLiteral("MaskEdit1"));
        for (const char *guess : {"a", "b", "c"}) {
            QVERIFY(field->isVisible());
            type(field, QString::fromLatin1(guess));
            enter(field);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shown<DiagnosisWindow>());
        QCOMPARE(stored().size(), std::size_t(1));

        // On a second visit, the right password and a yes remove the only record, leaving none on
        // disk and an empty list.
        d = openDiagnosis();
        list = findControl<QListWidget>(d, QStringLiteral("ListBox1"));
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_R);
        field = findControl<QLineEdit>(d, QStringLiteral("MaskEdit1"));
        msgs->recorded.answers = {true};
        type(field, QStringLiteral("rätt"));
        enter(field);
        QVERIFY(stored().empty());
        QCOMPARE(list->count(), 0);
    }

    // The new-password dialog: the password typed twice, never the old one.
    void theNewPasswordDialog_data()
    {
        // Traced rows, starting from "gammal". The current password is refused at the first
        // typing. After "ett" and "två" disagree, "ett" is still held, so a third "ett" matches
        // and is taken. An empty typing is refused, and one typing asks for a second.
        // "abcdefghijkl" is cut to ten characters and matches "abcdefghij".
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("password");
        QTest::newRow("twice the same") << QStringList{"ny", "ny"} << "" << "ny";
        QTest::newRow("the old one") << QStringList{"gammal"} << "Det gamla lösenordet gäller inte!" << "gammal";
        QTest::newRow("two different") << QStringList{"ett", "två"} << "Samma lösenord, tack!" << "gammal";
        QTest::newRow("different, then the first") << QStringList{"ett", "två", "ett"} << "" << "ett";
        QTest::newRow("nothing") << QStringList{""} << "Det riktiga lösenordet, tack!" << "gammal";
        QTest::newRow("first typing") << QStringList{"ett"} << "Skriv lösenordet en gång till!" << "gammal";
        QTest::newRow("long, kept to ten") << QStringList{"abcdefghijkl", "abcdefghij"} << "" << "abcdefghij";
    }
    void theNewPasswordDialog()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(QString, password);
        s->currentPupil.password = QStringLiteral("gammal");
        // The dialog works on the current pupil's password.
        NewPasswordDialog dialog(*s);
        dialog.show();
        auto *field = findControl<QLineEdit>(&dialog, QStringLiteral("maskedit1"));
        for (const QString &t : typed) {
            type(field, t);
            enter(field);
        }
        if (!message.isEmpty())
            QCOMPARE(findControl<QLabel>(&dialog, QStringLiteral("Label1"))->text(), message);
        QCOMPARE(s->currentPupil.password, password);
        // changed() is true exactly when a new password was taken.
        QCOMPARE(dialog.changed(), password != QLatin1String("gammal"));
    }

    // A result file that is not whole is never written over; the pupil is told.
    void aBrokenResultFileIsKept()
    {
        // One byte short of a whole record.
        QByteArray broken = recordBytes(pupil(QStringLiteral("Adam")));
        broken.chop(1);
        {
            QFile f(resultPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(broken);
        }
        ProtocolWindow *p = asNewPupil(QStringLiteral("Bea"));
        QVERIFY(p);
        QVERIFY(!msgs->recorded.entries.empty()); // the teacher is told when the window opens
        msgs->recorded.clear();
        msgs->recorded.answers = {false}; // do not try again
        findControl<QPushButton>(p, QStringLiteral("AvbrytButton"))->click();
        QVERIFY(!msgs->recorded.entries.empty());
        // On Cancel the save fails with a message naming RDIAG.DIA, and the file keeps its broken
        // bytes.
        QVERIFY2(msgs->recorded.entries[0].text.contains(QStringLiteral("RDIAG.DIA")), qPrintable(msgs->recorded.entries[0].text));
        QFile f(resultPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), broken);
    }

    // The teacher's help: sentences that end, the buttons named as they
    // read, Swedish spelling; every line whole within its label.
    void theHelpLines_data()
    {
        // Each row names a HelpLine label by number and gives its exact text.
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::newRow("a sentence ends") << 2 << QString::fromUtf8(
            "- När du ser namnlistan markerar du ditt namn. Klicka försiktigt eller använd nedåtpilen.");
        QTest::newRow("the question") << 5 << QString::fromUtf8(
            "- Du får då för säkerhets skull en fråga om du verkligen vill ta bort din diagnos.");
        QTest::newRow("the steps follow") << 7 << QString::fromUtf8("2. Om du är administratör av datorprogrammet gör du så här: ");
        QTest::newRow("the button as it reads") << 8 << QString::fromUtf8("- Klicka på ”New user”.");
        QTest::newRow("b) as its button") << 15 << QString::fromUtf8("b) Ta bort enstaka med lösen: fungerar som under 1.");
        QTest::newRow("c) as its button") << 16
                                          << QString::fromUtf8("c) Ta bort enstaka utan lösen: fungerar som under 1, men lösenordet behöver inte anges.");
        QTest::newRow("fokus, not focus") << 18 << QString::fromUtf8("- När Info-knappen har fokus trycker du på bokstaven Ä och ändrar ditt lösenord.");
    }
    void theHelpLines()
    {
        QFETCH(int, line);
        QFETCH(QString, text);
        DiagnosisWindow *d = openDiagnosis();
        QVERIFY(d);
        auto *label = findControl<QLabel>(d, QStringLiteral("HelpLine%1").arg(line));
        QCOMPARE(label->text(), text);
        // Every help line, not only the listed ones, must fit its label's width in the label's
        // font.
        for (const QLabel *l : d->findChildren<QLabel *>()) {
            if (!l->objectName().startsWith(QStringLiteral("HelpLine")))
                continue;
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->text()));
        }
    }

    // The printout: the title and every row, on one A4 page, as the grid shows them.
    void thePrintout()
    {
        // Printing goes to PDF files, which the test then reads as text.
        platform::PdfPrinting *printing = printToPdf();
        PupilRecord p = pupil(QStringLiteral("Åsa"));
        p.score[1] = 16;
        p.state[1] = Test;
        // setMoment stores the date and time of slot 1; they print as 261201 08:05.
        p.setMoment(1, QDateTime(QDate(2026, 12, 1), QTime(8, 5)));
        p.score[14] = 100; // a score of three digits keeps the columns
        p.setMoment(14, QDateTime(QDate(2026, 12, 2), QTime(14, 30)));
        writePupils({p});
        DiagnosisWindow *d = openDiagnosis();
        enter(findControl<QListWidget>(d, QStringLiteral("ListBox1")));
        ProtocolWindow *protocol = shown<ProtocolWindow>();
        QVERIFY(protocol);
        findControl<QPushButton>(protocol, QStringLiteral("SkrivutButton"))->click();
        // One print gives one file of one page.
        QCOMPARE(printing->files().size(), 1);
        const QString file = printing->files()[0];
        QCOMPARE(pdf::pageCount(file), 1);
        QStringList lines;
        // simplified() turns the column padding into single blanks, so rows compare as words.
        for (const QString &l : pdf::textLines(file))
            lines << l.simplified();
        QVERIFY2(lines.contains(QStringLiteral("Report of the diagnoses from \"Vistra\" for Åsa.")), qPrintable(lines.join('\n')));
        QVERIFY2(lines.contains(QStringLiteral("1 DINA ORD, Översätt 1 16 261201 08:05 Test")), qPrintable(lines.join('\n')));
        // 16 from slot 1 plus 100 from slot 14.
        QVERIFY2(lines.contains(QStringLiteral("Total: 116")), qPrintable(lines.join('\n')));
        // A slot with no moment prints its score and state with nothing between them.
        QVERIFY(lines.contains(QStringLiteral("20 Adverb. Bilda adverb 0 Begin")));
        // A picture of the printout is saved only when a screenshot folder is set.
        if (const QString shots = screenshotFolder(); !shots.isEmpty())
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), file,
                                                           shots + QStringLiteral("/protocol-print")});
    }

    // Both windows at every size, for a person to look at.
    // Every row of the protocol, the Total row too, and every column lie
    // whole in the grid, above the button bar, on every screen.
    void theTotalRowIsWhole_data()
    {
        // Five screens, from 640 × 480 up to 1920 × 1080.
        addScreenRows({QSize(640, 480), QSize(1024, 768), QSize(1280, 960), QSize(1366, 768), QSize(1920, 1080)});
    }
    void theTotalRowIsWhole()
    {
        QFETCH(QSize, screen);
        platform::setScreenOverride(screen);
        const ScreenMeasure m = measureScreen(screen);
        // The scale and margin measured for this screen are put in s before the protocol opens.
        s->scalePercent = static_cast<std::uint16_t>(m.scalePercent);
        s->marginUnit = static_cast<std::uint16_t>(m.marginUnit);
        ProtocolWindow *p = asNewPupil(QStringLiteral("Åsa Öberg"));
        QVERIFY(p);
        auto *grid = findControl<QTableWidget>(p, QStringLiteral("StringGrid1"));
        auto *bar = findControl<QWidget>(p, QStringLiteral("EscapePanel"));
        // No scroll bars and no scroll range: the whole grid fits.
        QVERIFY(!grid->horizontalScrollBar()->isVisible() && !grid->verticalScrollBar()->isVisible());
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(grid->verticalScrollBar()->maximum(), 0);
        for (int c = 0; c < grid->columnCount(); ++c) {
            // Each cell of the Total row lies whole in the viewport and ends above the EscapePanel
            // button bar.
            const QRect cell = grid->visualRect(grid->model()->index(kTotalRow, c));
            QVERIFY2(grid->viewport()->rect().contains(cell), qPrintable(QStringLiteral("column %1").arg(c)));
            const int bottom = grid->viewport()->mapTo(p, cell.bottomLeft()).y();
            QVERIFY2(bottom < bar->y(), qPrintable(QStringLiteral("column %1: %2 >= %3").arg(c).arg(bottom).arg(bar->y())));
        }
        // The row's text is as tall as its type.
        QVERIFY(grid->rowHeight(kTotalRow) >= grid->fontMetrics().height());
    }

    void screenshots_data() { addScreenRows(); }
    void screenshots()
    {
        QFETCH(QSize, screen);
        const QString dir = screenshotFolder();
        // Runs only when VISTRA_SCREENSHOT_DIR names a folder.
        if (dir.isEmpty())
            QSKIP("VISTRA_SCREENSHOT_DIR is not set");
        platform::setScreenOverride(screen);
        const ScreenMeasure m = measureScreen(screen);
        s->scalePercent = static_cast<std::uint16_t>(m.scalePercent);
        s->marginUnit = static_cast<std::uint16_t>(m.marginUnit);
        PupilRecord p = pupil(QStringLiteral("Åsa Öberg"));
        p.score[1] = 12;
        p.state[1] = Practise;
        p.setMoment(1, QDateTime(QDate(2026, 12, 1), QTime(8, 5)));
        // Three pupils, one of them with a Practise result, so the list and the protocol have
        // something to show.
        writePupils({p, pupil(QStringLiteral("Adam")), pupil(QStringLiteral("Bea"))});
        const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        DiagnosisWindow *d = openDiagnosis();
        d->grab().save(dir + QStringLiteral("/diag-list-") + size + QStringLiteral(".png"));
        auto *list = findControl<QListWidget>(d, QStringLiteral("ListBox1"));
        list->setCurrentItem(list->findItems(QStringLiteral("Åsa Öberg"), Qt::MatchExactly).value(0));
        enter(list);
        ProtocolWindow *protocol = shown<ProtocolWindow>();
        QVERIFY(protocol);
        // A click 3 pixels into row 2 selects that row for the picture.
        QTest::mouseClick(findControl<QTableWidget>(protocol, QStringLiteral("StringGrid1"))->viewport(), Qt::LeftButton, {},
                          QPoint(20, findControl<QTableWidget>(protocol, QStringLiteral("StringGrid1"))->rowViewportPosition(2) + 3));
        protocol->grab().save(dir + QStringLiteral("/protocol-") + size + QStringLiteral(".png"));
        // Every button of the protocol must lie on the screen.
        QStringList off = buttonsOffScreen(protocol, screen, QPoint(0, 0));
        QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral(", "))));
        findControl<QPushButton>(protocol, QStringLiteral("HjalpButton"))->click();
        protocol->grab().save(dir + QStringLiteral("/protocol-help-") + size + QStringLiteral(".png"));
        findControl<QPushButton>(protocol, QStringLiteral("LosenButton"))->click();
        if (NewPasswordDialog *dialog = shown<NewPasswordDialog>()) {
            dialog->grab().save(dir + QStringLiteral("/newpassword-") + size + QStringLiteral(".png"));
            dialog->close();
        }
        findControl<QPushButton>(protocol, QStringLiteral("AvbrytButton"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The teacher's panel and help.
        d = openDiagnosis();
        findControl<QPushButton>(d, QStringLiteral("NyAnvandareButton"))->click();
        d->grab().save(dir + QStringLiteral("/diag-newuser-") + size + QStringLiteral(".png"));
        auto *edit = findControl<QLineEdit>(d, QStringLiteral("Edit1"));
        type(edit, QStringLiteral("Lärare"));
        enter(edit);
        auto *field = findControl<QLineEdit>(d, QStringLiteral("MaskEdit1"));
        // The password file is written only now, after the teacher's name has been typed.
        writeTeacherPasswordFile(teacherPasswordFile(*s), QStringLiteral("Korpmyra 9"));
        type(field, QStringLiteral("Korpmyra 9"));
        enter(field);
        d->grab().save(dir + QStringLiteral("/diag-teacher-") + size + QStringLiteral(".png"));
        findControl<QPushButton>(d, QStringLiteral("Button2"))->click();
        d->grab().save(dir + QStringLiteral("/diag-help-") + size + QStringLiteral(".png"));
        // The diagnosis window's buttons are checked at the window's own position.
        off = buttonsOffScreen(d, screen, d->pos());
        QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral(", "))));
    }
};

// QTEST_MAIN creates the application object that these windows need.
QTEST_MAIN(TestDiagnosisWindows)
#include "tst_diagnosiswindows.moc"
