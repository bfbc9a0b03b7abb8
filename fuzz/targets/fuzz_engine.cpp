#include "fuzz_engine.h"

#include "engine/core_handlers.h"
#include "platform/message_box_style.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace qoz::fuzz {

namespace {

void leftAlone(language::StatementRecord&, interpreter::HandlerContext&) {}

void removeSandbox()
{
    QDir(sandboxFolder()).removeRecursively();
}

}  // namespace

int SilentPlatform::messageBox(const QString&, const QString&, int style, platform::BoxSource)
{
    return platform::defaultButtonOfStyle(style);
}

void SilentPlatform::processEvents()
{
    if (engine && clock_.elapsed() > runLimitMs_) engine->flow.StopFlag = true;
}

const QString& sandboxFolder()
{
    // Never destroyed: the handler that removes it runs after static objects
    // are gone.
    static const QString* folder = [] {
        QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/qoz-fuzz-XXXXXX";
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

FuzzEngine::FuzzEngine(int runLimitMs) : platform_(runLimitMs)
{
    const QString& folder = sandboxFolder();
    interpreter::HandlerBindings bindings;
    engine::registerCoreHandlers(bindings);
    static constexpr interpreter::CommandRow Outside[] = {
        {u"設定", &leftAlone},
        {u"呼び出せ", &leftAlone},
    };
    bindings.add(Outside);
    engine_ = std::make_unique<interpreter::Engine>(platform_, bindings);
    platform_.engine = engine_.get();
    engine_->launch.LaunchMode = interpreter::LaunchModes::File;
    engine_->launch.MainFileName = QStringLiteral("fuzz.qoz");
    engine_->launch.workingFolder = folder + QStringLiteral("/work");
}

FuzzEngine& FuzzEngine::shared()
{
    static FuzzEngine* engine = new FuzzEngine();
    return *engine;
}

void FuzzEngine::run(const QString& program)
{
    platform_.restartClock();
    engine_->Run(program, 0, QString(), false);
}

}  // namespace qoz::fuzz
