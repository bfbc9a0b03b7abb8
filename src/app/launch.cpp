/*
 * Starts one run of a program as a launch plan describes and turns its outcome into an exit
 * status. It also stores the protection setting for --set-protection. A console or widgets
 * platform is chosen first. When an input script is given, a player wraps that platform and joins
 * the run time as an attachment. The run time's engine is then given the launch mode, command line
 * and instance marker before either the packed program inside the executable or a named file runs.
 * A separate function parses a flag list into the stored protection setting.
 */
#include "app/launch.h"

#include "engine/packed_program.h"
#include "engine/run_time.h"
#include "interpreter/engine.h"
#include "interpreter/protection.h"
#include "ui/console_platform.h"
#include "ui/input_script_player.h"
#include "ui/widgets_platform.h"
#include "ui/window_side.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <unistd.h>

#include <cstdio>
#include <memory>

namespace qoz::app {

namespace {

constexpr int ExitOk = 0;
constexpr int ExitProgramReportedErrors = 1;
constexpr int ExitUsage = 2;
// Used both for an unreadable program file and for an unreadable --inject script.
constexpr int ExitNoProgramFile = 66;

// The plain run time started without a file asks for one; "" when the user
// cancelled. In console mode the name is one line of stdin, and an empty line
// or the end of input cancels.
QString askForProgramFile(platform::Platform& platform)
{
    if (auto* console = dynamic_cast<ui::ConsolePlatform*>(&platform)) {
        // The prompt goes to standard error and only when standard input is a terminal, so piped
        // input gets no prompt and standard output stays clean.
        if (::isatty(STDIN_FILENO)) {
            const QByteArray prompt = (engine::OpenProgramPrompt() + u' ').toUtf8();
            std::fwrite(prompt.constData(), 1, size_t(prompt.size()), stderr);
            std::fflush(stderr);
        }
        QString line;
        if (!console->readLine(line)) return QString();
        return line.trimmed();
    }
    return QFileDialog::getOpenFileName(
        nullptr, engine::OpenProgramDialogTitle(), QString(), engine::OpenProgramDialogFilter());
}

// The script of --inject, read whole as UTF-8; false when it cannot be read.
bool readInputScript(const QString& path, QList<ui::ScriptAction>& actions)
{
    QFile file(path);
    // Directories and other non-files are refused before opening.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
    actions = ui::ParseInputScript(QString::fromUtf8(file.readAll()));
    return true;
}

}  // namespace

int runLaunchPlan(const engine::LaunchPlan& plan, bool console, const QString& executablePath,
                  const QString& inputScript)
{
    // "/run" without a file, or an empty name: nothing to run or to name in
    // a message.
    if ((plan.form == engine::LaunchForm::RunOption || plan.form == engine::LaunchForm::PlainFile)
        && plan.fileName.isEmpty()) {
        std::fprintf(stderr, "qozlet: no program file given.\nTry 'qozlet --help'.\n");
        return ExitUsage;
    }
    QList<ui::ScriptAction> scriptActions;
    if (!inputScript.isEmpty() && !readInputScript(inputScript, scriptActions)) {
        std::fprintf(stderr, "qozlet: --inject: cannot read %s\n", qPrintable(inputScript));
        return ExitNoProgramFile;
    }
    std::unique_ptr<platform::Platform> platform;
    std::function<bool(QString&)> answerLine;
    if (console) {
        auto consolePlatform = std::make_unique<ui::ConsolePlatform>();
        // A raw pointer is enough here: windowSide, which holds this function, is declared after
        // platform and so is destroyed first. In windowed mode answerLine stays empty.
        answerLine = [reader = consolePlatform.get()](QString& line) { return reader->readLine(line); };
        platform = std::move(consolePlatform);
    } else {
        platform = std::make_unique<ui::WidgetsPlatform>();
    }

    // Outlives the run time that reaches it.
    ui::WindowSide windowSide(console, std::move(answerLine));
    // The input script stands between the engine and the platform, to act in
    // the passes of the event loop the program makes.
    std::unique_ptr<ui::InputScriptPlayer> player;
    if (!inputScript.isEmpty())
        player = std::make_unique<ui::InputScriptPlayer>(*platform,
                                                         std::move(scriptActions),
                                                         QFileInfo(inputScript).absolutePath(),
                                                         windowSide.objectSide().registry());
    std::unique_ptr<engine::RunTime> runTime;
    if (player)
        runTime = std::make_unique<engine::RunTime>(
            *player, &windowSide, std::initializer_list<interpreter::RunAttachment*>{player.get()});
    else
        runTime = std::make_unique<engine::RunTime>(*platform, &windowSide);
    interpreter::Engine& engine = runTime->engine();
    engine::Qoz& qoz = runTime->qoz();
    // The default mode, replaced below for a packed program.
    engine.launch.LaunchMode = interpreter::LaunchModes::File;

    if (plan.form == engine::LaunchForm::Packed) {
        engine.launch.CommandLineValue = plan.commandLine;
        engine.launch.LaunchMode = interpreter::LaunchModes::Packed;
        engine.launch.instance = std::make_shared<platform::InstanceMarker>(
            QFileInfo(executablePath).absoluteFilePath());
        // The program text comes out of the executable itself and runs under the executable's path
        // as its name. The files it extracted are removed once the run returns.
        const QString text = engine::LoadPackedProgram(engine, executablePath);
        qoz.Run(text, engine::CheckNumber(), executablePath, false);
        interpreter::RemoveExtractedFiles(engine);
    } else {
        QString fileName = plan.fileName;
        if (plan.form == engine::LaunchForm::PlainDialog) {
            fileName = askForProgramFile(*platform);
            // A cancelled choice ends without running anything and without an error status.
            if (fileName.isEmpty()) return ExitOk;
        }
        engine.launch.CommandLineValue = plan.commandLine;
        // 起動中 asks whether the same program runs elsewhere.
        engine.launch.instance = std::make_shared<platform::InstanceMarker>(QFileInfo(fileName).absoluteFilePath());
        if (!qoz.RunFile(fileName, engine::CheckNumber(), false)) return ExitNoProgramFile;
    }
    // Called after the run, so that it refers to actions the run never reached.
    if (player) player->reportUnplayed();

    // A run the engine left Cancelled counts as reported even when no message was counted.
    const bool reported = engine.reports.reportedMessageCount > 0
                          || engine.GetStatus() == interpreter::EngineStates::Cancelled;
    return reported ? ExitProgramReportedErrors : ExitOk;
}

int setProtection(const QString& list)
{
    QList<int> flags;
    // Empty pieces are skipped, so "" or "," gives an empty list, which the encoder turns into the
    // empty text that removes the setting.
    for (const QString& piece : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int flag = piece.trimmed().toInt(&ok);
        // Each piece is trimmed and must be an integer from 0 to ProtectionFlagCount minus one, so
        // "1, 3" gives [1, 3]. The first bad piece ends everything with ExitUsage and nothing is
        // written.
        if (!ok || flag < 0 || flag >= interpreter::ProtectionFlagCount) {
            std::fprintf(stderr, "qozlet: --set-protection: '%s' is no flag number (0 to 9).\n", qPrintable(piece));
            return ExitUsage;
        }
        flags.append(flag);
    }
    const QString text = interpreter::EncodeProtectionSetting(flags);
    if (!interpreter::WriteStoredProtectionSetting(text)) {
        std::fprintf(stderr, "qozlet: the protection setting cannot be written.\n");
        return ExitProgramReportedErrors;
    }
    if (text.isEmpty())
        std::printf("Protection setting removed.\n");
    else
        std::printf("Protection setting stored: %s\n", qPrintable(text));
    return ExitOk;
}

}  // namespace qoz::app
