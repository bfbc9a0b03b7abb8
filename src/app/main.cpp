// The qozlet executable: runs a program file in windows, or in console mode
// with no visible window. Named otherwise, it runs the program packed into it.

#include "app/dap_server.h"
#include "app/host_test_driver.h"
#include "app/launch.h"
#include "app/vocabulary_export.h"
#include "engine/start_up.h"
#include "media/media_side.h"
#include "platform/stack_room.h"
#include "ui/qt_translations.h"

#include <QApplication>
#include <QIcon>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int ExitOk = 0;
constexpr int ExitUsage = 2;

// Console mode keeps Qt's own diagnostics out of the program's output.
void quietMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    Q_UNUSED(context);
    if (qEnvironmentVariableIsSet("QOZLET_DEBUG") || type == QtFatalMsg) {
        const QByteArray bytes = message.toLocal8Bit() + '\n';
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    }
}

bool hasDisplay()
{
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

// Chooses console mode before Qt starts, since the platform plug-in is fixed
// when the application object is made.
bool wantsConsole(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--console" || std::string_view(argv[i]) == "--host-test") return true;
    return !hasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// The private runtime folder a console run makes for Qt when the session
// has none; it goes when the process ends.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder() = default;
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;
    ~PrivateRuntimeFolder()
    {
        if (!folder_.isEmpty()) QDir(QFile::decodeName(folder_)).removeRecursively();
    }

    void make()
    {
        QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/qozlet-runtime-XXXXXX";
        if (!::mkdtemp(folder.data())) return;
        folder_ = folder;
        qputenv("XDG_RUNTIME_DIR", folder_);
    }

private:
    QByteArray folder_;
};

void prepareConsoleEnvironment(PrivateRuntimeFolder& runtimeFolder)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) runtimeFolder.make();
    qInstallMessageHandler(quietMessageHandler);
}

}  // namespace

int main(int argc, char** argv)
{
    qoz::platform::reserveStackRoom();
    const bool console = wantsConsole(argc, argv);
    // Made before the application object so that it outlives it.
    PrivateRuntimeFolder runtimeFolder;
    if (console) prepareConsoleEnvironment(runtimeFolder);
    qoz::media::PrepareMediaLibraries(console);
    // The browser's web engine shares OpenGL contexts with the windows; it
    // must be said before the application exists, whether a browser is ever
    // made or not.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qozlet"));
    QApplication::setApplicationVersion(QStringLiteral(QOZLET_VERSION));
    qoz::ui::InstallQtTranslations();
    // Every window the program makes shows the run time's icon: the
    // desktop theme's when installed, else the one built in.
    QIcon icon = QIcon::fromTheme(QStringLiteral("qozlet"));
    if (icon.isNull())
        for (const int size : {16, 32, 48, 256}) icon.addFile(QStringLiteral(":/icons/qozlet-%1.png").arg(size));
    QApplication::setWindowIcon(icon);

    const QString executable = QCoreApplication::applicationFilePath();
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!qoz::engine::IsPlainRunTime(executable)) {
        // A packed program gives its whole command line to its program; only
        // the choice of console mode is the run time's own.
        arguments.removeAll(QStringLiteral("--console"));
        return qoz::app::runLaunchPlan(qoz::engine::AnalyseCommandLine(arguments, executable), console, executable);
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs a Qozlet program. Without FILE, asks for one (in console mode: one line of standard input; an "
        "empty line cancels). \"/run FILE\" runs FILE under any executable name; an executable with any other "
        "name than qozlet runs the program packed into it (see qozlet-pack)."));
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption consoleOption(QStringLiteral("console"),
                                           QStringLiteral("Run without visible windows: messages go to stdout and "
                                                          "stderr, questions read a line of stdin."));
    parser.addOption(consoleOption);
    const QCommandLineOption protectionOption(
        QStringLiteral("set-protection"),
        QStringLiteral("Store the protection setting of this user and exit. LIST is a comma list of flags: 0 "
                       "refuses registry writes, 1 file writes, 2 system commands, 3 asks instead of refusing; "
                       "an empty LIST removes the setting."),
        QStringLiteral("LIST"));
    parser.addOption(protectionOption);
    const QCommandLineOption hostTestOption(
        QStringLiteral("host-test"),
        QStringLiteral("Serve as the engine of a host that talks over stdin and stdout, one call a line with "
                       "TAB between its fields (Run, GetSetInfo, SetDebugObj ...); the engine's events are "
                       "printed. Runs in console mode."));
    parser.addOption(hostTestOption);
    const QCommandLineOption dapOption(
        QStringLiteral("dap"),
        QStringLiteral("Serve an editor as a debugger over the Debug Adapter Protocol on stdin and stdout: "
                       "breakpoints, stepping, variables. The editor names the program in its launch request."));
    parser.addOption(dapOption);
    const QCommandLineOption vocabularyOption(
        QStringLiteral("vocabulary"),
        QStringLiteral("Print the language's vocabulary as JSON for editors (commands, functions, settings, "
                       "kind words, properties by kind) and exit."));
    parser.addOption(vocabularyOption);
    const QCommandLineOption injectOption(
        QStringLiteral("inject"),
        QStringLiteral("Once the program lets events run (待機, 待て, a loop), give its windows the input of SCRIPT, "
                       "one action a line: click, dblclick, move, key, type, drop, close, select, print, wait, grab. "
                       "See qozlet(1)."),
        QStringLiteral("SCRIPT"));
    parser.addOption(injectOption);
    parser.addPositionalArgument(
        QStringLiteral("FILE"), QStringLiteral("The program file to run (.qoz)."), QStringLiteral("[FILE]"));
    parser.addPositionalArgument(
        QStringLiteral("ARGS"), QStringLiteral("Text given to the program."), QStringLiteral("[ARGS...]"));

    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "qozlet: %s\n", qPrintable(parser.errorText()));
        std::fprintf(stderr, "Try 'qozlet --help'.\n");
        return ExitUsage;
    }
    if (parser.isSet(helpOption)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return ExitOk;
    }
    if (parser.isSet(versionOption)) {
        std::printf("qozlet %s\n", QOZLET_VERSION);
        return ExitOk;
    }
    if (parser.isSet(hostTestOption)) return qoz::app::runHostTest();
    if (parser.isSet(vocabularyOption)) return qoz::app::printVocabulary();
    if (parser.isSet(dapOption)) return qoz::app::runDap(console);
    if (parser.isSet(protectionOption)) return qoz::app::setProtection(parser.value(protectionOption));

    const qoz::engine::LaunchPlan plan = qoz::engine::AnalyseCommandLine(parser.positionalArguments(), executable);
    return qoz::app::runLaunchPlan(plan, console, executable, parser.value(injectOption));
}
