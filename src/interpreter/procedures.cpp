#include "interpreter/procedures.h"

#include "engine/engine.h"

namespace qoz::interpreter {

using language::StatementKind;

bool CallOriginal(engine::HandlerContext& context, const QString& name, const QString& arguments,
                  ProcedureCallMode mode)
{
    Q_UNUSED(arguments);
    Q_UNUSED(mode);
    engine::Engine& engine = *context.engine;
    QString key = name;
    if (key.startsWith(u'!')) key.remove(0, 1);
    const xxCmdData* procedure = engine.ProcedureTable.find(key);
    if (!procedure) return false;
    // Parameters, local variables and results are bound by the procedure
    // subsystem; a call runs the body.
    RunProcedure(context, procedure->Num, procedure->FuncPnt);
    return true;
}

void RunProcedure(engine::HandlerContext& context, int program, int first)
{
    engine::Engine& engine = *context.engine;
    if (program < 0 || size_t(program) >= engine.programTable.size()) return;
    const auto statements = engine.programTable[size_t(program)].statements;
    const int last = int(statements->size()) - 1;

    const qint32 savedProgram = engine.CurrentProgram;
    const qint32 savedLine = engine.CurrentLine;
    const qint16 savedErrorMode = engine.errorState.ErrorMode;
    engine.CurrentProgram = program;

    // The body ends at its end line, at the next procedure header, or at the
    // last statement of its program.
    for (int i = first; i <= last; ++i) {
        language::StatementRecord& record = (*statements)[size_t(i)];
        if (record.kind == StatementKind::ProcedureEnd || record.kind == StatementKind::ProcedureHeader) break;
        engine.CurrentLine = i;
        engine.ExecuteStatement(record);
        i = engine.CurrentLine;
        if (engine.StopFlag || engine.ExitProcedureFlag) break;
    }
    engine.ExitProcedureFlag = false;

    engine.CurrentProgram = savedProgram;
    engine.CurrentLine = savedLine;
    engine.errorState.ErrorMode = savedErrorMode;
}

}  // namespace qoz::interpreter
