#include "platform/MediaSound.h"


#include <QAudioOutput>
#include <QDir>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace platform {
namespace {

// What the pupil is told: the player's own words are English and name no file.
QString problemOf(const QString &path, QMediaPlayer::Error error)
{
    const QString file = QStringLiteral("Ljudfilen ") + QDir::toNativeSeparators(path) + QStringLiteral(" kan inte spelas: ");
    switch (error) {
    case QMediaPlayer::AccessDeniedError:
        return file + QStringLiteral("åtkomst nekad. Be läraren se till att filen kan läsas.");
    case QMediaPlayer::NetworkError:
        return file + QStringLiteral("nätverksenheten svarar inte. Försök igen om en stund.");
    default:
        return file + QStringLiteral("den är skadad eller har ett ljudformat som inte stöds. Be läraren lägga in filen på nytt.");
    }
}

} // namespace

QString MediaSound::noOutputText(const QString &path)
{
    return QStringLiteral("Ljudfilen ") + QDir::toNativeSeparators(path)
        + QStringLiteral(" kan inte spelas: datorn har inga högtalare eller hörlurar som Vistra kan använda. "
                         "Koppla in hörlurar eller högtalare, eller be den som sköter datorerna slå på ljudet.");
}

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
    connect(player_.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString &) {
        if (error == QMediaPlayer::NoError || reported_)
            return;
        error_ = problemOf(path_, error);
        if (inPlay_)
            return; // play() answers false, and its caller tells it
        reported_ = true;
        if (onError_)
            onError_(error_);
    });
    // A file that opens is played whether or not a sound can be heard: with
    // no output the player plays into nothing, and the pupil waits for a
    // sound that never comes. Told once the file is found sound, so that a
    // broken file is still told as broken.
    connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (!loading_ || reported_ || (status != QMediaPlayer::LoadedMedia && status != QMediaPlayer::BufferingMedia
                          && status != QMediaPlayer::BufferedMedia && status != QMediaPlayer::EndOfMedia))
            return;
        const bool output = hasOutput_ ? hasOutput_() : !QMediaDevices::audioOutputs().isEmpty();
        if (output)
            return;
        error_ = noOutputText(path_);
        if (inPlay_)
            return; // play() answers false, and its caller tells it
        reported_ = true;
        player_->stop();
        if (onError_)
            onError_(error_);
    });
}

bool MediaSound::play(const QString &path)
{
    open();
    path_ = path;
    error_.clear();
    reported_ = false;
    loading_ = false;
    inPlay_ = true;
    player_->stop();
    loading_ = true;
    player_->setSource(QUrl::fromLocalFile(path));
    if (player_->error() == QMediaPlayer::NoError)
        player_->play();
    inPlay_ = false;
    if (player_->error() != QMediaPlayer::NoError) {
        if (error_.isEmpty())
            error_ = problemOf(path, player_->error());
        reported_ = true;
        return false;
    }
    if (!error_.isEmpty()) { // no output, found at once
        player_->stop();
        reported_ = true;
        return false;
    }
    return true;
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
    if (error_.isEmpty() && player_ && player_->error() != QMediaPlayer::NoError)
        return problemOf(path_, player_->error());
    return error_;
}

} // namespace platform

platform::Sound *vistra_create_sound()
{
    return new platform::MediaSound;
}
