// 設定 (as a function), レジストリのサブキー一覧 and レジストリの値一覧: what
// the command 設定 stores, read back from the registry, a setting file or the
// program's own settings.

#include "functions/string_arguments.h"
#include "functions/system_functions.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/program_loading.h"
#include "interpreter/value_resolver.h"
#include "language/list_text.h"
#include "language/number_text.h"
#include "language/text_helpers.h"
#include "platform/app_settings.h"
#include "text/codepage932.h"
#include "platform/ini_file.h"
#include "platform/message_box_style.h"
#include "platform/registry_store.h"

namespace qoz::functions {

namespace {

using platform::RegistryStore;
using runtime::Message;

// A registry value is read into a buffer of this many bytes; a longer one
// is not read at all. A setting file's value is cut to what a buffer of as
// many characters holds.
constexpr int ValueBufferSize = 256;

QString hexByte(uchar byte)
{
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

// Text cut at a zero character; a number as eight hexadecimal digits; bytes
// as two digits each up to the first zero byte, joined by ",". Nothing
// (a null text) for a value too long for the buffer.
QString registryValueText(const RegistryStore::Value& value)
{
    switch (value.type) {
    case RegistryStore::ValueType::Text:
    case RegistryStore::ValueType::ExpandableText: {
        const QString text = value.text.left(value.text.indexOf(QChar(0)));
        if (text::toCodePage932(value.text).size() + 1 > ValueBufferSize) return QString();
        return text.isNull() ? QStringLiteral("") : text;
    }
    case RegistryStore::ValueType::Number:
        return QStringLiteral("%1").arg(value.number, 8, 16, QLatin1Char('0')).toUpper();
    case RegistryStore::ValueType::Binary: {
        if (value.bytes.size() > ValueBufferSize) return QString();
        QStringList pairs;
        for (const char byte : value.bytes) {
            if (byte == 0) break;
            pairs.append(hexByte(uchar(byte)));
        }
        return pairs.join(u',');
    }
    }
    return QString();
}

// path: root "\" key "\" value name.
QString registrySetting(interpreter::HandlerContext& context, const QString& path, const QString& fallback)
{
    const qsizetype first = path.indexOf(u'\\');
    if (first < 0) {
        interpreter::ReportError(context, Message::RegistryKeyInvalid, platform::IconWarning);
        return QString();
    }
    const QString rootText = path.left(first).toUpper();
    const QString root = RegistryStore::rootName(rootText);
    if (root.isEmpty()) {
        interpreter::ReportError(context, Message::RegistryKeyInvalid, platform::IconError, rootText);
        return fallback;
    }
    const qsizetype last = path.lastIndexOf(u'\\');
    const QString key = last > first ? path.mid(first + 1, last - first - 1) : QString();
    RegistryStore::Value value;
    if (!RegistryStore().value(root, key, path.mid(last + 1), value)) return fallback;
    const QString text = registryValueText(value);
    return text.isNull() ? fallback : text;
}

// A setting file that cannot be read gives the default; a pipe, a device
// or a file over the limit is also reported.
QString settingFileValue(interpreter::HandlerContext& context, const QString& section, const QString& key,
                         const QString& fallback)
{
    const QString fileName = context.settings().settingFileName;
    if (fileName.isEmpty()) return fallback;
    platform::IniFile file(context.absolutePath(fileName));
    const text::FileReading read = file.read();
    if (read == text::FileReading::NotRegular || read == text::FileReading::TooLarge)
        interpreter::ReportFileReadingProblem(context, read, fileName, Message::NotFound, Message::CannotOpen);
    bool found = false;
    const QString value = file.value(section, key, &found);
    return found ? value.left(ValueBufferSize - 1) : fallback;
}

// 設定（target, default）: target is レジストリの path, 設定ファイルの section の
// key, or application の key.
void storedSetting(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString target;
    QString fallback;
    interpreter::SplitValueList(context, arguments, false, {&target, &fallback});
    fallback = interpreter::ResolveValue(context, fallback);
    const QStringList pieces = language::SplitAtNoOutsideBrackets(target);
    if (pieces.size() < 2) {
        interpreter::ReportError(context, Message::CommandArgumentsMissing, platform::IconError);
        return;
    }
    const QString first = pieces[0];
    const auto piece = [&](qsizetype k) { return interpreter::ResolveValue(context, pieces.value(k)); };
    if (first == u"レジストリ") {
        result = registrySetting(context, piece(1), fallback);
    } else if (first == u"設定ファイル") {
        result = settingFileValue(context, piece(1), piece(2), fallback);
    } else {
        result = platform::ReadAppSetting(piece(0), piece(1), fallback);
    }
}

// The root and key of a registry listing's argument, or nothing after a
// report.
bool listedKey(interpreter::HandlerContext& context, const QString& arguments, QString& root, QString& key)
{
    const QString path = wholeText(context, arguments);
    const qsizetype separator = path.indexOf(u'\\');
    if (separator < 0) {
        interpreter::ReportError(context, Message::RegistryKeyInvalid, platform::IconWarning);
        return false;
    }
    const QString rootText = path.left(separator).toUpper();
    root = RegistryStore::rootName(rootText);
    if (root.isEmpty()) {
        interpreter::ReportError(context, Message::RegistryKeyInvalid, platform::IconError, rootText);
        return false;
    }
    key = path.mid(separator + 1);
    if (!RegistryStore().keyExists(root, key)) {
        interpreter::ReportError(context, Message::RegistryKeyInvalid, platform::IconWarning, path);
        return false;
    }
    return true;
}

void registrySubkeys(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString root;
    QString key;
    if (listedKey(context, arguments, root, key)) result = language::EscapedList(RegistryStore().subkeys(root, key));
}

void registryValueNames(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString root;
    QString key;
    if (!listedKey(context, arguments, root, key)) return;
    QStringList names = RegistryStore().valueNames(root, key);
    for (QString& name : names)
        if (name.isEmpty()) name = QStringLiteral("(既定)");
    result = language::EscapedList(names);
}

}  // namespace

void registerStoredSettingFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"設定", &storedSetting},
        {u"レジストリのサブキー一覧", &registrySubkeys},
        {u"レジストリの値一覧", &registryValueNames},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
