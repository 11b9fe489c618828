// The listening and writing forms on a 1024x768 screen, with the built material:
//   bench_listening         (QtTest's own timing; -iterations N for more)
// each form from its leaf's check to its first screen painted: the dictation
// (a sentence file) to its first item, the crazy text, the story generator
// and "Tell a story".
#include "app/Configuration.h"
#include "app/Startup.h"
#include "app/MainForm.h"
#include "core/ProgramState.h"
#include "listening/DictationForm.h"
#include "listening/CrazyTextForm.h"
#include "listening/StoryGenerator.h"
#include "listening/TellAStoryForm.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "platform/Sound.h"
#include "services/DataFiles.h"

#include <QtTest>

namespace {

// No sound device here: the dictation's first item is "played" into nothing.
class SilentSound : public platform::Sound
{
public:
    bool play(const QString &) override { return true; }
    void stop() override {}
    void close() override {}
    QString errorText() const override { return {}; }
    void setErrorHandler(std::function<void(const QString &)>) override {}
};

} // namespace

class BenchListening : public QObject
{
    Q_OBJECT
    std::unique_ptr<ProgramState> s;
    std::unique_ptr<MainForm> main;
    platform::RecordedMessages quiet;
    SilentSound silent;

private slots:
    void initTestCase()
    {
        platform::setMessages(&quiet);
        platform::setSound(&silent);
        platform::setScreenOverride({1024, 768});
        s = std::make_unique<ProgramState>();
        QVERIFY(app::initialiseProgramState(*s, config::IniFile::load(QStringLiteral(VISTRA_BIN_DIR "/Brlconf.Ini"))));
        main = std::make_unique<MainForm>(*s);
    }

    void formToFirstScreen_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("dictation") << QStringLiteral("BRL51012.DAT");
        QTest::newRow("crazy text") << QStringLiteral("BRL41011.DAT");
        QTest::newRow("story generator") << QStringLiteral("BRL41021.DAT");
        QTest::newRow("tell a story") << QStringLiteral("BRL41041.DAT");
    }
    void formToFirstScreen()
    {
        QFETCH(QString, file);
        QBENCHMARK {
            s->currentDataFile = file;
            services::checkDataFile(*s, file);
            std::unique_ptr<QWidget> form;
            if (file == QLatin1String("BRL51012.DAT"))
                form = std::make_unique<listening::DictationForm>(*s);
            else if (file == QLatin1String("BRL41011.DAT"))
                form = std::make_unique<listening::CrazyTextForm>(*s);
            else if (file == QLatin1String("BRL41021.DAT"))
                form = std::make_unique<listening::StoryGenerator>(*s);
            else
                form = std::make_unique<listening::TellAStoryForm>(*s);
            form->show();
            form->repaint();
        }
    }
};

QTEST_MAIN(BenchListening)
#include "bench_listening.moc"
