// 演奏: a score of the music macro language played on the MIDI output, part
// by part on channels of their own, while the program's window messages run.

#include "commands/music_command.h"

#include "interpreter/communication.h"
#include "interpreter/engine.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/list_text.h"
#include "language/number_text.h"
#include "midi/midi_out.h"
#include "midi/music_player.h"
#include "platform/message_box_style.h"
#include "platform/platform.h"

#include <QThread>

namespace qoz::commands {

using namespace interpreter;
using runtime::Message;

namespace {

constexpr int RoundMilliseconds = 10;
constexpr qint16 StartingTempo = 120;

// The output stays open from the first 演奏 on; none when it cannot open
// (reported).
midi::MidiOut* midiOut(Engine& engine)
{
    if (!engine.media.midiOut) {
        QString error;
        engine.media.midiOut = midi::OpenMidiOut(engine.platform().isConsole(), error);
        if (!engine.media.midiOut) {
            ReportError(engine, Message::MediaCommandFailed, platform::IconError, error);
            return nullptr;
        }
        engine.media.midiOut->reset();
    }
    return engine.media.midiOut.get();
}

// The score's parts: separated by "," "、" or "，", each but a number
// written as a field of a row (quotes and doubled quotes).
QStringList scoreParts(QString score)
{
    score.replace(u'　', u' ').replace(u'^', u'＾');
    score.replace(u'、', u',').replace(u'，', u',');
    QStringList parts = score.split(u',');
    for (QString& part : parts)
        if (!language::IsNumericText(part)) part = language::UnescapeField(part);
    return parts;
}

void play(language::StatementRecord& record, HandlerContext& context)
{
    Engine& engine = *context.engine;
    midi::MidiOut* out = midiOut(engine);
    if (!out) return;
    const QString score = ResolveValue(context, record.object).trimmed();
    if (score.isEmpty()) return;
    if (engine.settings.tempo == 0) engine.settings.tempo = StartingTempo;

    midi::MusicPlayer player(*out,
                             scoreParts(score),
                             engine.settings.instrument,
                             engine.settings.tempo,
                             [&engine](Message message, const QString& word) {
                                 if (!engine.flow.StopFlag)
                                     ReportError(engine, message, platform::IconInformation, word);
                             });
    player.start(midi::MidiClockMilliseconds());
    while (!engine.flow.StopFlag) {
        const qint64 roundStart = midi::MidiClockMilliseconds();
        player.round(roundStart);
        if (player.finished() || engine.flow.StopFlag) break;
        engine.platform().waitForEvents(RoundMilliseconds);
        PollCommunication(engine);
        // A platform with nothing to wait for returns at once.
        const qint64 left = roundStart + RoundMilliseconds - midi::MidiClockMilliseconds();
        if (left > 0) QThread::msleep(ulong(left));
    }
    // Whether the score ended or the run was stopped, nothing goes on sounding.
    player.release();
}

}  // namespace

void registerMusicCommand(HandlerBindings& bindings)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"演奏", &play},
    };
    bindings.add(Commands);
}

}  // namespace qoz::commands
