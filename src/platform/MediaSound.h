#pragma once
// Sound through Qt Multimedia: one player and one audio output for the whole
// run, so a new sound replaces the one playing.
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

    QMediaPlayer *player() const { return player_.get(); }

private:
    void open();
    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QAudioOutput> output_;
    QString error_;
};

} // namespace platform
