/*
 * Plays an audio CD with the drive's own audio commands through libcdio, reading the table of
 * contents once at open into track starts and lengths in milliseconds. DriveDevice owns the drive
 * handle and stops and destroys it when it goes. It asks the drive's subchannel for the live state
 * and position. When the drive reports neither playing nor paused, it falls back on its remembered
 * position (standingAt_) and pause flag. Times pass between sectors and milliseconds at
 * CDIO_CD_FRAMES_PER_SEC sectors a second.
 */
#include "media/cd_device.h"

#include <QFile>

#include <cdio/cdio.h>
// after cdio.h, which declares its types
#include <cdio/audio.h>
#include <cdio/logging.h>
#include <cdio/mmc.h>

#include <algorithm>

namespace qoz::media {

namespace {

// Multiplying before dividing keeps the fraction of a second: 150 sectors at 75 a second give 2000
// ms.
qint64 toMilliseconds(lsn_t sector)
{
    return qint64(sector) * 1000 / CDIO_CD_FRAMES_PER_SEC;
}

msf_t toMsf(qint64 milliseconds)
{
    msf_t msf;
    // The time becomes a whole count of sectors with the pregap sectors added, and is then turned
    // into the minutes, seconds and frames the drive's play command takes.
    cdio_lsn_to_msf(cdio_lba_to_lsn(lba_t(milliseconds * CDIO_CD_FRAMES_PER_SEC / 1000) + CDIO_PREGAP_SECTORS), &msf);
    return msf;
}

// Installed at open so that libcdio's log messages are dropped.
void quietLog(cdio_log_level_t, const char*) {}

class DriveDevice : public CdDevice {
public:
    DriveDevice(CdIo_t* drive, std::vector<Track> tracks) : drive_(drive), tracks_(std::move(tracks)) {}
    ~DriveDevice() override
    {
        cdio_audio_stop(drive_);
        cdio_destroy(drive_);
    }

    void playFrom(qint64 milliseconds) override
    {
        // A start outside the disc is pulled back into it, and the play always runs to the disc's
        // end; playing_ only records whether the drive accepted the command.
        const qint64 from = std::clamp<qint64>(milliseconds, 0, length());
        msf_t start = toMsf(from);
        msf_t end = toMsf(length());
        playing_ = cdio_audio_play_msf(drive_, &start, &end) == DRIVER_OP_SUCCESS;
        paused_ = false;
        standingAt_ = from;
    }
    void pause() override
    {
        // Only a drive that reports playing is paused; the position is saved first, so it stays
        // known if the drive later stops reporting it.
        if (state() != MediaPlayState::Playing) return;
        standingAt_ = position();
        cdio_audio_pause(drive_);
        paused_ = true;
    }
    void resume() override
    {
        // The pause flag clears only when the drive accepts the resume.
        if (state() == MediaPlayState::Paused && cdio_audio_resume(drive_) == DRIVER_OP_SUCCESS) paused_ = false;
    }
    void stop() override
    {
        // The position is read before the stop, while the drive still reports where it is.
        standingAt_ = position();
        cdio_audio_stop(drive_);
        playing_ = false;
        paused_ = false;
    }
    void seek(qint64 milliseconds) override
    {
        if (state() == MediaPlayState::Paused) {
            // The drive pauses only where it plays: it plays from there and pauses again.
            playFrom(milliseconds);
            pause();
            return;
        }
        stop();
        // Outside a pause, a seek only stops the drive and remembers the clamped place, which
        // position reports while the drive is stopped.
        standingAt_ = std::clamp<qint64>(milliseconds, 0, length());
    }
    MediaPlayState state() const override
    {
        cdio_subchannel_t channel;
        if (cdio_audio_read_subchannel(drive_, &channel) == DRIVER_OP_SUCCESS) {
            if (channel.audio_status == CDIO_MMC_READ_SUB_ST_PLAY) return MediaPlayState::Playing;
            if (channel.audio_status == CDIO_MMC_READ_SUB_ST_PAUSED) return MediaPlayState::Paused;
        }
        // When the subchannel cannot be read or shows another status, the remembered pause flag
        // decides between paused and stopped.
        return paused_ ? MediaPlayState::Paused : MediaPlayState::Stopped;
    }
    qint64 position() const override
    {
        cdio_subchannel_t channel;
        if (cdio_audio_read_subchannel(drive_, &channel) == DRIVER_OP_SUCCESS
            && (channel.audio_status == CDIO_MMC_READ_SUB_ST_PLAY
                || channel.audio_status == CDIO_MMC_READ_SUB_ST_PAUSED))
            return toMilliseconds(cdio_msf_to_lsn(&channel.abs_addr));
        return standingAt_;
    }
    // The disc ends where its last track ends; with no tracks the length is 0.
    qint64 length() const override { return tracks_.empty() ? 0 : tracks_.back().start + tracks_.back().length; }
    const std::vector<Track>& tracks() const override { return tracks_; }

private:
    CdIo_t* drive_;
    std::vector<Track> tracks_;
    qint64 standingAt_ = 0;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace

int CdDevice::trackAt(qint64 milliseconds) const
{
    const std::vector<Track>& all = tracks();
    // Scanning from the last track backwards finds the last one starting at or before the time:
    // with starts at 0, 180000 and 400000 ms, 200000 ms is in track 2.
    for (size_t i = all.size(); i-- > 0;)
        if (milliseconds >= all[i].start) return int(i) + 1;
    // A time before the first track's start still counts as track 1; a disc with no tracks gives
    // 0.
    return all.empty() ? 0 : 1;
}

std::unique_ptr<CdDevice> OpenCdDevice(const QString& drive, QString& error)
{
    cdio_log_set_handler(&quietLog);
    error = QStringLiteral("CD ドライブが見つかりません。");
    // A Windows drive letter names nothing here: the first
    // drive is taken.
    const QByteArray name = QFile::encodeName(drive.startsWith(u'/') ? drive : QString());
    CdIo_t* cd = cdio_open(name.isEmpty() ? nullptr : name.constData(), DRIVER_DEVICE);
    if (!cd) return nullptr;
    const track_t first = cdio_get_first_track_num(cd);
    const track_t count = cdio_get_num_tracks(cd);
    // An invalid or zero track count means no readable audio disc, and the handle is destroyed
    // before returning.
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) {
        error = QStringLiteral("デバイスの準備ができていません。");
        cdio_destroy(cd);
        return nullptr;
    }
    std::vector<CdDevice::Track> tracks;
    for (track_t t = first; t < first + count; ++t) {
        const lsn_t start = cdio_get_track_lsn(cd, t);
        // A track's length is the distance to the next track's start, with the last track measured
        // to the lead-out; a negative distance counts as zero.
        const lsn_t next = cdio_get_track_lsn(cd, track_t(t + 1 == first + count ? CDIO_CDROM_LEADOUT_TRACK : t + 1));
        tracks.push_back({toMilliseconds(start), toMilliseconds(std::max(next - start, 0))});
    }
    error.clear();
    return std::make_unique<DriveDevice>(cd, std::move(tracks));
}

}  // namespace qoz::media
