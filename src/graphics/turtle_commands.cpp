/*
 * Binds the turtle's command words and function names to handlers that work on the run's graphics
 * side. Each handler first asks GraphicsOf for that side and does nothing when there is none. The
 * four plain moves read their amount through amount and pass it to Forward or Turn, negating it
 * for 後ろへ and 右へ. 進 moves a program object's widget instead of the pen, 枝 hands its three values
 * to Tree, and the three functions read the target's pen position or the pen colour into the
 * result text.
 */
#include "graphics/graphics_commands.h"
#include "graphics/turtle.h"
#include "interpreter/colours.h"
#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "language/particles.h"
#include "objects/browser_widget.h"
#include "platform/message_box_style.h"

#include <cmath>

// The turtle's commands and functions: moves and turns, 進, 枝, the pen up
// and down, the turtle shown and hidden, and where it is.
namespace qoz::graphics {

using interpreter::HandlerContext;
using language::StatementRecord;
using runtime::Message;

namespace {

// The amount of a move or turn: the を argument, or in the plain form the
// text after the command word. None at all is reported (36).
bool amount(StatementRecord& record, HandlerContext& context, double& value)
{
    const QString text = record.object.trimmed();
    if (text.isEmpty()) {
        interpreter::ReportError(context, Message::CommandNumberMissing, platform::IconInformation);
        return false;
    }
    // Only text that is empty after trimming is refused; any other text goes to ToNumber, and
    // whatever number it yields is used.
    value = interpreter::ToNumber(context, text);
    return true;
}

void forward(StatementRecord& record, HandlerContext& context)
{
    double distance = 0;
    GraphicsSide* side = GraphicsOf(context);
    // The amount is read before the side is checked, so a missing number is reported even when
    // there is no graphics side.
    if (amount(record, context, distance) && side) Forward(context, *side, distance);
}

void backward(StatementRecord& record, HandlerContext& context)
{
    double distance = 0;
    GraphicsSide* side = GraphicsOf(context);
    if (amount(record, context, distance) && side) Forward(context, *side, -distance);
}

void turnRight(StatementRecord& record, HandlerContext& context)
{
    double angle = 0;
    GraphicsSide* side = GraphicsOf(context);
    // A right turn is clockwise, so the angle reaches Turn negated: 右へ 30 changes the heading by
    // -30 degrees.
    if (amount(record, context, angle) && side) Turn(context, *side, -float(angle));
}

void turnLeft(StatementRecord& record, HandlerContext& context)
{
    double angle = 0;
    GraphicsSide* side = GraphicsOf(context);
    if (amount(record, context, angle) && side) Turn(context, *side, float(angle));
}

// 進: an object moves along the turtle's heading (turned first for 右 and
// 左); nothing is drawn and the pen stays. A browser goes forward a page.
void advance(StatementRecord& record, HandlerContext& context)
{
    GraphicsSide* side = GraphicsOf(context);
    if (!side) return;
    QString by = QStringLiteral("だけ");
    QString direction = QStringLiteral("へ");
    language::QueryParticles(record, {&by, &direction});
    // Without a へ particle, the record's target text stands for the direction.
    if (direction.isEmpty()) direction = record.target;
    objects::ProgramObject* object = side->registry().findObject(context, record.object, true, false);
    if (!object) return;
    // A browser goes forward in its history instead.
    if (objects::ProgramBrowser* browser = objects::BrowserOf(object->widget)) {
        browser->view().forward();
        return;
    }
    // Evaluating the distance may run program code that takes the object away, so only its id is
    // kept and the object is found again before it moves.
    const objects::ObjectId id = object->id;
    double distance = interpreter::ToNumber(context, by);
    const QString way = direction.trimmed();
    // 右 and 左 turn the turtle's heading for good, not just for this move; any direction other than
    // the four listed ends the command with nothing moved and no message.
    if (way == u"右")
        Turn(context, *side, -90);
    else if (way == u"左")
        Turn(context, *side, 90);
    else if (way == u"後ろ")
        distance = -distance;
    else if (way != u"前")
        return;
    object = side->registry().object(id);
    // Windows are never moved by 進.
    if (!object || object->isWindow()) return;
    const double radians = double(context.settings().heading) * RadiansPerDegree;
    QWidget* widget = object->widget;
    // Screen y grows downwards, hence the subtraction: at heading 0 a distance of 10 adds 10 to x,
    // and at heading 90 it takes about 10 from y, rounded by lround.
    widget->move(int(std::lround(widget->x() + distance * std::cos(radians))),
                 int(std::lround(widget->y() - distance * std::sin(radians))));
    context.processEvents();
}

// 枝: length, depth and angle. A depth of 0 or less draws the trunk alone.
void tree(StatementRecord& record, HandlerContext& context)
{
    GraphicsSide* side = GraphicsOf(context);
    if (!side) return;
    QString with = QStringLiteral("で");
    language::QueryParticles(record, {&with});
    if (with.isEmpty()) with = record.object;
    float length = 0, angle = 0;
    qint16 depth = 0;
    // Length, depth and angle are filled in that order from the value list; the depth is held in
    // 16 bits before it widens to Tree's int.
    interpreter::SplitValueList(context, with, true, {&length, &depth, &angle});
    Tree(context, *side, length, depth, angle);
}

void penUp(StatementRecord&, HandlerContext& context)
{
    // Forward reads this flag on each move to decide whether to draw.
    if (GraphicsSide* side = GraphicsOf(context)) side->turtle().penDown = false;
}

void penDown(StatementRecord&, HandlerContext& context)
{
    if (GraphicsSide* side = GraphicsOf(context)) side->turtle().penDown = true;
}

void showTurtle(bool shown, HandlerContext& context)
{
    GraphicsSide* side = GraphicsOf(context);
    if (!side) return;
    // Nothing happens when the side has no turtle icon.
    if (objects::ProgramObject* turtle = side->icon(context)) side->registry().setShown(*turtle, shown);
}

void appear(StatementRecord&, HandlerContext& context)
{
    showTurtle(true, context);
}

void hide(StatementRecord&, HandlerContext& context)
{
    showTurtle(false, context);
}

void turtleX(HandlerContext& context, const QString&, QString& result)
{
    GraphicsSide* side = GraphicsOf(context);
    if (!side) return;
    // When the target has no pen, the result is left as it came in.
    if (const QPointF* pen = PenOf(side->target())) result = PenCoordinateText(pen->x());
}

void turtleY(HandlerContext& context, const QString&, QString& result)
{
    GraphicsSide* side = GraphicsOf(context);
    if (!side) return;
    if (const QPointF* pen = PenOf(side->target())) result = PenCoordinateText(pen->y());
}

void turtleColour(HandlerContext& context, const QString&, QString& result)
{
    result = interpreter::ColourToText(context.settings().penColour);
}

}  // namespace

void registerTurtleCommands(interpreter::HandlerBindings& bindings, GraphicsSide& side)
{
    // The tables are static so the bindings can keep pointing at them, and both are registered
    // with the side attached.
    static constexpr interpreter::CommandRow Commands[] = {
        {u"前へ", &forward},
        {u"後ろへ", &backward},
        {u"右へ", &turnRight},
        {u"左へ", &turnLeft},
        {u"進", &advance},
        {u"枝", &tree},
        {u"上げ", &penUp},
        {u"下げ", &penDown},
        {u"出て", &appear},
        {u"隠れ", &hide},
    };
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"アイコンの横", &turtleX},
        {u"アイコンの縦", &turtleY},
        {u"アイコンの色", &turtleColour},
    };
    bindings.addWithSide(Commands, &side);
    bindings.addWithSide(Functions, &side);
}

}  // namespace qoz::graphics
