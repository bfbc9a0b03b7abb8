#include "interpreter/call_frames.h"

#include "interpreter/engine.h"

namespace qoz::interpreter {

namespace {

// The name a body was registered under; a body whose procedure has been
// replaced since still shows its header.
QString procedureAt(const Engine& engine, int program, int first)
{
    for (const auto& entry : engine.programs.procedures.entries())
        if (entry->Num == program && entry->FuncPnt == first) return entry->Name;
    const language::ProgramTable& entries = engine.programs.entries;
    if (program >= 0 && size_t(program) < entries.size()) {
        const language::StatementList& statements = *entries[size_t(program)].statements;
        if (first >= 1 && size_t(first - 1) < statements.size()) return statements[size_t(first - 1)].text;
    }
    return QString();
}

}  // namespace

QString ProgramFileOf(const Engine& engine, int program)
{
    const language::ProgramTable& entries = engine.programs.entries;
    if (program >= 0 && size_t(program) < entries.size() && !entries[size_t(program)].path.isEmpty())
        return entries[size_t(program)].path;
    // A main program a host prepared has no file of its own but the run's.
    return program == 0 ? engine.launch.MainFileName : QString();
}

std::vector<CallFrame> CallFrames(const Engine& engine)
{
    std::vector<CallFrame> frames;
    int program = engine.flow.CurrentProgram;
    int line = engine.flow.CurrentLine;
    for (const CallFrameLink* link = engine.flow.frames; link; link = link->caller) {
        frames.push_back(
            {procedureAt(engine, link->program, link->first), ProgramFileOf(engine, program), program, line + 1});
        program = link->callerProgram;
        line = link->callerLine;
    }
    frames.push_back({QString(), ProgramFileOf(engine, program), program, line + 1});
    return frames;
}

int CallDepth(const Engine& engine)
{
    // Counted when asked (only while debugging), so a call pays nothing for it.
    int depth = 0;
    for (const CallFrameLink* link = engine.flow.frames; link; link = link->caller) ++depth;
    return depth;
}

}  // namespace qoz::interpreter
