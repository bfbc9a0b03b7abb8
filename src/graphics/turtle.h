#pragma once

#include "graphics/graphics_side.h"

// The turtle's moves and turns, shared by its commands and by 枝.
namespace qoz::graphics {

// The heading after a turn: a negative one is brought to its whole-degree
// remainder by 360 plus 360; one of 0 or more is left as it is, above 360
// too.
float NormalisedHeading(float heading);

// Turns the turtle counter-clockwise by `angle` degrees (clockwise when
// negative) and shows its new picture.
void Turn(interpreter::HandlerContext& context, GraphicsSide& side, float angle);

// Moves the pen `distance` along the heading (backwards when negative),
// drawing a line with the pen down, and brings the turtle along.
void Forward(interpreter::HandlerContext& context, GraphicsSide& side, double distance);

// 枝: a tree of `depth` levels of branches from the pen; see turtle_commands.
void Tree(interpreter::HandlerContext& context, GraphicsSide& side, float length, int depth, float angle);

// The degree the turtle's geometry reads as 3.14159 / 180 radians, so
// drawings come out exactly where the language has always put them.
inline constexpr double RadiansPerDegree = 3.14159 / 180.0;

}  // namespace qoz::graphics
