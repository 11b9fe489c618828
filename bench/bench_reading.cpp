// The reading forms and the Britain screens on a 1024x768 screen, with the built material:
//   bench_reading           (QtTest's own timing; -iterations N for more)
// each form from its leaf's check to its first screen painted: reveal the
// story, reading speed, a story with its questions (the longest), the
// horoscope with its board, Top nine, the map, the flag and the anthem; and
// a story and a text chosen.
#include "app/Configuration.h"
#include "app/Startup.h"
#include "app/TBrolm.h"
#include "core/ProgramState.h"
#include "britain/TFlagga.h"
#include "britain/THymn.h"
#include "britain/TKarta.h"
#include "reading/TInseTxt.h"
#include "reading/TSpeed.h"
#include "reading/Tavsloj.h"
#include "reading/Thoroskop.h"
#include "reading/Ttop9.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "services/DataFiles.h"

#include <QtTest>

class BenchReading : public QObject
{
    Q_OBJECT
    std::unique_ptr<ProgramState> s;
    std::unique_ptr<TBrolm> main;
    platform::RecordedMessages quiet;

private slots:
    void initTestCase()
    {
        platform::setMessages(&quiet);
        platform::setScreenOverride({1024, 768});
        s = std::make_unique<ProgramState>();
        QVERIFY(app::initialiseProgramState(*s, config::IniFile::load(QStringLiteral(VISTRA_BIN_DIR "/Brlconf.Ini"))));
        main = std::make_unique<TBrolm>(*s);
    }

    void formToFirstScreen_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("reveal the story") << QStringLiteral("BRL61011.DAT");
        QTest::newRow("reading speed") << QStringLiteral("BRL61021.DAT");
        QTest::newRow("the Mary Celeste") << QStringLiteral("BRL61056.DAT");
        QTest::newRow("horoscope") << QStringLiteral("BRL61031.DAT");
        QTest::newRow("top nine") << QStringLiteral("Ttop9");
        QTest::newRow("map") << QStringLiteral("TKarta");
        QTest::newRow("flag") << QStringLiteral("TFlagga");
        QTest::newRow("anthem") << QStringLiteral("THymn");
    }
    void formToFirstScreen()
    {
        QFETCH(QString, file);
        QBENCHMARK {
            std::unique_ptr<QWidget> form;
            if (file == QLatin1String("Ttop9")) {
                form = std::make_unique<reading::Ttop9>(*s);
            } else if (file == QLatin1String("TKarta")) {
                form = std::make_unique<britain::TKarta>(*s);
            } else if (file == QLatin1String("TFlagga")) {
                form = std::make_unique<britain::TFlagga>(*s);
            } else if (file == QLatin1String("THymn")) {
                form = std::make_unique<britain::THymn>(*s);
            } else {
                s->CurrentDataFile = file;
                services::Kolla(*s, file);
                if (file == QLatin1String("BRL61011.DAT"))
                    form = std::make_unique<reading::Tavsloj>(*s);
                else if (file == QLatin1String("BRL61021.DAT"))
                    form = std::make_unique<reading::TSpeed>(*s);
                else if (file == QLatin1String("BRL61031.DAT"))
                    form = std::make_unique<reading::Thoroskop>(*s);
                else
                    form = std::make_unique<reading::TInseTxt>(*s);
            }
            form->show();
            form->repaint();
        }
    }

    // A story chosen and hidden, a text chosen and drawn: what a pupil waits for after the list.
    void storyAndTextChosen()
    {
        s->CurrentDataFile = QStringLiteral("BRL61011.DAT");
        reading::Tavsloj reveal(*s);
        s->CurrentDataFile = QStringLiteral("BRL61021.DAT");
        reading::TSpeed speed(*s);
        reveal.show();
        speed.show();
        QBENCHMARK {
            reveal.startStory(12);
            reveal.repaint();
            speed.chooseText(8);
            speed.repaint();
        }
    }
};

QTEST_MAIN(BenchReading)
#include "bench_reading.moc"
