// The qozlet executable: runs a program file in windows, or in console mode
// with no visible window.

#include "engine/engine.h"
#include "engine/qoz.h"
#include "interpreter/core_handlers.h"
#include "platform/console_platform.h"
#include "platform/widgets_platform.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int ExitOk = 0;
constexpr int ExitProgramReportedErrors = 1;
constexpr int ExitUsage = 2;
constexpr int ExitNoProgramFile = 66;

// Console mode keeps Qt's own diagnostics out of the program's output.
void quietMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    Q_UNUSED(context);
    if (qEnvironmentVariableIsSet("QOZLET_DEBUG") || type == QtFatalMsg) {
        const QByteArray bytes = message.toLocal8Bit() + '\n';
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    }
}

// Deep recursion in a program runs on the main thread's stack, which grows on
// demand up to the process's stack limit: allow it room well beyond the
// engine's nesting limit.
void reserveStack()
{
    constexpr rlim_t wanted = rlim_t(64) << 20;
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted) return;
    limit.rlim_cur = (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= wanted) ? wanted : limit.rlim_max;
    setrlimit(RLIMIT_STACK, &limit);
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
        if (std::string_view(argv[i]) == "--console") return true;
    return !hasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

void prepareConsoleEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QByteArray folder = QDir::tempPath().toLocal8Bit() + "/qozlet-runtime-XXXXXX";
        if (::mkdtemp(folder.data())) qputenv("XDG_RUNTIME_DIR", folder);
    }
    qInstallMessageHandler(quietMessageHandler);
}

}  // namespace

int main(int argc, char** argv)
{
    reserveStack();
    const bool console = wantsConsole(argc, argv);
    if (console) prepareConsoleEnvironment();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qozlet"));
    QApplication::setApplicationVersion(QStringLiteral(QOZLET_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Runs a Qozlet program."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption consoleOption(QStringLiteral("console"),
                                           QStringLiteral("Run without visible windows: messages go to stdout and "
                                                          "stderr, questions read a line of stdin."));
    parser.addOption(consoleOption);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The program file to run (.qoz)."));
    parser.addPositionalArgument(QStringLiteral("ARGS"), QStringLiteral("Text given to the program."),
                                 QStringLiteral("[ARGS...]"));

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
    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        std::fprintf(stderr, "qozlet: no program file given.\nTry 'qozlet --help'.\n");
        return ExitUsage;
    }
    const QString fileName = positional.takeFirst();

    std::unique_ptr<qoz::platform::Platform> platform;
    if (console)
        platform = std::make_unique<qoz::platform::ConsolePlatform>();
    else
        platform = std::make_unique<qoz::platform::WidgetsPlatform>();

    qoz::interpreter::HandlerBindings bindings;
    qoz::interpreter::registerCoreHandlers(bindings);
    qoz::engine::Engine engine(*platform, bindings);
    engine.LaunchMode = qoz::engine::LaunchModes::File;
    engine.CommandLineValue = positional.join(u' ');

    qoz::engine::Qoz qoz(engine);
    if (!qoz.RunFile(fileName, 0, false)) return ExitNoProgramFile;

    const bool reported = engine.reportedMessageCount > 0
                          || engine.GetStatus() == qoz::engine::EngineStates::Cancelled;
    return reported ? ExitProgramReportedErrors : ExitOk;
}
