#include "TestSupport.h"
#include "platform/MediaSound.h"
#include "services/Sounds.h"

#include <QDialog>
#include <QMediaPlayer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>
#include <cmath>

namespace {

// Stands in for the player: remembers what it was asked to play.
class FakeSound : public platform::Sound
{
public:
    bool play(const QString &path) override
    {
        played << path;
        return !failWith.isEmpty() ? false : true;
    }
    void stop() override { ++stops; }
    void close() override {}
    QString errorText() const override { return failWith; }
    void setErrorHandler(std::function<void(const QString &)>) override {}
    QStringList played;
    QString failWith;
    int stops = 0;
};

// A short 16-bit PCM mono tone.
QByteArray wav(int milliseconds)
{
    const int rate = 22050;
    const int samples = rate * milliseconds / 1000;
    QByteArray data(samples * 2, '\0');
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16(8000 * std::sin(2 * M_PI * 440 * i / rate)), data.data() + 2 * i);
    QByteArray h;
    auto u32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); h.append(b, 4); };
    auto u16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); h.append(b, 2); };
    h += "RIFF"; u32(36 + data.size()); h += "WAVEfmt "; u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    h += "data"; u32(data.size());
    return h + data;
}

} // namespace

class TestSound : public QObject, public TestFixture
{
    Q_OBJECT
    FakeSound fake;
    std::optional<SoundStandIn> fakePlayer; // for each test function
    std::optional<platform::SoundOpening> opening; // each test function is a form opened anew

private slots:
    void init()
    {
        freshFixture();
        s->programFolder = tree->path(QStringLiteral("pc"));
        s->dataFolder = tree->path(QStringLiteral("cd"));
        fakePlayer.reset();
        fake = FakeSound();
        fakePlayer.emplace(&fake);
        opening.reset();
        opening.emplace();
    }

    void missingFileIsNamedInCapitals()
    {
        services::playWavSound(*s, QString::fromUtf8("b2411007.wav"));
        QCOMPARE(msgs->recorded.texts(), QStringList{QString::fromUtf8("Ljudfilen  B2411007.WAV  finns inte eller är felaktig.")});
        QVERIFY(fake.played.isEmpty());
    }

    void soundsAreFoundInTheirFolderWhateverTheCase()
    {
        tree->writeBytes(QStringLiteral("cd/ljud/b2411/B2411001.WAV"), wav(50));
        s->programNumber = 24011;
        services::chooseSoundFolder(*s);
        services::playWavSound(*s, QStringLiteral("B2411001.WAV"));
        QCOMPARE(fake.played, QStringList{tree->path(QStringLiteral("cd/ljud/b2411/B2411001.WAV"))});
        tree->writeBytes(QStringLiteral("pc/LJUD/B2411/B2411001.WAV"), wav(50));
        services::playWavSound(*s, QStringLiteral("B2411001.WAV"));
        QCOMPARE(fake.played.last(), tree->path(QStringLiteral("pc/LJUD/B2411/B2411001.WAV"))); // the program folder first
        QVERIFY(msgs->recorded.entries.empty());
    }

    // The name the build gives a recording is the one an exercise asks for.
    void itemRecordingsAreNamedByFolderAndThreeDigits_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("name");
        QTest::newRow("rhymes, item 7") << 24011 << 7 << QStringLiteral("B2411007.WAV");
        QTest::newRow("-ed, item 40") << 35011 << 40 << QStringLiteral("B3511040.WAV");
        QTest::newRow("last number") << 51012 << 999 << QStringLiteral("B5112999.WAV");
        QTest::newRow("past 999") << 24011 << 1000 << QString();
        QTest::newRow("no item") << 24011 << 0 << QString();
        QTest::newRow("not spoken") << 31021 << 1 << QString();
    }
    void itemRecordingsAreNamedByFolderAndThreeDigits()
    {
        QFETCH(int, program);
        QFETCH(int, item);
        QFETCH(QString, name);
        const QString folder = services::soundFolderOf(program);
        QCOMPARE(folder.isEmpty() ? QString() : services::itemSoundName(folder, item), name);
        s->programNumber = program;
        s->soundSubfolder = QStringLiteral("KEPT");
        services::chooseSoundFolder(*s);
        QCOMPARE(s->soundSubfolder, folder.isEmpty() ? QStringLiteral("KEPT") : folder);
    }

    void aFailingPlayerShowsItsOwnText()
    {
        tree->writeBytes(QStringLiteral("pc/LJUD/ENGLAND.WAV"), wav(50));
        fake.failWith = QStringLiteral("Could not open resource");
        services::playWavSound(*s, QStringLiteral("ENGLAND.WAV"));
        QCOMPARE(msgs->recorded.entries.size(), std::size_t(1));
        QCOMPARE(msgs->recorded.entries[0].kind, platform::MessageKind::Error);
        QCOMPARE(msgs->recorded.entries[0].text, QStringLiteral("Could not open resource"));
    }

    // The real player: a good file plays to its end (or, on a machine without
    // any audio output, reports why); a broken file is reported by the player.
    void realPlayerPlaysAWavFile()
    {
        tree->writeBytes(QStringLiteral("pc/LJUD/TONE.WAV"), wav(300));
        platform::MediaSound player;
        player.setErrorHandler([](const QString &t) { platform::messages().error(t); });
        const SoundStandIn realPlayer(&player);
        services::playWavSound(*s, QStringLiteral("TONE.WAV"));
        QVERIFY(player.player());
        QTRY_VERIFY_WITH_TIMEOUT(player.player()->mediaStatus() == QMediaPlayer::EndOfMedia
                                     || player.player()->error() != QMediaPlayer::NoError
                                     || !msgs->recorded.entries.empty(),
                                 10000);
        if (player.player()->error() != QMediaPlayer::NoError || !player.errorText().isEmpty())
            QCOMPARE(msgs->recorded.texts(), QStringList{player.errorText()});
        else
            QVERIFY(msgs->recorded.entries.empty());
        player.stop();
        player.close();
        QVERIFY(!player.player());
    }

    void realPlayerReportsABrokenFile()
    {
        tree->writeBytes(QStringLiteral("pc/LJUD/BROKEN.WAV"), QByteArray("RIFF\x10\0\0\0WAVEjunkjunkjunk", 24));
        platform::MediaSound player;
        player.setErrorHandler([](const QString &t) { platform::messages().error(t); });
        const SoundStandIn realPlayer(&player);
        services::playWavSound(*s, QStringLiteral("BROKEN.WAV"));
        QTRY_VERIFY_WITH_TIMEOUT(!msgs->recorded.entries.empty(), 10000);
        QCOMPARE(msgs->recorded.entries[0].kind, platform::MessageKind::Error);
        QVERIFY(!msgs->recorded.entries[0].text.isEmpty());
    }

    // A broken recording is one message, in Swedish, naming the file and
    // saying what to do: not the player's English words, and not once for
    // the opening and again when the player gives up.
    void aBrokenRecordingIsOneMessageNamingIt()
    {
        const QString path = tree->path(QStringLiteral("pc/LJUD/BROKEN.WAV"));
        tree->writeBytes(QStringLiteral("pc/LJUD/BROKEN.WAV"), QByteArray("RIFF\x10\0\0\0WAVEjunkjunkjunk", 24));
        platform::MediaSound player;
        player.setErrorHandler([](const QString &t) { platform::messages().error(t); });
        const SoundStandIn realPlayer(&player);
        services::playWavSound(*s, QStringLiteral("BROKEN.WAV"));
        QTRY_VERIFY_WITH_TIMEOUT(!msgs->recorded.entries.empty(), 10000);
        QTest::qWait(1500); // a second report would come by now
        QCOMPARE(msgs->recorded.texts(),
                 QStringList{QString::fromUtf8("Ljudfilen ") + QDir::toNativeSeparators(path)
                             + QString::fromUtf8(" kan inte spelas: den är skadad eller har ett ljudformat som inte stöds. "
                                                 "Be läraren lägga in filen på nytt.")});
        QCOMPARE(msgs->recorded.entries[0].kind, platform::MessageKind::Error);
        // The next opening of a form tells it again, once.
        msgs->recorded.clear();
        const platform::SoundOpening next;
        services::playWavSound(*s, QStringLiteral("BROKEN.WAV"));
        QTRY_VERIFY_WITH_TIMEOUT(!msgs->recorded.entries.empty(), 10000);
        QTest::qWait(1500);
        QVERIFY2(msgs->recorded.entries.size() == 1, qPrintable(msgs->recorded.texts().join(QLatin1Char('\n'))));
    }

    // A sound that cannot play stops the pupil once per opening of a form,
    // not at every item of a series; a form opened over it tells its own,
    // and closed, leaves its opener as it was.
    void aSoundThatCannotPlayIsToldOncePerOpening_data()
    {
        QTest::addColumn<QString>("problem");
        QTest::newRow("no sound module") << QString::fromUtf8("Ljudfilen X kan inte spelas: programmets ljuddel saknas.");
        QTest::newRow("broken file") << QString::fromUtf8("Ljudfilen X kan inte spelas: den är skadad.");
    }
    void aSoundThatCannotPlayIsToldOncePerOpening()
    {
        QFETCH(QString, problem);
        tree->writeBytes(QStringLiteral("pc/LJUD/ENGLAND.WAV"), wav(50));
        fake.failWith = problem;
        for (int item = 0; item < 5; ++item)
            services::playWavSound(*s, QStringLiteral("ENGLAND.WAV"));
        QCOMPARE(msgs->recorded.texts(), QStringList{problem});
        {
            const platform::SoundOpening rulesPage;
            services::playWavSound(*s, QStringLiteral("ENGLAND.WAV"));
            services::playWavSound(*s, QStringLiteral("ENGLAND.WAV"));
            QCOMPARE(msgs->recorded.texts(), (QStringList{problem, problem}));
        }
        services::playWavSound(*s, QStringLiteral("ENGLAND.WAV"));
        QCOMPARE(msgs->recorded.texts().size(), 2);
        QCOMPARE(fake.played.size(), 8); // every sound is tried: a file put right plays at once
    }

    // Each form opened through the program's modal opening is an opening of its own.
    void everyFormOpenedTellsItsOwnProblem()
    {
        tree->writeBytes(QStringLiteral("pc/LJUD/ENGLAND.WAV"), wav(50));
        fake.failWith = QStringLiteral("Ljudfilen kan inte spelas.");
        services::playWavSound(*s, QStringLiteral("ENGLAND.WAV"));
        int told = -1;
        const ModalRunnerStandIn runner([&](QDialog *) {
            services::playWavSound(*s, QStringLiteral("ENGLAND.WAV"));
            services::playWavSound(*s, QStringLiteral("ENGLAND.WAV"));
            told = int(msgs->recorded.entries.size());
        });
        QDialog form;
        platform::runModal(&form);
        QCOMPARE(told, 2);
    }

    // A computer without loudspeakers or headphones plays a sound file into
    // nothing: the pupil is told so, once, naming the file, instead of
    // waiting for a sound that never comes.
    void noSoundOutputIsTold()
    {
        const QString path = tree->path(QStringLiteral("pc/LJUD/TONE.WAV"));
        tree->writeBytes(QStringLiteral("pc/LJUD/TONE.WAV"), wav(300));
        platform::MediaSound player;
        player.setOutputProbe([] { return false; });
        player.setErrorHandler([](const QString &t) { platform::tellSoundProblem(t); });
        const SoundStandIn realPlayer(&player);
        services::playWavSound(*s, QStringLiteral("TONE.WAV"));
        QTRY_VERIFY_WITH_TIMEOUT(!msgs->recorded.entries.empty(), 10000);
        services::playWavSound(*s, QStringLiteral("TONE.WAV"));
        QTest::qWait(1000);
        QCOMPARE(msgs->recorded.texts(), QStringList{platform::MediaSound::noOutputText(path)});
        QVERIFY(msgs->recorded.texts()[0].contains(QDir::toNativeSeparators(path)));
        QCOMPARE(msgs->recorded.entries[0].kind, platform::MessageKind::Error);
        player.close();
    }

    // The program's own player comes from the sound module beside the program.
    void theProgramsPlayerIsLoadedAtTheFirstSound()
    {
        tree->writeBytes(QStringLiteral("pc/LJUD/BROKEN.WAV"), QByteArray("RIFF\x10\0\0\0WAVEjunkjunkjunk", 24));
        const SoundStandIn programsPlayer(nullptr);
        // Released also when a check fails half-way.
        const auto release = qScopeGuard([] { platform::sound().close(); });
        services::playWavSound(*s, QStringLiteral("BROKEN.WAV"));
        QTRY_VERIFY_WITH_TIMEOUT(!msgs->recorded.entries.empty(), 10000);
        QCOMPARE(msgs->recorded.entries[0].kind, platform::MessageKind::Error);
        QVERIFY2(!msgs->recorded.entries[0].text.contains(QStringLiteral("ljuddel")),
                 qPrintable(msgs->recorded.entries[0].text)); // the module was found
    }

    void stoppingWithoutASoundDoesNothing()
    {
        platform::MediaSound player;
        player.stop();
        player.close();
        QVERIFY(!player.player());
        services::stopSound();
        QCOMPARE(fake.stops, 1);
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
