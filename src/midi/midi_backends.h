#pragma once

#include "midi/midi_out.h"

// The devices behind MidiOut; only midi/midi_out.cpp chooses among them.
namespace qoz::midi {

// Sends the messages of the C libraries (FluidSynth, ALSA) to Qt's debug
// output instead of the process's standard error, so that a console
// program's output stays its own. Called before either library is used.
void QuietMidiLibraries();

// The synthesizer in the process; none without a soundfont or a sound card.
std::unique_ptr<MidiOut> OpenSynthesizer();

// A client of the ALSA sequencer connected to `port`; none, with `error`
// set, when the sequencer or the port cannot be reached.
std::unique_ptr<MidiOut> OpenSequencerPort(const QString& port, QString& error);

// Every message also goes to the end of the log file as one line.
std::unique_ptr<MidiOut> LogMidiTo(const QString& file, std::unique_ptr<MidiOut> device);

}  // namespace qoz::midi
