// Reading a standard MIDI file: chunks, variable-length quantities, running
// status, meta events. Every read is checked against the end of its chunk,
// so a truncated file or a lying length ends the track early, never the
// reader out of bounds.

#include "midi/midi_file.h"

#include "text/codepage932.h"

#include <QFile>

#include <algorithm>

namespace qoz::midi {

namespace {

// A cursor over one chunk's bytes that never passes its end.
class ChunkReader {
public:
    ChunkReader(const QByteArray& bytes, qsizetype begin, qsizetype end) : bytes_(bytes), at_(begin), end_(end) {}

    bool atEnd() const { return at_ >= end_; }
    qsizetype left() const { return end_ - at_; }

    bool byte(quint8& value)
    {
        if (atEnd()) return false;
        value = quint8(bytes_[at_++]);
        return true;
    }
    // At most four bytes of seven bits each, as the format allows.
    bool quantity(quint32& value)
    {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            quint8 b = 0;
            if (!byte(b)) return false;
            value = (value << 7) | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool skip(quint32 count)
    {
        if (qsizetype(count) > left()) {
            at_ = end_;
            return false;
        }
        at_ += qsizetype(count);
        return true;
    }
    bool take(quint32 count, QByteArray& out)
    {
        if (qsizetype(count) > left()) return false;
        out = bytes_.mid(at_, qsizetype(count));
        at_ += qsizetype(count);
        return true;
    }

private:
    const QByteArray& bytes_;
    qsizetype at_;
    qsizetype end_;
};

quint32 bigEndian(const QByteArray& bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i) value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

struct TrackEvent {
    quint64 tick = 0;
    int order = 0;  // the track and the place in it, for a stable merge
    quint32 message = 0;
    qint32 tempo = -1;  // microseconds per quarter note of a tempo meta event
    bool endOfTrack = false;
};

struct Chunk {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// The chunks after the header; a chunk whose length runs past the file ends
// with the file.
std::vector<Chunk> trackChunks(const QByteArray& bytes, qsizetype from)
{
    std::vector<Chunk> chunks;
    qsizetype at = from;
    while (at + 8 <= bytes.size()) {
        const bool isTrack = bytes.mid(at, 4) == "MTrk";
        const qint64 length = bigEndian(bytes, at + 4, 4);
        const qsizetype begin = at + 8;
        const qsizetype end = qsizetype(std::min<qint64>(begin + length, bytes.size()));
        if (isTrack) chunks.push_back({begin, end});
        at = end;
    }
    return chunks;
}

// Data bytes that follow each status byte.
int dataBytes(quint8 status)
{
    switch (status & 0xF0) {
    case 0xC0:
    case 0xD0:
        return 1;
    default:
        return 2;
    }
}

// The events of one track; `title` is filled by its first name or text.
void readTrack(const QByteArray& bytes, const Chunk& chunk, int track, std::vector<TrackEvent>& events,
               QByteArray* title)
{
    ChunkReader reader(bytes, chunk.begin, chunk.end);
    quint64 tick = 0;
    quint8 running = 0;
    int order = track << 20;
    while (!reader.atEnd()) {
        quint32 delta = 0;
        if (!reader.quantity(delta)) return;
        tick += delta;
        quint8 first = 0;
        if (!reader.byte(first)) return;
        if (first == 0xFF) {
            quint8 type = 0;
            quint32 length = 0;
            if (!reader.byte(type) || !reader.quantity(length)) return;
            QByteArray data;
            if (!reader.take(length, data)) return;
            if (type == 0x2F) {
                events.push_back({tick, order++, 0, -1, true});
                return;
            }
            if (type == 0x51 && data.size() == 3)
                events.push_back({tick, order++, 0, qint32(bigEndian(data, 0, 3)), false});
            if ((type == 0x03 || type == 0x01) && title && title->isNull())
                *title = data.isNull() ? QByteArray("") : data;
            continue;
        }
        if (first == 0xF0 || first == 0xF7) {
            quint32 length = 0;
            if (!reader.quantity(length) || !reader.skip(length)) return;
            continue;
        }
        quint8 status = first;
        quint8 data1 = 0;
        if (first & 0x80) {
            if (first >= 0xF0) return;  // no system message belongs in a track
            running = first;
            if (!reader.byte(data1)) return;
        } else {
            if (!running) return;  // data without any status before it
            status = running;
            data1 = first;
        }
        quint8 data2 = 0;
        if (dataBytes(status) == 2 && !reader.byte(data2)) return;
        events.push_back(
            {tick, order++, quint32(status) | quint32(data1 & 0x7F) << 8 | quint32(data2 & 0x7F) << 16, -1, false});
    }
}

}  // namespace

std::optional<MidiSong> ReadMidiSong(const QByteArray& bytes)
{
    if (bytes.size() < 14 || !bytes.startsWith("MThd")) return std::nullopt;
    const quint32 headerLength = bigEndian(bytes, 4, 4);
    if (headerLength < 6 || qint64(headerLength) > bytes.size() - 8) return std::nullopt;
    const quint32 division = bigEndian(bytes, 12, 2);
    if (division == 0) return std::nullopt;

    std::vector<TrackEvent> events;
    QByteArray title;
    const std::vector<Chunk> chunks = trackChunks(bytes, 8 + qsizetype(headerLength));
    for (size_t i = 0; i < chunks.size(); ++i) readTrack(bytes, chunks[i], int(i), events, i == 0 ? &title : nullptr);
    std::stable_sort(events.begin(), events.end(), [](const TrackEvent& a, const TrackEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });

    // Ticks become milliseconds through the tempo in force: a time-code
    // division counts ticks per frame of so many frames a second instead.
    double millisecondsPerTick = 0;
    const bool timeCode = division & 0x8000;
    if (timeCode) {
        int frames = -qint8(quint8(division >> 8));
        const double perSecond = (frames == 29 ? 29.97 : frames) * double(division & 0xFF);
        if (perSecond <= 0) return std::nullopt;
        millisecondsPerTick = 1000.0 / perSecond;
    } else {
        millisecondsPerTick = 500.0 / double(division);  // 120 beats a minute until a tempo says otherwise
    }

    MidiSong song;
    song.title = text::fromCodePage932(title);
    // Times are counted from the last tempo change, so long songs do not
    // gather rounding errors.
    quint64 segmentTick = 0;
    double segmentStart = 0;
    for (const TrackEvent& event : events) {
        const double time = segmentStart + double(event.tick - segmentTick) * millisecondsPerTick;
        if (event.tempo > 0 && !timeCode) {
            segmentTick = event.tick;
            segmentStart = time;
            millisecondsPerTick = event.tempo / 1000.0 / double(division);
        }
        if (event.message) song.messages.push_back({time, event.message});
        song.lengthMilliseconds = time;
    }
    return song;
}

QString MidiFileTitle(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 20) return QString();
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("MThd")) return QStringLiteral("MIDIファイルではありません");
    const qint64 headerLength = bigEndian(bytes, 4, 4);
    const qsizetype trackAt = qsizetype(std::min<qint64>(8 + headerLength, bytes.size()));
    if (bytes.mid(trackAt, 4) != "MTrk") return QStringLiteral("トラックが見つかりません");
    const std::vector<Chunk> chunks = trackChunks(bytes, trackAt);
    if (chunks.empty()) return QString();
    std::vector<TrackEvent> events;
    QByteArray title;
    readTrack(bytes, chunks.front(), 0, events, &title);
    return text::fromCodePage932(title);
}

}  // namespace qoz::midi
