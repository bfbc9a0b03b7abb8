#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

// The MIDI output music plays on. Whatever is behind it (a synthesizer in
// the process, another program's sequencer port, nothing at all) takes the
// same short messages, so the music's timing and state never depend on it.
namespace qoz::midi {

// Milliseconds on the steady clock that times music; the capture log stamps
// its lines with the same clock.
qint64 MidiClockMilliseconds();

class MidiOut {
public:
    virtual ~MidiOut() = default;

    // A short message: the status byte in the low byte, then the first and
    // the second data byte.
    virtual void send(quint32 message) = 0;
    // Every note off and every controller back where it starts.
    virtual void reset() = 0;
};

// Opens the output for this process's environment:
// - QOZLET_MIDI_PORT ("client:port", or a client name) sends to that ALSA
//   sequencer port;
// - otherwise the FluidSynth synthesizer with the system's General MIDI
//   soundfont plays through the sound card; QOZLET_MIDI_DEVICE=fluidsynth
//   asks for it in console mode too, =null for no sound at all;
// - without a sound card, a soundfont, or (unless asked) in console mode,
//   a device that plays nothing takes the messages.
// When QOZLET_MIDI_LOG names a file, every message sent is also appended to
// it as a line "T SS D1 D2" (T from MidiClockMilliseconds, the bytes in
// upper-case hexadecimal). None, with `error` set, when the port asked for
// cannot be reached.
std::unique_ptr<MidiOut> OpenMidiOut(bool console, QString& error);

}  // namespace qoz::midi
