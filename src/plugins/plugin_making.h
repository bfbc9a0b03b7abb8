#pragma once

#include "interpreter/extensions.h"
#include "interpreter/handler_context.h"
#include "plugins/plugin_host.h"

#include <QString>

#include <memory>

class QWidget;

// An object made from its identifier: one of the run time's own extension
// objects (QozExtra.File), a class of a plug-in library found by its
// project's name ("Clock.Alarm": Clock.so, class Alarm), or a class in a
// file the program named ("Alarm@plugins/clock.so"). What cannot be made is
// reported (606 no library, 607 no plug-in, 603 no such class, 608 a library
// plug-in where a control was asked for), unless `quiet`, and nothing is
// given.
namespace qoz::plugins {

// A library plug-in's object or one of the run time's own.
std::unique_ptr<interpreter::PluginObject> MakePluginObject(interpreter::HandlerContext& context,
                                                            const QString& identifier, PluginHost& host,
                                                            bool quiet = false);

// A control plug-in's control drawing in `hostWidget`.
std::unique_ptr<interpreter::PluginObject> MakeControlPlugin(interpreter::HandlerContext& context,
                                                             const QString& identifier, QWidget* hostWidget,
                                                             PluginHost& host);

}  // namespace qoz::plugins
