#include "objects/kinds/kind_families.h"
#include "objects/property_support.h"

#include <QGroupBox>

// フレーム: a captioned box that holds controls. Its click comes before the
// phrases of the release, and it passes over a property name it does not
// know without a word.
namespace qoz::objects {

namespace {

QWidget* make(const KindDescriptor& kind, QWidget* parent)
{
    return new QGroupBox(kind.caption.toString(), parent);
}

QString title(QWidget& widget)
{
    return static_cast<QGroupBox&>(widget).title();
}
void setTitle(QWidget& widget, const QString& text)
{
    static_cast<QGroupBox&>(widget).setTitle(text);
}

constexpr PropertyRowGroup Properties[] = {
    &CommonRows, &CaptionRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &FrameRows};

constexpr KindDescriptor Kinds[] = {
    {.kind = ObjectKind::Frame,
     .word = u"フレーム",
     .size = {73, 33},
     .caption = u"フレーム",
     .make = &make,
     .properties = Properties,
     .traits = {.mouse = true, .clickOnRelease = true, .clickBeforeRelease = true, .doubleClick = true},
     .captionAccess = {&title, &setTitle},
     .holdsControls = true,
     .ignoresUnknownProperties = true},
};

}  // namespace

std::span<const KindDescriptor> FrameDescriptors()
{
    return Kinds;
}

}  // namespace qoz::objects
