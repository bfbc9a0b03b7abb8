/*
 * Passes the engine's questions, property settings and notices on to its host, if one is attached.
 * With no host, a question gets an empty text and the other calls return false. The HandlerContext
 * overloads reach the engine and call the Engine ones.
 */
#include "interpreter/host_events.h"

#include "interpreter/engine.h"
#include "language/number_text.h"

namespace qoz::interpreter {

QString AskHost(Engine& engine, const QString& item)
{
    HostInterface* host = engine.host();
    if (!host) return QString();
    const QString reply = host->HostQuery(item);
    // Only the exact text "True" is replaced; any other reply, empty included, passes through
    // unchanged.
    return reply == u"True" ? QStringLiteral("{no}") : reply;
}

bool SetOnHost(Engine& engine, const QString& item, const QString& asWritten, const QString& evaluated)
{
    HostInterface* host = engine.host();
    if (!host) return false;
    // The host's return is negated, so a false from HostSet counts as handled. Text that is not
    // numeric goes over as 0.0 beside the text itself.
    return !host->HostSet(
        item, asWritten, language::IsNumericText(evaluated) ? language::TextToNumber(evaluated) : 0.0, evaluated);
}

bool TellHost(Engine& engine, const QString& item, const QString& text)
{
    HostInterface* host = engine.host();
    if (!host) return false;
    return !host->HostNotify(item, text);
}

bool IsHostProperty(const QString& name, QString& item)
{
    static const QString owner = QStringLiteral("呼び出し元の");
    // A name that is only the prefix names no property and is refused.
    if (!name.startsWith(owner) || name.size() == owner.size()) return false;
    item = name.mid(owner.size());
    return true;
}

bool SetOnHost(HandlerContext& context, const QString& item, const QString& asWritten, const QString& evaluated)
{
    return SetOnHost(EngineOf(context), item, asWritten, evaluated);
}

bool TellHost(HandlerContext& context, const QString& item, const QString& text)
{
    return TellHost(EngineOf(context), item, text);
}

}  // namespace qoz::interpreter
