/*
 * Fills the callback table with this host as its engine pointer, so the two static callbacks find
 * their way back to it. Both act on the run last entered; after leave, runComnd does nothing and
 * getFunc answers an empty text.
 */
#include "plugins/plugin_host.h"

#include "interpreter/value_resolver.h"

namespace qoz::plugins {

PluginHost::PluginHost()
{
    table_.abi = QOZLET_PLUGIN_ABI;
    table_.engine = this;
    table_.get_func = &PluginHost::getFunc;
    table_.run_comnd = &PluginHost::runComnd;
}

const char* PluginHost::getFunc(void* engine, const char* expression)
{
    auto* host = static_cast<PluginHost*>(engine);
    if (!host) return "";
    // Cleared first: a null expression or an ended run then gives the empty text.
    host->lastValue_.clear();
    if (host->context_ && expression)
        host->lastValue_ = interpreter::ResolveValue(*host->context_, QString::fromUtf8(expression)).toUtf8();
    return host->lastValue_.constData();
}

void PluginHost::runComnd(void* engine, const char* statement)
{
    auto* host = static_cast<PluginHost*>(engine);
    if (!host || !host->context_ || !statement) return;
    host->context_->runStatement(QString::fromUtf8(statement));
}

}  // namespace qoz::plugins
