// Files that Qt Multimedia plays (MP3, video): a QMediaPlayer on the
// GStreamer back end, with a picture laid into the program's window when
// the medium has one.

#include "media/player_device.h"

#include "media/mci_commands.h"
#include "media/video_picture.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QVideoSink>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace qoz::media {

bool AudioOutputExists(bool console)
{
    return !console && !QMediaDevices::audioOutputs().isEmpty();
}

namespace {

class PlayerDevice : public MediaDevice {
public:
    PlayerDevice(const QString& path, QWidget* parent, bool withSound, qint64 lengthHint, PictureFit fit)
        : lengthHint_(lengthHint), fit_(fit)
    {
        if (withSound) {
            audio_ = std::make_unique<QAudioOutput>();
            player_.setAudioOutput(audio_.get());
        }
        if (parent) {
            video_ = new VideoPicture(parent, &sink_);
            // Until the video's own size is known it covers the client area.
            video_->setGeometry(parent->contentsRect());
            video_->show();
            video_->onFrameSizeChanged = [this] { fitPicture(); };
            player_.setVideoSink(&sink_);
        }
        player_.setSource(QUrl::fromLocalFile(path));
    }

    // Opening waits until the player has read the file, as opening a device
    // does: its length and picture size are known at once, and a file that
    // is no medium fails here. Events of the application run meanwhile (not
    // user input); a file that takes longer goes on loading while it plays.
    bool waitUntilLoaded()
    {
        constexpr qint64 LoadingLimitMilliseconds = 5000;
        QElapsedTimer clock;
        clock.start();
        while (loading() && clock.elapsed() < LoadingLimitMilliseconds)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        if (player_.mediaStatus() == QMediaPlayer::InvalidMedia) return false;
        fitPicture();
        return true;
    }
    ~PlayerDevice() override
    {
        player_.stop();
        delete video_.data();
    }

    void playFrom(qint64 milliseconds) override
    {
        stopped_ = false;
        moveTo(milliseconds);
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
        const qint64 at = position();
        player_.pause();
        moveTo(at);
        stopped_ = true;
    }
    void seek(qint64 milliseconds) override
    {
        if (state() != MediaPlayState::Paused) stop();
        moveTo(milliseconds);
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
    qint64 position() const override
    {
        const qint64 reported = player_.position();
        // The pipeline takes a moment to arrive where it was sent; until it
        // does, the position is where it should be by now.
        constexpr qint64 ArrivalMilliseconds = 1000;
        constexpr qint64 ToleranceMilliseconds = 300;
        if (moved_.isValid() && moved_.elapsed() < ArrivalMilliseconds) {
            const qint64 travelled = player_.playbackState() == QMediaPlayer::PlayingState ? moved_.elapsed() : 0;
            const qint64 limit = length();
            const qint64 expected = limit > 0 ? std::min(limit, target_ + travelled) : target_ + travelled;
            if (std::abs(reported - expected) > ToleranceMilliseconds) return expected;
        }
        return reported;
    }
    qint64 length() const override
    {
        const qint64 known = player_.duration();
        return known > 0 ? known : lengthHint_;
    }

    // The video's own size once the player knows it, else the place it has.
    QSize pictureSize() const override
    {
        if (!video_) return {};
        const QSize resolution = naturalSize();
        return resolution.isValid() ? resolution : video_->size();
    }
    void placePicture(int x, int y, int width, int height) override
    {
        if (!video_) return;
        // A place the program gives stays, whatever size the video turns out to have.
        fit_ = PictureFit::FillContents;
        placed_ = true;
        video_->setGeometry(x, y, width, height);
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
    bool loading() const
    {
        const QMediaPlayer::MediaStatus status = player_.mediaStatus();
        return status == QMediaPlayer::NoMedia || status == QMediaPlayer::LoadingMedia;
    }

    void moveTo(qint64 milliseconds)
    {
        // A length not known yet limits nothing.
        const qint64 limit = length();
        target_ = limit > 0 ? std::clamp<qint64>(milliseconds, 0, limit) : std::max<qint64>(milliseconds, 0);
        moved_.start();
        player_.setPosition(target_);
    }

    QSize naturalSize() const
    {
        const QSize shown = video_ ? video_->frameSize() : QSize();
        if (shown.isValid() && !shown.isEmpty()) return shown;
        return player_.metaData().value(QMediaMetaData::Resolution).toSize();
    }

    // Once the first frame tells the video's size, the picture or the widget
    // it is shown in takes its place.
    void fitPicture()
    {
        const QSize natural = naturalSize();
        QWidget* parent = video_ ? video_->parentWidget() : nullptr;
        if (placed_ || !parent || !natural.isValid() || natural.isEmpty()) return;
        switch (fit_) {
        case PictureFit::NaturalSize:
            video_->setGeometry(QRect(parent->contentsRect().topLeft(), natural));
            break;
        case PictureFit::FillContents:
            video_->setGeometry(parent->contentsRect());
            break;
        case PictureFit::SizeWidgetToIt:
            // The border stays around the picture.
            parent->resize(natural + (parent->size() - parent->contentsRect().size()));
            video_->setGeometry(parent->contentsRect());
            break;
        }
    }

    // Declared before the player, which uses it until the player is gone.
    QVideoSink sink_;
    QMediaPlayer player_;
    std::unique_ptr<QAudioOutput> audio_;
    QPointer<VideoPicture> video_;
    qint64 lengthHint_ = 0;
    qint64 target_ = 0;    // where the player was last sent
    QElapsedTimer moved_;  // since then
    PictureFit fit_;
    bool placed_ = false;
    bool stopped_ = false;
};

}  // namespace

std::unique_ptr<MediaDevice> OpenPlayerDevice(const QString& path, QWidget* parent, bool withSound, qint64 lengthHint,
                                              QString& error, PictureFit fit)
{
    auto device = std::make_unique<PlayerDevice>(path, parent, withSound, lengthHint, fit);
    if (device->waitUntilLoaded()) return device;
    error = MciErrorText(MciErrors::CannotOpen);
    return nullptr;
}

}  // namespace qoz::media
