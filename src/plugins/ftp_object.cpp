// ＦＴＰ: the server (ホスト, ポート), the account (ユーザー, and a パスワード
// that is kept only in this object's memory and never read back), and the
// two commands the run time hands over: ダウンロード of an ftp:// address or
// of a path on the server, into the file 保存先 names (the に file of
// 「ftp://…」を「file」にダウンロード; it holds for one download), else
// into ローカルフォルダ (the program's folder when none is set) under the
// remote file's name, and アップロード of a local file into リモートフォルダ
// on the server.

#include "plugins/built_in_extension.h"
#include "plugins/extension_objects.h"

#include "interpreter/message_reporting.h"
#include "interpreter/program_loading.h"
#include "language/number_text.h"
#include "platform/ftp_transfer.h"
#include "platform/http_transfer.h"
#include "platform/message_box_style.h"
#include "text/program_files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <utility>

namespace qoz::plugins {

namespace {

using interpreter::HandlerContext;
using interpreter::ReportError;
using runtime::Message;

class FtpObject : public BuiltInExtension<FtpObject> {
public:
    explicit FtpObject(PluginHost& host);
    ~FtpObject() override { password.fill(u'\0'); }
    FtpObject(const FtpObject&) = delete;
    FtpObject& operator=(const FtpObject&) = delete;

    QString server;  // ホスト
    int port = 0;    // 0: the protocol's own (21)
    QString user;
    QString password;
    QString remoteFolder;
    QString localFolder;
    QString saveAs;  // 保存先: the next download's file

    // The address of a file on the server: an ftp:// or ftps:// address as
    // written, or a path read against リモートフォルダ on ホスト. Invalid
    // when neither names a server.
    QUrl addressOf(const QString& written) const
    {
        const platform::WebAddress address = platform::parseWebAddress(written);
        if (address.kind == platform::WebAddress::Ftp) return address.url;
        if (server.trimmed().isEmpty()) return QUrl();
        QUrl url;
        url.setScheme(QStringLiteral("ftp"));
        url.setHost(server.trimmed());
        if (port > 0) url.setPort(port);
        QString path = written.trimmed();
        path.replace(u'\\', u'/');
        if (!path.startsWith(u'/')) path = joined(remoteFolder, path);
        url.setPath(QStringLiteral("/") + stripSlashes(path));
        return url;
    }

    // The account goes only to the server it belongs to: an address that
    // names another host gets its own account, or none (anonymous).
    platform::FtpRequest requestFor(const QUrl& url) const
    {
        platform::FtpRequest request;
        request.url = url;
        if (url.userName().isEmpty() && url.host().compare(server.trimmed(), Qt::CaseInsensitive) == 0) {
            request.user = user;
            request.password = password;
        }
        return request;
    }

    static QString stripSlashes(const QString& path)
    {
        qsizetype from = 0;
        while (from < path.size() && path[from] == u'/') ++from;
        return path.mid(from);
    }
    static QString joined(const QString& folder, const QString& name)
    {
        QString base = folder.trimmed();
        base.replace(u'\\', u'/');
        if (base.isEmpty()) return name;
        return base.endsWith(u'/') ? base + name : base + u'/' + name;
    }
};

// An address as messages show it: never with an account in it.
QString shown(const QUrl& url)
{
    return url.toString(QUrl::RemoveUserInfo);
}

void reportConnection(HandlerContext& context)
{
    ReportError(context, Message::FtpConnectFailed, platform::IconError);
}

// The remote file arrives in a file beside the target that replaces it
// only when all of it is there: a failed transfer leaves an old file as it
// was.
void download(FtpObject& ftp, HandlerContext& context, const QString& written)
{
    const QString saveAs = std::exchange(ftp.saveAs, QString());  // for this download only
    const QUrl url = ftp.addressOf(written);
    if (!url.isValid() || url.host().isEmpty()) {
        reportConnection(context);
        return;
    }
    const QString name = QFileInfo(url.path()).fileName();
    if (name.isEmpty()) {
        ReportError(context, Message::DownloadFailed, platform::IconError, shown(url));
        return;
    }
    const QString target = context.absolutePath(saveAs.isEmpty() ? FtpObject::joined(ftp.localFolder, name) : saveAs);
    if (text::isSpecialFile(target)) {
        ReportError(context, Message::FileNotRegular, platform::IconError, target);
        return;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        ReportError(context,
                    Message::CannotSaveFile,
                    platform::IconError,
                    target + QStringLiteral("\r\n") + file.errorString());
        return;
    }
    const platform::FtpResult result = platform::ftpDownload(ftp.requestFor(url), file);
    if (result.outcome == platform::FtpResult::NotConnected) {
        reportConnection(context);
        return;
    }
    if (result.outcome != platform::FtpResult::Done) {
        ReportError(context,
                    Message::DownloadFailed,
                    platform::IconError,
                    shown(url) + QStringLiteral("\r\n") + result.description);
        return;
    }
    if (!file.commit())
        ReportError(context,
                    Message::CannotSaveFile,
                    platform::IconError,
                    target + QStringLiteral("\r\n") + file.errorString());
}

// The local file goes into リモートフォルダ under its own name.
void upload(FtpObject& ftp, HandlerContext& context, const QString& written)
{
    const QString local = written.trimmed();
    QByteArray bytes;
    const text::FileReading read = text::readWholeFile(context.absolutePath(local), bytes);
    if (read != text::FileReading::Read) {
        interpreter::ReportFileReadingProblem(context, read, local, Message::NotFound, Message::CannotOpen);
        return;
    }
    const QUrl url = ftp.addressOf(QFileInfo(text::localPathOf(local)).fileName());
    if (!url.isValid() || url.host().isEmpty()) {
        reportConnection(context);
        return;
    }
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    const platform::FtpResult result = platform::ftpUpload(ftp.requestFor(url), source, bytes.size());
    if (result.outcome == platform::FtpResult::NotConnected)
        reportConnection(context);
    else if (result.outcome != platform::FtpResult::Done)
        ReportError(context, Message::FtpUploadFailed, platform::IconError);
}

QString readHost(FtpObject& ftp, HandlerContext&, const QString&)
{
    return ftp.server;
}
void writeHost(FtpObject& ftp, HandlerContext&, const QString& value)
{
    ftp.server = value.trimmed();
}

QString readPort(FtpObject& ftp, HandlerContext&, const QString&)
{
    return QString::number(ftp.port > 0 ? ftp.port : 21);
}
void writePort(FtpObject& ftp, HandlerContext& context, const QString& value)
{
    const double port = language::TextToNumber(value.trimmed());
    if (port < 0 || port > 65535 || port != std::floor(port)) {
        ReportError(context, Message::NumberOutOfRange, platform::IconWarning);
        return;
    }
    ftp.port = int(port);
}

QString readUser(FtpObject& ftp, HandlerContext&, const QString&)
{
    return ftp.user;
}
void writeUser(FtpObject& ftp, HandlerContext&, const QString& value)
{
    ftp.user = value;
}

// Only written: no program, message or log reads it back.
void writePassword(FtpObject& ftp, HandlerContext&, const QString& value)
{
    ftp.password.fill(u'\0');
    ftp.password = value;
}

QString readRemoteFolder(FtpObject& ftp, HandlerContext&, const QString&)
{
    return ftp.remoteFolder;
}
void writeRemoteFolder(FtpObject& ftp, HandlerContext&, const QString& value)
{
    ftp.remoteFolder = value.trimmed();
}

QString readLocalFolder(FtpObject& ftp, HandlerContext&, const QString&)
{
    return ftp.localFolder;
}
void writeLocalFolder(FtpObject& ftp, HandlerContext&, const QString& value)
{
    ftp.localFolder = value.trimmed();
}

QString readSaveAs(FtpObject& ftp, HandlerContext&, const QString&)
{
    return ftp.saveAs;
}
void writeSaveAs(FtpObject& ftp, HandlerContext&, const QString& value)
{
    ftp.saveAs = value.trimmed();
}

constexpr interpreter::PropertyRow<FtpObject> Rows[] = {
    {u"ホスト", &readHost, &writeHost},
    {u"ポート", &readPort, &writePort},
    {u"ユーザー", &readUser, &writeUser},
    {u"パスワード", nullptr, &writePassword},
    {u"リモートフォルダ", &readRemoteFolder, &writeRemoteFolder},
    {u"ローカルフォルダ", &readLocalFolder, &writeLocalFolder},
    {u"保存先", &readSaveAs, &writeSaveAs},
};

constexpr ExtensionVerb<FtpObject> Verbs[] = {
    {u"ダウンロード", &download},
    {u"アップロード", &upload},
};

FtpObject::FtpObject(PluginHost& host) : BuiltInExtension(host, Rows, Verbs) {}

}  // namespace

std::unique_ptr<interpreter::PluginObject> MakeFtpObject(PluginHost& host)
{
    return std::make_unique<FtpObject>(host);
}

}  // namespace qoz::plugins
