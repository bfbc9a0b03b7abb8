// 符号化, 復元, ＵＲＬ形式, 変換, 開け, ＥＵＣで開け, ＪＩＳで開け and
// 簡易符号化: texts in other encodings, files as text, bytes as text.

#include "functions/encoding_functions.h"
#include "functions/byte_list.h"
#include "functions/string_arguments.h"
#include "language/csv_text.h"
#include "language/encoding_words.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/program_loading.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "language/text_helpers.h"
#include "text/codepage932.h"
#include "platform/message_box_style.h"
#include "text/program_files.h"
#include "text/text_codecs.h"

#include <QStringList>

namespace qoz::functions {

using runtime::Message;

namespace {

using language::Base64Word;
using language::BinaryWord;
using language::EucWord;
using language::JisWord;
using language::Utf8Word;

// What 開け with ＥＵＣ gives after a fault: programs test for it.
const QString EucFaultResult = QStringLiteral("{no}");

// A list of decimal byte values; an item that is not a number is 0, and a
// number keeps only its low eight bits.
QByteArray bytesOfByteList(const QString& list)
{
    QByteArray bytes;
    if (list.isEmpty()) return bytes;
    for (const QString& item : language::FoldListSeparators(list).split(u',')) {
        const QString trimmed = item.trimmed();
        const double value = language::IsNumericText(trimmed) ? language::TextToNumber(trimmed) : 0;
        bytes.append(char(qint64(value) & 0xFF));
    }
    return bytes;
}

// Reads a file a program names; a fault is reported with `notFound` (a
// missing file), CannotOpen, or as a pipe, a device or a file over the
// limit, and gives false.
bool readNamedFile(interpreter::HandlerContext& context, const QString& path, Message notFound, QByteArray& bytes)
{
    const text::FileReading read = text::readWholeFile(context.absolutePath(path), bytes);
    interpreter::ReportFileReadingProblem(context, read, path, notFound, Message::CannotOpen);
    return read == text::FileReading::Read;
}

void encodeFile(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QByteArray bytes;
    if (readNamedFile(context, wholeText(context, arguments), Message::NotFound, bytes))
        result = text::encodeBase64Lines(bytes);
}

void restore(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString text;
    QString kind;
    interpreter::SplitValueList(context, arguments, true, {&text, &kind});
    kind = language::EncodingWord(kind);
    // No decoding is defined for ＥＵＣ, ＪＩＳ or other words.
    if (kind == BinaryWord) {
        result = text::fromCodePage932(bytesOfByteList(text));
    } else if (kind == Base64Word) {
        result = text::fromCodePage932(text::decodeBase64(text, [&context] { context.processEvents(); }));
    }
}

void urlForm(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString text;
    QString kind;
    interpreter::SplitValueList(context, arguments, true, {&text, &kind});
    kind = language::EncodingWord(kind);
    QByteArray bytes;
    if (kind == EucWord) {
        bytes = text::encodeEucJp(text);
    } else if (kind == JisWord) {
        bytes = text::encodeIso2022Jp(text);
    } else if (kind == BinaryWord) {
        bytes = bytesOfByteList(text);
    } else {
        bytes = text::toCodePage932(text);
    }
    result = text::urlEncodeBytes(bytes);
}

// 変換 names its kinds exactly, in half-width: EUC and UTF8 travel as texts
// that carry two bytes a character, JIS as one byte a character.
void convert(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString text;
    QString from;
    QString to;
    interpreter::SplitValueList(context, arguments, true, {&text, &from, &to});
    if (from == u"EUC") {
        text = text::decodeEucJp(text::byteTextToBytes(text));
    } else if (from == u"JIS") {
        text = text::decodeIso2022Jp(text::charactersToBytes(text));
    } else if (from == u"UTF8") {
        text = text::decodeUtf8(text::byteTextToBytes(text));
    }
    if (to == u"EUC") {
        text = text::bytesToByteText(text::encodeEucJp(text));
    } else if (to == u"JIS") {
        text = text::bytesToCharacters(text::encodeIso2022Jp(text));
    } else if (to == u"UTF8") {
        text = text::bytesToByteText(text::encodeUtf8(text));
    }
    result = text;
}

void open(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString path;
    QString kind;
    interpreter::SplitValueList(context, arguments, true, {&path, &kind});
    kind = language::EncodingWord(kind);
    QByteArray bytes;
    if (kind == EucWord) {
        result = readNamedFile(context, path, Message::NotFoundBackslash, bytes) ? text::decodeEucJp(bytes)
                                                                                 : EucFaultResult;
        return;
    }
    if (!readNamedFile(context, path, Message::NotFound, bytes)) return;
    if (kind == JisWord) {
        result = text::decodeIso2022Jp(bytes);
    } else if (kind == Utf8Word) {
        result = text::decodeUtf8(bytes);
    } else if (kind == BinaryWord) {
        result = ByteListOf(bytes);
    } else if (path.endsWith(u".csv", Qt::CaseInsensitive)) {
        result = language::CsvToTable(text::fromCodePage932(bytes));
    } else {
        result = text::fromCodePage932(bytes);
    }
}

void openEuc(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    open(context, arguments + u',' + EucWord, result);
}

void openJis(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    open(context, arguments + u',' + JisWord, result);
}

// 簡易符号化 obfuscates, it does not encrypt: each character's code page 932
// code c (signed 16-bit) becomes key + ScrambleAddend − c, so the same call
// undoes it. The addend keeps printable ASCII printable with the key 0.
constexpr qint32 ScrambleAddend = 0x9E;

// The character's code page 932 code; false when it has none.
bool scrambleCodeOf(const QString& character, qint32& code)
{
    const QByteArray bytes = text::toCodePage932(character);
    if (text::fromCodePage932(bytes) != character) return false;
    if (bytes.size() == 1) {
        code = static_cast<unsigned char>(bytes[0]);
        return true;
    }
    if (bytes.size() != 2) return false;
    code = qint16(quint16(static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1])));
    return true;
}

// The character of a code, when the code is one that character is written
// with (so that scrambling it again gives the code back).
bool scrambleCharacterOf(qint32 code, QString& character)
{
    if (code < -32768 || code > 32767) return false;
    const auto bits = quint16(qint16(code));
    QByteArray bytes;
    if (bits <= 0xFF) {
        bytes.append(char(bits));
    } else {
        bytes.append(char(bits >> 8));
        bytes.append(char(bits & 0xFF));
    }
    character = text::fromCodePage932(bytes);
    return character.size() == 1 && character[0] != u'\uFFFD' && text::toCodePage932(character) == bytes;
}

void scramble(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString text;
    qint16 key = 0;
    interpreter::SplitValueList(context, arguments, true, {&text, &key});
    QString scrambled;
    scrambled.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        qint32 code = 0;
        QString mapped;
        if (!scrambleCodeOf(character, code) || !scrambleCharacterOf(key + ScrambleAddend - code, mapped)) {
            interpreter::ReportError(context,
                                     Message::FunctionNumberInvalid,
                                     platform::IconWarning,
                                     QStringLiteral("\r\n「%1」").arg(character));
            return;
        }
        scrambled.append(mapped);
    }
    result = scrambled;
}

}  // namespace

void registerEncodingFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"符号化", &encodeFile},
        {u"復元", &restore},
        {u"ＵＲＬ形式", &urlForm},
        {u"変換", &convert},
        {u"開け", &open},
        {u"ＥＵＣで開け", &openEuc},
        {u"ＪＩＳで開け", &openJis},
        {u"簡易符号化", &scramble},
    };
    bindings.add(Functions);
    registerHttpDownloadFunction(bindings);
}

}  // namespace qoz::functions
