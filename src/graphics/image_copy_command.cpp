#include "graphics/canvas.h"
#include "graphics/graphics_commands.h"
#include "graphics/graphics_side.h"
#include "graphics/object_images.h"
#include "graphics/raster_operations.h"
#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "language/particles.h"
#include "objects/image_control.h"
#include "objects/picture_box.h"
#include "objects/pictures.h"
#include "platform/message_box_style.h"

#include <QApplication>
#include <QClipboard>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <optional>

// 画像コピー: a rectangle of one picture onto another through a raster
// operation, stretched when the sizes differ; from the screen, the active
// window or the clipboard; to the clipboard or the printer.
namespace qoz::graphics {

using interpreter::HandlerContext;
using language::StatementRecord;
using objects::ProgramObject;

namespace {

constexpr quint32 PlainCopy = 0xCC0020;

// An object and, after its "の", a region: x, y から width, height, or
// (for a destination) only x, y.
struct Place {
    ProgramObject* object = nullptr;
    bool hasRegion = false;  // a "の" was written
    std::optional<QPoint> at;
    std::optional<QSize> size;
};

Place placeOf(HandlerContext& context, objects::ObjectRegistry& registry, const QString& written)
{
    Place place;
    const QString text = written.trimmed();
    if ((place.object = registry.findObject(context, text, true, false))) return place;
    const qsizetype of = text.lastIndexOf(u'の');
    if (of <= 0) return place;
    place.object = registry.findObject(context, text.left(of).trimmed(), true, true);
    place.hasRegion = true;
    const QString region = text.mid(of + 1);
    const qsizetype from = region.indexOf(QStringLiteral("から"));
    const QString corner = from < 0 ? region : region.left(from);
    if (!corner.trimmed().isEmpty()) {
        qint32 x = 0, y = 0;
        interpreter::SplitValueList(context, corner, true, {&x, &y});
        place.at = QPoint(x, y);
    }
    if (from >= 0) {
        qint32 w = 0, h = 0;
        interpreter::SplitValueList(context, region.mid(from + 2), true, {&w, &h});
        place.size = QSize(w, h);
    }
    return place;
}

bool isImageControl(const ProgramObject& object)
{
    return dynamic_cast<objects::ImageControl*>(object.widget.data()) != nullptr;
}

// The desktop's pixels: the whole screen, or the active window with its
// frame. A platform that cannot show them (offscreen) gives a null image.
QImage capture(bool screen)
{
    QScreen* display = QGuiApplication::primaryScreen();
    if (!display) return {};
    if (screen) return display->grabWindow(0).toImage();
    QWidget* active = QApplication::activeWindow();
    if (!active) return {};
    const QRect frame = active->frameGeometry();
    QImage grabbed = display->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
    // Where the screen cannot be read the window draws itself (no frame).
    return grabbed.isNull() ? active->grab().toImage() : grabbed;
}

// The screen or the active window into the destination at (0, 0); a
// picture box that sizes itself takes their size.
void copyCapture(objects::ObjectRegistry& registry, ProgramObject* destination, bool screen)
{
    if (!destination) return;
    const QImage picture = capture(screen);
    if (picture.isNull()) return;
    if (auto* box = dynamic_cast<objects::PictureBox*>(destination->widget.data()); box && box->autoSize())
        box->resize(picture.size() + (box->size() - box->contentsRect().size()));
    EditedImage edited(registry, *destination);
    if (!edited) return;
    edited.changed(
        CopyWithRaster(picture, picture.rect(), edited.image(), QRect(QPoint(0, 0), picture.size()), 0xCC, 0));
}

quint32 rasterOf(HandlerContext& context, const QString& with, bool& valid)
{
    valid = true;
    if (with.trimmed().isEmpty()) return PlainCopy;
    const QString value = interpreter::ResolveValue(context, with.trimmed()).trimmed();
    if (!language::IsNumericText(value)) {
        valid = false;
        return 0;
    }
    return quint32(qint64(language::TextToNumber(value)));
}

void imageCopy(StatementRecord& record, HandlerContext& context)
{
    QString with = QStringLiteral("で");
    language::QueryParticles(record, {&with});
    const QString sourceText = record.object.trimmed(), destinationText = record.target.trimmed();
    GraphicsSide* side = GraphicsOf(context);
    if (!side) return;
    objects::ObjectRegistry& registry = side->registry();
    bool valid = true;
    const quint32 operation = rasterOf(context, with, valid);
    if (!valid) {
        interpreter::ReportError(context, runtime::Message::InvalidNumber, platform::IconInformation);
        return;
    }

    if (sourceText == u"画面" || sourceText == u"アクティブウィンドウ") {
        copyCapture(registry, registry.findObject(context, destinationText, true, false), sourceText == u"画面");
        return;
    }
    if (sourceText == u"クリップボード") {
        ProgramObject* destination = registry.findObject(context, destinationText, true, false);
        const QImage picture = QGuiApplication::clipboard()->image();
        if (destination && !picture.isNull()) objects::AssignPicture(*destination, picture, false);
        return;
    }

    const Place source = placeOf(context, registry, sourceText);
    if (!source.object) return;
    const QImage sourceImage = ObjectImage(*source.object);
    if (sourceImage.isNull()) return;
    // A name with "の" but no region copies nothing.
    const QRect from = source.hasRegion ? QRect(source.at.value_or(QPoint()), source.size.value_or(QSize()))
                                        : sourceImage.rect();
    const QRect clamped = from.normalized().intersected(sourceImage.rect());
    if (clamped.isEmpty()) return;

    if (destinationText == u"クリップボード") {
        QGuiApplication::clipboard()->setImage(sourceImage.copy(clamped));
        return;
    }
    if (destinationText == u"プリンタ") {
        if (PicturePrinter* printer = side->printer())
            printer->printPicture(sourceImage.copy(clamped), QRect(QPoint(0, 0), clamped.size()));
        return;
    }

    const Place destination = placeOf(context, registry, destinationText);
    if (!destination.object) return;
    const QRect to(destination.at.value_or(QPoint()), destination.size.value_or(clamped.size()));
    // An image control takes a plain copy: it has no raster to work on.
    const bool plain = isImageControl(*source.object) || isImageControl(*destination.object);
    if (auto* control = dynamic_cast<objects::ImageControl*>(destination.object->widget.data());
        control && control->picture().isNull()) {
        QImage blank(control->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        blank.fill(control->palette().color(QPalette::Window));
        control->setPicture(blank);
    }
    EditedImage edited(registry, *destination.object);
    if (!edited) return;
    const quint8 code = plain ? quint8(0xCC) : RasterCode(operation);
    const QRgb pattern = PaintColour(context.settings().penColour).rgb();
    const QRect changed = CopyWithRaster(sourceImage, clamped, edited.image(), to, code, pattern);
    edited.changed(changed);
}

}  // namespace

void registerImageCopyCommand(interpreter::HandlerBindings& bindings, GraphicsSide& side)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"画像コピー", &imageCopy},
    };
    bindings.addWithSide(Commands, &side);
}

}  // namespace qoz::graphics
