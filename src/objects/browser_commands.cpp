/*
 * Runs the browser verbs that no command table covers. It finds the object the record names, gives
 * up unless that object is a browser, then matches the verb and acts on the browser's view.
 */
#include "objects/browser_commands.h"

#include "objects/browser_widget.h"
#include "objects/object_registry.h"

namespace qoz::objects {

bool RunBrowserCommand(language::StatementRecord& record, interpreter::HandlerContext& context,
                       ObjectRegistry& registry)
{
    ProgramObject* object = registry.findObject(context, record.object, true, false);
    ProgramBrowser* browser = object ? BrowserOf(object->widget) : nullptr;
    if (!browser) return false;
    const QString& verb = record.verb;
    // The verb is matched by containment in this order, so a verb holding two of the words runs
    // the first of them.
    if (verb.contains(u"中止"))
        browser->view().stop();
    else if (verb.contains(u"更新"))
        browser->view().reload();
    else if (verb.contains(u"検索"))
        browser->view().navigate(BrowserSearchPage.toString());
    else if (verb.contains(u"ホーム"))
        browser->view().navigate(BrowserHomePage.toString());
    else
        return false;
    return true;
}

}  // namespace qoz::objects
