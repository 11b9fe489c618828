// The reading forms and the Britain screens on a 1024x768 screen, with the built material:
//   bench_reading           (QtTest's own timing; -iterations N for more)
// each form from its leaf's check to its first screen painted: reveal the
// story, reading speed, a story with its questions (the longest), the
// horoscope with its board, Top nine, the map, the flag and the anthem; and
// a story and a text chosen.
#include "app/Configuration.h"
#include "app/Startup.h"
#include "app/MainForm.h"
#include "core/ProgramState.h"
#include "britain/FlagScreen.h"
#include "britain/AnthemScreen.h"
#include "britain/MapScreen.h"
#include "reading/ReadingComprehensionForm.h"
#include "reading/ReadingSpeedForm.h"
#include "reading/RevealStoryForm.h"
#include "reading/HoroscopeForm.h"
#include "reading/TopNineForm.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "services/DataFiles.h"

#include <QtTest>

class BenchReading : public QObject
{
    Q_OBJECT
    std::unique_ptr<ProgramState> s;
    std::unique_ptr<MainForm> main;
    platform::RecordedMessages quiet;

private slots:
    void initTestCase()
    {
        platform::setMessages(&quiet);
        platform::setScreenOverride({1024, 768});
        s = std::make_unique<ProgramState>();
        QVERIFY(app::initialiseProgramState(*s, config::IniFile::load(QStringLiteral(VISTRA_BIN_DIR "/Brlconf.Ini"))));
        main = std::make_unique<MainForm>(*s);
    }

    void formToFirstScreen_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("reveal the story") << QStringLiteral("BRL61011.DAT");
        QTest::newRow("reading speed") << QStringLiteral("BRL61021.DAT");
        QTest::newRow("the Mary Celeste") << QStringLiteral("BRL61056.DAT");
        QTest::newRow("horoscope") << QStringLiteral("BRL61031.DAT");
        QTest::newRow("top nine") << QStringLiteral("TopNineForm");
        QTest::newRow("map") << QStringLiteral("MapScreen");
        QTest::newRow("flag") << QStringLiteral("FlagScreen");
        QTest::newRow("anthem") << QStringLiteral("AnthemScreen");
    }
    void formToFirstScreen()
    {
        QFETCH(QString, file);
        QBENCHMARK {
            std::unique_ptr<QWidget> form;
            if (file == QLatin1String("TopNineForm")) {
                form = std::make_unique<reading::TopNineForm>(*s);
            } else if (file == QLatin1String("MapScreen")) {
                form = std::make_unique<britain::MapScreen>(*s);
            } else if (file == QLatin1String("FlagScreen")) {
                form = std::make_unique<britain::FlagScreen>(*s);
            } else if (file == QLatin1String("AnthemScreen")) {
                form = std::make_unique<britain::AnthemScreen>(*s);
            } else {
                s->currentDataFile = file;
                services::checkDataFile(*s, file);
                if (file == QLatin1String("BRL61011.DAT"))
                    form = std::make_unique<reading::RevealStoryForm>(*s);
                else if (file == QLatin1String("BRL61021.DAT"))
                    form = std::make_unique<reading::ReadingSpeedForm>(*s);
                else if (file == QLatin1String("BRL61031.DAT"))
                    form = std::make_unique<reading::HoroscopeForm>(*s);
                else
                    form = std::make_unique<reading::ReadingComprehensionForm>(*s);
            }
            form->show();
            form->repaint();
        }
    }

    // A story chosen and hidden, a text chosen and drawn: what a pupil waits for after the list.
    void storyAndTextChosen()
    {
        s->currentDataFile = QStringLiteral("BRL61011.DAT");
        reading::RevealStoryForm reveal(*s);
        s->currentDataFile = QStringLiteral("BRL61021.DAT");
        reading::ReadingSpeedForm speed(*s);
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
