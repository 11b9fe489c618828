// The captions of the forms as a pupil meets them: each leaf opened from its
// menu on the installed material, the control found by its name and its
// text or hint read. The English is natural British English; what belongs
// to the program's own interface (not the English exercise) is Swedish.
#include "TestSupport.h"
#include "app/Forms.h"
#include "menus/MenuTable.h"
#include "menus/SubMenu.h"
#include "platform/Modal.h"

#include <QPushButton>
#include <QtTest>

// QObject comes first among the bases for moc; TestFixture supplies freshFixture() and s.
class TestCaptions : public QObject, public TestFixture
{
    Q_OBJECT

    // The leaf that opens `dataFile`, or (without a data file) the form
    // `form` with `programNumber`: its menu and its place in it.
    static std::pair<const menus::Menu *, std::size_t> leaf(const QString &dataFile, const QString &form, int programNumber)
    {
        // Menus and buttons are scanned in order and the first match wins, so when two leaves open
        // the same data file or form, the earlier one is tested.
        for (const menus::Menu &m : menus::allMenus())
            for (std::size_t i = 0; i < m.buttons.size(); ++i) {
                const menus::MenuButton &b = m.buttons[i];
                // A non-empty dataFile matches Exercise buttons only, and the form and program
                // number are then ignored.
                if (!dataFile.isEmpty() && b.action == menus::Action::Exercise && QLatin1String(b.dataFile) == dataFile)
                    return {&m, i};
                // A programNumber of 0 matches any Form button with that target, so those rows
                // take the first one found.
                if (dataFile.isEmpty() && b.action == menus::Action::Form && QLatin1String(b.target) == form
                    && (programNumber == 0 || b.programNumber == programNumber))
                    return {&m, i};
            }
        // A null menu means no leaf matched; the caller reports dataFile and form joined together.
        return {nullptr, 0};
    }

private slots:
    // Runs once before every test function, ahead of any init().
    void initTestCase() { app::registerAllForms(); }
    void init() { freshFixture(); }

    void captions_data()
    {
        // A row names either a data file, with the form empty and programNumber 0, or a form with
        // an empty data file.
        QTest::addColumn<QString>("dataFile"); // the leaf's data file, or empty
        QTest::addColumn<QString>("form");     // else the leaf's form
        QTest::addColumn<int>("programNumber");
        QTest::addColumn<QString>("control");  // its objectName
        // A QByteArray, so constData() can be passed to QObject::property(), which takes a const
        // char pointer.
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("caption");
        const QString lampOff = QStringLiteral("Click to switch the lamp off.");
        const QString lampOn = QStringLiteral("Show whether a letter is wrong.");
        QTest::newRow("word trainer: errors left") << "" << "WordTrainer" << 1001 << "Label15" << QByteArray("text") << "Remaining";
        QTest::newRow("word trainer: lamp") << "" << "WordTrainer" << 1001 << "LampShape" << QByteArray("toolTip") << lampOff;
        QTest::newRow("word trainer: the lists") << "" << "WordTrainer" << 1001 << "Panel4" << QByteArray("text") << "Choose a word list";
        QTest::newRow("the Five: name") << "BRL41031.DAT" << "" << 0 << "namePrompt" << QByteArray("text") << "Please type your name.";
        QTest::newRow("word trainer: lamp button") << "" << "WordTrainer" << 1001 << "lampknapp" << QByteArray("toolTip") << lampOn;
        QTest::newRow("fill-in: lamp") << "BRL31021.DAT" << "" << 0 << "LampShape" << QByteArray("toolTip") << lampOff;
        QTest::newRow("fill-in: lamp button") << "BRL31021.DAT" << "" << 0 << "lampknapp" << QByteArray("toolTip") << lampOn;
        QTest::newRow("comparison: lamp") << "BRL35031.DAT" << "" << 0 << "LampShape1" << QByteArray("toolTip") << lampOff;
        QTest::newRow("X-act: lamp") << "BRL33011.DAT" << "" << 0 << "LampShape" << QByteArray("toolTip") << lampOff;
        QTest::newRow("clock: lamp") << "BRL33021.DAT" << "" << 0 << "LampShape" << QByteArray("toolTip") << lampOff;
        QTest::newRow("dictation: lamp") << "BRL51011.DAT" << "" << 0 << "LampShape" << QByteArray("toolTip") << lampOff;
        QTest::newRow("dictation 2: repeat") << "BRL51012.DAT" << "" << 0 << "repeatButton" << QByteArray("text")
                                             << "&Repeat the sentence  -- F2";
        QTest::newRow("reading comprehension: instruction")
            << "BRL61051.DAT" << "" << 0 << "InstruktionsLabel" << QByteArray("text") << "Click with the mouse or press 1, 2 or 3.";
        QTest::newRow("horoscope: word list") << "BRL61031.DAT" << "" << 0 << "Button3" << QByteArray("text") << "&Word list";
        QTest::newRow("tell a story: page keys") << "BRL41041.DAT" << "" << 0 << "Panel8" << QByteArray("text")
                                                 << "Press Page Up or Page Down to change the starter.";
        QTest::newRow("tell a story: lines") << "BRL41041.DAT" << "" << 0 << "Panel9" << QByteArray("text") << "Press Enter after every line.";
        QTest::newRow("tell a story: the end") << "BRL41041.DAT" << "" << 0 << "Panel10" << QByteArray("text")
                                               << "Press Enter on an empty line to end the story.";
        QTest::newRow("tell a story: printing") << "BRL41041.DAT" << "" << 0 << "Panel11" << QByteArray("text")
                                                << "At the end you can print the whole story.";
        QTest::newRow("the Five: record table") << "BRL41031.DAT" << "" << 0 << "Button1" << QByteArray("text") << "&High scores";
        QTest::newRow("reveal the story: solved") << "BRL61011.DAT" << "" << 0 << "Caption2" << QByteArray("text") << "Text\nsolved";
        QTest::newRow("Be-game: players") << "BRL35091.DAT" << "" << 0 << "Label9" << QByteArray("text") << QString::fromUtf8("Hur många spelare?");
        QTest::newRow("Be-game: instruction") << "BRL35091.DAT" << "" << 0 << "InstruktionsLabel" << QByteArray("text")
                                              << "Click with the mouse or press 1, 2 or 3.";
        QTest::newRow("Be-game: start") << "BRL35091.DAT" << "" << 0 << "Button6" << QByteArray("text") << "&Starta";
        // Swedish buttons say what they do in the imperative, the second word in lower case.
        QTest::newRow("Be-game: go on") << "BRL35091.DAT" << "" << 0 << "Button1" << QByteArray("text") << QString::fromUtf8("&Fortsätt");
        QTest::newRow("Be-game: leave") << "BRL35091.DAT" << "" << 0 << "Button2" << QByteArray("text") << "&Avbryt";
        QTest::newRow("reveal the story: leave") << "BRL61011.DAT" << "" << 0 << "Button2" << QByteArray("text") << "&Avbryt";
        QTest::newRow("anthem: stop") << "" << "AnthemScreen" << 0 << "Button3" << QByteArray("text") << "A&vbryt uppspelning";
        QTest::newRow("anthem: music") << "" << "AnthemScreen" << 0 << "musicCreditLabel" << QByteArray("text")
                                       << "Musik: traditionell melodi.";
    }
    void captions()
    {
        QFETCH(QString, dataFile);
        QFETCH(QString, form);
        QFETCH(int, programNumber);
        QFETCH(QString, control);
        QFETCH(QByteArray, property);
        QFETCH(QString, caption);
        // Every row runs at 1024x768.
        const ScreenOverride screen(QSize(1024, 768));
        PlayedSounds silent; // no sound device in a test
        const SoundStandIn sound(&silent);
        QVERIFY(startOnBuiltMaterial(*s));
        const auto [menu, index] = leaf(dataFile, form, programNumber);
        QVERIFY2(menu, qPrintable(dataFile + form));
        QString shown;
        bool found = false;
        const ModalRunnerStandIn runner([&](QDialog *opened) {
            // A sub-menu opened on the way is deleted unread, so only the leaf's own form can set
            // found.
            if (qobject_cast<menus::SubMenu *>(opened)) {
                delete opened;
                return;
            }
            opened->show();
            // Lets the events queued by show() run before the property is read.
            QCoreApplication::processEvents();
            // findChild() searches all descendants by objectName and takes the first match.
            if (const QWidget *w = opened->findChild<QWidget *>(control)) {
                found = true;
                // A missing or unconvertible property gives an empty string, which then fails the
                // comparison even though found is true.
                shown = w->property(property.constData()).toString();
            }
            opened->close();
            delete opened;
        });
        menus::SubMenu subMenu(*s, *menu);
        // buttons() is indexed with the table position from leaf(), so the dialog's buttons must
        // follow the table's order.
        subMenu.buttons()[index]->click();
        // Fails when no dialog reached the runner, or when the opened dialog had no control with
        // that name.
        QVERIFY2(found, qPrintable(control));
        QCOMPARE(shown, caption);
    }

    // The captions of menu buttons, as the menu shows them.
    void menuCaptions_data()
    {
        QTest::addColumn<QString>("dataFile");
        QTest::addColumn<QString>("caption");
        // The expected caption is the full button text, including the part in parentheses.
        QTest::newRow("relative pronouns") << "BRL34041.DAT" << "Som, vars (who, which, that)";
    }
    void menuCaptions()
    {
        QFETCH(QString, dataFile);
        QFETCH(QString, caption);
        QVERIFY(startOnBuiltMaterial(*s));
        const auto [menu, index] = leaf(dataFile, QString(), 0);
        QVERIFY(menu);
        menus::SubMenu subMenu(*s, *menu);
        // The text is read straight from the button, without clicking, so no form opens.
        QCOMPARE(subMenu.buttons()[index]->text(), caption);
    }
};

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
