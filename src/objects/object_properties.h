#pragma once

#include "interpreter/handler_context.h"
#include "objects/object_registry.h"

#include <QString>

// The properties windows and controls answer, one registration table per
// kind, bound by their names in resources/vocabulary/properties.txt.
namespace qoz::objects {

// What a property handler works on: the object and the registry it lives in.
struct PropertyTarget {
    ObjectRegistry& registry;
    ProgramObject& object;
    // A write's value is a list as written (10、Y): its items are still to be
    // evaluated one by one. Otherwise the value has been evaluated whole.
    bool listAsWritten = false;
};

enum class PropertyOutcome { Done, NotSupported, ObjectGone };

// Reads `property` of the object; NotSupported when its kind has no such
// readable property.
PropertyOutcome ReadObjectProperty(interpreter::HandlerContext& context, PropertyTarget target, const QString& property,
                                   const QString& arguments, QString& value);
// Writes the evaluated value.
PropertyOutcome WriteObjectProperty(interpreter::HandlerContext& context, PropertyTarget target,
                                    const QString& property, const QString& value);
// Whether a write of the property takes the value as written, unevaluated
// (表示場所 names an object).
bool TakesValueAsWritten(const QString& property);
// Whether the kind has the property at all (read or written).
bool HasObjectProperty(ObjectKind kind, const QString& property);

}  // namespace qoz::objects
