// ポップアップメニュー and the tray's balloon (タスクトレイに「…」を表示).

#include "menus/menu_commands.h"
#include "interpreter/handler.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "language/particles.h"
#include "language/text_helpers.h"
#include "menus/menu_side.h"
#include "menus/tray_icon.h"

namespace qoz::menus {

using interpreter::HandlerContext;

namespace {

// The target ShowTrayBalloon requires; any other target leaves 表示 to other handlers.
constexpr QStringView TrayWord = u"タスクトレイ";

// ポップアップメニュー: を names the entry by its caption, with or without
// 「」; で is a place on the screen.
void popUp(language::StatementRecord& record, HandlerContext& context)
{
    QString at = QStringLiteral("で");
    language::QueryParticles(record, {&at});
    // The caption matches with or without its 「」, which are stripped after trimming.
    const QString caption = language::StripDelimiters(record.object.trimmed(), u"「", u"」");
    std::optional<QPoint> place;
    if (!at.isEmpty()) {
        // The place is a value list, x first and y second, each resolved and converted on its own;
        // a missing item reads as empty text.
        const QStringList items = interpreter::ValueListItems(at);
        qint32 x = 0, y = 0;
        language::ToInt32(language::TextToNumber(interpreter::ResolveValue(context, items.value(0))), x);
        language::ToInt32(language::TextToNumber(interpreter::ResolveValue(context, items.value(1))), y);
        place = QPoint(x, y);
    }
    context.side<MenuSide>().popUp(context, caption, place);
}

}  // namespace

void registerMenuCommands(interpreter::HandlerBindings& bindings, MenuSide& side)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"ポップアップメニュー", &popUp},
    };
    // Each row is bound with the menu side, which popUp reaches through context.side<MenuSide>().
    bindings.addWithSide(Commands, &side);
}

bool ShowTrayBalloon(language::StatementRecord& record, HandlerContext& context, TrayIcon& tray)
{
    QString with = QStringLiteral("と");
    QString kind = QStringLiteral("で");
    language::QueryParticles(record, {&with, &kind});
    if (record.target.trimmed() != TrayWord) return false;
    // The text may be the object (を) or come after と; a non-empty object wins when both are
    // written.
    const QString written = record.object.isEmpty() ? with : record.object;
    tray.showBalloon(context, interpreter::ResolveValue(context, written), kind.trimmed());
    return true;
}

}  // namespace qoz::menus
