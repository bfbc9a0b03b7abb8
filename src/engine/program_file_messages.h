#pragma once

#include "container/program_file.h"

#include <QString>

namespace qoz::interpreter {
class Engine;
}

namespace qoz::engine {

// Reports why a program file was not read: not found, unreadable or too
// large (message 201). Nothing is reported for a file that was read.
void reportProgramFileProblem(interpreter::Engine& engine, container::ProgramFileRead read, const QString& fileName);

}  // namespace qoz::engine
