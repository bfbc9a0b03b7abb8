// Standard MIDI files made by the tests: their time line with the tempo map,
// their titles, files cut short or lying about their lengths; the sequencer
// that plays them (timing, pause, resume, seek, the notes it releases); and
// wave headers.

#include "midi_files.h"

#include "midi/midi_file.h"
#include "midi/midi_out.h"
#include "midi/midi_sequencer.h"
#include "platform/wave_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <mutex>

namespace qoz::testing {
namespace {

using midi::MidiSequencer;
using namespace Qt::StringLiterals;

#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 Tolerance = 250;
#else
constexpr qint64 Tolerance = 30;
#endif

QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

TEST(MidiFile, TheTempoMapTurnsTicksIntoMilliseconds)
{
    const std::optional<midi::MidiSong> song = midi::ReadMidiSong(TwoTempoSong());
    ASSERT_TRUE(song);
    EXPECT_EQ(song->title, u"Hello"_s);
    EXPECT_DOUBLE_EQ(song->lengthMilliseconds, 750.0);
    // programme, note on, note off, note on, note off (running status)
    const std::vector<std::pair<double, quint32>> expected = {
        {0, 0x05C0}, {0, 0x643C90}, {500, 0x003C80}, {500, 0x643E90}, {750, 0x003E90}};
    ASSERT_EQ(song->messages.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(song->messages[i].milliseconds, expected[i].first) << i;
        EXPECT_EQ(song->messages[i].message, expected[i].second) << i;
    }
}

TEST(MidiFile, FormatZeroAndTimeCodeDivisions)
{
    // One track at 25 frames a second of 40 ticks: a tick is 1 ms.
    const QByteArray timeCode = HeaderChunk(0, 1, 0xE728)
                                + TrackChunk({{0, Bytes({0x90, 60, 90})}, {1000, Bytes({0x80, 60, 0})}});
    const std::optional<midi::MidiSong> song = midi::ReadMidiSong(timeCode);
    ASSERT_TRUE(song);
    EXPECT_DOUBLE_EQ(song->lengthMilliseconds, 1000.0);
    EXPECT_TRUE(song->title.isEmpty());
}

TEST(MidiFile, CutOrLyingFilesKeepWhatLiesInsideTheirChunks)
{
    const QByteArray whole = TwoTempoSong();
    // Every cut of the file reads without passing its end; a cut after the
    // header still gives a song.
    for (qsizetype size = 0; size < whole.size(); ++size) {
        const std::optional<midi::MidiSong> song = midi::ReadMidiSong(whole.left(size));
        if (size < 14) {
            EXPECT_FALSE(song) << size;
        }
        if (song) {
            EXPECT_LE(song->lengthMilliseconds, 750.0 + 1e-9) << size;
        }
    }
    // A track that claims far more bytes than the file has ends with the file.
    QByteArray lying = HeaderChunk(0, 1, 480) + "MTrk" + BigEndian(0x7FFFFFF0, 4) + VariableLength(0)
                       + Bytes({0x90, 60, 100}) + VariableLength(480) + Bytes({0x80, 60, 0})
                       + VariableLength(0x0FFFFFFF);
    std::optional<midi::MidiSong> song = midi::ReadMidiSong(lying);
    ASSERT_TRUE(song);
    EXPECT_EQ(song->messages.size(), 2u);
    EXPECT_DOUBLE_EQ(song->lengthMilliseconds, 500.0);
    // A meta event longer than its track, data with no status before it.
    song = midi::ReadMidiSong(HeaderChunk(0, 1, 480) + TrackChunk({{0, Bytes({0xFF, 0x03, 0x7F, 'a'})}}, false));
    ASSERT_TRUE(song);
    EXPECT_TRUE(song->messages.empty());
    song = midi::ReadMidiSong(HeaderChunk(0, 1, 480) + TrackChunk({{0, Bytes({60, 100})}}));
    ASSERT_TRUE(song);
    EXPECT_TRUE(song->messages.empty());
    // No header, no division.
    EXPECT_FALSE(midi::ReadMidiSong("RIFF0000WAVEfmt "));
    EXPECT_FALSE(midi::ReadMidiSong(HeaderChunk(0, 1, 0) + TrackChunk({})));
}

TEST(MidiFile, TitlesReadTheFirstTracksName)
{
    QTemporaryDir folder;
    const QByteArray longName(200, 'x');  // its length takes two bytes
    struct Case {
        const char* name;
        QByteArray bytes;
        QString title;
    };
    const QByteArray notes = TrackChunk({{0, Bytes({0x90, 60, 100})}, {480, Bytes({0x80, 60, 0})}});
    const Case cases[] = {
        {"named", TwoTempoSong(), u"Hello"_s},
        {"long", TwoTempoSong(longName), QString::fromLatin1(longName)},
        {"code page 932", TwoTempoSong("\x83\x65\x83\x58\x83\x67"), u"テスト"_s},
        {"text event", HeaderChunk(0, 1, 480) + TrackChunk({{0, Bytes({0xFF, 0x01, 0x02, 'o', 'k'})}}), u"ok"_s},
        {"no name", HeaderChunk(0, 1, 480) + notes, QString()},
        // A name that runs past the track is no name.
        {"cut name", HeaderChunk(0, 1, 480) + TrackChunk({{0, Bytes({0xFF, 0x03, 0x40, 'a', 'b'})}}, false), QString()},
        {"no header", "RIFF" + QByteArray(30, '\0'), u"MIDIファイルではありません"_s},
        {"no track", HeaderChunk(0, 1, 480) + "XTrk" + QByteArray(20, '\0'), u"トラックが見つかりません"_s},
        {"tiny", HeaderChunk(0, 1, 480).left(20), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(midi::MidiFileTitle(writeFile(folder, u"song.mid"_s, c.bytes)), c.title) << c.name;
    EXPECT_EQ(midi::MidiFileTitle(folder.filePath(u"missing.mid"_s)), QString());
}

// Takes the messages with the clock's time they arrived at.
class RecordingOut : public midi::MidiOut {
public:
    struct Sent {
        qint64 time;
        quint32 message;
    };
    explicit RecordingOut(std::vector<Sent>& sent, std::mutex& lock) : sent_(sent), lock_(lock) {}
    void send(quint32 message) override
    {
        std::lock_guard guard(lock_);
        sent_.push_back({midi::MidiClockMilliseconds(), message});
    }
    void reset() override {}

private:
    std::vector<Sent>& sent_;
    std::mutex& lock_;
};

struct SequencerFixture {
    SequencerFixture() : sequencer(std::make_unique<RecordingOut>(sent, lock), *midi::ReadMidiSong(TwoTempoSong())) {}
    std::vector<RecordingOut::Sent> messages()
    {
        std::lock_guard guard(lock);
        return sent;
    }
    std::mutex lock;
    std::vector<RecordingOut::Sent> sent;
    MidiSequencer sequencer;
};

void waitUntil(qint64 time)
{
    const qint64 left = time - midi::MidiClockMilliseconds();
    if (left > 0) QThread::msleep(ulong(left));
}

TEST(MidiSequencer, PlaysOnTimeAndStandsAtItsEnd)
{
    SequencerFixture f;
    EXPECT_EQ(f.sequencer.length(), 750);
    const qint64 start = midi::MidiClockMilliseconds();
    f.sequencer.play(0);
    const qint64 started = midi::MidiClockMilliseconds();
    EXPECT_EQ(f.sequencer.state(), MidiSequencer::State::Playing);
    waitUntil(started + 300);
    // The position is the time played: at least the 300 ms waited since the
    // play had begun, at most the time since before it was asked for.
    // (The position is read before the clock: a comparison's two operands
    // may be taken in either order.)
    const qint64 playedFor = f.sequencer.position();
    EXPECT_GE(playedFor, 300);
    EXPECT_LE(playedFor, midi::MidiClockMilliseconds() - start);
    // Wait for the end without a bound on time: the state says when.
    while (f.sequencer.state() == MidiSequencer::State::Playing) QThread::msleep(5);
    EXPECT_EQ(f.sequencer.position(), 750);
    const auto sent = f.messages();
    const std::vector<std::pair<qint64, quint32>> expected = {
        {0, 0x05C0}, {0, 0x643C90}, {500, 0x003C80}, {500, 0x643E90}, {750, 0x003E90}};
    ASSERT_EQ(sent.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sent[i].message, expected[i].second) << i;
        EXPECT_GE(sent[i].time - start, expected[i].first) << i;
        EXPECT_NEAR(double(sent[i].time - start), double(expected[i].first), double(Tolerance)) << i;
    }
    // Played again, it starts from the beginning.
    const qint64 again = midi::MidiClockMilliseconds();
    f.sequencer.play();
    EXPECT_EQ(f.sequencer.state(), MidiSequencer::State::Playing);
    const qint64 replayedFor = f.sequencer.position();
    EXPECT_LE(replayedFor, midi::MidiClockMilliseconds() - again);
}

TEST(MidiSequencer, PauseReleasesTheNotesAndResumeGoesOnFromThere)
{
    SequencerFixture f;
    const qint64 start = midi::MidiClockMilliseconds();
    f.sequencer.play(0);
    QThread::msleep(200);
    f.sequencer.pause();
    const qint64 paused = midi::MidiClockMilliseconds();
    EXPECT_EQ(f.sequencer.state(), MidiSequencer::State::Paused);
    const qint64 pausedAt = f.sequencer.position();
    EXPECT_GE(pausedAt, 200);
    EXPECT_LE(pausedAt, paused - start);
    // Resuming later than the second note's start would leave nothing to check.
    if (pausedAt >= 500) GTEST_SKIP() << "the machine was too busy to pause within the first note";
    auto sent = f.messages();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().message, 0x3C80u);  // note 60 released on pause
    const size_t beforeResume = sent.size();
    QThread::msleep(100);
    EXPECT_EQ(f.sequencer.position(), pausedAt);  // time stands still while paused
    EXPECT_EQ(f.messages().size(), beforeResume);

    const qint64 resumed = midi::MidiClockMilliseconds();
    f.sequencer.resume();
    while (f.sequencer.state() == MidiSequencer::State::Playing) QThread::msleep(5);
    sent = f.messages();
    // The programme is sent again on resume; the next note comes 500 ms
    // into the song, so about 300 ms after resuming.
    const auto next = std::find_if(
        sent.begin() + qsizetype(beforeResume), sent.end(), [](const auto& s) { return s.message == 0x643E90u; });
    ASSERT_NE(next, sent.end());
    EXPECT_NEAR(double(next->time - resumed), double(500 - pausedAt), double(Tolerance));
    EXPECT_EQ(sent[beforeResume].message, 0x05C0u);
}

TEST(MidiSequencer, ASeekSendsWhatWasSetBeforeAndStopSilences)
{
    SequencerFixture f;
    const qint64 start = midi::MidiClockMilliseconds();
    f.sequencer.play(600);  // inside the second note
    const qint64 playingAt = f.sequencer.position();
    EXPECT_GE(playingAt, 600);
    EXPECT_LE(playingAt, 600 + midi::MidiClockMilliseconds() - start);
    QThread::msleep(50);
    f.sequencer.stop();
    EXPECT_EQ(f.sequencer.state(), MidiSequencer::State::Stopped);
    const auto sent = f.messages();
    // Only the programme comes before the seek point; its notes do not.
    ASSERT_GE(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, 0x05C0u);
    for (const auto& s : sent) EXPECT_NE(s.message & 0xF0, 0x90u) << std::hex << s.message;
    // A seek past the end stands at the end.
    f.sequencer.play(100000);
    while (f.sequencer.state() == MidiSequencer::State::Playing) QThread::msleep(5);
    EXPECT_EQ(f.sequencer.position(), 750);
}

QByteArray waveFile(quint32 sampleRate, quint16 channels, quint16 bits, quint32 claimedData, qsizetype realData)
{
    const quint16 block = quint16(channels * bits / 8);
    auto le = [](quint32 v, int size) {
        QByteArray b;
        for (int i = 0; i < size; ++i) b.append(char((v >> (8 * i)) & 0xFF));
        return b;
    };
    QByteArray format = le(1, 2) + le(channels, 2) + le(sampleRate, 4) + le(sampleRate * block, 4) + le(block, 2)
                        + le(bits, 2);
    QByteArray bytes = "WAVE" + QByteArray("fmt ") + le(16, 4) + format + "LIST" + le(3, 4) + "abc"
                       + QByteArray(1, '\0') + "data" + le(claimedData, 4) + QByteArray(realData, '\x80');
    return "RIFF" + le(quint32(bytes.size()), 4) + bytes;
}

TEST(WaveFile, TheHeaderGivesTheLengthOfTheSoundThere)
{
    QTemporaryDir folder;
    struct Case {
        const char* name;
        QByteArray bytes;
        bool readable;
        qint64 milliseconds;
    };
    const Case cases[] = {
        {"one second of 8 kHz mono", waveFile(8000, 1, 8, 8000, 8000), true, 1000},
        {"half a second of 44.1 kHz stereo", waveFile(44100, 2, 16, 88200, 88200), true, 500},
        // The data chunk claims four seconds; the file holds a quarter of one.
        {"a lying data length", waveFile(8000, 1, 8, 32000, 2000), true, 250},
        {"a huge claim", waveFile(8000, 1, 8, 0xFFFFFFFF, 4000), true, 500},
        {"no rate", waveFile(0, 1, 8, 100, 100), false, 0},
        {"cut in its format", waveFile(8000, 1, 8, 8000, 8000).left(30), false, 0},
        {"no wave", QByteArray("RIFF\x04\0\0\0AVI ", 12), false, 0},
    };
    for (const Case& c : cases) {
        const std::optional<platform::WaveInfo> info = platform::ReadWaveInfo(
            writeFile(folder, u"sound.wav"_s, c.bytes));
        EXPECT_EQ(info.has_value(), c.readable) << c.name;
        if (info) {
            EXPECT_EQ(info->durationMilliseconds, c.milliseconds) << c.name;
        }
    }
    EXPECT_FALSE(platform::ReadWaveInfo(folder.filePath(u"missing.wav"_s)));
}

}  // namespace
}  // namespace qoz::testing
