#include "TestSupport.h"
#include "app/Forms.h"
#include "app/Configuration.h"
#include "app/Startup.h"
#include "app/MainForm.h"
#include "core/Catalogue.h"
#include "core/FormRegistry.h"
#include "menus/MenuTable.h"
#include "menus/SubMenu.h"
#include "platform/Modal.h"
#include "platform/Screen.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

namespace {

// A form that only remembers that it was opened, and with which data file.
class ProbeForm : public QDialog
{
public:
    ProbeForm(ProgramState &s, QWidget *parent) : QDialog(parent) { setObjectName(QStringLiteral("Probe")); openedWith = s.currentDataFile; }
    static inline QString openedWith;
    static inline int count = 0;
};

QDialog *openWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return qobject_cast<QDialog *>(w);
    return nullptr;
}

// The colour of the form's Panel1; an invalid colour when it has none.
QColor panelColour(QWidget *form)
{
    const QFrame *panel = findControl<QFrame>(form, QStringLiteral("Panel1"));
    return panel ? panel->palette().color(QPalette::Window) : QColor();
}

const QColor kNavy(0, 0, 128);
const QColor kMaroon(128, 0, 0);

} // namespace

// A form taken out of the registry, or replaced by a stand-in, for one test;
// the form the program registered comes back after it.
class FormStandIn
{
public:
    explicit FormStandIn(const char *className, core::FormFactory standIn = {})
        : className_(className), real_(core::withdrawForm(className))
    {
        if (standIn)
            core::registerForm(className_, std::move(standIn));
    }
    ~FormStandIn()
    {
        core::withdrawForm(className_);
        if (real_)
            core::registerForm(className_, std::move(real_));
    }
    FormStandIn(const FormStandIn &) = delete;
    FormStandIn &operator=(const FormStandIn &) = delete;

private:
    const char *className_;
    core::FormFactory real_;
};

class TestMenuTree : public QObject, public TestFixture
{
    Q_OBJECT
    // Modal forms open without blocking, so the test can drive them.
    const ModalRunnerStandIn shownModally{[](QDialog *d) {
        d->setWindowModality(Qt::ApplicationModal);
        d->show();
    }};

    std::unique_ptr<MainForm> mainForm(const QSize &screen = {800, 600})
    {
        platform::setScreenOverride(screen);
        s = std::make_unique<ProgramState>();
        const QByteArray ini = "[Path]\nBrlPCPath=" + tree->path(QStringLiteral("pc")).toUtf8()
            + "\nBrlScoreDirectory=" + tree->path().toUtf8() + "\nBrlDiagnosPath=" + tree->path().toUtf8() + "\n";
        if (!app::initialiseProgramState(*s, config::IniFile::parse(ini)))
            return nullptr;
        return std::make_unique<MainForm>(*s);
    }

private slots:
    void init()
    {
        freshFixture();
        tree->writeLines(QStringLiteral("pc/DATA/BRL31021.DAT"), {QStringLiteral("I like <> music.")});
        tree->writeLines(QStringLiteral("pc/DATA/BRL31031.DAT"), {QStringLiteral("$Only a heading")});
    }
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void everyMenuIsBuiltFromItsRow()
    {
        auto main = mainForm();
        QVERIFY(main);
        for (const menus::Menu &m : menus::allMenus()) {
            menus::SubMenu form(*s, m);
            QCOMPARE(form.objectName(), QString::fromLatin1(m.name));
            FIND_CONTROL(QLabel, title, &form, "Label1");
            QCOMPARE(title->text(), QString::fromUtf16(m.title));
            QCOMPARE(form.buttons().size(), m.buttons.size());
            const QString last = form.buttons().back()->text();
            QVERIFY2(last == QString::fromUtf8("Till föregående meny") || last == QStringLiteral("Till huvudmenyn"), m.name);
            // Every button lies inside the form and below the title, one under the other.
            for (std::size_t i = 1; i < form.buttons().size(); ++i)
                QVERIFY(form.buttons()[i]->y() > form.buttons()[i - 1]->y());
            QVERIFY(form.buttons().back()->geometry().bottom() < form.height());
            QVERIFY(form.width() >= (m.scaled ? 232 * s->scalePercent / 100 - 1 : 232));
            QVERIFY(form.width() <= (m.scaled ? 343 * s->scalePercent / 100 + 1 : 343));
        }
    }

    // A leaf opens the form that the catalogue of programs names for its
    // program, as the diagnosis and --exercise do for the same file.
    // Every form a program runs is there before the program wires anything:
    // each registers itself, and the linker keeps it (this test comes before
    // any call of app::registerAllForms).
    void everyFormRegistersItself()
    {
        for (const core::ProgramInfo &p : core::allPrograms())
            if (!p.form.empty())
                QVERIFY2(core::hasForm(p.form), QByteArray(p.form.data(), qsizetype(p.form.size())).constData());
        for (const char *form : {"MapScreen", "FlagScreen", "AnthemScreen", "TopNineForm", "ManualWindow", "AboutBox"})
            QVERIFY2(core::hasForm(form), form);
    }

    void everyLeafOpensTheFormOfItsProgram()
    {
        int leaves = 0;
        for (const menus::Menu &m : menus::allMenus())
            for (const menus::MenuButton &b : m.buttons) {
                int program = b.programNumber;
                if (b.action == menus::Action::Exercise)
                    program = core::programNumberOf(QString::fromLatin1(b.dataFile));
                else if (b.action != menus::Action::Form || program == 0)
                    continue;
                ++leaves;
                const QByteArray leaf = QByteArray(m.name) + " \"" + QString::fromUtf16(b.caption).toUtf8() + "\"";
                QVERIFY2(core::findProgram(program), leaf + ": no program " + QByteArray::number(program) + " in the catalogue");
                QVERIFY2(!core::formOf(program).empty(), leaf + ": the catalogue names no form");
                QVERIFY2(core::formOf(program) == menus::formOf(b), leaf + ": the catalogue names " + QByteArray(core::formOf(program).data(), qsizetype(core::formOf(program).size())));
            }
        QVERIFY(leaves > 0);
    }

    void everyMenuFitsTheScreen_data()
    {
        addScreenRows(kScreenSizes + kOtherShapeScreens);
    }
    void everyMenuFitsTheScreen()
    {
        QFETCH(QSize, screen);
        auto main = mainForm(screen);
        QVERIFY(main);
        QCOMPARE(buttonsOffScreen(main.get(), screen, QPoint(0, 0)), QStringList());
        for (const menus::Menu &m : menus::allMenus()) {
            menus::SubMenu form(*s, m);
            QVERIFY2(QRect(QPoint(0, 0), screen).contains(form.geometry()), m.name);
            QCOMPARE(buttonsOffScreen(&form, screen, form.pos()), QStringList());
            for (QPushButton *b : form.buttons()) // every caption fits its button
                QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= b->width(), qPrintable(b->text()));
        }
    }

    void scaledMenusGrowAndTheOthersKeepTheirSize()
    {
        auto main = mainForm({1024, 768});
        QVERIFY(main);
        QVERIFY(s->scalePercent > 100);
        for (const char *name : {"GrammarMenu", "BiologyMenu", "ComprehensionMenu"}) {
            const menus::Menu *m = menus::findMenu(name);
            const int saved = s->scalePercent;
            menus::SubMenu scaled(*s, *m);
            s->scalePercent = 100;
            menus::SubMenu design(*s, *m);
            s->scalePercent = static_cast<std::uint16_t>(saved);
            if (m->scaled)
                QVERIFY2(scaled.width() > design.width(), name);
            else
                QVERIFY2(scaled.width() == design.width(), name);
        }
    }

    void worksheetModeRecoloursAndDisables()
    {
        auto main = mainForm();
        QVERIFY(main);
        main->toggleWorksheetMode();
        QCOMPARE(s->runMode, RunMode::worksheet);
        struct Row { const char *menu; const char16_t *button; };
        for (const Row &r : {Row{"WordsMenu", u"Luringar"}, Row{"VocabularyMenu", u"Lite biologi"}, Row{"NounsMenu", u"Duell (spel)"},
                             Row{"NumeralsMenu", u"Klockan"}, Row{"VerbsMenu", u"Be-spelet"}}) {
            menus::SubMenu form(*s, *menus::findMenu(r.menu));
            QCOMPARE(panelColour(&form), kMaroon);
            for (QPushButton *b : form.buttons())
                if (b->text() == QString::fromUtf16(r.button))
                    QVERIFY2(!b->isEnabled(), r.menu);
        }
        // The lite-biologi menus have no creation code: they stay navy.
        menus::SubMenu biology(*s, *menus::findMenu("BiologyMenu"));
        QCOMPARE(panelColour(&biology), kNavy);
        // Lite biologi is a menu: enabled again outside worksheet mode.
        main->toggleWorksheetMode();
        menus::SubMenu words(*s, *menus::findMenu("VocabularyMenu"));
        QVERIFY(words.buttons()[2]->isEnabled());
        QCOMPARE(panelColour(&words), kNavy);
    }

    void worksheetSwitchTwiceRestoresTheMainMenu()
    {
        auto main = mainForm();
        QVERIFY(main);
        const auto &b = main->menuButtons();
        std::vector<bool> before;
        for (QPushButton *button : b)
            before.push_back(button->isEnabled());
        s->worksheet.questions << QStringLiteral("1. old item");
        main->toggleWorksheetMode();
        QCOMPARE(b[6]->text(), QStringLiteral("Avbryta arbetsblad"));
        QVERIFY(!b[0]->isEnabled() && b[1]->isEnabled() && b[2]->isEnabled() && !b[3]->isEnabled());
        QVERIFY(!b[4]->isEnabled() && !b[5]->isEnabled() && b[10]->isEnabled());
        FIND_CONTROL(QWidget, shape, main.get(), "Shape1");
        FIND_CONTROL(QLabel, note, main.get(), "Label2");
        QVERIFY(!shape->isHidden());
        QCOMPARE(note->text(), QStringLiteral("Arbetsblad aktiverat"));
        QCOMPARE(panelColour(main.get()), kMaroon);
        QVERIFY(s->worksheet.questions.isEmpty());
        main->toggleWorksheetMode();
        QCOMPARE(s->runMode, RunMode::Practice);
        QCOMPARE(b[6]->text(), QString::fromUtf8("Göra arbetsblad"));
        for (std::size_t i = 0; i < b.size(); ++i)
            QCOMPARE(b[i]->isEnabled(), bool(before[i]));
        QCOMPARE(panelColour(main.get()), kNavy);
        QVERIFY(shape->isHidden());
    }

    void menuButtonsSetTheMode_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Storbritannien leaves a test") << 0 << 2 << 0 << "BritainMenu";
        QTest::newRow("Dina ord keeps the mode") << 1 << 2 << 2 << "WordsMenu";
        QTest::newRow("Grammatik keeps worksheet mode") << 2 << 1 << 1 << "GrammarMenu";
        QTest::newRow("Lyssna - skriva keeps the mode") << 4 << 3 << 3 << "ListeningAndWritingMenu";
        QTest::newRow("Läsa leaves a practice") << 5 << 4 << 0 << "ReadingMenu";
    }
    void menuButtonsSetTheMode()
    {
        QFETCH(int, button);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(QString, menu);
        auto main = mainForm();
        QVERIFY(main);
        s->runMode = static_cast<RunMode>(before);
        main->openMenu(button);
        QCOMPARE(s->runMode, static_cast<RunMode>(after));
        QVERIFY(openWindow(menu));
    }

    void keyboardOpensAndEscapeGoesBack_data()
    {
        addScreenRows();
    }
    void keyboardOpensAndEscapeGoesBack()
    {
        QFETCH(QSize, screen);
        auto main = mainForm(screen);
        QVERIFY(main);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        main->activateWindow();
        main->menuButtons()[2]->setFocus();
        QTest::keyClick(main->menuButtons()[2], Qt::Key_Return);
        QDialog *grammar = openWindow(QStringLiteral("GrammarMenu"));
        QVERIFY(grammar);
        QVERIFY(QRect(QPoint(0, 0), screen).contains(grammar->geometry())); // on the screen, whole
        FIND_CONTROL(QPushButton, nounsButton, grammar, "Button1");
        nounsButton->click();
        QDialog *nouns = openWindow(QStringLiteral("NounsMenu"));
        QVERIFY(nouns);
        QVERIFY(QRect(QPoint(0, 0), screen).contains(nouns->geometry()));
        QTest::keyClick(nouns, Qt::Key_Escape);
        QTRY_VERIFY(!openWindow(QStringLiteral("NounsMenu")));
        QVERIFY(openWindow(QStringLiteral("GrammarMenu")));
        QTest::keyClick(grammar, Qt::Key_Escape);
        QTRY_VERIFY(!openWindow(QStringLiteral("GrammarMenu")));
        QVERIFY(main->isVisible());
    }

    void leavesWithoutTheirFormAreDisabled()
    {
        auto main = mainForm();
        QVERIFY(main);
        const FormStandIn noFillIn("FillInForm");
        const FormStandIn noMap("MapScreen");
        menus::SubMenu nouns(*s, *menus::findMenu("NounsMenu"));
        QVERIFY(!nouns.buttons()[1]->isEnabled()); // Med eller utan artikel?
        QVERIFY(nouns.buttons()[4]->isEnabled());  // Plural: a menu
        menus::SubMenu britain(*s, *menus::findMenu("BritainMenu"));
        QVERIFY(!britain.buttons()[0]->isEnabled());
        QVERIFY(britain.buttons()[3]->isEnabled());
    }

    void aLeafChecksItsFileThenOpensItsForm()
    {
        auto main = mainForm();
        QVERIFY(main);
        const FormStandIn probe("FillInForm", [](ProgramState &st, QWidget *parent) { ++ProbeForm::count; return new ProbeForm(st, parent); });
        menus::SubMenu nouns(*s, *menus::findMenu("NounsMenu"));
        QVERIFY(nouns.buttons()[1]->isEnabled());
        ProbeForm::count = 0;
        nouns.buttons()[1]->click();
        QCOMPARE(ProbeForm::count, 1);
        QCOMPARE(ProbeForm::openedWith, QStringLiteral("BRL31021.DAT"));
        QVERIFY(msgs->recorded.entries.empty());
        nouns.buttons()[2]->click(); // BRL31031.DAT has no items
        QCOMPARE(ProbeForm::count, 1);
        QCOMPARE(msgs->recorded.texts(), QStringList{QString::fromUtf8("Filen BRL31031.DAT finns inte eller är felaktig")});
        nouns.buttons()[8]->click(); // Substantiverade adj.: no file at all
        QCOMPARE(ProbeForm::count, 1);
        QCOMPARE(msgs->recorded.entries.size(), std::size_t(2));
    }

    void theManualOpensFromTheMainMenu()
    {
        app::registerAllForms();
        tree->writeLines(QStringLiteral("pc/DATA/BRLMAN.TXT"), {QStringLiteral("VISTRA"), QString::fromUtf8("Så här gör du.")});
        auto main = mainForm();
        QVERIFY(main);
        QVERIFY(main->menuButtons()[8]->isEnabled());
        main->menuButtons()[8]->click();
        QTRY_VERIFY(openWindow(QStringLiteral("Manual")));
        QVERIFY(msgs->recorded.entries.empty());
    }

    // Not a check: every menu at three sizes, for a person to look at.
    void screenshots()
    {
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("set VISTRA_SCREENSHOT_DIR to write screenshots");
        for (const QSize size : kScreenSizes) {
            auto main = mainForm(size);
            QVERIFY(main);
            main->show();
            for (const menus::Menu &m : menus::allMenus()) {
                menus::SubMenu form(*s, m, main.get());
                form.show();
                QPixmap shot = main->grab();
                QPainter p(&shot);
                p.drawPixmap(form.pos() - main->pos(), form.grab());
                p.end();
                shot.save(QStringLiteral("%1/menu-%2-%3x%4.png").arg(dir, QString::fromLatin1(m.name)).arg(size.width()).arg(size.height()));
            }
        }
    }
};

QTEST_MAIN(TestMenuTree)
#include "tst_menutree.moc"
