// Letter case, width, kana, the code page 932 functions and ふりがな. Each
// takes its whole argument text as one value.

#include "functions/string_arguments.h"
#include "functions/string_functions.h"
#include "language/kana_width.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "platform/message_box_style.h"
#include "platform/reading_service.h"
#include "text/codepage932.h"

#include <QStringList>

namespace qoz::functions {

using runtime::Message;

namespace {

void upperCase(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    result = wholeText(context, arguments).toUpper();
}

void lowerCase(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    result = wholeText(context, arguments).toLower();
}

void fullWidth(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    result = language::toFullWidth(wholeText(context, arguments));
}

void halfWidth(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    result = language::toHalfWidth(wholeText(context, arguments));
}

void hiragana(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    result = language::toHiragana(wholeText(context, arguments));
}

void katakana(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    result = language::toKatakana(wholeText(context, arguments));
}

void furigana(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    const QString text = wholeText(context, arguments);
    QString reading;
    if (!platform::ReadingService::instance().reading(text, reading)) {
        interpreter::ReportError(context, Message::ReadingServiceMissing, platform::IconError);
        return;
    }
    result = language::toHiragana(reading);
}

// The code of the first character: one byte as 0–255, two bytes as a
// signed 16-bit number (lead byte high), so "あ" (0x82A0) gives -32096.
void codeOfCharacter(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    const QString text = wholeText(context, arguments);
    if (text.isEmpty()) return;
    const qsizetype units = (text[0].isHighSurrogate() && text.size() > 1) ? 2 : 1;
    const QByteArray bytes = text::toCodePage932(text.left(units));
    if (bytes.isEmpty()) return;
    int code = quint8(bytes[0]);
    if (bytes.size() >= 2) code = qint16(quint16((code << 8) | quint8(bytes[1])));
    result = QString::number(code);
}

// The character of a code: 0–255 one byte, else two bytes (a negative code
// is read as the 16-bit pattern アスキー gives). A code outside the 16-bit
// range, or bytes that make no character, give the empty text.
void characterOfCode(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    const qint32 code = wholeInt32(context, arguments);
    if (code < -32768 || code > 0xFFFF) return;
    const quint16 pattern = quint16(code);
    QByteArray bytes;
    if (pattern > 0xFF) bytes.append(char(pattern >> 8));
    bytes.append(char(pattern & 0xFF));
    const QString character = text::fromCodePage932(bytes);
    if (character.contains(QChar(QChar::ReplacementCharacter))) return;
    result = character;
}

void byteLength(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    result = QString::number(text::toCodePage932(wholeText(context, arguments)).size());
}

void byteList(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    const QByteArray bytes = text::toCodePage932(wholeText(context, arguments));
    QStringList numbers;
    numbers.reserve(bytes.size());
    for (const char byte : bytes) numbers.append(QString::number(quint8(byte)));
    result = numbers.join(u',');
}

}  // namespace

void registerStringConvertFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"大文字", &upperCase},
        {u"小文字", &lowerCase},
        {u"全角", &fullWidth},
        {u"半角", &halfWidth},
        {u"ひらがな", &hiragana},
        {u"カタカナ", &katakana},
        {u"ふりがな", &furigana},
        {u"アスキー", &codeOfCharacter},
        {u"キャラクタ", &characterOfCode},
        {u"バイト文字数", &byteLength},
        {u"バイナリ配列", &byteList},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
