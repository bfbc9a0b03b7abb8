#pragma once

#include "interpreter/vocabulary.h"
#include "platform/ini_file.h"

#include <QString>
#include <QStringList>

// The setting statements (色は、赤 / タイトル＝「計算機」) and the command 設定.
namespace qoz::commands {

// The turtle heading that 向き sets: 90 minus the compass bearing; a
// negative result becomes its rounded whole number modulo 360 (keeping the
// sign) plus 360. 0 gives 90, -90 gives 180, 90 gives 0, 450 gives 360.
float HeadingOfBearing(double bearing);

// Every setting of the vocabulary but ここだけの変数 (variables) and エラー
// (messages), and the command 設定.
void registerSettings(interpreter::HandlerBindings& bindings);
void registerSettingCommand(interpreter::HandlerBindings& bindings);

// Whether a setting file entry can be written so that it reads back; a
// refused one is reported (message 39).
bool SettingEntryAccepted(interpreter::HandlerContext& context, const QString& section, const QString& key,
                          const QString& value = QString());

// Reports a setting file change that failed: a pipe, a device or a file over
// the limit with message 210, anything else with 39.
void ReportSettingFileUpdate(interpreter::HandlerContext& context, const platform::IniFile::Update& update,
                             const QString& fileName);

}  // namespace qoz::commands
