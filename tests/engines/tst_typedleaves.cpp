// Every leaf of the word-form, comparison and clock forms, played on the
// installed material from its menu, as a pupil plays it: a series of right
// answers ends with praise (and the picture, where the form has one).
#include "TestSupport.h"
#include "app/Forms.h"
#include "app/MainForm.h"
#include "engines/MultipleChoiceForm.h"
#include "engines/ClockForm.h"
#include "engines/ClickWordForm.h"
#include "engines/WordFormForm.h"
#include "engines/ComparisonForm.h"
#include "menus/MenuTable.h"
#include "menus/SubMenu.h"
#include "services/DataFiles.h"
#include "platform/Printing.h"
#include "worksheets/WorksheetQueueWindow.h"
#include "../platform/PdfReading.h"

#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

class TestTypedLeaves : public QObject
{
    Q_OBJECT
    std::unique_ptr<MessageRecorder> msgs;
    std::unique_ptr<ProgramState> s;

    // Looks up a descendant widget by its object name; gives nullptr when none has that name, and
    // the checks after a series dereference the result directly.
    template <typename T>
    static T *child(QWidget *w, const char *name) { return w->findChild<T *>(QString::fromLatin1(name)); }
    // Submits an answer as a pupil does, filling the named box and pressing Return; the box must
    // exist and be enabled first.
    static void answer(QWidget *form, const char *box, const QString &text)
    {
        auto *e = child<QLineEdit>(form, box);
        QVERIFY2(e && e->isEnabled(), box);
        e->setText(text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Finds the form among the visible top-level windows, so it works for forms that
    // `menus::openExercise` showed; gives the first match, or nullptr when none is visible.
    template <typename Form>
    static Form *openForm()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<Form *>(w); f && f->isVisible())
                return f;
        return nullptr;
    }

private slots:
    // Runs before each test function and each data row, so `correctCount`, `wrongCount` and the
    // recorded messages start empty for every leaf.
    void init()
    {
        msgs = std::make_unique<MessageRecorder>();
        s = std::make_unique<ProgramState>();
        QVERIFY(startOnBuiltMaterial(*s));
        s->rewardPictureLevel = 1;
        // Registering the forms lets `menus::openExercise` build a form from the name its menu
        // button gives.
        app::registerAllForms();
    }

    // One row per menu button that opens an exercise in one of the five forms, named by the
    // button's data file.
    void everyLeafPlaysASeries_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("file");
        int count = 0;
        for (const menus::Menu &m : menus::allMenus())
            for (const menus::MenuButton &b : m.buttons) {
                // Wraps the form name without copying it; the `QString` made from it is compared
                // against `kForms`.
                const QLatin1String target(menus::formOf(b).data(), qsizetype(menus::formOf(b).size()));
                static const QStringList kForms{"WordFormForm", "ComparisonForm", "ClockForm", "ClickWordForm", "MultipleChoiceForm"};
                if (b.action != menus::Action::Exercise || !kForms.contains(QString(target)))
                    continue;
                ++count;
                QTest::newRow(b.dataFile) << QString(target) << QString::fromLatin1(b.dataFile);
            }
        // The fixed total makes any added or removed leaf fail here until the count is updated.
        QCOMPARE(count, 48); // 22 word forms, 4 comparisons, the clock, 10 click-the-word, 11 multiple-choice
    }
    void everyLeafPlaysASeries()
    {
        QFETCH(QString, form);
        QFETCH(QString, file);
        // Dialogs are only shown, not run modally, so control comes back to this loop between
        // answers.
        const ModalRunnerStandIn shown([](QDialog *d) { d->show(); });
        QVERIFY2(menus::openExercise(*s, file, nullptr), qPrintable(file));
        QWidget *w = nullptr;
        // The form is looked up again each round, and its current item supplies the expected
        // answer, so each of the ten answers is right.
        for (int i = 0; i < 10; ++i) {
            if (form == QLatin1String("WordFormForm")) {
                auto *f = openForm<engines::WordFormForm>();
                QVERIFY(f);
                w = f;
                answer(f, "Edit1", f->series().item().answer);
            } else if (form == QLatin1String("ComparisonForm")) {
                auto *f = openForm<engines::ComparisonForm>();
                QVERIFY(f);
                w = f;
                const engines::ComparisonItem item = f->series().item();
                answer(f, "Edit1", item.answers[0]);
                answer(f, "Edit2", item.answers[1]);
            } else if (form == QLatin1String("ClockForm")) {
                auto *f = openForm<engines::ClockForm>();
                QVERIFY(f);
                w = f;
                answer(f, "Edit1", f->series().answer());
            } else if (form == QLatin1String("ClickWordForm")) {
                auto *f = openForm<engines::ClickWordForm>();
                QVERIFY(f);
                w = f;
                const engines::ClickItem item = f->series().item();
                // The option is 1-based: `indexOf` gives -1 when the expected word is not offered,
                // so 0 means not found, caught just below. For example, options {a, b, c} with
                // expected b give index 1, option 2 and key '2'.
                const int option = int(item.options.indexOf(item.expected)) + 1;
                QVERIFY2(option >= 1, qPrintable(file + QLatin1Char(' ') + item.sentence));
                QTest::keyClick(f, char('0' + option));
            } else {
                auto *f = openForm<engines::MultipleChoiceForm>();
                QVERIFY(f);
                w = f;
                // Part 1 of the marked sentence is the gap word, the one answer among the offered
                // words.
                const QString gap = services::markedParts(f->series().sentence())[1];
                const int option = int(engines::offeredSet(f->series().words(), gap).indexOf(gap)) + 1;
                QVERIFY2(option >= 1, qPrintable(file + QLatin1Char(' ') + f->series().sentence()));
                // Option panels are counted from Panel2: option 1 clicks Panel2, and Panel1 is the
                // panel checked as shown at the end.
                QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("Panel%1").arg(option + 1)), Qt::LeftButton);
            }
        }
        QCOMPARE(s->correctCount, 10);
        QVERIFY2(child<QWidget>(w, "Panel1")->isVisible(), qPrintable(file));
        QVERIFY2(child<QWidget>(w, "LovordPanel")->isVisible(), qPrintable(file));
        QVERIFY(!child<QLabel>(w, "LovordLabel1")->text().isEmpty());
        // Every form but the clock must show the picture when the series ends.
        QCOMPARE(child<QWidget>(w, "BildPanelen")->isVisible(), form != QLatin1String("ClockForm"));
        // Any message shown during play fails the row and prints its texts.
        QVERIFY2(msgs->recorded.entries.empty(), qPrintable(msgs->recorded.texts().join(QLatin1Char('\n'))));
        w->close();
        // Flushing deferred deletes destroys the closed form before the next row looks for a
        // visible one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Ten items picked by the computer make a question sheet that shows no
    // answer, and a key that shows each; both print to PDF.
    void worksheets_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("word form") << QStringLiteral("BRL35021.DAT");
        QTest::newRow("comparison") << QStringLiteral("BRL32012.DAT");
    }
    void worksheets()
    {
        QFETCH(QString, file);
        // The PDF text is read back with external tools, so the test needs them installed.
        QVERIFY(pdf::toolsAvailable());
        QTemporaryDir dir;
        platform::PdfPrinting printing(dir.path());
        // Routes the program's printing into `printing`, which writes its PDFs into the temporary
        // folder.
        const PrintingStandIn standIn(&printing);
        s->runMode = RunMode::worksheet;
        s->currentDataFile = file;
        QVERIFY(services::checkDataFile(*s, file));
        std::unique_ptr<engines::ExerciseForm> form;
        if (file == QLatin1String("BRL35021.DAT"))
            form = std::make_unique<engines::WordFormForm>(*s);
        else
            form = std::make_unique<engines::ComparisonForm>(*s);
        form->show();
        child<QPushButton>(form.get(), "SkrivutAntalButton")->click();
        // The count starts at one; nine clicks on the up arrow make ten.
        for (int i = 1; i < 10; ++i) // from one to ten
            QTest::mouseClick(child<QToolButton>(form.get(), "SkrivutSpinButtonUpp"), Qt::LeftButton);
        child<QPushButton>(form.get(), "SkrivutKlartButton")->click();
        QCOMPARE(s->worksheet.SheetItemCounter, 10);
        WorksheetQueueWindow &printer = WorksheetQueueWindow::create(*s);
        // Questions print first, then the key, so `files()[0]` is the question sheet and
        // `files()[1]` the key.
        for (bool answers : {false, true}) {
            s->worksheet.PrintWithAnswers = answers;
            printer.askAndPrint();
        }
        QCOMPARE(printing.files().size(), 2);
        // `simplified()` collapses runs of blanks, so spacing that differs between the worksheet
        // text and the PDF's text does not matter.
        auto trimmed = [](const QStringList &lines) {
            QStringList out;
            for (const QString &l : lines)
                out << l.simplified();
            return out;
        };
        const QStringList questions = trimmed(pdf::textLines(printing.files()[0]));
        const QStringList key = trimmed(pdf::textLines(printing.files()[1]));
        // Every answer line of the key ("went eller gone." or "bigger, biggest (stor)") is a
        // line of the key and of no question sheet.
        int answers = 0;
        for (const QString &line : s->worksheet.answers) {
            // Only lines indented by seven blanks are answer lines; item lines are skipped.
            if (!line.startsWith(QString(7, QLatin1Char(' '))))
                continue;
            const QString answer = line.simplified();
            ++answers;
            QVERIFY2(key.contains(answer), qPrintable(answer));
            QVERIFY2(!questions.contains(answer), qPrintable(answer));
        }
        // One answer line per item on the ten-item sheet.
        QCOMPARE(answers, 10);
        if (const QString shots = screenshotFolder(); !shots.isEmpty())
            for (int i = 0; i < 2; ++i)
                QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                               printing.files()[i],
                                                               shots + QStringLiteral("/sheet-%1-%2").arg(file.mid(3, 5)).arg(i ? QStringLiteral("key") : QStringLiteral("questions"))});
    }

    // Each form on the installed material at every size, for a person to look at.
    void screenshots_data() { addScreenRows(); }
    void screenshots()
    {
        QFETCH(QSize, screen);
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("VISTRA_SCREENSHOT_DIR is not set");
        const ScreenOverride onScreen(screen);
        // A state of its own, started after the screen override, so the main form measures the
        // overridden screen.
        ProgramState state;
        QVERIFY(startOnBuiltMaterial(state));
        MainForm main(state); // measures the screen as at start
        main.measureScale();
        const ModalRunnerStandIn shown([](QDialog *d) { d->show(); });
        for (const char *file : {"BRL35102.DAT", "BRL31052.DAT", "BRL32012.DAT", "BRL35031.DAT", "BRL33021.DAT", "BRL24011.DAT",
                                 "BRL35044.DAT", "BRL36011.DAT", "BRL31011.DAT", "BRL37013.DAT"}) {
            QVERIFY(menus::openExercise(state, QString::fromLatin1(file), nullptr));
            // The active window is only a fallback; any visible exercise form replaces it.
            QWidget *form = QApplication::activeWindow();
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->inherits("engines::ExerciseForm"))
                    form = w;
            QVERIFY(form);
            // For example, "BRL35102.DAT" on a 1024x768 screen gives "typed-35102-1024x768".
            const QString name = dir + QStringLiteral("/typed-%1-%2x%3").arg(QString::fromLatin1(file).mid(3, 5)).arg(screen.width()).arg(screen.height());
            form->grab().save(name + QStringLiteral("-item.png"));
            // Sound is off for the wrong answer only; the item picture is taken before it.
            state.soundLevel = 0;
            if (auto *e = child<QLineEdit>(form, "Edit1")) {
                e->setText(QStringLiteral("wrong"));
                QTest::keyClick(e, Qt::Key_Return);
            } else { // an option row: the first option, the second when the first is right
                QTest::keyClick(form, Qt::Key_1);
                // No wrong count after key 1 means the first option was right, so key 2 makes the
                // answer wrong and the shot shows a wrong answer.
                if (state.wrongCount == 0)
                    QTest::keyClick(form, Qt::Key_2);
            }
            form->grab().save(name + QStringLiteral("-wrong.png"));
            form->close();
            // The closed form is destroyed before the next file opens, so only the new form is
            // visible to the search at 214.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

QTEST_MAIN(TestTypedLeaves)
#include "tst_typedleaves.moc"
