#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::commands {

// 表示: shows a text in a message box (windows and the tray come with their
// subsystems).
void registerDisplayCommand(interpreter::HandlerBindings& bindings);

// The style value of a style text such as 情報 or 警告＋はいといいえ.
int messageBoxStyle(interpreter::HandlerContext& context, const QString& styleText);

}  // namespace qoz::commands
