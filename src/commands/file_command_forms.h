#pragma once

#include "interpreter/handler_context.h"
#include "language/statement_record.h"

#include <QString>

// The forms of 削除 and 作れ that name no file, and 関連づけ: each lives with
// its subject, and file_commands.cpp tells the forms apart by the を argument
// as written.
namespace qoz::commands {

// レジストリの「root\key」を[完全に]削除 (store_removals.cpp).
void RemoveRegistryKey(language::StatementRecord& record, interpreter::HandlerContext& context, const QString& keyText);
// 設定ファイルの section[の key]を削除 (store_removals.cpp).
void RemoveSettingFileEntry(language::StatementRecord& record, interpreter::HandlerContext& context,
                            const QString& entryText);

// 「ext」を「command line」に[「icon」で][「description」として]関連づけ
// (association_command.cpp).
void Associate(language::StatementRecord& record, interpreter::HandlerContext& context);
// 「ext」の関連付けを削除: `written` is the whole を argument.
void RemoveAssociation(language::StatementRecord& record, interpreter::HandlerContext& context, const QString& written);

// ショートカット「name」を「target」の「arguments」で作れ (shortcut_command.cpp).
void MakeShortcut(language::StatementRecord& record, interpreter::HandlerContext& context);

}  // namespace qoz::commands
