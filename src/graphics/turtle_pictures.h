#pragma once

#include <QImage>

// The built-in turtle pictures: our own 32 × 32 drawing of a turtle seen from
// above, turned clockwise in steps of 15 degrees, with a transparent
// surround. Drawn once per bearing and kept.
namespace qoz::graphics {

// The picture number of a heading (degrees counter-clockwise from the x
// axis): 101 for the turtle facing up, 2000 + b for it turned clockwise by b
// degrees (b = 15 … 345).
int TurtlePictureNumber(float heading);

// The picture of a picture number (101, 2015 … 2345); the upward turtle for
// any other number.
const QImage& TurtlePicture(int number);

// The side of every turtle picture in pixels.
inline constexpr int TurtlePictureSide = 32;

}  // namespace qoz::graphics
