// The summary bar as a pupil meets it in an exercise and in the games: the
// first Escape brings it up with the focus on the button that goes on, Enter
// presses that button and play goes on, and Escape on the bar leaves.
#include "../engines/EngineFixture.h"
#include "engines/ClockForm.h"
#include "engines/WordFormForm.h"
#include "games/CountingRace.h"
#include "games/XactLadderForm.h"
#include "games/FiveGame.h"
#include "platform/Clock.h"
#include "services/Scrambling.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Builds twelve items, n from 1 to 12, each "child n" and "children n" joined by '#', as the item
// list for the word-form exercise.
QStringList plurals()
{
    QStringList items;
    for (int i = 1; i <= 12; ++i)
        items << QStringLiteral("child %1#children %1").arg(i);
    return items;
}

// Ten items for the duel form, each a word and one letter joined by '#'.
const QStringList kDuelItems{"dogs#z", "cats#s", "bees#z", "cups#s", "pens#z",
                             "books#s", "trees#z", "maps#s", "cars#z", "hats#s"};
// Six items for the five game's own file: a sentence with a "<___>" gap, then four choices after
// '#', the first being the form that fits the gap.
const QStringList kChooseVerb{"She <___> to school every day.#walks#walk#walked#walking",
                              "They <___> football on Sundays.#play#plays#played#playing",
                              "He <___> a letter yesterday.#wrote#write#writes#written",
                              "We <___> in London now.#live#lives#lived#living",
                              "The dog <___> all night.#barked#bark#barks#barking",
                              "I <___> tea every morning.#drink#drinks#drank#drunk"};
// Written scrambled by openPlaying into the two files BRL41032.DAT and BRL41033.DAT before the
// five game opens.
const QStringList kOpposites{"What is the opposite of <cheap>?#expensive#poor#small#heavy",
                             "What is the opposite of <early>?#late#slow#tired#dark",
                             "What is the opposite of <full>?#empty#thin#short#cold",
                             "What is the opposite of <open>?#closed#broken#deep#soft"};
const QStringList kVerbs{"springa#run#&to run", "simma#swim#&to swim", "sova#sleep#&to sleep",
                         QString::fromUtf8("äta#eat#&to eat"), "skriva#write#&to write"};

// Keeps the title line as given and runs each item through services::scrambleLine, so the result
// is the title followed by one scrambled line per item.
QStringList scrambled(const QString &title, const QStringList &items)
{
    QStringList out{title};
    for (const QString &i : items)
        out << services::scrambleLine(i);
    return out;
}

// A key as the keyboard gives it: to the control with the focus.
void press(QWidget *form, Qt::Key key)
{
    // A key goes to the focused control only when that control is inside this form; with no focus,
    // or focus in another window, the form itself gets the key.
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target && target->window() == form ? target : form, key);
}

} // namespace

// Each row opens one form through openPlaying, then drives the summary bar with keys through
// press.
class TestSummaryBar : public QObject, EngineTest
{
    Q_OBJECT

    // The form `kind` opened and playing: an item waits for the pupil.
    std::unique_ptr<QDialog> openPlaying(const QString &kind)
    {
        // Forms are chosen by kind; any kind not matched below falls through to the five game.
        if (kind == QLatin1String("exercise"))
            return openForm<engines::WordFormForm>(QStringLiteral("BRL35102.DAT"),
                                             {QStringLiteral("$Plural"), QString::fromUtf8("$§Skriv substantivet i plural.")},
                                             plurals());
        if (kind == QLatin1String("clock")) {
            QStringList times;
            // Builds 144 clock items, "time n" paired with "&Time n".
            for (int n = 1; n <= 144; ++n)
                times << QStringLiteral("time %1#&Time %1").arg(n);
            return openForm<engines::ClockForm>(QStringLiteral("BRL33021.DAT"), {QStringLiteral("$Klockan")}, times);
        }
        if (kind == QLatin1String("ladder")) {
            QStringList items;
            // Three levels of four questions each; each line begins with its level digit, and the
            // answer "answer level.i" names its level.
            for (int level = 1; level <= 3; ++level)
                for (int i = 1; i <= 4; ++i)
                    items << QStringLiteral("%1question %2#answer %1.%2").arg(level).arg(i);
            // The diag folder exists before the form opens, and diagnosisFolder is set before the
            // name is given, so the ladder has a folder for its level file when play starts.
            QDir().mkpath(fx->tree.path(QStringLiteral("diag")));
            auto form = openForm<games::XactLadderForm>(QStringLiteral("BRL33011.DAT"), {QStringLiteral("$X-AKT")}, items);
            // openForm may return an empty pointer; the caller's QVERIFY(form) then fails, so the
            // name steps are skipped here.
            if (form) {
                s->diagnosisFolder = fx->tree.path(QStringLiteral("diag"));
                // The name box is cleared first so that "Kim" is the whole name; Enter then ends
                // name entry and play begins.
                auto *edit = child<QLineEdit>(form.get(), "Edit2");
                edit->clear();
                EngineFixture::type(edit, QStringLiteral("Kim"));
                EngineFixture::enter(edit);
            }
            return form;
        }
        if (kind == QLatin1String("duel")) {
            auto form = openForm<games::CountingRace>(QStringLiteral("BRL31081.DAT"), {QStringLiteral("$Duell")}, kDuelItems);
            if (form) {
                auto *edit = child<QLineEdit>(form.get(), "Edit1");
                edit->clear();
                EngineFixture::type(edit, QStringLiteral("Kim"));
                EngineFixture::enter(edit);
            }
            return form;
        }
        fx->tree.writeLines(QStringLiteral("pc/DATA/BRL41032.DAT"), scrambled(QStringLiteral("$Femman"), kOpposites));
        fx->tree.writeLines(QStringLiteral("pc/DATA/BRL41033.DAT"), scrambled(QStringLiteral("$Femman"), kVerbs));
        auto form = openForm<games::FiveGame>(QStringLiteral("BRL41031.DAT"), {QStringLiteral("$Femman")}, kChooseVerb);
        if (form) {
            // Unlike the ladder and duel branches, the five game's name box is not cleared before
            // typing.
            auto *edit = child<QLineEdit>(form.get(), "Edit2");
            EngineFixture::type(edit, QStringLiteral("Kim"));
            EngineFixture::enter(edit);
        }
        return form;
    }

    // The bar and its buttons have different names per form: the duel uses pauseBar with Button3
    // and Button4, and X-act goes on with Button1 instead of Button2.
    static void addForms()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("goOn");  // the button the bar comes up on
        QTest::addColumn<QString>("leave"); // the button Escape presses
        QTest::newRow("exercise") << "exercise" << "Panel1" << "Button2" << "Button3";
        QTest::newRow("clock") << "clock" << "Panel1" << "Button2" << "Button3";
        QTest::newRow("X-act") << "ladder" << "Panel1" << "Button1" << "Button3";
        QTest::newRow("duel") << "duel" << "pauseBar" << "Button3" << "Button4";
        QTest::newRow("five") << "five" << "Panel9" << "Button2" << "Button3";
    }

private slots:
    // Every test starts on a fresh fixture and drops it afterwards, so no file or setting carries
    // over between rows.
    void init() { freshFixture(); }
    void cleanup() { dropFixture(); }

    void keysAndFocus_data() { addForms(); }
    void keysAndFocus()
    {
        QFETCH(QString, kind);
        QFETCH(QString, bar);
        QFETCH(QString, goOn);
        QFETCH(QString, leave);
        auto form = openPlaying(kind);
        QVERIFY(form);
        // The buttons are looked up inside the bar, so a button with the same name elsewhere on
        // the form is not matched.
        FIND_CONTROL(QWidget, panel, form.get(), bar);
        FIND_CONTROL(QPushButton, goOnButton, panel, goOn);
        FIND_CONTROL(QPushButton, leaveButton, panel, leave);
        // While an item waits, the bar is hidden; only the first Escape shows it.
        QVERIFY(!panel->isVisible());

        press(form.get(), Qt::Key_Escape);
        QVERIFY(panel->isVisible());
        QVERIFY(form->isVisible());
        // QTRY_COMPARE lets pending events run, since focus may reach the go-on button only after
        // the bar is shown.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(goOnButton));

        // Enter presses the focused button: the bar goes, the play goes on.
        press(form.get(), Qt::Key_Return);
        QVERIFY(!panel->isVisible());
        QVERIFY(form->isVisible());

        // Escape on the bar is its Leave, however the focus was moved on it.
        press(form.get(), Qt::Key_Escape);
        QVERIFY(panel->isVisible());
        // Tab moves the focus onto another control of the bar; the check that the bar still holds
        // it shows the following Escape starts from a control other than the go-on button.
        press(form.get(), Qt::Key_Tab);
        QVERIFY(panel->isAncestorOf(QApplication::focusWidget()));
        // Exactly one click of Leave proves that Escape pressed that button once; the form then
        // closes.
        QSignalSpy left(leaveButton, &QPushButton::clicked);
        press(form.get(), Qt::Key_Escape);
        QCOMPARE(left.count(), 1);
        QTRY_VERIFY(!form->isVisible());
    }

    // With VISTRA_SCREENSHOT_DIR set, each form with its bar up at the
    // design's size and on a wide screen.
    void screenshots_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("screen");
        // Five kinds times two sizes give ten rows, named like "duel 1920x1080".
        for (const char *kind : {"exercise", "clock", "ladder", "duel", "five"})
            for (const QSize size : {QSize(640, 480), QSize(1920, 1080)})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3").arg(QLatin1String(kind)).arg(size.width()).arg(size.height())))
                    << QString::fromLatin1(kind) << size;
    }
    void screenshots()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, screen);
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("VISTRA_SCREENSHOT_DIR is not set");
        // The screen size override lasts for the scope of this test only.
        const ScreenOverride size(screen);
        // The same items at every run, so that two runs' pictures compare.
        platform::setFixedSeed(1);
        auto form = openPlaying(kind);
        platform::setFixedSeed(std::nullopt);
        QVERIFY(form);
        // The pictures are saved as, e.g., summarybar-clock-640x480-playing.png and then
        // summarybar-clock-640x480-bar.png.
        const QString name = dir + QStringLiteral("/summarybar-%1-%2x%3").arg(kind).arg(screen.width()).arg(screen.height());
        form->grab().save(name + QStringLiteral("-playing.png"));
        // This Escape brings up the bar for the second picture.
        press(form.get(), Qt::Key_Escape);
        form->grab().save(name + QStringLiteral("-bar.png"));
    }
};

QTEST_MAIN(TestSummaryBar)
#include "tst_summarybar.moc"
