// The reading forms on every screen, on the installed material: each lies
// wholly on the screen, and with VISTRA_SCREENSHOT_DIR set each state is
// saved as a picture for a person to look at.
#include "../engines/EngineFixture.h"
#include "reading/ReadingComprehensionForm.h"
#include "reading/ReadingSpeedForm.h"
#include "reading/RevealStoryForm.h"
#include "reading/HoroscopeForm.h"
#include "reading/TopNineForm.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace reading;

class TestReadingScreens : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramState> s;
    QString name_;

    void shot(QWidget *form, const QString &state)
    {
        QVERIFY2(buttonsOffScreen(form, platform::screenSize(), form->pos()).isEmpty(),
                 qPrintable(buttonsOffScreen(form, platform::screenSize(), form->pos()).join(' ')));
        if (!name_.isEmpty())
            form->grab().save(name_ + QLatin1Char('-') + state + QStringLiteral(".png"));
    }

private slots:
    void screens_data() { addScreenRows(QList<QSize>(kScreenSizes) << QSize(1024, 600)); }
    void screens()
    {
        QFETCH(QSize, screen);
        MessageRecorder messages;
        const ScreenOverride size(screen);
        s = std::make_unique<ProgramState>();
        QVERIFY(startOnBuiltMaterial(*s));
        const ScreenMeasure m = measureScreen(screen);
        s->scalePercent = static_cast<std::uint16_t>(m.scalePercent);
        s->marginUnit = static_cast<std::uint16_t>(m.marginUnit);
        services::initRandomState(*s);
        const QString dir = screenshotFolder();
        name_ = dir.isEmpty() ? QString() : dir + QStringLiteral("/reading-%1x%2").arg(screen.width()).arg(screen.height());

        s->currentDataFile = QStringLiteral("BRL61011.DAT");
        {
            RevealStoryForm form(*s);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            shot(&form, QStringLiteral("reveal-start"));
            form.startStory(12);
            shot(&form, QStringLiteral("reveal-drag"));
            // A word picked up by keys, its place chosen with the arrows.
            auto *list = form.findChild<QListWidget *>(QStringLiteral("ListBox1"));
            QTest::keyClick(list, Qt::Key_Return);
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Right);
            QVERIFY(form.chosenPlace() > 0);
            shot(&form, QStringLiteral("reveal-placing"));
            QTest::keyClick(list, Qt::Key_Escape);
            form.findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->setChecked(true);
            form.startStory(10);
            auto *edit = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
            for (const char *w : {"the", "a", "Mr", "hat"}) {
                EngineFixture::type(edit, QString::fromLatin1(w));
                EngineFixture::enter(edit);
            }
            shot(&form, QStringLiteral("reveal-guess"));
            form.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
            shot(&form, QStringLiteral("reveal-shown"));
        }
        s->currentDataFile = QStringLiteral("BRL61021.DAT");
        {
            ReadingSpeedForm form(*s);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            shot(&form, QStringLiteral("speed-start"));
            form.chooseText(8);
            shot(&form, QStringLiteral("speed-text"));
            form.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
            for (int i = 0; i < 40; ++i)
                form.eraseNextWord();
            shot(&form, QStringLiteral("speed-erasing"));
        }
        s->currentDataFile = QStringLiteral("BRL61056.DAT");
        {
            QVERIFY(services::checkDataFile(*s, s->currentDataFile));
            ReadingComprehensionForm form(*s);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            shot(&form, QStringLiteral("story-text"));
            form.findChild<QPushButton *>(QStringLiteral("textButton"))->click();
            shot(&form, QStringLiteral("story-question"));
            QTest::keyClick(&form, Qt::Key(Qt::Key_0 + (form.series().rightPlace() == 1 ? 2 : 1)));
            shot(&form, QStringLiteral("story-wrong"));
        }
        s->currentDataFile = QStringLiteral("BRL61031.DAT");
        {
            HoroscopeForm form(*s);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.clickBoard(QPoint(600, 400));
            shot(&form, QStringLiteral("horoscope-board"));
            QTest::keyClick(form.findChild<QTreeWidget *>(QStringLiteral("ListBox3")), Qt::Key_Return);
            shot(&form, QStringLiteral("horoscope-text"));
            form.findChild<QPushButton *>(QStringLiteral("Button3"))->click();
            shot(&form, QStringLiteral("horoscope-words"));
        }
        {
            TopNineForm form(*s);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            shot(&form, QStringLiteral("top9-name"));
            auto *edit = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
            EngineFixture::type(edit, QStringLiteral("Alexandra"));
            EngineFixture::enter(edit);
            QTest::keyClick(form.findChild<QPushButton *>(QStringLiteral("Button2")), Qt::Key_B);
            shot(&form, QStringLiteral("top9-think"));
            form.findChild<QPushButton *>(QStringLiteral("Button4"))->click();
            auto *names = form.findChild<QLineEdit *>(QStringLiteral("Edit2"));
            for (const char *n : {"Emma", "Olivia", "Charlotte", "Amelia", "Isabella", "Sophia"}) {
                EngineFixture::type(names, QString::fromLatin1(n));
                EngineFixture::enter(names);
            }
            shot(&form, QStringLiteral("top9-names"));
            for (const char *n : {"Mia", "Grace", "Elizabeth"}) {
                EngineFixture::type(names, QString::fromLatin1(n));
                EngineFixture::enter(names);
            }
            shot(&form, QStringLiteral("top9-groups"));
            auto *groups = form.findChild<QPushButton *>(QStringLiteral("Button6"));
            QTest::keyClick(groups, Qt::Key_2);
            QTest::keyClick(groups, Qt::Key_1);
            shot(&form, QStringLiteral("top9-reveal"));
        }
    }
};

QTEST_MAIN(TestReadingScreens)
#include "tst_readingscreens.moc"
