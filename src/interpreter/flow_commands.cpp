#include "interpreter/control_structures.h"

#include "engine/engine.h"
#include "engine/packed_program.h"
#include "engine/protection.h"
#include "interpreter/block_walking.h"
#include "interpreter/messages.h"
#include "language/particles.h"
#include "language/value_parser.h"
#include "language/value_resolver.h"
#include "platform/message_box_style.h"

namespace qoz::interpreter {

using engine::Engine;
using engine::HandlerContext;
using language::StatementKind;
using language::StatementList;
using language::StatementRecord;

namespace {

// Where a 飛べ statement's label stands in the statements it searched;
// statements never change once prepared.
struct JumpTarget : language::StatementCache {
    std::weak_ptr<StatementList> statements;
    int index = -1;
};

void jump(StatementRecord& record, HandlerContext& context)
{
    Engine& engine = *context.engine;
    const std::shared_ptr<StatementList> statements = engine.currentEntry().statements;
    auto target = std::dynamic_pointer_cast<JumpTarget>(record.cache);
    if (!target || target->statements.lock() != statements) {
        target = std::make_shared<JumpTarget>();
        target->statements = statements;
        QString label = record.target;
        if (!label.isEmpty() && !label.endsWith(u'：')) label += u'：';
        if (!label.isEmpty()) {
            for (size_t i = 0; i < statements->size(); ++i) {
                if ((*statements)[i].kind == StatementKind::Label && (*statements)[i].text == label) {
                    target->index = int(i);
                    break;
                }
            }
        }
        record.cache = target;
    }
    if (target->index >= 0) {
        engine.CurrentLine = target->index;
        engine.JumpFlag = true;
        return;
    }
    QString label = record.target;
    if (!label.isEmpty() && !label.endsWith(u'：')) label += u'：';
    ReportError(engine, 29, platform::IconWarning, label);
}

// What a 抜ける statement's text decides.
struct LeaveCache : language::StatementCache {
    QString what;
    std::shared_ptr<const language::ParsedValue> result;  // the "で" value, or none
};

void leave(StatementRecord& record, HandlerContext& context)
{
    Engine& engine = *context.engine;
    auto* cache = dynamic_cast<LeaveCache*>(record.cache.get());
    if (!cache) {
        QString from = QStringLiteral("から");
        QString with = QStringLiteral("で");
        language::QueryParticles(record, {&from, &with});
        auto made = std::make_shared<LeaveCache>();
        made->what = from.isEmpty() ? record.object : from;
        if (!with.isEmpty()) made->result = engine.valueCache.get(with);
        cache = made.get();
        record.cache = std::move(made);
    }
    // Keep the parsed value alive: the run of a user function may replace
    // this record's cache.
    const std::shared_ptr<const language::ParsedValue> result = cache->result;
    const QString what = cache->what;
    // The result is worked out before any flag is set: it may call the
    // program's own functions.
    if (result) engine.ResultRegister = language::ResolveParsed(context, *result);
    if (what == u"もし")
        engine.ExitIfFlag = true;
    else if (what == u"繰り返し")
        engine.ExitLoopFlag = true;
    else
        engine.ExitProcedureFlag = true;
}

void finish(StatementRecord& record, HandlerContext& context)
{
    Engine& engine = *context.engine;
    if (record.object.isEmpty()) {
        engine.StopFlag = true;
        return;
    }
    // Ending the whole session is protected; files a packed program
    // extracted are removed before it goes. Any other object does nothing.
    if (record.object != u"ウィンドウズ") return;
    if (!engine::ProtectionGate(context, engine::ProtectionCategories::System, record)) return;
    engine::RemoveExtractedFiles(engine);
    if (engine.session) engine.session->shutDown();
}

}  // namespace

void registerFlowCommands(HandlerBindings& bindings)
{
    bindings.command(QStringLiteral("飛べ"), &jump);
    bindings.command(QStringLiteral("抜ける"), &leave);
    bindings.command(QStringLiteral("終了"), &finish);
}

}  // namespace qoz::interpreter
