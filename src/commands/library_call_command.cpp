#include "commands/library_call_command.h"

#include "commands/library_lookup.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/native_call.h"
#include "interpreter/protection.h"
#include "interpreter/value_resolver.h"
#include "language/particles.h"
#include "language/text_helpers.h"
#include "platform/message_box_style.h"

#include <dlfcn.h>

namespace qoz::commands {

using runtime::Message;

using namespace interpreter;

namespace {

// libcのabsで、Aを呼び出せ — the arguments are variable names; the
// function's result goes to the result register. A native function can do
// anything a program started by 起動 can (libc's system runs a shell), so
// the call is a system action under the protection setting; a library
// function declared with 宣言 is called through here and asks the same.
void callLibrary(language::StatementRecord& record, interpreter::HandlerContext& context)
{
    if (!ProtectionGate(context, ProtectionCategories::System, record)) return;
    QString where = QStringLiteral("で");
    language::QueryParticles(record, {&where});
    const qsizetype no = where.indexOf(u'の');
    const QString library = language::trimSpaces(no < 0 ? QStringView(where) : QStringView(where).left(no));
    const QString function = no < 0 ? QString() : language::trimSpaces(QStringView(where).mid(no + 1));

    // A path is read against the program's working folder; a bare name is
    // searched for by the loader.
    const QString located = library.contains(u'/') ? context.absolutePath(library) : library;
    void* handle = library.isEmpty() ? nullptr : openLibrary(located);
    if (!handle) {
        ReportError(context, Message::LibraryNotFound, platform::IconError, library);
        return;
    }
    void* address = function.isEmpty() ? nullptr : dlsym(handle, function.toUtf8().constData());
    if (!address) {
        dlclose(handle);
        ReportError(context, Message::LibraryFunctionNotFound, platform::IconError, function);
        return;
    }
    const qint32 result = interpreter::CallNativeFunction(context, address, record.object);
    context.result() = QString::number(result);
    dlclose(handle);
}

}  // namespace

void registerLibraryCallCommand(HandlerBindings& bindings)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"呼び出せ", &callLibrary},
    };
    bindings.add(Commands);
}

}  // namespace qoz::commands
