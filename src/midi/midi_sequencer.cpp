/*
 * Plays a MidiSong on a worker thread that waits on the steady clock until each message is due.
 * The position is standingAt_ (song time when playback last started or halted) plus the clock time
 * since clockStart_ while playing. A mutex guards that state, and a condition variable wakes the
 * worker when halting_ is set. Play, pause, seek and stop all halt first, joining the worker
 * before they go on, so only one thread drives the output at a time.
 */
#include "midi/midi_sequencer.h"

#include <algorithm>
#include <chrono>

namespace qoz::midi {

namespace {

bool isNoteOn(quint32 message)
{
    // A note on with velocity 0 counts as a note off, as MIDI files use it.
    return (message & 0xF0) == 0x90 && ((message >> 16) & 0x7F) != 0;
}

bool isNoteOff(quint32 message)
{
    return (message & 0xF0) == 0x80 || ((message & 0xF0) == 0x90 && ((message >> 16) & 0x7F) == 0);
}

size_t noteIndex(quint32 message)
{
    // 16 channels of 128 keys: channel 2, key 60 gives 316.
    return size_t(message & 0x0F) * 128 + ((message >> 8) & 0x7F);
}

}  // namespace

MidiSequencer::MidiSequencer(std::unique_ptr<MidiOut> out, MidiSong song) : out_(std::move(out)), song_(std::move(song))
{}

MidiSequencer::~MidiSequencer()
{
    stop();
}

void MidiSequencer::send(quint32 message)
{
    // Tracking what sounds lets releaseNotes switch off exactly the notes still held.
    if (isNoteOn(message))
        sounding_.set(noteIndex(message));
    else if (isNoteOff(message))
        sounding_.reset(noteIndex(message));
    out_->send(message);
}

void MidiSequencer::releaseNotes()
{
    for (size_t i = 0; i < sounding_.size(); ++i)
        if (sounding_.test(i)) out_->send(0x80 | quint32(i / 128) | quint32(i % 128) << 8);
    sounding_.reset();
}

// Waits for the worker to finish; the caller then owns the output alone.
void MidiSequencer::halt()
{
    {
        std::lock_guard lock(mutex_);
        // The elapsed time is folded in before playing_ is cleared, so position() keeps where
        // playback stood.
        if (playing_)
            standingAt_ = std::min(song_.lengthMilliseconds,
                                   standingAt_ + double(MidiClockMilliseconds() - clockStart_));
        halting_ = true;
        playing_ = false;
    }
    wake_.notify_all();
    // The join happens outside the lock, because the worker needs the lock to see halting_ and
    // return.
    if (worker_.joinable()) worker_.join();
    halting_ = false;
    releaseNotes();
}

void MidiSequencer::play(qint64 milliseconds)
{
    halt();
    const double from = std::clamp(double(milliseconds), 0.0, song_.lengthMilliseconds);
    // What was set before the starting point (programmes, controllers,
    // pitch bends) is sent at once; the notes there are not.
    size_t next = 0;
    while (next < song_.messages.size() && song_.messages[next].milliseconds < from) {
        const quint32 message = song_.messages[next].message;
        // A mask of 0xE0 matches both 0x80 and 0x90, so note offs and note ons are skipped.
        if ((message & 0xE0) != 0x80) out_->send(message);
        ++next;
    }
    std::lock_guard lock(mutex_);
    standingAt_ = from;
    clockStart_ = MidiClockMilliseconds();
    playing_ = true;
    paused_ = false;
    // The worker gets its own copies of the starting index, the clock start and the song time.
    worker_ = std::thread([this, next, clockStart = clockStart_, from] { run(next, clockStart, from); });
}

void MidiSequencer::run(size_t next, qint64 clockStart, double songStart)
{
    using namespace std::chrono;
    // This relies on MidiClockMilliseconds counting from steady_clock's epoch.
    const auto steadyStart = steady_clock::time_point(milliseconds(clockStart));
    std::unique_lock lock(mutex_);
    while (!halting_) {
        if (next >= song_.messages.size()) {
            // The rest is silence up to the song's end.
            const auto end = steadyStart + microseconds(qint64((song_.lengthMilliseconds - songStart) * 1000));
            if (wake_.wait_until(lock, end, [this] { return halting_; })) return;
            break;
        }
        const TimedMidiMessage& event = song_.messages[next];
        // With playback started at 1000 ms, an event at 1500 ms is sent 500 ms after clockStart.
        const auto due = steadyStart + microseconds(qint64((event.milliseconds - songStart) * 1000));
        // A true result means halt was called; the worker leaves, and halt records the position
        // and releases the notes.
        if (wake_.wait_until(lock, due, [this] { return halting_; })) return;
        send(event.message);
        ++next;
    }
    if (halting_) return;
    // The song has ended by itself: it stands at its end.
    releaseNotes();
    standingAt_ = song_.lengthMilliseconds;
    // The worker is not joined here; the next halt joins it, and state() now reads Stopped.
    playing_ = false;
}

void MidiSequencer::pause()
{
    if (state() != State::Playing) return;
    halt();
    std::lock_guard lock(mutex_);
    paused_ = true;
}

void MidiSequencer::resume()
{
    if (state() != State::Paused) return;
    // Restarting from the position resends the programmes and controllers set before it.
    play(position());
}

void MidiSequencer::stop()
{
    halt();
    std::lock_guard lock(mutex_);
    // The position stays where playback halted rather than going back to 0.
    paused_ = false;
}

void MidiSequencer::seek(qint64 milliseconds)
{
    halt();
    std::lock_guard lock(mutex_);
    // paused_ is left untouched, so a seek while paused stays paused and resume plays from the new
    // place.
    standingAt_ = std::clamp(double(milliseconds), 0.0, song_.lengthMilliseconds);
}

MidiSequencer::State MidiSequencer::state() const
{
    std::lock_guard lock(mutex_);
    if (playing_) return State::Playing;
    return paused_ ? State::Paused : State::Stopped;
}

qint64 MidiSequencer::position() const
{
    std::lock_guard lock(mutex_);
    double at = standingAt_;
    if (playing_) at = std::min(song_.lengthMilliseconds, at + double(MidiClockMilliseconds() - clockStart_));
    // Rounded to the nearest millisecond.
    return qint64(at + 0.5);
}

}  // namespace qoz::midi
