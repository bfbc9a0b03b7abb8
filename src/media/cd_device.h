#pragma once

#include "media/media_device.h"

#include <vector>

// An audio CD in a drive, played by the drive itself (libcdio's audio
// commands), as the "cdaudio" device of the command strings.
namespace qoz::media {

class CdDevice : public MediaDevice {
public:
    // Starts (in milliseconds from the disc's start) and lengths of the tracks.
    struct Track {
        qint64 start = 0;
        qint64 length = 0;
    };
    virtual const std::vector<Track>& tracks() const = 0;
    // The track (1-based) that holds `milliseconds` of the disc.
    int trackAt(qint64 milliseconds) const;
};

// The drive `drive` (a device file or a Windows drive letter,
// which names no drive here) or the first drive with a disc; none,
// with `error` set, when there is no drive or no audio disc.
std::unique_ptr<CdDevice> OpenCdDevice(const QString& drive, QString& error);

}  // namespace qoz::media
