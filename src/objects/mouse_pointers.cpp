/*
 * Turns a pointer number into a widget's cursor. 0 clears the widget's own cursor so that it
 * inherits its parent's, the custom number loads a picture from a file, and any other number
 * indexes a table of Qt cursor shapes.
 */
#include "objects/mouse_pointers.h"

#include "interpreter/mouse_pointer.h"

#include <QCursor>
#include <QPixmap>
#include <QWidget>

#include <iterator>

namespace qoz::objects {

namespace {

constexpr Qt::CursorShape Shapes[] = {
    Qt::ArrowCursor,  // 0, not used: 標準 is the inherited cursor
    Qt::ArrowCursor,
    Qt::CrossCursor,
    Qt::IBeamCursor,
    Qt::DragCopyCursor,
    Qt::SizeAllCursor,
    Qt::SizeBDiagCursor,
    Qt::SizeVerCursor,
    Qt::SizeFDiagCursor,
    Qt::SizeHorCursor,
    Qt::UpArrowCursor,
    Qt::WaitCursor,
    Qt::ForbiddenCursor,
    Qt::BusyCursor,
    Qt::WhatsThisCursor,
    Qt::SizeAllCursor,
};

}  // namespace

bool ApplyMousePointer(QWidget& widget, int number, const QString& file)
{
    if (number == 0) {
        widget.unsetCursor();
        return true;
    }
    if (number == interpreter::CustomMousePointer) {
        const QPixmap picture(file);
        // An empty path, or a file that yields no picture, returns false before setCursor runs, so
        // the old cursor stays.
        if (file.isEmpty() || picture.isNull()) return false;
        widget.setCursor(QCursor(picture));
        return true;
    }
    // The table has 16 entries, so 7 gives Qt::SizeVerCursor, while 16 or -1 returns false. Entry
    // 0 is never reached, because 0 returns earlier.
    if (number < 0 || number >= int(std::size(Shapes))) return false;
    widget.setCursor(Shapes[number]);
    return true;
}

}  // namespace qoz::objects
