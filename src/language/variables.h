#pragma once

#include <QHash>
#include <QString>

namespace qoz::engine {
struct HandlerContext;
}

namespace qoz::language {

// The program's variables. Names compare without regard to letter case.
bool ReadVariable(engine::HandlerContext& context, const QString& name, const QString& index, QString& value);
void AssignVariable(engine::HandlerContext& context, const QString& name, const QString& value);
void ClearVariables(engine::HandlerContext& context);

}  // namespace qoz::language
