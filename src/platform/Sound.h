#pragma once
// The sound seam: the main form's one media player, through which every WAV
// file is played asynchronously. Tests replace it to read the player's states
// and errors, as no test machine has a sound card.
#include <QString>
#include <functional>

namespace platform {

class Sound
{
public:
    virtual ~Sound() = default;
    // Opens and starts the file; false with errorText() when that fails.
    virtual bool play(const QString &path) = 0;
    virtual void stop() = 0;  // halts, keeps the device open
    virtual void close() = 0; // releases the device
    virtual QString errorText() const = 0;
    // Failures found while the sound plays in the background are reported here.
    virtual void setErrorHandler(std::function<void(const QString &)> handler) = 0;
};

// The main form's player; tests install their own (nullptr restores it).
// The real player lives in a module of its own, loaded at the first sound,
// so that a start without sound never loads the media libraries.
Sound &sound();
Sound *setSound(Sound *s);
// Releases the sound device if a sound was ever played; never loads the player.
void closeSound();

} // namespace platform
