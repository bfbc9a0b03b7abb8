// Music sent to another program's port of the ALSA sequencer (a software
// synthesizer, a keyboard, a recorder), when QOZLET_MIDI_PORT names one. The
// only file that sees the sequencer.

#include "midi/midi_backends.h"

#include <alsa/asoundlib.h>

namespace qoz::midi {

namespace {

// A client of the ALSA sequencer with one port of its own, subscribed to the port that was asked
// for. Send and reset only ever run on an object whose open succeeded, because OpenSequencerPort
// drops any object whose open failed.
class SequencerMidiOut : public MidiOut {
public:
    ~SequencerMidiOut() override
    {
        if (sequencer_) snd_seq_close(sequencer_);
    }

    // Empty when connected, else why not.
    QString open(const QString& port)
    {
        int result = snd_seq_open(&sequencer_, "default", SND_SEQ_OPEN_OUTPUT, 0);
        if (result < 0) {
            // Null, so that the destructor does not close a handle that was never opened.
            sequencer_ = nullptr;
            return failure(result);
        }
        snd_seq_set_client_name(sequencer_, "Qozlet");
        // Others may read from this port and subscribe to it; the subscription made below is what
        // carries its events to the destination.
        port_ = snd_seq_create_simple_port(sequencer_,
                                           "Qozlet music",
                                           SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                           SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
        // A negative port number is an ALSA error code. The sequencer stays open and the
        // destructor closes it.
        if (port_ < 0) return failure(port_);
        snd_seq_addr_t destination{};
        result = snd_seq_parse_address(sequencer_, &destination, port.toLocal8Bit().constData());
        // For port "128:0" the error reads "128:0: " followed by ALSA's own text for the code.
        if (result < 0) return port + QStringLiteral(": ") + failure(result);
        result = snd_seq_connect_to(sequencer_, port_, destination.client, destination.port);
        if (result < 0) return port + QStringLiteral(": ") + failure(result);
        return QString();
    }

    void send(quint32 message) override
    {
        // For message 0x00403C91 the status nibble is 0x90 (note on), the channel is 1, the key is
        // 0x3C and the velocity is 0x40.
        const unsigned char channel = message & 0x0F;
        const unsigned char first = (message >> 8) & 0x7F;
        const unsigned char second = (message >> 16) & 0x7F;
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        // System messages (0xF0 and above) reach default and are dropped.
        switch (message & 0xF0) {
        case 0x80:
            snd_seq_ev_set_noteoff(&event, channel, first, second);
            break;
        case 0x90:
            snd_seq_ev_set_noteon(&event, channel, first, second);
            break;
        case 0xA0:
            snd_seq_ev_set_keypress(&event, channel, first, second);
            break;
        case 0xB0:
            snd_seq_ev_set_controller(&event, channel, first, second);
            break;
        case 0xC0:
            snd_seq_ev_set_pgmchange(&event, channel, first);
            break;
        case 0xD0:
            snd_seq_ev_set_chanpress(&event, channel, first);
            break;
        case 0xE0:
            // ALSA takes the bend as a signed value centred on 0. First 0 and second 0x40 give
            // 8192 - 8192 = 0, the centre.
            snd_seq_ev_set_pitchbend(&event, channel, (first | (second << 7)) - 8192);
            break;
        default:
            return;
        }
        deliver(event);
    }

    // The sequencer has no reset of its own: every channel's notes and
    // controllers are switched off by their controllers.
    void reset() override
    {
        // Two controller events for each of the 16 channels, 32 in all.
        for (unsigned char channel = 0; channel < 16; ++channel) {
            for (unsigned int controller : {AllNotesOff, ResetAllControllers}) {
                snd_seq_event_t event;
                snd_seq_ev_clear(&event);
                snd_seq_ev_set_controller(&event, channel, controller, 0);
                deliver(event);
            }
        }
    }

private:
    static constexpr unsigned int AllNotesOff = 123;
    static constexpr unsigned int ResetAllControllers = 121;

    static QString failure(int result) { return QString::fromLocal8Bit(snd_strerror(result)); }

    // Each event comes from this port, goes to its subscribers and bypasses any queue, so it plays
    // as soon as it is written.
    void deliver(snd_seq_event_t& event)
    {
        snd_seq_ev_set_source(&event, port_);
        snd_seq_ev_set_subs(&event);
        snd_seq_ev_set_direct(&event);
        snd_seq_event_output_direct(sequencer_, &event);
    }

    snd_seq_t* sequencer_ = nullptr;
    int port_ = -1;
};

}  // namespace

// An empty error means success. On failure the object is destroyed here, which closes any
// sequencer it had opened.
std::unique_ptr<MidiOut> OpenSequencerPort(const QString& port, QString& error)
{
    auto sequencer = std::make_unique<SequencerMidiOut>();
    error = sequencer->open(port);
    if (!error.isEmpty()) return nullptr;
    return sequencer;
}

}  // namespace qoz::midi
