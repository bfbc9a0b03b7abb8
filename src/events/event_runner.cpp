/*
 * Finds and runs the program's procedure for an event of a program object. raiseControl and
 * raiseWindow build the candidate names. runFirst takes the first name that a case-folded index of
 * procedure names knows, and runProcedure calls it with この set to the object, restoring その and この
 * afterwards. The index is rebuilt only when the size of the procedure list or its first or last
 * entry changes. Events are refused when no run is attached or a stop has been requested, and they
 * are deferred while a debugger holds the run.
 */
#include "events/event_runner.h"

#include "events/event_names.h"
#include "interpreter/handler.h"
#include "interpreter/handler_failure.h"
#include "interpreter/message_reporting.h"
#include "interpreter/procedures.h"
#include "objects/object_names.h"
#include "platform/message_box_style.h"

namespace qoz::events {

using objects::ProgramObject;

bool EventRunner::accepting() const
{
    // Without a run, or once a stop is requested, every raise returns false.
    return run_ && !run_->stopRequested();
}

interpreter::EventValues* EventRunner::values() const
{
    return run_ ? &run_->events() : nullptr;
}

void EventRunner::refreshIndex()
{
    const auto& entries = run_->procedures().entries();
    const void* first = entries.empty() ? nullptr : entries.front().get();
    const void* last = entries.empty() ? nullptr : entries.back().get();
    // The count and the first and last entries serve as a cheap signature of the list. A
    // replacement in the middle keeps this signature, and procedureNamed catches that case.
    if (qsizetype(entries.size()) == indexedSize_ && first == indexedFirst_ && last == indexedLast_) return;
    byFoldedName_.clear();
    // Keys are folded names, and values are the names as stored; a later entry with the same
    // folded key replaces the earlier one.
    for (const auto& entry : entries) byFoldedName_.insert(objects::ObjectNameKey(entry->Name), entry->Name);
    indexedSize_ = qsizetype(entries.size());
    indexedFirst_ = first;
    indexedLast_ = last;
}

QString EventRunner::procedureNamed(const QString& name)
{
    if (!run_) return QString();
    refreshIndex();
    const QString found = byFoldedName_.value(objects::ObjectNameKey(name));
    // A procedure replaced under the same count is looked up again.
    if (!found.isEmpty() && !run_->procedures().find(found)) {
        // No list has size -1, so this forces the index to be rebuilt.
        indexedSize_ = -1;
        refreshIndex();
        return byFoldedName_.value(objects::ObjectNameKey(name));
    }
    return found;
}

bool EventRunner::runFirst(const QStringList& names, ProgramObject& object)
{
    if (!accepting()) return false;
    // Names are tried in order. True means a procedure was found, even when its run is deferred or
    // skipped because the nesting limit was reached.
    for (const QString& name : names) {
        const QString procedure = procedureNamed(name);
        if (procedure.isEmpty()) continue;
        if (run_->eventsDeferred()) {
            // A debugger holds the run: the procedure runs once it goes on,
            // with the details this event left.
            const objects::ObjectId id = object.id;
            // The event values are copied now, because later events would overwrite them before
            // the deferred call runs.
            const interpreter::EventValues values = run_->events();
            run_->deferEvent([this, procedure, id, values] {
                // The object is looked up again by id, so an event for an object removed in the
                // meantime is dropped.
                ProgramObject* still = registry_.object(id);
                if (!still || !accepting()) return;
                run_->events() = values;
                runProcedure(procedure, *still);
            });
        } else {
            runProcedure(procedure, object);
        }
        return true;
    }
    return false;
}

void EventRunner::runProcedure(const QString& procedure, ProgramObject& object)
{
    // At the limit the procedure is skipped. The error is reported only once, until the depth
    // falls back to zero.
    if (depth_ >= NestingLimit) {
        // Said once for the whole chain; the procedures below go on.
        if (!toldTooDeep_)
            interpreter::ReportError(*run_, runtime::Message::EventNestingTooDeep, platform::IconError,
                                     QString::number(NestingLimit));
        toldTooDeep_ = true;
        return;
    }
    // この is the object while its procedure runs; その and この are what
    // they were afterwards. A window's event makes it current.
    ProgramObject* lastBefore = registry_.lastObject();
    ProgramObject* thisBefore = registry_.thisObject();
    // Ids are kept rather than pointers, and they are looked up again after the call, because the
    // procedure may remove the objects.
    const objects::ObjectId lastId = lastBefore ? lastBefore->id : 0;
    const objects::ObjectId thisId = thisBefore ? thisBefore->id : 0;
    registry_.setThisObject(&object);
    // The current window is not restored afterwards, so a window's event leaves that window
    // current.
    if (object.isWindow()) registry_.setCurrentWindow(object);
    ++depth_;
    try {
        interpreter::CallProcedureByName(*run_, procedure);
    } catch (const interpreter::RunawayNesting&) {
        // A runaway inside the procedure was told; it ends here, never
        // inside the toolkit's code that delivered the event.
    }
    // The flag is reset when the outermost procedure returns, so a later chain can report the
    // limit again.
    if (--depth_ == 0) toldTooDeep_ = false;
    // その is reset to what it was before, whatever the procedure set it to.
    registry_.setLastObject(registry_.object(lastId));
    registry_.setThisObject(registry_.object(thisId));
}

bool EventRunner::raiseControl(ProgramObject& control, const QString& phrase)
{
    if (!accepting()) return false;
    ProgramObject* window = registry_.object(control.windowId);
    const objects::ControlKind* kind = objects::ControlKindOf(control.kind);
    // A control whose window is gone, or whose kind is not a control kind, raises nothing.
    if (!window || !kind) return false;
    ControlEventSource source;
    source.windowTag = window->window->tag;
    source.windowType = window->window->windowType;
    source.name = registry_.registeredName(*window, control);
    source.kindWord = kind->word.toString();
    source.index = control.index;
    return runFirst(ControlEventNames(source, phrase), control);
}

bool EventRunner::raiseWindow(ProgramObject& window, const QString& phrase)
{
    // An object without window data raises no window event.
    if (!accepting() || !window.window) return false;
    return runFirst(WindowEventNames(window.window->tag, window.window->windowType, phrase), window);
}

bool EventRunner::raiseNamed(const QString& name, ProgramObject& object)
{
    // A single name built by the caller is tried as it stands.
    return runFirst({name}, object);
}

}  // namespace qoz::events
