#pragma once

#include "engine/handler_context.h"
#include "language/statement_record.h"

namespace qoz::engine {

// Protection categories of the user's protection setting.
namespace ProtectionCategories {
inline constexpr int Registry = 0;  // commands that write the registry
inline constexpr int Files = 1;     // commands that write or change files
inline constexpr int System = 2;    // commands that act on the system
}

// Asked by a protected command before it does anything: true when the
// command may go on, false when it must return at once (the refusal has then
// been reported, or the user said no).
//
// The user's protection setting is not read yet, so every command is
// allowed; commands call this already so that the setting, once it is read,
// reaches them all.
inline bool ProtectionGate(HandlerContext& context, int category, const language::StatementRecord& record)
{
    Q_UNUSED(context);
    Q_UNUSED(category);
    Q_UNUSED(record);
    return true;
}

}  // namespace qoz::engine
