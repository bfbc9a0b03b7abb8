#include "objects/bar_items.h"
#include "objects/bar_widgets.h"
#include "objects/kinds/kind_families.h"
#include "objects/property_support.h"

#include <QSlider>

// The bars and strips: スライダ, プログレスバー, タブ, ステータスバー and
// ツールバー. A slider's change of value is its が変化 and a drag of its
// thumb its を移動; a tab strip's click is the choice of a tab and a tool
// bar's the click of a button, each told with the item's number first.
namespace qoz::objects {

namespace {

// 0 to 10, a click beside the thumb moves 5, a tick at every step.
QWidget* makeSlider(const KindDescriptor&, QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, 10);
    slider->setSingleStep(1);
    slider->setPageStep(5);
    slider->setTickInterval(1);
    slider->setTickPosition(QSlider::TicksBelow);
    return slider;
}

QWidget* makeProgressBar(const KindDescriptor&, QWidget* parent)
{
    return new ProgramProgressBar(parent);
}

QWidget* makeTabStrip(const KindDescriptor&, QWidget* parent)
{
    return new TabStrip(parent);
}

// One panel that takes the whole bar, at the bottom of its container.
QWidget* makeStatusBar(const KindDescriptor&, QWidget* parent)
{
    auto* bar = new StatusBar(parent);
    bar->appendPanel(QString(), 0);
    bar->panel(1)->autoSize = 1;
    bar->refresh();
    DockControl(bar, 2);
    return bar;
}

// At the top of its container.
QWidget* makeToolBar(const KindDescriptor&, QWidget* parent)
{
    auto* bar = new ProgramToolBar(parent);
    DockControl(bar, 1);
    return bar;
}

void connectSlider(QWidget& widget, QObject& receiver, HappeningSink& sink)
{
    auto* slider = static_cast<QSlider*>(&widget);
    QObject::connect(slider, &QSlider::valueChanged, &receiver, [&sink] { sink.happened(Happening::Change); });
    QObject::connect(slider, &QSlider::sliderMoved, &receiver, [&sink] { sink.happened(Happening::Scroll); });
}

void connectTabStrip(QWidget& widget, QObject& receiver, HappeningSink& sink)
{
    QObject::connect(&static_cast<TabStrip&>(widget).tabs(), &QTabBar::currentChanged, &receiver, [&sink](int index) {
        if (index >= 0) sink.happenedAt(Happening::TabClick, index + 1);
    });
}

void connectToolBar(QWidget& widget, QObject& receiver, HappeningSink& sink)
{
    auto* bar = static_cast<ProgramToolBar*>(&widget);
    QObject::connect(bar, &QToolBar::actionTriggered, &receiver, [bar, &sink](QAction* action) {
        if (const int position = bar->positionOf(action)) sink.happenedAt(Happening::ButtonClick, position);
    });
}

// クリア empties a strip or bar of its tabs, panels or buttons.
void clearTabs(QWidget& widget)
{
    static_cast<TabStrip&>(widget).clearTabs();
}

void clearPanels(QWidget& widget)
{
    static_cast<StatusBar&>(widget).clearPanels();
}

void clearButtons(QWidget& widget)
{
    static_cast<ProgramToolBar&>(widget).clearButtons();
}

constexpr PropertyRowGroup SliderProperties[] = {
    &CommonRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &SliderRows};
constexpr PropertyRowGroup ProgressBarProperties[] = {
    &CommonRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &ProgressBarRows};
constexpr PropertyRowGroup TabStripProperties[] = {
    &CommonRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &TabStripRows};
constexpr PropertyRowGroup StatusBarProperties[] = {
    &CommonRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &StatusBarRows};
constexpr PropertyRowGroup ToolBarProperties[] = {
    &CommonRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &ToolBarRows};

constexpr KindDescriptor Kinds[] = {
    {.kind = ObjectKind::Slider,
     .word = u"スライダ",
     .size = {150, 30},
     .make = &makeSlider,
     .properties = SliderProperties,
     .traits = {.mouse = true,
                .clickOnRelease = true,
                .keys = true,
                .typing = true,
                .focus = true,
                .change = true,
                .scrolls = true,
                .acceptsDrops = true},
     .connectSignals = &connectSlider},
    {.kind = ObjectKind::ProgressBar,
     .word = u"プログレスバー",
     .size = {150, 20},
     .make = &makeProgressBar,
     .properties = ProgressBarProperties},
    {.kind = ObjectKind::TabStrip,
     .word = u"タブ",
     .size = {200, 120},
     .make = &makeTabStrip,
     .properties = TabStripProperties,
     .traits = {.mouse = true,
                .clickSignal = true,
                .tabClicks = true,
                .keys = true,
                .typing = true,
                .focus = true,
                .acceptsDrops = true},
     .connectSignals = &connectTabStrip,
     .items = &TabItems,
     .itemProperties = &TabItemProperties,
     .clearItems = &clearTabs},
    {.kind = ObjectKind::StatusBar,
     .word = u"ステータスバー",
     .size = {312, 22},
     .make = &makeStatusBar,
     .properties = StatusBarProperties,
     .items = &PanelItems,
     .itemProperties = &PanelItemProperties,
     .clearItems = &clearPanels},
    {.kind = ObjectKind::ToolBar,
     .word = u"ツールバー",
     .size = {312, 40},
     .make = &makeToolBar,
     .properties = ToolBarProperties,
     .traits = {.mouse = true, .clickSignal = true, .buttonClicks = true, .acceptsDrops = true},
     .connectSignals = &connectToolBar,
     .items = &ToolButtonItems,
     .itemProperties = &ToolButtonItemProperties,
     .clearItems = &clearButtons},
};

}  // namespace

std::span<const KindDescriptor> BarDescriptors()
{
    return Kinds;
}

}  // namespace qoz::objects
