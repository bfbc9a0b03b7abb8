#pragma once

#include "engine/run_time.h"
#include "interpreter/engine.h"
#include "platform/platform.h"

#include <QString>

#include <memory>

namespace qoz::fuzz {

// Answers every message box with its default button and shows nothing.
class SilentPlatform : public platform::Platform {
public:
    int messageBox(const QString& text, const QString& caption, int style, platform::BoxSource source) override;
    // Every input box is cancelled.
    bool inputBox(const QString&, const QString&, QString& text) override
    {
        text.clear();
        return false;
    }
    void processEvents() override {}
    void waitForEvents(int) override {}
    bool hasEventSources() override { return false; }
    bool isConsole() const override { return true; }
};

// An engine with the core's vocabulary on a silent platform. Everything it
// might write (settings, the registry, temporary files, the program's
// working folder) goes to a private folder of this process; the commands
// that reach outside the process (writing setting files and the registry at
// paths a program names, calling into shared libraries, starting programs,
// the network, file associations) do nothing here.
//
// A run is stopped after `runLimitMs`, between two statements, as stopping
// the program from outside would: a program that loops for ever (with
// 繰り返す or with 飛べ) is no finding. What never reaches the next statement
// runs into the driver's time limit and is one.
class FuzzEngine {
public:
    explicit FuzzEngine(int runLimitMs = 1000);
    ~FuzzEngine();
    // One engine for the whole process. Making an engine costs far more than
    // most inputs, so targets that only prepare or evaluate texts share it: a
    // run starts by clearing variables, procedures and flags, and what the
    // engine keeps between inputs (what texts parse to) does not depend on
    // the order they come in. Targets that run whole programs make their
    // own, since 宣言 adds to the vocabulary for good.
    static FuzzEngine& shared();

    interpreter::Engine& engine() { return runTime_->engine(); }
    interpreter::HandlerContext& context() { return runTime_->engine().context(); }
    // Runs a whole program text within the run limit.
    void run(const QString& program);

private:
    SilentPlatform platform_;
    std::unique_ptr<interpreter::RunTimeSide> sandbox_;
    std::unique_ptr<engine::RunTime> runTime_;
    int runLimitMs_;
};

// The private folder (made on first use, removed when the process ends).
const QString& sandboxFolder();

}  // namespace qoz::fuzz
