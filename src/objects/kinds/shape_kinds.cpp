#include "objects/kinds/kind_families.h"
#include "objects/property_support.h"
#include "objects/shape_widgets.h"

// 形 and ライン: drawn shapes that raise no events. Shapes are made as 形1,
// lines as ライン1 (the one-character 線 is the drawing command's word).
namespace qoz::objects {

namespace {

QWidget* makeShape(const KindDescriptor& kind, QWidget* parent)
{
    return new ShapeWidget(parent, kind.size);
}

QWidget* makeLine(const KindDescriptor& kind, QWidget* parent)
{
    return new LineWidget(parent, kind.size);
}

// A figure fills itself with the colour.
void fillShape(QWidget& widget, const QColor& colour)
{
    static_cast<ShapeWidget&>(widget).setBackground(colour);
}

// A line has no background.
void fillNothing(QWidget&, const QColor&) {}

constexpr PropertyRowGroup ShapeProperties[] = {
    &CommonRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &NoTextRows, &ShapeRows};
constexpr PropertyRowGroup LineProperties[] = {
    &CommonRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &NoTextRows, &LineRows};

constexpr KindDescriptor Kinds[] = {
    {.kind = ObjectKind::Shape,
     .word = u"形",
     .size = {17, 17},
     .make = &makeShape,
     .properties = ShapeProperties,
     .fillBackground = &fillShape},
    {.kind = ObjectKind::Line,
     .word = u"ライン",
     .size = {1, 16},
     .make = &makeLine,
     .properties = LineProperties,
     .fillBackground = &fillNothing},
};

}  // namespace

std::span<const KindDescriptor> ShapeDescriptors()
{
    return Kinds;
}

}  // namespace qoz::objects
