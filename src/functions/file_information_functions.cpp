// ファイルサイズ, ファイル更新日 and ファイル属性.

#include "functions/string_arguments.h"
#include "functions/system_functions.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/date_parsing.h"
#include "platform/file_operations.h"
#include "platform/message_box_style.h"
#include "runtime/resource_table.h"

#include <QFileInfo>

#include <filesystem>
#include <optional>
#include <system_error>

namespace qoz::functions {

// The local clock's reading, since date values carry no time zone.
QString ChangeTimeText(const QFileInfo& file)
{
    const QDateTime changed = file.lastModified().toLocalTime();
    const QTime time = changed.time();
    // Milliseconds are dropped. The date and the hour, minute and second of the local reading are
    // rebuilt into a UTC-tagged value, so 10:20:30.750 local carries the fields 10:20:30.
    return language::DateTimeText(QDateTime(changed.date(), QTime(time.hour(), time.minute(), time.second()), Qt::UTC));
}

namespace {

using runtime::Message;

// The table of attribute names (通常ファイル=0 … アーカイブ=32).
constexpr int AttributeNameTable = 204;

void fileSize(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    const QFileInfo info(ProgramPath(context, wholeText(context, arguments)));
    // Only a regular file has a size; a folder or a missing path leaves the result untouched.
    if (info.isFile()) result = QString::number(info.size());
}

void fileDate(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    const QFileInfo info(ProgramPath(context, wholeText(context, arguments)));
    // Unlike ファイルサイズ, a folder also answers here, since exists() holds for any entry.
    if (info.exists()) result = ChangeTimeText(info);
}

// The attribute word's bits: "0" or a name of the table; nullopt for
// anything else.
std::optional<int> attributeValue(const QString& word)
{
    if (word == u"0") return 0;
    const double value = runtime::ResourceTable::get(AttributeNameTable).lookupNumber(word);
    // A negative number from the table marks a word it does not hold.
    if (value < 0) return std::nullopt;
    return int(value);
}

void fileAttribute(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString path;
    QString word;
    interpreter::SplitValueList(context, arguments, true, {&path, &word});
    // The answer stays "0" on every failure path; "-1" means every wanted bit is set.
    result = QStringLiteral("0");
    const std::optional<int> wanted = attributeValue(word);
    if (!wanted) {
        interpreter::ReportError(context, Message::FileAttributeWordUnknown, platform::IconWarning);
        return;
    }
    const QString fullPath = ProgramPath(context, path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(fullPath.toStdString(), error);
    // Not-found is tested before the error code, so a missing path is reported as not found and
    // only other failures as unopenable.
    if (status.type() == std::filesystem::file_type::not_found) {
        interpreter::ReportError(context, Message::NotFound, platform::IconWarning, path);
        return;
    }
    if (error) {
        interpreter::ReportError(context, Message::CannotOpen, platform::IconWarning, path);
        return;
    }
    // Every wanted bit must be present. The word "0" wants none, so any path that passes the
    // checks answers "-1".
    if ((platform::FileAttributeBits(status, fullPath) & *wanted) == *wanted) result = QStringLiteral("-1");
}

}  // namespace

void registerFileInformationFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"ファイルサイズ", &fileSize},
        {u"ファイル更新日", &fileDate},
        {u"ファイル属性", &fileAttribute},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
