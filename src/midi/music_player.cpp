#include "midi/music_player.h"

#include "language/kana_width.h"
#include "language/number_text.h"
#include "midi/midi_out.h"
#include "runtime/resource_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qoz::midi {

using runtime::Message;

namespace {

// ド=0, レ=2 … シ=11, above the part's ド.
constexpr int NoteNames = 104;
constexpr int NoNote = std::numeric_limits<int>::min();

constexpr int NoteOff = 0x80;
constexpr int NoteOn = 0x90;
constexpr int ProgrammeChange = 0xC0;

// A part whose note ended this much later than it should have (the program
// was busy in an event) starts again from now rather than rushing through
// the notes it missed.
constexpr qint64 LateLimit = 100;

// A word is told as written, but a runaway one only by its start.
constexpr qsizetype ReportedWordLength = 100;

int wordIndexHolding(const QStringList& words, int from, QChar bracket)
{
    for (int i = from; i < words.size(); ++i)
        if (words[i].contains(bracket)) return i;
    return -1;
}

}  // namespace

MusicPlayer::MusicPlayer(MidiOut& out, const QStringList& parts, int instrument, int tempo, Report report)
    : out_(out), tempo_(tempo), report_(std::move(report))
{
    for (int i = 0; i < parts.size(); ++i) {
        Part part;
        part.words = parts[i].split(u' ');
        part.index = i;
        part.channel = i;
        part.programme = instrument;
        parts_.push_back(std::move(part));
        // The first of the parts with most words, which decides the end.
        if (parts_[size_t(i)].words.size() > parts_[size_t(longest_)].words.size()) longest_ = i;
    }
}

void MusicPlayer::start(qint64 now)
{
    for (Part& part : parts_) {
        send(ProgrammeChange, part.index, part.programme, 0);
        part.cursor = now;
    }
}

void MusicPlayer::round(qint64 now)
{
    for (Part& part : parts_) {
        if (!part.holding || now < part.releaseTime) continue;
        releaseNotes(part);
        part.holding = false;
        part.cursor = now - part.releaseTime > LateLimit ? now : part.releaseTime;
    }
    for (Part& part : parts_) {
        while (!part.holding && part.position <= part.words.size()) {
            readWord(part);
            ++part.position;
        }
    }
}

bool MusicPlayer::finished() const
{
    const Part& part = parts_[size_t(longest_)];
    return part.position > part.words.size();
}

void MusicPlayer::release()
{
    for (Part& part : parts_) {
        releaseNotes(part);
        part.holding = false;
    }
}

// Reads the word at the part's position; a chord moves the position to its
// last word.
void MusicPlayer::readWord(Part& part)
{
    if (part.position >= part.words.size()) return;
    const QString word = part.words[part.position];
    if (word.isEmpty()) return;
    if (word.startsWith(u'＠')) {
        qint16 channel = 0;
        if (language::ToInt16(language::TextToNumber(QStringView(word).mid(1)), channel)) part.channel = channel;
    } else if (word.startsWith(u'＃')) {
        qint32 programme = 0;
        if (language::ToInt32(language::TextToNumber(QStringView(word).mid(1)), programme)) part.programme = programme;
        // The part's own channel number, whatever ＠ chose for its notes.
        send(ProgrammeChange, part.index, part.programme, 0);
    } else if (word.startsWith(u'（') || word.startsWith(u'｛')) {
        readBracketed(part, word);
    } else if (word == u"上") {
        part.baseNote += 12;
    } else if (word == u"下") {
        part.baseNote -= 12;
    } else if (word.startsWith(u"音量")) {
        qint16 velocity = 0;
        if (language::ToInt16(language::TextToNumber(QStringView(word).mid(2)), velocity))
            part.velocity = std::clamp(int(velocity), 0, 127);
    } else if (word.startsWith(u"休み")) {
        sound(part, word, word.mid(2), NoNote);
    } else {
        readNote(part, word);
    }
}

// A bracket that no word from here on closes opens nothing: it is told once
// for the word, and the word is read without it (all such brackets at its
// start go at once). A bracket that is closed opens a chord or a group,
// at most MaxNesting inside each other.
void MusicPlayer::readBracketed(Part& part, const QString& word)
{
    const bool chordCloses = wordIndexHolding(part.words, part.position, u'）') >= 0;
    const bool groupCloses = wordIndexHolding(part.words, part.position, u'｝') >= 0;
    qsizetype opened = 0;
    for (; opened < word.size(); ++opened) {
        if (word[opened] == u'（' && !chordCloses)
            reportOnce(part, Message::MusicChordNotClosed, word);
        else if (word[opened] == u'｛' && !groupCloses)
            reportOnce(part, Message::MusicGroupNotClosed, word);
        else
            break;
    }
    if (opened > 0) {
        part.words[part.position] = word.mid(opened);
        readWord(part);
        return;
    }
    if (nesting_ >= MaxNesting) {
        if (!nestingReported_) report_(Message::MusicNestingTooDeep, word.left(ReportedWordLength));
        nestingReported_ = true;
        // The groups it closes end with it.
        if (word.contains(u'｝')) part.groupNoteLength = 0;
        return;
    }
    ++nesting_;
    if (word.startsWith(u'（'))
        readChord(part, word);
    else
        readGroup(part, word);
    --nesting_;
}

// "（ド ミ ソ）4": every note starts at once and all end after the length
// that follows "）".
void MusicPlayer::readChord(Part& part, const QString& word)
{
    part.words[part.position] = word.mid(1);
    const int close = wordIndexHolding(part.words, part.position, u'）');
    for (; part.position < close; ++part.position) readWord(part);
    // A chord written inside this one ended at the same word and holds the part.
    if (part.position > close) {
        part.position = close;
        return;
    }
    const QString closing = part.words[close];
    const qsizetype at = closing.indexOf(u'）');
    part.words[close] = closing.left(at);
    readWord(part);
    holdFor(part, noteLength(part, closing.mid(at + 1)));
}

// "｛ド レ ミ｝4": the length after "｝" shared among the words, the first
// sounding now, the others in turn. A group of one word is that word with
// the group's length.
void MusicPlayer::readGroup(Part& part, const QString& word)
{
    part.words[part.position] = word.mid(1);
    const int close = wordIndexHolding(part.words, part.position, u'｝');
    const QString& closing = part.words[close];
    const double length = noteLength(part, closing.mid(closing.indexOf(u'｝') + 1));
    // A group of m words makes m - 1 shares of its length.
    part.groupNoteLength = length / std::max(1, close - part.position);
    readWord(part);
}

// A missing bracket is told once for the word that misses it, however many
// such brackets the word opens.
void MusicPlayer::reportOnce(Part& part, Message message, const QString& word)
{
    const std::pair<int, int> at{part.index, part.position};
    if (bracketReportedAt_ == at) return;
    bracketReportedAt_ = at;
    report_(message, word.left(ReportedWordLength));
}

void MusicPlayer::readNote(Part& part, const QString& word)
{
    const runtime::ResourceTable& names = runtime::ResourceTable::get(NoteNames);
    // "ファ" has two characters, the other names one.
    double note = names.lookupNumber(word.left(2));
    QString lengthText = word.mid(2);
    if (note < 0) {
        note = names.lookupNumber(word.left(1));
        lengthText = word.mid(1);
    }
    if (note < 0) {
        report_(Message::MusicNoteNameInvalid, word.left(ReportedWordLength));
        return;
    }
    if (word.contains(u'＃')) {
        note += 1;
        lengthText = lengthText.mid(1);
    } else if (word.contains(u'ｂ')) {
        note -= 1;
        lengthText = lengthText.mid(1);
    }
    sound(part, word, lengthText, int(note));
}

void MusicPlayer::sound(Part& part, const QString& word, const QString& lengthText, int note)
{
    double seconds = 0;
    if (part.groupNoteLength != 0) {
        seconds = part.groupNoteLength;
        if (word.contains(u'｝')) part.groupNoteLength = 0;
    } else {
        seconds = noteLength(part, lengthText);
    }
    holdFor(part, seconds);
    // A rest ends as a note does, with a note-off: of note 0 on channel 0,
    // which no score reaches, so a device that follows the messages sees
    // where the rest ends and nothing sounding is cut.
    if (note == NoNote) {
        part.sounding.emplace_back(0, 0);
        return;
    }
    const int key = note + part.baseNote;
    // Outside the keyboard nothing sounds, but the note's time passes.
    if (key < 0 || key > 127) return;
    send(NoteOn, part.channel, key, part.velocity);
    part.sounding.emplace_back(part.channel & 0x0F, key);
}

void MusicPlayer::holdFor(Part& part, double seconds)
{
    part.holding = true;
    part.releaseTime = part.cursor + std::llround(seconds * 1000.0);
}

// Seconds of a length text: 1 a whole note, 2 a half … 32; a "." makes it
// half as long again and "＾" ties lengths together. The last length read
// becomes the part's default.
double MusicPlayer::noteLength(Part& part, const QString& text)
{
    int length = part.defaultLength;
    bool dotted = false;
    if (!text.isEmpty()) {
        if (text.contains(u'＾')) {
            double sum = 0;
            for (const QString& piece : text.split(u'＾')) sum += noteLength(part, piece);
            return sum;
        }
        const QString half = language::toHalfWidth(text);
        qint16 read = 0;
        language::ToInt16(language::TextToNumber(half), read);
        part.defaultLength = length = read;
        dotted = half.contains(u'.');
    }
    const double beat = 60.0 / tempo_;
    double seconds = 0;
    switch (length) {
    case 1:
        seconds = 4 * beat;
        break;
    case 2:
        seconds = 2 * beat;
        break;
    case 4:
        seconds = beat;
        break;
    case 8:
        seconds = beat / 2;
        break;
    case 16:
        seconds = beat / 4;
        break;
    case 32:
        seconds = beat / 8;
        break;
    default:
        break;
    }
    return dotted ? seconds * 1.5 : seconds;
}

void MusicPlayer::releaseNotes(Part& part)
{
    for (const auto& [channel, key] : part.sounding) send(NoteOff, channel, key, 0);
    part.sounding.clear();
}

void MusicPlayer::send(int status, int channel, int first, int second)
{
    out_.send(quint32(status | (channel & 0x0F)) | quint32(first & 0x7F) << 8 | quint32(second & 0x7F) << 16);
}

}  // namespace qoz::midi
