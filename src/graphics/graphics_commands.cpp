/*
 * Binds every graphics command table onto one bindings object in a single call, and formats pen
 * coordinates for programs to read back.
 */
#include "graphics/graphics_commands.h"

#include "language/number_text.h"

namespace qoz::graphics {

void registerGraphicsCommands(interpreter::HandlerBindings& bindings, GraphicsSide& side)
{
    registerTurtleCommands(bindings, side);
    registerDrawingCommands(bindings, side);
    registerClearCommand(bindings, side);
    registerEffectCommands(bindings, side);
    registerTransitionCommands(bindings, side);
    registerImageCopyCommand(bindings, side);
    registerTransparentLayers(bindings, side);
}

QString PenCoordinateText(double coordinate)
{
    // Rounding through float comes first: 100.00000000001 becomes 100 as a float, so the text
    // reads 100.
    return language::FormatNumber(QString::number(float(coordinate), 'g', 7).toDouble());
}

}  // namespace qoz::graphics
