#include "commands/encoding_commands.h"

#include "interpreter/handler.h"
#include "interpreter/protection.h"
#include "interpreter/value_resolver.h"
#include "text/program_files.h"
#include "text/text_codecs.h"

namespace qoz::commands {

using namespace interpreter;

namespace {

// 「Base64 text」を「file」に復元: the file is replaced by the decoded bytes.
// Faults are silent: the program can look at the file.
void restore(language::StatementRecord& record, HandlerContext& context)
{
    if (!ProtectionGate(context, ProtectionCategories::Files, record)) return;
    const QString text = ResolveValue(context, record.object);
    const QString path = ResolveValue(context, record.target);
    if (path.isEmpty()) return;
    const QByteArray bytes = text::decodeBase64(text, [&context] { context.processEvents(); });
    text::writeWholeFile(context.absolutePath(path), bytes);
}

}  // namespace

void registerEncodingCommands(HandlerBindings& bindings)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"復元", &restore},
    };
    bindings.add(Commands);
}

}  // namespace qoz::commands
