/*
 * Reads and writes the position and size properties of program objects through a table of property
 * rows that GeometryRows hands out. Reads report outerGeometry. Writes parse the value with pixels
 * or listNumbers, move the object with placeAt, and resize it with resizeOuter so that a window's
 * size includes its frame. A value that does not parse leaves the object unchanged. The word 中央
 * centres the object along the axis being written.
 */
#include "objects/property_support.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Where an object is and how big, in pixels: a window by its frame on the
// screen, a control inside its window.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

bool isCentre(const QString& value)
{
    // Spaces around the word are ignored, so " 中央 " also centres.
    return value.trimmed() == u"中央";
}

// 中央 centres a control in the current window, a window on the screen.
QSize centringArea(PropertyTarget& target)
{
    // A control is centred within the current window's inside size, which is the coordinate space
    // its position is measured in.
    if (!target.object.isWindow()) return target.registry.currentWindow().widget->size();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the area is empty, which gives a negative offset of half the object's
    // size.
    return screen ? screen->availableGeometry().size() : QSize();
}

QPoint centred(PropertyTarget& target)
{
    const QSize area = centringArea(target);
    const QSize size = outerGeometry(target.object).size();
    // Integer halving: an area 800 wide and an object 301 wide give x = 249.
    return {(area.width() - size.width()) / 2, (area.height() - size.height()) / 2};
}

// A window's size is its outer size: the frame is taken off before resizing.
void resizeOuter(ProgramObject& object, int width, int height)
{
    QWidget* widget = object.widget;
    // The frame is the outer size minus the inner size. For example, an outer 820×640 around an
    // inner 800×600 gives a 20×40 frame, so asking for 400×300 resizes the inside to 380×260. A
    // control has no frame, and each result is clamped at 0.
    const QSize frame = object.isWindow() ? widget->frameGeometry().size() - widget->size() : QSize(0, 0);
    widget->resize(std::max(0, width - frame.width()), std::max(0, height - frame.height()));
}

QString joined(std::initializer_list<int> numbers)
{
    QStringList texts;
    for (int n : numbers) texts << QString::number(n);
    return texts.join(u',');
}

QString readLeft(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(outerGeometry(target.object).x());
}
void writeLeft(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // The current top is kept so that only the left edge moves.
    const QRect outer = outerGeometry(target.object);
    int x = 0;
    if (isCentre(value))
        x = centred(target).x();
    else if (!pixels(value, x))
        return;
    placeAt(target.object, QPoint(x, outer.y()));
}

QString readTop(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(outerGeometry(target.object).y());
}
void writeTop(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const QRect outer = outerGeometry(target.object);
    int y = 0;
    if (isCentre(value))
        y = centred(target).y();
    else if (!pixels(value, y))
        return;
    placeAt(target.object, QPoint(outer.x(), y));
}

QString readWidth(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(outerGeometry(target.object).width());
}
void writeWidth(PropertyTarget& target, HandlerContext&, const QString& value)
{
    int width = 0;
    if (pixels(value, width)) resizeOuter(target.object, width, outerGeometry(target.object).height());
}

QString readHeight(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(outerGeometry(target.object).height());
}
void writeHeight(PropertyTarget& target, HandlerContext&, const QString& value)
{
    int height = 0;
    if (pixels(value, height)) resizeOuter(target.object, outerGeometry(target.object).width(), height);
}

QString readPosition(PropertyTarget& target, HandlerContext&, const QString&)
{
    const QRect outer = outerGeometry(target.object);
    return joined({outer.x(), outer.y()});
}
void writePosition(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    if (isCentre(value)) {
        placeAt(target.object, centred(target));
        return;
    }
    const QRect outer = outerGeometry(target.object);
    // The variables start at the current position, so anything listNumbers does not overwrite
    // stays as it is.
    double x = outer.x(), y = outer.y();
    listNumbers(context, target, value, {&x, &y});
    int left = 0, top = 0;
    // Both coordinates must convert to pixels, or nothing moves.
    if (pixels(x, left) && pixels(y, top)) placeAt(target.object, QPoint(left, top));
}

QString readSize(PropertyTarget& target, HandlerContext&, const QString&)
{
    const QRect outer = outerGeometry(target.object);
    return joined({outer.width(), outer.height()});
}
void writeSize(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    // A window's size may be one of its states.
    if (int state = 0; target.object.isWindow() && WindowStateOfWord(value, state)) {
        // For a window, a state word takes precedence over numbers; a control's value is always
        // read as a list of numbers.
        SetWindowState(target.object, state);
        return;
    }
    const QRect outer = outerGeometry(target.object);
    double w = outer.width(), h = outer.height();
    listNumbers(context, target, value, {&w, &h});
    int width = 0, height = 0;
    if (pixels(w, width) && pixels(h, height)) resizeOuter(target.object, width, height);
}

// A window adds its state to the four numbers.
QString readBounds(PropertyTarget& target, HandlerContext&, const QString&)
{
    const QRect outer = outerGeometry(target.object);
    QString text = joined({outer.x(), outer.y(), outer.width(), outer.height()});
    // A window's state is appended as a fifth number (x,y,w,h,state); a control reads only four.
    if (target.object.isWindow()) text += u',' + QString::number(WindowStateOf(target.object));
    return text;
}
void writeBounds(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    const QRect outer = outerGeometry(target.object);
    double x = outer.x(), y = outer.y(), w = outer.width(), h = outer.height();
    // For a control, a fifth number may be given and is read, but it is never applied.
    double s = target.object.isWindow() ? WindowStateOf(target.object) : 0;
    listNumbers(context, target, value, {&x, &y, &w, &h, &s});
    int left = 0, top = 0, width = 0, height = 0;
    // If any of the four numbers fails to convert, the whole write stops, so position and size
    // change together or not at all.
    if (!pixels(x, left) || !pixels(y, top) || !pixels(w, width) || !pixels(h, height)) return;
    placeAt(target.object, QPoint(left, top));
    resizeOuter(target.object, width, height);
    // int(s) truncates a fractional state, so 2.7 becomes 2.
    if (target.object.isWindow()) SetWindowState(target.object, int(s));
}

// Each row pairs a property name with its reader and writer; every property in this table can be
// both read and written.
constexpr ObjectPropertyRow Geometry[] = {
    {u"横", &readLeft, &writeLeft},
    {u"縦", &readTop, &writeTop},
    {u"幅", &readWidth, &writeWidth},
    {u"高さ", &readHeight, &writeHeight},
    {u"位置", &readPosition, &writePosition},
    {u"大きさ", &readSize, &writeSize},
    {u"位置と大きさ", &readBounds, &writeBounds},
};

}  // namespace

std::span<const ObjectPropertyRow> GeometryRows()
{
    return Geometry;
}

}  // namespace qoz::objects
