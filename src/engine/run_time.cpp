/*
 * Builds a run time in a fixed order: it binds the rows, makes the engine on them, installs the
 * side's extensions, and then attaches the side and each attachment. Teardown runs in the reverse
 * order.
 */
#include "engine/run_time.h"

#include "engine/core_handlers.h"
#include "interpreter/engine.h"

namespace qoz::engine {

interpreter::HandlerBindings RunTime::BindRows(interpreter::RunTimeSide* side)
{
    interpreter::HandlerBindings bindings;
    // The core's rows are registered first; the side then adds its own rows to the same bindings.
    registerCoreHandlers(bindings);
    if (side) side->bindRows(bindings);
    return bindings;
}

RunTime::RunTime(platform::Platform& platform, interpreter::RunTimeSide* side,
                 std::initializer_list<interpreter::RunAttachment*> attachments)
    : bindings_(BindRows(side)), side_(side), attachments_(attachments)
{
    engine_ = std::make_unique<interpreter::Engine>(platform, bindings_);
    if (side_) {
        engine_->installExtensions(&side_->extensions());
        side_->attach(&engine_->context());
    }
    for (interpreter::RunAttachment* attachment : attachments_) attachment->attach(&engine_->context());
    qoz_ = std::make_unique<Qoz>(*engine_);
}

RunTime::~RunTime()
{
    // Attachments detach in the reverse of their attach order, then the side detaches, all while
    // the engine still exists.
    for (auto it = attachments_.rbegin(); it != attachments_.rend(); ++it) (*it)->attach(nullptr);
    if (side_) side_->attach(nullptr);
    // qoz_ holds a reference to the engine, so it is released first.
    qoz_.reset();
    engine_.reset();
}

}  // namespace qoz::engine
