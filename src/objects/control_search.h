#pragma once

#include "interpreter/handler_context.h"
#include "language/statement_record.h"

// 検索 and 置き換え where they name a control: a list's item is chosen by
// its beginning, a text box gets the find or the replace dialog, a browser
// marks the text in its page (それ: 1 when found). Any other sentence no
// table knows goes to a browser it names (中止, 更新, 検索, ホーム).
namespace qoz::objects {

class ObjectSide;

// True when the sentence was one of them and named such a control; false
// leaves it to the caller (who tells the program to name an object).
bool RunControlSearch(language::StatementRecord& record, interpreter::HandlerContext& context, ObjectSide& side);

}  // namespace qoz::objects
