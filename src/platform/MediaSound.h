#pragma once
// Sound through Qt Multimedia: one player and one audio output for the whole
// run, so a new sound replaces the one playing. A sound that cannot be played
// is one message in Swedish naming its file, however many errors the player
// raises for it.
#include "platform/Sound.h"

#include <QObject>
#include <memory>

class QMediaPlayer;
class QAudioOutput;

namespace platform {

class MediaSound : public QObject, public Sound
{
    Q_OBJECT
public:
    MediaSound();
    ~MediaSound() override;

    bool play(const QString &path) override;
    void stop() override;
    void close() override;
    QString errorText() const override;
    void setErrorHandler(std::function<void(const QString &)> handler) override { onError_ = std::move(handler); }

    QMediaPlayer *player() const { return player_.get(); }

    // Whether the computer has a sound output at all (a loudspeaker, head-
    // phones); without one the player would play in silence. Tests stand in
    // for the question; empty asks the system.
    void setOutputProbe(std::function<bool()> probe) { hasOutput_ = std::move(probe); }
    // What a pupil is told when the computer has no sound output.
    static QString noOutputText(const QString &path);

private:
    void open();
    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QAudioOutput> output_;
    QString path_;          // the file of the sound playing or last played
    QString error_;         // the message about it, in Swedish
    bool inPlay_ = false;   // inside play(): a failure there is its result, not a report
    bool reported_ = false; // the sound's failure has been told: the player often finds more than one
    bool loading_ = false;  // the sound's own file is being opened: the states before are the last sound's
    std::function<void(const QString &)> onError_;
    std::function<bool()> hasOutput_;
};

} // namespace platform

// The module's entry point: a new player, owned by the caller.
extern "C" Q_DECL_EXPORT platform::Sound *vistra_create_sound();
