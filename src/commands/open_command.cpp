#include "commands/file_commands.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/protection.h"
#include "interpreter/value_resolver.h"
#include "language/particles.h"
#include "platform/file_operations.h"
#include "platform/message_box_style.h"

#include <QFileInfo>
#include <QUrl>

namespace qoz::commands {

using namespace interpreter;
using runtime::Message;

namespace {

// Web and mail addresses go to the desktop's browser or mail program as
// they are; every other text names a file.
bool isWebAddress(const QString& text)
{
    static const QStringList Schemes = {
        QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"), QStringLiteral("mailto")};
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && Schemes.contains(url.scheme(), Qt::CaseInsensitive);
}

// 「file」を開く [「verb」で]: the document goes to the desktop's program for
// it. Programs and desktop entries are refused, since opening them would
// run them: 起動 is the command that runs programs.
void open(language::StatementRecord& record, HandlerContext& context)
{
    if (!ProtectionGate(context, ProtectionCategories::Files, record)) return;
    QString verb = QStringLiteral("で");
    language::QueryParticles(record, {&verb});
    verb = verb.isEmpty() ? QString() : ResolveValue(context, verb);
    const QString name = ResolveValue(context, record.object);
    DesktopAccess* desktop = context.extensions().desktop();
    if (isWebAddress(name)) {
        if (!desktop || !desktop->openDocument(name, verb))
            ReportError(context, Message::CannotOpen, platform::IconError, name);
        return;
    }
    QString path = context.absolutePath(name);
    if (QUrl url(name); url.isLocalFile()) path = url.toLocalFile();
    if (name.isEmpty() || !QFileInfo::exists(path)) {
        ReportError(context, Message::NotFound, platform::IconError, name);
        return;
    }
    if (platform::IsRunnableFile(path)) {
        ReportError(context, Message::OpenRefusesProgram, platform::IconError, name);
        return;
    }
    if (!desktop || !desktop->openDocument(path, verb))
        ReportError(context, Message::CannotOpen, platform::IconError, name);
}

}  // namespace

void registerOpenCommand(HandlerBindings& bindings)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"開け", &open},
    };
    bindings.add(Commands);
}

}  // namespace qoz::commands
