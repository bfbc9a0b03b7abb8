#pragma once

#include "interpreter/handler_context.h"
#include "language/statement_record.h"

namespace qoz::menus {

class TrayIcon;

// タスクトレイに「…」を表示 (with an optional で word for its look); false
// for any other 表示, which goes on as a message or a window.
bool ShowTrayBalloon(language::StatementRecord& record, interpreter::HandlerContext& context, TrayIcon& tray);

}  // namespace qoz::menus
