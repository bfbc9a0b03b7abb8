#include "fuzz_target.h"
#include "targets.h"

#include "midi/music_player.h"
#include "midi/midi_out.h"

#include <map>
#include <utility>

namespace qoz::fuzz::targets {

namespace {

// Checks every message as a MIDI device would take it, and counts the notes
// sounding.
class CheckingOut : public midi::MidiOut {
public:
    void send(quint32 message) override
    {
        expect(message <= 0xFFFFFF, "a short message has three bytes");
        const int status = int(message & 0xF0);
        expect((message & 0x80) != 0, "a message starts with a status byte");
        expect((message >> 8 & 0x80) == 0 && (message >> 16 & 0x80) == 0, "data bytes are below 128");
        const std::pair<int, int> key{int(message & 0x0F), int(message >> 8 & 0x7F)};
        if (status == 0x90) ++sounding[key];
        if (status == 0x80 && sounding[key] > 0) --sounding[key];
    }
    void reset() override {}
    std::map<std::pair<int, int>, int> sounding;
};

}  // namespace

void music(QByteArrayView input)
{
    const QString score = QString::fromUtf8(input);
    CheckingOut out;
    int reports = 0;
    midi::MusicPlayer player(out, score.split(u','), 1, 120, [&reports](runtime::Message, const QString& word) {
        ++reports;
        expect(word.size() <= 100, "a word is told by its start");
    });
    // The clock jumps months a round, past any note's length (lengths tied
    // by the thousand included), so each round ends at least one word of
    // every part.
    constexpr qint64 Jump = 10'000'000'000;
    qint64 now = 0;
    player.start(now);
    const qsizetype rounds = score.size() + 2;
    for (qsizetype i = 0; i < rounds && !player.finished(); ++i) player.round(now += Jump);
    expect(player.finished(), "a score ends after as many rounds as it has characters");
    // A missing bracket and a wrong note at most for each word, too deep a
    // nesting once.
    expect(reports <= 2 * (score.size() + 2), "a score's mistakes are told a bounded number of times");
    player.release();
    for (const auto& [key, count] : out.sounding) expect(count == 0, "nothing sounds after the release");
}

}  // namespace qoz::fuzz::targets
