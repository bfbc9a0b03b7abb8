#pragma once

#include <QString>

namespace qoz::engine {
struct HandlerContext;
}

namespace qoz::language {

// The value of a value text: a quoted text without its quotes, the value of
// a variable, or the text itself.
QString ResolveValue(engine::HandlerContext& context, const QString& text);

}  // namespace qoz::language
