#pragma once

#include "engine/qoz.h"
#include "interpreter/run_time_side.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace qoz::platform {
class Platform;
}

namespace qoz::engine {

// The one place a run time is put together: the rows of every library are
// bound (the core's here, the window side's by the side itself, each with
// its own subsystem), the engine is made on the platform, the side is
// installed as its extensions, and the side and the other attachments learn
// of the run. Going away, it detaches them before the engine goes, so no
// widget reaches the engine with its last events.
//
// The executable's forms (a run, the debug adapter, the host test driver,
// the vocabulary export), the tests and the fuzz targets all make their
// run time here.
class RunTime {
public:
    // A run time of the core alone on `platform` (no windows, graphics or
    // media), or with `side` above it. `side` and `attachments` must outlive
    // the run time.
    explicit RunTime(platform::Platform& platform, interpreter::RunTimeSide* side = nullptr,
                     std::initializer_list<interpreter::RunAttachment*> attachments = {});
    ~RunTime();
    RunTime(const RunTime&) = delete;
    RunTime& operator=(const RunTime&) = delete;

    interpreter::Engine& engine() { return *engine_; }
    Qoz& qoz() { return *qoz_; }
    // The rows bound: what a program of this run time can run.
    const interpreter::HandlerBindings& bindings() const { return bindings_; }

private:
    // The rows of the language core and of `side` (none: the core alone).
    static interpreter::HandlerBindings BindRows(interpreter::RunTimeSide* side);

    interpreter::HandlerBindings bindings_;
    interpreter::RunTimeSide* side_;
    std::vector<interpreter::RunAttachment*> attachments_;
    std::unique_ptr<interpreter::Engine> engine_;
    std::unique_ptr<Qoz> qoz_;
};

}  // namespace qoz::engine
