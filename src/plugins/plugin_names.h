#pragma once

#include <QStringView>

// The items the run time itself gives plug-in objects.
namespace qoz::plugins {

// Told once to every object made, with its name in the program.
inline constexpr QStringView ObjectNameItem = u"オブジェクト名";
// 拡張オブジェクト's plug-in, by its identifier.
inline constexpr QStringView ProgramItem = u"プログラム";
// 拡張オブジェクト's control plug-in, by its identifier.
inline constexpr QStringView ControlItem = u"コントロール";
// The kind word of the empty holder.
inline constexpr QStringView HolderWord = u"拡張オブジェクト";

}  // namespace qoz::plugins
