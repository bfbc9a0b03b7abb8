/*
 * Reads and writes a shape's figure and the pen of a shape's border or of a line. Each pen writer
 * reads the current Stroke through strokeOf, changes one field and writes the whole Stroke back
 * through setStroke, so the other fields are kept. A number that is not 16 bits, or lies out of
 * range, is dropped without a report and the property keeps its value. ShapeRows and LineRows hand
 * out the two tables.
 */
#include "interpreter/colours.h"
#include "language/number_text.h"
#include "objects/property_support.h"
#include "objects/shape_widgets.h"

#include <array>

// The figures' own properties: a shape's figure and border, a line's pen.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

// The rounded square (5) has no word of its own and reads as the rounded
// rectangle.
constexpr std::array<QStringView, 5> FigureWords = {u"長方形", u"正方形", u"楕円", u"円", u"丸めの長方形"};

// The pen of a shape's border or of a line.
Stroke strokeOf(const ProgramObject& object)
{
    // Returns a copy. A widget that is neither a shape nor a line gives a default Stroke: black,
    // width 1, style 1.
    if (auto* shape = dynamic_cast<ShapeWidget*>(object.widget.data())) return shape->border();
    if (auto* line = dynamic_cast<LineWidget*>(object.widget.data())) return line->stroke();
    return Stroke();
}

// Writes to whichever of the two widgets the object holds; on any other widget it does nothing.
void setStroke(ProgramObject& object, const Stroke& stroke)
{
    if (auto* shape = dynamic_cast<ShapeWidget*>(object.widget.data())) shape->setBorder(stroke);
    if (auto* line = dynamic_cast<LineWidget*>(object.widget.data())) line->setStroke(stroke);
}

// The same 16-bit conversion the scroll bars use, but silent: a false return only drops the write.
bool smallNumber(const QString& value, int& result)
{
    qint16 n = 0;
    if (!language::ToInt16(language::TextToNumber(value), n)) return false;
    result = n;
    return true;
}

QString readFigure(PropertyTarget& target, HandlerContext&, const QString&)
{
    auto* shape = dynamic_cast<ShapeWidget*>(target.object.widget.data());
    // A widget that is not a shape reads as figure 0, the first word.
    const int figure = shape ? shape->figure() : 0;
    return FigureWords[size_t(std::min(figure, int(FigureWords.size()) - 1))].toString();
}
void writeFigure(PropertyTarget& target, HandlerContext&, const QString& value)
{
    auto* shape = dynamic_cast<ShapeWidget*>(target.object.widget.data());
    if (!shape) return;
    const QString word = value.trimmed();
    // A word is matched after trimming. Failing that, the text is taken as a figure number 0 to 5.
    // A number is the only way to write the rounded square (5), since FigureWords stops at index
    // 4.
    for (size_t i = 0; i < FigureWords.size(); ++i)
        if (word == FigureWords[i]) {
            shape->setFigure(int(i));
            return;
        }
    int figure = 0;
    if (smallNumber(word, figure) && figure >= 0 && figure < ShapeWidget::FigureCount) shape->setFigure(figure);
}

QString readStrokeWidth(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(strokeOf(target.object).width);
}
void writeStrokeWidth(PropertyTarget& target, HandlerContext&, const QString& value)
{
    int width = 0;
    // A pen is at least one pixel wide.
    if (!smallNumber(value, width) || width < 1) return;
    // Without this, a text that is not a number, or a width of 0 or less, would change the pen.
    Stroke stroke = strokeOf(target.object);
    stroke.width = width;
    setStroke(target.object, stroke);
}

QString readStrokeColour(PropertyTarget& target, HandlerContext&, const QString&)
{
    return interpreter::ColourToText(strokeOf(target.object).colour);
}
void writeStrokeColour(PropertyTarget& target, HandlerContext&, const QString& value)
{
    Stroke stroke = strokeOf(target.object);
    // Any text is handed to ParseColourText; nothing is refused here.
    stroke.colour = interpreter::ParseColourText(value);
    setStroke(target.object, stroke);
}

QString readStrokeStyle(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(strokeOf(target.object).style);
}
void writeStrokeStyle(PropertyTarget& target, HandlerContext&, const QString& value)
{
    int style = 0;
    // Accepts 0 to LineStyleCount - 1, that is 0 to 6; style 0 hides the pen.
    if (!smallNumber(value, style) || style < 0 || style >= LineStyleCount) return;
    Stroke stroke = strokeOf(target.object);
    stroke.style = style;
    setStroke(target.object, stroke);
}

// The pen functions serve both this table and Line, because strokeOf and setStroke choose by the
// widget's type.
constexpr ObjectPropertyRow Shape[] = {
    {u"形", &readFigure, &writeFigure},
    {u"線の太さ", &readStrokeWidth, &writeStrokeWidth},
    {u"線の色", &readStrokeColour, &writeStrokeColour},
    {u"線の種類", &readStrokeStyle, &writeStrokeStyle},
};

// A line's 色 is its pen's colour, the same as its 線の色.
constexpr ObjectPropertyRow Line[] = {
    {u"線の太さ", &readStrokeWidth, &writeStrokeWidth},
    {u"線の色", &readStrokeColour, &writeStrokeColour},
    {u"色", &readStrokeColour, &writeStrokeColour},
    {u"線の種類", &readStrokeStyle, &writeStrokeStyle},
};

}  // namespace

std::span<const ObjectPropertyRow> ShapeRows()
{
    return Shape;
}

std::span<const ObjectPropertyRow> LineRows()
{
    return Line;
}

}  // namespace qoz::objects
