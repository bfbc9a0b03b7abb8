// Files that Qt Multimedia plays (MP3, video): a QMediaPlayer on the
// GStreamer back end, with a QVideoWidget laid into the program's window
// when the medium has a picture.

#include "media/player_device.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QVideoWidget>
#include <QWidget>

#include <algorithm>

namespace qoz::media {

bool AudioOutputExists(bool console)
{
    return !console && !QMediaDevices::audioOutputs().isEmpty();
}

namespace {

class PlayerDevice : public MediaDevice {
public:
    PlayerDevice(const QString& path, QWidget* parent, bool withSound, qint64 lengthHint) : lengthHint_(lengthHint)
    {
        if (withSound) {
            audio_ = std::make_unique<QAudioOutput>();
            player_.setAudioOutput(audio_.get());
        }
        if (parent) {
            video_ = new QVideoWidget(parent);
            video_->setGeometry(parent->rect());
            video_->show();
            player_.setVideoOutput(video_.data());
        }
        player_.setSource(QUrl::fromLocalFile(path));
    }
    ~PlayerDevice() override
    {
        player_.stop();
        delete video_.data();
    }

    void playFrom(qint64 milliseconds) override
    {
        stopped_ = false;
        player_.setPosition(std::clamp<qint64>(milliseconds, 0, length()));
        player_.play();
    }
    void pause() override
    {
        if (player_.playbackState() == QMediaPlayer::PlayingState) player_.pause();
    }
    void resume() override
    {
        if (player_.playbackState() == QMediaPlayer::PausedState) player_.play();
    }
    void stop() override
    {
        // QMediaPlayer::stop goes back to the start; the medium stays where it is.
        const qint64 at = player_.position();
        player_.pause();
        player_.setPosition(at);
        stopped_ = true;
    }
    void seek(qint64 milliseconds) override
    {
        if (state() != MediaPlayState::Paused) stop();
        player_.setPosition(std::clamp<qint64>(milliseconds, 0, length()));
    }
    MediaPlayState state() const override
    {
        switch (player_.playbackState()) {
        case QMediaPlayer::PlayingState:
            return MediaPlayState::Playing;
        case QMediaPlayer::PausedState:
            return stopped_ ? MediaPlayState::Stopped : MediaPlayState::Paused;
        default:
            return MediaPlayState::Stopped;
        }
    }
    qint64 position() const override { return player_.position(); }
    qint64 length() const override
    {
        const qint64 known = player_.duration();
        return known > 0 ? known : lengthHint_;
    }

    // The video's own size once the player knows it, else the place it has.
    QSize pictureSize() const override
    {
        if (!video_) return {};
        const QSize resolution = player_.metaData().value(QMediaMetaData::Resolution).toSize();
        return resolution.isValid() ? resolution : video_->size();
    }
    void placePicture(int x, int y, int width, int height) override
    {
        if (video_) video_->setGeometry(x, y, width, height);
    }
    void showPicture(bool shown) override
    {
        if (video_) video_->setVisible(shown);
    }
    void setVolume(double volume) override
    {
        if (audio_) audio_->setVolume(float(volume));
    }

private:
    QMediaPlayer player_;
    std::unique_ptr<QAudioOutput> audio_;
    QPointer<QVideoWidget> video_;
    qint64 lengthHint_ = 0;
    bool stopped_ = false;
};

}  // namespace

std::unique_ptr<MediaDevice> OpenPlayerDevice(const QString& path, QWidget* parent, bool withSound, qint64 lengthHint)
{
    return std::make_unique<PlayerDevice>(path, parent, withSound, lengthHint);
}

}  // namespace qoz::media
