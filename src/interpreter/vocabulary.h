#pragma once

#include "interpreter/command_data.h"

#include <QHash>
#include <QString>

namespace qoz::interpreter {

// Handlers by the first name of their vocabulary row. Each subsystem adds its
// own handlers; the vocabulary files decide names, aliases, readings,
// particles and registration order.
class HandlerBindings {
public:
    void command(const QString& name, CommandHandler handler) { commands_.insert(name, handler); }
    void function(const QString& name, FunctionHandler handler) { functions_.insert(name, handler); }
    void setting(const QString& name, CommandHandler handler) { settings_.insert(name, handler); }

    CommandHandler commandFor(const QString& name) const { return commands_.value(name); }
    FunctionHandler functionFor(const QString& name) const { return functions_.value(name); }
    CommandHandler settingFor(const QString& name) const { return settings_.value(name); }

    const QHash<QString, CommandHandler>& commands() const { return commands_; }
    const QHash<QString, FunctionHandler>& functions() const { return functions_; }
    const QHash<QString, CommandHandler>& settings() const { return settings_; }

private:
    QHash<QString, CommandHandler> commands_;
    QHash<QString, FunctionHandler> functions_;
    QHash<QString, CommandHandler> settings_;
};

// The three name tables of the language, filled once per engine.
struct Vocabulary {
    NameTable CommandTable;
    NameTable FunctionTable;
    NameTable SettingTable;
};

// Adds one entry per alias of `names` (comma separated). With flags 0 and a
// particle text, flags becomes the number of commas in the particle text.
void Register(NameTable& table, CommandHandler handler, FunctionHandler function, const QString& names,
                   int flags, const QString& particles);

// Builds the tables from the vocabulary resources and the given handlers.
// Names bound to a handler but missing from the vocabulary are returned in
// `unknownBindings` (a programming error that the tests catch).
Vocabulary buildVocabulary(const HandlerBindings& bindings, QStringList* unknownBindings = nullptr);

}  // namespace qoz::interpreter
