/*
 * Describes the label kind. make builds a QLabel with the descriptor's caption and fits it to that
 * text. The caption is read and written through LabelCaption and SetLabelCaption rather than
 * QLabel's own text calls.
 */
#include "objects/kinds/kind_families.h"
#include "objects/label_caption.h"
#include "objects/property_support.h"

#include <QLabel>

// ラベル: a caption that sizes itself to its text at first.
namespace qoz::objects {

namespace {

QWidget* make(const KindDescriptor& kind, QWidget* parent)
{
    auto* label = new QLabel(kind.caption.toString(), parent);
    // Fits the label to its starting caption only; nothing in this file resizes it when a later
    // caption is set.
    label->adjustSize();
    return label;
}

QString caption(QWidget& widget)
{
    return LabelCaption(static_cast<QLabel*>(&widget));
}
void setCaption(QWidget& widget, const QString& text)
{
    SetLabelCaption(static_cast<QLabel*>(&widget), text);
}

constexpr PropertyRowGroup Properties[] = {
    &CommonRows, &CaptionRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &LabelRows};

constexpr KindDescriptor Kinds[] = {
    {.kind = ObjectKind::Label,
     .word = u"ラベル",
     .caption = u"ラベル",
     .make = &make,
     .properties = Properties,
     .traits = {.mouse = true, .clickOnRelease = true, .doubleClick = true, .acceptsDrops = true},
     .captionAccess = {&caption, &setCaption}},
};

}  // namespace

std::span<const KindDescriptor> LabelDescriptors()
{
    return Kinds;
}

}  // namespace qoz::objects
