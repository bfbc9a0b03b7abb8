// ファイル情報: one file or folder a program names by its ファイル名 (a
// relative name is read against the program's working folder), looked at
// afresh on every read.

#include "plugins/built_in_extension.h"
#include "plugins/extension_objects.h"

#include "language/date_parsing.h"
#include "language/number_text.h"
#include "platform/file_operations.h"

#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace qoz::plugins {

namespace {

using interpreter::HandlerContext;

// The local clock's reading to the second, as the language's other file
// functions give times: date values carry no time zone.
QString timeText(const QDateTime& when)
{
    if (!when.isValid()) return QString();
    const QDateTime local = when.toLocalTime();
    const QTime time = local.time();
    return language::DateTimeText(QDateTime(local.date(), QTime(time.hour(), time.minute(), time.second()), Qt::UTC));
}

class FileInformation : public BuiltInExtension<FileInformation> {
public:
    explicit FileInformation(PluginHost& host);

    QString name;      // as the program wrote it
    QString fullPath;  // for the file system; empty until a name is given

    // Looked at again on every read: the file may change between them.
    QFileInfo info() const
    {
        QFileInfo file(fullPath);
        file.setCaching(false);
        return file;
    }
    bool exists() const { return !fullPath.isEmpty() && info().exists(); }
};

QString readName(FileInformation& file, HandlerContext&, const QString&)
{
    return file.name;
}

void writeName(FileInformation& file, HandlerContext& context, const QString& value)
{
    file.name = value.trimmed();
    file.fullPath = file.name.isEmpty() ? QString() : context.absolutePath(file.name);
}

QString readSize(FileInformation& file, HandlerContext&, const QString&)
{
    const QFileInfo info = file.info();
    return file.exists() && info.isFile() ? QString::number(info.size()) : QString();
}

QString readCreated(FileInformation& file, HandlerContext&, const QString&)
{
    // Empty where the file system keeps no creation time.
    return file.exists() ? timeText(file.info().birthTime()) : QString();
}

QString readModified(FileInformation& file, HandlerContext&, const QString&)
{
    return file.exists() ? timeText(file.info().lastModified()) : QString();
}

QString readAccessed(FileInformation& file, HandlerContext&, const QString&)
{
    return file.exists() ? timeText(file.info().lastRead()) : QString();
}

// The bits ファイル属性 tests: 1 read-only, 2 hidden, 4 system, 16 folder.
QString readAttributes(FileInformation& file, HandlerContext&, const QString&)
{
    if (file.fullPath.isEmpty()) return QString();
    std::error_code error;
    const auto status = std::filesystem::status(file.fullPath.toStdString(), error);
    if (error || status.type() == std::filesystem::file_type::not_found) return QString();
    return QString::number(platform::FileAttributeBits(status, file.fullPath));
}

void writeAttributes(FileInformation& file, HandlerContext&, const QString& value)
{
    if (file.exists()) platform::SetFileAttributes(file.fullPath, int(language::TextToNumber(value)));
}

QString readKind(FileInformation& file, HandlerContext&, const QString&)
{
    if (!file.exists()) return QString();
    return file.info().isDir() ? QStringLiteral("フォルダ") : QStringLiteral("ファイル");
}

QString readExists(FileInformation& file, HandlerContext&, const QString&)
{
    return file.exists() ? QStringLiteral("1") : QStringLiteral("0");
}

constexpr interpreter::PropertyRow<FileInformation> Rows[] = {
    {u"ファイル名", &readName, &writeName},
    {u"サイズ", &readSize},
    {u"作成日時", &readCreated},
    {u"更新日時", &readModified},
    {u"アクセス日時", &readAccessed},
    {u"属性", &readAttributes, &writeAttributes},
    {u"種類", &readKind},
    {u"存在", &readExists},
};

FileInformation::FileInformation(PluginHost& host) : BuiltInExtension(host, Rows) {}

}  // namespace

std::unique_ptr<interpreter::PluginObject> MakeFileInformation(PluginHost& host)
{
    return std::make_unique<FileInformation>(host);
}

}  // namespace qoz::plugins
