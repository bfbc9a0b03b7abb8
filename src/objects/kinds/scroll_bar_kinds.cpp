#include "objects/kinds/kind_families.h"
#include "objects/property_support.h"
#include "objects/simple_controls.h"

// 縦スクロールバー and 横スクロールバー. A scroll bar's click is a change of its
// value; dragging its thumb moves it (を移動).
namespace qoz::objects {

namespace {

// The template: 0 to 100, a click on the track moves 10.
QWidget* makeBar(Qt::Orientation orientation, QWidget* parent)
{
    auto* bar = new ProgramScrollBar(orientation, parent);
    bar->setProgramRange(0, 100);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    return bar;
}

QWidget* makeVertical(const KindDescriptor&, QWidget* parent)
{
    return makeBar(Qt::Vertical, parent);
}

QWidget* makeHorizontal(const KindDescriptor&, QWidget* parent)
{
    return makeBar(Qt::Horizontal, parent);
}

void connectBar(QWidget& widget, QObject& receiver, HappeningSink& sink)
{
    auto* bar = static_cast<QScrollBar*>(&widget);
    QObject::connect(bar, &QScrollBar::valueChanged, &receiver, [&sink] { sink.happened(Happening::Click); });
    QObject::connect(bar, &QScrollBar::sliderMoved, &receiver, [&sink] { sink.happened(Happening::Scroll); });
}

// A scroll bar has no caption.
constexpr PropertyRowGroup Properties[] = {
    &CommonRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &ScrollBarRows};

constexpr EventTraits Traits = {.clickSignal = true, .keysToWindow = true, .focus = true, .scrolls = true};

constexpr KindDescriptor Kinds[] = {
    {.kind = ObjectKind::VScrollBar,
     .word = u"縦スクロールバー",
     .size = {17, 65},
     .make = &makeVertical,
     .properties = Properties,
     .traits = Traits,
     .connectSignals = &connectBar},
    {.kind = ObjectKind::HScrollBar,
     .word = u"横スクロールバー",
     .size = {73, 17},
     .make = &makeHorizontal,
     .properties = Properties,
     .traits = Traits,
     .connectSignals = &connectBar},
};

}  // namespace

std::span<const KindDescriptor> ScrollBarDescriptors()
{
    return Kinds;
}

}  // namespace qoz::objects
