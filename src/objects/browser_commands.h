#pragma once

#include "interpreter/handler_context.h"
#include "language/statement_record.h"

#include <QString>

// What a program tells a browser in sentences no command table knows
// (ブラウザ1を中止, 更新, 検索, ホーム), and the pages it goes to.
namespace qoz::objects {

class ObjectSide;
class ObjectRegistry;
class ProgramBrowser;

// The page ホーム opens, and the page of a browser's 検索.
inline constexpr QStringView BrowserHomePage = u"about:blank";
inline constexpr QStringView BrowserSearchPage = u"https://duckduckgo.com/";

// True when the sentence's を names a browser and its verb is one of them
// (tested in the order 中止, 更新, 検索, ホーム).
bool RunBrowserCommand(language::StatementRecord& record, interpreter::HandlerContext& context,
                       ObjectRegistry& registry);

}  // namespace qoz::objects
