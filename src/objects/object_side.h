#pragma once

#include "interpreter/extensions.h"
#include "interpreter/vocabulary.h"
#include "objects/object_registry.h"
#include "objects/pseudo_objects.h"

// The window side's answer to the core's object sentences: property reads
// and writes, 作れ and 表示 of windows, ついて.
namespace qoz::objects {

class ObjectSide : public interpreter::ObjectPropertyAccess, public interpreter::ObjectCreation {
public:
    explicit ObjectSide(bool console) : registry_(console) {}

    ObjectRegistry& registry() { return registry_; }
    // Owners of properties that are no window or control (the media …).
    PseudoObjects& pseudoObjects() { return pseudoObjects_; }

    bool readProperty(interpreter::HandlerContext& context, const QString& name, const QString& arguments,
                      QString& value) override;
    bool writeProperty(interpreter::HandlerContext& context, const QString& name, const QString& rawValue) override;
    bool isObject(interpreter::HandlerContext& context, const QString& name) override;

    void makeObject(interpreter::HandlerContext& context, const QString& name, const QString& alias) override;
    bool showWindow(interpreter::HandlerContext& context, const QString& text, const QString& style) override;
    void resetObjects() override { registry_.reset(); }

private:
    bool readPseudoProperty(interpreter::HandlerContext& context, const QString& name, const QString& arguments,
                            QString& value);
    bool writePseudoProperty(interpreter::HandlerContext& context, const QString& name, const QString& rawValue);

    ObjectRegistry registry_;
    PseudoObjects pseudoObjects_;
};

// The commands of the object references (使う, ついて, ついておわり); they reach the
// registry through the engine's extensions.
void registerObjectCommands(interpreter::HandlerBindings& bindings);

}  // namespace qoz::objects
