/*
 * Implements the byte-level forms declared in the header. It checks whether a program text
 * survives each packed form, encodes and decodes the hex program field and the scrambled file
 * bytes, builds attached-file headers, cleans extracted names and finds where an ELF image ends.
 * Both checks share one loop, findUnpackable. It walks the text one character at a time and passes
 * each code page 932 code to a check for that form. Each decoder undoes its encoder's steps in the
 * opposite order.
 */
#include "container/packed_format.h"

#include "text/codepage932.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace qoz::container {

namespace {

// True for characters the packed forms give another meaning: the program field's line-break code,
// the scrambled line separator, each token mark, and NUL, which the scrambled decoder strips as
// padding.
bool isReservedControl(char16_t c)
{
    if (c == ProgramLineBreak || c == ScrambledLineSeparator || c == 0) return true;
    return std::any_of(
        ScrambledTokens.begin(), ScrambledTokens.end(), [c](const ScrambledToken& t) { return t.mark == c; });
}

// The code page 932 bytes of one character, or an empty array when the
// character has none. A text repeats its characters, so each is converted
// once per scan.
QByteArray codeOf(const QString& character, QHash<QString, QByteArray>& converted)
{
    const auto found = converted.constFind(character);
    if (found != converted.constEnd()) return *found;
    QByteArray bytes = text::toCodePage932(character);
    // A code that does not convert back to the same character counts as no code, so the scan
    // reports the character instead of letting it change on the way.
    if (text::fromCodePage932(bytes) != character) bytes.clear();
    converted.insert(character, bytes);
    return bytes;
}

QString describe(const QString& character)
{
    // A surrogate pair is combined into one code point so the message names the whole character,
    // e.g. a pair for U+1F600 gives "U+1F600"; shorter codes are padded to four digits, so a tab
    // gives "U+0009".
    const char32_t code = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                                : char32_t(character[0].unicode());
    return QStringLiteral("U+") + QStringLiteral("%1").arg(qulonglong(code), 4, 16, QLatin1Char('0')).toUpper();
}

// Returns the first character that is reserved, has no code page 932 code, or for which check,
// given the character and its bytes, returns a non-empty reason.
template <typename Check>
std::optional<Unpackable> findUnpackable(const QString& text, Check check)
{
    // Lines are 1-based and advance only at CR LF, the line end decodeProgramText produces; a lone
    // CR or LF does not start a new line here.
    int line = 1;
    QHash<QString, QByteArray> converted;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++line;
            ++i;
            continue;
        }
        // A high surrogate with a following unit is taken as one two-unit character; one at the
        // very end of the text is taken alone.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        QString reason;
        // Reserved controls are rejected whatever their code page 932 bytes would be, since the
        // packed forms read those characters as markers.
        if (isReservedControl(character[0].unicode()) && length == 1) {
            reason = QStringLiteral("the control character %1 is reserved by the packed form").arg(describe(character));
        } else if (character == u"\r" || character == u"\n") {
            continue;
        } else {
            const QByteArray code = codeOf(character, converted);
            if (code.isEmpty())
                reason = QStringLiteral("%1 has no code in code page 932").arg(describe(character));
            else
                reason = check(character, code);
        }
        if (!reason.isEmpty()) return Unpackable{line, character, reason};
    }
    return std::nullopt;
}

QString hexDigits(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<Unpackable> FindUnpackableForProgramField(const QString& text)
{
    return findUnpackable(text, [](const QString& character, const QByteArray& code) {
        // The only rule beyond the shared checks: DecodeProgramField takes a first digit of 8 to F
        // as the start of a four-digit code, so a single byte of 0x80 or more would be misread.
        if (code.size() == 1 && quint8(code[0]) >= 0x80)
            return QStringLiteral("%1 is a single-byte code of 0x80 or more (half-width katakana), which the "
                                  "program field would read as the first half of a double-byte code")
                .arg(describe(character));
        return QString();
    });
}

std::optional<Unpackable> FindUnpackableForScrambled(const QString& text)
{
    // The scrambled form has no rule on codes, so only reserved controls and characters without a
    // code are rejected.
    return findUnpackable(text, [](const QString&, const QByteArray&) { return QString(); });
}

// Example: "A" has code 0x41, giving "41", and a CR LF gives "1F", so "A" then CR LF gives "411F".
// That is reversed to "F114", and the result is "INFO:F114". A double-byte code such as 0x82A0
// contributes "82A0".
QByteArray EncodeProgramField(const QString& text)
{
    QString digits;
    digits.reserve(text.size() * 4);
    // 0x1F is padded to the two digits "1F"; its first digit is below 8, so the decoder reads it
    // as a two-digit code.
    const QString lineBreakCode = QStringLiteral("%1").arg(int(ProgramLineBreak), 2, 16, QLatin1Char('0')).toUpper();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            digits += lineBreakCode;
            ++i;
            continue;
        }
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // Two hex digits per byte, so a double-byte code yields four digits.
        digits += hexDigits(text::toCodePage932(text.mid(i, length)));
        i += length - 1;
    }
    // The whole digit string is reversed, not each code, so the decoder must reverse everything
    // before it can split codes.
    std::reverse(digits.begin(), digits.end());
    return ProgramMarker.toByteArray() + digits.toLatin1();
}

QString DecodeProgramField(QByteArrayView field)
{
    QByteArray digits = field.toByteArray();
    std::reverse(digits.begin(), digits.end());
    QByteArray bytes;
    bytes.reserve(digits.size() / 2);
    qsizetype i = 0;
    while (i < digits.size()) {
        const int first = hexValue(digits[i]);
        if (first < 0) break;
        // Example: "INFO:F114" arrives as "F114", which is reversed to "411F". The first digit 4
        // is below 8, so two digits give code 0x41. The next digit is 1, so two digits give 0x1F,
        // which becomes CR LF.
        const qsizetype length = first < 8 ? 2 : 4;
        // A code cut off by the end of the field stops reading and keeps what was decoded so far.
        if (i + length > digits.size()) break;
        int code = 0;
        for (qsizetype k = 0; k < length; ++k) {
            const int value = hexValue(digits[i + k]);
            // A non-hex digit inside a code ends decoding with the bytes already gathered; a
            // non-hex first digit ends it through the break above.
            if (value < 0) return text::fromCodePage932(bytes);
            code = code * 16 + value;
        }
        i += length;
        if (length == 2 && code == ProgramLineBreak) {
            bytes += "\r\n";
        } else if (length == 2) {
            bytes += char(code);
        } else {
            // A four-digit code is a double-byte code, written high byte first, e.g. 0x82A0 as
            // 0x82 then 0xA0.
            bytes += char(code >> 8);
            bytes += char(code & 0xFF);
        }
    }
    return text::fromCodePage932(bytes);
}

QByteArray EncodeScrambledProgram(const QString& text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    for (QString& line : lines) {
        // Tokens are swapped for their one-character marks before reversal, since reversing would
        // scramble the order within a multi-character token. Replacement follows the array order.
        for (const ScrambledToken& t : ScrambledTokens) line.replace(QString::fromUtf16(t.token), QChar(t.mark));
        std::reverse(line.begin(), line.end());
    }
    QByteArray bytes = text::toCodePage932(lines.join(QChar(ScrambledLineSeparator)));
    while (bytes.size() % 4 != 0) bytes += '\0';
    // Odd offsets are counted before the final reversal. The length is even, so offset i moves to
    // n-1-i, and these bytes land on even offsets of the output.
    for (qsizetype i = 1; i < bytes.size(); i += 2) bytes[i] = char(ScrambleByte(quint8(bytes[i])));
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

QString DecodeScrambledProgram(const QByteArray& scrambled)
{
    // Bytes beyond a multiple of four are dropped, e.g. 10 bytes keep the first 8, since a file
    // written by the encoder is always a multiple of four long.
    QByteArray bytes = scrambled.left(scrambled.size() - scrambled.size() % 4);
    std::reverse(bytes.begin(), bytes.end());
    // After the reversal is undone, the scrambled bytes are back at odd offsets, so the same
    // stride applies UnscrambleByte to exactly those bytes.
    for (qsizetype i = 1; i < bytes.size(); i += 2) bytes[i] = char(UnscrambleByte(quint8(bytes[i])));
    QString text = text::fromCodePage932(bytes);
    text.remove(QChar(0));
    QStringList lines = text.split(QChar(ScrambledLineSeparator));
    for (QString& line : lines) {
        // Each line is reversed back before its marks are expanded, so every token comes back in
        // its own character order.
        std::reverse(line.begin(), line.end());
        QString expanded;
        expanded.reserve(line.size() * 2);
        for (QChar c : line) {
            const auto token = std::find_if(ScrambledTokens.begin(),
                                            ScrambledTokens.end(),
                                            [c](const ScrambledToken& t) { return t.mark == c.unicode(); });
            if (token != ScrambledTokens.end())
                expanded += QString::fromUtf16(token->token);
            else
                expanded += c;
        }
        line = expanded;
    }
    return lines.join(QStringLiteral("\r\n"));
}

QByteArray AttachedFileHeader(const QByteArray& name, qint64 size)
{
    // Example: name "a.txt" and size 120 give "//FILE:a.txt,120/\"; the name bytes are used as
    // given.
    return FileMarker.toByteArray() + name + ',' + QByteArray::number(size) + FileDataMarker.toByteArray();
}

QString CleanAttachedName(const QString& name)
{
    // Both separators count. When neither occurs, lastIndexOf gives -1 and mid(0) keeps the whole
    // name, e.g. "a/b\c.txt" gives "c.txt" and "x.bin" stays "x.bin".
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    const QString plain = name.mid(cut + 1);
    // Only a single path component other than "." or ".." and free of NUL is returned.
    if (plain.isEmpty() || plain == u"." || plain == u".." || plain.contains(QChar(0))) return QString();
    return plain;
}

namespace {

// Reads ELF fields of either class and byte order.
class ElfReader {
public:
    // Holds the device by reference, so the device must outlive the reader; every read seeks
    // first, so reads may come in any order.
    ElfReader(QIODevice& file, bool bigEndian) : file_(file), bigEndian_(bigEndian) {}

    // Reads size bytes at offset as an unsigned integer, most significant byte first. For
    // little-endian the last byte comes first, e.g. bytes 34 12 give 0x1234. Returns false on a
    // negative offset, a failed seek or a short read.
    bool read(qint64 offset, int size, quint64& value)
    {
        if (offset < 0 || !file_.seek(offset)) return false;
        const QByteArray bytes = file_.read(size);
        if (bytes.size() != size) return false;
        value = 0;
        for (int i = 0; i < size; ++i) {
            const quint8 b = quint8(bytes[bigEndian_ ? i : size - 1 - i]);
            value = (value << 8) | b;
        }
        return true;
    }

private:
    QIODevice& file_;
    bool bigEndian_;
};

}  // namespace

// Any failed read or region outside the file returns 0 rather than a partial end.
qint64 ElfImageEnd(QIODevice& file)
{
    const qint64 fileSize = file.size();
    if (!file.seek(0)) return 0;
    const QByteArray ident = file.read(16);
    if (ident.size() != 16
        || !ident.startsWith("\x7F"
                             "ELF"))
        return 0;
    // ident[4] is the ELF class (1 for 32-bit, 2 for 64-bit) and ident[5] the data encoding (1
    // little-endian, 2 big-endian); any other value is rejected.
    const bool wide = ident[4] == 2;
    if (!wide && ident[4] != 1) return 0;
    if (ident[5] != 1 && ident[5] != 2) return 0;
    ElfReader elf(file, ident[5] == 2);

    const int word = wide ? 8 : 4;
    quint64 phoff = 0, shoff = 0, ehsize = 0, phentsize = 0, phnum = 0, shentsize = 0, shnum = 0;
    // In the ELF header e_phoff lies at 0x20 in the 64-bit form and at 0x1C in the 32-bit form;
    // e_shoff follows one word later.
    const qint64 base = wide ? 0x20 : 0x1C;
    if (!elf.read(base, word, phoff) || !elf.read(base + word, word, shoff)) return 0;
    // e_ehsize, e_phentsize, e_phnum, e_shentsize and e_shnum follow as consecutive 16-bit fields.
    const qint64 sizes = base + 2 * word + 4;  // after e_flags
    if (!elf.read(sizes, 2, ehsize) || !elf.read(sizes + 2, 2, phentsize) || !elf.read(sizes + 4, 2, phnum)
        || !elf.read(sizes + 6, 2, shentsize) || !elf.read(sizes + 8, 2, shnum))
        return 0;

    // Section offsets and sizes within a section header; type at 4.
    const qint64 shOffsetField = wide ? 0x18 : 0x10;
    const qint64 shSizeField = wide ? 0x20 : 0x14;
    const qint64 shInfoField = wide ? 0x2C : 0x1C;
    // Many sections or segments are counted in section header 0.
    if (shoff != 0 && (shnum == 0 || phnum == 0xFFFF)) {
        // ELF extended numbering: with shnum 0 the section count is in section header 0's size
        // field, and with phnum 0xFFFF the program header count is in its info field.
        quint64 value = 0;
        if (shnum == 0) {
            if (!elf.read(qint64(shoff) + shSizeField, word, value)) return 0;
            shnum = value;
        }
        if (phnum == 0xFFFF) {
            if (!elf.read(qint64(shoff) + shInfoField, 4, value)) return 0;
            phnum = value;
        }
    }

    // A header that claims more than the file holds is no image.
    if (ehsize > quint64(fileSize)) return 0;
    // The end starts at the ELF header's size and only grows as regions are added.
    quint64 end = ehsize;
    const auto extend = [&](quint64 offset, quint64 size) {
        // Comparing size with fileSize - offset, instead of adding offset and size, keeps huge
        // values from overflowing; a region reaching past the file fails the whole check.
        if (offset > quint64(fileSize) || size > quint64(fileSize) - offset) return false;
        end = std::max(end, offset + size);
        return true;
    };
    // Entry sizes below the standard program header size (56 or 32 bytes) or section header size
    // (64 or 40) are rejected, since the fields read from one entry would otherwise run into the
    // next.
    if (phnum > 0 && (phentsize < quint64(wide ? 56 : 32) || !extend(phoff, phnum * phentsize))) return 0;
    if (shnum > 0 && (shentsize < quint64(wide ? 64 : 40) || !extend(shoff, shnum * shentsize))) return 0;

    const qint64 pOffsetField = wide ? 0x08 : 0x04;
    const qint64 pSizeField = wide ? 0x20 : 0x10;
    // Each segment with file bytes extends the end; a segment of size 0 is skipped whatever its
    // offset.
    for (quint64 i = 0; i < phnum; ++i) {
        const qint64 entry = qint64(phoff + i * phentsize);
        quint64 offset = 0, size = 0;
        if (!elf.read(entry + pOffsetField, word, offset) || !elf.read(entry + pSizeField, word, size)) return 0;
        if (size > 0 && !extend(offset, size)) return 0;
    }
    // Section types 0 (null) and 8 (no bits) take no file space, so their offsets are ignored.
    constexpr quint64 Null = 0;
    constexpr quint64 NoBits = 8;
    for (quint64 i = 0; i < shnum; ++i) {
        const qint64 entry = qint64(shoff + i * shentsize);
        quint64 type = 0, offset = 0, size = 0;
        if (!elf.read(entry + 4, 4, type) || !elf.read(entry + shOffsetField, word, offset)
            || !elf.read(entry + shSizeField, word, size))
            return 0;
        if (type != Null && type != NoBits && size > 0 && !extend(offset, size)) return 0;
    }
    return qint64(end);
}

}  // namespace qoz::container
