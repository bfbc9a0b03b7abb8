#pragma once

#include "interpreter/command_data.h"
#include "runtime/vocabulary_names.h"

#include <QHash>
#include <QString>

#include <span>

namespace qoz::interpreter {

// One row of a subsystem's registration table: the first name of a
// vocabulary row and its handler. A name the vocabulary does not have fails
// to compile.
struct CommandRow {
    runtime::CommandName name;
    CommandHandler handler;
};
struct FunctionRow {
    runtime::FunctionName name;
    FunctionHandler handler;
};
struct SettingRow {
    runtime::SettingName name;
    CommandHandler handler;
};

// Handlers by the first name of their vocabulary row. Each subsystem adds the
// rows of its own table; the vocabulary files decide names, aliases,
// readings, particles and registration order.
class HandlerBindings {
public:
    // Rows of the core: their handlers need no subsystem of their own.
    void add(std::span<const CommandRow> rows, BoundSide side = {})
    {
        for (const CommandRow& row : rows) commands_.insert(row.name.toString(), {row.handler, side});
    }
    void add(std::span<const FunctionRow> rows, BoundSide side = {})
    {
        for (const FunctionRow& row : rows) functions_.insert(row.name.toString(), {row.handler, side});
    }
    void add(std::span<const SettingRow> rows, BoundSide side = {})
    {
        for (const SettingRow& row : rows) settings_.insert(row.name.toString(), {row.handler, side});
    }
    // Rows of a subsystem above the core: each handler finds `side` as its
    // context's side (HandlerContext::side).
    template <class Rows, class Side>
    void addWithSide(const Rows& rows, Side* side)
    {
        add(std::span(rows), BoundSide::of(side));
    }

    template <class Handler>
    struct Bound {
        Handler handler = nullptr;
        BoundSide side;
    };

    Bound<CommandHandler> commandFor(const QString& name) const { return commands_.value(name); }
    Bound<FunctionHandler> functionFor(const QString& name) const { return functions_.value(name); }
    Bound<CommandHandler> settingFor(const QString& name) const { return settings_.value(name); }
    // Whether any row binds the name.
    bool bindsCommand(const QString& name) const { return commands_.contains(name); }
    bool bindsFunction(const QString& name) const { return functions_.contains(name); }
    bool bindsSetting(const QString& name) const { return settings_.contains(name); }

private:
    QHash<QString, Bound<CommandHandler>> commands_;
    QHash<QString, Bound<FunctionHandler>> functions_;
    QHash<QString, Bound<CommandHandler>> settings_;
};

// The three name tables of the language, filled once per engine.
struct Vocabulary {
    NameTable CommandTable;
    NameTable FunctionTable;
    NameTable SettingTable;
};

// One row of a vocabulary file (resources/vocabulary/): the names (the
// first, then the aliases), the readings of a command, the particles, and
// the flags of a command or the argument count of a function.
struct VocabularyRow {
    QStringList names;
    QStringList readings;
    QStringList particles;
    int count = 0;
    QString group;         // a function's subject
    QString particleText;  // the particles as the file writes them
};
// The rows of commands.txt, functions.txt and settings.txt, in registration
// order: what the name tables are built from, and what editors are told.
QList<VocabularyRow> CommandVocabularyRows();
QList<VocabularyRow> FunctionVocabularyRows();
QList<VocabularyRow> SettingVocabularyRows();

// Adds one entry per alias of `names` (comma separated). With flags 0 and a
// particle text, flags becomes the number of commas in the particle text.
void Register(NameTable& table, CommandHandler handler, FunctionHandler function, const QString& names, int flags,
              const QString& particles, BoundSide side = {});

// Builds the tables from the vocabulary resources and the given handlers.
Vocabulary buildVocabulary(const HandlerBindings& bindings);

}  // namespace qoz::interpreter
