// Every leaf of the menu tree is live: on the installed material each menu
// button that opens an exercise or a form is enabled, and pressing it opens
// its form with no message about a missing or broken file.
#include "TestSupport.h"
#include "app/Forms.h"
#include "core/FormRegistry.h"
#include "menus/MenuTable.h"
#include "menus/SubMenu.h"
#include "platform/Modal.h"

#include <QPushButton>
#include <QtTest>

class TestEveryLeaf : public QObject, public TestFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { app::registerAllForms(); }
    void init() { freshFixture(); }

    void everyLeafOpensOnTheInstalledMaterial()
    {
        const ScreenOverride screen(QSize(1024, 768));
        PlayedSounds silent; // no sound device in a test
        const SoundStandIn sound(&silent);
        QVERIFY(startOnBuiltMaterial(*s));
        QStringList opened;
        QStringList problems;
        const ModalRunnerStandIn runner([&](QDialog *form) {
            if (qobject_cast<menus::SubMenu *>(form)) {
                delete form;
                return;
            }
            opened << form->objectName();
            form->show();
            QCoreApplication::processEvents();
            form->close();
            delete form;
        });
        int leaves = 0;
        for (const menus::Menu &m : menus::allMenus()) {
            menus::SubMenu menu(*s, m);
            for (std::size_t i = 0; i < m.buttons.size(); ++i) {
                const menus::MenuButton &b = m.buttons[i];
                if (b.action != menus::Action::Exercise && b.action != menus::Action::Form)
                    continue;
                ++leaves;
                const QString leaf = QStringLiteral("%1 \"%2\"").arg(QLatin1String(m.name), QString::fromUtf16(b.caption));
                QPushButton *button = menu.buttons()[i];
                if (!button->isEnabled()) {
                    problems << leaf + QStringLiteral(": not offered");
                    continue;
                }
                const auto told = msgs->recorded.texts().size();
                const auto count = opened.size();
                button->click();
                if (opened.size() != count + 1)
                    problems << leaf + QStringLiteral(": no form opened");
                for (auto t = told; t < msgs->recorded.texts().size(); ++t)
                    problems << leaf + QStringLiteral(": ") + msgs->recorded.texts()[t];
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        qInfo("%d leaves opened", leaves);
        QVERIFY(leaves > 100);
    }
};

QTEST_MAIN(TestEveryLeaf)
#include "tst_everyleaf.moc"
