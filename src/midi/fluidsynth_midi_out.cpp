// The synthesizer in the process: FluidSynth with the system's General MIDI
// soundfont, heard through the sound server or the sound card. The only file
// that sees FluidSynth.

#include "midi/midi_backends.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <fluidsynth.h>

namespace qoz::midi {

namespace {

// The soundfont the system names as its General MIDI one ("default-GM.sf2",
// kept by the alternatives system), else any soundfont in the usual folders.
QString findSoundfont()
{
    const QString asked = qEnvironmentVariable("QOZLET_SOUNDFONT");
    if (!asked.isEmpty()) return QFileInfo::exists(asked) ? asked : QString();
    QStringList folders;
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/sounds/sf2") << data + QStringLiteral("/soundfonts");
    for (const QString& folder : folders)
        for (const QString& name : {QStringLiteral("default-GM.sf2"), QStringLiteral("default.sf2")})
            if (QFileInfo(folder + u'/' + name).isFile()) return folder + u'/' + name;
    for (const QString& folder : folders) {
        const QStringList found = QDir(folder).entryList(
            {QStringLiteral("*.sf2")}, QDir::Files | QDir::Readable, QDir::Name);
        if (!found.isEmpty()) return folder + u'/' + found.first();
    }
    return QString();
}

class SynthesizerMidiOut : public MidiOut {
public:
    ~SynthesizerMidiOut() override
    {
        // The audio thread reads the synthesizer until its driver is gone.
        if (driver_) delete_fluid_audio_driver(driver_);
        if (synth_) delete_fluid_synth(synth_);
        if (settings_) delete_fluid_settings(settings_);
    }

    bool open(const QString& soundfont)
    {
        settings_ = new_fluid_settings();
        if (!settings_) return false;
        // The synthesizer's own gain (0.2) leaves a single note some 30 dB
        // below full scale, far quieter than any other sound a program plays;
        // three times that still leaves room for chords.
        fluid_settings_setnum(settings_, "synth.gain", 0.6);
        synth_ = new_fluid_synth(settings_);
        if (!synth_) return false;
        if (fluid_synth_sfload(synth_, QFile::encodeName(soundfont).constData(), 1) == FLUID_FAILED) return false;
        // A sound server first, where the desktop has one, then the card
        // itself; a server that cannot be reached is no error, only silence.
        for (const char* name : {"pulseaudio", "pipewire", "alsa"}) {
            if (fluid_settings_setstr(settings_, "audio.driver", name) != FLUID_OK) continue;
            driver_ = new_fluid_audio_driver(settings_, synth_);
            if (driver_) return true;
        }
        return false;
    }

    void send(quint32 message) override
    {
        const int channel = int(message & 0x0F);
        const int first = int((message >> 8) & 0x7F);
        const int second = int((message >> 16) & 0x7F);
        switch (message & 0xF0) {
        case 0x80:
            fluid_synth_noteoff(synth_, channel, first);
            break;
        case 0x90:
            if (second == 0)
                fluid_synth_noteoff(synth_, channel, first);
            else
                fluid_synth_noteon(synth_, channel, first, second);
            break;
        case 0xA0:
            fluid_synth_key_pressure(synth_, channel, first, second);
            break;
        case 0xB0:
            fluid_synth_cc(synth_, channel, first, second);
            break;
        case 0xC0:
            fluid_synth_program_change(synth_, channel, first);
            break;
        case 0xD0:
            fluid_synth_channel_pressure(synth_, channel, first);
            break;
        case 0xE0:
            fluid_synth_pitch_bend(synth_, channel, first | (second << 7));
            break;
        default:
            break;
        }
    }

    void reset() override { fluid_synth_system_reset(synth_); }

private:
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
};

}  // namespace

std::unique_ptr<MidiOut> OpenSynthesizer()
{
    const QString soundfont = findSoundfont();
    if (soundfont.isEmpty()) return nullptr;
    auto synthesizer = std::make_unique<SynthesizerMidiOut>();
    if (!synthesizer->open(soundfont)) return nullptr;
    return synthesizer;
}

}  // namespace qoz::midi
