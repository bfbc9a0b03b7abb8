#include "platform/program_start.h"

#include "platform/desktop_entries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qoz::platform {

namespace {

// The desktop programs that stand for the well-known ones, in the order they
// are looked for on PATH. Names without a counterpart here (the CD player,
// the disk tools) are not found.
struct WellKnownProgram {
    const char* name;
    QStringList candidates;
};

const QList<WellKnownProgram>& wellKnownPrograms()
{
    static const QList<WellKnownProgram> Programs = {
        {"notepad.exe",
         {QStringLiteral("gnome-text-editor"),
          QStringLiteral("gedit"),
          QStringLiteral("kate"),
          QStringLiteral("kwrite"),
          QStringLiteral("mousepad"),
          QStringLiteral("xed"),
          QStringLiteral("pluma"),
          QStringLiteral("featherpad"),
          QStringLiteral("leafpad"),
          QStringLiteral("xedit")}},
        {"calc.exe",
         {QStringLiteral("gnome-calculator"),
          QStringLiteral("kcalc"),
          QStringLiteral("mate-calc"),
          QStringLiteral("galculator"),
          QStringLiteral("qalculate-gtk"),
          QStringLiteral("xcalc")}},
        {"pbrush.exe",
         {QStringLiteral("pinta"), QStringLiteral("kolourpaint"), QStringLiteral("mtpaint"), QStringLiteral("gimp")}},
        {"explorer.exe", {QStringLiteral("xdg-open")}},
    };
    return Programs;
}

// The program a word names: a well-known name's counterpart, a path, or a
// name on PATH; "" when there is none.
QString locate(const QString& word, const QString& workingFolder, bool& wellKnownExplorer)
{
    wellKnownExplorer = false;
    for (const WellKnownProgram& program : wellKnownPrograms()) {
        if (word.compare(QLatin1String(program.name), Qt::CaseInsensitive) != 0) continue;
        wellKnownExplorer = word.compare(u"explorer.exe", Qt::CaseInsensitive) == 0;
        for (const QString& candidate : program.candidates) {
            const QString found = QStandardPaths::findExecutable(candidate);
            if (!found.isEmpty()) return found;
        }
        return QString();
    }
    if (word.contains(u'/')) return QDir(workingFolder).absoluteFilePath(word);
    // A name alone is a program on PATH, else one in the working folder
    // (the program's own folder, where its helpers usually are).
    const QString onPath = QStandardPaths::findExecutable(word);
    if (!onPath.isEmpty() || workingFolder.isEmpty()) return onPath;
    return QDir(workingFolder).absoluteFilePath(word);
}

}  // namespace

StartedProgram StartProgram(const QString& commandLine, const QString& workingFolder)
{
    StartedProgram started;
    QStringList words = SplitCommandLine(commandLine);
    if (words.isEmpty()) {
        started.failure = StartFailure::NotFound;
        return started;
    }
    QString word = words.takeFirst();
    word.replace(u'\\', u'/');
    bool explorer = false;
    const QString program = locate(word, workingFolder, explorer);
    // The file manager opens a folder: the one named, or the working folder.
    if (explorer && words.isEmpty()) words.append(workingFolder.isEmpty() ? QDir::homePath() : workingFolder);
    const QFileInfo file(program);
    if (program.isEmpty() || !file.exists()) {
        started.failure = StartFailure::NotFound;
        return started;
    }
    if (!file.isFile() || !file.isExecutable()) {
        started.failure = StartFailure::NotAProgram;
        return started;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(words);
    process.setWorkingDirectory(workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!process.startDetached(&started.pid)) {
        // An executable file the system cannot run (no "#!" line, another
        // machine's program) is no program either; a program that would not
        // start for another reason says why.
        QFile start(program);
        const QByteArray magic = start.open(QIODevice::ReadOnly) ? start.read(4) : QByteArray();
        const bool runnable = magic.startsWith("\x7f"
                                               "ELF")
                              || magic.startsWith("#!");
        started.failure = runnable ? StartFailure::Other : StartFailure::NotAProgram;
        started.error = process.errorString();
    }
    return started;
}

ProgramWatch::ProgramWatch(qint64 pid) : pid_(pid)
{
#ifdef SYS_pidfd_open
    descriptor_ = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
#endif
}

ProgramWatch::~ProgramWatch()
{
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool ProgramWatch::running() const
{
    if (pid_ <= 0) return false;
    if (descriptor_ >= 0) {
        struct pollfd ready {
            descriptor_, POLLIN, 0
        };
        return ::poll(&ready, 1, 0) == 0;
    }
    // Without a pidfd: the program was started detached, so its parent is
    // the system's, which reaps it as soon as it ends.
    return ::kill(pid_t(pid_), 0) == 0 || errno == EPERM;
}

}  // namespace qoz::platform
