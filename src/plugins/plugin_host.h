#pragma once

#include "interpreter/handler_context.h"
#include "qozlet/plugin.h"

#include <QByteArray>

#include <optional>

// The run time as a plug-in sees it: the value of an expression and a
// statement run, on the run that last reached a plug-in object. One per
// window side; the table handed to plug-ins points to it.
namespace qoz::plugins {

class PluginHost {
public:
    PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // The run the next calls into plug-ins come from.
    void enter(const interpreter::HandlerContext& context) { context_ = context; }
    // The run has ended: a plug-in calling back reaches nothing.
    void leave() { context_.reset(); }

    const QozletHostV1* table() const { return &table_; }
    // The run the current call into a plug-in comes from; nullptr after
    // the run has ended. The run time's own extension objects read the
    // program's folder and report their errors through it.
    interpreter::HandlerContext* context() { return context_ ? &*context_ : nullptr; }

private:
    static const char* getFunc(void* engine, const char* expression);
    static void runComnd(void* engine, const char* statement);

    QozletHostV1 table_{};
    std::optional<interpreter::HandlerContext> context_;
    QByteArray lastValue_;  // what getFunc handed out, valid until its next call
};

}  // namespace qoz::plugins
