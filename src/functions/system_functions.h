#pragma once

#include "interpreter/handler_context.h"
#include "interpreter/vocabulary.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace qoz::functions {

// The functions that look at the file system, the environment and the
// engine's own state.
void registerSystemFunctions(interpreter::HandlerBindings& bindings);

// The groups, each in its own file.
void registerPathFunctions(interpreter::HandlerBindings& bindings);  // フォルダだけ … 相対パス, 作業フォルダ
void registerFileInformationFunctions(interpreter::HandlerBindings& bindings);    // size, date, attributes
void registerFileListFunctions(interpreter::HandlerBindings& bindings);           // listings and searches
void registerEngineInformationFunctions(interpreter::HandlerBindings& bindings);  // launch, title, last error
void registerEnvironmentFunctions(interpreter::HandlerBindings& bindings);        // 環境変数, the system's version
void registerStoredSettingFunctions(interpreter::HandlerBindings& bindings);      // 設定, registry lists
void registerQuestionFunctions(interpreter::HandlerBindings& bindings);           // 質問, 入力
void registerDesktopFunctions(interpreter::HandlerBindings& bindings);            // screen, keys, clipboard, windows
void registerKnownFolderFunctions(interpreter::HandlerBindings& bindings);  // デスクトップフォルダ …, drives
void registerEventFunctions(interpreter::HandlerBindings& bindings);        // 押したボタン … of the last event

// The time of a file's last change as a date value.
QString ChangeTimeText(const QFileInfo& file);

// A path of the program as the file system reads it: "\" turned into "/",
// read against the working folder; "" stays "".
QString ProgramPath(interpreter::HandlerContext& context, const QString& path);
// A folder of the program the same way, ending with "/"; "" is the working
// folder.
QString ProgramFolder(interpreter::HandlerContext& context, const QString& folder);

}  // namespace qoz::functions
