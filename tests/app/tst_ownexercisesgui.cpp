// The school's own exercises from end to end: the teacher writes one of each
// kind in the editor and saves it, a pupil finds it under "Egna övningar" in
// the main menu and plays a series with a right and a wrong answer, and a
// worksheet of it prints to PDF. Also: broken rows are refused at the row,
// Import shows what is wrong before anything is saved, and Export writes the
// readable file.
#include "TestSupport.h"
#include "app/Forms.h"
#include "app/MainForm.h"
#include "controls/OptionRow.h"
#include "engines/ExerciseForm.h"
#include "engines/MultipleChoiceForm.h"
#include "services/DataFileFormat.h"
#include "services/OwnExercises.h"
#include "teacher/ItemTableEditor.h"
#include "teacher/OwnExerciseDialog.h"
#include "teacher/OwnExerciseMenu.h"
#include "teacher/OwnExercisesWindow.h"
#include "worksheets/WorksheetQueueWindow.h"
#include "../platform/PdfReading.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

namespace {

// Decodes a UTF-8 literal into a QString. It is used for every text here that holds Swedish
// letters or an en dash.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Finds a descendant of w of type T by object name. It returns nullptr when w is null or when no
// such child exists.
template <typename T>
T *child(const QObject *w, const char *name)
{
    return w ? w->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

// Sends each character as its own key click, with Qt::Key_unknown and the character as the event
// text, so the widget gets it as typed input rather than through setText. An empty text sends
// nothing.
void type(QWidget *w, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// Each dialog handed to the runner set up in init is collected in opened_, so lastOpened can find
// it and cleanup can delete it.
class TestOwnExercisesGui : public QObject, public TestFixture
{
    Q_OBJECT

    QList<QPointer<QDialog>> opened_;
    // Lives from init to cleanup, and is reset only after the collected dialogs are deleted.
    std::unique_ptr<ModalRunnerStandIn> runner_;

    // The folder that start() writes into the ini as BrlEgnaPath. The tests read saved exercises
    // back from it.
    QString ownFolder() const { return tree->path(QStringLiteral("egna")); }

    // Builds a small program tree, parses an ini that points at it, and returns a MainForm over
    // the new state. It returns nullptr when initialisation fails, which is why every caller
    // QVERIFYs the result.
    std::unique_ptr<MainForm> start()
    {
        // One data file with a single gap sentence. The loop below writes four one-line files,
        // with n filling %1: REOM9001.LOV holds Praise#1, and so on up to REOM9004.LOV with
        // Praise#4.
        tree->writeLines(QStringLiteral("pc/DATA/BRL31021.DAT"), {QStringLiteral("I like <> music.")});
        for (int n = 1; n <= 4; ++n)
            tree->writeLines(QStringLiteral("pc/DATA/REOM900%1.LOV").arg(n), {QStringLiteral("Praise#%1").arg(n)});
        // Every folder named in the ini is created before initialisation. RESULTAT lies under pc.
        for (const char *folder : {"score", "diag", "pc/RESULTAT"})
            QDir().mkpath(tree->path(QString::fromLatin1(folder)));
        s = std::make_unique<ProgramState>();
        // Each key goes on its own line under [Path], with its path spliced in as UTF-8.
        const QByteArray ini = "[Path]\nBrlPCPath=" + tree->path(QStringLiteral("pc")).toUtf8()
            + "\nBrlScoreDirectory=" + tree->path(QStringLiteral("score")).toUtf8()
            + "\nBrlDiagnosPath=" + tree->path(QStringLiteral("diag")).toUtf8()
            + "\nBrlEgnaPath=" + ownFolder().toUtf8() + "\n";
        if (!app::initialiseProgramState(*s, config::IniFile::parse(ini)))
            return nullptr;
        // Set after initialisation, so it overrides whatever initialiseProgramState chose.
        s->soundLevel = 0;
        return std::make_unique<MainForm>(*s);
    }

    // The form or menu opened last that is still open.
    template <typename T>
    T *lastOpened() const
    {
        // Walks from the newest entry backwards. A QPointer whose dialog is gone yields null, and
        // qobject_cast of null is null, so those entries are skipped, as are hidden ones and ones
        // of another type.
        for (auto it = opened_.rbegin(); it != opened_.rend(); ++it)
            if (auto *t = qobject_cast<T *>(it->data()); t && t->isVisible())
                return t;
        return nullptr;
    }

    // The teacher's steps: a new exercise of `program` with `items`, typed into the dialog and saved.
    teacher::OwnExerciseDialog *write(teacher::OwnExercisesWindow &w, int program, const QString &title, const QStringList &items)
    {
        // The caller must check for null, returned when the window opens no dialog.
        teacher::OwnExerciseDialog *d = w.newExercise();
        if (!d)
            return nullptr;
        auto *kind = child<QComboBox>(d, "Sort");
        // The kind box holds program numbers as item data. findData gives -1 for a number it
        // lacks, and setCurrentIndex(-1) then leaves no kind chosen.
        kind->setCurrentIndex(kind->findData(program));
        auto *titleBox = child<QLineEdit>(d, "Titel");
        // Focus is given first so the title box is in the state a typing user would leave it.
        titleBox->setFocus();
        type(titleBox, title);
        // Rows are put straight into the editor rather than typed. The dialog is handed back
        // unsaved, and the caller decides when to save.
        d->editor()->setItems(program, items);
        return d;
    }

    // One answer in the exercise form on screen: typed into its boxes in turn, or the option chosen.
    static void answer(engines::ExerciseForm *form, const QStringList &typed, const QString &option)
    {
        // With an option given, the first visible OptionButton with exactly that text is clicked,
        // and any typed answers are ignored. If no button matches, the test fails.
        if (!option.isEmpty()) {
            for (auto *b : form->findChildren<OptionButton *>())
                if (b->isVisible() && b->text() == option) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            QFAIL(qPrintable(QStringLiteral("no option %1").arg(option)));
        }
        // Typed answers go into Edit1 and then Edit2, each ended with Return. In the data rows,
        // the right and wrong lists hold one or two entries.
        const char *boxes[] = {"Edit1", "Edit2"};
        for (int i = 0; i < typed.size(); ++i) {
            auto *box = child<QLineEdit>(form, boxes[i]);
            QVERIFY2(box && box->isVisible(), boxes[i]);
            box->setFocus();
            type(box, typed[i]);
            QTest::keyClick(box, Qt::Key_Return);
        }
    }

private slots:
    void init()
    {
        freshFixture();
        opened_.clear();
        // Each dialog the runner receives is remembered and shown without blocking, so the test
        // can drive it while it is open.
        runner_ = std::make_unique<ModalRunnerStandIn>([this](QDialog *d) {
            opened_ << QPointer<QDialog>(d);
            d->show();
        });
        app::registerAllForms();
    }
    void cleanup()
    {
        // Going through QPointer means a dialog that is already destroyed becomes delete nullptr,
        // which does nothing.
        for (const QPointer<QDialog> &d : opened_)
            delete d.data();
        opened_.clear();
        runner_.reset();
    }

    // Each row gives twelve copies of one item, plus a thirteenth for multiple choice. It adds
    // answers expected to be marked right and wrong. Rows answered by clicking use the option
    // columns, and an empty option means the answer is typed.
    void eachKindIsWrittenSavedAndPlayedFromTheMenu_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("right");
        QTest::addColumn<QStringList>("wrong");
        QTest::addColumn<QString>("rightOption");
        QTest::addColumn<QString>("wrongOption");
        QTest::newRow("fill-in, one gap") << 63011 << QStringList(12, u8("I like apples <and> pears.")) << QStringList{"and"} << QStringList{"or"} << QString() << QString();
        // The wrong answer differs from the right one only in the first gap, so one wrong gap is
        // enough to fail the question.
        QTest::newRow("fill-in, two gaps") << 63011 << QStringList(12, u8("She <has> got <two> cats.")) << QStringList{"has", "two"} << QStringList{"have", "two"} << QString() << QString();
        QTest::newRow("word form") << 63021 << QStringList(12, u8("Yesterday we (swim) in the lake.#swam")) << QStringList{"swam"} << QStringList{"swimmed"} << QString() << QString();
        QTest::newRow("comparison") << 63031 << QStringList(12, u8("cheap#cheaper#cheapest#billig")) << QStringList{"cheaper", "cheapest"} << QStringList{"more cheap", "cheapest"} << QString() << QString();
        QTest::newRow("click the word") << 63041 << QStringList(12, u8("banana#3#1#2#4")) << QStringList() << QStringList() << u8("3") << u8("2");
        // The extra sentence gives the series a second question whose right option is "like". The
        // test swaps the options whenever that sentence is on screen.
        QStringList choice(12, u8("She works <as> a waitress."));
        choice << u8("You sound <like> my mum!");
        QTest::newRow("multiple choice") << 63051 << choice << QStringList() << QStringList() << u8("as") << u8("like");
    }

    void eachKindIsWrittenSavedAndPlayedFromTheMenu()
    {
        QFETCH(int, program);
        QFETCH(QStringList, items);
        QFETCH(QStringList, right);
        QFETCH(QStringList, wrong);
        QFETCH(QString, rightOption);
        QFETCH(QString, wrongOption);
        // Every test fixes the screen at 1024x768, so layouts do not depend on the machine.
        const ScreenOverride screen(QSize(1024, 768));
        auto main = start();
        QVERIFY(main);
        main->show();
        QVERIFY(!main->ownExercisesButton()->isVisible()); // nothing in the folder yet

        // The teacher.
        teacher::OwnExercisesWindow window(*s);
        window.show();
        // The program number in the title keeps the data rows apart, for example "Egen övning
        // 63021".
        const QString title = u8("Egen övning ") + QString::number(program);
        teacher::OwnExerciseDialog *dialog = write(window, program, title, items);
        QVERIFY(dialog);
        // Zero problems means every row passed the editor's checks before saving.
        QCOMPARE(dialog->editor()->problemCount(), 0);
        QVERIFY(dialog->save());
        // A clean save shows no message at all.
        QCOMPARE(msgs->recorded.texts(), QStringList());
        QCOMPARE(window.exercises().size(), 1);
        QCOMPARE(window.exercises()[0].title, title);
        QCOMPARE(child<QTableWidget>(&window, "OwnExerciseTable")->item(0, 0)->text(), title);
        // After closing, openDialog may be gone or merely hidden, and either is accepted.
        child<QPushButton>(dialog, "Stang")->click();
        QVERIFY(!window.openDialog() || !window.openDialog()->isVisible());

        // The pupil: the menu shows it, and it opens in its form.
        main->showOwnExercisesButton();
        QVERIFY(main->ownExercisesButton()->isVisible());
        main->ownExercisesButton()->click();
        auto *menu = lastOpened<teacher::OwnExerciseMenu>();
        QVERIFY(menu);
        QCOMPARE(menu->list()->count(), 1);
        QVERIFY(menu->list()->item(0)->text().startsWith(title));
        // Return on the list opens the current row, which is the only one.
        QTest::keyClick(menu->list(), Qt::Key_Return);
        auto *form = lastOpened<engines::ExerciseForm>();
        // On failure, the recorded messages are printed, since they say why no form opened.
        QVERIFY2(form, qPrintable(msgs->recorded.texts().join(QLatin1Char('\n'))));
        QCOMPARE(s->programNumber, std::uint16_t(program));
        QCOMPARE(s->headingLines[1], title);
        // Zero seconds of answer display, so the form moves on without waiting. QTRY_COMPARE below
        // still polls until question 2 is on screen.
        s->answerShowSeconds = 0;

        // A series with a right and a wrong answer.
        auto rightWord = rightOption;
        auto wrongWord = wrongOption;
        // For multiple choice the first sentence may be "You sound <like> my mum!". In that case
        // "like" is the right click, so the two options are swapped.
        if (auto *choice = qobject_cast<engines::MultipleChoiceForm *>(form); choice && choice->series().sentence().contains(u8("mum")))
            std::swap(rightWord, wrongWord);
        answer(form, right, rightWord);
        QCOMPARE(s->correctCount, 1);
        QCOMPARE(s->wrongCount, 0);
        // Polls until the form has moved on to the second question.
        QTRY_COMPARE(s->questionNumber, std::uint16_t(2));
        if (auto *choice = qobject_cast<engines::MultipleChoiceForm *>(form)) {
            // The wrong option is chosen from whichever sentence is now shown: "as" when it is the
            // mum sentence, "like" otherwise.
            wrongWord = choice->series().sentence().contains(u8("mum")) ? u8("as") : u8("like");
        }
        answer(form, wrong, wrongWord);
        QCOMPARE(s->correctCount, 1);
        QCOMPARE(s->wrongCount, 1);
        // No rules text was written: no Rules button.
        for (auto *b : form->findChildren<QPushButton *>())
            QVERIFY2(!(b->isVisible() && b->text().contains(QStringLiteral("Rules"))), qPrintable(b->objectName()));
    }

    void aRulesTextGivesTheRulesButton()
    {
        const ScreenOverride screen(QSize(1024, 768));
        auto main = start();
        QVERIFY(main);
        // Saved directly through own::save, without the editor, with an HTML rules text.
        own::Exercise e;
        e.program = 63021;
        e.title = QStringLiteral("Verbs");
        e.rules = u8("<p>Oregelbundna verb har en <b>egen</b> form.</p>");
        e.items = QStringList(12, u8("Yesterday we (swim) in the lake.#swam"));
        QCOMPARE(int(own::save(s->ownFolder, e).kind), int(own::SaveOutcome::Kind::Saved));
        // Opens by data file name, just as choosing it from the pupils' menu would.
        QVERIFY(teacher::OwnExerciseMenu::openExercise(*s, e.dataFileName(), main.get()));
        auto *form = lastOpened<engines::ExerciseForm>();
        QVERIFY(form);
        // If several visible buttons mention Rules, the last one found is kept.
        QPushButton *rules = nullptr;
        for (auto *b : form->findChildren<QPushButton *>())
            if (b->isVisible() && b->text().contains(QStringLiteral("Rules")))
                rules = b;
        QVERIFY(rules);
        // The rules window runs modally: it is read and closed from a timer.
        QString shown;
        // Queued with zero delay, so it runs inside the modal loop that the click starts. It finds
        // the rules window by object name, reads its text and accepts it, which ends the loop and
        // lets click() return.
        QTimer::singleShot(0, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("EgnaRegler") && w->isVisible()) {
                    shown = child<QTextBrowser>(w, "EgnaReglerText")->toPlainText();
                    static_cast<QDialog *>(w)->accept();
                }
        });
        rules->click();
        // toPlainText drops the tags, so only the sentence text is compared.
        QCOMPARE(shown, u8("Oregelbundna verb har en egen form."));
    }

    void aWorksheetOfAnOwnExercisePrintsToPdf()
    {
        // Reading the printed PDFs back needs external tools, so the test fails early without
        // them.
        QVERIFY(pdf::toolsAvailable());
        const ScreenOverride screen(QSize(1024, 768));
        auto main = start();
        QVERIFY(main);
        own::Exercise e;
        e.program = 63021;
        e.title = u8("Veckans verb");
        e.worksheetInstruction = QStringLiteral("Write the past tense.");
        // Each pair becomes one row with '#' replaced by ").#". For example, "swim#swam" gives
        // "Yesterday I (swim).#swam".
        for (const char *verb : {"swim#swam", "buy#bought", "go#went", "eat#ate", "run#ran", "sing#sang", "drink#drank",
                                 "write#wrote", "ride#rode", "speak#spoke", "take#took", "give#gave"})
            e.items << QStringLiteral("Yesterday I (%1").arg(QString::fromLatin1(verb)).replace(QLatin1Char('#'), QStringLiteral(").#"));
        QVERIFY(own::check(e).isEmpty());
        QCOMPARE(int(own::save(s->ownFolder, e).kind), int(own::SaveOutcome::Kind::Saved));

        QTemporaryDir dir;
        // Files printed during the test are written into the temporary folder. printing lists them
        // in the order they were made.
        platform::PdfPrinting printing(dir.path());
        const PrintingStandIn standIn(&printing);
        // Worksheet mode must leave the own-exercises button usable.
        main->toggleWorksheetMode();
        QVERIFY(main->ownExercisesButton()->isEnabled());
        QVERIFY(teacher::OwnExerciseMenu::openExercise(*s, e.dataFileName(), main.get()));
        auto *form = lastOpened<engines::ExerciseForm>();
        QVERIFY(form);
        // Opens the count control, clicks up nine times and confirms. The sheet is then expected
        // to hold 10 items.
        child<QPushButton>(form, "SkrivutAntalButton")->click();
        for (int i = 1; i < 10; ++i)
            QTest::mouseClick(child<QToolButton>(form, "SkrivutSpinButtonUpp"), Qt::LeftButton);
        child<QPushButton>(form, "SkrivutKlartButton")->click();
        QCOMPARE(s->worksheet.SheetItemCounter, 10);
        WorksheetQueueWindow &printer = WorksheetQueueWindow::create(*s);
        // Printing first without and then with answers makes files[0] the questions and files[1]
        // the key.
        for (bool answers : {false, true}) {
            s->worksheet.PrintWithAnswers = answers;
            printer.askAndPrint();
        }
        QCOMPARE(printing.files().size(), 2);
        const QString questions = pdf::textLines(printing.files()[0]).join(QLatin1Char('\n'));
        const QString key = pdf::textLines(printing.files()[1]).join(QLatin1Char('\n'));
        QVERIFY2(questions.contains(QStringLiteral("Write the past tense.")), qPrintable(questions));
        QVERIFY2(questions.contains(QStringLiteral("Yesterday I")), qPrintable(questions));
        // An answer such as "swam" may appear on the questions sheet only if the bracketed base
        // form "(swim)" appears there too.
        QVERIFY2(!questions.contains(QStringLiteral("swam")) || questions.contains(QStringLiteral("(swim)")), qPrintable(questions));
        int answersInKey = 0;
        // Whole-word matches count each answer at most once. Ten of the twelve are expected,
        // matching the ten items on the sheet.
        for (const char *a : {"swam", "bought", "went", "ate", "ran", "sang", "drank", "wrote", "rode", "spoke", "took", "gave"})
            answersInKey += key.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QString::fromLatin1(a))));
        QCOMPARE(answersInKey, 10);
    }

    void brokenRowsAreRefusedAtTheRow()
    {
        const ScreenOverride screen(QSize(1024, 768));
        auto main = start();
        QVERIFY(main);
        teacher::OwnExercisesWindow window(*s);
        teacher::OwnExerciseDialog *d = write(window, 63021, QStringLiteral("Verbs"),
                                              {u8("I (buy) trainers.#bought"), u8("We (swim) in the lake."), u8("She (go) home.#went")});
        QVERIFY(d);
        QVERIFY(d->editor()->problemCount() > 0);
        QVERIFY(!d->save());
        // Exactly one message, and it names the broken row as "Rad 2".
        QCOMPARE(msgs->recorded.entries.size(), std::size_t(1));
        QVERIFY2(msgs->recorded.texts()[0].contains(QStringLiteral("Rad 2")), qPrintable(msgs->recorded.texts()[0]));
        // Either the source folder was never created or it lists no exercise.
        QVERIFY(!QFileInfo::exists(own::sourceFolder(ownFolder())) || own::list(ownFolder()).isEmpty());
        // Mended, it saves.
        d->editor()->setItems(63021, {u8("I (buy) trainers.#bought"), u8("We (swim) in the lake.#swam"), u8("She (go) home.#went")});
        QVERIFY(d->save());
        QCOMPARE(own::list(ownFolder()).size(), 1);
    }

    void aTeacherWhoseCopyIsOldIsToldAndKeepsTheirWorkAsACopy()
    {
        const ScreenOverride screen(QSize(1024, 768));
        auto main = start();
        QVERIFY(main);
        teacher::OwnExercisesWindow window(*s);
        teacher::OwnExerciseDialog *d = write(window, 63021, QStringLiteral("Verbs"), {u8("I (buy) trainers.#bought")});
        QVERIFY(d && d->save());

        // Another teacher saves the same exercise meanwhile (as another computer would: through the store).
        QString error;
        // Loads the only listed exercise by its id, adds a row and saves it over the stored one,
        // so the dialog's copy is now older.
        own::Exercise theirs = own::load(ownFolder(), own::list(ownFolder())[0].id, &error);
        theirs.items << u8("They (run) fast.#ran");
        QCOMPARE(int(own::save(ownFolder(), theirs).kind), int(own::SaveOutcome::Kind::Saved));

        d->editor()->setItems(63021, {u8("I (buy) trainers.#bought"), u8("We (eat) fish.#ate")});
        // The queued answer to the question that save asks. true keeps this version as a separate
        // copy.
        msgs->recorded.answers = {true}; // save mine as a copy
        QVERIFY(d->save());
        // The message lists the row found only in the other version.
        QVERIFY2(msgs->recorded.texts()[0].contains(u8("Bara hos dem: They (run) fast.#ran")), qPrintable(msgs->recorded.texts()[0]));
        const QList<own::Exercise> both = own::list(ownFolder());
        QCOMPARE(both.size(), 2);
        QStringList titles;
        for (const own::Exercise &e : both)
            titles << e.title;
        // The original comes first and the copy, titled with " (kopia)", second.
        QCOMPARE(titles, (QStringList{QStringLiteral("Verbs"), QStringLiteral("Verbs (kopia)")}));
        // The window picks up the new file later, so the count is polled.
        QTRY_COMPARE(window.exercises().size(), 2);
    }

    void importShowsWhatIsWrongAndExportWritesTheReadableFile()
    {
        const ScreenOverride screen(QSize(1024, 768));
        auto main = start();
        QVERIFY(main);
        teacher::OwnExercisesWindow window(*s);
        // A file made for vistra-data, one row broken.
        tree->writeBytes(QStringLiteral("import/BRL35021.txt"),
                         u8("$Oregelbundna verb\n$§Skriv verbet.\nI (buy) trainers.#bought\nWe (swim) in the lake.\n").toUtf8());
        // A dialog still opens despite the broken row, so the teacher can mend it.
        teacher::OwnExerciseDialog *d = window.importFile(tree->path(QStringLiteral("import/BRL35021.txt")));
        QVERIFY(d);
        QCOMPARE(msgs->recorded.entries.size(), std::size_t(1));
        QVERIFY2(msgs->recorded.texts()[0].contains(QStringLiteral("Rad 2")), qPrintable(msgs->recorded.texts()[0]));
        QVERIFY(own::list(ownFolder()).isEmpty()); // nothing saved before it is mended
        QCOMPARE(d->exercise().program, 63021);
        QCOMPARE(d->exercise().title, QStringLiteral("Oregelbundna verb"));
        d->editor()->setItems(63021, {u8("I (buy) trainers.#bought"), u8("We (swim) in the lake.#swam")});
        QVERIFY(d->save());
        QTRY_COMPARE(window.exercises().size(), 1);

        // Export works on the selection, so the only exercise is selected first.
        window.select(window.exercises()[0].id);
        const QString out = tree->path(QStringLiteral("export/verbs.txt"));
        QDir().mkpath(QFileInfo(out).path());
        QVERIFY(window.exportSelected(out));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray exported = f.readAll();
        // The readable file packs as vistra-data packs it, into the pupils' very file.
        QFile data(own::dataPath(ownFolder(), window.exercises()[0]));
        QVERIFY(data.open(QIODevice::ReadOnly));
        // Packing the exported text must give the pupils' data file byte for byte.
        QCOMPARE(dataformat::pack(exported, true).bytes, data.readAll());

        // A file that is no exercise at all is refused with its reason, and nothing opens.
        msgs->recorded.clear();
        tree->writeBytes(QStringLiteral("import/notes.txt"), QByteArray("shopping#list\n"));
        QVERIFY(!window.importFile(tree->path(QStringLiteral("import/notes.txt"))));
        // value(0) gives an empty string when nothing was recorded, so a missing message fails the
        // check instead of reading past the list.
        QVERIFY(msgs->recorded.texts().value(0).contains(u8("vilken sorts övning")));
    }

    // For a person to look at: the main menu with the button, the pupils'
    // menu, the teacher's list and an exercise in the dialog, on three screens.
    void screenshots()
    {
        // Without a folder set, the test is skipped.
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("VISTRA_SCREENSHOT_DIR is not set");
        for (const QSize &size : {QSize(640, 480), QSize(1024, 768), QSize(1920, 1080)}) {
            // A new tree for each size. Otherwise the four exercises saved per size would pile up
            // in one folder.
            freshFixture();
            const ScreenOverride screen(size);
            auto main = start();
            QVERIFY(main);
            struct Sample { int program; const char *title; QStringList items; };
            const Sample samples[] = {
                {63011, "Konjunktioner – vecka 50", {u8("I like apples <and> pears."), u8("She <has> got <two> cats.#Hjälp: hon har#&two"), u8("Do you want tea <or> coffee?")}},
                {63021, "Oregelbundna verb i imperfekt", {u8("Yesterday we (swim) in the lake.#swam"), u8("I (buy) new trainers.#bought")}},
                {63031, "Adjektiv: komparation", {u8("cheap#cheaper#cheapest#billig"), u8("good#better#best#bra")}},
                {63051, "As eller like?", {u8("She works <as> a waitress."), u8("You sound <like> my mum!")}},
            };
            for (const Sample &sample : samples) {
                own::Exercise e;
                e.program = sample.program;
                e.title = u8(sample.title);
                e.author = u8("Åsa Lind");
                // Instruction texts come from the kind's UTF-16 strings, as a new exercise of that
                // kind would get them.
                e.instruction = QString::fromUtf16(own::kindOf(sample.program)->instruction);
                e.worksheetInstruction = QString::fromUtf16(own::kindOf(sample.program)->worksheet);
                e.items = sample.items;
                QCOMPARE(int(own::save(s->ownFolder, e).kind), int(own::SaveOutcome::Kind::Saved));
            }
            main->showOwnExercisesButton();
            main->show();
            QVERIFY(QTest::qWaitForWindowExposed(main.get()));
            const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            QVERIFY(main->grab().save(dir + QStringLiteral("/own-mainmenu-%1.png").arg(tag)));
            main->ownExercisesButton()->click();
            auto *menu = lastOpened<teacher::OwnExerciseMenu>();
            QVERIFY(menu);
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            // The pupils' menu is its own top-level window. It is painted onto the main window's
            // image at its position relative to the screen origin.
            QPixmap shot = main->grab();
            {
                QPainter p(&shot);
                p.drawPixmap(menu->geometry().topLeft() - platform::screenOrigin(), menu->grab());
            }
            QVERIFY(shot.save(dir + QStringLiteral("/own-pupilsmenu-%1.png").arg(tag)));
            menu->close();

            teacher::OwnExercisesWindow window(*s);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(window.grab().save(dir + QStringLiteral("/own-teacherlist-%1.png").arg(tag)));
            // Edits the second exercise in the window's list.
            window.select(window.exercises()[1].id);
            teacher::OwnExerciseDialog *d = window.editSelected();
            QVERIFY(d);
            QVERIFY(QTest::qWaitForWindowExposed(d));
            QVERIFY(d->grab().save(dir + QStringLiteral("/own-dialog-%1.png").arg(tag)));
            d->close();
        }
    }
};

QTEST_MAIN(TestOwnExercisesGui)
#include "tst_ownexercisesgui.moc"
