#include "functions/system_functions.h"

#include "language/list_text.h"
#include "language/number_text.h"

namespace qoz::functions {

QString EscapedList(const QStringList& items, const QString& after)
{
    QStringList escaped;
    escaped.reserve(items.size());
    for (const QString& name : items) {
        const QString item = name + after;
        escaped.append(language::IsNumericText(item) ? item : language::EscapeField(item));
    }
    return escaped.join(u',');
}

void registerSystemFunctions(interpreter::HandlerBindings& bindings)
{
    registerPathFunctions(bindings);
    registerFileInformationFunctions(bindings);
    registerFileListFunctions(bindings);
    registerEngineInformationFunctions(bindings);
    registerEnvironmentFunctions(bindings);
    registerQuestionFunctions(bindings);
    registerDesktopFunctions(bindings);
    registerSpecialFolderFunctions(bindings);
    registerStoredSettingFunctions(bindings);
}

}  // namespace qoz::functions
