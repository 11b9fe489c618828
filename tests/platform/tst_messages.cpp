// The real message boxes (not the recorder): in the program's own look,
// Arial as large for the screen as the forms' text, not the desktop's small
// system font, on every screen size and for every kind of message.
#include "TestSupport.h"
#include "platform/Messages.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestMessages : public QObject
{
    Q_OBJECT

    struct Seen
    {
        QFont text;
        QList<QFont> buttons;
        QSize box;
        bool textWhole = false;
    };

    // Shows a box through the seam and reads it while it is up, then answers it.
    static Seen showAndRead(const std::function<void()> &show, const QString &shot = {})
    {
        Seen seen;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll.stop();
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
                seen.text = label->font();
                seen.textWhole = box->rect().contains(label->geometry())
                                 && label->heightForWidth(label->width()) <= label->height();
            }
            for (QAbstractButton *b : box->buttons())
                seen.buttons << b->font();
            seen.box = box->size();
            if (!shot.isEmpty())
                box->grab().save(shot);
            box->buttons().first()->click();
        });
        poll.start();
        show();
        return seen;
    }

private slots:
    void init()
    {
        // The real dialogs, whatever a test before installed.
        previous_ = platform::setMessages(nullptr);
    }
    void cleanup() { platform::setMessages(previous_); }

    void programLook_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("kind");
        for (const QSize size : {QSize(640, 480), QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
            for (const auto &[name, kind] : {std::pair{"information", 0}, std::pair{"question", 1}})
                QTest::newRow(qPrintable(QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height()).arg(QLatin1String(name))))
                    << size << kind;
        }
    }
    void programLook()
    {
        QFETCH(QSize, screen);
        QFETCH(int, kind);
        const ScreenOverride size(screen);
        const Seen seen = showAndRead([kind] {
            if (kind == 0)
                platform::messages().information(QStringLiteral("Congratulations! You made it!"));
            else
                platform::messages().question(QStringLiteral("Vill du sluta?"));
        });
        QVERIFY(!seen.buttons.isEmpty());
        // The forms' body text is about 18 pixels on the 640-pixel design.
        const int least = 17 * platform::designRect().width() / 640;
        const QFontInfo text(seen.text);
        QVERIFY2(text.pixelSize() >= least, qPrintable(QStringLiteral("%1 px < %2 px").arg(text.pixelSize()).arg(least)));
        QCOMPARE(text.family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
        for (const QFont &f : seen.buttons)
            QVERIFY(QFontInfo(f).pixelSize() >= least);
        QVERIFY(seen.textWhole);
        QVERIFY(seen.box.width() <= screen.width() && seen.box.height() <= screen.height());
    }

    void screenshots_data() { addScreenRows({QSize(640, 480), QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}); }
    void screenshots()
    {
        QFETCH(QSize, screen);
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("VISTRA_SCREENSHOT_DIR is not set");
        const ScreenOverride size(screen);
        const QString name = dir + QStringLiteral("/messages-%1x%2").arg(screen.width()).arg(screen.height());
        showAndRead([] { platform::messages().information(QStringLiteral("Congratulations! You made it!")); },
                    name + QStringLiteral("-information.png"));
        showAndRead([] {
            platform::messages().question(QStringLiteral("Filen /home/elev/vistra/DATA/BRL41041.DAT finns inte eller är felaktig. "
                                                         "Vill du ändå fortsätta?"));
        }, name + QStringLiteral("-question.png"));
    }

private:
    platform::Messages *previous_ = nullptr;
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
