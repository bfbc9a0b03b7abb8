// Wave files play through Qt Multimedia when the system has an audio output;
// otherwise a wave played to its end is a silent wait for its length. The
// desktop's event sounds go through libcanberra, which stays silent where
// no sound server answers.

#include "media/sound_player.h"

#include "media/player_device.h"
#include "midi/midi_out.h"
#include "platform/wave_file.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include <canberra.h>

#include <algorithm>
#include <vector>

namespace qoz::media {

namespace {

// The sound names of the other desktop, as freedesktop event ids.
struct EventName {
    const char* name;
    const char* eventId;
};
// Keys are compared against the lowercased name; several keys share one event id, and a name with
// no row is sent unchanged.
constexpr EventName EventNames[] = {
    {"systemasterisk", "dialog-information"},
    {"systemexclamation", "dialog-warning"},
    {"systemhand", "dialog-error"},
    {"systemquestion", "dialog-question"},
    {"systemdefault", "bell"},
    {".default", "bell"},
    {"systemstart", "desktop-login"},
    {"systemexit", "desktop-logout"},
    {"windowslogon", "desktop-login"},
    {"windowslogoff", "desktop-logout"},
    {"mailbeep", "message-new-email"},
    {"systemnotification", "message"},
    {"deviceconnect", "device-added"},
    {"devicedisconnect", "device-removed"},
    {"emptyrecyclebin", "trash-empty"},
};

}  // namespace

// `players` and `audio` run in parallel: `audio[i]` is the output of `players[i]`, so entries are
// always added and erased together. `canberra` is created on first use.
struct SoundPlayer::Outputs {
    std::vector<std::unique_ptr<QMediaPlayer>> players;
    std::vector<std::unique_ptr<QAudioOutput>> audio;
    ca_context* canberra = nullptr;
};

SoundPlayer::SoundPlayer(bool console) : console_(console), outputs_(std::make_unique<Outputs>()) {}

SoundPlayer::~SoundPlayer()
{
    // Sounds stop before the libcanberra context is destroyed.
    stopAll();
    if (outputs_->canberra) ca_context_destroy(outputs_->canberra);
}

void SoundPlayer::playWave(const QString& path)
{
    // With no audio output, or in a console run, nothing plays and nothing fails.
    if (!AudioOutputExists(console_)) return;
    // A finished player is dropped when the next sound starts.
    auto& players = outputs_->players;
    // The loop walks backwards so an erase never shifts an index still to be visited; for a size
    // of 3 it visits 2, 1 and 0.
    for (size_t i = players.size(); i-- > 0;)
        if (players[i]->playbackState() == QMediaPlayer::StoppedState) {
            players.erase(players.begin() + qsizetype(i));
            outputs_->audio.erase(outputs_->audio.begin() + qsizetype(i));
        }
    auto audio = std::make_unique<QAudioOutput>();
    auto player = std::make_unique<QMediaPlayer>();
    player->setAudioOutput(audio.get());
    player->setSource(QUrl::fromLocalFile(path));
    player->play();
    players.push_back(std::move(player));
    outputs_->audio.push_back(std::move(audio));
}

void SoundPlayer::playWaveToEnd(const QString& path, const std::function<void(int)>& waitSlice,
                                const std::function<bool()>& stopRequested)
{
    const std::optional<platform::WaveInfo> info = platform::ReadWaveInfo(path);
    if (!info) return;
    playWave(path);
    constexpr qint64 SliceMilliseconds = 20;
    // The wait is timed by the clock even when playWave played nothing, which is what makes a wave
    // silent but still as long as its duration.
    const qint64 end = midi::MidiClockMilliseconds() + info->durationMilliseconds;
    for (;;) {
        const qint64 left = end - midi::MidiClockMilliseconds();
        if (left <= 0 || stopRequested()) break;
        // Slices are at most 20 ms; with 45 ms left, the waits are roughly 20, 20 and then 5.
        waitSlice(int(std::min(left, SliceMilliseconds)));
    }
    // This stops every sound that is playing, including ones started earlier by playWave.
    stopAll();
}

void SoundPlayer::playEventSound(const QString& name)
{
    if (console_) return;
    // A failed creation leaves the context null, so the next call tries again.
    if (!outputs_->canberra && ca_context_create(&outputs_->canberra) != CA_SUCCESS) {
        outputs_->canberra = nullptr;
        return;
    }
    const QFileInfo file(name);
    // An existing file is played by its absolute path rather than as an event id.
    if (file.isFile()) {
        ca_context_play(outputs_->canberra,
                        0,
                        CA_PROP_MEDIA_FILENAME,
                        QFile::encodeName(file.absoluteFilePath()).constData(),
                        nullptr);
        return;
    }
    // The name is trimmed, and its original case is kept unless a table row replaces it.
    QByteArray eventId = name.trimmed().toUtf8();
    const QByteArray key = eventId.toLower();
    for (const EventName& row : EventNames)
        if (key == row.name) eventId = row.eventId;
    ca_context_play(outputs_->canberra, 0, CA_PROP_EVENT_ID, eventId.constData(), nullptr);
}

void SoundPlayer::stopAll()
{
    for (auto& player : outputs_->players) player->stop();
    // Players are released before the audio outputs they point to.
    outputs_->players.clear();
    outputs_->audio.clear();
}

}  // namespace qoz::media
