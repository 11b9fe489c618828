#include "platform/MediaSound.h"


#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace platform {

MediaSound::MediaSound() = default;
MediaSound::~MediaSound() = default;

void MediaSound::open()
{
    if (player_)
        return;
    player_ = std::make_unique<QMediaPlayer>();
    output_ = std::make_unique<QAudioOutput>();
    player_->setAudioOutput(output_.get());
    // Opening and playing go on in the background: a failure arrives later,
    // with the player's own words.
    connect(player_.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &text) {
        error_ = text;
        if (onError_)
            onError_(text);
    });
}

bool MediaSound::play(const QString &path)
{
    open();
    error_.clear();
    player_->stop();
    player_->setSource(QUrl::fromLocalFile(path));
    if (player_->error() != QMediaPlayer::NoError) {
        error_ = player_->errorString();
        return false;
    }
    player_->play();
    return player_->error() == QMediaPlayer::NoError;
}

void MediaSound::stop()
{
    if (player_)
        player_->stop();
}

void MediaSound::close()
{
    if (!player_)
        return;
    player_->stop();
    player_->setSource(QUrl());
    player_.reset();
    output_.reset();
}

QString MediaSound::errorText() const
{
    return error_.isEmpty() && player_ ? player_->errorString() : error_;
}

} // namespace platform

platform::Sound *vistra_create_sound()
{
    return new platform::MediaSound;
}
