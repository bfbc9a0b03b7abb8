// The shortcut form of 作れ: a desktop entry, the launcher this desktop
// reads where another system would read a shell link.

#include "commands/file_command_forms.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/protection.h"
#include "interpreter/value_resolver.h"
#include "language/particles.h"
#include "platform/desktop_entries.h"
#include "platform/file_operations.h"
#include "platform/message_box_style.h"

namespace qoz::commands {

using namespace interpreter;
using runtime::Message;

namespace {

const QString EntrySuffix = QStringLiteral(".desktop");

// A link named for a shell link (".lnk") or named without a suffix becomes
// a desktop entry, which a desktop only reads under ".desktop".
QString entryName(QString name)
{
    if (name.endsWith(u".lnk", Qt::CaseInsensitive))
        name.chop(4);
    else if (name.endsWith(EntrySuffix, Qt::CaseInsensitive))
        name.chop(EntrySuffix.size());
    return name + EntrySuffix;
}

}  // namespace

void MakeShortcut(language::StatementRecord& record, HandlerContext& context)
{
    if (!ProtectionGate(context, ProtectionCategories::Files, record)) return;
    QString of = QStringLiteral("の");
    QString with = QStringLiteral("で");
    language::QueryParticles(record, {&of, &with});
    const QString name = ResolveValue(context, record.object.mid(7).trimmed());
    const QString target = ResolveValue(context, of);
    const QString arguments = ResolveValue(context, with);
    // A target in the working folder is that file; any other name is left
    // for the desktop to find on its search path.
    const QString targetPath = context.absolutePath(target);
    const bool made = !name.isEmpty() && !target.isEmpty()
                      && platform::WriteShortcut(context.absolutePath(entryName(name)),
                                                 platform::EntryExists(targetPath) ? targetPath : target,
                                                 arguments);
    if (!made) ReportError(context, Message::ShortcutFailed, platform::IconError);
}

}  // namespace qoz::commands
