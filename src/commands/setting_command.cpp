/*
 * Carries out the command 設定: the を value is resolved once, the target is split into pieces, and
 * the first piece picks one of three writers. レジストリ turns the second piece into a registry path
 * split into root, key and name. 設定ファイル writes a section and key into the file named by the 設定ファイル
 * setting. Any other first piece names an application whose own setting is written. Each writer
 * checks its arguments and a protection gate before touching storage. SettingEntryAccepted and
 * ReportSettingFileUpdate are also used by the 削除 forms that change a setting file.
 */
#include "commands/settings.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/program_loading.h"
#include "interpreter/protection.h"
#include "interpreter/value_resolver.h"
#include "language/text_helpers.h"
#include "platform/app_settings.h"
#include "platform/ini_file.h"
#include "platform/message_box_style.h"
#include "platform/registry_store.h"

#include <QFileInfo>

// 設定: 「値」を レジストリの「HKEY_CURRENT_USER\…\名前」 / 設定ファイルの節の鍵 /
// アプリの鍵 に設定.
namespace qoz::commands {

using runtime::Message;

using namespace interpreter;

namespace {

using interpreter::HandlerContext;
using language::StatementRecord;

QString unquoted(const QString& piece)
{
    // Only the 「」 delimiters are removed, so the application name is taken as written and is never
    // resolved as a value.
    return language::StripDelimiters(piece, u"「", u"」");
}

void writeRegistry(StatementRecord& record, HandlerContext& context, const QString& value, const QStringList& pieces)
{
    // pieces.value(1) gives an empty path when the target has no second piece, and that empty path
    // then fails the separator check below.
    const QString path = interpreter::ResolveValue(context, pieces.value(1));
    const qsizetype firstSeparator = path.indexOf(u'\\');
    if (firstSeparator < 0) {
        ReportError(context, Message::RegistryKeyInvalid, platform::IconError, path);
        return;
    }
    // The gate comes after the separator check, so a path with no backslash is reported even where
    // registry writes are not allowed.
    if (!interpreter::ProtectionGate(context, interpreter::ProtectionCategories::Registry, record)) return;
    const qsizetype lastSeparator = path.lastIndexOf(u'\\');
    const QString root = path.left(firstSeparator).toUpper();
    // For HKEY_CURRENT_USER\Software\App\Name the root is HKEY_CURRENT_USER, the key Software\App
    // and the name Name. With a single backslash, as in hkcu\Name, both separators are the same
    // one, so the key is empty, the root becomes HKCU and the name is Name.
    const QString key = lastSeparator > firstSeparator
                            ? path.mid(firstSeparator + 1, lastSeparator - firstSeparator - 1)
                            : QString();
    const QString name = path.mid(lastSeparator + 1);
    platform::RegistryStore store;
    if (!store.setText(root, key, name, value))
        ReportError(context, Message::RegistryWriteFailed, platform::IconError, root);
}

void writeSettingFile(StatementRecord& record, HandlerContext& context, const QString& value, const QStringList& pieces)
{
    const QString fileName = context.settings().settingFileName;
    // Exactly three pieces are needed: the word 設定ファイル, the section and the key. An unset 設定ファイル
    // setting leaves no file to write to.
    if (pieces.size() != 3 || fileName.isEmpty()) {
        ReportError(context, Message::SettingInformationMissing, platform::IconError);
        return;
    }
    // Writing a setting file is writing a file.
    if (!interpreter::ProtectionGate(context, interpreter::ProtectionCategories::Files, record)) return;
    const QString section = interpreter::ResolveValue(context, pieces[1]);
    const QString key = interpreter::ResolveValue(context, pieces[2]);
    // Entry checks run after the gate. A refused section, key or value is reported inside
    // SettingEntryAccepted, and the file is not touched.
    if (!SettingEntryAccepted(context, section, key, value)) return;
    // A name without a folder is in the program's working folder.
    const QString path = context.absolutePath(fileName);
    // The edit callback returns true unconditionally, so failures show up only through the read
    // and written fields of update.
    const platform::IniFile::Update update = platform::IniFile::update(path, [&](platform::IniFile& file) {
        file.setValue(section, key, value);
        return true;
    });
    ReportSettingFileUpdate(context, update, fileName);
}

// The program's own settings live where the registry would keep them, so
// writing them is a registry write under the protection setting.
void writeAppSetting(StatementRecord& record, HandlerContext& context, const QString& value, const QStringList& pieces)
{
    const QString application = unquoted(pieces.value(0));
    // A missing second piece gives an empty key. With an empty value it still passes the check
    // below and reaches WriteAppSetting.
    const QString key = pieces.size() > 1 ? interpreter::ResolveValue(context, pieces[1]) : QString();
    // A value without a key has nowhere to go.
    if (application.isEmpty() || (key.isEmpty() && !value.isEmpty())) return;
    if (!interpreter::ProtectionGate(context, interpreter::ProtectionCategories::Registry, record)) return;
    platform::WriteAppSetting(application, key, value);
}

void setting(StatementRecord& record, HandlerContext& context)
{
    // The value is resolved before the target is inspected, so it is evaluated even when the
    // target is then refused.
    const QString value = interpreter::ResolveValue(context, record.object);
    const QStringList pieces = language::SplitAtNoOutsideBrackets(record.target);
    const QString first = pieces.value(0);
    // The first piece is compared as written, not resolved. Anything other than these two words is
    // taken as an application name.
    if (first == u"レジストリ") {
        writeRegistry(record, context, value, pieces);
    } else if (first == u"設定ファイル") {
        writeSettingFile(record, context, value, pieces);
    } else {
        writeAppSetting(record, context, value, pieces);
    }
}

}  // namespace

bool SettingEntryAccepted(interpreter::HandlerContext& context, const QString& section, const QString& key,
                          const QString& value)
{
    using Problem = platform::IniFile::EntryProblem;
    // The message names the part that failed: the section or key text itself, and a value
    // containing a line break is reported against its key.
    switch (platform::IniFile::entryProblem(section, key, value)) {
    case Problem::None:
        return true;
    case Problem::SectionName:
        ReportError(context, Message::SettingNameInvalid, platform::IconError, section);
        return false;
    case Problem::KeyName:
        ReportError(context, Message::SettingNameInvalid, platform::IconError, key);
        return false;
    case Problem::ValueLineBreak:
        ReportError(context, Message::SettingValueLineBreak, platform::IconError, key);
        return false;
    }
    // Reached only for a problem value outside the listed cases, which is refused.
    return false;
}

void ReportSettingFileUpdate(interpreter::HandlerContext& context, const platform::IniFile::Update& update,
                             const QString& fileName)
{
    // Read and Unreadable fall through. Every other reading result goes to the shared file-reading
    // report with NotFound and CannotOpen, and nothing more is said.
    if (update.read != text::FileReading::Read && update.read != text::FileReading::Unreadable) {
        interpreter::ReportFileReadingProblem(context, update.read, fileName, Message::NotFound, Message::CannotOpen);
        return;
    }
    // An unreadable file, or one read but not written back, is reported as a write failure with
    // its absolute path.
    if (update.read != text::FileReading::Read || !update.written)
        ReportError(context, Message::SettingFileWriteFailed, platform::IconError, context.absolutePath(fileName));
}

void registerSettingCommand(HandlerBindings& bindings)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"設定", &setting},
    };
    bindings.add(Commands);
}

}  // namespace qoz::commands
