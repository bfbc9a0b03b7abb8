// The RIFF header of a wave file, read chunk by chunk: a chunk length that
// runs past the end of the file is cut to the file, so a lying header gives
// the length of the sound that is really there.

#include "platform/wave_file.h"

#include <QFile>

#include <algorithm>

namespace qoz::platform {

namespace {

quint32 littleEndian(const QByteArray& bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

}  // namespace

std::optional<WaveInfo> ReadWaveInfo(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const qint64 size = file.size();
    const QByteArray riff = file.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE") return std::nullopt;

    WaveInfo info;
    quint32 bytesPerSecond = 0;
    bool haveFormat = false;
    bool haveData = false;
    qint64 at = 12;
    while (at + 8 <= size && !(haveFormat && haveData)) {
        file.seek(at);
        const QByteArray header = file.read(8);
        if (header.size() < 8) break;
        const qint64 claimed = littleEndian(header, 4, 4);
        const qint64 length = std::min(claimed, size - at - 8);
        if (header.startsWith("fmt ")) {
            const QByteArray format = file.read(std::min<qint64>(length, 16));
            if (format.size() < 16) return std::nullopt;
            info.channels = int(littleEndian(format, 2, 2));
            info.sampleRate = int(littleEndian(format, 4, 4));
            bytesPerSecond = littleEndian(format, 8, 4);
            const quint32 blockAlign = littleEndian(format, 12, 2);
            info.bitsPerSample = int(littleEndian(format, 14, 2));
            // A header whose rate is missing has it from the block size.
            if (bytesPerSecond == 0) bytesPerSecond = blockAlign * quint32(info.sampleRate);
            haveFormat = true;
        } else if (header.startsWith("data")) {
            info.dataBytes = length;
            haveData = true;
        }
        // Chunks are padded to an even length.
        at += 8 + length + (length & 1);
    }
    if (!haveFormat || bytesPerSecond == 0) return std::nullopt;
    info.durationMilliseconds = info.dataBytes * 1000 / bytesPerSecond;
    return info;
}

}  // namespace qoz::platform
