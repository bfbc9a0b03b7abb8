/*
 * Keeps a label's own settings as dynamic properties on the QLabel and turns the stored caption
 * into what the label shows. SetLabelCaption stores the caption under its own key and calls
 * display. display shows the caption as plain text, or as rich text with the marked characters
 * underlined when the access key is on and the caption holds "&". Writers that change what is
 * shown or how it wraps end in FitLabel. The Label table pairs each property word with its reader
 * and writer.
 */
#include "language/number_text.h"
#include "objects/label_caption.h"
#include "objects/property_support.h"

#include <QLabel>
#include <QVariant>

#include <array>

// A label's own properties: a transparent background, sizing itself to its
// text, the alignment, the access key and word wrap.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

// What QLabel has no member for is kept on the label; a key not set yet
// reads as the label's template value.
constexpr char CaptionKey[] = "qozCaption";
constexpr char AccessKeyKey[] = "qozAccessKey";
constexpr char AutoSizeKey[] = "qozAutoSize";
constexpr char TransparentKey[] = "qozTransparent";

constexpr std::array<QStringView, 3> AlignmentWords = {u"左", u"右", u"中央"};
constexpr Qt::Alignment Alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};

// A key never set reads as on, so a new label counts as transparent, self-sizing and with the
// access key on. Only a stored false turns a flag off.
bool flag(const QWidget* widget, const char* key)
{
    const QVariant value = widget->property(key);
    return !value.isValid() || value.toBool();
}

// Escapes one character for rich text. A CR is dropped, so a CR LF and a lone LF each become a
// single <br>.
QString htmlOf(QChar c)
{
    switch (c.unicode()) {
    case u'&':
        return QStringLiteral("&amp;");
    case u'<':
        return QStringLiteral("&lt;");
    case u'>':
        return QStringLiteral("&gt;");
    case u'\n':
        return QStringLiteral("<br>");
    case u'\r':
        return QString();
    default:
        return QString(c);
    }
}

// The caption with its access keys underlined, as rich text; spaces and
// line breaks stay as written.
QString markedCaption(const QString& caption)
{
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    // "A&&B&c<d" becomes "A&amp;B<u>c</u>&lt;d" inside the span.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&') {
            html += htmlOf(caption[i]);
            continue;
        }
        if (++i == caption.size()) break;  // a "&" at the end marks nothing
        if (caption[i] == u'&')
            html += htmlOf(caption[i]);
        else
            html += QStringLiteral("<u>") + htmlOf(caption[i]) + QStringLiteral("</u>");
    }
    return html + QStringLiteral("</span>");
}

// Plain text is used whenever nothing would be underlined. A caption without "&", or any caption
// with the access key off, shows each "&" as written.
void display(QLabel* label)
{
    const QString caption = LabelCaption(label);
    if (flag(label, AccessKeyKey) && caption.contains(u'&')) {
        label->setTextFormat(Qt::RichText);
        label->setText(markedCaption(caption));
    } else {
        label->setTextFormat(Qt::PlainText);
        label->setText(caption);
    }
    FitLabel(label);
}

// Null for a widget that is not a QLabel. The writers below then do nothing, and the readers give
// their defaults.
QLabel* labelOf(PropertyTarget& target)
{
    return qobject_cast<QLabel*>(target.object.widget.data());
}

// Instantiated once per key array, so one function serves every flag row.
template <const char* Key>
QString readFlag(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(flag(target.object.widget, Key));
}

void writeTransparent(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // Only 1 makes it transparent.
    const bool transparent = language::TextToNumber(value) == 1;
    // The flag is kept for KeepsTransparentBackground, and auto-fill is set to its opposite so a
    // transparent label lets its parent show through. "0" and "2" both store false and turn
    // auto-fill on.
    target.object.widget->setProperty(TransparentKey, transparent);
    target.object.widget->setAutoFillBackground(!transparent);
}

void writeAutoSize(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // The label is refitted at once, so turning this on fits the current text. Turning it off
    // keeps the present size, because FitLabel then returns early.
    target.object.widget->setProperty(AutoSizeKey, isOn(value));
    if (QLabel* label = labelOf(target)) FitLabel(label);
}

QString readAlignment(PropertyTarget& target, HandlerContext&, const QString&)
{
    QLabel* label = labelOf(target);
    // Only the horizontal bits are compared. Any other horizontal value, or a widget that is not a
    // label, reads as 左.
    const Qt::Alignment horizontal = label ? label->alignment() & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
    for (size_t i = 0; i < AlignmentWords.size(); ++i)
        if (horizontal == Alignments[i]) return AlignmentWords[i].toString();
    return AlignmentWords[0].toString();
}
// A word of the list or its number; anything else changes nothing.
void writeAlignment(PropertyTarget& target, HandlerContext&, const QString& value)
{
    QLabel* label = labelOf(target);
    if (!label) return;
    const QString word = value.trimmed();
    int chosen = -1;
    for (size_t i = 0; i < AlignmentWords.size(); ++i)
        if (word == AlignmentWords[i]) chosen = int(i);
    // A number picks by index: "2" gives 中央, and "1.5" truncates to 1, giving 右. "3" or "-1" is
    // out of range and ignored.
    if (chosen < 0 && language::IsNumericText(word)) {
        const double n = language::TextToNumber(word);
        if (n >= 0 && n < double(AlignmentWords.size())) chosen = int(n);
    }
    if (chosen < 0) return;
    // The vertical bits are kept; only the horizontal part is replaced.
    label->setAlignment((label->alignment() & ~Qt::AlignHorizontal_Mask) | Alignments[chosen]);
}

void writeAccessKey(PropertyTarget& target, HandlerContext&, const QString& value)
{
    target.object.widget->setProperty(AccessKeyKey, isOn(value));
    // The label is redrawn so the underline appears or disappears at once. The stored caption is
    // unchanged.
    if (QLabel* label = labelOf(target)) display(label);
}

QString readWrap(PropertyTarget& target, HandlerContext&, const QString&)
{
    QLabel* label = labelOf(target);
    // A widget that is not a label reads as off.
    return flagText(label && label->wordWrap());
}
void writeWrap(PropertyTarget& target, HandlerContext&, const QString& value)
{
    QLabel* label = labelOf(target);
    if (!label) return;
    label->setWordWrap(isOn(value));
    // The label is refitted, so a self-sizing label switches between keeping its width and fitting
    // its text.
    FitLabel(label);
}

constexpr ObjectPropertyRow Label[] = {
    {u"透明化", &readFlag<TransparentKey>, &writeTransparent},
    {u"自動調整", &readFlag<AutoSizeKey>, &writeAutoSize},
    {u"表示位置", &readAlignment, &writeAlignment},
    {u"アクセスキー", &readFlag<AccessKeyKey>, &writeAccessKey},
    {u"折り返し", &readWrap, &writeWrap},
};

}  // namespace

QString LabelCaption(const QLabel* label)
{
    // Before any SetLabelCaption, the QLabel's own text is the caption.
    const QVariant caption = label->property(CaptionKey);
    return caption.isValid() ? caption.toString() : label->text();
}

void SetLabelCaption(QLabel* label, const QString& caption)
{
    // The caption must be stored first, because display reads it back through LabelCaption.
    label->setProperty(CaptionKey, caption);
    display(label);
}

// A label that wraps keeps its width and grows downwards.
void FitLabel(QLabel* label)
{
    if (!flag(label, AutoSizeKey)) return;
    // heightForWidth gives the height the wrapped text needs at the current width.
    if (label->wordWrap())
        label->resize(label->width(), label->heightForWidth(label->width()));
    else
        label->adjustSize();
}

bool KeepsTransparentBackground(const QWidget* widget)
{
    // False for any widget that is not a QLabel, and true for a label whose flag was never set.
    return qobject_cast<const QLabel*>(widget) && flag(widget, TransparentKey);
}

std::span<const ObjectPropertyRow> LabelRows()
{
    return Label;
}

}  // namespace qoz::objects
