#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Starting other programs: a command line is split into the program and its
// arguments and the program is started directly, never through a shell, so
// that no text from a file name or from input can start further commands.
namespace qoz::platform {

enum class StartFailure { None, NotFound, NotAProgram, Other };

struct StartedProgram {
    StartFailure failure = StartFailure::None;
    qint64 pid = 0;
    QString error;  // the system's words for an Other failure
};

// Starts the program of a command line in `workingFolder`; it runs on its
// own and is never ended by this process. A program without a folder part
// is looked for on PATH, then in the working folder; a word of the well-known program names (notepad.exe,
// calc.exe, explorer.exe, pbrush.exe) stands for this desktop's program of
// the same kind.
StartedProgram StartProgram(const QString& commandLine, const QString& workingFolder);

// Watches a started program until it ends.
class ProgramWatch {
public:
    explicit ProgramWatch(qint64 pid);
    ~ProgramWatch();
    ProgramWatch(const ProgramWatch&) = delete;
    ProgramWatch& operator=(const ProgramWatch&) = delete;

    bool running() const;

private:
    qint64 pid_;
    int descriptor_ = -1;  // a pidfd where the kernel has them
};

}  // namespace qoz::platform
