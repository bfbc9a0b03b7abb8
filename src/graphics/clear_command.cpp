#include "graphics/graphics_commands.h"
#include "graphics/graphics_side.h"
#include "interpreter/handler.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "language/particles.h"
#include "objects/kind_descriptor.h"
#include "objects/pictures.h"

#include <cmath>
#include <vector>

// クリア: the drawing target by default, and by its を argument the random
// numbers (乱数), the controls of the current window (オブジェクト), the last
// error (エラー) or a named object: what was drawn on it, or the items of a
// control that holds them.
namespace qoz::graphics {

using interpreter::HandlerContext;
using language::StatementRecord;
using objects::ProgramObject;

namespace {

// A window or picture box without its picture and drawing, its pen 1 wide.
void clearDrawable(ProgramObject& object)
{
    objects::DrawingSurface* surface = SurfaceOfObject(object);
    if (!surface) return;
    objects::AssignPicture(object, QImage(), false);
    object.pictureText.clear();
    surface->settings.lineWidth = 1;
    surface->clear();
}

void clearTarget(HandlerContext& context, GraphicsSide& side)
{
    clearDrawable(side.target());
    side.placePen(context, side.targetCentre());
}

// Every control of the current window goes, the turtles excepted: they are
// the window's own. The list is taken first, so a control that cannot go
// does not hold the loop.
void clearObjects(GraphicsSide& side)
{
    objects::ObjectRegistry& registry = side.registry();
    ProgramObject& window = registry.currentWindow();
    std::vector<objects::ObjectId> controls;
    for (const auto& [element, id] : window.window->elements)
        if (element.first != objects::ObjectKind::Turtle) controls.push_back(id);
    for (objects::ObjectId id : controls)
        if (ProgramObject* control = registry.object(id)) registry.destroyControl(*control);
}

void clearError(interpreter::HandlerContext& context)
{
    context.clearErrorState();
}

void clear(StatementRecord& record, HandlerContext& context)
{
    GraphicsSide* side = GraphicsOf(context);
    QString with = QStringLiteral("で");
    language::QueryParticles(record, {&with});
    const QString what = record.object.trimmed();
    if (what == u"乱数") {
        context.random().seed(quint32(qint64(language::TextToNumber(interpreter::ResolveValue(context, with)))));
        return;
    }
    if (what == u"エラー") {
        clearError(context);
        return;
    }
    if (!side) return;
    if (what.isEmpty()) {
        clearTarget(context, *side);
    } else if (what == u"オブジェクト") {
        clearObjects(*side);
    } else if (ProgramObject* object = side->registry().findObject(context, what, true, false)) {
        // An object not there is passed over without a word, as every
        // failing step of drawing is. A control that holds items is emptied.
        if (const auto clearItems = object->descriptor().clearItems)
            clearItems(*object->widget);
        else
            clearDrawable(*object);
    }
    context.processEvents();
}

}  // namespace

void registerClearCommand(interpreter::HandlerBindings& bindings, GraphicsSide& side)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"クリア", &clear},
    };
    bindings.addWithSide(Commands, &side);
}

}  // namespace qoz::graphics
