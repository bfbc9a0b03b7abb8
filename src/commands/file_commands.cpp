#include "commands/file_commands.h"

#include "commands/file_command_forms.h"

#include "interpreter/handler.h"
#include "interpreter/extensions.h"
#include "interpreter/message_reporting.h"
#include "interpreter/protection.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "language/particles.h"
#include "platform/file_operations.h"
#include "platform/message_box_style.h"

namespace qoz::commands {

using namespace interpreter;
using runtime::Message;

namespace {

// The table of attribute names (通常ファイル=0 … アーカイブ=32).
constexpr int AttributeNameTable = 204;

enum class Operation { Copy, Move, Delete, Rename };

// The file-name part of a new name: 変更 keeps an entry in its folder even
// when the new name is written with a folder part.
QString namePart(const QString& name)
{
    return name.mid(qMax(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
}

// How a message names a file: a name written with a folder part as it was
// written, a bare name with the working folder before it, so the message
// says where it was looked for.
QString shownName(const HandlerContext& context, const QString& written)
{
    return written.contains(u'/') || written.contains(u'\\') ? written : context.absolutePath(written);
}

// コピー, 移動 and the file form of 削除: the source is a file, a folder or a
// name pattern; what happens to each entry it names depends on the
// operation and on "すぐ" written before the verb.
void fileOperation(language::StatementRecord& record, HandlerContext& context, Operation operation)
{
    if (!ProtectionGate(context, ProtectionCategories::Files, record)) return;
    // すぐに削除 reads as "delete to すぐ": the program meant すぐ削除.
    if (record.target == u"すぐ") {
        ReportError(context, Message::ImmediateWordMisplaced, platform::IconWarning, record.verb);
        return;
    }
    const QString written = ResolveValue(context, record.object);
    const QString source = context.absolutePath(written);
    const QString destination = ResolveValue(context, record.target);
    const QStringList entries = platform::SourceEntries(source);
    if (entries.isEmpty()) {
        ReportError(context, Message::NotFound, platform::IconError, shownName(context, written));
        return;
    }
    // The operations' own failures are not reported: the program can look
    // at the files.
    switch (operation) {
    case Operation::Copy:
        if (!destination.isEmpty()) platform::CopyEntries(entries, context.absolutePath(destination));
        return;
    case Operation::Move:
        if (destination == u"ごみ箱") {
            for (const QString& entry : entries) platform::MoveToTrash(entry);
        } else if (!destination.isEmpty()) {
            platform::MoveEntries(entries, context.absolutePath(destination));
        }
        return;
    case Operation::Rename:
        // One entry takes one new name; a pattern naming several is left.
        if (entries.size() == 1) platform::RenameEntry(entries.front(), namePart(destination));
        return;
    case Operation::Delete: {
        const bool immediate = record.verb.contains(u"すぐ");
        for (const QString& entry : entries) {
            if (immediate)
                platform::RemovePermanently(entry);
            else
                platform::MoveToTrash(entry);
        }
        return;
    }
    }
}

// 「source」を「destination」にコピー; 「text」をコピー puts the text on the
// clipboard instead.
void copy(language::StatementRecord& record, HandlerContext& context)
{
    if (record.target.isEmpty()) {
        const QString text = ResolveValue(context, record.object);
        if (DesktopAccess* desktop = context.extensions().desktop()) desktop->setClipboardText(text);
        return;
    }
    fileOperation(record, context, Operation::Copy);
}

// 「file」を「new name」に変更.
void rename(language::StatementRecord& record, HandlerContext& context)
{
    fileOperation(record, context, Operation::Rename);
}

// 「source」を「destination」に移動; to "ごみ箱" it goes to the trash.
void move(language::StatementRecord& record, HandlerContext& context)
{
    fileOperation(record, context, Operation::Move);
}

// フォルダ　「folder」を削除: the folder must be empty.
void removeFolder(language::StatementRecord& record, HandlerContext& context, const QString& folderText)
{
    if (!ProtectionGate(context, ProtectionCategories::Files, record)) return;
    const QString folder = ResolveValue(context, folderText);
    QString error;
    if (!platform::RemoveEmptyFolder(context.absolutePath(folder), error))
        ReportError(context, Message::FolderNameInvalid, platform::IconError, folder + QStringLiteral("\r\n") + error);
}

// 削除 decides its form by the を argument as written, before evaluating it.
void remove(language::StatementRecord& record, HandlerContext& context)
{
    const QString& written = record.object;
    if (written.left(5).trimmed() == u"フォルダ" && written.size() > 5) {
        removeFolder(record, context, written.mid(5));
        return;
    }
    // The registry-key, setting-file and file-association forms are never
    // taken for file names.
    if (written.startsWith(u"レジストリの")) {
        RemoveRegistryKey(record, context, written.mid(6));
        return;
    }
    if (written.startsWith(u"設定ファイルの")) {
        RemoveSettingFileEntry(record, context, written.mid(7));
        return;
    }
    if (written.endsWith(u"関連付け") || written.endsWith(u"関連づけ")) {
        RemoveAssociation(record, context, written);
        return;
    }
    fileOperation(record, context, Operation::Delete);
}

// 「file」を「読み取り専用ファイル」にファイル属性変更; names of the attribute
// table can be added with "＋".
void changeAttributes(language::StatementRecord& record, HandlerContext& context)
{
    if (!ProtectionGate(context, ProtectionCategories::Files, record)) return;
    const QString value = record.target.trimmed() == u"0"
                              ? QStringLiteral("0")
                              : ResolveWithConstants(context, AttributeNameTable, record.target);
    const double attributes = language::IsNumericText(value) ? language::TextToNumber(value) : -1;
    if (attributes < 0 || attributes > 0xFFFF) {
        ReportError(context, Message::PleaseSpecify, platform::IconWarning, QStringLiteral("取得したい属性"));
        return;
    }
    platform::SetFileAttributes(context.absolutePath(ResolveValue(context, record.object)), int(attributes));
}

// フォルダ「name」を作れ; the folders above it are made as well, and a
// failure is ignored. ショートカット「name」 makes a shortcut; a
// self-extracting archive (自己解凍書庫) is the archive commands' business.
// Objects are made by the window side, which this run time does not have
// yet: 作れ of anything else stays an unknown command.
void make(language::StatementRecord& record, HandlerContext& context)
{
    const QString& written = record.object;
    if (written.startsWith(u"ショートカット")) {
        MakeShortcut(record, context);
        return;
    }
    if (written.startsWith(u"自己解凍書庫")) return;
    if (!written.startsWith(u"フォルダ") || written.mid(4, 3) == u"リスト") {
        // Windows and controls are made on the window side.
        if (ObjectCreation* creation = context.extensions().creation()) {
            QString alias = QStringLiteral("として");
            language::QueryParticles(record, {&alias});
            creation->makeObject(context, written, alias.isEmpty() ? alias : ResolveValue(context, alias));
            return;
        }
        ReportError(context, Message::UnknownCommand, platform::IconError, record.verb);
        return;
    }
    if (!ProtectionGate(context, ProtectionCategories::Files, record)) return;
    const QString folder = ResolveValue(context, written.mid(4).trimmed());
    if (!folder.isEmpty()) platform::CreateFolder(context.absolutePath(folder));
}

}  // namespace

void registerFileCommands(HandlerBindings& bindings)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"コピー", &copy},
        {u"移動", &move},
        {u"変更", &rename},
        {u"削除", &remove},
        {u"ファイル属性変更", &changeAttributes},
        {u"作れ", &make},
        {u"関連づけ", &Associate},
    };
    bindings.add(Commands);
}

}  // namespace qoz::commands
