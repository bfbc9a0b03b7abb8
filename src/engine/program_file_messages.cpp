/*
 * Turns the outcome of reading a program file into an error message for the user. The message is
 * chosen by the read result and always names the file; a successful read reports nothing.
 */
#include "engine/program_file_messages.h"

#include "interpreter/engine.h"
#include "interpreter/message_reporting.h"
#include "platform/message_box_style.h"

namespace qoz::engine {

using container::ProgramFileRead;
using runtime::Message;

void reportProgramFileProblem(interpreter::Engine& engine, ProgramFileRead read, const QString& fileName)
{
    switch (read) {
    case ProgramFileRead::Read:
        return;
    case ProgramFileRead::NotFound:
        interpreter::ReportError(engine, Message::NotFound, platform::IconError, fileName);
        return;
    case ProgramFileRead::Unreadable:
        interpreter::ReportError(engine, Message::ProgramFileUnreadable, platform::IconError, fileName);
        return;
    case ProgramFileRead::TooLarge: {
        const Message message = Message::ProgramFileTooLarge;
        // Shifting by 20 gives the limit in whole megabytes, rounded down: a limit of 16777216
        // bytes gives "16MB".
        const QString limit = QStringLiteral("%1MB").arg(container::MaxProgramFileSize >> 20);
        // The table's text carries a %2 placeholder, which is filled with the limit here, so
        // ReportMessage receives finished text together with the table's own message number.
        interpreter::ReportMessage(engine,
                                   QString(engine.messages().text(message)).replace(QStringLiteral("%2"), limit),
                                   runtime::ErrorMessageTable::number(message),
                                   platform::IconError,
                                   fileName);
        return;
    }
    }
}

}  // namespace qoz::engine
