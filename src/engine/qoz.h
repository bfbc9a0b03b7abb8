#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace qoz::interpreter {
class Engine;
class HostInterface;
}  // namespace qoz::interpreter

namespace qoz::engine {

using interpreter::Engine;

// The engine's face towards whoever starts a program: the executable's
// start-up or a host such as an editor. All instances share one engine.
//
// A host is called back from inside a run (its events) and may call the
// facade from there. What would replace the program under the running
// statement loop is refused while a run is active: Run and RunFile return
// false, GetSetInfo("プログラム") returns false instead of its empty text.
class Qoz {
public:
    explicit Qoz(Engine& engine) : engine_(engine) {}

    // False when refused because a run is active.
    bool Run(const QString& program, qint32 flag, const QString& fileName, bool bPreserve);
    // Runs a program file, a scrambled one (".qzx") decoded. A file that is missing, cannot be read or is
    // larger than a program may be reports error 201 with its name, saying
    // which, and returns false; so does a call while a run is active, without
    // a message.
    bool RunFile(const QString& fileName, qint32 flag, bool bPreserve);
    void RunComnd(const QString& qozComnd);
    void DoStop();
    void DoPause();
    qint16 GetStatus() const;
    QString GetFunc(const QString& text);
    qint32 GetErrLine() const;
    QString GetErrWord() const;
    void ErrMessage(const QString& msg, qint32 errNum, qint32 icon, const QString& prg);

    // The host's window (none: the engine uses its own windows). With one,
    // the host loads and prepares programs itself (GetSetInfo "プログラム").
    void SetObj(QObject* window);
    // A debugger (none: no longer debugged): 報告 reaches it, and messages
    // do when it asked for advanced error messages.
    void SetDebugObj(interpreter::HostInterface* debugger);
    // Lines of the main program (by index from 0) the run stops before: the
    // host is told HostNotify("中断", the line from 1) and the run waits
    // until DoPause lets it go on or DoStop ends it.
    void SetStopLine(const QList<bool>& stopLines);
    QString GetForEditor(qint16 flag);
    // A text, a number or a boolean, by request (engine/host_requests.h).
    QVariant GetSetInfo(const QString& syurui, const QString& naiyou);
    // Whether a run is going on now (the host is being called from inside it).
    bool isRunning() const;
    // Whether the run stands still at a stop line or a pause.
    bool isStopped() const;

    // The listener of the engine's events (HostQuery, HostSet, HostNotify).
    void setHostListener(interpreter::HostInterface* host);

private:
    Engine& engine_;
};

}  // namespace qoz::engine
