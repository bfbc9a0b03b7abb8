#pragma once

#include <QString>

#include <optional>

class QWidget;

// The pointer numbers of マウスカーソル (the words of the built-in table 207)
// as the shapes of Qt's cursors:
//
//    0 標準           the widget's own (inherited) cursor
//    1 矢印           Qt::ArrowCursor
//    2 十文字         Qt::CrossCursor
//    3 テキスト選択   Qt::IBeamCursor
//    4 ２重の四角形   Qt::DragCopyCursor (Qt has no icon cursor)
//    5 移動           Qt::SizeAllCursor
//    6 右上左下       Qt::SizeBDiagCursor
//    7 上下           Qt::SizeVerCursor
//    8 左上右下       Qt::SizeFDiagCursor
//    9 左右           Qt::SizeHorCursor
//   10 上矢印         Qt::UpArrowCursor
//   11 砂時計         Qt::WaitCursor
//   12 禁止           Qt::ForbiddenCursor
//   13 矢印と砂時計   Qt::BusyCursor
//   14 矢印とヘルプ   Qt::WhatsThisCursor
//   15 サイズ変更     Qt::SizeAllCursor
//   99 a picture loaded from a file
namespace qoz::objects {

// Gives `widget` the pointer `number`; for 99 the picture in `file` (already
// made absolute). False, and the widget's pointer unchanged, for a number
// of no pointer or a file that holds no picture.
bool ApplyMousePointer(QWidget& widget, int number, const QString& file);

}  // namespace qoz::objects
