#pragma once

#include <QSize>
#include <QString>
#include <QtGlobal>

#include <memory>

// One open medium (a MIDI file, an MP3 file, a video, a silent stand-in)
// behind the calls that 再生 and its fellows and the MCI command strings
// make on it. Times are milliseconds.
namespace qoz::media {

enum class MediaPlayState { Stopped, Playing, Paused };

class MediaDevice {
public:
    virtual ~MediaDevice() = default;

    // Plays from `milliseconds` (clamped to the medium).
    virtual void playFrom(qint64 milliseconds) = 0;
    // Plays on from where the medium stands (from the start once it ended).
    virtual void play()
    {
        const qint64 at = position();
        playFrom(at >= length() ? 0 : at);
    }
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Halts where it stands.
    virtual void stop() = 0;
    // Stands still at `milliseconds` (clamped to the medium); a paused
    // medium stays paused.
    virtual void seek(qint64 milliseconds) = 0;

    virtual MediaPlayState state() const = 0;
    virtual qint64 position() const = 0;
    virtual qint64 length() const = 0;

    // What the MCI strings ask of a video: its picture's size, and its place
    // in the window it is shown in. A medium without a picture has none.
    virtual QSize pictureSize() const { return {}; }
    virtual void placePicture(int x, int y, int width, int height)
    {
        Q_UNUSED(x);
        Q_UNUSED(y);
        Q_UNUSED(width);
        Q_UNUSED(height);
    }
    virtual void showPicture(bool shown) { Q_UNUSED(shown); }
    // The loudness, 0 (silent) to 1; a medium played without sound ignores it.
    virtual void setVolume(double volume) { Q_UNUSED(volume); }
};

// A medium that plays nothing but keeps time for its length: a file played
// where no audio output exists behaves as it would with one.
std::unique_ptr<MediaDevice> MakeSilentDevice(qint64 lengthMilliseconds);

// A standard MIDI file on its own MIDI output; none, with `error` set, when
// the file cannot be read or the output cannot open.
std::unique_ptr<MediaDevice> OpenMidiFileDevice(const QString& path, bool console, QString& error);

}  // namespace qoz::media
