#pragma once

#include "interpreter/vocabulary.h"

#include <QString>

// The registration tables of the turtle and of drawing; the executable (and
// every test that draws) adds them beside the core's.
namespace qoz::graphics {

// Every command and function of the graphics side.
void registerGraphicsCommands(interpreter::HandlerBindings& bindings);

// The tables one by one (graphics_commands.cpp adds them all).
void registerTurtleCommands(interpreter::HandlerBindings& bindings);
void registerDrawingCommands(interpreter::HandlerBindings& bindings);
void registerClearCommand(interpreter::HandlerBindings& bindings);

// A pen coordinate as the program reads it: to the precision of a
// single-precision number (7 digits), so a pen that went 100 and came back
// reads as where it started.
QString PenCoordinateText(double coordinate);

}  // namespace qoz::graphics
