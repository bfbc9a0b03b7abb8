/*
 * Turns what happens to one program object's widget into event phrases and hands them to the
 * EventRunner, which runs the matching procedure. Attach installs an EventSink as an event filter
 * on the widget, or on the parts its descriptor names, and lets the descriptor connect the
 * widget's signals to the HappeningSink methods; Qt events arrive through eventFilter. The sink
 * keeps only the object's id and looks the object up in the registry before each step, because any
 * procedure it raises may remove the object; later steps are skipped once that lookup fails. Mouse
 * position, pressed key and dropped files go into the run's EventValues before the phrase is
 * raised, so the procedure can read them.
 */
#include "events/event_sink.h"

#include "events/event_phrases.h"
#include "events/event_runner.h"
#include "events/event_traits.h"
#include "events/key_names.h"
#include "events/window_closing.h"
#include "interpreter/handler.h"
#include "interpreter/progress.h"
#include "interpreter/value_resolver.h"
#include "objects/simple_controls.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <cmath>

namespace qoz::events {

using objects::ProgramObject;

namespace {

// The local files a drag carries; empty when it carries anything else.
QStringList droppedPaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        // One non-local URL makes the whole drag unacceptable, not just that entry, so dragEnter
        // and drop both refuse it.
        if (!url.isLocalFile()) return {};
        paths << url.toLocalFile();
    }
    return paths;
}

qint16 sixteenBits(double value)
{
    // Rounds to the nearest whole number under the current rounding mode (ties go to even by
    // default, so 2.5 gives 2 and -3.5 gives -4), then clamps before the cast so 40000.6 becomes
    // 32767 instead of an out-of-range conversion.
    const double rounded = std::nearbyint(value);
    return qint16(std::clamp(rounded, -32768.0, 32767.0));
}

// Mouse and key events a control leaves alone go on to its window; they were
// the control's, and are not the window's events as well.
bool cameFromAControl(const ProgramObject& window, const QEvent& event)
{
    QWidget* widget = window.widget;
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // The position is in the window's coordinates; a press anywhere over a child widget counts
        // as the control's, however deep the child is.
        return widget->childAt(static_cast<const QMouseEvent&>(event).position().toPoint()) != nullptr;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const QWidget* focused = QApplication::focusWidget();
        // Focus on the window itself is the window's own key; focus on any descendant means a
        // control had the key first.
        return focused && focused != widget && widget->isAncestorOf(focused);
    }
    default:
        return false;
    }
}

}  // namespace

// Parenting to the widget lets Qt delete the sink with it; only the id is stored, so a removed
// object shows up as a failed registry lookup rather than a dangling reference.
EventSink::EventSink(EventRunner& runner, ProgramObject& object)
    : QObject(object.widget), runner_(runner), id_(object.id)
{}

void EventSink::Attach(EventRunner& runner, ProgramObject& object)
{
    QWidget* widget = object.widget;
    // Without a widget there is nothing to filter or to parent the sink to, so no sink is made.
    if (!widget) return;
    auto* sink = new EventSink(runner, object);
    widget->installEventFilter(sink);
    // A descriptor's own listenToParts takes precedence; otherwise a scroll area gets its viewport
    // filtered too, because the mouse events of such a widget are delivered to the viewport, not
    // the outer widget.
    if (auto listen = object.descriptor().listenToParts)
        listen(*widget, *sink);
    else if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        area->viewport()->installEventFilter(sink);
    const EventTraits& traits = object.descriptor().traits;
    // Mouse tracking makes Qt send MouseMove without a button held, so moves can be raised at any
    // time.
    if (traits.mouse) widget->setMouseTracking(true);
    if (traits.acceptsDrops) {
        // dragEnter and drop accept files only while dropMode holds this value.
        object.dropMode = 1;
        widget->setAcceptDrops(true);
    }
    // The descriptor wires the kind's signals so they arrive through the HappeningSink overrides
    // below.
    if (auto connect = object.descriptor().connectSignals) connect(*widget, *sink, *sink);
}

void EventSink::happened(objects::Happening happening)
{
    // Most happenings map one-to-one to a phrase; those handled by happenedAt and happenedWith do
    // nothing here.
    switch (happening) {
    case objects::Happening::Click:
        raise(PhraseText(Phrase::Click));
        break;
    case objects::Happening::ClickWhileShown:
        clickWhileShown();
        break;
    case objects::Happening::Press:
        // A click makes the button's window the current one.
        if (ProgramObject* window = this->window()) runner_.registry().setCurrentWindow(*window);
        raise(PhraseText(Phrase::Click));
        break;
    case objects::Happening::Change:
        raise(PhraseText(Phrase::Change));
        break;
    case objects::Happening::Scroll:
        raise(PhraseText(Phrase::Scroll));
        break;
    case objects::Happening::Check:
        raise(PhraseText(Phrase::Check));
        break;
    case objects::Happening::Expand:
        raise(PhraseText(Phrase::Expand));
        break;
    case objects::Happening::Collapse:
        raise(PhraseText(Phrase::Collapse));
        break;
    case objects::Happening::LabelEditBefore:
        raise(PhraseText(Phrase::LabelEditBefore));
        break;
    case objects::Happening::LabelEditAfter:
        raise(PhraseText(Phrase::LabelEditAfter));
        break;
    case objects::Happening::FocusGained:
        raise(PhraseText(Phrase::Enter));
        break;
    case objects::Happening::FocusLost:
        raise(PhraseText(Phrase::Leave));
        break;
    case objects::Happening::CellLeaving:
        raise(PhraseText(Phrase::CellMoveBefore));
        break;
    case objects::Happening::CellEntered:
        raise(PhraseText(Phrase::CellMove));
        break;
    case objects::Happening::LoadStart:
        raise(PhraseText(Phrase::LoadStart));
        break;
    case objects::Happening::LoadFinish:
        raise(PhraseText(Phrase::LoadFinish));
        break;
    case objects::Happening::DownloadStart:
        raise(PhraseText(Phrase::DownloadStart));
        break;
    case objects::Happening::DownloadFinish:
        raise(PhraseText(Phrase::DownloadFinish));
        break;
    case objects::Happening::StatusChange:
        raise(PhraseText(Phrase::StatusChange));
        break;
    case objects::Happening::TitleChange:
        raise(PhraseText(Phrase::TitleChange));
        break;
    case objects::Happening::NewWindow:
        // The widget answeredWith returns is dropped when the happening comes through here.
        answeredWith(happening);
        break;
    case objects::Happening::ButtonClick:
    case objects::Happening::TabClick:
    case objects::Happening::HeaderClick:
    case objects::Happening::Progress:
        break;
    }
}

// それ is emptied for the procedure, and the object it names afterwards (as
// the program reads それ) is the answer: a new window's page goes to that
// browser.
QWidget* EventSink::answeredWith(objects::Happening happening)
{
    if (happening != objects::Happening::NewWindow) return nullptr;
    interpreter::HandlerContext* run = runner_.run();
    // Checked before それ is cleared, so a run that is not accepting keeps its value.
    if (!run || !runner_.accepting()) return nullptr;
    // Clearing first means a procedure that names nothing leaves それ empty, and the empty check
    // below returns nullptr.
    run->result() = QString();
    if (!raise(PhraseText(Phrase::NewWindow))) return nullptr;
    // それ as the program reads it: a variable of that name before the register.
    const QString named = interpreter::ResolveValue(*run, QStringLiteral("それ")).trimmed();
    if (named.isEmpty()) return nullptr;
    ProgramObject* object = runner_.registry().findObject(*run, named, true, false);
    // The object may be found but have no widget left, which also yields nullptr.
    return object ? object->widget.data() : nullptr;
}

// A column header clicked: its text is part of the phrase.
void EventSink::happenedWith(objects::Happening happening, const QString& text)
{
    // Any other happening with text is ignored.
    if (happening == objects::Happening::HeaderClick) raise(PhraseText(Phrase::HeaderClick, text));
}

// A tab chosen or a tool-bar button clicked: the item's own phrase, then
// the control's click.
void EventSink::happenedAt(objects::Happening happening, int position)
{
    // A page's loading is told as the transfers' progress is, when the
    // program set a procedure for it.
    if (happening == objects::Happening::Progress) {
        interpreter::HandlerContext* run = runner_.run();
        if (!run || !runner_.accepting()) return;
        // A position of 0 or less starts a new progress; each call then reports position out of
        // 100, e.g. 0 begins and reports 0/100, a later 45 reports 45/100.
        if (position <= 0) interpreter::beginProgress(*run);
        interpreter::ReportProgress(*run, position, 100);
        return;
    }
    const Phrase phrase = happening == objects::Happening::TabClick ? Phrase::TabClick : Phrase::ButtonClick;
    // The phrase chosen above goes unused for any happening other than a tab or button click.
    if (happening != objects::Happening::TabClick && happening != objects::Happening::ButtonClick) return;
    raise(PhraseText(phrase, QString::number(position)));
    // For a tab position 2 the TabClick phrase with "2" runs first, then the control's Click, only
    // if the first procedure left the object in place.
    if (object()) raise(PhraseText(Phrase::Click));
}

void EventSink::clickWhileShown()
{
    ProgramObject* window = this->window();
    // No click is raised while the window is hidden, even though the signal fired.
    if (window && window->widget->isVisible()) raise(PhraseText(Phrase::Click));
}

// A timer is off while its procedure runs and on again afterwards, so its
// procedure cannot stop it by switching it off; an interval of 0 does.
// Only its window's procedure タイマー<n>が時間になった runs, with この the
// window.
void EventSink::ticked(objects::ProgramTimer& timer)
{
    ProgramObject* object = this->object();
    ProgramObject* window = this->window();
    if (!object || !window || !runner_.accepting()) return;
    // The procedure may delete the timer; the QPointer tells whether it is still there afterwards.
    const QPointer<objects::ProgramTimer> alive(&timer);
    // Switched off so it cannot fire again while its own procedure runs.
    timer.switchOn(false);
    // A window with a tag has its tag and の in front of the procedure name; an untagged window
    // uses the bare phrase.
    const QString prefix = window->window->tag.isEmpty() ? QString() : window->window->tag + u'の';
    // The single name is built from the timer object's index, and the window, not the timer, is
    // passed as この.
    runner_.runFirst({prefix + PhraseText(Phrase::TimerTick, QString::number(object->index))}, *window);
    // Switched back on only if both the timer and its registered object survived the procedure.
    if (alive && this->object()) timer.switchOn(true);
}

ProgramObject* EventSink::object() const
{
    // Looked up on every call; null once the object has left the registry.
    return runner_.registry().object(id_);
}

ProgramObject* EventSink::window() const
{
    ProgramObject* object = this->object();
    if (!object) return nullptr;
    // A control's window is found through its windowId and may itself be gone.
    return object->isWindow() ? object : runner_.registry().object(object->windowId);
}

bool EventSink::raise(const QString& phrase)
{
    ProgramObject* object = this->object();
    if (!object) return false;
    // True only when a procedure ran; windows and controls build their procedure names differently
    // in the runner.
    return object->isWindow() ? runner_.raiseWindow(*object, phrase) : runner_.raiseControl(*object, phrase);
}

void EventSink::mouse(QMouseEvent& event, QEvent::Type type)
{
    interpreter::EventValues* values = runner_.values();
    // No run means no values to fill, so the event raises nothing.
    if (!values) return;
    const QPointF at = event.position();
    // position() is in the filtered widget's own coordinates, stored rounded and clamped to 16
    // bits.
    values->mouseX = sixteenBits(at.x());
    values->mouseY = sixteenBits(at.y());
    const auto buttonText = [](Qt::MouseButton button) {
        switch (button) {
        case Qt::RightButton:
            return QStringLiteral("2");
        case Qt::MiddleButton:
            return QStringLiteral("4");
        default:
            return QStringLiteral("1");
        }
    };
    // object() is non-null here because eventFilter checked it just before calling this.
    const EventTraits& traits = object()->descriptor().traits;
    switch (type) {
    case QEvent::MouseButtonPress:
        values->pressedButton = buttonText(event.button());
        if (!traits.clicksToWindow) raise(PhraseText(Phrase::MouseDown));
        break;
    case QEvent::MouseButtonRelease: {
        values->pressedButton = buttonText(event.button());
        // Kinds that pass clicks to their window raise only the window's ClickAlone, and only for
        // the left button; no Click, LeftClick or MouseUp of their own.
        if (traits.clicksToWindow) {
            if (ProgramObject* window = this->window(); window && event.button() == Qt::LeftButton)
                runner_.raiseNamed(PhraseText(Phrase::ClickAlone), *window);
            break;
        }
        // Whether the release is inside is taken before any procedure runs and may move or remove
        // the widget.
        const bool inside = object()->widget->rect().contains(event.position().toPoint());
        if (traits.releaseIsClick) {
            // An option button's release is its click, unless the right button's.
            raise(event.button() == Qt::RightButton ? PhraseText(Phrase::RightClick) : PhraseText(Phrase::Click));
            if (object()) raise(PhraseText(Phrase::MouseUp));
            break;
        }
        const bool clickFirst = traits.clickBeforeRelease;
        // A click needs the left button released inside the widget; a release outside still raises
        // LeftClick and MouseUp.
        const bool clicks = event.button() == Qt::LeftButton && inside && traits.clickOnRelease;
        // With clickBeforeRelease the order is Click, LeftClick, MouseUp; without it, LeftClick,
        // MouseUp, then Click.
        if (clicks && clickFirst) raise(PhraseText(Phrase::Click));
        // Each procedure may remove the object, so the rest of the sequence stops as soon as it is
        // gone.
        if (!object()) return;
        // The middle button gets neither LeftClick nor RightClick, only MouseUp.
        if (event.button() == Qt::LeftButton)
            raise(PhraseText(Phrase::LeftClick));
        else if (event.button() == Qt::RightButton)
            raise(PhraseText(Phrase::RightClick));
        if (!object()) return;
        raise(PhraseText(Phrase::MouseUp));
        if (clicks && !clickFirst && object()) raise(PhraseText(Phrase::Click));
        break;
    }
    case QEvent::MouseMove:
        // Qt may deliver another move while the procedure runs; it is dropped, not raised inside
        // the running one.
        if (moving_) return;
        moving_ = true;
        if (!traits.clicksToWindow) raise(PhraseText(Phrase::MouseMove));
        moving_ = false;
        break;
    default:
        break;
    }
}

void EventSink::windowKeyDown(const QString& key)
{
    ProgramObject* window = this->window();
    if (!window) return;
    const objects::ObjectId id = window->id;
    // The generic key-down always comes first, whether or not a more specific procedure exists.
    runner_.raiseWindow(*window, PhraseText(Phrase::KeyDown));
    // Fetched again by id because the procedure may have removed the window.
    window = runner_.registry().object(id);
    if (!window) return;
    // Then the first that exists among the named-key phrase, the keyboard-key phrase and the
    // prefixless name runs, and the rest are skipped.
    if (runner_.raiseWindow(*window, PhraseText(Phrase::NamedKeyDown, key))) return;
    if (runner_.raiseWindow(*window, PhraseText(Phrase::KeyboardKeyDown, key))) return;
    runner_.raiseNamed(PhraseText(Phrase::KeyDownAlone, key), *window);
}

void EventSink::windowKeyUp(const QString& key)
{
    ProgramObject* window = this->window();
    if (!window) return;
    const objects::ObjectId id = window->id;
    runner_.raiseWindow(*window, PhraseText(Phrase::KeyUp));
    window = runner_.registry().object(id);
    if (!window) return;
    if (runner_.raiseWindow(*window, PhraseText(Phrase::NamedKeyUp, key))) return;
    // Unlike key-down, the prefixless name is tried before the keyboard-key phrase, and both go
    // through raiseNamed.
    if (runner_.raiseNamed(PhraseText(Phrase::KeyUpAlone, key), *window)) return;
    runner_.raiseNamed(PhraseText(Phrase::KeyboardKeyUp, key), *window);
}

QString EventSink::storeKey(const QKeyEvent& event)
{
    interpreter::EventValues* values = runner_.values();
    const int number = KeyNumberOf(event.key());
    // A key with number 0 gives an empty name and leaves the stored pressed key as it was.
    if (!values || number == 0) return QString();
    // Ctrl+Shift+A: number 65 and bits 3 make コントロール＋シフト＋A, which is both stored and returned.
    values->pressedKey = KeyName(number, ModifierBitsOf(event.modifiers()));
    return values->pressedKey;
}

void EventSink::keyDown(QKeyEvent& event)
{
    ProgramObject* object = this->object();
    const QString key = object ? storeKey(event) : QString();
    if (key.isEmpty()) return;
    const EventTraits& traits = object->descriptor().traits;
    // Windows and kinds that send keys to their window raise only the window's key procedures.
    if (object->isWindow() || traits.keysToWindow) {
        windowKeyDown(key);
        return;
    }
    if (!traits.keys) return;
    raise(PhraseText(Phrase::KeyDown));
    // With a modifier held, a control's key also goes on to its window after the control's own
    // key-down.
    if (ModifierBitsOf(event.modifiers()) != 0 && this->object()) windowKeyDown(key);
    // The typing phrases follow only when the key produced text: first with the key name, then the
    // plain one.
    if (traits.typing && !event.text().isEmpty() && this->object()) {
        raise(PhraseText(Phrase::TypedKey, key));
        if (this->object()) raise(PhraseText(Phrase::Typed));
    }
}

void EventSink::keyUp(QKeyEvent& event)
{
    ProgramObject* object = this->object();
    // Auto-repeat releases are skipped while keyDown has no such check, so a held key raises
    // key-down repeatedly but key-up once.
    const QString key = object && !event.isAutoRepeat() ? storeKey(event) : QString();
    if (key.isEmpty()) return;
    const EventTraits& traits = object->descriptor().traits;
    if (object->isWindow() || traits.keysToWindow) {
        windowKeyUp(key);
        return;
    }
    if (!traits.keys) return;
    raise(PhraseText(Phrase::KeyUp));
    if (ModifierBitsOf(event.modifiers()) != 0 && this->object()) windowKeyUp(key);
}

bool EventSink::dragEnter(QDropEvent& event)
{
    ProgramObject* object = this->object();
    if (!object || object->dropMode != 1 || droppedPaths(event.mimeData()).isEmpty()) {
        event.ignore();
        // Returning true consumes the event either way, so the widget's own drag handling never
        // runs; a drag move is checked again each time.
        return true;
    }
    // Files are only ever copied in.
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
}

void EventSink::drop(QDropEvent& event)
{
    ProgramObject* object = this->object();
    interpreter::EventValues* values = runner_.values();
    const QStringList paths = droppedPaths(event.mimeData());
    // values is only non-null with a run, so run() below is non-null whenever this check passes.
    if (!object || !values || object->dropMode != 1 || paths.isEmpty()) {
        event.ignore();
        return;
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    if (!object->isWindow()) {
        // A control receives all paths at once, joined by commas, in one Drop.
        values->droppedFiles = paths.join(u',');
        raise(PhraseText(Phrase::Drop));
        return;
    }
    // A window hands the files over one by one while the program has a
    // procedure for one file; the rest go together.
    QStringList rest;
    for (const QString& path : paths) {
        ProgramObject* window = this->object();
        if (!window) return;
        if (rest.isEmpty()) {
            // それ holds the one path while its procedure runs.
            runner_.run()->result() = path;
            // Once a path finds no one-file procedure, it and every path after it go to rest; e.g.
            // three files with no such procedure raise one Drop with all three.
            if (runner_.raiseNamed(PhraseText(Phrase::FileDroppedAlone), *window)) continue;
            window = this->object();
            if (window && runner_.raiseWindow(*window, PhraseText(Phrase::FileDropped))) continue;
        }
        rest << path;
    }
    if (rest.isEmpty() || !this->object()) return;
    values->droppedFiles = rest.join(u',');
    raise(PhraseText(Phrase::Drop));
}

bool EventSink::eventFilter(QObject* watched, QEvent* event)
{
    Q_UNUSED(watched);
    ProgramObject* object = this->object();
    // When not accepting, every event passes to the widget untouched.
    if (!object || !runner_.accepting()) return false;
    const EventTraits& traits = object->descriptor().traits;
    // A window ignores mouse and key events its controls had first.
    if (object->isWindow() && cameFromAControl(*object, *event)) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        if (traits.mouse) mouse(static_cast<QMouseEvent&>(*event), event->type());
        break;
    case QEvent::MouseButtonDblClick:
        if (traits.clicksToWindow) {
            if (ProgramObject* window = this->window())
                runner_.raiseNamed(PhraseText(Phrase::DoubleClickAlone), *window);
        } else if (traits.doubleClick) {
            raise(PhraseText(Phrase::DoubleClick));
        }
        break;
    case QEvent::KeyPress:
        keyDown(static_cast<QKeyEvent&>(*event));
        break;
    case QEvent::KeyRelease:
        keyUp(static_cast<QKeyEvent&>(*event));
        break;
    case QEvent::FocusIn:
        if (traits.focus) raise(PhraseText(Phrase::Enter));
        break;
    case QEvent::FocusOut:
        if (traits.focus) raise(PhraseText(Phrase::Leave));
        break;
    case QEvent::Resize:
        // Resizes of a hidden widget raise nothing.
        if (traits.resize && object->widget->isVisible()) raise(PhraseText(Phrase::Resize));
        break;
    case QEvent::Close:
        // The closing's result decides: true keeps the close event from the window, false lets it
        // close.
        if (object->isWindow()) return WindowClosing(runner_, *object, static_cast<QCloseEvent&>(*event));
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
        return dragEnter(static_cast<QDropEvent&>(*event));
    case QEvent::Drop:
        drop(static_cast<QDropEvent&>(*event));
        // A drop is always consumed, accepted or not.
        return true;
    default:
        return false;
    }
    // The procedure took the object away: what is left of the event is not
    // delivered to it.
    return this->object() == nullptr;
}

}  // namespace qoz::events
