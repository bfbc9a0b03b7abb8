// A standard MIDI file played by the sequencer on an output of its own (the
// synthesizer, a sequencer port or the silent device, as 演奏 chooses).

#include "media/media_device.h"

#include "midi/midi_file.h"
#include "midi/midi_sequencer.h"

#include <QFile>

namespace qoz::media {

namespace {

// Every playback call goes straight to the sequencer, which owns the MIDI output; the sequencer's
// own states become device states, and any state other than Playing or Paused reads as Stopped.
class MidiFileDevice : public MediaDevice {
public:
    MidiFileDevice(std::unique_ptr<midi::MidiOut> out, midi::MidiSong song)
        : sequencer_(std::move(out), std::move(song))
    {}

    void playFrom(qint64 milliseconds) override { sequencer_.play(milliseconds); }
    void pause() override { sequencer_.pause(); }
    void resume() override { sequencer_.resume(); }
    void stop() override { sequencer_.stop(); }
    void seek(qint64 milliseconds) override { sequencer_.seek(milliseconds); }
    MediaPlayState state() const override
    {
        switch (sequencer_.state()) {
        case midi::MidiSequencer::State::Playing:
            return MediaPlayState::Playing;
        case midi::MidiSequencer::State::Paused:
            return MediaPlayState::Paused;
        default:
            return MediaPlayState::Stopped;
        }
    }
    qint64 position() const override { return sequencer_.position(); }
    qint64 length() const override { return sequencer_.length(); }

private:
    midi::MidiSequencer sequencer_;
};

}  // namespace

// Each of the three failures sets `error` and gives no device. A file that cannot be opened
// reports not found, bytes that do not parse as a song report a wrong format, and an output that
// cannot open keeps whatever `OpenMidiOut` wrote into `error`.
std::unique_ptr<MediaDevice> OpenMidiFileDevice(const QString& path, bool console, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("指定されたファイルが見つかりません。");
        return nullptr;
    }
    // The whole file is read into memory before parsing.
    std::optional<midi::MidiSong> song = midi::ReadMidiSong(file.readAll());
    if (!song) {
        error = QStringLiteral("ファイルの形式が正しくありません。");
        return nullptr;
    }
    std::unique_ptr<midi::MidiOut> out = midi::OpenMidiOut(console, error);
    if (!out) return nullptr;
    // The output is reset before the sequencer takes ownership of it, so playing starts from that
    // reset.
    out->reset();
    return std::make_unique<MidiFileDevice>(std::move(out), std::move(*song));
}

}  // namespace qoz::media
