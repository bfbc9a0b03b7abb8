#pragma once

#include <QByteArray>
#include <QList>

// Standard MIDI files written by the tests, byte by byte.
namespace qoz::testing {

inline QByteArray VariableLength(quint32 value)
{
    QByteArray bytes(1, char(value & 0x7F));
    while (value >>= 7) bytes.prepend(char((value & 0x7F) | 0x80));
    return bytes;
}

inline QByteArray BigEndian(quint32 value, int size)
{
    QByteArray bytes;
    for (int i = size - 1; i >= 0; --i) bytes.append(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

struct MidiEventBytes {
    quint32 delta;
    QByteArray bytes;
};

// A track chunk of these events and its end.
inline QByteArray TrackChunk(const QList<MidiEventBytes>& events, bool endOfTrack = true)
{
    QByteArray data;
    for (const MidiEventBytes& event : events) data += VariableLength(event.delta) + event.bytes;
    if (endOfTrack) data += QByteArray("\x00\xFF\x2F\x00", 4);
    return "MTrk" + BigEndian(quint32(data.size()), 4) + data;
}

inline QByteArray HeaderChunk(int format, int tracks, int division)
{
    return "MThd" + BigEndian(6, 4) + BigEndian(quint32(format), 2) + BigEndian(quint32(tracks), 2)
           + BigEndian(quint32(division), 2);
}

inline QByteArray TempoEvent(quint32 microsecondsPerQuarter)
{
    return QByteArray("\xFF\x51\x03", 3) + BigEndian(microsecondsPerQuarter, 3);
}

inline QByteArray NameEvent(const QByteArray& name)
{
    return QByteArray("\xFF\x03", 2) + VariableLength(quint32(name.size())) + name;
}

inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values) bytes.append(char(value));
    return bytes;
}

// Two tracks at 480 ticks a quarter: the first names the song and plays a
// beat at 120 a minute, then changes to 240; the second sets programme 5 and
// plays note 60 for one beat, then note 62 for one beat (written with
// running status). 500 ms + 250 ms = 750 ms.
inline QByteArray TwoTempoSong(const QByteArray& name = "Hello")
{
    const QByteArray conductor = TrackChunk({{0, NameEvent(name)}, {0, TempoEvent(500000)}, {480, TempoEvent(250000)}});
    const QByteArray notes = TrackChunk({{0, Bytes({0xC0, 0x05})},
                                         {0, Bytes({0x90, 60, 100})},
                                         {480, Bytes({0x80, 60, 0})},
                                         {0, Bytes({0x90, 62, 100})},
                                         {480, Bytes({62, 0})}});
    return HeaderChunk(1, 2, 480) + conductor + notes;
}

}  // namespace qoz::testing
