/*
 * Supplies the grid's single kind descriptor. makeGrid builds a ProgramGrid, and connectGrid wires
 * the grid's choice listener and both scroll bars to the sink. clearGrid passes the widget to
 * ClearGrid to empty it. GridDescriptors hands the one-entry table to the kinds' table.
 */
#include "objects/grid_items.h"
#include "objects/grid_widget.h"
#include "objects/kinds/kind_families.h"
#include "objects/property_support.h"

#include <QPointer>
#include <QScrollBar>

// The grid (表). Its click is a release of the mouse on it; a choice of cells
// by the user is its が変化 and a scroll its を移動. What the program changes
// raises nothing.
namespace qoz::objects {

namespace {

QWidget* makeGrid(const KindDescriptor&, QWidget* parent)
{
    return new ProgramGrid(parent);
}

void connectGrid(QWidget& widget, QObject& receiver, HappeningSink& sink)
{
    auto& grid = static_cast<ProgramGrid&>(widget);
    // The listener passes on whatever Happening the grid reports, so ProgramGrid decides which
    // event a choice of cells raises.
    grid.setChoiceListener([&sink](Happening happening) { sink.happened(happening); });
    // Both bars raise the same Scroll, so a handler cannot tell a horizontal scroll from a
    // vertical one.
    for (QScrollBar* bar : {grid.horizontalScrollBar(), grid.verticalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, &receiver, [&grid, &sink] {
            if (!grid.programWriting()) sink.happened(Happening::Scroll);
        });
}

void clearGrid(QWidget& widget)
{
    ClearGrid(widget);
}

constexpr PropertyRowGroup GridProperties[] = {
    &CommonRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &GridRows};

constexpr EventTraits GridTraits = {.mouse = true,
                                    .clickOnRelease = true,
                                    .cellMoves = true,
                                    .doubleClick = true,
                                    .keys = true,
                                    .typing = true,
                                    .focus = true,
                                    .change = true,
                                    .scrolls = true,
                                    .acceptsDrops = true};

constexpr KindDescriptor Kinds[] = {
    {.kind = ObjectKind::Grid,
     .word = u"表",
     .size = {200, 150},
     .make = &makeGrid,
     .properties = GridProperties,
     .traits = GridTraits,
     .connectSignals = &connectGrid,
     .items = &GridItems,
     .clearItems = &clearGrid},
};

}  // namespace

std::span<const KindDescriptor> GridDescriptors()
{
    return Kinds;
}

}  // namespace qoz::objects
