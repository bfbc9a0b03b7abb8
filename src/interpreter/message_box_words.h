#pragma once

#include "interpreter/handler_context.h"

#include <QString>

namespace qoz::interpreter {

// The style value (buttons plus icon) of a style text as a program writes it
// for 表示 and 質問: words of the style table (情報, 質問, はいといいえ …) stand
// for their numbers and add up with "＋". Written inside 「」, the words are
// still added up, but never evaluated, so a text typed by a user can only
// ever name a style. 0 for an empty text.
int MessageBoxStyle(HandlerContext& context, const QString& written);

}  // namespace qoz::interpreter
