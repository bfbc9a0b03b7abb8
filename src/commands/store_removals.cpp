// The registry-key and setting-file forms of 削除.

#include "commands/file_command_forms.h"
#include "commands/settings.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/protection.h"
#include "interpreter/value_resolver.h"
#include "language/text_helpers.h"
#include "platform/ini_file.h"
#include "platform/message_box_style.h"
#include "platform/registry_store.h"

namespace qoz::commands {

using namespace interpreter;
using runtime::Message;

// Without 完全 a key goes only when nothing is below it. With 完全 its whole
// subtree goes, so a key right under a root (Software, Console ...) is
// refused: everything the user has there would go with it.
void RemoveRegistryKey(language::StatementRecord& record, HandlerContext& context, const QString& keyText)
{
    if (!ProtectionGate(context, ProtectionCategories::System, record)) return;
    const QString key = ResolveValue(context, keyText);
    const qsizetype separator = key.indexOf(u'\\');
    const QString rootText = separator < 0 ? key : key.left(separator);
    const QString root = platform::RegistryStore::rootName(rootText);
    if (root.isEmpty()) {
        ReportError(context, Message::RegistryKeyInvalid, platform::IconError, rootText);
        return;
    }
    const QString subkey = separator < 0 ? QString() : key.mid(separator + 1);
    const bool whole = ResolveValue(context, record.target) == u"完全";
    if (whole && subkey.split(u'\\', Qt::SkipEmptyParts).size() <= 1) {
        ReportError(context, Message::RegistryKeyProtected, platform::IconError, key);
        return;
    }
    platform::RegistryStore store;
    if (!store.deleteKey(root, subkey, whole))
        ReportError(context, Message::RegistryDeleteFailed, platform::IconWarning, key);
}

// A key or a section that is not there is already gone: only a file that
// cannot be read or written is a failure.
void RemoveSettingFileEntry(language::StatementRecord& record, HandlerContext& context, const QString& entryText)
{
    // Changing a setting file is writing a file, as 設定 does.
    if (!ProtectionGate(context, ProtectionCategories::Files, record)) return;
    const int no = language::FindOutsideBrackets(entryText, u"の");
    const QString section = ResolveValue(
        context, language::trimSpaces(no > 0 ? QStringView(entryText).left(no - 1) : entryText));
    const QString key = no > 0 ? ResolveValue(context, language::trimSpaces(QStringView(entryText).mid(no)))
                               : QString();
    const QString fileName = context.settings().settingFileName;
    if (fileName.isEmpty()) {
        ReportError(context, Message::SettingFileWriteFailed, platform::IconError);
        return;
    }
    if (!SettingEntryAccepted(context, section, key)) return;
    const platform::IniFile::Update update = platform::IniFile::update(
        context.absolutePath(fileName),
        [&](platform::IniFile& file) { return no > 0 ? file.removeKey(section, key) : file.removeSection(section); });
    ReportSettingFileUpdate(context, update, fileName);
}

}  // namespace qoz::commands
