#include "graphics/turtle.h"

#include "graphics/canvas.h"
#include "interpreter/handler.h"
#include "language/number_text.h"

#include <cmath>
#include <vector>

namespace qoz::graphics {

using interpreter::HandlerContext;

float NormalisedHeading(float heading)
{
    if (heading >= 0) return heading;
    const double whole = language::RoundHalfEven(double(heading), 0);
    return float(std::fabs(std::fmod(whole, 360.0) + 360.0));
}

void Turn(HandlerContext& context, GraphicsSide& side, float angle)
{
    float& heading = context.settings().heading;
    heading = NormalisedHeading(heading + angle);
    side.updateIconPicture(context);
}

void Forward(HandlerContext& context, GraphicsSide& side, double distance)
{
    QPointF* pen = side.targetPen();
    if (!pen) return;
    const double radians = double(context.settings().heading) * RadiansPerDegree;
    const QPointF from = *pen;
    const QPointF to(from.x() + distance * std::cos(radians), from.y() - distance * std::sin(radians));
    PrinterPage* printer = side.printerTarget();
    if (side.turtle().penDown && printer) {
        if (QPainter* page = printer->page(context)) {
            Canvas canvas(*page, side.printerSettings(), context.settings().penColour);
            canvas.painter().drawLine(from, to);
        }
    } else if (side.turtle().penDown) {
        objects::ProgramObject& target = side.target();
        if (objects::DrawingSurface* surface = SurfaceOfObject(target)) {
            side.registry().drawnOn(target);
            Canvas canvas(*surface, context.settings().penColour, side.registry().redrawLock());
            canvas.painter().drawLine(from, to);
            canvas.touched(QRectF(from, to));
        }
    }
    *pen = to;
    // The turtle stays on the screen while the printer is drawn on.
    if (!printer) side.moveIcon(context, to);
    // Each stroke shows, and the program's events run between strokes
    // (at most every few milliseconds: a long drawing stays fast).
    context.processEventsFromLoop();
}

// The tree is walked with a stack of its own: its depth is the program's
// to choose, the machine's stack is not.
void Tree(HandlerContext& context, GraphicsSide& side, float length, int depth, float angle)
{
    struct Branch {
        Branch(float length, int depth) : length(length), depth(depth) {}
        float length;
        int depth;
        int stage = 0;  // 0 trunk to draw, 1 first limb drawn, 2 both drawn
        QPointF pen;
        float heading = 0;
    };
    std::vector<Branch> branches;
    branches.emplace_back(length, depth);
    while (!branches.empty()) {
        Branch& branch = branches.back();
        QPointF* pen = side.targetPen();
        if (!pen || context.stopRequested()) return;
        if (branch.stage == 0) {
            branch.pen = *pen;
            branch.heading = context.settings().heading;
            Forward(context, side, double(branch.length) * 2 / 3);
            if (branch.depth > 0) {
                Turn(context, side, angle / 2);
                branch.stage = 1;
                branches.emplace_back(branch.length * 2 / 3, branch.depth - 1);
                continue;
            }
        } else if (branch.stage == 1) {
            Turn(context, side, -angle);
            branch.stage = 2;
            branches.emplace_back(branch.length * 2 / 3, branch.depth - 1);
            continue;
        }
        // The pen and heading go back; the turtle stays where it drew last.
        if (QPointF* back = side.targetPen()) *back = branch.pen;
        context.settings().heading = branch.heading;
        branches.pop_back();
    }
}

}  // namespace qoz::graphics
