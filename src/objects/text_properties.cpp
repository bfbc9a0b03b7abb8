#include "language/number_text.h"
#include "objects/extended_text.h"
#include "objects/property_support.h"
#include "objects/simple_controls.h"
#include "objects/text_box.h"

#include <QLineEdit>
#include <QVariant>

#include <array>

// The properties of both kinds of text box: the selection and the caret,
// the limit and the lock, the password character, the input-method mode
// and word wrap.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

// The input-method modes by number. Qt sets no mode per widget: the word is
// kept with the box and read back.
constexpr std::array<QStringView, 9> ImeWords = {
    u"普通",
    u"オン",
    u"オフ",
    u"無効",
    u"ひらがな",
    u"カタカナ",
    u"半角カタカナ",
    u"英数字",
    u"半角英数字",
};

// Values the program sets that the widgets have no place for are kept on
// the widget itself.
constexpr char ImeModeKey[] = "qozImeMode";
constexpr char PasswordKey[] = "qozPasswordCharacter";
constexpr char WrapKey[] = "qozWordWrap";

TextBox boxOf(PropertyTarget& target)
{
    return TextBox(target.object.widget);
}

int number(const QString& value, int fallback)
{
    qint32 n = 0;
    return language::ToInt32(language::TextToNumber(value), n) ? n : fallback;
}

QString readPassword(PropertyTarget& target, HandlerContext&, const QString&)
{
    return target.object.widget->property(PasswordKey).toString();
}
// One character or none; a multi-line box keeps it without hiding its
// text, as the platform's multi-line boxes do.
void writePassword(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (value.size() > 1) return;
    target.object.widget->setProperty(PasswordKey, value);
    if (auto* line = qobject_cast<QLineEdit*>(target.object.widget.data()))
        line->setEchoMode(value.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

QString readSelected(PropertyTarget& target, HandlerContext&, const QString&)
{
    return boxOf(target).selectedText();
}
void writeSelected(PropertyTarget& target, HandlerContext&, const QString& value)
{
    boxOf(target).replaceSelection(value);
}

QString readSelectionStart(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(boxOf(target).selectionStart());
}
// Moving the caret ends the selection.
void writeSelectionStart(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const int start = number(value, -1);
    if (start >= 0) boxOf(target).select(start, 0);
}

QString readSelectionLength(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(boxOf(target).selectionLength());
}
void writeSelectionLength(PropertyTarget& target, HandlerContext&, const QString& value)
{
    TextBox box = boxOf(target);
    const int length = number(value, -1);
    if (length >= 0) box.select(box.selectionStart(), length);
}

// The caret's line: the CR LFs before it, plus one.
QString readLine(PropertyTarget& target, HandlerContext&, const QString&)
{
    const TextBox box = boxOf(target);
    return QString::number(box.text().left(box.selectionStart()).count(QStringLiteral("\r\n")) + 1);
}

// The caret's column from 1: after the last break before it, counted from
// the break's CR.
QString readColumn(PropertyTarget& target, HandlerContext&, const QString&)
{
    const TextBox box = boxOf(target);
    const int caret = box.selectionStart();
    const qsizetype lastBreak = box.text().left(caret).lastIndexOf(QStringLiteral("\r\n"));
    return QString::number(lastBreak < 0 ? caret + 1 : caret - int(lastBreak + 1));
}

QString readLengthLimit(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(boxOf(target).lengthLimit());
}
void writeLengthLimit(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const int limit = number(value, -1);
    if (limit >= 0) boxOf(target).setLengthLimit(limit);
}

QString readInputLock(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(boxOf(target).readOnly());
}
void writeInputLock(PropertyTarget& target, HandlerContext&, const QString& value)
{
    boxOf(target).setReadOnly(isOn(value));
}

QString readImeMode(PropertyTarget& target, HandlerContext&, const QString&)
{
    return ImeWords[size_t(target.object.widget->property(ImeModeKey).toInt())].toString();
}
// A word of the list or its number; anything else changes nothing.
void writeImeMode(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const QString word = value.trimmed();
    for (size_t i = 0; i < ImeWords.size(); ++i)
        if (word == ImeWords[i]) {
            target.object.widget->setProperty(ImeModeKey, int(i));
            return;
        }
    if (!language::IsNumericText(word)) return;
    const int n = number(word, -1);
    if (n >= 0 && n < int(ImeWords.size())) target.object.widget->setProperty(ImeModeKey, n);
}

// A multi-line box wraps at its width, and shows a horizontal scroll bar
// only while it does not. A single-line box has no lines to wrap: it keeps
// the value.
QString readWrap(PropertyTarget& target, HandlerContext&, const QString&)
{
    if (auto* area = dynamic_cast<ProgramTextArea*>(target.object.widget.data()))
        return flagText(area->lineWrapMode() != QPlainTextEdit::NoWrap);
    if (auto* rich = dynamic_cast<ProgramRichText*>(target.object.widget.data()))
        return flagText(rich->lineWrapMode() != QTextEdit::NoWrap);
    return flagText(target.object.widget->property(WrapKey).toBool());
}
// The text stays as it is and the caret goes to its start, as in a box
// made anew for the other way of wrapping.
void writeWrap(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const bool wrap = language::TextToNumber(value) == 1;
    // The rich-text box wraps for any value but 0.
    if (auto* rich = dynamic_cast<ProgramRichText*>(target.object.widget.data())) {
        rich->setLineWrapMode(language::TextToNumber(value) != 0 ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        return;
    }
    auto* area = dynamic_cast<ProgramTextArea*>(target.object.widget.data());
    if (!area) {
        target.object.widget->setProperty(WrapKey, wrap);
        return;
    }
    area->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    area->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    QTextCursor cursor = area->textCursor();
    cursor.movePosition(QTextCursor::Start);
    area->setTextCursor(cursor);
}

constexpr ObjectPropertyRow TextBoxOwn[] = {
    {u"隠し文字", &readPassword, &writePassword},
    {u"選択", &readSelected, &writeSelected},
    {u"選択スタート", &readSelectionStart, &writeSelectionStart},
    {u"選択長さ", &readSelectionLength, &writeSelectionLength},
    {u"行数", &readLine, nullptr},
    {u"桁数", &readColumn, nullptr},
    {u"制限文字数", &readLengthLimit, &writeLengthLimit},
    {u"入力ロック", &readInputLock, &writeInputLock},
    {u"ＩＭＥの状態", &readImeMode, &writeImeMode},
    {u"折り返し", &readWrap, &writeWrap},
};

// What the rich-text box shares with text boxes.
constexpr ObjectPropertyRow RichTextBoxShared[] = {
    {u"選択", &readSelected, &writeSelected},
    {u"選択スタート", &readSelectionStart, &writeSelectionStart},
    {u"選択長さ", &readSelectionLength, &writeSelectionLength},
    {u"制限文字数", &readLengthLimit, &writeLengthLimit},
    {u"入力ロック", &readInputLock, &writeInputLock},
    {u"折り返し", &readWrap, &writeWrap},
};

}  // namespace

std::span<const ObjectPropertyRow> TextBoxRows()
{
    return TextBoxOwn;
}

std::span<const ObjectPropertyRow> RichTextBoxRows()
{
    return RichTextBoxShared;
}

}  // namespace qoz::objects
