#pragma once

#include "interpreter/engine.h"
#include "platform/platform.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>

namespace qoz::fuzz {

// Answers every message box with its default button and shows nothing. Once
// `runLimitMs` have passed it stops the run the next time a loop lets window
// messages through, as closing the window would: a program that loops for
// ever is no finding, a loop that never lets messages through is one.
class SilentPlatform : public platform::Platform {
public:
    explicit SilentPlatform(int runLimitMs) : runLimitMs_(runLimitMs) { clock_.start(); }
    // The run limit counts from here.
    void restartClock() { clock_.start(); }

    int messageBox(const QString& text, const QString& caption, int style, platform::BoxSource source) override;
    void processEvents() override;
    void waitForEvents(int) override {}
    bool hasEventSources() override { return false; }
    bool isConsole() const override { return true; }

    interpreter::Engine* engine = nullptr;

private:
    QElapsedTimer clock_;
    int runLimitMs_;
};

// An engine with the core's vocabulary on a silent platform. Everything it
// might write (settings, the registry, temporary files, the program's
// working folder) goes to a private folder of this process; the commands
// that reach outside the process (writing setting files and the registry at
// paths a program names, calling into shared libraries) do nothing here.
class FuzzEngine {
public:
    explicit FuzzEngine(int runLimitMs = 1000);
    // One engine for the whole process. Making an engine costs far more than
    // most inputs, so targets that only prepare or evaluate texts share it: a
    // run starts by clearing variables, procedures and flags, and what the
    // engine keeps between inputs (what texts parse to) does not depend on
    // the order they come in. Targets that run whole programs make their
    // own, since 宣言 adds to the vocabulary for good.
    static FuzzEngine& shared();

    interpreter::Engine& engine() { return *engine_; }
    interpreter::HandlerContext& context() { return engine_->context(); }
    // Runs a whole program text; the run limit starts again.
    void run(const QString& program);

private:
    SilentPlatform platform_;
    std::unique_ptr<interpreter::Engine> engine_;
};

// The private folder (made on first use, removed when the process ends).
const QString& sandboxFolder();

}  // namespace qoz::fuzz
