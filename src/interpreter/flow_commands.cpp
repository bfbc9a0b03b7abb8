#include "interpreter/control_structures.h"

#include "interpreter/block_walking.h"
#include "interpreter/engine.h"
#include "interpreter/extracted_files.h"
#include "interpreter/message_reporting.h"
#include "interpreter/protection.h"
#include "interpreter/value_resolver.h"
#include "language/particles.h"
#include "language/value_parser.h"
#include "platform/message_box_style.h"

namespace qoz::interpreter {

using runtime::Message;

using language::StatementKind;
using language::StatementList;
using language::StatementRecord;

namespace {

// Where a 飛べ statement's label stands in the statements it searched;
// statements never change once prepared.
struct JumpTarget {
    std::weak_ptr<StatementList> statements;
    int index = -1;
};

JumpTarget findLabel(const StatementRecord& record, const std::shared_ptr<StatementList>& statements)
{
    JumpTarget target;
    target.statements = statements;
    QString label = record.target;
    if (!label.isEmpty() && !label.endsWith(u'：')) label += u'：';
    if (label.isEmpty()) return target;
    for (size_t i = 0; i < statements->size(); ++i) {
        if ((*statements)[i].kind == StatementKind::Label && (*statements)[i].text == label) {
            target.index = int(i);
            break;
        }
    }
    return target;
}

void jump(StatementRecord& record, HandlerContext& context)
{
    Engine& engine = EngineOf(context);
    const std::shared_ptr<StatementList> statements = engine.currentEntry().statements;
    std::shared_ptr<const JumpTarget> target = record.memo.share<JumpTarget>();
    if (!target || target->statements.lock() != statements) {
        target = std::make_shared<const JumpTarget>(findLabel(record, statements));
        record.memo.put(target);
    }
    if (target->index >= 0) {
        engine.flow.CurrentLine = target->index;
        engine.flow.JumpFlag = true;
        return;
    }
    QString label = record.target;
    if (!label.isEmpty() && !label.endsWith(u'：')) label += u'：';
    ReportError(engine, Message::LabelNotFound, platform::IconWarning, label);
}

// What a 抜ける statement's text decides: what it leaves and its result.
struct LeaveShape {
    enum class Leaves { If, Loop, Procedure };
    Leaves leaves = Leaves::Procedure;
    std::shared_ptr<const language::ParsedValue> result;  // the "で" value, or none
};

LeaveShape leaveShapeOf(StatementRecord& record, Engine& engine)
{
    QString from = QStringLiteral("から");
    QString with = QStringLiteral("で");
    language::QueryParticles(record, {&from, &with});
    LeaveShape shape;
    const QString what = from.isEmpty() ? record.object : from;
    if (what == u"もし")
        shape.leaves = LeaveShape::Leaves::If;
    else if (what == u"繰り返し")
        shape.leaves = LeaveShape::Leaves::Loop;
    if (!with.isEmpty()) shape.result = engine.parsedValue(with);
    return shape;
}

void leave(StatementRecord& record, HandlerContext& context)
{
    Engine& engine = EngineOf(context);
    const LeaveShape& cache = record.memo.obtain<LeaveShape>([&] { return leaveShapeOf(record, engine); });
    // Keep the parsed value alive while the program's own functions run.
    const std::shared_ptr<const language::ParsedValue> result = cache.result;
    const LeaveShape::Leaves leaves = cache.leaves;
    // The result is worked out before any flag is set: it may call the
    // program's own functions.
    if (result) SetResultValue(context, *result);
    switch (leaves) {
    case LeaveShape::Leaves::If:
        engine.flow.ExitIfFlag = true;
        break;
    case LeaveShape::Leaves::Loop:
        engine.flow.ExitLoopFlag = true;
        break;
    case LeaveShape::Leaves::Procedure:
        engine.flow.ExitProcedureFlag = true;
        break;
    }
}

void finish(StatementRecord& record, HandlerContext& context)
{
    Engine& engine = EngineOf(context);
    if (record.object.isEmpty()) {
        engine.flow.StopFlag = true;
        return;
    }
    // Ending the whole session is protected; files a packed program
    // extracted are removed before it goes. Any other object does nothing.
    if (record.object != u"ウィンドウズ") return;
    if (!ProtectionGate(context, ProtectionCategories::System, record)) return;
    RemoveExtractedFiles(engine);
    if (SessionControl* session = engine.extensions().session()) session->endSession(SessionEnd::PowerOff);
}

}  // namespace

void registerFlowCommands(HandlerBindings& bindings)
{
    static constexpr CommandRow Commands[] = {
        {u"飛べ", &jump},
        {u"抜ける", &leave},
        {u"終了", &finish},
    };
    bindings.add(Commands);
}

}  // namespace qoz::interpreter
