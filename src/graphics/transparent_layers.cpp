#include "graphics/graphics_commands.h"
#include "graphics/graphics_side.h"
#include "graphics/object_images.h"
#include "graphics/raster_operations.h"
#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/particles.h"
#include "platform/message_box_style.h"

#include <QPainter>

// 透過処理: a background picture, then layers laid over it, each without
// the colour of its top-left pixel. A layer written "name＝x, y" is put at
// that place of a picture of the target's size first (the rest of it the
// transparent colour); a plain layer is stretched over the whole target.
namespace qoz::graphics {

using interpreter::HandlerContext;
using language::StatementRecord;
using objects::ProgramObject;

namespace {

void reportMissing(HandlerContext& context, const QString& name)
{
    interpreter::ReportError(context, runtime::Message::PictureObjectMissing, platform::IconError, name);
}

void layers(StatementRecord& record, HandlerContext& context)
{
    QString with = QStringLiteral("で");
    language::QueryParticles(record, {&with});
    const QStringList items = record.object.split(u'と');
    GraphicsSide* side = GraphicsOf(context);
    if (!side) return;
    objects::ObjectRegistry& registry = side->registry();
    ProgramObject* target = registry.findObject(context, with.trimmed(), true, false);
    if (!target || !HasEditableImage(*target)) {
        reportMissing(context, with.trimmed());
        return;
    }
    const objects::ObjectId targetId = target->id;
    ProgramObject* background = registry.findObject(context, items.value(0).trimmed(), true, false);
    if (!background) {
        reportMissing(context, items.value(0).trimmed());
        return;
    }
    if (background != target) {
        const QImage picture = ObjectImage(*background);
        EditedImage edited(registry, *target);
        if (edited && !picture.isNull()) {
            QPainter painter(&edited.image());
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, picture);
        }
    }
    for (qsizetype i = 1; i < items.size(); ++i) {
        const QString item = items[i];
        const qsizetype equals = item.indexOf(u'＝');
        const QString name = (equals < 0 ? item : item.left(equals)).trimmed();
        std::optional<QPoint> at;
        if (equals >= 0) {
            qint32 x = 0, y = 0;
            interpreter::SplitValueList(context, item.mid(equals + 1), true, {&x, &y});
            at = QPoint(x, y);
        }
        // Evaluating may have run procedures that took objects away.
        ProgramObject* layer = registry.findObject(context, name, true, false);
        target = registry.object(targetId);
        if (!target) return;
        const QImage picture = layer ? ObjectImage(*layer) : QImage();
        if (picture.isNull()) {
            reportMissing(context, name);
            return;
        }
        const QRgb transparent = picture.pixel(0, 0);
        EditedImage edited(registry, *target);
        if (!edited) return;
        QImage source = picture;
        if (at) {
            // The scratch picture: the target's size, the transparent colour,
            // the layer at its place.
            source = QImage(edited.area().size(), QImage::Format_RGB32);
            source.fill(transparent);
            QPainter painter(&source);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(*at, picture);
        }
        CopyTransparent(source, edited.image(), edited.area(), transparent);
    }
}

}  // namespace

void registerTransparentLayers(interpreter::HandlerBindings& bindings, GraphicsSide& side)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"透過処理", &layers},
    };
    bindings.addWithSide(Commands, &side);
}

}  // namespace qoz::graphics
