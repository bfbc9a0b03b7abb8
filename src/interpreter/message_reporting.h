#pragma once

#include "runtime/messages.h"

#include <QString>

namespace qoz::language {
class Pattern;
}

namespace qoz::interpreter {
class Engine;
class HandlerContext;
struct HandlerFailure;
}

// Every problem a program meets is reported here, as a numbered message
// with the program's name, the line and the number appended.
namespace qoz::interpreter {

// Formats and shows a message; returns the button chosen, or 0 when nothing
// was shown. `line` -1 means the running statement; another line is named
// with `fileName` when one is given.
int ShowMessage(Engine& engine, const QString& text, int buttons, const QString& replacement, const QString& word,
                int line, const QString& fileName = QString());
// A message of the catalogue, shown with its number.
int ReportError(Engine& engine, runtime::Message message, int buttons, const QString& replacement = QString(),
                const QString& word = QString(), int line = -1);
// The first message stored under a number (for a host that reports by
// number; an unknown number shows only the position).
int ReportError(Engine& engine, int number, int buttons, const QString& replacement = QString(),
                const QString& word = QString(), int line = -1);
// The same from a handler.
int ReportError(HandlerContext& context, runtime::Message message, int buttons, const QString& replacement = QString(),
                const QString& word = QString(), int line = -1);
int ReportError(HandlerContext& context, int number, int buttons, const QString& replacement = QString(),
                const QString& word = QString(), int line = -1);
// A message about a line of a file that is not running yet (a program being
// prepared); the position names the file when `fileName` is not empty.
int ReportErrorInFile(Engine& engine, runtime::Message message, int buttons, const QString& replacement,
                      const QString& fileName, int line);
// A text of the caller's own under a number (a host's message).
int ReportMessage(Engine& engine, const QString& text, int number, int buttons, const QString& replacement = QString(),
                  const QString& word = QString(), int line = -1);

// The reported line, or the running line when none has been reported.
qint32 GetErrLine(const Engine& engine);

// Message 38 with the error number of a pattern that does not compile.
void reportInvalidPattern(Engine& engine, const language::Pattern& pattern);
void reportInvalidPattern(HandlerContext& context, const language::Pattern& pattern);

// What a statement abandoned by a failure tells the user: the overflow
// message for a number that did not fit; nothing for any other failure,
// which has reported itself or is silent by design.
void ReportHandlerFailure(Engine& engine, const HandlerFailure& failure);

// The error setting: 表示, 続ける, 無視 or a handler procedure's name.
void ApplyErrorSetting(Engine& engine, const QString& value);
void ApplyErrorSetting(HandlerContext& context, const QString& value);

}  // namespace qoz::interpreter
