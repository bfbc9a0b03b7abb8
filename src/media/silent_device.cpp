// The stand-in for a medium where no audio output exists: it plays nothing
// and counts the time on the steady clock, so state words, positions and a
// repeat behave exactly as with sound.

#include "media/media_device.h"

#include "midi/midi_out.h"

#include <QSize>

#include <algorithm>

namespace qoz::media {

namespace {

class SilentDevice : public MediaDevice {
public:
    explicit SilentDevice(qint64 length) : length_(std::max<qint64>(length, 0)) {}

    void playFrom(qint64 milliseconds) override
    {
        standingAt_ = std::clamp<qint64>(milliseconds, 0, length_);
        clockStart_ = midi::MidiClockMilliseconds();
        playing_ = true;
        paused_ = false;
    }
    void pause() override
    {
        if (state() != MediaPlayState::Playing) return;
        standingAt_ = position();
        playing_ = false;
        paused_ = true;
    }
    void resume() override
    {
        if (state() == MediaPlayState::Paused) playFrom(standingAt_);
    }
    void stop() override
    {
        standingAt_ = position();
        playing_ = false;
        paused_ = false;
    }
    void seek(qint64 milliseconds) override
    {
        // A paused medium stays paused at the new place.
        paused_ = state() == MediaPlayState::Paused;
        standingAt_ = std::clamp<qint64>(milliseconds, 0, length_);
        playing_ = false;
    }
    MediaPlayState state() const override
    {
        if (playing_) return position() >= length_ ? MediaPlayState::Stopped : MediaPlayState::Playing;
        return paused_ ? MediaPlayState::Paused : MediaPlayState::Stopped;
    }
    qint64 position() const override
    {
        if (!playing_) return standingAt_;
        return std::min(length_, standingAt_ + midi::MidiClockMilliseconds() - clockStart_);
    }
    qint64 length() const override { return length_; }

private:
    qint64 length_;
    qint64 standingAt_ = 0;
    qint64 clockStart_ = 0;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace

std::unique_ptr<MediaDevice> MakeSilentDevice(qint64 lengthMilliseconds)
{
    return std::make_unique<SilentDevice>(lengthMilliseconds);
}

}  // namespace qoz::media
