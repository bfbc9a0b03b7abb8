#include "interpreter/colours.h"

#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "runtime/resource_table.h"

namespace qoz::interpreter {

namespace {

bool startsWithHexMark(QStringView text)
{
    return text.size() >= 2 && text.at(0) == u'&' && (text.at(1) == u'h' || text.at(1) == u'H');
}

// The text read as a 32-bit integer, 0 when it cannot be read. Decimal text
// must lie within -2147483648..2147483647 (fractions are rounded); "&h" text
// stands for its bits, so "&h8000000F" is the button-face system colour.
quint32 readInteger(QStringView text)
{
    if (!language::IsNumericText(text)) return 0;
    const double value = language::TextToNumber(text);
    qint32 whole = 0;
    if (language::ToInt32(value, whole)) return quint32(whole);
    // Only the hexadecimal form reaches 2^31 .. 2^32 - 1 and stays numeric.
    const bool hexadecimal = text.contains(u'&') || text.contains(u'＆');
    if (hexadecimal && value >= 0 && value <= 4294967295.0) return quint32(value);
    return 0;
}

// The hexadecimal digits at the start of the text (at most two are given),
// 0 when there are none.
quint32 readHexPair(QStringView text)
{
    quint32 value = 0;
    for (QChar c : text) {
        const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (digit < 0) break;
        value = value * 16 + quint32(digit);
    }
    return value;
}

// The value of a colour name, also with "色" or "いろ" after it; "" when the
// name is not in the table.
QString colourNameValue(const QString& name)
{
    const runtime::ResourceTable& names = runtime::ResourceTable::get(ColourNameTable);
    QString value = names.lookup(name);
    if (value.isEmpty() && name.endsWith(u'色')) value = names.lookup(name.chopped(1));
    if (value.isEmpty() && name.endsWith(QStringLiteral("いろ"))) value = names.lookup(name.chopped(2));
    return value;
}

}  // namespace

quint32 ParseColourText(const QString& resolved)
{
    QString text = resolved;
    if (!language::IsNumericText(text)) {
        const QString value = colourNameValue(text);
        if (!value.isEmpty()) text = value;
    }

    const quint32 n = readInteger(text);

    if (startsWithHexMark(text)) {
        if (text.size() == 10) return n;
        const QStringView view(text);
        return RgbColour(readHexPair(view.mid(2, 2)), readHexPair(view.mid(4, 2)), readHexPair(view.mid(6, 2)));
    }
    if (text.startsWith(u'#')) return readInteger(QStringView(text).mid(1));

    if (n < QbPalette.size()) return QbPalette[n];
    if (n < QbPalette.size() + NumberedSystemColours.size()) return NumberedSystemColours[n - QbPalette.size()];
    return 0;
}

quint32 ParseColour(HandlerContext& context, const QString& text)
{
    return ParseColourText(ResolveValue(context, text));
}

QString ColourToText(quint32 colour)
{
    if (IsSystemColour(colour))
        return QStringLiteral("&h") + QString::number(colour, 16).toUpper().rightJustified(8, u'0');
    const auto pair = [](int component) { return QString::number(component, 16).toUpper().rightJustified(2, u'0'); };
    return QStringLiteral("&h") + pair(ColourRed(colour)) + pair(ColourGreen(colour)) + pair(ColourBlue(colour));
}

}  // namespace qoz::interpreter
