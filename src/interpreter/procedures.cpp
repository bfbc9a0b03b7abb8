#include "interpreter/procedures.h"

#include "language/procedure_collection.h"

#include "interpreter/engine.h"
#include "interpreter/message_reporting.h"
#include "interpreter/nesting_guard.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variable_keys.h"
#include "interpreter/variables.h"
#include "language/particles.h"
#include "language/text_hash.h"
#include "language/text_helpers.h"
#include "language/value_parser.h"
#include "platform/message_box_style.h"

#include <QVarLengthArray>

namespace qoz::interpreter {

using runtime::Message;

using language::StatementKind;

namespace {

const xxCmdData* findProcedure(Engine& engine, const QString& name)
{
    if (name.isEmpty()) return nullptr;
    return engine.programs.procedures.find(name.startsWith(u'!') ? name.mid(1) : name);
}

// One argument bound to one parameter. The texts and keys it points at are
// held by the call for as long as it runs.
struct Binding {
    const QString* argument = nullptr;              // the argument text as written
    const language::ParsedValue* parsed = nullptr;  // its parsed form, when known
    const QString* key = nullptr;                   // its lookup key as a variable name, when known
    std::size_t hash = 0;                           // the key's hash, with the key
    bool namedVariable = false;
};

// A procedure's declared parameters: plain names bind by position; when
// every one is written ［name］particle they bind by particle.
struct ParameterList {
    QStringList names;
    QStringList keys;  // each name's lookup key
    QStringList particles;
    bool byParticle = true;
    // No two names share a key, so each binds to an entry of its own by the
    // key worked out here.
    bool distinctKeys = true;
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
        const QString key = language::VariableTable::keyOf(list->names.last());
        if (list->keys.contains(key)) list->distinctKeys = false;
        list->keys.append(key);
    }
    return list;
}

// The entry's parameter list, kept on the entry beside the very text it was
// made from: a text that is not that same shared text looks the list up again.
std::shared_ptr<const ParameterList> declaredParameters(language::TextMemo& memo, const xxCmdData& entry)
{
    if (entry.parametersParsed && entry.parametersParsedFrom.isSharedWith(entry.Value))
        return std::static_pointer_cast<const ParameterList>(entry.parametersParsed);
    std::shared_ptr<const ParameterList> list = memo.obtain<ParameterList>(entry.Value, &parseParameters);
    entry.parametersParsedFrom = entry.Value;
    entry.parametersParsed = list;
    return list;
}

}  // namespace

std::shared_ptr<const ArgumentList> ParseArguments(const QString& arguments)
{
    auto list = std::make_shared<ArgumentList>();
    if (!arguments.isEmpty()) {
        for (const QString& piece : ValueListItems(arguments)) {
            list->pieces.append(language::trimSpaces(piece));
            list->parsed.push_back(language::ParseValue(list->pieces.last()));
            list->keys.append(language::VariableTable::keyOf(list->pieces.last()));
            list->hashes.push_back(language::VariableTable::hashOf(list->keys.last()));
        }
    }
    return list;
}

namespace {

// The argument texts of a call by particle, one per particle of the list
// they were cut out for.
struct ParticleArguments {
    QStringList particles;
    QStringList values;
};

// A function call's argument text, cut at the procedure's particles: once
// per text and particle list (a text that another procedure's particles
// have claimed is cut afresh).
std::shared_ptr<const ParticleArguments> functionParticleArguments(Engine& engine, const QString& arguments,
                                                                   const QStringList& particles)
{
    const auto cut = [&particles](const QString& text) {
        return ParticleArguments{particles, language::ExtractFunctionArguments(text, particles, 0)};
    };
    std::shared_ptr<const ParticleArguments> found = engine.textMemo().obtain<ParticleArguments>(arguments, cut);
    if (found->particles != particles) return std::make_shared<const ParticleArguments>(cut(arguments));
    return found;
}

// What cutting a command call's record at a particle list made of it. The
// cut marks the record's own text and the next cut reads the marked text,
// so an entry stands for the text it was cut from.
struct ParticleCut {
    // The record before the cut: its text and the arguments a cut sets only
    // when it finds their particles.
    QString workText;
    QString objectBefore;
    QString targetBefore;
    // The record after it.
    ParticleArguments arguments;
    QString markedText;
    QString object;
    QString target;
    QString verb;
};

// A command call's arguments, cut at the procedure's particles: the cut is
// made again only when the record's text or the particles differ from the
// last cut's, else its outcome is put back on the record as the cut would
// leave it.
std::shared_ptr<const ParticleArguments> commandParticleArguments(language::StatementRecord& record,
                                                                  const QStringList& particles)
{
    std::shared_ptr<const ParticleCut> cut = record.memo.share<ParticleCut>();
    if (cut && cut->arguments.particles == particles && cut->workText == record.workText
        && cut->objectBefore == record.object && cut->targetBefore == record.target) {
        record.workText = cut->markedText;
        record.object = cut->object;
        record.target = cut->target;
        record.verb = cut->verb;
        record.args = cut->arguments.values;
    } else {
        auto made = std::make_shared<ParticleCut>();
        made->workText = record.workText;
        made->objectBefore = record.object;
        made->targetBefore = record.target;
        language::ExtractParticles(record, particles);
        made->arguments = {particles, record.args};
        made->markedText = record.workText;
        made->object = record.object;
        made->target = record.target;
        made->verb = record.verb;
        cut = made;
        record.memo.put(cut);
    }
    // The arguments live as long as the entry that holds them.
    return std::shared_ptr<const ParticleArguments>(cut, &cut->arguments);
}

// The value of an argument in the caller's scope: a variable's value (and
// the argument is remembered for passing back), or the evaluated text. An
// argument worked out by arithmetic comes as its number, which the
// parameter keeps as a number until its text is asked for.
struct ArgumentValue {
    QString text;
    double number = 0;
    bool isNumber = false;
};

ArgumentValue argumentValue(HandlerContext& context, Binding& binding)
{
    ArgumentValue value;
    if (binding.parsed) {
        // An empty name is never a variable.
        Engine& engine = EngineOf(context);
        const language::Variable* variable = nullptr;
        if (!binding.argument->isEmpty()) variable = FindVariableByKey(engine, *binding.key, binding.hash);
        if (variable) {
            binding.namedVariable = true;
            value.text = variable->value();
        } else if (binding.parsed->form == language::ParsedValue::Form::Arithmetic) {
            value.number = EvaluateParsedArithmetic(context, *binding.parsed);
            value.isNumber = true;
        } else {
            value.text = ResolveParsed(context, *binding.parsed);
        }
        return value;
    }
    if (ReadVariable(context, *binding.argument, QString(), value.text)) {
        binding.namedVariable = true;
        return value;
    }
    value.text = ResolveValue(context, *binding.argument);
    return value;
}

QString withoutQuotes(const QString& text)
{
    return language::StripDelimiters(text, u"「", u"」");
}

// Whether a table holds the entries of the first `bound` parameters and
// nothing else; the entries are collected in parameter order.
bool onlyParameters(language::VariableTable& table, const ParameterList& parameters, qsizetype bound,
                    QVarLengthArray<language::Variable*, 8>& entries)
{
    if (!parameters.distinctKeys || table.size() != bound) return false;
    for (qsizetype k = 0; k < bound; ++k) {
        language::Variable* entry = table.findKey(parameters.keys[k]);
        if (!entry) return false;
        entries.append(entry);
    }
    return true;
}

// Restores the caller's local table however the call ends, and sets the
// call's own table aside for the next call.
struct LocalScope {
    Engine& engine;
    std::unique_ptr<language::VariableTable> saved;
    // The parameters the call bound, whose entries its table may keep.
    std::shared_ptr<const ParameterList> parameters;
    qsizetype bound = 0;

    explicit LocalScope(Engine& e) : engine(e), saved(std::move(e.values.localVariables)) {}
    ~LocalScope()
    {
        std::unique_ptr<language::VariableTable> used = std::move(engine.values.localVariables);
        engine.values.localVariables = std::move(saved);
        if (!used || engine.values.spareLocalTables.size() >= 64) return;
        SpareLocalTable spare{std::move(used), nullptr, 0};
        QVarLengthArray<language::Variable*, 8> entries;
        if (parameters && onlyParameters(*spare.table, *parameters, bound, entries)) {
            // The values go now; the entries wait for the next call.
            for (language::Variable* entry : entries) entry->setValue(QString());
            spare.parameters = parameters;
            spare.bound = bound;
        } else {
            spare.table->clear();
        }
        engine.values.spareLocalTables.push_back(std::move(spare));
    }
};

// A table for a call: a spare one, which still holds the entries of the
// same `bound` parameters when `keeps` comes back true, else an empty one.
std::unique_ptr<language::VariableTable> takeLocalTable(Engine& engine, const ParameterList* parameters,
                                                        qsizetype bound, bool& keeps)
{
    keeps = false;
    std::vector<SpareLocalTable>& spares = engine.values.spareLocalTables;
    if (spares.empty()) return std::make_unique<language::VariableTable>();
    SpareLocalTable spare = std::move(spares.back());
    spares.pop_back();
    keeps = parameters && spare.parameters.get() == parameters && spare.bound == bound;
    if (!keeps && spare.parameters) spare.table->clear();
    return std::move(spare.table);
}

// The body of a procedure from statement `first` of program entry `program`;
// the caller's position and error mode are restored however it ends.
void runBody(Engine& engine, int program, int first)
{
    const auto statements = engine.programs.entries[size_t(program)].statements;
    const int last = int(statements->size()) - 1;

    // The caller's position comes back however the body ends; it is also
    // the frame a debugger shows, linked to its caller's.
    struct Restore {
        Engine& engine;
        CallFrameLink link;
        qint16 errorMode;
        Restore(Engine& e, int program, int first)
            : engine(e),
              link{e.flow.frames, program, first, e.flow.CurrentProgram, e.flow.CurrentLine},
              errorMode(e.reports.errorState.ErrorMode)
        {
            e.flow.frames = &link;
        }
        ~Restore()
        {
            engine.flow.frames = link.caller;
            engine.flow.ExitProcedureFlag = false;
            engine.reports.errorState.ErrorMode = errorMode;
            if (!engine.flow.StopFlag) {
                engine.flow.CurrentProgram = link.callerProgram;
                engine.flow.CurrentLine = link.callerLine;
            }
        }
    } restore{engine, program, first};
    engine.flow.CurrentProgram = program;

    // The body ends at its end line, at the next procedure header, or at the
    // last statement of its program.
    for (int i = first; i <= last; ++i) {
        language::StatementRecord& record = (*statements)[size_t(i)];
        if (record.kind == StatementKind::ProcedureEnd || record.kind == StatementKind::ProcedureHeader) break;
        engine.flow.CurrentLine = i;
        if (!engine.beforeLine()) break;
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
    const xxCmdData* procedure = findProcedure(EngineOf(context), name);
    if (!procedure) return false;
    CallOriginalEntry(context, *procedure, arguments, mode, record);
    return true;
}

void CallOriginalEntry(HandlerContext& context, const xxCmdData& entry, const QString& arguments,
                       ProcedureCallMode mode, language::StatementRecord* record, const ArgumentList* pieces)
{
    Engine& engine = EngineOf(context);
    // The entry is read before anything runs: the program may replace its
    // procedures meanwhile.
    const bool passBack = entry.Name.startsWith(u'!');
    const int program = entry.Num;
    const int first = entry.FuncPnt;

    if (entry.Value.isEmpty()) {
        const bool given = mode == ProcedureCallMode::Command
                               ? (record && record->workText.contains(language::ParticleMark))
                               : !arguments.isEmpty();
        if (given) {
            const QString procedureName = entry.Name;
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

    // Held for the whole call: the body runs the program, which fills the
    // memo, and the bindings point into these.
    language::TextMemo& memo = engine.textMemo();
    const std::shared_ptr<const ParameterList> declared = declaredParameters(memo, entry);
    std::shared_ptr<const ParticleArguments> byParticle;
    std::shared_ptr<const ArgumentList> piecesHeld;

    QVarLengthArray<Binding, 8> bindings;
    if (declared->byParticle) {
        byParticle = mode == ProcedureCallMode::Command && record
                         ? commandParticleArguments(*record, declared->particles)
                         : functionParticleArguments(engine, arguments, declared->particles);
        static const QString None;
        for (qsizetype k = 0; k < declared->names.size(); ++k)
            bindings.append({k < byParticle->values.size() ? &byParticle->values[k] : &None});
    } else {
        if (mode == ProcedureCallMode::Command && record) {
            piecesHeld = memo.obtain<ArgumentList>(record->object, &ParseArguments);
            pieces = piecesHeld.get();
        } else if (!pieces) {
            piecesHeld = memo.obtain<ArgumentList>(arguments, &ParseArguments);
            pieces = piecesHeld.get();
        }
        for (qsizetype k = 0; k < pieces->pieces.size() && k < declared->names.size(); ++k)
            bindings.append(
                {&pieces->pieces[k], pieces->parsed[size_t(k)].get(), &pieces->keys[k], pieces->hashes[size_t(k)]});
    }

    // The parameters bind by the keys worked out once, to the entries a
    // spare table kept or to new ones; the values are the caller's, worked
    // out before the procedure's table takes over.
    const qsizetype bound = bindings.size();
    bool keeps = false;
    std::unique_ptr<language::VariableTable> locals = takeLocalTable(engine, declared.get(), bound, keeps);
    for (qsizetype k = 0; k < bound; ++k) {
        ArgumentValue value = argumentValue(context, bindings[k]);
        language::Variable* parameter = keeps ? locals->findKey(declared->keys[k]) : nullptr;
        if (parameter) {
            // A local declared over the parameter may have spelt it otherwise.
            if (!parameter->name.isSharedWith(declared->names[k])) parameter->name = declared->names[k];
        } else if (declared->distinctKeys)
            parameter = &locals->obtainKey(declared->keys[k], declared->names[k]);
        else
            parameter = &locals->declare(declared->names[k]);
        if (value.isNumber)
            parameter->setNumber(value.number);
        else
            parameter->setValue(std::move(value.text));
    }

    QStringList finalValues;
    {
        LocalScope scope(engine);
        scope.parameters = declared;
        scope.bound = bound;
        engine.values.localVariables = std::move(locals);
        engine.values.ResultRegister.clear();
        RunProcedure(context, program, first);
        if (passBack) {
            for (qsizetype k = 0; k < bindings.size(); ++k) {
                const language::Variable* variable = engine.values.localVariables
                                                         ? engine.values.localVariables->findKey(declared->keys[k])
                                                         : nullptr;
                QString value = variable ? variable->value() : QString();
                const qsizetype nul = value.indexOf(QChar(0));
                if (nul >= 0) value.truncate(nul);
                finalValues.append(value);
            }
        }
    }
    if (passBack) {
        for (qsizetype k = 0; k < bindings.size(); ++k) {
            const Binding& binding = bindings[k];
            if (binding.namedVariable && finalValues[k] != withoutQuotes(*binding.argument))
                AssignVariable(context, *binding.argument, finalValues[k]);
        }
    }
}

void RunProcedure(HandlerContext& context, int program, int first)
{
    Engine& engine = EngineOf(context);
    if (program < 0 || size_t(program) >= engine.programs.entries.size()) return;
    // An event or a host's function may run a body outside any run: then
    // this guard is the outermost and contains a runaway recursion.
    NestingGuard nesting(engine);
    nesting.run([&] { runBody(engine, program, first); });
}

bool CallProcedureByName(HandlerContext& context, const QString& name)
{
    const xxCmdData* procedure = findProcedure(EngineOf(context), name);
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
