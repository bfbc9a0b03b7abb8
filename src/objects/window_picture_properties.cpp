#include "interpreter/handler.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "objects/program_window.h"
#include "objects/picture_loading.h"
#include "objects/property_support.h"
#include "objects/system_colours.h"

#include <QBitmap>
#include <QIcon>
#include <QPixmap>

// A window's pictures beyond its own: the icon of its title bar and the
// shape cut from its picture (変形).
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

QString readIcon(PropertyTarget& target, HandlerContext&, const QString&)
{
    return target.object.window->iconText;
}
void writeIcon(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    QStringList items = interpreter::ValueListItems(value);
    for (QString& item : items)
        item = target.listAsWritten ? interpreter::ResolveValue(context, item.trimmed()) : item.trimmed();
    // Evaluating may have run procedures that closed the window.
    if (!target.object.alive()) return;
    target.object.window->iconText = target.listAsWritten ? items.join(u',') : value;
    const QString file = items.value(0);
    if (file.isEmpty()) {
        target.object.widget->setWindowIcon(QIcon());
        return;
    }
    qint16 index = 0;
    language::ToInt16(language::TextToNumber(items.value(1)), index);
    // A file that holds no icon leaves the icon as it was.
    const QIcon icon = IconFromFile(context.absolutePath(file), index);
    if (!icon.isNull()) target.object.widget->setWindowIcon(icon);
}

// The parts of the window's image that are not the transparent colour: the
// mask colour the program gave, else the colour of the top-left pixel.
QBitmap shapeOf(const ProgramObject& window, DrawingSurface& surface)
{
    const QImage image = surface.clientImage();
    const QRgb transparent = window.maskColour ? colourFromValue(*window.maskColour).rgb() : image.pixel(0, 0);
    // Set bits (black) are the parts shown.
    QImage bits(image.size(), QImage::Format_MonoLSB);
    bits.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) bits.setPixel(x, y, row[x] == transparent ? 0 : 1);
    }
    return QBitmap::fromImage(bits);
}

void writeShape(PropertyTarget& target, HandlerContext&, const QString& value)
{
    auto* window = dynamic_cast<ProgramWindow*>(target.object.widget.data());
    if (!window) return;
    const bool shown = WindowEffectsShown(target.registry);
    if (language::TextToNumber(value) != 1) {
        window->setShape(QBitmap());
        if (shown) window->clearMask();
        return;
    }
    const QBitmap shape = shapeOf(target.object, window->surface());
    // A picture all of the transparent colour leaves the window as it is.
    if (QRegion(shape).isEmpty()) return;
    window->setShape(shape);
    if (shown) window->setMask(shape);
}

constexpr ObjectPropertyRow WindowPicture[] = {
    {u"アイコン", &readIcon, &writeIcon},
    {u"変形", nullptr, &writeShape},
};

}  // namespace

std::span<const ObjectPropertyRow> WindowPictureRows()
{
    return WindowPicture;
}

}  // namespace qoz::objects
