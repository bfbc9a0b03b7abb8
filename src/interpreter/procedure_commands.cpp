#include "interpreter/control_structures.h"
#include "interpreter/procedures.h"

#include "interpreter/engine.h"
#include "interpreter/message_reporting.h"
#include "interpreter/procedures.h"
#include "interpreter/value_resolver.h"
#include "language/particles.h"
#include "language/source_preparation.h"
#include "platform/message_box_style.h"

#include <QFileInfo>

namespace qoz::interpreter {

using runtime::Message;


using interpreter::Engine;
using interpreter::HandlerContext;

namespace {

// 宣言: a new name for a built-in command, or a command that calls a
// library function.
void declare(language::StatementRecord& record, HandlerContext& context)
{
    Engine& engine = EngineOf(context);
    QString as = QStringLiteral("として");
    QString with = QStringLiteral("と");
    language::QueryParticles(record, {&as, &with});
    const QString newName = as.isEmpty() ? with : as;
    const QString what = record.object;
    if (newName.isEmpty() || what.isEmpty()) {
        ReportError(engine, Message::CommandArgumentsMissing, platform::IconWarning);
        return;
    }
    NameTable& commands = engine.vocabulary().CommandTable;

    if (!what.contains(u'の')) {
        const xxCmdData* existing = commands.find(newName);
        if (existing && existing->handler) {
            ReportError(engine, Message::DeclareBuiltInName, platform::IconWarning, newName);
            return;
        }
        for (const auto& candidate : commands.entries()) {
            if (!what.contains(candidate->Name)) continue;
            if (!candidate->handler) return;
            xxCmdData alias = *candidate;
            alias.Name = newName;
            commands.remove(newName);
            commands.add(std::move(alias));
            return;
        }
        return;
    }

    if (commands.contains(newName)) {
        ReportError(engine, Message::DeclareBuiltInName, platform::IconWarning, newName);
        return;
    }
    QString parameters = newName;
    const qsizetype open = newName.indexOf(u'（');
    const qsizetype close = newName.indexOf(u'）', open + 1);
    if (open >= 0 && close > open) parameters = newName.mid(open + 1, close - open - 1);
    const QString wrapper =
        QStringLiteral("終了\r\n手順は　!%1\r\n%2で、%3を呼び出せ\r\n終わり").arg(newName, what, parameters);
    language::ProgramEntry entry;
    *entry.statements = language::PrepareProgram(wrapper, engine.preparationServices());
    language::MatchIfBlocks(entry, engine.preparationServices());
    const int index = int(engine.programs.entries.size());
    engine.programs.entries.push_back(entry);
    interpreter::CollectProcedures(engine.programs.entries.back(), index, engine.programs.procedures);
}

// 日本語処理: runs a text as program, in an entry of its own. The run goes
// through RunStatements, so a text that runs itself counts against the
// nesting limit like a procedure calling itself.
void runText(language::StatementRecord& record, HandlerContext& context)
{
    Engine& engine = EngineOf(context);
    const QString program = interpreter::ResolveValue(context, record.object);
    language::ProgramEntry entry;
    *entry.statements = language::PrepareProgram(program, engine.preparationServices());
    if (language::MatchIfBlocks(entry, engine.preparationServices()) == language::BlockMatching::TooDeep) return;
    // Messages still name the file of the program that runs the text.
    entry.name = engine.currentEntry().name;
    if (entry.name.isEmpty()) entry.name = QFileInfo(engine.launch.MainFileName).fileName();

    // The entry goes and the position comes back however the text ends,
    // also when a runaway recursion abandons it.
    struct Restore {
        Engine& engine;
        int index;
        qint32 program = engine.flow.CurrentProgram;
        qint32 line = engine.flow.CurrentLine;
        ~Restore()
        {
            if (size_t(index) + 1 == engine.programs.entries.size()) engine.programs.entries.pop_back();
            if (!engine.flow.StopFlag) {
                engine.flow.CurrentProgram = program;
                engine.flow.CurrentLine = line;
            }
        }
    } restore{engine, int(engine.programs.entries.size())};
    engine.programs.entries.push_back(entry);
    engine.flow.CurrentProgram = restore.index;
    engine.RunStatements(engine.programs.entries.back().statements);
}

}  // namespace

void registerProcedureCommands(HandlerBindings& bindings)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"宣言", &declare},
        {u"日本語処理", &runText},
    };
    bindings.add(Commands);
}

}  // namespace qoz::interpreter
