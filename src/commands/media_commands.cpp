// 再生 and the commands that steer the medium playing, and 命令, which
// hands a command string to the media devices or a sentence to the context.
// The devices are the window side's (Extensions::media); without them these
// commands do nothing.

#include "commands/media_commands.h"

#include "interpreter/handler.h"
#include "interpreter/host_events.h"
#include "interpreter/value_resolver.h"
#include "language/kana_width.h"
#include "language/particles.h"

namespace qoz::commands {

using namespace interpreter;

namespace {

MediaPlayback* playback(HandlerContext& context)
{
    return context.extensions().media();
}

void play(language::StatementRecord& record, HandlerContext& context)
{
    if (MediaPlayback* media = playback(context)) media->play(context, record, false);
}

void playRepeating(language::StatementRecord& record, HandlerContext& context)
{
    if (MediaPlayback* media = playback(context)) media->play(context, record, true);
}

// 一時停止 of the medium, or プログラムを一時停止: a program debugged by a
// host asks to be paused; the host hears 報告 with an empty text, then the
// run stops before its next line. Without a host that form does nothing.
void pause(language::StatementRecord& record, HandlerContext& context)
{
    const QString object = record.object.trimmed();
    if (object == u"プログラム" || (!object.isEmpty() && ResolveValue(context, object) == u"プログラム")) {
        if (context.launch().LaunchMode != LaunchModes::Hosted) return;
        TellHost(context, QStringLiteral("報告"), QString());
        context.pauseRun();
        return;
    }
    if (MediaPlayback* media = playback(context)) media->togglePause(context);
}

void resume(language::StatementRecord&, HandlerContext& context)
{
    if (MediaPlayback* media = playback(context)) media->resume(context);
}

void stop(language::StatementRecord&, HandlerContext& context)
{
    if (MediaPlayback* media = playback(context)) media->stop(context);
}

// The receiver of 命令 is written as a bare word (ＭＣＩ) or as a value.
QString receiverName(HandlerContext& context, const QString& written)
{
    const auto fold = [](const QString& text) { return language::toHalfWidth(text.trimmed()).toUpper(); };
    const QString bare = fold(written);
    if (bare == u"MCI" || bare == u"QOZ") return bare;
    return fold(ResolveValue(context, written));
}

// 命令 に MCI sends a command string (its reply is the result); 命令 に Qoz
// runs the text as a line of the program.
void command(language::StatementRecord& record, HandlerContext& context)
{
    QString target = QStringLiteral("に");
    language::QueryParticles(record, {&target});
    const QString receiver = receiverName(context, target);
    const QString text = ResolveValue(context, record.object);
    if (receiver == u"MCI") {
        MediaPlayback* media = playback(context);
        context.result() = media ? media->commandString(context, text) : QString();
    } else if (receiver == u"QOZ") {
        context.runStatement(text);
    }
}

}  // namespace

void registerMediaCommands(HandlerBindings& bindings)
{
    static constexpr CommandRow Commands[] = {
        {u"再生", &play},
        {u"リピート再生", &playRepeating},
        {u"一時停止", &pause},
        {u"再開", &resume},
        {u"停止", &stop},
        {u"命令", &command},
    };
    bindings.add(Commands);
}

}  // namespace qoz::commands
