#pragma once

#include "midi/midi_file.h"
#include "midi/midi_out.h"

#include <bitset>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Plays a MIDI song on a MidiOut in the background, so the program goes on
// with its statements while the music sounds. The song plays on a thread of
// its own that only waits and sends; every control call comes from the
// program's thread and takes effect before it returns.
namespace qoz::midi {

class MidiSequencer {
public:
    enum class State { Stopped, Playing, Paused };

    MidiSequencer(std::unique_ptr<MidiOut> out, MidiSong song);
    ~MidiSequencer();
    MidiSequencer(const MidiSequencer&) = delete;
    MidiSequencer& operator=(const MidiSequencer&) = delete;

    // Plays from `milliseconds` (clamped to the song): the programmes and
    // controllers set before that point are sent first, so a seek sounds
    // as the song would there.
    void play(qint64 milliseconds);
    // Plays on from where it stands (from the start once it has ended).
    void play() { play(position() >= length() ? 0 : position()); }
    void pause();
    void resume();
    // Halts where it stands; every note sounding is released.
    void stop();
    // Halts and stands at `milliseconds` (clamped to the song); paused, it
    // stays paused there.
    void seek(qint64 milliseconds);

    State state() const;
    qint64 position() const;
    qint64 length() const { return qint64(song_.lengthMilliseconds + 0.5); }
    const MidiSong& song() const { return song_; }

private:
    void halt();
    void run(size_t next, qint64 clockStart, double songStart);
    void send(quint32 message);
    void releaseNotes();

    std::unique_ptr<MidiOut> out_;
    const MidiSong song_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread worker_;
    bool halting_ = false;
    bool playing_ = false;  // the worker is sending (set false when the song ends)
    bool paused_ = false;
    // The song's position when it last stood still, and when playing the
    // clock time that position was at.
    double standingAt_ = 0;
    qint64 clockStart_ = 0;
    // Notes on per channel, so pausing and stopping silence exactly them.
    std::bitset<16 * 128> sounding_;
};

}  // namespace qoz::midi
