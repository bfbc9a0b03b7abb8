#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// Standard MIDI files (format 0 and 1; format 2 is read as format 1) turned
// into one list of short messages on a time line in milliseconds, with the
// tempo map already applied, so a sequencer only has to wait and send.
namespace qoz::midi {

struct TimedMidiMessage {
    double milliseconds = 0;
    // Status in the low byte, then the first and the second data byte, as
    // MidiOut takes them.
    quint32 message = 0;
};

struct MidiSong {
    std::vector<TimedMidiMessage> messages;  // in time order; equal times keep the file's order
    // Where the last event of any track lies (its end of track included).
    double lengthMilliseconds = 0;
    // The first track's name (or first text event), code page 932.
    QString title;
};

// None when the bytes are no MIDI file at all; a file that is cut short or
// whose chunk lengths lie keeps what could be read inside its chunks.
std::optional<MidiSong> ReadMidiSong(const QByteArray& bytes);

// The title a program reads as ＭＩＤＩのタイトル: the name of the first
// track; "MIDIファイルではありません" when the file does not start with a
// header chunk, "トラックが見つかりません" when no track chunk follows it,
// and empty for a missing or tiny file or a track without a name.
QString MidiFileTitle(const QString& path);

}  // namespace qoz::midi
