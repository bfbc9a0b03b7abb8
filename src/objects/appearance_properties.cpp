/*
 * Gives program objects their appearance properties: text colour, background colour, font name,
 * size and style flags, and tooltip. Each property is a row in one table that pairs a property
 * name with a reader that returns text and a writer that parses text and applies it to the
 * object's widget. Colours are kept on the object as well as painted into the widget's palette.
 * Every font write goes through changeFont, which also refits labels. AppearanceRows hands the
 * table to callers.
 */
#include "interpreter/colours.h"
#include "language/number_text.h"
#include "objects/label_caption.h"
#include "objects/property_support.h"
#include "objects/system_colours.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

// How an object looks: its colours, its font and its tip.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

// A colour the program never set reads as the palette paints it.
QString colourText(const std::optional<quint32>& set, const QColor& painted)
{
    // Both cases end in the same ColourToText formatting: the palette's red, green and blue are
    // packed by RgbColour first.
    return interpreter::ColourToText(set.value_or(
        interpreter::RgbColour(quint32(painted.red()), quint32(painted.green()), quint32(painted.blue()))));
}

void paint(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles, quint32 colour)
{
    // The widget's palette is copied, the given roles get the one colour, and the palette is set
    // back, so every other role keeps its colour.
    QPalette palette = widget->palette();
    const QColor painted = colourFromValue(colour);
    for (QPalette::ColorRole role : roles) palette.setColor(role, painted);
    widget->setPalette(palette);
}

QString readForeColour(PropertyTarget& target, HandlerContext&, const QString&)
{
    QWidget* widget = target.object.widget;
    return colourText(target.object.foreColour, widget->palette().color(widget->foregroundRole()));
}
void writeForeColour(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const quint32 colour = interpreter::ParseColourText(value);
    // Stored before painting, so a later read returns this value rather than whatever the palette
    // reports.
    target.object.foreColour = colour;
    // Three roles, so plain windows, buttons and edit fields all show the colour.
    paint(target.object.widget, {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}, colour);
}

QString readBackColour(PropertyTarget& target, HandlerContext&, const QString&)
{
    QWidget* widget = target.object.widget;
    return colourText(target.object.backColour, widget->palette().color(widget->backgroundRole()));
}
void writeBackColour(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const quint32 colour = interpreter::ParseColourText(value);
    target.object.backColour = colour;
    QWidget* widget = target.object.widget;
    paint(widget, {QPalette::Window, QPalette::Button, QPalette::Base}, colour);
    // A kind whose descriptor supplies fillBackground paints its own background. Any other widget
    // fills automatically unless KeepsTransparentBackground says it stays see-through.
    if (auto fill = target.object.descriptor().fillBackground)
        fill(*widget, colourFromValue(colour));
    else
        widget->setAutoFillBackground(!KeepsTransparentBackground(widget));
}

// A label that sizes itself keeps fitting its text when the font changes.
void changeFont(ProgramObject& object, const std::function<void(QFont&)>& change)
{
    QFont font = object.widget->font();
    change(font);
    object.widget->setFont(font);
    if (auto* label = qobject_cast<QLabel*>(object.widget.data())) FitLabel(label);
}

QString readFontName(PropertyTarget& target, HandlerContext&, const QString&)
{
    return target.object.widget->font().family();
}
void writeFontName(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const QString family = value.trimmed();
    // A blank or all-space name leaves the font as it is.
    if (family.isEmpty()) return;
    changeFont(target.object, [&](QFont& font) { font.setFamilies({family}); });
}

QString readFontSize(PropertyTarget& target, HandlerContext&, const QString&)
{
    return language::FormatNumber(target.object.widget->font().pointSizeF());
}
void writeFontSize(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // The text goes through TextToNumber, so the size may be fractional, e.g. 10.5 points.
    const double points = language::TextToNumber(value);
    if (points <= 0 || points > 16384) return;  // no font is that big; the size stays
    changeFont(target.object, [&](QFont& font) { font.setPointSizeF(points); });
}

// The getter and setter are QFont member pointers given as template arguments, so one reader and
// one writer serve bold, italic, underline and strike-out.
template <bool (QFont::*Get)() const, void (QFont::*Set)(bool)>
QString readFontFlag(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText((target.object.widget->font().*Get)());
}
template <bool (QFont::*Get)() const, void (QFont::*Set)(bool)>
void writeFontFlag(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // The on or off value is decided from the text by isOn and applied through changeFont, so
    // labels refit.
    const bool on = isOn(value);
    changeFont(target.object, [&](QFont& font) { (font.*Set)(on); });
}

QString readTip(PropertyTarget& target, HandlerContext&, const QString&)
{
    return target.object.widget->toolTip();
}
void writeTip(PropertyTarget& target, HandlerContext&, const QString& value)
{
    target.object.widget->setToolTip(value);
}

// A null reader or writer leaves that side of the property without a handler.
constexpr ObjectPropertyRow Appearance[] = {
    {u"色", &readForeColour, &writeForeColour},
    {u"背景", &readBackColour, &writeBackColour},
    {u"フォント名", &readFontName, &writeFontName},
    {u"フォントサイズ", &readFontSize, &writeFontSize},
    {u"太字", &readFontFlag<&QFont::bold, &QFont::setBold>, &writeFontFlag<&QFont::bold, &QFont::setBold>},
    {u"斜体", &readFontFlag<&QFont::italic, &QFont::setItalic>, &writeFontFlag<&QFont::italic, &QFont::setItalic>},
    {u"下線",
     &readFontFlag<&QFont::underline, &QFont::setUnderline>,
     &writeFontFlag<&QFont::underline, &QFont::setUnderline>},
    // Strike-through is set only: reading it is no property of any kind.
    {u"取り消し線", nullptr, &writeFontFlag<&QFont::strikeOut, &QFont::setStrikeOut>},
    {u"ヒント", &readTip, &writeTip},
};

}  // namespace

// The span views the static table, so it stays valid for the whole program.
std::span<const ObjectPropertyRow> AppearanceRows()
{
    return Appearance;
}

}  // namespace qoz::objects
