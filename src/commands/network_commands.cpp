#include "commands/network_commands.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/protection.h"
#include "interpreter/value_resolver.h"
#include "interpreter/web_transfer.h"
#include "language/particles.h"
#include "platform/http_transfer.h"
#include "platform/message_box_style.h"

#include <QSaveFile>

namespace qoz::commands {

using namespace interpreter;
using runtime::Message;

namespace {

// FTP belongs to the extension object of that name: it gets the sentence's
// verb and its を argument as written. A download's に file is told it first
// as the file to save into (保存先); an object that does not take that
// saves as it would.
void handToFtp(language::StatementRecord& record, HandlerContext& context, const QString& saveAs = QString())
{
    PluginObject* ftp = context.extensions().findPluginObject(context, QStringLiteral("FTP"), false);
    if (!ftp) {
        ReportError(context, Message::FtpObjectMissing, platform::IconError, record.text);
        return;
    }
    if (!saveAs.isEmpty()) ftp->SetData(QStringLiteral("保存先"), saveAs, 0, record.target);
    ftp->RunCmd(record.verb, record.object);
}

// 「address」を「file」にダウンロード. The reply goes to a file beside the
// target that replaces it only when all of it has arrived: a transfer that
// fails or is stopped leaves the old file as it was.
void download(language::StatementRecord& record, HandlerContext& context)
{
    if (!ProtectionGate(context, ProtectionCategories::Files, record)) return;
    // A で argument is cut off so that it is not read as part of the file.
    QString with = QStringLiteral("で");
    language::QueryParticles(record, {&with});
    const QString address = ResolveValue(context, record.object);
    if (platform::parseWebAddress(address).kind == platform::WebAddress::Ftp) {
        handToFtp(
            record, context, record.target.trimmed().isEmpty() ? QString() : ResolveValue(context, record.target));
        return;
    }
    if (!WebAddressAccepted(context, address)) return;

    const QString path = ResolveValue(context, record.target);
    QSaveFile file(context.absolutePath(path));
    if (!file.open(QIODevice::WriteOnly)) {
        ReportError(
            context, Message::CannotSaveFile, platform::IconError, path + QStringLiteral("\r\n") + file.errorString());
        return;
    }
    // An empty reply is an empty file, as the server sent it.
    if (!WebTransfer(context, address, nullptr, file)) return;
    if (!file.commit())
        ReportError(
            context, Message::CannotSaveFile, platform::IconError, path + QStringLiteral("\r\n") + file.errorString());
}

void upload(language::StatementRecord& record, HandlerContext& context)
{
    handToFtp(record, context);
}

}  // namespace

void registerNetworkCommands(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"ダウンロード", &download},
        {u"アップロード", &upload},
    };
    bindings.add(Commands);
}

}  // namespace qoz::commands
