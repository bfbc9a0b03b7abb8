#include "app/dap_server.h"

#include "app/dap_breakpoints.h"
#include "app/dap_channel.h"
#include "app/dap_platform.h"
#include "engine/run_time.h"
#include "engine/qoz.h"
#include "engine/start_up.h"
#include "interpreter/call_frames.h"
#include "interpreter/debugging.h"
#include "interpreter/engine.h"
#include "interpreter/variables.h"
#include "language/list_text.h"
#include "ui/console_platform.h"
#include "ui/widgets_platform.h"
#include "ui/window_side.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <map>

namespace qoz::app {

namespace {

constexpr int ThreadId = 1;  // the one thread a program runs on
constexpr int LocalsReference = 1;
constexpr int GlobalsReference = 2;
constexpr int ExitNoProgramFile = 66;
// The one exception filter: error messages the program shows.
constexpr QStringView ErrorsFilter = u"errors";

QString reasonOf(interpreter::StopReason reason)
{
    switch (reason) {
    case interpreter::StopReason::Entry:
        return QStringLiteral("entry");
    case interpreter::StopReason::Breakpoint:
        return QStringLiteral("breakpoint");
    case interpreter::StopReason::Pause:
        return QStringLiteral("pause");
    case interpreter::StopReason::Step:
        return QStringLiteral("step");
    case interpreter::StopReason::Exception:
        return QStringLiteral("exception");
    }
    return QString();
}

class DapServer : public interpreter::DebugListener, public interpreter::HostInterface {
public:
    DapServer(int out, engine::Qoz& qoz, interpreter::Engine& engine, DapPlatform& platform)
        : out_(out), qoz_(qoz), engine_(engine), platform_(platform)
    {}

    // Where the reader posts the requests.
    void setReceiver(QObject* receiver) { receiver_ = receiver; }

    void handle(const QJsonObject& request);
    // The editor has gone: the run stops and the session ends.
    void inputEnded();

    // What the program shows or tells, with the line it was told at while
    // it runs, so that an editor can link it to its place.
    void output(const QString& category, const QString& text)
    {
        QJsonObject body{{QStringLiteral("category"), category}, {QStringLiteral("output"), text}};
        if (qoz_.isRunning()) {
            const std::vector<interpreter::CallFrame> frames = interpreter::CallFrames(engine_);
            if (!frames.empty() && !frames.front().file.isEmpty()) {
                body.insert(QStringLiteral("source"), sourceOf(frames.front().file));
                body.insert(QStringLiteral("line"), frames.front().line);
            }
        }
        event(QStringLiteral("output"), body);
    }
    // An error message stops the run while the editor's "errors" filter is on.
    void errorShown(const QString& text)
    {
        if (stopOnErrors_ && qoz_.isRunning()) engine_.debugging.stopHere(interpreter::StopReason::Exception, text);
    }

    // The engine stopped before a line or in an error message.
    void stopped(interpreter::StopReason reason, const QString& text) override
    {
        // A pause stops the run before its request is read on this thread;
        // the request is answered first, as the protocol has it.
        if (reason == interpreter::StopReason::Pause && receiver_)
            QCoreApplication::sendPostedEvents(receiver_, QEvent::MetaCall);
        QJsonObject body{{QStringLiteral("reason"), reasonOf(reason)},
                         {QStringLiteral("threadId"), ThreadId},
                         {QStringLiteral("allThreadsStopped"), true}};
        if (!text.isEmpty() && reason == interpreter::StopReason::Exception) {
            body.insert(QStringLiteral("description"), text);
            body.insert(QStringLiteral("text"), text);
        }
        event(QStringLiteral("stopped"), body);
    }

    // A breakpoint's condition met a message (or was abandoned): the run
    // stops there, and the editor is told why first.
    void conditionFailed(const QString& condition, const QString& message) override
    {
        const std::vector<interpreter::CallFrame> frames = interpreter::CallFrames(engine_);
        QString text = QStringLiteral("The breakpoint condition ") + condition;
        if (!frames.empty())
            text += QStringLiteral(" at ") + QFileInfo(frames.front().file).fileName() + u':'
                    + QString::number(frames.front().line);
        text += QStringLiteral(" could not be evaluated, so the run stops there.");
        if (!message.isEmpty()) text += u'\n' + QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        output(QStringLiteral("console"), text + u'\n');
    }

    // A logpoint's message: told where its line is, and the run goes on.
    void logged(const QString& message) override { output(QStringLiteral("console"), message + u'\n'); }

    // A file read for 実行 or 参照: its lines may now run, and stop.
    void programRead(const QString& path) override
    {
        const QString full = QFileInfo(path).absoluteFilePath();
        // The program the editor launched it knows already.
        if (full == program_ || loadedSources_.contains(full)) return;
        loadedSources_.append(full);
        event(QStringLiteral("loadedSource"),
              {{QStringLiteral("reason"), QStringLiteral("new")}, {QStringLiteral("source"), sourceOf(full)}});
    }

    // The program talks to its host: 報告 and sentences addressed to
    // 呼び出し元 become output; a stop is told by `stopped` already.
    QString HostQuery(const QString&) override { return QString(); }
    bool HostSet(const QString&, const QString&, double, const QString&) override { return true; }
    bool HostNotify(const QString& item, const QString& text) override
    {
        if (item == u"中断") return false;
        if (item == u"報告")
            output(QStringLiteral("console"), text + u'\n');
        else
            output(QStringLiteral("console"), item + QStringLiteral(": ") + text + u'\n');
        return false;
    }

private:
    using Handler = void (DapServer::*)(const QJsonObject& request, const QJsonObject& arguments);

    void respond(const QJsonObject& request, const QJsonObject& body = {}, bool success = true,
                 const QString& message = QString())
    {
        QJsonObject response{{QStringLiteral("seq"), ++seq_},
                             {QStringLiteral("type"), QStringLiteral("response")},
                             {QStringLiteral("request_seq"), request.value(QStringLiteral("seq"))},
                             {QStringLiteral("command"), request.value(QStringLiteral("command"))},
                             {QStringLiteral("success"), success}};
        if (!body.isEmpty()) response.insert(QStringLiteral("body"), body);
        if (!message.isEmpty()) response.insert(QStringLiteral("message"), message);
        writeDapMessage(out_, response);
    }
    void fail(const QJsonObject& request, const QString& message) { respond(request, {}, false, message); }
    void event(const QString& name, const QJsonObject& body = {})
    {
        QJsonObject message{{QStringLiteral("seq"), ++seq_},
                            {QStringLiteral("type"), QStringLiteral("event")},
                            {QStringLiteral("event"), name}};
        if (!body.isEmpty()) message.insert(QStringLiteral("body"), body);
        writeDapMessage(out_, message);
    }
    static QJsonObject sourceOf(const QString& file)
    {
        return {{QStringLiteral("name"), QFileInfo(file).fileName()}, {QStringLiteral("path"), file}};
    }
    // The variables a scope's reference stands for, or nullptr.
    language::VariableTable* tableOf(int reference)
    {
        if (reference == GlobalsReference) return &engine_.values.globalVariables;
        if (reference == LocalsReference) return engine_.values.localVariables.get();
        return nullptr;
    }
    // Requests that read the run's state answer only while it stands still:
    // a running program is somewhere between two of its lines.
    bool standsStill() const { return !qoz_.isRunning() || engine_.debugging.isStopped(); }

    void initialize(const QJsonObject& request, const QJsonObject&)
    {
        respond(request,
                {{QStringLiteral("supportsConfigurationDoneRequest"), true},
                 {QStringLiteral("supportsEvaluateForHovers"), true},
                 {QStringLiteral("supportsTerminateRequest"), true},
                 {QStringLiteral("supportsConditionalBreakpoints"), true},
                 {QStringLiteral("supportsHitConditionalBreakpoints"), true},
                 {QStringLiteral("supportsLogPoints"), true},
                 {QStringLiteral("supportsBreakpointLocationsRequest"), true},
                 {QStringLiteral("supportsSetVariable"), true},
                 {QStringLiteral("supportsLoadedSourcesRequest"), true},
                 {QStringLiteral("supportsRestartRequest"), true},
                 // Output is plain text: a program's escape characters are its own.
                 {QStringLiteral("supportsANSIStyling"), false},
                 {QStringLiteral("exceptionBreakpointFilters"),
                  QJsonArray{QJsonObject{
                      {QStringLiteral("filter"), ErrorsFilter.toString()},
                      {QStringLiteral("label"), QStringLiteral("Error messages")},
                      {QStringLiteral("description"), QStringLiteral("Stop where the program shows an error message")},
                      {QStringLiteral("default"), true}}}}});
        event(QStringLiteral("initialized"));
    }
    void launch(const QJsonObject& request, const QJsonObject& arguments)
    {
        if (!takeLaunch(arguments)) return fail(request, QStringLiteral("launch needs a \"program\" to run."));
        respond(request);
        startWhenReady();
    }
    // What a launch (or a restart with its arguments) asks for; false
    // without a program.
    bool takeLaunch(const QJsonObject& arguments)
    {
        const QString cwd = arguments.value(QStringLiteral("cwd")).toString();
        const QString program = arguments.value(QStringLiteral("program")).toString();
        if (program.isEmpty()) return false;
        program_ = QDir(cwd.isEmpty() ? QDir::currentPath() : cwd).absoluteFilePath(program);
        QStringList args;
        for (const QJsonValue& value : arguments.value(QStringLiteral("args")).toArray()) args.append(value.toString());
        commandLine_ = args.join(u' ');
        stopOnEntry_ = arguments.value(QStringLiteral("stopOnEntry")).toBool();
        return true;
    }
    // restart: the run ends, and the same launch (or the one the request
    // carries) starts again in this session.
    void restart(const QJsonObject& request, const QJsonObject& arguments)
    {
        if (!started_) return fail(request, QStringLiteral("nothing has been launched to restart."));
        const QJsonObject launchArguments = arguments.value(QStringLiteral("arguments")).toObject();
        if (launchArguments.contains(QStringLiteral("program"))) takeLaunch(launchArguments);
        respond(request);
        if (qoz_.isRunning()) {
            restarting_ = true;  // runProgram starts it again once the run has ended
            stopRun();
        } else {
            QTimer::singleShot(0, [this] { runProgram(); });
        }
    }
    void setExceptionBreakpoints(const QJsonObject& request, const QJsonObject& arguments)
    {
        QJsonArray answered;
        stopOnErrors_ = false;
        for (const QJsonValue& filter : arguments.value(QStringLiteral("filters")).toArray()) {
            const bool known = filter.toString() == ErrorsFilter;
            stopOnErrors_ = stopOnErrors_ || known;
            answered.append(QJsonObject{{QStringLiteral("verified"), known}});
        }
        respond(request, {{QStringLiteral("breakpoints"), answered}});
    }
    void setBreakpoints(const QJsonObject& request, const QJsonObject& arguments)
    {
        const QString path =
            arguments.value(QStringLiteral("source")).toObject().value(QStringLiteral("path")).toString();
        // Conditions are worked out when their line is reached, as もし works
        // out its condition.
        const PlacedBreakpoints placed = PlaceBreakpoints(path, arguments.value(QStringLiteral("breakpoints")).toArray());
        engine_.debugging.setConditionalBreakpoints(path, placed.breakpoints);
        respond(request, {{QStringLiteral("breakpoints"), placed.answered}});
    }
    // The lines of a range where a breakpoint can stop.
    void breakpointLocations(const QJsonObject& request, const QJsonObject& arguments)
    {
        const QString path =
            arguments.value(QStringLiteral("source")).toObject().value(QStringLiteral("path")).toString();
        const int first = arguments.value(QStringLiteral("line")).toInt();
        const int last = arguments.value(QStringLiteral("endLine")).toInt(first);
        QJsonArray locations;
        for (const int line : BreakableLines(path))
            if (line >= first && line <= last) locations.append(QJsonObject{{QStringLiteral("line"), line}});
        respond(request, {{QStringLiteral("breakpoints"), locations}});
    }
    // The program and the files it has read to run or to join it.
    void loadedSources(const QJsonObject& request, const QJsonObject&)
    {
        QJsonArray sources;
        if (!program_.isEmpty()) sources.append(sourceOf(program_));
        for (const QString& file : loadedSources_)
            if (file != program_) sources.append(sourceOf(file));
        respond(request, {{QStringLiteral("sources"), sources}});
    }
    void configurationDone(const QJsonObject& request, const QJsonObject&)
    {
        respond(request);
        configured_ = true;
        startWhenReady();
    }
    // The run starts when the program is known and the breakpoints are set,
    // whichever of launch and configurationDone comes last; from the event
    // loop, after the answer has gone.
    void startWhenReady()
    {
        if (program_.isEmpty() || !configured_ || started_) return;
        started_ = true;
        QTimer::singleShot(0, [this] { runProgram(); });
    }
    void threads(const QJsonObject& request, const QJsonObject&)
    {
        respond(request,
                {{QStringLiteral("threads"),
                  QJsonArray{QJsonObject{{QStringLiteral("id"), ThreadId},
                                         {QStringLiteral("name"), QStringLiteral("main")}}}}});
    }
    void stackTrace(const QJsonObject& request, const QJsonObject&)
    {
        QJsonArray frames;
        if (qoz_.isRunning() && engine_.debugging.isStopped()) {
            int id = 0;
            for (const interpreter::CallFrame& frame : interpreter::CallFrames(engine_)) {
                const QFileInfo file(frame.file);
                frames.append(QJsonObject{
                    {QStringLiteral("id"), id++},
                    {QStringLiteral("name"), frame.procedure.isEmpty() ? file.fileName() : frame.procedure},
                    {QStringLiteral("source"),
                     QJsonObject{{QStringLiteral("name"), file.fileName()}, {QStringLiteral("path"), frame.file}}},
                    {QStringLiteral("line"), frame.line},
                    {QStringLiteral("column"), 1}});
            }
        }
        respond(request, {{QStringLiteral("stackFrames"), frames}, {QStringLiteral("totalFrames"), frames.size()}});
    }
    void scopes(const QJsonObject& request, const QJsonObject& arguments)
    {
        QJsonArray scopes;
        // Only the running call's own variables are at hand; a caller's wait
        // set aside until it goes on.
        if (arguments.value(QStringLiteral("frameId")).toInt() == 0 && engine_.values.localVariables)
            scopes.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("Locals")},
                                      {QStringLiteral("variablesReference"), LocalsReference},
                                      {QStringLiteral("expensive"), false}});
        scopes.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("Globals")},
                                  {QStringLiteral("variablesReference"), GlobalsReference},
                                  {QStringLiteral("expensive"), false}});
        respond(request, {{QStringLiteral("scopes"), scopes}});
    }
    void variables(const QJsonObject& request, const QJsonObject& arguments)
    {
        const language::VariableTable* table = tableOf(arguments.value(QStringLiteral("variablesReference")).toInt());
        QJsonArray list;
        if (table && standsStill())
            for (qsizetype i = 0; i < table->size(); ++i)
                list.append(QJsonObject{{QStringLiteral("name"), table->at(i).name},
                                        {QStringLiteral("value"), language::UnescapeField(table->at(i).value())},
                                        {QStringLiteral("variablesReference"), 0}});
        respond(request, {{QStringLiteral("variables"), list}});
    }
    // A variable of the stopped run takes the value its text works out to,
    // as the right side of an assignment would.
    void setVariable(const QJsonObject& request, const QJsonObject& arguments)
    {
        if (!qoz_.isRunning() || !engine_.debugging.isStopped())
            return fail(request, QStringLiteral("Variables can be set only while the program is stopped."));
        const int reference = arguments.value(QStringLiteral("variablesReference")).toInt();
        const QString name = arguments.value(QStringLiteral("name")).toString();
        if (language::VariableTable* table = tableOf(reference); !table || !table->find(name))
            return fail(request, QStringLiteral("no variable ") + name);
        const QString value = qoz_.GetFunc(arguments.value(QStringLiteral("value")).toString().trimmed());
        // What the value ran may have ended the run or replaced the table.
        language::VariableTable* table = tableOf(reference);
        language::Variable* variable = table ? table->find(name) : nullptr;
        if (!variable) return fail(request, QStringLiteral("no variable ") + name);
        variable->setValue(value);
        respond(request,
                {{QStringLiteral("value"), language::UnescapeField(value)}, {QStringLiteral("variablesReference"), 0}});
    }
    void evaluate(const QJsonObject& request, const QJsonObject& arguments)
    {
        if (!standsStill()) return fail(request, QStringLiteral("The program is running: pause it first."));
        const QString expression = arguments.value(QStringLiteral("expression")).toString().trimmed();
        QString value;
        // Hovering only reads variables: a value may call procedures. So
        // does any evaluation outside a stopped run, which has no line to
        // stand on and would run what the value calls (a web transfer …)
        // before the requests after it.
        if (arguments.value(QStringLiteral("context")).toString() == u"hover" || !qoz_.isRunning()) {
            if (!interpreter::ReadVariable(engine_.context(), expression, QString(), value))
                return fail(request, QStringLiteral("not a variable"));
        } else {
            value = qoz_.GetFunc(expression);
        }
        respond(
            request,
            {{QStringLiteral("result"), language::UnescapeField(value)}, {QStringLiteral("variablesReference"), 0}});
    }
    void resume(const QJsonObject& request, interpreter::Resumption how)
    {
        respond(request,
                how == interpreter::Resumption::Continue ? QJsonObject{{QStringLiteral("allThreadsContinued"), true}}
                                                         : QJsonObject{});
        engine_.debugging.resume(how);
    }
    void continueRun(const QJsonObject& request, const QJsonObject&)
    {
        resume(request, interpreter::Resumption::Continue);
    }
    void next(const QJsonObject& request, const QJsonObject&) { resume(request, interpreter::Resumption::StepOver); }
    void stepIn(const QJsonObject& request, const QJsonObject&) { resume(request, interpreter::Resumption::StepIn); }
    void stepOut(const QJsonObject& request, const QJsonObject&) { resume(request, interpreter::Resumption::StepOut); }
    // The reader has asked the run to stop already, at once.
    void pause(const QJsonObject& request, const QJsonObject&) { respond(request); }
    void disconnect(const QJsonObject& request, const QJsonObject&)
    {
        respond(request);
        endSession();
    }
    void terminate(const QJsonObject& request, const QJsonObject&)
    {
        respond(request);
        if (qoz_.isRunning())
            stopRun();
        else
            event(QStringLiteral("terminated"));
    }

    void endSession()
    {
        ending_ = true;
        if (qoz_.isRunning())
            stopRun();  // the run ends, then the session (runProgram)
        else
            QCoreApplication::exit(0);
    }

    // A box the run has open would hold it for ever.
    void stopRun()
    {
        qoz_.DoStop();
        platform_.closeBoxes();
    }

    void runProgram()
    {
        platform_.openBoxes();
        if (stopOnEntry_) engine_.debugging.stopOnEntry();
        engine_.launch.CommandLineValue = commandLine_;
        engine_.launch.instance = std::make_shared<platform::InstanceMarker>(program_);
        if (!qoz_.RunFile(program_, engine::CheckNumber(), false)) {
            exitCode_ = ExitNoProgramFile;
        } else {
            const bool reported = engine_.reports.reportedMessageCount > 0
                                  || engine_.GetStatus() == interpreter::EngineStates::Cancelled;
            exitCode_ = reported ? 1 : 0;
        }
        if (restarting_ && !ending_) {
            // The session goes on with a run of its own.
            restarting_ = false;
            QTimer::singleShot(0, [this] { runProgram(); });
            return;
        }
        event(QStringLiteral("exited"), {{QStringLiteral("exitCode"), exitCode_}});
        event(QStringLiteral("terminated"));
        if (ending_) QCoreApplication::exit(0);
    }

    static const std::map<QString, Handler>& handlers()
    {
        static const std::map<QString, Handler> table{
            {QStringLiteral("initialize"), &DapServer::initialize},
            {QStringLiteral("launch"), &DapServer::launch},
            {QStringLiteral("setBreakpoints"), &DapServer::setBreakpoints},
            {QStringLiteral("setExceptionBreakpoints"), &DapServer::setExceptionBreakpoints},
            {QStringLiteral("breakpointLocations"), &DapServer::breakpointLocations},
            {QStringLiteral("loadedSources"), &DapServer::loadedSources},
            {QStringLiteral("setVariable"), &DapServer::setVariable},
            {QStringLiteral("restart"), &DapServer::restart},
            {QStringLiteral("configurationDone"), &DapServer::configurationDone},
            {QStringLiteral("threads"), &DapServer::threads},
            {QStringLiteral("stackTrace"), &DapServer::stackTrace},
            {QStringLiteral("scopes"), &DapServer::scopes},
            {QStringLiteral("variables"), &DapServer::variables},
            {QStringLiteral("evaluate"), &DapServer::evaluate},
            {QStringLiteral("continue"), &DapServer::continueRun},
            {QStringLiteral("next"), &DapServer::next},
            {QStringLiteral("stepIn"), &DapServer::stepIn},
            {QStringLiteral("stepOut"), &DapServer::stepOut},
            {QStringLiteral("pause"), &DapServer::pause},
            {QStringLiteral("disconnect"), &DapServer::disconnect},
            {QStringLiteral("terminate"), &DapServer::terminate},
        };
        return table;
    }

    void dispatch(const QJsonObject& request);

    int out_;
    QObject* receiver_ = nullptr;
    engine::Qoz& qoz_;
    interpreter::Engine& engine_;
    DapPlatform& platform_;
    // Requests that came while another was being answered, in order.
    QList<QJsonObject> waiting_;
    bool answering_ = false;
    qint64 seq_ = 0;
    QString program_;
    // Files read for 実行 or 参照 in this session, in order.
    QStringList loadedSources_;
    QString commandLine_;
    bool configured_ = false;
    bool started_ = false;
    bool ending_ = false;
    bool stopOnEntry_ = false;
    bool stopOnErrors_ = true;  // the "errors" filter, on until the editor says otherwise
    bool restarting_ = false;
    int exitCode_ = 0;  // the program's, told in the exited event
};

// An answer that lets events run (an evaluation calling a function that
// waits) would answer the requests that come meanwhile before itself: they
// wait their turn. A stop is acted on at once all the same, so that it ends
// what holds the answer up.
void DapServer::handle(const QJsonObject& request)
{
    if (answering_) {
        const QString command = request.value(QStringLiteral("command")).toString();
        if ((command == u"terminate" || command == u"disconnect") && qoz_.isRunning()) stopRun();
        waiting_.append(request);
        return;
    }
    answering_ = true;
    dispatch(request);
    while (!waiting_.isEmpty()) dispatch(waiting_.takeFirst());
    answering_ = false;
}

void DapServer::dispatch(const QJsonObject& request)
{
    if (request.value(QStringLiteral("type")).toString() != u"request") return;
    const QString command = request.value(QStringLiteral("command")).toString();
    const auto found = handlers().find(command);
    if (found == handlers().end()) return fail(request, QStringLiteral("unsupported request: ") + command);
    (this->*found->second)(request, request.value(QStringLiteral("arguments")).toObject());
}

void DapServer::inputEnded()
{
    endSession();
}

// The protocol keeps standard input and output to itself: its own copies of
// them are returned, input is emptied and output goes to standard error, so
// nothing the program or a library writes (or a program it starts) mixes in.
void takeStandardStreams(int& in, int& out)
{
    in = ::dup(STDIN_FILENO);
    out = ::dup(STDOUT_FILENO);
    ::fcntl(in, F_SETFD, FD_CLOEXEC);
    ::fcntl(out, F_SETFD, FD_CLOEXEC);
    const int empty = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (empty >= 0) {
        ::dup2(empty, STDIN_FILENO);
        ::close(empty);
    }
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
}

}  // namespace

int runDap(bool console)
{
    int in = -1;
    int out = -1;
    takeStandardStreams(in, out);
    // The session ends the process, not the last window: a box the run had
    // open, closed by a stop request, must not end the event loop before the
    // run has ended and the editor has been told.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    DapServer* server = nullptr;
    std::unique_ptr<platform::Platform> inner;
    if (console)
        inner = std::make_unique<ui::ConsolePlatform>(stderr, stderr, stdin);
    else
        inner = std::make_unique<ui::WidgetsPlatform>();
    DapPlatform platform(
        std::move(inner),
        [&server](const QString& category, const QString& text) {
            if (server) server->output(category, text);
        },
        [&server](const QString& text) {
            if (server) server->errorShown(text);
        });

    ui::WindowSide windowSide(console);  // outlives the run time that reaches it
    engine::RunTime runTime(platform, &windowSide);
    interpreter::Engine& engine = runTime.engine();
    engine::Qoz& qoz = runTime.qoz();
    DapServer session(out, qoz, engine, platform);
    server = &session;
    qoz.setHostListener(&session);
    qoz.SetDebugObj(&session);
    engine.debugging.attach(&session);

    QObject receiver;  // requests are handled on the main thread, in its events
    session.setReceiver(&receiver);
    DapReader reader(
        in,
        [&engine, &receiver, &session](const QJsonObject& message) {
            QMetaObject::invokeMethod(
                &receiver, [&session, message] { session.handle(message); }, Qt::QueuedConnection);
            // A pause must reach a program that does not look at its events.
            // Asked only once its request is queued, so that the stop finds
            // the request there and answers it before it says it stopped.
            if (message.value(QStringLiteral("command")).toString() == u"pause") engine.debugging.requestPause();
        },
        [&receiver, &session] {
            QMetaObject::invokeMethod(
                &receiver, [&session] { session.inputEnded(); }, Qt::QueuedConnection);
        });
    reader.start();
    const int status = QCoreApplication::exec();
    engine.debugging.attach(nullptr);
    qoz.setHostListener(nullptr);
    reader.requestInterruption();
    reader.wait();
    ::close(in);
    ::close(out);
    return status;
}

}  // namespace qoz::app
