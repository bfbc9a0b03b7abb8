// 再生 and the commands that steer the medium playing, and 命令, which
// hands a command string to the media devices or a sentence to the engine.
// The devices are the window side's (Extensions::media); without them these
// commands do nothing.

#include "commands/media_commands.h"

#include "interpreter/engine.h"
#include "interpreter/host_events.h"
#include "interpreter/value_resolver.h"
#include "language/kana_width.h"
#include "language/particles.h"

namespace qoz::commands {

using namespace interpreter;

namespace {

MediaPlayback* playback(HandlerContext& context)
{
    return context.engine->extensions().media();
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
    Engine& engine = *context.engine;
    const QString object = record.object.trimmed();
    if (object == u"プログラム" || (!object.isEmpty() && ResolveValue(context, object) == u"プログラム")) {
        if (engine.launch.LaunchMode != LaunchModes::Hosted) return;
        TellHost(engine, QStringLiteral("報告"), QString());
        engine.DoPause();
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
    Engine& engine = *context.engine;
    QString target = QStringLiteral("に");
    language::QueryParticles(record, {&target});
    const QString receiver = receiverName(context, target);
    const QString text = ResolveValue(context, record.object);
    if (receiver == u"MCI") {
        MediaPlayback* media = playback(context);
        engine.values.ResultRegister = media ? media->commandString(context, text) : QString();
    } else if (receiver == u"QOZ") {
        engine.RunComnd(text);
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
