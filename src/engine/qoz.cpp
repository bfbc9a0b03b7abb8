/*
 * Passes the requests of a host or of start-up to the one engine the facade wraps. Whether a run
 * is going on is read from the engine's nesting depth, so a host called back from inside a run
 * sees isRunning as true. Run, RunFile and the "プログラム" request are refused in that state. RunFile
 * strips surrounding quotes and reads the file's text before handing it to the same engine Run
 * that Run uses. GetSetInfo enters the interpreter through a NestingGuard, because a request may
 * run the program's procedures.
 */
#include "engine/qoz.h"

#include "engine/host_requests.h"

#include "platform/message_box_style.h"

#include "container/program_file.h"
#include "interpreter/engine.h"
#include "interpreter/message_reporting.h"
#include "interpreter/nesting_guard.h"
#include "interpreter/program_loading.h"
#include "interpreter/value_resolver.h"

namespace qoz::engine {

using namespace interpreter;

bool Qoz::isRunning() const
{
    // A depth above zero means a statement loop is active somewhere on the call stack. This
    // includes the case where the host is being called back from inside a run.
    return engine_.flow.nestingDepth > 0;
}

bool Qoz::isStopped() const
{
    return engine_.debugging.isStopped();
}

bool Qoz::Run(const QString& program, qint32 flag, const QString& fileName, bool bPreserve)
{
    if (isRunning()) return false;
    engine_.Run(program, flag, fileName, bPreserve);
    return true;
}

bool Qoz::RunFile(const QString& fileName, qint32 flag, bool bPreserve)
{
    if (isRunning()) return false;
    QString name = fileName;
    // Quotes are removed only when they wrap the whole name: "\"a.qoz\"" becomes a.qoz. A lone
    // quote character is kept, because the name must have at least two characters.
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"')) name = name.mid(1, name.size() - 2);
    engine_.launch.MainFileName = name;
    // A scrambled program (".qzx") is read as 実行 reads one.
    QString text;
    // The read reports its own problem, such as not found or too large, so this only returns
    // false.
    if (!interpreter::ReadProgramText(engine_, name, text)) return false;
    engine_.Run(text, flag, name, bPreserve);
    return true;
}

void Qoz::RunComnd(const QString& qozComnd)
{
    engine_.RunComnd(qozComnd);
}

void Qoz::DoStop()
{
    engine_.DoStop();
}

void Qoz::DoPause()
{
    engine_.DoPause();
}

qint16 Qoz::GetStatus() const
{
    return engine_.GetStatus();
}

QString Qoz::GetFunc(const QString& text)
{
    return interpreter::ResolveValue(engine_.context(), text);
}

qint32 Qoz::GetErrLine() const
{
    return interpreter::GetErrLine(engine_);
}

QString Qoz::GetErrWord() const
{
    return engine_.reports.errorState.word;
}

void Qoz::ErrMessage(const QString& msg, qint32 errNum, qint32 icon, const QString& prg)
{
    if (!msg.isEmpty())
        interpreter::ReportMessage(engine_, msg, errNum, icon, prg, prg, -1);
    else
        interpreter::ReportError(engine_, errNum, icon, prg, prg, -1);
}

void Qoz::SetObj(QObject* window)
{
    engine_.launch.hostWindow = window;
    // The hosted flag follows the pointer, so passing null hands windows back to the engine.
    engine_.launch.HostedMode = window != nullptr;
}

void Qoz::SetDebugObj(interpreter::HostInterface* debugger)
{
    // The debugger pointer is not stored here; only whether one was given decides the launch mode.
    engine_.launch.LaunchMode = debugger ? LaunchModes::Hosted : LaunchModes::None;
}

void Qoz::SetStopLine(const QList<bool>& stopLines)
{
    engine_.launch.stopLines = stopLines;
    // The debugging state is refreshed after the list is replaced, so it uses the new stop lines.
    engine_.debugging.refresh();
}

QString Qoz::GetForEditor(qint16 flag)
{
    return VariablesForEditor(engine_, flag);
}

QVariant Qoz::GetSetInfo(const QString& syurui, const QString& naiyou)
{
    // Only this request is refused during a run, and it answers false instead of text.
    if (syurui == u"プログラム" && isRunning()) return false;
    // A request may run the program's procedures: it enters the interpreter
    // as a host's statement does.
    QVariant result;
    // The guard makes the request enter the interpreter as a nested call, like a host's statement
    // would.
    NestingGuard nesting(engine_);
    nesting.run([&] { result = HostRequest(engine_, syurui, naiyou); });
    return result;
}

void Qoz::setHostListener(interpreter::HostInterface* host)
{
    engine_.installHost(host);
}

}  // namespace qoz::engine
