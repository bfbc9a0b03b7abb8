#pragma once

#include "runtime/messages.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace qoz::midi {

class MidiOut;

// Plays the parts of a 演奏 score together, one MIDI channel each, in rounds
// the caller runs every 10 ms or so. A part reads its words in order: a word
// that sounds (a note, a rest, a chord, a divided group) holds the part until
// its length has passed on the part's own time line; the words between
// (octave, volume, channel, instrument) take no time.
//
// Every note started is remembered until it is released, so a chord
// releases all its notes and release() leaves nothing sounding. Messages
// carry a channel 0-15, a note 0-127 (a note outside is not sent, its time
// still passes), a velocity 0-127 and a programme 0-127.
class MusicPlayer {
public:
    // How the score's mistakes are told: the message and the word.
    using Report = std::function<void(runtime::Message, const QString&)>;

    MusicPlayer(MidiOut& out, const QStringList& parts, int instrument, int tempo, Report report);

    // Sends each part's programme and starts the time lines at `now`.
    void start(qint64 now);
    // One round: the notes whose time has come are released, and the parts
    // that are free read on until a word holds them.
    void round(qint64 now);
    // Whether the part of most words has read past its last one.
    bool finished() const;
    // Releases every note still sounding.
    void release();

private:
    struct Part {
        QStringList words;
        int position = 0;
        int index = 0;
        int channel = 0;
        int velocity = 127;
        int programme = 0;
        int baseNote = 60;
        int defaultLength = 4;
        bool holding = false;
        qint64 releaseTime = 0;
        // Where the part's next sounding word starts on its time line.
        qint64 cursor = 0;
        // Each note's share of a divided group while one is read; 0 outside.
        double groupNoteLength = 0;
        std::vector<std::pair<int, int>> sounding;  // channel, note
    };

    // The most chords and groups one word may open inside each other; a
    // deeper word is reported (once a score) and left out.
    static constexpr int MaxNesting = 32;

    void readWord(Part& part);
    void readBracketed(Part& part, const QString& word);
    void reportOnce(Part& part, runtime::Message message, const QString& word);
    void readChord(Part& part, const QString& word);
    void readGroup(Part& part, const QString& word);
    void readNote(Part& part, const QString& word);
    void sound(Part& part, const QString& word, const QString& lengthText, int note);
    void holdFor(Part& part, double seconds);
    double noteLength(Part& part, const QString& text);
    void releaseNotes(Part& part);
    void send(int status, int channel, int first, int second);

    MidiOut& out_;
    std::vector<Part> parts_;
    int longest_ = 0;
    int tempo_ = 120;
    Report report_;
    // How many chords and groups the word being read has opened.
    int nesting_ = 0;
    bool nestingReported_ = false;
    // The part and word of the last missing bracket told.
    std::pair<int, int> bracketReportedAt_{-1, -1};
};

}  // namespace qoz::midi
