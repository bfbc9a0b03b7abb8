#include "fuzz_engine.h"

#include "engine/run_time.h"
#include "platform/message_box_style.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <unistd.h>

namespace qoz::fuzz {

namespace {

void leftAlone(language::StatementRecord&, interpreter::HandlerContext&) {}
void leftAloneFunction(interpreter::HandlerContext&, const QString&, QString&) {}

void removeSandbox()
{
    QDir(sandboxFolder()).removeRecursively();
}

// A run that crashed could not remove its folder; the next run removes the
// folders whose process is gone (their names carry the process id).
void removeAbandonedSandboxes(const QString& temporary)
{
    const QDir folder(temporary);
    for (const QString& name : folder.entryList({QStringLiteral("qoz-fuzz-*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 pid = name.section(u'-', 2, 2).toLongLong(&isNumber);
        if (isNumber && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QDir(folder.filePath(name)).removeRecursively();
    }
}

// The stop flag of the run in progress. The statement loop reads it after
// every statement, so setting it from a signal handler ends the run there.
bool* volatile runningStopFlag = nullptr;

void onRunLimit(int)
{
    if (bool* flag = runningStopFlag) *flag = true;
}

// A timer that interrupts this thread once, `milliseconds` after start().
class RunLimit {
public:
    RunLimit(bool& stopFlag, int milliseconds)
    {
        static timer_t timer;
        static const bool made = [] {
            struct sigaction action {};
            action.sa_handler = &onRunLimit;
            action.sa_flags = SA_RESTART;
            ::sigaction(SIGUSR2, &action, nullptr);
            sigevent event{};
            event.sigev_notify = SIGEV_THREAD_ID;
            event.sigev_signo = SIGUSR2;
            event._sigev_un._tid = ::gettid();
            return ::timer_create(CLOCK_MONOTONIC, &event, &timer) == 0;
        }();
        timer_ = made ? &timer : nullptr;
        runningStopFlag = &stopFlag;
        set(milliseconds);
    }
    ~RunLimit()
    {
        set(0);
        runningStopFlag = nullptr;
    }
    RunLimit(const RunLimit&) = delete;
    RunLimit& operator=(const RunLimit&) = delete;

private:
    void set(int milliseconds)
    {
        if (!timer_) return;
        itimerspec when{};
        when.it_value.tv_sec = milliseconds / 1000;
        when.it_value.tv_nsec = long(milliseconds % 1000) * 1000000L;
        ::timer_settime(*timer_, 0, &when, nullptr);
    }

    timer_t* timer_;
};

}  // namespace

int SilentPlatform::messageBox(const QString&, const QString&, int style, platform::BoxSource)
{
    return platform::defaultButtonOfStyle(style);
}

const QString& sandboxFolder()
{
    // Never destroyed: the handler that removes it runs after static objects
    // are gone.
    static const QString* folder = [] {
        const QString temporary = QDir::tempPath();
        removeAbandonedSandboxes(temporary);
        QByteArray pattern = QFile::encodeName(temporary) + "/qoz-fuzz-" + QByteArray::number(::getpid()) + "-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("qoz_fuzz: mkdtemp");
            std::exit(2);
        }
        const auto* made = new QString(QFile::decodeName(pattern));
        for (const char* name : {"config", "tmp", "work"}) QDir(*made).mkdir(QString::fromLatin1(name));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(*made + QStringLiteral("/config")));
        qputenv("TMPDIR", QFile::encodeName(*made + QStringLiteral("/tmp")));
        std::atexit(&removeSandbox);
        return made;
    }();
    return *folder;
}

// Stands above the core in place of the window side: the commands that
// reach other programs, the network and the desktop do nothing here.
class Sandbox : public interpreter::RunTimeSide {
public:
    void bindRows(interpreter::HandlerBindings& bindings) override
    {
        static constexpr interpreter::CommandRow Outside[] = {
            {u"設定", &leftAlone},
            {u"呼び出せ", &leftAlone},
            // Other programs, the network and the desktop's MIME database.
            {u"起動", &leftAlone},
            {u"起動して待", &leftAlone},
            {u"ダウンロード", &leftAlone},
            {u"アップロード", &leftAlone},
            {u"関連づけ", &leftAlone},
        };
        bindings.add(Outside);
        static constexpr interpreter::FunctionRow OutsideFunctions[] = {
            {u"ＨＴＴＰでダウンロード", &leftAloneFunction},
        };
        bindings.add(OutsideFunctions);
    }
    interpreter::Extensions& extensions() override { return none_; }
    void attach(interpreter::HandlerContext*) override {}

private:
    interpreter::Extensions none_;
};

FuzzEngine::FuzzEngine(int runLimitMs)
    : sandbox_(std::make_unique<Sandbox>()),
      runTime_(std::make_unique<engine::RunTime>(platform_, sandbox_.get())),
      runLimitMs_(runLimitMs)
{
    const QString& folder = sandboxFolder();
    interpreter::Engine& engine = runTime_->engine();
    engine.launch.LaunchMode = interpreter::LaunchModes::File;
    engine.launch.MainFileName = QStringLiteral("fuzz.qoz");
    engine.launch.workingFolder = folder + QStringLiteral("/work");
}

FuzzEngine::~FuzzEngine() = default;

FuzzEngine& FuzzEngine::shared()
{
    static FuzzEngine* engine = new FuzzEngine();
    return *engine;
}

void FuzzEngine::run(const QString& program)
{
    interpreter::Engine& engine = runTime_->engine();
    const RunLimit limit(engine.flow.StopFlag, runLimitMs_);
    engine.Run(program, 0, QString(), false);
}

}  // namespace qoz::fuzz
