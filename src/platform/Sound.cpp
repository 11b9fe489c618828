/*
 * Finds the sound player and rations its failure messages. sound() returns an installed player;
 * otherwise it loads the vistra-sound library once and keeps its player for the run, or keeps a
 * NoSound that fails every play with the reason the load failed. Failures go to tellSoundProblem,
 * which shows the first in a message box and only logs the rest. A SoundOpening clears that flag
 * for its lifetime and restores it afterwards.
 */
#include "platform/Sound.h"

#include "platform/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <memory>
#include <utility>

#ifndef VISTRA_MODULE_DIR
#define VISTRA_MODULE_DIR ""
#endif

namespace platform {
namespace {

Sound *g_sound = nullptr;
bool g_problemTold = false; // in this opening

// Stands in when the sound module cannot be loaded: every sound reports why.
class NoSound : public Sound
{
public:
    explicit NoSound(QString why) : why_(std::move(why)) {}
    bool play(const QString &path) override
    {
        path_ = path;
        return false;
    }
    void stop() override {}
    void close() override {}
    QString errorText() const override
    {
        return QStringLiteral("Ljudfilen ") + QDir::toNativeSeparators(path_)
            + QStringLiteral(" kan inte spelas: programmets ljuddel (vistra-sound) kunde inte läsas in (") + why_
            + QStringLiteral("). Be den som sköter datorerna installera om Vistra.");
    }
    void setErrorHandler(std::function<void(const QString &)>) override {}

private:
    QString why_;
    QString path_;
};

std::unique_ptr<Sound> loadModule()
{
    using Factory = Sound *(*)();
    QString why;
    // The program's own folder is tried before the build-time module folder, and an empty folder
    // (the macro's default) is skipped. `why` keeps the reason from the last folder that failed.
    for (const QString &dir : {QCoreApplication::applicationDirPath(), QStringLiteral(VISTRA_MODULE_DIR)}) {
        if (dir.isEmpty())
            continue;
        QLibrary module(dir + QStringLiteral("/vistra-sound"));
        if (auto create = reinterpret_cast<Factory>(module.resolve("vistra_create_sound"))) {
            std::unique_ptr<Sound> s(create());
            // Failures that happen in the background pass through tellSoundProblem, so they follow
            // the same once-per-opening rule as failures from play().
            s->setErrorHandler([](const QString &text) { tellSoundProblem(text); });
            return s;
        }
        why = module.errorString();
    }
    return std::make_unique<NoSound>(why);
}

} // namespace

std::unique_ptr<Sound> &loadedPlayer()
{
    static std::unique_ptr<Sound> player;
    return player;
}

Sound &sound()
{
    if (g_sound)
        return *g_sound;
    auto &player = loadedPlayer();
    if (!player)
        player = loadModule();
    return *player;
}

void tellSoundProblem(const QString &text)
{
    if (g_problemTold) {
        qInfo("%s", qUtf8Printable(text));
        return;
    }
    g_problemTold = true;
    messages().error(text);
}

// Clears the flag so that this opening's first problem is shown, and keeps the opener's value for
// the destructor to restore.
SoundOpening::SoundOpening() : toldBefore_(std::exchange(g_problemTold, false)) {}

SoundOpening::~SoundOpening()
{
    g_problemTold = toldBefore_;
}

void closeSound()
{
    if (g_sound)
        g_sound->close();
    else if (auto &player = loadedPlayer())
        player->close();
}

Sound *setSound(Sound *s)
{
    Sound *old = g_sound;
    g_sound = s;
    return old;
}

} // namespace platform
