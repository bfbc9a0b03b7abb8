// ファイル一覧, フォルダ一覧, 全ファイル一覧, 全フォルダ一覧, ファイル検索 and
// フォルダ検索: a folder's entries by name pattern, read anew at every call.

#include "functions/path_text.h"
#include "functions/string_arguments.h"
#include "functions/system_functions.h"

#include "language/list_text.h"
#include "language/number_text.h"
#include "platform/file_listing.h"

namespace qoz::functions {

namespace {

using platform::EntryKind;
using platform::MatchingEntries;
using platform::MatchingEntriesBelow;

// The folder part of the argument, read against the working folder, and
// its name part as the patterns.
QStringList entriesNamed(interpreter::HandlerContext& context, const QString& argument, EntryKind kind)
{
    return MatchingEntries(ProgramFolder(context, FolderPart(argument)), NamePart(argument), kind);
}

void fileList(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    result = language::EscapedList(entriesNamed(context, wholeText(context, arguments), EntryKind::Files));
}

void folderList(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    result = language::EscapedList(entriesNamed(context, wholeText(context, arguments), EntryKind::Folders),
                                   QStringLiteral("/"));
}

void allFileList(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    const QString argument = wholeText(context, arguments);
    if (argument.isEmpty()) return;
    const QString folder = ProgramFolder(context, FolderPart(argument));
    result = language::EscapedList(MatchingEntriesBelow(folder, NamePart(argument), EntryKind::Files));
}

// The whole argument is the folder: there is no pattern.
void allFolderList(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    const QString argument = wholeText(context, arguments);
    if (argument.isEmpty()) return;
    result = language::EscapedList(
        MatchingEntriesBelow(ProgramFolder(context, argument), QString(), EntryKind::Folders), QStringLiteral("/"));
}

void findFile(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    const QString argument = wholeText(context, arguments);
    if (NamePart(argument).isEmpty()) return;
    const QStringList names = entriesNamed(context, argument, EntryKind::Files);
    if (!names.isEmpty()) result = names.first();
}

// The first entry of the folder, file or folder, whose name has no extension.
void findFolder(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    const QString argument = wholeText(context, arguments);
    if (argument.isEmpty()) return;
    for (const QString& name : MatchingEntries(ProgramFolder(context, argument), QString(), EntryKind::Any)) {
        if (ExtensionPart(name).isEmpty()) {
            result = name;
            return;
        }
    }
}

}  // namespace

void registerFileListFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"ファイル検索", &findFile},
        {u"フォルダ検索", &findFolder},
        {u"ファイル一覧", &fileList},
        {u"フォルダ一覧", &folderList},
        {u"全ファイル一覧", &allFileList},
        {u"全フォルダ一覧", &allFolderList},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
