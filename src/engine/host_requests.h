#pragma once

#include <QString>
#include <QVariant>

namespace qoz::interpreter {
class Engine;
}

// What a host asks of the engine by name (GetSetInfo) and the variable
// listings an editor shows (GetForEditor).
namespace qoz::engine {

// Carries out the request `kind` with `content`. The value is a text, a
// number (qint32/quint32) or a boolean; a request that gives nothing returns
// an empty text. Unknown kinds do nothing.
QVariant HostRequest(interpreter::Engine& engine, const QString& kind, const QString& content);

// 1: every global variable as "◆", name, CR LF, value, CR LF; 3: the local
// variables' names with TAB 手順内のみ, then the global ones, one a line;
// anything else: empty.
QString VariablesForEditor(interpreter::Engine& engine, qint16 flag);

}  // namespace qoz::engine
