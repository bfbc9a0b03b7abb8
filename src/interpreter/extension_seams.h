#pragma once

#include "language/statement_record.h"

#include <QString>

namespace qoz::engine {
struct HandlerContext;
}

// Where command resolution meets objects that live outside the language
// core: plug-in and extension objects, and web-browser controls.
namespace qoz::interpreter {

class PluginObject {
public:
    virtual ~PluginObject() = default;
    // Offers a command; returns true when the object leaves it to the run time.
    virtual bool RunCmd(const QString& verb, const QString& argument) = 0;
};

// A plug-in or extension object named `owner`, or nullptr. The pronouns
// "その…"/"この…" are only read as such when the owner came from a "の".
PluginObject* FindPluginObject(engine::HandlerContext& context, const QString& owner, bool fromQualification);

// The browser commands (中止, 更新, 検索, ホーム) on a web-browser control
// named by the statement's Object; true when one ran.
bool RunBrowserCommand(engine::HandlerContext& context, language::StatementRecord& record);

}  // namespace qoz::interpreter
