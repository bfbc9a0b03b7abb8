// 演奏: a score of the music macro language played on the MIDI output, part
// by part on channels of their own, while the program's window messages run.

#include "commands/music_command.h"

#include "midi/music_player.h"
#include "interpreter/communication.h"
#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/list_text.h"
#include "language/number_text.h"
#include "platform/message_box_style.h"
#include "midi/midi_out.h"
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
midi::MidiOut* midiOut(HandlerContext& context)
{
    if (!context.media().midiOut) {
        QString error;
        context.media().midiOut = midi::OpenMidiOut(context.platform().isConsole(), error);
        if (!context.media().midiOut) {
            ReportError(context, Message::MediaCommandFailed, platform::IconError, error);
            return nullptr;
        }
        context.media().midiOut->reset();
    }
    return context.media().midiOut.get();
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
    midi::MidiOut* out = midiOut(context);
    if (!out) return;
    const QString score = ResolveValue(context, record.object).trimmed();
    if (score.isEmpty()) return;
    if (context.settings().tempo == 0) context.settings().tempo = StartingTempo;

    midi::MusicPlayer player(*out,
                       scoreParts(score),
                       context.settings().instrument,
                       context.settings().tempo,
                       [&context](Message message, const QString& word) {
                           if (!context.stopRequested()) ReportError(context, message, platform::IconInformation, word);
                       });
    player.start(midi::MidiClockMilliseconds());
    while (!context.stopRequested()) {
        const qint64 roundStart = midi::MidiClockMilliseconds();
        player.round(roundStart);
        if (player.finished() || context.stopRequested()) break;
        context.platform().waitForEvents(RoundMilliseconds);
        PollCommunication(context);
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
