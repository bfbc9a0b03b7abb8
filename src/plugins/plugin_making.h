#pragma once

#include "interpreter/extensions.h"
#include "interpreter/handler_context.h"
#include "plugins/plugin_host.h"

#include <QString>

#include <memory>

// An object made from its identifier: one of the run time's own extension
// objects (QozExtra.File), a class of a library plug-in found by its
// project's name ("Clock.Alarm": Clock.so, class Alarm), or a class in a
// file the program named ("Alarm@plugins/clock.so"). What cannot be made is
// reported (606 no library, 607 no plug-in, 603 no such class), unless
// `quiet`, and nothing is given.
namespace qoz::plugins {

std::unique_ptr<interpreter::PluginObject> MakePluginObject(interpreter::HandlerContext& context,
                                                           const QString& identifier, PluginHost& host,
                                                           bool quiet = false);

}  // namespace qoz::plugins
