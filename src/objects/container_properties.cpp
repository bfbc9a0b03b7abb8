#include "objects/property_support.h"

#include <QGroupBox>

// Where a control sits: the window or the frame holding it (表示場所), and
// the frame's own answer to 内容.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

QString readContainer(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramObject* container = target.registry.objectOfWidget(target.object.widget->parentWidget());
    return container ? target.registry.objectName(*container) : QString();
}

// The value is the container's name as written. A control cannot go into
// itself or one of its own, into something that holds no controls, or onto
// another window; it then stays where it was and nothing is said. It keeps
// its position, now inside the new container.
void writeContainer(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    const ObjectId id = target.object.id;
    ProgramObject* into = target.registry.findObject(context, value, false, false);
    // Looking the name up may have run the program's procedures.
    ProgramObject* control = target.registry.object(id);
    if (!into || !control) return;
    const ObjectId intoWindow = into->isWindow() ? into->id : into->windowId;
    if (!into->descriptor().holdsControls || into == control || intoWindow != control->windowId
        || control->widget->isAncestorOf(into->widget))
        return;
    QWidget* widget = control->widget;
    if (widget->parentWidget() == into->widget) return;
    const QPoint at = widget->pos();
    widget->setParent(into->widget);  // which hides it
    widget->move(at);
    widget->setVisible(control->shown);
    if (auto moved = control->descriptor().movedToContainer) moved(*widget);
}

QString readFrameText(PropertyTarget& target, HandlerContext&, const QString&)
{
    auto* frame = qobject_cast<QGroupBox*>(target.object.widget.data());
    return frame ? frame->title() : QString();
}

constexpr ObjectPropertyRow Placement[] = {
    {u"表示場所", &readContainer, &writeContainer},
};

// A frame's 内容 is its caption, which only 名前 writes.
constexpr ObjectPropertyRow Frame[] = {
    {u"内容", &readFrameText, nullptr},
};

}  // namespace

std::span<const ObjectPropertyRow> PlacementRows()
{
    return Placement;
}

std::span<const ObjectPropertyRow> FrameRows()
{
    return Frame;
}

}  // namespace qoz::objects
