#include "objects/browser_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

#include <unistd.h>

namespace qoz::objects {

namespace {

constexpr char ModuleFileName[] = "qozlet-browser.so";

// Where the module may be: the path the environment names alone, else
// beside the executable, then the installed library folder.
QStringList candidates()
{
    const QString named = qEnvironmentVariable("QOZLET_BROWSER_MODULE");
    if (!named.isEmpty()) return {named};
    const QDir executableFolder(QCoreApplication::applicationDirPath());
    return {executableFolder.filePath(QLatin1String(ModuleFileName)),
            QDir::cleanPath(executableFolder.filePath(QStringLiteral(QOZLET_BROWSER_MODULE_DIR)) + u'/'
                            + QLatin1String(ModuleFileName))};
}

// The web engine's own logging goes to the terminal unless told otherwise;
// only its errors that end the process are left, and Qt's report of the
// engine's set-up is not given. A user's own flags and rules win.
void quietenEngine()
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--log-level")) flags += " --log-level=3";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\nqt.webenginecontext.debug=false"));
}

struct Module {
    QLibrary library;
    MakeWebViewFunction make = nullptr;
    QString problem;
    bool tried = false;
};

Module& module()
{
    static Module loaded;
    return loaded;
}

// The web engine will not start its sandbox for the administrator and ends
// the whole process when asked to. Turning the sandbox off is the user's
// choice to make, not ours: the browser is refused with the way to do it.
bool sandboxRefusesUser()
{
    if (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) return false;
    return !qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox");
}

// Loads the module once; a module that cannot be loaded is not tried again.
void load(Module& m)
{
    m.tried = true;
    QString path;
    for (const QString& candidate : candidates())
        if (QFileInfo::exists(candidate)) {
            path = candidate;
            break;
        }
    if (path.isEmpty()) {
        m.problem =
            QStringLiteral("ブラウザのモジュール（%1）がありません。").arg(candidates().join(QStringLiteral("、")));
        return;
    }
    if (sandboxRefusesUser()) {
        m.problem = QStringLiteral("管理者（root）の権限ではウェブエンジンのサンドボックスが動きません。"
                                   "サンドボックスなしで動かすには、環境変数 QTWEBENGINE_DISABLE_SANDBOX=1 "
                                   "を設定してください。");
        return;
    }
    quietenEngine();
    m.library.setFileName(path);
    if (!m.library.load()) {
        m.problem = QStringLiteral("ブラウザのモジュールを読み込めません。%1").arg(m.library.errorString());
        return;
    }
    auto version = reinterpret_cast<WebViewInterfaceVersionFunction>(m.library.resolve(WebViewVersionSymbol));
    if (!version || version() != WebViewInterfaceVersion) {
        m.problem = QStringLiteral("%1は別の版のブラウザのモジュールです。").arg(path);
        m.library.unload();
        return;
    }
    m.make = reinterpret_cast<MakeWebViewFunction>(m.library.resolve(MakeWebViewSymbol));
    if (!m.make) m.problem = QStringLiteral("ブラウザのモジュールを読み込めません。%1").arg(m.library.errorString());
}

}  // namespace

WebView* MakeWebView(QWidget* parent, WebViewListener& listener, QString& problem)
{
    Module& m = module();
    if (!m.tried) load(m);
    if (!m.make) {
        problem = m.problem;
        return nullptr;
    }
    return m.make(parent, &listener);
}

bool BrowserModuleLoaded()
{
    return module().library.isLoaded();
}

}  // namespace qoz::objects
