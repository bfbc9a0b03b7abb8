#pragma once

#include "objects/object_registry.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace qoz::interpreter {
class HandlerContext;
struct EventValues;
}  // namespace qoz::interpreter

// Runs the program's event procedures: an event of an object becomes the
// names of the procedures it may have (events/event_names), and the first
// the program has runs with この set to the object. Names are compared
// without regard to letter case and width, because they join registered
// full-width names with numbers written either way.
namespace qoz::events {

class EventRunner {
public:
    explicit EventRunner(objects::ObjectRegistry& registry) : registry_(registry) {}

    // The run whose program the events go to; nullptr: none (events are dropped).
    void attach(interpreter::HandlerContext* run) { run_ = run; }
    interpreter::HandlerContext* run() const { return run_; }
    objects::ObjectRegistry& registry() { return registry_; }

    // Whether an event may run a procedure now: a program is there and has
    // not been asked to stop.
    bool accepting() const;
    // What the event leaves for the program to read; nullptr without a run.
    interpreter::EventValues* values() const;

    // Each runs the first procedure of its names that exists; true when one ran.
    bool raiseControl(objects::ProgramObject& control, const QString& phrase);
    bool raiseWindow(objects::ProgramObject& window, const QString& phrase);
    // A procedure named without any prefix (キーボードＡを押す, ドラッグ＆ドロップされた).
    bool raiseNamed(const QString& name, objects::ProgramObject& object);
    bool runFirst(const QStringList& names, objects::ProgramObject& object);

    // Event procedures that raise events nest at most this deep: a change
    // procedure that changes its own box stops here with a message.
    static constexpr int NestingLimit = 256;

    // The program's procedure of that name, compared as object names are;
    // empty when it has none.
    QString procedureNamed(const QString& name);

private:
    void refreshIndex();
    void runProcedure(const QString& procedure, objects::ProgramObject& object);

    objects::ObjectRegistry& registry_;
    interpreter::HandlerContext* run_ = nullptr;
    // The procedures by their folded names, kept while the table stays the same.
    QHash<QString, QString> byFoldedName_;
    const void* indexedFirst_ = nullptr;
    const void* indexedLast_ = nullptr;
    qsizetype indexedSize_ = -1;
    int depth_ = 0;
    bool toldTooDeep_ = false;
};

}  // namespace qoz::events
