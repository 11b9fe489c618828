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

// A sound that cannot play is told to the pupil once per opening of a form:
// the first failure in a message box, any later one of the same opening
// only in the log, so that a dictation of twenty recordings does not stop
// twenty times to say that the computer has no loudspeaker.
void tellSoundProblem(const QString &text);

// An opening of a form, for the life of the object: its first sound problem
// is told, whatever the form before it told; the opener's count comes back
// when it closes.
class SoundOpening
{
public:
    SoundOpening();
    ~SoundOpening();
    SoundOpening(const SoundOpening &) = delete;
    SoundOpening &operator=(const SoundOpening &) = delete;

private:
    bool toldBefore_;
};

} // namespace platform
