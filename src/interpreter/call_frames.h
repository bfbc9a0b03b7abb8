#pragma once

#include <QString>

#include <vector>

namespace qoz::interpreter {

class Engine;

// One procedure body running: kept on the native stack by the call itself
// and linked to the body that called it, so keeping the stack costs a few
// stores a call. The caller's position is where the run goes back to.
struct CallFrameLink {
    const CallFrameLink* caller = nullptr;
    int program = 0;        // the program entry of the body
    int first = 0;          // the body's first statement (its header is the one before)
    int callerProgram = 0;  // where the call was made
    int callerLine = 0;
};

// A frame as a debugger shows it: the procedure (empty for the program's
// top level), the program file and the line (1-based) the frame is at.
struct CallFrame {
    QString procedure;
    QString file;
    int program = 0;
    int line = 0;
};

// The frames of the run from the innermost out, ending with the top level.
std::vector<CallFrame> CallFrames(const Engine& engine);

// How many procedure bodies are running (0 at the top level).
int CallDepth(const Engine& engine);

// The file a program entry's lines come from, in full; empty for a text run
// as a program.
QString ProgramFileOf(const Engine& engine, int program);

}  // namespace qoz::interpreter
