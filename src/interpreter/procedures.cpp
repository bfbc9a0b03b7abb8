#include "interpreter/procedures.h"

#include "language/procedure_collection.h"

#include "interpreter/engine.h"
#include "interpreter/message_reporting.h"
#include "interpreter/nesting_guard.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"
#include "language/particles.h"
#include "language/text_hash.h"
#include "language/text_helpers.h"
#include "language/value_parser.h"
#include "platform/message_box_style.h"

#include <unordered_map>

namespace qoz::interpreter {

using runtime::Message;

using language::StatementKind;

namespace {

const xxCmdData* findProcedure(Engine& engine, const QString& name)
{
    if (name.isEmpty()) return nullptr;
    return engine.programs.procedures.find(name.startsWith(u'!') ? name.mid(1) : name);
}

struct Binding {
    QString parameter;  // the local variable's name
    QString argument;   // the argument text as written
    bool namedVariable = false;
    std::shared_ptr<const language::ParsedValue> parsed;  // the argument's parsed form, when known
    QString key;                                          // its lookup key as a variable name, when known
};

// A procedure's declared parameters: plain names bind by position; when
// every one is written ［name］particle they bind by particle.
struct ParameterList {
    QStringList names;
    QStringList particles;
    bool byParticle = true;
};

std::shared_ptr<const ParameterList> parseParameters(const QString& parameters)
{
    auto list = std::make_shared<ParameterList>();
    const QStringList declarations = parameters.split(u',');
    for (const QString& declaration : declarations)
        if (!declaration.contains(u'］')) list->byParticle = false;
    for (const QString& declaration : declarations) {
        const QString d = language::trimSpaces(declaration);
        if (list->byParticle) {
            const qsizetype close = d.indexOf(u'］');
            list->names.append(language::StripDelimiters(d.left(close + 1), u"［", u"］"));
            list->particles.append(d.mid(close + 1));
        } else {
            list->names.append(d);
        }
    }
    return list;
}

// The pieces of a positional argument text, trimmed, with their parsed forms.
struct ArgumentList {
    QStringList pieces;
    std::vector<std::shared_ptr<const language::ParsedValue>> parsed;
    QStringList keys;
};

std::shared_ptr<const ArgumentList> parseArguments(const QString& arguments)
{
    auto list = std::make_shared<ArgumentList>();
    if (!arguments.isEmpty()) {
        for (const QString& piece : ValueListItems(arguments)) {
            list->pieces.append(language::trimSpaces(piece));
            list->parsed.push_back(language::ParseValue(list->pieces.last()));
            list->keys.append(language::VariableTable::keyOf(list->pieces.last()));
        }
    }
    return list;
}

// The value of an argument in the caller's scope: a variable's value (and
// the argument is remembered for passing back), or the evaluated text.
QString argumentValue(HandlerContext& context, Binding& binding)
{
    QString value;
    if (binding.parsed) {
        // An empty name is never a variable.
        Engine& engine = *context.engine;
        const language::Variable* variable = nullptr;
        if (!binding.argument.isEmpty()) variable = FindVariableByKey(engine, binding.key);
        if (variable) {
            binding.namedVariable = true;
            return variable->value();
        }
        return ResolveParsed(context, *binding.parsed);
    }
    if (ReadVariable(context, binding.argument, QString(), value)) {
        binding.namedVariable = true;
        return value;
    }
    return ResolveValue(context, binding.argument);
}

QString withoutQuotes(const QString& text)
{
    return language::StripDelimiters(text, u"「", u"」");
}

// Restores the caller's local table however the call ends.
struct LocalScope {
    Engine& engine;
    std::unique_ptr<language::VariableTable> saved;
    explicit LocalScope(Engine& e) : engine(e), saved(std::move(e.values.localVariables)) {}
    ~LocalScope()
    {
        std::unique_ptr<language::VariableTable> used = std::move(engine.values.localVariables);
        engine.values.localVariables = std::move(saved);
        if (used && engine.values.spareLocalTables.size() < 64) {
            used->clear();
            engine.values.spareLocalTables.push_back(std::move(used));
        }
    }
};

std::unique_ptr<language::VariableTable> freshLocalTable(Engine& engine)
{
    if (engine.values.spareLocalTables.empty()) return std::make_unique<language::VariableTable>();
    std::unique_ptr<language::VariableTable> table = std::move(engine.values.spareLocalTables.back());
    engine.values.spareLocalTables.pop_back();
    return table;
}

// The body of a procedure from statement `first` of program entry `program`;
// the caller's position and error mode are restored however it ends.
void runBody(Engine& engine, int program, int first)
{
    const auto statements = engine.programs.entries[size_t(program)].statements;
    const int last = int(statements->size()) - 1;

    struct Restore {
        Engine& engine;
        qint32 program = engine.flow.CurrentProgram;
        qint32 line = engine.flow.CurrentLine;
        qint16 errorMode = engine.reports.errorState.ErrorMode;
        ~Restore()
        {
            engine.flow.ExitProcedureFlag = false;
            engine.reports.errorState.ErrorMode = errorMode;
            if (!engine.flow.StopFlag) {
                engine.flow.CurrentProgram = program;
                engine.flow.CurrentLine = line;
            }
        }
    } restore{engine};
    engine.flow.CurrentProgram = program;

    // The body ends at its end line, at the next procedure header, or at the
    // last statement of its program.
    for (int i = first; i <= last; ++i) {
        language::StatementRecord& record = (*statements)[size_t(i)];
        if (record.kind == StatementKind::ProcedureEnd || record.kind == StatementKind::ProcedureHeader) break;
        engine.flow.CurrentLine = i;
        engine.ExecuteStatement(record);
        if (engine.flow.JumpFlag) {
            engine.flow.JumpFlag = false;
            i = engine.flow.CurrentLine;
        }
        if (engine.flow.StopFlag || engine.flow.ExitProcedureFlag) break;
    }
}

}  // namespace

bool CallOriginal(HandlerContext& context, const QString& name, const QString& arguments, ProcedureCallMode mode,
                  language::StatementRecord* record)
{
    const xxCmdData* procedure = findProcedure(*context.engine, name);
    if (!procedure) return false;
    CallOriginalEntry(context, *procedure, arguments, mode, record);
    return true;
}

void CallOriginalEntry(HandlerContext& context, const xxCmdData& entry, const QString& arguments,
                       ProcedureCallMode mode, language::StatementRecord* record)
{
    Engine& engine = *context.engine;
    const xxCmdData* procedure = &entry;
    const QString procedureName = procedure->Name;
    const bool passBack = procedureName.startsWith(u'!');
    const int program = procedure->Num;
    const int first = procedure->FuncPnt;
    const QString parameters = procedure->Value;

    if (parameters.isEmpty()) {
        const bool given = mode == ProcedureCallMode::Command
                               ? (record && record->workText.contains(language::ParticleMark))
                               : !arguments.isEmpty();
        if (given) {
            ReportError(engine,
                        mode == ProcedureCallMode::Command ? Message::CommandTakesNoArguments
                                                           : Message::FunctionTakesNoArguments,
                        platform::IconWarning,
                        procedureName);
            return;
        }
        LocalScope scope(engine);
        engine.values.ResultRegister.clear();
        RunProcedure(context, program, first);
        return;
    }

    language::TextMemo& memo = engine.textMemo();
    const std::shared_ptr<const ParameterList> declared = memo.obtain<ParameterList>(parameters, &parseParameters);

    std::vector<Binding> bindings;
    if (declared->byParticle) {
        QStringList values;
        if (mode == ProcedureCallMode::Command && record) {
            language::ExtractParticles(*record, declared->particles);
            values = record->args;
        } else {
            values = language::ExtractFunctionArguments(arguments, declared->particles, 0);
        }
        for (qsizetype k = 0; k < declared->names.size(); ++k)
            bindings.push_back({declared->names[k], values.value(k), false, nullptr, QString()});
    } else {
        const QString given = (mode == ProcedureCallMode::Command && record) ? record->object : arguments;
        const std::shared_ptr<const ArgumentList> pieces = memo.obtain<ArgumentList>(given, &parseArguments);
        for (qsizetype k = 0; k < pieces->pieces.size() && k < declared->names.size(); ++k)
            bindings.push_back(
                {declared->names[k], pieces->pieces[k], false, pieces->parsed[size_t(k)], pieces->keys[k]});
    }

    std::unique_ptr<language::VariableTable> locals = freshLocalTable(engine);
    for (Binding& binding : bindings) {
        const QString value = argumentValue(context, binding);
        locals->declare(binding.parameter).setValue(value);
    }

    QStringList finalValues;
    {
        LocalScope scope(engine);
        engine.values.localVariables = std::move(locals);
        engine.values.ResultRegister.clear();
        RunProcedure(context, program, first);
        if (passBack) {
            for (const Binding& binding : bindings) {
                const language::Variable* variable = engine.values.localVariables
                                                         ? engine.values.localVariables->find(binding.parameter)
                                                         : nullptr;
                QString value = variable ? variable->value() : QString();
                const qsizetype nul = value.indexOf(QChar(0));
                if (nul >= 0) value.truncate(nul);
                finalValues.append(value);
            }
        }
    }
    if (passBack) {
        for (size_t k = 0; k < bindings.size(); ++k) {
            const Binding& binding = bindings[k];
            if (binding.namedVariable && finalValues[qsizetype(k)] != withoutQuotes(binding.argument))
                AssignVariable(context, binding.argument, finalValues[qsizetype(k)]);
        }
    }
}

void RunProcedure(HandlerContext& context, int program, int first)
{
    Engine& engine = *context.engine;
    if (program < 0 || size_t(program) >= engine.programs.entries.size()) return;
    // An event or a host's function may run a body outside any run: then
    // this guard is the outermost and contains a runaway recursion.
    NestingGuard nesting(engine);
    nesting.run([&] { runBody(engine, program, first); });
}

bool CallProcedureByName(HandlerContext& context, const QString& name)
{
    const xxCmdData* procedure = findProcedure(*context.engine, name);
    if (!procedure) return false;
    RunProcedure(context, procedure->Num, procedure->FuncPnt);
    return true;
}

void CollectProcedures(const language::ProgramEntry& entry, int programIndex, NameTable& procedures)
{
    for (const language::ProcedureHeading& heading : language::FindProcedureHeadings(entry)) {
        xxCmdData procedure;
        procedure.Name = heading.name;
        procedure.Value = heading.parameters;
        procedure.FuncPnt = qint32(heading.firstStatement);
        procedure.Num = qint16(programIndex);
        const QString key = heading.name.startsWith(u'!') ? heading.name.mid(1) : heading.name;
        procedures.remove(key);
        procedures.add(std::move(procedure), key);
    }
}

}  // namespace qoz::interpreter
