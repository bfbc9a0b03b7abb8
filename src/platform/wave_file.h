#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// What the header of a RIFF wave file says about its sound.
namespace qoz::platform {

struct WaveInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    // Bytes of sound: what the data chunk claims, but never more than the
    // file holds after it.
    qint64 dataBytes = 0;
    qint64 durationMilliseconds = 0;
};

// None when the file is no RIFF wave file or its format chunk is unusable.
std::optional<WaveInfo> ReadWaveInfo(const QString& path);

}  // namespace qoz::platform
