// フォルダだけ, 名前だけ, 拡張子だけ, 相対パス, 作業フォルダ, 今の位置 and
// アプリのファイル名: paths as texts, and where the program stands.

#include "functions/path_text.h"
#include "functions/string_arguments.h"
#include "functions/system_functions.h"

#include "interpreter/handler.h"
#include "interpreter/value_resolver.h"

#include <QDir>
#include <QFileInfo>

namespace qoz::functions {

namespace {

// The folder relative paths are read against: what the run set, else the
// process's own.
QString workingFolder(interpreter::HandlerContext& context)
{
    const QString& folder = context.launch().workingFolder;
    // QDir::currentPath is read on each call, so a change of the process's folder shows at once.
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

void folderOnly(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    // The whole argument, commas included, is one path; "C:\a\b.txt" gives "C:\a\", keeping the
    // final separator.
    result = FolderPart(wholeText(context, arguments));
}

void nameOnly(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    // "C:\a\b.txt" gives "b.txt"; a text without separators comes back whole.
    result = NamePart(wholeText(context, arguments));
}

void extensionOnly(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    // The extension comes back in lower case: "C:\a\B.TXT" gives "txt"; a name without "." gives
    // "".
    result = ExtensionPart(wholeText(context, arguments));
}

void relativePath(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString base;
    QString path;
    // The first value is the folder the result is relative to, the second the path to rewrite.
    interpreter::SplitValueList(context, arguments, true, {&base, &path});
    result = RelativePath(base, path);
}

void currentFolder(interpreter::HandlerContext& context, const QString&, QString& result)
{
    // The folder result always ends with "/", ready for a name to be appended.
    result = WithFinalSeparator(workingFolder(context));
}

void programFolder(interpreter::HandlerContext& context, const QString&, QString& result)
{
    const QString& file = context.launch().MainFileName;
    // Without a main file name the result is left as it was; otherwise it is the folder that holds
    // the file.
    if (!file.isEmpty()) result = WithFinalSeparator(QFileInfo(file).absolutePath());
}

void programFileName(interpreter::HandlerContext& context, const QString&, QString& result)
{
    // An empty main file name gives an empty name.
    result = NamePart(context.launch().MainFileName);
}

}  // namespace

QString ProgramPath(interpreter::HandlerContext& context, const QString& path)
{
    // An empty path stays empty instead of turning into a folder.
    if (path.isEmpty()) return path;
    return context.absolutePath(path);
}

QString ProgramFolder(interpreter::HandlerContext& context, const QString& folder)
{
    // An empty folder means the working folder; any other is resolved by the context, and both end
    // with "/".
    return WithFinalSeparator(folder.isEmpty() ? workingFolder(context) : ProgramPath(context, folder));
}

void registerPathFunctions(interpreter::HandlerBindings& bindings)
{
    // Each row binds a function name to its handler; bindings.add takes the whole table.
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"フォルダだけ", &folderOnly},
        {u"名前だけ", &nameOnly},
        {u"拡張子だけ", &extensionOnly},
        {u"相対パス", &relativePath},
        {u"作業フォルダ", &currentFolder},
        {u"今の位置", &programFolder},
        {u"アプリのファイル名", &programFileName},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
