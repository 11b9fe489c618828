/*
 * Drives the settings dialog through its arrow buttons, keys and closing buttons, and checks both
 * the seconds label and the answerShowSeconds value the dialog changes while it is still open.
 * Most slots open a fresh dialog through shown() after init() resets the fixture, so a value left
 * by one row never reaches the next. Each data-driven slot pairs a _data table with a body that
 * fetches its columns. Controls are found by objectName, so renaming one in the dialog breaks
 * these lookups. The last slot writes images instead of checking, and it is skipped when
 * screenshotFolder() gives an empty path.
 */
#include "TestSupport.h"
#include "app/Configuration.h"
#include "app/Startup.h"
#include "app/MainForm.h"
#include "menus/SettingsDialog.h"
#include "platform/Screen.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// QObject must come first among the bases, because moc only handles a class whose first base is
// QObject.
class TestSettingsDialog : public QObject, public TestFixture
{
    Q_OBJECT

    std::unique_ptr<SettingsDialog> shown(int seconds)
    {
        // The value is set before the dialog is built, and the arrow test compares the seconds
        // label with it right after showing, so the dialog has to read it when it is built.
        s->answerShowSeconds = seconds;
        auto d = std::make_unique<SettingsDialog>(*s);
        d->show();
        // Returns null when the window is never exposed, so every caller wraps the result in
        // QVERIFY before using it.
        if (!QTest::qWaitForWindowExposed(d.get()))
            return nullptr;
        return d;
    }

    // False when the dialog has no such arrow.
    [[nodiscard]] static bool press(SettingsDialog *d, QChar arrow)
    {
        // Any character other than 'u' selects the down arrow, so an unknown letter in a presses
        // string still presses down.
        const QString name = arrow == QLatin1Char('u') ? QStringLiteral("SpinButton1Up") : QStringLiteral("SpinButton1Down");
        // The arrow is searched for under SpinButton1 by its own name, so both names must stay as
        // they are.
        auto *button = findControl<QToolButton>(findControl(d, QStringLiteral("SpinButton1")), name);
        if (!button)
            return false;
        // A real mouse click, so the button's own click handling runs rather than a direct change
        // of the value.
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

private slots:
    void init()
    {
        freshFixture();
        // Set after the reset so every slot starts with the same margin;
        // designSizeInTheMiddleOfTheScreen overrides it for each row.
        s->marginUnit = 11;
    }

    void arrowsStayWithinZeroToNine_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("presses"); // u = up, d = down
        QTest::addColumn<int>("expected");
        // Each row starts at start and applies the presses in order: 3 with ten ups climbs 4, 5,
        // 6, 7, 8, 9 and then stays at 9 for the last four presses.
        QTest::newRow("up ten times from 3 stops at 9") << 3 << QString(10, QLatin1Char('u')) << 9;
        QTest::newRow("down from 0 stays at 0") << 0 << QStringLiteral("d") << 0;
        QTest::newRow("down ten times from 3 stops at 0") << 3 << QString(10, QLatin1Char('d')) << 0;
        // Trace: ddd takes 9 to 8, 7, 6, then uuuu gives 7, 8, 9, 9, so the final up presses
        // against the upper bound after leaving it.
        QTest::newRow("down from 9, then up past 9") << 9 << QStringLiteral("ddduuuu") << 9;
        QTest::newRow("one step each way from 5") << 5 << QStringLiteral("ud") << 5;
    }
    void arrowsStayWithinZeroToNine()
    {
        QFETCH(int, start);
        QFETCH(QString, presses);
        QFETCH(int, expected);
        auto d = shown(start);
        QVERIFY(d);
        FIND_CONTROL(QLabel, secondsLabel, d.get(), "secondsLabel");
        QCOMPARE(secondsLabel->text(), QString::number(start));
        // Holds the value before each press, so every step can be checked to move by at most one;
        // a jump such as 3 straight to 9 would fail.
        int shownValue = start;
        for (QChar c : presses) {
            QVERIFY(press(d.get(), c));
            // The label follows every press, not only the last one.
            QCOMPARE(secondsLabel->text(), QString::number(s->answerShowSeconds));
            QVERIFY(std::abs(s->answerShowSeconds - shownValue) <= 1);
            shownValue = s->answerShowSeconds;
        }
        QCOMPARE(s->answerShowSeconds, expected);
    }

    // "Spara" keeps the value chosen; "Avbryt" and Escape put back the
    // value the dialog opened with.
    void onlySparaKeepsTheValue_data()
    {
        // A way without a colon names a push button to click; "Key:target" sends Escape or Return
        // to the named control, or to the dialog itself when nothing follows the colon.
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("expected");
        QTest::newRow("Spara") << QStringLiteral("saveButton") << 5;
        // Return sent to the dialog itself must keep the value, just as clicking Spara does.
        QTest::newRow("Enter") << QStringLiteral("Enter:") << 5;
        QTest::newRow("Avbryt") << QStringLiteral("AvbrytButton") << 3;
        // Escape sent while the target is the Spara button must still discard the change.
        QTest::newRow("Escape on a button") << QStringLiteral("Escape:saveButton") << 3;
        QTest::newRow("Escape on the dialog") << QStringLiteral("Escape:") << 3;
    }
    void onlySparaKeepsTheValue()
    {
        QFETCH(QString, way);
        QFETCH(int, expected);
        auto d = shown(3);
        QVERIFY(d);
        // Two ups from 3 give 5, and the value is already stored before closing, so cancelling has
        // to restore 3 rather than just skip a save.
        QVERIFY(press(d.get(), QLatin1Char('u')));
        QVERIFY(press(d.get(), QLatin1Char('u')));
        QCOMPARE(s->answerShowSeconds, 5);
        if (way.contains(QLatin1Char(':'))) {
            // section() takes the text after the first colon, so "Escape:" gives an empty target
            // and the key goes to the dialog.
            const QString target = way.section(QLatin1Char(':'), 1);
            QWidget *w = target.isEmpty() ? d.get() : findControl(d.get(), target);
            QVERIFY2(w, missingControlText(d.get(), target, "QWidget").constData());
            // Anything not starting with "Escape" is sent as Return, which is how the "Enter:" row
            // gets its key.
            QTest::keyClick(w, way.startsWith(QStringLiteral("Escape")) ? Qt::Key_Escape : Qt::Key_Return);
        } else {
            FIND_CONTROL(QPushButton, button, d.get(), way);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // Every way, keeping or discarding, must close the dialog.
        QVERIFY(!d->isVisible());
        QCOMPARE(s->answerShowSeconds, expected);
    }

    void openShowsItModallyAndReturns_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("expected");
        QTest::newRow("Avbryt") << QStringLiteral("AvbrytButton") << 3;
        // The timer presses down once from 3 before clicking, so Spara keeps 2 and Avbryt goes
        // back to 3.
        QTest::newRow("Spara") << QStringLiteral("saveButton") << 2;
    }
    void openShowsItModallyAndReturns()
    {
        QFETCH(QString, button);
        QFETCH(int, expected);
        s->answerShowSeconds = 3;
        bool wasModal = false;
        // open() blocks in its own modal loop, so the checks run from a zero-delay timer that
        // fires inside that loop. A failed QVERIFY only returns from the lambda, which leaves
        // wasModal false for the check after open().
        QTimer::singleShot(0, this, [&] {
            auto *d = qobject_cast<SettingsDialog *>(QApplication::activeModalWidget());
            QVERIFY(d);
            wasModal = true;
            FIND_CONTROL(QPushButton, b, d, button);
            QVERIFY(press(d, QLatin1Char('d')));
            QTest::mouseClick(b, Qt::LeftButton);
        });
        // No parent is given; the test only needs open() to return once a button closes the
        // dialog.
        SettingsDialog::open(*s, nullptr);
        QVERIFY(wasModal);
        QCOMPARE(s->answerShowSeconds, expected);
        // Destroyed on closing.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<SettingsDialog *>(w));
    }

    // The seconds by keys, wherever the focus is: the arrows a step (up and
    // right more, down and left fewer, within 0 to 9), a digit the value itself.
    void secondsByKeys_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        // An empty target sends the key to the dialog itself. The other rows focus a button, to
        // show that the arrows change the seconds wherever the focus is.
        QTest::newRow("up") << QStringLiteral("saveButton") << 3 << int(Qt::Key_Up) << QString() << 4;
        QTest::newRow("right") << QStringLiteral("AvbrytButton") << 3 << int(Qt::Key_Right) << QString() << 4;
        QTest::newRow("down") << QString() << 3 << int(Qt::Key_Down) << QString() << 2;
        QTest::newRow("left") << QStringLiteral("saveButton") << 3 << int(Qt::Key_Left) << QString() << 2;
        QTest::newRow("up at 9") << QStringLiteral("saveButton") << 9 << int(Qt::Key_Up) << QString() << 9;
        QTest::newRow("down at 0") << QStringLiteral("saveButton") << 0 << int(Qt::Key_Down) << QString() << 0;
        // A digit sets the value outright instead of stepping: from 3, the key 7 gives 7 and the
        // key 0 gives 0.
        QTest::newRow("the digit 7") << QStringLiteral("saveButton") << 3 << int(Qt::Key_7) << QStringLiteral("7") << 7;
        QTest::newRow("the digit 0") << QStringLiteral("AvbrytButton") << 3 << int(Qt::Key_0) << QStringLiteral("0") << 0;
    }
    void secondsByKeys()
    {
        QFETCH(QString, target);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, expected);
        auto d = shown(start);
        QVERIFY(d);
        QWidget *w = target.isEmpty() ? static_cast<QWidget *>(d.get()) : findControl(d.get(), target);
        QVERIFY2(w, missingControlText(d.get(), target, "QWidget").constData());
        w->setFocus();
        // Sends a press and a release with the given text, so a digit key carries its character
        // while arrows carry none.
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(key), text, Qt::NoModifier);
        // No key in this table may close the dialog.
        QVERIFY(d->isVisible());
        QCOMPARE(s->answerShowSeconds, expected);
        FIND_CONTROL(QLabel, secondsLabel, d.get(), "secondsLabel");
        QCOMPARE(secondsLabel->text(), QString::number(expected));
        // The focus went nowhere: the arrows count, they do not move between buttons.
        if (w != d.get())
            QCOMPARE(d->focusWidget(), w);
    }

    // Letters and signs change nothing and close nothing.
    void typedCharactersAreIgnored_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("a letter") << QStringLiteral("saveButton") << int(Qt::Key_A) << QStringLiteral("a");
        // A non-ASCII letter, with its own key code and text, must be ignored as well.
        QTest::newRow("a Swedish letter") << QStringLiteral("AvbrytButton") << int(Qt::Key_Odiaeresis) << QStringLiteral("ö");
        // Plus sent to the dialog must not act as an up step.
        QTest::newRow("a plus on the dialog") << QString() << int(Qt::Key_Plus) << QStringLiteral("+");
    }
    void typedCharactersAreIgnored()
    {
        QFETCH(QString, target);
        QFETCH(int, key);
        QFETCH(QString, text);
        auto d = shown(3);
        QVERIFY(d);
        QWidget *w = target.isEmpty() ? static_cast<QWidget *>(d.get()) : findControl(d.get(), target);
        QVERIFY2(w, missingControlText(d.get(), target, "QWidget").constData());
        w->setFocus();
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(key), text, Qt::NoModifier);
        QVERIFY(d->isVisible());
        QCOMPARE(s->answerShowSeconds, 3);
        FIND_CONTROL(QLabel, secondsLabel, d.get(), "secondsLabel");
        QCOMPARE(secondsLabel->text(), QStringLiteral("3"));
    }

    // The space bar presses the button that has the focus, as on any dialog.
    void theSpaceBarPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("expected");
        QTest::newRow("Spara") << QStringLiteral("saveButton") << 4;
        QTest::newRow("Avbryt") << QStringLiteral("AvbrytButton") << 3;
    }
    void theSpaceBarPressesTheFocusedButton()
    {
        QFETCH(QString, target);
        QFETCH(int, expected);
        auto d = shown(3);
        QVERIFY(d);
        FIND_CONTROL(QPushButton, button, d.get(), target);
        button->setFocus();
        // Up first takes 3 to 4, so the value after the space press tells Spara (4 kept) from
        // Avbryt (3 restored).
        QTest::sendKeyEvent(QTest::Click, button, Qt::Key_Up, QString(), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, button, Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
        // The space press must close the dialog whichever button has the focus.
        QVERIFY(!d->isVisible());
        QCOMPARE(s->answerShowSeconds, expected);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        // The size column is compared with pixelSize(), which is -1 for a font set in points, so
        // these labels must use pixel sizes.
        QTest::newRow("title") << "titleLabel" << QStringLiteral("Inställningar") << 30 << true;
        QTest::newRow("question") << "delayCaption" << QStringLiteral("Antal sekunder som rätt svar visas:") << 22 << true;
        QTest::newRow("value") << "secondsLabel" << QStringLiteral("3") << 23 << true;
        QTest::newRow("note, first line") << "ExtraLabel" << QStringLiteral("(Visningen av rätt svar kan alltid brytas") << 22 << false;
        QTest::newRow("note, second line") << "Extra2Label" << QStringLiteral("med tryck på mellanslagstangenten)") << 22 << false;
    }
    void texts()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        auto d = shown(3);
        QVERIFY(d);
        FIND_CONTROL(QLabel, l, d.get(), name);
        QCOMPARE(l->text(), text);
        QCOMPARE(l->font().pixelSize(), pixels);
        QCOMPARE(l->font().bold(), bold);
        QCOMPARE(l->font().family(), QStringLiteral("Arial"));
        // The whole text shows.
        QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(name));
    }

    void designSizeInTheMiddleOfTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("margin");
        // The first row uses no margin, so the panels fill the dialog exactly.
        QTest::newRow("640x480, no margin") << QSize(640, 480) << 0;
        QTest::newRow("800x600") << QSize(800, 600) << 11;
        QTest::newRow("1024x768, wide margin") << QSize(1024, 768) << 16;
    }
    void designSizeInTheMiddleOfTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(int, margin);
        // The override is set before the dialog is built, and the dialog is never shown, so its
        // size and position must be set by the constructor.
        platform::setScreenOverride(screen);
        s->marginUnit = static_cast<std::uint16_t>(margin);
        s->scalePercent = 90; // not applied to this dialog
        SettingsDialog d(*s);
        // The dialog size stays the same for every screen size in the table.
        QCOMPARE(d.size(), QSize(610, 352));
        QVERIFY(d.windowFlags() & Qt::FramelessWindowHint);
        // For 800x600 the screen centre is (399, 299), which a 610x352 dialog meets with its top
        // left at (95, 124).
        QCOMPARE(d.geometry().center(), QRect(QPoint(0, 0), screen).center());

        FIND_CONTROL(QWidget, outer, &d, "outerPanel");
        FIND_CONTROL(QWidget, inner, &d, "InnerPanel");
        // With margin 11 the outer panel is QRect(11, 11, 588, 330). The inner panel sits the same
        // margin inside it: QRect(11, 11, 566, 308) in the outer panel's coordinates.
        QCOMPARE(outer->geometry(), QRect(margin, margin, 610 - 2 * margin, 352 - 2 * margin));
        QCOMPARE(inner->parentWidget(), outer);
        QCOMPARE(inner->geometry(), QRect(margin, margin, outer->width() - 2 * margin, outer->height() - 2 * margin));

        // Every control inside the inner panel, none over another.
        const QStringList names = {"titleLabel", "delayCaption", "secondsLabel", "SpinButton1", "ExtraLabel",
                                   "Extra2Label", "saveButton", "AvbrytButton"};
        // Keeps each earlier geometry, so every control is checked against all the ones before it,
        // pair by pair.
        QList<QRect> placed;
        for (const QString &n : names) {
            FIND_CONTROL(QWidget, w, inner, n);
            // rect() is in the inner panel's own coordinates, the same frame as the geometry of
            // its children.
            QVERIFY2(inner->rect().contains(w->geometry()), qPrintable(n));
            for (const QRect &r : placed)
                QVERIFY2(!r.intersects(w->geometry()), qPrintable(n));
            placed << w->geometry();
        }
        FIND_CONTROL(QPushButton, saveButton, inner, "saveButton");
        FIND_CONTROL(QPushButton, cancel, inner, "AvbrytButton");
        FIND_CONTROL(QWidget, spin, inner, "SpinButton1");
        FIND_CONTROL(QWidget, value, inner, "secondsLabel");
        // The ampersand makes the letter after it the Alt shortcut.
        QCOMPARE(saveButton->text(), QStringLiteral("&Spara"));
        QCOMPARE(cancel->text(), QStringLiteral("&Avbryt"));
        QVERIFY(spin->x() > value->x()); // right of the value
    }

    // Not a check: the dialog over the main menu, on the built material, for a person to look at.
    void screenshots()
    {
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("set VISTRA_SCREENSHOT_DIR to write screenshots");
        // One image per entry in kScreenSizes, each with the screen override set first.
        for (const QSize size : kScreenSizes) {
            platform::setScreenOverride(size);
            // A fresh state for each size, so each size starts on newly loaded material.
            s = std::make_unique<ProgramState>();
            QVERIFY(startOnBuiltMaterial(*s));
            MainForm form(*s);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            SettingsDialog d(*s, &form);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            // grab() of the form does not include the separate dialog window, so the dialog is
            // painted on top of it at its offset from the form's top left.
            QPixmap shot = form.grab();
            QPainter p(&shot);
            p.drawPixmap(d.geometry().topLeft() - form.geometry().topLeft(), d.grab());
            p.end();
            QVERIFY(shot.save(QStringLiteral("%1/settings-%2x%3.png").arg(dir).arg(size.width()).arg(size.height())));
        }
    }
};

// Supplies main(), which creates the QApplication and runs every private slot.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
