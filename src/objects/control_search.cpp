#include "objects/control_search.h"

#include "interpreter/result_text.h"
#include "interpreter/value_resolver.h"
#include "language/particles.h"
#include "objects/browser_commands.h"
#include "objects/browser_widget.h"
#include "objects/find_replace.h"
#include "objects/list_items.h"
#include "objects/object_side.h"
#include "objects/property_support.h"
#include "objects/text_box.h"
#include "platform/message_box_style.h"
#include "platform/platform.h"
#include "runtime/messages.h"

#include <QApplication>
#include <QPointer>

namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

// One find or replace dialog at a time, for the whole process.
QPointer<FindReplaceDialog> openDialog;

bool isItemList(const ProgramObject& object)
{
    return object.kind == ObjectKind::ListBox || object.kind == ObjectKind::DropDownList
           || object.kind == ObjectKind::ComboBox;
}

// The dialog over the text box until the user closes it; the program's
// windows go on answering meanwhile. Nobody answers a dialog of a console
// run: there the request is carried out once, as its first button would.
void showDialog(HandlerContext& context, ObjectRegistry& registry, ProgramObject& box, const QString& find,
                const QString& replacement, bool replaceMode)
{
    auto notFound = [&context] {
        context.platform().messageBox(context.messages().shownText(runtime::Message::AllSearched),
                                      QStringLiteral("検索"),
                                      platform::IconInformation,
                                      platform::BoxSource::Program);
    };
    if (registry.console()) {
        if (!ActOnTextBox(box.widget, {find, replacement, false, FindAction::FindNext})) notFound();
        return;
    }
    if (openDialog) return;
    ProgramObject& owner = registry.currentWindow();
    auto* dialog = new FindReplaceDialog(owner.widget, box.widget, find, replacement, replaceMode, notFound);
    openDialog = dialog;
    dialog->show();
    while (openDialog && openDialog->isVisible()) {
        if (context.stopRequested()) {
            openDialog->close();
            break;
        }
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

// 「東」をリスト1から検索 chooses the first item beginning with 東 (letter
// case folded), or none; テキスト1から「a」を検索 opens the find dialog.
bool search(language::StatementRecord& record, HandlerContext& context, ObjectRegistry& registry)
{
    QString from = QStringLiteral("から");
    language::QueryParticles(record, {&from});
    ProgramObject* object = registry.findObject(context, from.isEmpty() ? record.object : from, true, false);
    if (!object || !object->widget) return false;
    if (ProgramBrowser* browser = BrowserOf(object->widget)) {
        // ブラウザ1を検索 opens its search page; 「a」をブラウザ1から検索
        // marks the text in its page.
        if (from.isEmpty()) return RunBrowserCommand(record, context, registry);
        const ObjectId id = object->id;
        const QString wanted = interpreter::ResolveValue(context, record.object);
        if ((object = registry.object(id)) && (browser = BrowserOf(object->widget)))
            context.result() = flagText(browser->view().find(wanted, ProgramBrowser::ReadLimitMs));
        return true;
    }
    const bool list = isItemList(*object);
    if (!list && !TextBox(object->widget).valid()) return false;
    // Working the text out may run the program's procedures.
    const ObjectId id = object->id;
    const QString wanted = interpreter::ResolveValue(context, record.object);
    if (!(object = registry.object(id)) || !object->widget) return true;
    if (list)
        SetCurrentItem(*object->widget, FindItemByPrefix(*object->widget, wanted));
    else
        showDialog(context, registry, *object, wanted, QString(), false);
    return true;
}

// テキスト1から「a」を「b」に置き換え opens the replace dialog.
bool replace(language::StatementRecord& record, HandlerContext& context, ObjectRegistry& registry)
{
    QString from = QStringLiteral("から");
    language::QueryParticles(record, {&from});
    ProgramObject* object = registry.findObject(context, from, true, false);
    if (!object || !TextBox(object->widget).valid()) return false;
    const ObjectId id = object->id;
    const QString find = interpreter::ResolveValue(context, record.object);
    const QString replacement = interpreter::ResolveValue(context, record.target);
    if ((object = registry.object(id)) && object->widget)
        showDialog(context, registry, *object, find, replacement, true);
    return true;
}

}  // namespace

bool RunControlSearch(language::StatementRecord& record, HandlerContext& context, ObjectSide& side)
{
    if (record.verb.contains(u"置き換え") || record.verb.contains(u"置換"))
        return replace(record, context, side.registry());
    if (record.verb.contains(u"検索")) return search(record, context, side.registry());
    return RunBrowserCommand(record, context, side.registry());
}

}  // namespace qoz::objects
