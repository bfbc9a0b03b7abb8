/*
 * Defines the property tables for pictures and drawing, each row pairing a property word with a
 * read handler and a write handler, where a null pointer means no handler for that direction. The
 * handlers work on the target's ProgramObject fields, on the DrawingSurface settings of its
 * widget, or on a PictureBox or ImageControl reached by dynamic_cast. Each handler ignores a write
 * whose value is a non-number or out of range. Windows and picture boxes share the drawing rows,
 * except that a window's drawing mode always reads 1 and only picture boxes have auto-size and
 * border. The accessor functions at the end hand these tables out as spans.
 */
#include "interpreter/colours.h"
#include "language/number_text.h"
#include "objects/drawing_surface.h"
#include "objects/image_control.h"
#include "objects/picture_box.h"
#include "objects/pictures.h"
#include "objects/property_support.h"
#include "objects/shape_widgets.h"
#include "objects/system_colours.h"

#include <array>

// Pictures and drawing: 絵 and the persistent image of windows and picture
// boxes, the picture box's and the image's own properties, and the mask and
// fill colours every kind keeps.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

// A word's position is the number the surface settings store, so readUnits indexes this array with
// it directly; writeUnits takes either form, so "ミリメートル" and "2" both store 2.
constexpr std::array<QStringView, 4> UnitWords = {u"標準", u"印刷用", u"ミリメートル", u"センチメートル"};

// A mask colour never given reads as the light grey controls start with.
constexpr quint32 DefaultMaskColour = interpreter::RgbColour(0xC0, 0xC0, 0xC0);

DrawingSurface& surfaceOf(PropertyTarget& target)
{
    return *SurfaceOf(target.object.widget);
}

// A word of the list, or its position as a number; -1 for anything else.
int wordOrNumber(const QString& value, std::span<const QStringView> words)
{
    const QString word = value.trimmed();
    for (size_t i = 0; i < words.size(); ++i)
        if (word == words[i]) return int(i);
    if (!language::IsNumericText(word)) return -1;
    const double n = language::TextToNumber(word);
    // Trimmed text is matched against the words first; a number must then be a whole index inside
    // the list, so with four words "3" gives 3, but "4", "-1" and "1.5" give -1.
    return n >= 0 && n < double(words.size()) && n == double(int(n)) ? int(n) : -1;
}

bool number(const QString& value, int& result)
{
    qint32 n = 0;
    // A value that does not fit in 32 bits fails and leaves `result` untouched.
    if (!language::ToInt32(language::TextToNumber(value), n)) return false;
    result = n;
    return true;
}

QString readPicture(PropertyTarget& target, HandlerContext&, const QString&)
{
    return target.object.pictureText;
}
void writePicture(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    // Failures are reported by LoadPictureInto, and the picture and its text then stay as they
    // were.
    LoadPictureInto(context, target.registry, target.object, value, target.listAsWritten);
}

// イメージ: the persistent image is named by its object's number.
QString readImageHandle(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(target.object.id);
}

QString readMaskColour(PropertyTarget& target, HandlerContext&, const QString&)
{
    // Until a mask colour is written it reads as the default grey, while the optional itself stays
    // empty.
    return interpreter::ColourToText(target.object.maskColour.value_or(DefaultMaskColour));
}
void writeMaskColour(PropertyTarget& target, HandlerContext&, const QString& value)
{
    target.object.maskColour = interpreter::ParseColourText(value);
}

void writeFillColour(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const quint32 colour = interpreter::ParseColourText(value);
    target.object.fillColour = colour;
    // Only shape widgets show a fill; other kinds just keep the colour, and no reader exists for
    // 塗りつぶし色.
    if (auto* shape = dynamic_cast<ShapeWidget*>(target.object.widget.data())) shape->setFill(colourFromValue(colour));
}

QString readPersistent(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(surfaceOf(target).settings.persistent);
}
void writePersistent(PropertyTarget& target, HandlerContext&, const QString& value)
{
    surfaceOf(target).settings.persistent = isOn(value);
}

QString readDrawMode(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(surfaceOf(target).settings.drawMode);
}
// A window answers only that it has a drawing mode.
QString readWindowDrawMode(PropertyTarget&, HandlerContext&, const QString&)
{
    return QStringLiteral("1");
}
void writeDrawMode(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // A non-number or a mode outside 1–16 is ignored and the old mode stays.
    int mode = 0;
    // The raster operations are numbered 1 to 16.
    if (number(value, mode) && mode >= 1 && mode <= 16) surfaceOf(target).settings.drawMode = mode;
}

QString readDrawStyle(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(surfaceOf(target).settings.drawStyle);
}
void writeDrawStyle(PropertyTarget& target, HandlerContext&, const QString& value)
{
    int style = 0;
    // Styles run from 0 to LineStyleCount − 1; anything else leaves the style unchanged.
    if (number(value, style) && style >= 0 && style < LineStyleCount) surfaceOf(target).settings.drawStyle = style;
}

QString readUnits(PropertyTarget& target, HandlerContext&, const QString&)
{
    return UnitWords[size_t(surfaceOf(target).settings.units)].toString();
}
void writeUnits(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const int units = wordOrNumber(value, UnitWords);
    // An unknown word or an index outside the list leaves the units as they are.
    if (units >= 0) surfaceOf(target).settings.units = units;
}

QString readAutoSize(PropertyTarget& target, HandlerContext&, const QString&)
{
    auto* box = dynamic_cast<PictureBox*>(target.object.widget.data());
    // Any kind that is not a picture box reads as off.
    return flagText(box && box->autoSize());
}
void writeAutoSize(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (auto* box = dynamic_cast<PictureBox*>(target.object.widget.data())) box->setAutoSize(isOn(value));
}

QString readBorder(PropertyTarget& target, HandlerContext&, const QString&)
{
    auto* box = dynamic_cast<PictureBox*>(target.object.widget.data());
    // Any kind that is not a picture box reads as 0.
    return QString::number(box ? box->border() : 0);
}
void writeBorder(PropertyTarget& target, HandlerContext&, const QString& value)
{
    auto* box = dynamic_cast<PictureBox*>(target.object.widget.data());
    int style = 0;
    // Only 0 and 1 are accepted; 2, text, or a target that is not a picture box changes nothing.
    if (box && number(value, style) && (style == 0 || style == 1)) box->setBorder(style);
}

QString readStretch(PropertyTarget& target, HandlerContext&, const QString&)
{
    auto* image = dynamic_cast<ImageControl*>(target.object.widget.data());
    // Any kind that is not an image control reads as off.
    return flagText(image && image->stretch());
}
void writeStretch(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (auto* image = dynamic_cast<ImageControl*>(target.object.widget.data())) image->setStretch(isOn(value));
}

// 塗りつぶし色 has only a writer, so it can be set but never read back.
constexpr ObjectPropertyRow EveryKind[] = {
    {u"透明色", &readMaskColour, &writeMaskColour},
    {u"塗りつぶし色", nullptr, &writeFillColour},
};

constexpr ObjectPropertyRow Picture[] = {
    {u"絵", &readPicture, &writePicture},
};

constexpr ObjectPropertyRow PictureBoxOwn[] = {
    {u"イメージ", &readImageHandle, nullptr},
    {u"再描画", &readPersistent, &writePersistent},
    {u"描画モード", &readDrawMode, &writeDrawMode},
    {u"描画スタイル", &readDrawStyle, &writeDrawStyle},
    {u"座標", &readUnits, &writeUnits},
    {u"自動調整", &readAutoSize, &writeAutoSize},
    {u"枠", &readBorder, &writeBorder},
};

constexpr ObjectPropertyRow WindowDrawing[] = {
    {u"イメージ", &readImageHandle, nullptr},
    {u"再描画", &readPersistent, &writePersistent},
    {u"描画モード", &readWindowDrawMode, &writeDrawMode},
    {u"描画スタイル", &readDrawStyle, &writeDrawStyle},
    {u"座標", &readUnits, &writeUnits},
};

constexpr ObjectPropertyRow ImageOwn[] = {
    {u"拡大縮小", &readStretch, &writeStretch},
};

// A kind without a caption or text: 内容 and 名前 are none of its properties.
constexpr ObjectPropertyRow NoText[] = {
    {u"内容", nullptr, nullptr},
    {u"名前", nullptr, nullptr},
};

}  // namespace

std::span<const ObjectPropertyRow> PictureCommonRows()
{
    return EveryKind;
}

std::span<const ObjectPropertyRow> PictureRows()
{
    return Picture;
}

std::span<const ObjectPropertyRow> PictureBoxRows()
{
    return PictureBoxOwn;
}

std::span<const ObjectPropertyRow> WindowDrawingRows()
{
    return WindowDrawing;
}

std::span<const ObjectPropertyRow> ImageRows()
{
    return ImageOwn;
}

std::span<const ObjectPropertyRow> NoTextRows()
{
    return NoText;
}

}  // namespace qoz::objects
