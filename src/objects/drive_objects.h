#pragma once

#include "interpreter/handler_context.h"

#include <QString>

// ドライブＣ, ドライブ「/media/usb」: a volume of the machine read like an
// object (ドライブＣの空き容量). The letter C is the root file system, as it
// is the system's drive elsewhere; a path names the volume that holds it.
namespace qoz::objects {

// Whether `owner` (the text before the "の") names a drive object.
bool IsDriveName(const QString& owner);

// Reads a drive property: the names of table 105 (合計サイズ, 空き容量,
// ドライブ名, 状態) and the members they stand for (TotalSize, FreeSpace,
// AvailableSpace, DriveLetter, IsReady, FileSystem, VolumeName, Path,
// RootFolder). False for a property a drive has not.
bool ReadDriveProperty(interpreter::HandlerContext& context, const QString& owner, const QString& property,
                       QString& value);

}  // namespace qoz::objects
