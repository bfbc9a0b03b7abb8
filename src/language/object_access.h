#pragma once

#include <QString>

namespace qoz::language {

// How the language reaches the properties of windows and controls, which
// live outside the language core. The object registry installs itself on the
// engine; without it no name is an object expression.
class ObjectPropertyAccess {
public:
    virtual ~ObjectPropertyAccess() = default;
    // Reads "name" (for example ボタン1の内容) with an argument text; false
    // when the name is no object expression.
    virtual bool readProperty(const QString& name, const QString& arguments, QString& value) = 0;
    // Sets a property from the raw value text; false when the left side names
    // no object property.
    virtual bool writeProperty(const QString& name, const QString& rawValue) = 0;
};

}  // namespace qoz::language
