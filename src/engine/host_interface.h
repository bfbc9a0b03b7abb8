#pragma once

#include <QString>
#include <QVariant>

namespace qoz::engine {

// A host such as an editor that runs programs through the engine and is told
// about what happens in them.
class HostInterface {
public:
    virtual ~HostInterface() = default;

    // Tells the host about an event; returns true when the host leaves it
    // unhandled (its not-handled flag).
    virtual bool HostNotify(const QString& name, const QString& text) = 0;
    // Asks the host for a value.
    virtual QVariant HostQuery(const QString& name) = 0;
    // Whether the host takes over error messages.
    virtual bool wantsErrorMessages() const = 0;
};

}  // namespace qoz::engine
