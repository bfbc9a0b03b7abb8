// 実行 and 参照 of other program files, 報告 to a hosting editor, and the
// messages between programs (開始 通信, 送信).

#include "interpreter/control_structures.h"

#include "interpreter/communication.h"
#include "interpreter/engine.h"
#include "interpreter/host_events.h"
#include "interpreter/message_reporting.h"
#include "interpreter/procedures.h"
#include "interpreter/program_loading.h"
#include "interpreter/value_resolver.h"
#include "language/particles.h"
#include "language/source_preparation.h"
#include "platform/message_box_style.h"

#include <QFileInfo>

namespace qoz::interpreter {

using runtime::Message;

namespace {

// 「file」を実行: the file runs to its end in this engine, with the
// variables it finds, then the program goes on after the statement. A name
// without extension is a ".qoz" file.
void runFile(language::StatementRecord& record, HandlerContext& context)
{
    Engine& engine = EngineOf(context);
    QString path = engine.absolutePath(ResolveValue(context, record.object));
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".qoz");
    QString text;
    if (!ReadProgramText(engine, path, text)) return;

    // The nested run takes entry 0's place; the main program comes back with
    // its procedures however the file ends.
    struct Restore {
        Engine& engine;
        language::ProgramEntry main = engine.programs.entries.front();
        qint32 program = engine.flow.CurrentProgram;
        qint32 line = engine.flow.CurrentLine;
        int nested = ++engine.programs.nestedRuns;
        ~Restore()
        {
            engine.programs.nestedRuns = nested - 1;
            engine.programs.entries.front() = main;
            CollectProcedures(main, 0, engine.programs.procedures);
            engine.flow.CurrentProgram = program;
            engine.flow.CurrentLine = line;
        }
    } restore{engine};
    engine.Run(text, 0, path, true);
}

// 「file」を参照: the file's procedures join the running program's.
void referFile(language::StatementRecord& record, HandlerContext& context)
{
    Engine& engine = EngineOf(context);
    const QString path = engine.absolutePath(ResolveValue(context, record.object));
    QString text;
    if (!ReadProgramText(engine, path, text)) return;
    language::ProgramEntry entry;
    entry.name = QFileInfo(path).fileName();
    entry.path = path;
    *entry.statements = language::PrepareProgram(text, engine.preparationServices());
    if (language::MatchIfBlocks(entry, engine.preparationServices()) == language::BlockMatching::TooDeep) return;
    const int index = int(engine.programs.entries.size());
    engine.programs.entries.push_back(entry);
    CollectProcedures(engine.programs.entries.back(), index, engine.programs.procedures);
}

// 「text」を報告: a host that debugs the program hears it; otherwise
// nothing happens.
void reportToHost(language::StatementRecord& record, HandlerContext& context)
{
    Engine& engine = EngineOf(context);
    if (engine.launch.LaunchMode != LaunchModes::Hosted) return;
    TellHost(engine, QStringLiteral("報告"), ResolveValue(context, record.object));
}

// 「通信」を「procedure」に「channel」で開始: from now on every message on the
// channel runs the procedure at the waiting points.
void startCommunication(language::StatementRecord& record, HandlerContext& context)
{
    if (record.object.trimmed() != u"通信" && ResolveValue(context, record.object) != u"通信") return;
    Engine& engine = EngineOf(context);
    QString channel = QStringLiteral("で");
    language::QueryParticles(record, {&channel});
    CommunicationState& communication = engine.communication;
    if (communication.channel) communication.channel->close();
    communication.procedure = record.target.trimmed();
    communication.channel = std::make_unique<platform::MessageChannel>(ResolveValue(context, channel));
    communication.active = true;
}

// 「text」を送信.
void send(language::StatementRecord& record, HandlerContext& context)
{
    Engine& engine = EngineOf(context);
    CommunicationState& communication = engine.communication;
    if (!communication.active || !communication.channel) {
        ReportError(engine, Message::CommunicationInactive, platform::IconWarning);
        return;
    }
    communication.channel->send(ResolveValue(context, record.object));
}

}  // namespace

void registerProgramCommands(HandlerBindings& bindings)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"実行", &runFile},
        {u"参照", &referFile},
        {u"報告", &reportToHost},
        {u"開始", &startCommunication},
        {u"送信", &send},
    };
    bindings.add(Commands);
}

}  // namespace qoz::interpreter
