#include "objects/kinds/kind_families.h"
#include "objects/property_support.h"
#include "objects/simple_controls.h"

#include <QTimer>

// タイマー: a control without a place on the screen whose ticks run its
// window's procedure タイマー<n>が時間になった. It has none of the common
// properties.
namespace qoz::objects {

namespace {

QWidget* make(const KindDescriptor&, QWidget* parent)
{
    return new ProgramTimer(parent);
}

void connectTicks(QWidget& widget, QObject& receiver, HappeningSink& sink)
{
    auto* timer = static_cast<ProgramTimer*>(&widget);
    QObject::connect(timer->ticks(), &QTimer::timeout, &receiver, [&sink, timer] { sink.ticked(*timer); });
}

constexpr PropertyRowGroup Properties[] = {&TimerRows};

constexpr KindDescriptor Kinds[] = {
    {.kind = ObjectKind::Timer,
     .word = u"タイマー",
     .make = &make,
     .properties = Properties,
     .traits = {.timer = true},
     .connectSignals = &connectTicks},
};

}  // namespace

std::span<const KindDescriptor> TimerDescriptors()
{
    return Kinds;
}

}  // namespace qoz::objects
