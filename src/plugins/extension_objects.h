#pragma once

#include "interpreter/extensions.h"
#include "plugins/plugin_host.h"

#include <memory>

// The run time's own extension objects, one file each; built_in_extensions
// makes them by their identifiers.
namespace qoz::plugins {

// ファイル情報 (QozExtra.File): one file or folder, named by its ファイル名.
std::unique_ptr<interpreter::PluginObject> MakeFileInformation(PluginHost& host);
// ＣＰＵ (QozExtra.InfoCPU): the processors, from /proc.
std::unique_ptr<interpreter::PluginObject> MakeCpuInformation(PluginHost& host);
// メモリ (QozExtra.InfoMemory): the memory, from /proc/meminfo.
std::unique_ptr<interpreter::PluginObject> MakeMemoryInformation(PluginHost& host);
// マウスカーソル (QozExtra.Mouse): the pointer on the screen.
std::unique_ptr<interpreter::PluginObject> MakeMouseCursor(PluginHost& host);
// バイナリ操作 (QozExtra.Binary): a buffer of bytes.
std::unique_ptr<interpreter::PluginObject> MakeByteBuffer(PluginHost& host);
// ＦＴＰ (QozExtra.FTP): ダウンロード and アップロード over FTP.
std::unique_ptr<interpreter::PluginObject> MakeFtpObject(PluginHost& host);

}  // namespace qoz::plugins
