// No letter is underlined twice in one window: wherever a pupil can see two
// buttons (or a label and the control it names) with the same Alt letter,
// the key only moves the focus between them and presses neither. Every form
// the menus open is looked at as it opens and again after Escape (where an
// exercise shows its summary bar beside its own buttons), on the installed
// material; so are the main form and the sub-menus.
#include "TestSupport.h"
#include "app/Forms.h"
#include "app/MainForm.h"
#include "core/FormRegistry.h"
#include "menus/MenuTable.h"
#include "menus/SubMenu.h"
#include "platform/Modal.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// The Alt letters shared by visible controls of `window`, each as one line
// naming `where` and the controls.
QStringList sharedMnemonics(QWidget *window, const QString &where)
{
    QMap<QString, QStringList> byKey;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != window)
            continue;
        QString text;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            text = b->text();
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy())
            text = l->text();
        else
            continue;
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            byKey[key.toString()] << QStringLiteral("%1 \"%2\"").arg(w->objectName(), text);
    }
    QStringList found;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it.value().size() > 1)
            found << QStringLiteral("%1: %2 on %3").arg(where, it.key(), it.value().join(QStringLiteral(", ")));
    return found;
}

} // namespace

class TestMnemonics : public QObject, public TestFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { app::registerAllForms(); }
    void init() { freshFixture(); }

    // The checker itself: a shared letter is found, letters apart are not,
    // hidden controls and labels without a control of their own do not count.
    void theCheckerFindsASharedLetter()
    {
        QWidget window;
        auto *hear = new QPushButton(QStringLiteral("Only &hear"), &window);
        hear->setObjectName(QStringLiteral("hear"));
        auto *help = new QPushButton(QStringLiteral("&Help"), &window);
        help->setObjectName(QStringLiteral("help"));
        auto *hidden = new QPushButton(QStringLiteral("&Save"), &window);
        hidden->hide();
        auto *save = new QPushButton(QStringLiteral("&Save level"), &window);
        auto *plain = new QLabel(QStringLiteral("&Sorry"), &window);
        Q_UNUSED(save);
        Q_UNUSED(plain);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList found = sharedMnemonics(&window, QStringLiteral("test"));
        QCOMPARE(found.size(), 1);
        QVERIFY2(found[0].contains(QStringLiteral("hear")) && found[0].contains(QStringLiteral("help")), qPrintable(found[0]));
        help->setText(QStringLiteral("Hel&p"));
        QVERIFY(sharedMnemonics(&window, QStringLiteral("test")).isEmpty());
    }

    void noWindowSharesALetter()
    {
        const ScreenOverride screen(QSize(1024, 768));
        PlayedSounds silent; // no sound device in a test
        const SoundStandIn sound(&silent);
        QVERIFY(startOnBuiltMaterial(*s));
        QStringList problems;
        int looked = 0;
        {
            MainForm main(*s);
            main.show();
            QVERIFY(QTest::qWaitForWindowExposed(&main));
            problems << sharedMnemonics(&main, QStringLiteral("main form"));
        }
        QString opening;
        const ModalRunnerStandIn runner([&](QDialog *opened) {
            // A form may delete itself when Escape closes it.
            const QPointer<QDialog> form(opened);
            const QString where = opening + QStringLiteral(" (") + form->objectName() + QLatin1Char(')');
            form->show();
            QCoreApplication::processEvents();
            ++looked;
            problems << sharedMnemonics(form, where);
            if (!qobject_cast<menus::SubMenu *>(form) && form->isVisible()) {
                QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : form.data();
                QTest::keyClick(focus, Qt::Key_Escape);
                QCoreApplication::processEvents();
                if (form && form->isVisible())
                    problems << sharedMnemonics(form, where + QStringLiteral(" after Escape"));
            }
            if (form) {
                form->close();
                delete form.data();
            }
        });
        for (const menus::Menu &m : menus::allMenus()) {
            menus::SubMenu menu(*s, m);
            menu.show();
            QCoreApplication::processEvents();
            problems << sharedMnemonics(&menu, QString::fromLatin1(m.name));
            for (std::size_t i = 0; i < m.buttons.size(); ++i) {
                const menus::MenuButton &b = m.buttons[i];
                if (b.action != menus::Action::Exercise && b.action != menus::Action::Form)
                    continue;
                QPushButton *button = menu.buttons()[i];
                if (!button->isEnabled())
                    continue;
                opening = QStringLiteral("%1 \"%2\"").arg(QLatin1String(m.name), QString::fromUtf16(b.caption));
                button->click();
            }
            menu.close();
        }
        problems.removeDuplicates();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        qInfo("%d windows looked at", looked);
        QVERIFY(looked > 100);
    }
};

QTEST_MAIN(TestMnemonics)
#include "tst_mnemonics.moc"
