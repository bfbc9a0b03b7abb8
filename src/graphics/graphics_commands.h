#pragma once

#include "interpreter/vocabulary.h"

#include <QString>

// The registration tables of the turtle and of drawing, bound by the window
// side with the graphics side they draw through.
namespace qoz::graphics {

class GraphicsSide;

// Every command and function of the graphics side.
void registerGraphicsCommands(interpreter::HandlerBindings& bindings, GraphicsSide& side);

// The tables one by one (graphics_commands.cpp adds them all).
void registerTurtleCommands(interpreter::HandlerBindings& bindings, GraphicsSide& side);
void registerDrawingCommands(interpreter::HandlerBindings& bindings, GraphicsSide& side);
void registerClearCommand(interpreter::HandlerBindings& bindings, GraphicsSide& side);
void registerEffectCommands(interpreter::HandlerBindings& bindings, GraphicsSide& side);
void registerTransitionCommands(interpreter::HandlerBindings& bindings, GraphicsSide& side);
void registerImageCopyCommand(interpreter::HandlerBindings& bindings, GraphicsSide& side);
void registerTransparentLayers(interpreter::HandlerBindings& bindings, GraphicsSide& side);

// A pen coordinate as the program reads it: to the precision of a
// single-precision number (7 digits), so a pen that went 100 and came back
// reads as where it started.
QString PenCoordinateText(double coordinate);

}  // namespace qoz::graphics
