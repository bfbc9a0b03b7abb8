// The well-known folders (デスクトップフォルダ …) and the drives, as this
// desktop has them. Folders with no counterpart here (the Windows and system
// folders, favourites, send-to) give the empty text; every other result ends
// with "/".

#include "functions/string_arguments.h"
#include "functions/system_functions.h"
#include "platform/drive_roots.h"
#include "language/list_text.h"

#include "interpreter/protection.h"
#include "platform/registry_store.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

namespace qoz::functions {

namespace {

QString asFolder(const QString& path)
{
    if (path.isEmpty() || path.endsWith(u'/')) return path;
    return path + u'/';
}

void noCounterpart(interpreter::HandlerContext&, const QString&, QString& result)
{
    result.clear();
}

void temporaryFolder(interpreter::HandlerContext&, const QString&, QString& result)
{
    const QString folder = QDir::tempPath();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    result = asFolder(canonical.isEmpty() ? folder : canonical);
}

void desktopFolder(interpreter::HandlerContext&, const QString&, QString& result)
{
    result = asFolder(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

void documentsFolder(interpreter::HandlerContext&, const QString&, QString& result)
{
    result = asFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

// The start menu and its programs are the user's desktop entries.
void applicationsFolder(interpreter::HandlerContext&, const QString&, QString& result)
{
    result = asFolder(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
}

// What is put in the start-up folder runs at every log-in, so reading its
// place passes the protection of system actions.
void startUpFolder(interpreter::HandlerContext& context, const QString&, QString& result)
{
    if (!interpreter::ProtectionGate(
            context, interpreter::ProtectionCategories::System, QStringLiteral("スタートアップフォルダ")))
        return;
    result = asFolder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                      + QStringLiteral("/autostart"));
}

// Where programs are installed: what a program stored in the registry, or
// the folder for add-on programs.
void programFilesFolder(interpreter::HandlerContext&, const QString&, QString& result)
{
    platform::RegistryStore registry;
    platform::RegistryStore::Value value;
    if (registry.value(QStringLiteral("HKEY_LOCAL_MACHINE"),
                       QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion"),
                       QStringLiteral("ProgramFilesDir"),
                       value)
        && !value.text.isEmpty())
        result = asFolder(value.text);
    else
        result = QStringLiteral("/opt/");
}

// The n-th drive, from 0; beyond the last, the empty text.
void driveSearch(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    const qint32 n = wholeInt32(context, arguments);
    const QStringList roots = platform::DriveRoots();
    if (n >= 0 && n < roots.size()) result = roots.at(n);
}

void driveList(interpreter::HandlerContext&, const QString&, QString& result)
{
    result = language::EscapedList(platform::DriveRoots());
}

}  // namespace

void registerKnownFolderFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"ウィンドウズフォルダ", &noCounterpart},
        {u"システムフォルダ", &noCounterpart},
        {u"テンポラリフォルダ", &temporaryFolder},
        {u"デスクトップフォルダ", &desktopFolder},
        {u"マイドキュメントフォルダ", &documentsFolder},
        {u"お気に入りフォルダ", &noCounterpart},
        {u"スタートメニューフォルダ", &applicationsFolder},
        {u"プログラムフォルダ", &applicationsFolder},
        {u"スタートアップフォルダ", &startUpFolder},
        {u"送るフォルダ", &noCounterpart},
        {u"プログラムファイルフォルダ", &programFilesFolder},
        {u"ドライブ検索", &driveSearch},
        {u"ドライブ一覧", &driveList},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
