#pragma once

#include "objects/kind_descriptor.h"

#include <span>

// Each file of kinds/ describes one family of kinds; the kinds' table
// (objects/kind_descriptor.cpp) gathers them from here.
namespace qoz::objects {

std::span<const KindDescriptor> WindowDescriptors();     // windows of every kind
std::span<const KindDescriptor> ButtonDescriptors();     // buttons, check boxes, option buttons
std::span<const KindDescriptor> TextDescriptors();       // single- and multi-line text boxes
std::span<const KindDescriptor> LabelDescriptors();      // labels
std::span<const KindDescriptor> FrameDescriptors();      // frames
std::span<const KindDescriptor> PictureDescriptors();    // picture boxes, images, turtles
std::span<const KindDescriptor> ShapeDescriptors();      // shapes and lines
std::span<const KindDescriptor> TimerDescriptors();      // timers
std::span<const KindDescriptor> ScrollBarDescriptors();  // vertical and horizontal scroll bars
std::span<const KindDescriptor> ListDescriptors();       // the list kinds
std::span<const KindDescriptor> BarDescriptors();        // sliders, progress bars, tab strips, status and tool bars
std::span<const KindDescriptor> ViewDescriptors();       // list views and tree views
std::span<const KindDescriptor> ExtendedTextDescriptors();  // the rich-text box
std::span<const KindDescriptor> GridDescriptors();          // the grid
std::span<const KindDescriptor> BrowserDescriptors();       // the web browser

}  // namespace qoz::objects
