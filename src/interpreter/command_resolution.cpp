/*
 * Resolves a command sentence to its handler. qualify splits an owner off before an unbracketed の;
 * a plug-in object with that owner, or the 呼び出し元 host, may carry out the statement at once.
 * Failing that, the verb is looked up in the command table. After that come the user procedures,
 * first by the whole text and then by the verb with the text as arguments. Next is the first
 * registered command whose name occurs in the verb, and last the extensions' object commands. A
 * found entry's handler is cached in the record's memo and its particles are extracted from the
 * record.
 */
#include "interpreter/command_resolution.h"
#include "interpreter/host_events.h"

#include "interpreter/engine.h"
#include "interpreter/extensions.h"
#include "interpreter/procedures.h"
#include "language/particles.h"
#include "language/text_helpers.h"

namespace qoz::interpreter {

using language::StatementRecord;

namespace {

// A qualified statement names an owner before "の": ボタン1の消す, or the
// object itself in an unqualified statement.
struct Qualification {
    QString owner;
    QString argument;
    bool fromQualification = false;  // the owner came from a "の"
    bool verbStaysWhole = false;
};

Qualification qualify(const StatementRecord& record)
{
    Qualification q;
    // The position is used as 1-based: left(at - 1) is the text before の, and 0 means no の outside
    // brackets.
    int at = language::FindOutsideBrackets(record.verb, u"の", 1);
    if (at > 0) {
        q.owner = record.verb.left(at - 1);
        q.argument = record.object;
        q.fromQualification = true;
        return q;
    }
    // No の in the verb: the whole text is searched, and the owner is taken from its start.
    at = language::FindOutsideBrackets(record.text, u"の", 1);
    if (at > 0) {
        q.owner = record.text.left(at - 1);
        // The Object is read as starting with the owner and its の, so skipping owner length + 1
        // characters leaves the argument.
        q.argument = record.object.mid(q.owner.size() + 1);
        q.fromQualification = true;
        return q;
    }
    // No の at all: the Object is tried as a plug-in owner and also passed as its argument, and the
    // verb is left as written.
    q.owner = record.object;
    q.argument = record.object;
    q.verbStaysWhole = true;
    return q;
}

void dropOwner(StatementRecord& record, const QString& owner)
{
    const QString prefix = owner + u'の';
    // Only a verb that begins with the owner and の is shortened; any other verb is left unchanged.
    if (record.verb.startsWith(prefix)) record.verb = record.verb.mid(prefix.size());
}

}  // namespace

Resolution ResolveCommand(StatementRecord& record, HandlerContext& context)
{
    Engine& engine = EngineOf(context);
    Resolution result;

    const Qualification q = qualify(record);
    if (!q.owner.isEmpty()) {
        if (PluginObject* plugin = engine.extensions().findPluginObject(context, q.owner, q.fromQualification)) {
            if (!q.verbStaysWhole) dropOwner(record, q.owner);
            // RunCmd returning false counts as carried out; true lets resolution fall through to
            // the command table.
            if (!plugin->RunCmd(record.verb, q.argument)) {
                result.handled = true;
                return result;
            }
        } else if (q.owner == u"呼び出し元") {
            if (!q.verbStaysWhole) dropOwner(record, q.owner);
            // The argument is the Object after the owner's "の" when the owner
            // stood in it, and the whole Object when the owner was in the verb.
            if (TellHost(engine, record.verb, q.argument)) {
                result.handled = true;
                return result;
            }
        }
    }

    const NameTable& commands = engine.vocabulary().CommandTable;
    const xxCmdData* entry = commands.find(record.verb);
    if (!entry) {
        engine.values.ResultRegister.clear();
        // First as a procedure named by the whole text with no arguments, then as one named by the
        // verb with the whole text as arguments; the kind records which form ran.
        if (CallOriginal(context, record.text, QString(), ProcedureCallMode::Command, &record)) {
            record.kind = language::StatementKind::ProcedureCall;
            result.handled = true;
            return result;
        }
        if (CallOriginal(context, record.verb, record.text, ProcedureCallMode::Command, &record)) {
            record.kind = language::StatementKind::ProcedureCallWithArgs;
            result.handled = true;
            return result;
        }
        engine.values.ResultRegister.clear();
        // A substring fallback in registration order: the first entry whose name occurs anywhere
        // in the verb wins, even when a later name would match longer.
        for (const auto& candidate : commands.entries()) {
            if (record.verb.contains(candidate->Name)) {
                entry = candidate.get();
                break;
            }
        }
        if (!entry) {
            // Nothing matched: handled reports whether an object command ran, and no handler is
            // returned.
            result.handled = engine.extensions().runObjectCommand(record, context);
            return result;
        }
    }

    // Only an entry with a handler is cached in the memo, but its particles are extracted either
    // way.
    if (entry->handler)
        record.memo.put(std::make_shared<const ResolvedHandler>(ResolvedHandler{entry->handler, entry->side}));
    language::ExtractParticles(record, entry->Joshi);
    result.handler = entry->handler;
    result.side = entry->side;
    return result;
}

}  // namespace qoz::interpreter
