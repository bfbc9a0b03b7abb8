// The sentences that act on a window or control other than making, naming
// and removing it: a property changed by 変え, text put into a box, undo,
// the focus, the stacking order, a drag of the window by the user, the
// persistent picture made the object's own, and the plug-in names of 利用.

#include "interpreter/handler.h"
#include "interpreter/host_events.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/particles.h"
#include "language/text_helpers.h"
#include "objects/browser_widget.h"
#include "objects/drawing_surface.h"
#include "objects/object_names.h"
#include "objects/object_side.h"
#include "objects/text_box.h"
#include "objects/window_styles.h"
#include "platform/message_box_style.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace qoz::objects {

using interpreter::HandlerContext;
using runtime::Message;

namespace {

ObjectRegistry* registryOf(HandlerContext& context)
{
    ObjectSide* side = ObjectSideOf(context);
    return side ? &side->registry() : nullptr;
}

// The object named before を; a miss reports 104 (105 for no name).
ProgramObject* namedObject(language::StatementRecord& record, HandlerContext& context)
{
    ObjectRegistry* registry = registryOf(context);
    return registry ? registry->findObject(context, record.object.trimmed(), false, false) : nullptr;
}

// 変え: ボタン1の名前を「OK」に変え writes the property as the assignment
// ボタン1の名前＝「OK」 does, except that a reference to no object is an
// error here rather than a variable.
void change(language::StatementRecord& record, HandlerContext& context)
{
    const QString reference = record.object.trimmed();
    if (QString item; interpreter::IsHostProperty(reference, item)) {
        interpreter::SetOnHost(context, item, record.target, interpreter::ResolveValue(context, record.target));
        return;
    }
    ObjectSide* side = ObjectSideOf(context);
    if (side && side->writeProperty(context, reference, record.target)) return;
    const PropertyReferenceText cut = SplitPropertyReference(reference);
    interpreter::ReportError(context,
                             Message::ObjectNotFound,
                             platform::IconWarning,
                             cut.found && !cut.owner.trimmed().isEmpty() ? cut.owner.trimmed() : reference);
}

// 挿入: the text replaces the selection of a text box, or goes in at its
// caret. Anything that is no text box is refused.
void insert(language::StatementRecord& record, HandlerContext& context)
{
    ObjectRegistry* registry = registryOf(context);
    if (!registry) return;
    const QString targetName = record.target.trimmed();
    ProgramObject* object = registry->findObject(context, targetName, true, false);
    if (!object || !TextBox(object->widget).valid()) {
        interpreter::ReportError(context, Message::ObjectMissing, platform::IconError, targetName);
        return;
    }
    // Working the text out may run the program's procedures.
    const ObjectId id = object->id;
    const QString text = interpreter::ResolveValue(context, record.object);
    if ((object = registry->object(id))) TextBox(object->widget).replaceSelection(text);
}

// 戻: テキスト1を元に戻す undoes the box's last edit. Without 元 a web
// browser steps back in its history; every other object stays as it is.
void goBack(language::StatementRecord& record, HandlerContext& context)
{
    ProgramObject* object = namedObject(record, context);
    if (!object) return;
    if (record.target.trimmed() == u"元") {
        TextBox box(object->widget);
        if (box.valid()) box.undo();
    } else if (ProgramBrowser* browser = BrowserOf(object->widget)) {
        browser->view().back();
    }
}

// 焦点 (フォーカス): the keyboard focus goes to the object, and its window
// becomes the active one.
void focus(language::StatementRecord& record, HandlerContext& context)
{
    ObjectRegistry* registry = registryOf(context);
    if (!registry) return;
    QString name = record.target.trimmed();
    if (name.isEmpty()) name = record.object.trimmed();
    ProgramObject* object = registry->findObject(context, name, false, false);
    if (!object) return;
    QWidget* widget = object->widget;
    QWidget* window = widget->window();
    if (!window->isVisible() || !widget->isEnabled()) return;  // it cannot take the focus
    window->activateWindow();
    // A window kept off the screen (a console run) is never activated by a
    // window system: it is made the application's active window directly.
    if (window->testAttribute(Qt::WA_DontShowOnScreen) && QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
    if (!object->isWindow()) widget->setFocus(Qt::OtherFocusReason);
}

// 手前 and しない: ウィンドウ1を常に手前 puts the window into the band of windows
// that stay on top, ウィンドウ1を常に手前にしない takes it out. The 最前面 value
// the program wrote stays as it was.
void stayOnTop(language::StatementRecord& record, HandlerContext& context)
{
    const QString how = record.target.trimmed();
    const bool on = how == u"常";
    if (!on && how != u"常に手前") return;
    ProgramObject* object = namedObject(record, context);
    if (!object || !object->isWindow()) return;
    Qt::WindowFlags flags = object->widget->windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == on) return;
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    ChangeWindowFlags(*object, flags);
}

// 最前面 and 最背面: the object goes to the front or the back of its
// container (a window among the windows). A name that is no object is
// passed over without a word.
void restack(language::StatementRecord& record, HandlerContext& context, bool front)
{
    ObjectRegistry* registry = registryOf(context);
    if (!registry) return;
    ProgramObject* object = registry->findObject(context, record.object.trimmed(), true, false);
    if (!object) return;
    if (front)
        object->widget->raise();
    else
        object->widget->lower();
}
void toFront(language::StatementRecord& record, HandlerContext& context)
{
    restack(record, context, true);
}
void toBack(language::StatementRecord& record, HandlerContext& context)
{
    restack(record, context, false);
}

// 移動開始: called while the mouse button is down on the object (in its
// でマウスのボタンを下げる procedure), it hands the window to the window
// system, which moves it with the pointer until the button is released. Where
// the platform cannot (a console run, a platform without system moves),
// nothing happens.
void startMove(language::StatementRecord& record, HandlerContext& context)
{
    ObjectRegistry* registry = registryOf(context);
    ProgramObject* object = namedObject(record, context);
    if (!object || registry->console()) return;
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    if (QWindow* window = object->widget->window()->windowHandle()) window->startSystemMove();
}

// 再描画: what has been drawn becomes the object's picture, so that clearing
// the drawing later comes back to it, and the screen shows it.
void repaint(language::StatementRecord& record, HandlerContext& context)
{
    ProgramObject* object = namedObject(record, context);
    DrawingSurface* surface = object ? SurfaceOf(object->widget) : nullptr;
    if (!surface) return;
    surface->setPicture(surface->image().copy());
    surface->markAllDirty();
}

// 利用: 「QozExtra.Binary」を「計算機」として利用, or a class in a file:
// 「Clock」を「時計」として「/path/clock.so」から利用. A name already taken keeps
// what it had.
void use(language::StatementRecord& record, HandlerContext& context)
{
    ObjectSide* side = ObjectSideOf(context);
    if (!side) return;
    QString name = QStringLiteral("として");
    QString from = QStringLiteral("から");
    language::QueryParticles(record, {&name, &from});
    // The name is taken as written, not as a variable's value; the 「」 of
    // a name written as a text are not part of it.
    name = language::StripDelimiters(name.trimmed(), u"「", u"」");
    QString identifier = interpreter::ResolveValue(context, record.object);
    const QString file = from.isEmpty() ? QString() : interpreter::ResolveValue(context, from);
    if (!file.isEmpty()) identifier += u'@' + file;
    if (!side->extensionTable().add(name, identifier))
        interpreter::ReportError(context, Message::ExtensionNameTaken, platform::IconInformation, name);
}

}  // namespace

void registerObjectActionCommands(interpreter::HandlerBindings& bindings, ObjectSide& side)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"変え", &change},
        {u"挿入", &insert},
        {u"戻", &goBack},
        {u"焦点", &focus},
        {u"手前", &stayOnTop},
        {u"最前面", &toFront},
        {u"最背面", &toBack},
        {u"移動開始", &startMove},
        {u"再描画", &repaint},
        {u"利用", &use},
    };
    bindings.addWithSide(Commands, &side);
}

}  // namespace qoz::objects
