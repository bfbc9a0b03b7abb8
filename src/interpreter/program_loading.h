#pragma once

#include "container/program_file.h"
#include "text/program_files.h"
#include "runtime/messages.h"

#include <QString>

// Reading program files for a run, for 実行 and for 参照: plain program
// files and scrambled ones (".qzx"), and other files a program reads whole,
// with the messages that say why one was not read.
namespace qoz::interpreter {

class Engine;
class HandlerContext;

// Reports why a program file was not read: not found, unreadable or too
// large (message 201). Nothing is reported for a file that was read.
void reportProgramFileProblem(Engine& engine, container::ProgramFileRead read, const QString& fileName);

// Reports why a file a program named was not read whole: `notFound` for a
// missing file, `unreadable` for one that cannot be opened, message 210 for
// a named pipe, a device or a file over the limit. Nothing for a file that
// was read.
void ReportFileReadingProblem(Engine& engine, text::FileReading read, const QString& fileName,
                              runtime::Message notFound, runtime::Message unreadable);
void ReportFileReadingProblem(HandlerContext& context, text::FileReading read, const QString& fileName,
                              runtime::Message notFound, runtime::Message unreadable);

// The text of a scrambled program file; "" (reported) when it cannot be
// read. A file this process extracted from its packed program is consumed by
// reading it.
QString ReadScrambledProgram(Engine& engine, const QString& path);

// The text of a program file, scrambled when its name ends in ".qzx"; false
// (reported) when it cannot be read.
bool ReadProgramText(Engine& engine, const QString& path, QString& text);

}  // namespace qoz::interpreter
