#include "midi/midi_out.h"

#include "midi/midi_backends.h"

#include <chrono>

namespace qoz::midi {

namespace {

// Takes the messages and plays nothing: console runs and machines without a
// sound card keep the music's timing and state all the same.
class SilentMidiOut : public MidiOut {
public:
    void send(quint32) override {}
    void reset() override {}
};

}  // namespace

qint64 MidiClockMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<MidiOut> OpenMidiOut(bool console, QString& error)
{
    QuietMidiLibraries();
    std::unique_ptr<MidiOut> device;
    const QString port = qEnvironmentVariable("QOZLET_MIDI_PORT");
    const QString asked = qEnvironmentVariable("QOZLET_MIDI_DEVICE").toLower();
    if (!port.isEmpty()) {
        device = OpenSequencerPort(port, error);
        if (!device) return nullptr;
    } else if (asked == u"fluidsynth" || (!console && asked != u"null")) {
        device = OpenSynthesizer();
    }
    if (!device) device = std::make_unique<SilentMidiOut>();
    const QString log = qEnvironmentVariable("QOZLET_MIDI_LOG");
    if (!log.isEmpty()) device = LogMidiTo(log, std::move(device));
    return device;
}

}  // namespace qoz::midi
