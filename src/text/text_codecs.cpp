#include "text/text_codecs.h"

#include "text/codepage932.h"

#include <QHash>

#include <cerrno>
#include <iconv.h>

namespace qoz::text {

namespace {

constexpr char Escape = 0x1B;
constexpr char16_t Replacement = u'\uFFFD';

// One glibc conversion, opened for one call: iconv descriptors keep state and
// are not to be shared.
class Iconv {
public:
    Iconv(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (usable()) iconv_close(descriptor_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool usable() const { return descriptor_ != iconv_t(-1); }

    // Converts as much of [in, in + inLeft) as it can into `out`; returns
    // false at a byte sequence it cannot convert (in then points at it).
    bool convert(const char*& in, size_t& inLeft, QByteArray& out)
    {
        char buffer[4096];
        while (inLeft > 0) {
            char* input = const_cast<char*>(in);
            char* output = buffer;
            size_t outLeft = sizeof buffer;
            const size_t done = iconv(descriptor_, &input, &inLeft, &output, &outLeft);
            out.append(buffer, output - buffer);
            in = input;
            if (done == size_t(-1) && errno != E2BIG) return false;
        }
        return true;
    }

private:
    iconv_t descriptor_;
};

// Without the system's EUC-JP conversion only ASCII is known: every other
// character becomes "?", every other byte U+FFFD.
QByteArray asciiOnly(const QString& text)
{
    QByteArray bytes(text.size(), '?');
    for (qsizetype k = 0; k < text.size(); ++k)
        if (text[k].unicode() < 0x80) bytes[k] = char(text[k].unicode());
    return bytes;
}

QString asciiOnly(const QByteArray& bytes)
{
    QString text(bytes.size(), QChar(Replacement));
    for (qsizetype k = 0; k < bytes.size(); ++k)
        if (static_cast<unsigned char>(bytes[k]) < 0x80) text[k] = QChar(bytes[k]);
    return text;
}

// The length of the UTF-8 sequence a lead byte starts (1 for anything else).
int utf8Length(unsigned char lead)
{
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// A line feed that no carriage return precedes becomes CR LF.
void appendLineFeed(QString& text)
{
    if (!text.endsWith(u'\r')) text.append(u'\r');
    text.append(u'\n');
}

QString withLoneLineFeedsWidened(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\n') {
            appendLineFeed(result);
        } else {
            result.append(c);
        }
    }
    return result;
}

QByteArray upToZero(const QByteArray& bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

// Half-width katakana (U+FF61–FF9F) in their full-width forms, a voiced mark
// joined to the kana before it; a mark with nothing to join stays a mark.
QString withHalfWidthKatakanaWidened(const QString& text)
{
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype end = i;
        while (end < text.size() && text[end].unicode() >= 0xFF61 && text[end].unicode() <= 0xFF9F) ++end;
        if (end == i) {
            result.append(text[i++]);
            continue;
        }
        QString run = text.mid(i, end - i).normalized(QString::NormalizationForm_KC);
        run.replace(QChar(0x3099), QChar(0x309B));
        run.replace(QChar(0x309A), QChar(0x309C));
        result.append(run);
        i = end;
    }
    return result;
}

// Code page 932 holds the IBM extension kanji twice: at 0xFA40–0xFC4B, where
// Windows encodes them, and among the NEC-selected rows 0xED40–0xEEFC, which
// fall inside the JIS rows. Each character of those rows to its NEC code.
const QHash<char16_t, quint16>& necSelectedCodes()
{
    static const QHash<char16_t, quint16> codes = [] {
        QHash<char16_t, quint16> table;
        for (int lead = 0xED; lead <= 0xEE; ++lead) {
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F) continue;
                const char pair[] = {char(lead), char(trail)};
                const QString decoded = fromCodePage932(QByteArray(pair, 2));
                if (decoded.size() == 1 && decoded[0] != Replacement)
                    table.insert(decoded[0].unicode(), quint16(lead << 8 | trail));
            }
        }
        return table;
    }();
    return codes;
}

// A code page 932 double-byte code as a JIS row and cell (0 when it has none).
quint16 jisOfCodePage932(int lead, int trail)
{
    int row = lead < 0xA0 ? 2 * lead - 0xE1 : 2 * lead - 0x161;
    int cell = 0;
    if (trail > 0x9E) {
        ++row;
        cell = trail - 0x7E;
    } else {
        cell = trail < 0x80 ? trail - 0x1F : trail - 0x20;
    }
    if (row < 0x21 || row > 0x7E || cell < 0x21 || cell > 0x7E) return 0;
    return quint16(row << 8 | cell);
}

// A JIS row and cell as the character of its code page 932 code. An odd row
// takes cells below 0x60 to trail bytes 0x40–0x7E and the rest to 0x80–0x9E,
// skipping 0x7F; an even row takes its cells to 0x9F–0xFC.
QChar characterOfJis(int row, int cell)
{
    if (row < 0x21 || row > 0x7E || cell < 0x21 || cell > 0x7E) return Replacement;
    const int lead = (row + 1) / 2 + (row <= 0x5E ? 0x70 : 0xB0);
    int trail = 0;
    if (row % 2 == 0) {
        trail = cell + 0x7E;
    } else {
        trail = cell + (cell < 0x60 ? 0x1F : 0x20);
    }
    const char pair[] = {char(lead), char(trail)};
    const QString decoded = fromCodePage932(QByteArray(pair, 2));
    return decoded.size() == 1 ? decoded[0] : QChar(Replacement);
}

// The decoded character of a code point, as one or two UTF-16 units.
void appendCodePoint(QString& text, char32_t code)
{
    const char32_t units[] = {code};
    text.append(QString::fromUcs4(units, 1));
}

}  // namespace

QByteArray encodeEucJp(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    Iconv codec("EUC-JP-MS", "UTF-8");
    if (!codec.usable()) return asciiOnly(text);
    QByteArray result;
    const char* in = utf8.constData();
    size_t left = size_t(utf8.size());
    while (!codec.convert(in, left, result)) {
        // The character has no code: skip all of its bytes.
        const size_t length = qMin(size_t(utf8Length(static_cast<unsigned char>(*in))), left);
        result.append('?');
        in += length;
        left -= length;
    }
    return result;
}

QString decodeEucJp(const QByteArray& bytes)
{
    const QByteArray euc = upToZero(bytes);
    Iconv codec("UTF-8", "EUC-JP-MS");
    if (!codec.usable()) return withLoneLineFeedsWidened(asciiOnly(euc));
    QByteArray utf8;
    const char* in = euc.constData();
    size_t left = size_t(euc.size());
    while (!codec.convert(in, left, utf8)) {
        utf8.append("\xEF\xBF\xBD");  // U+FFFD for the byte that starts nothing
        ++in;
        --left;
    }
    return withLoneLineFeedsWidened(QString::fromUtf8(utf8));
}

QByteArray encodeIso2022Jp(const QString& text)
{
    const QString widened = withHalfWidthKatakanaWidened(text);
    QByteArray result;
    enum class Mode { None, OneByte, TwoByte } mode = Mode::None;
    auto switchTo = [&](Mode next) {
        if (mode == next) return;
        result.append(Escape);
        result.append(next == Mode::TwoByte ? "$B" : "(B");
        mode = next;
    };
    for (qsizetype i = 0; i < widened.size(); ++i) {
        // A character outside the basic plane has no code page 932 code.
        const qsizetype length = widened[i].isHighSurrogate() && i + 1 < widened.size() ? 2 : 1;
        const QString character = widened.mid(i, length);
        i += length - 1;
        if (character[0] == u'\0') break;
        const QByteArray code = toCodePage932(character);
        quint16 jis = 0;
        if (code.size() == 2) {
            const int lead = static_cast<unsigned char>(code[0]);
            const int trail = static_cast<unsigned char>(code[1]);
            jis = jisOfCodePage932(lead, trail);
            if (jis == 0 && lead >= 0xF0) {
                const quint16 nec = necSelectedCodes().value(character[0].unicode(), 0);
                if (nec != 0) jis = jisOfCodePage932(nec >> 8, nec & 0xFF);
            }
        }
        if (jis != 0) {
            switchTo(Mode::TwoByte);
            result.append(char(jis >> 8));
            result.append(char(jis & 0xFF));
        } else {
            switchTo(Mode::OneByte);
            result.append(code.size() == 1 ? code[0] : '?');
        }
    }
    if (mode == Mode::TwoByte) switchTo(Mode::OneByte);
    return result;
}

QString decodeIso2022Jp(const QByteArray& input)
{
    const QByteArray bytes = upToZero(input);
    enum class Mode { OneByte, TwoByte, Katakana } mode = Mode::OneByte;
    QString result;
    result.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == Escape && i + 2 < bytes.size()) {
            const char set = bytes[i + 1];
            const char final = bytes[i + 2];
            if (set == '$') {
                mode = Mode::TwoByte;
            } else if (set == '(' && final == 'I') {
                mode = Mode::Katakana;
            } else {
                mode = Mode::OneByte;
            }
            i += 3;
            continue;
        }
        // Line ends and controls are one byte in every mode.
        if (byte == '\n') {
            appendLineFeed(result);
            ++i;
            continue;
        }
        if (mode == Mode::TwoByte && byte >= 0x21) {
            if (i + 1 >= bytes.size()) {
                result.append(Replacement);
                break;
            }
            result.append(characterOfJis(byte, static_cast<unsigned char>(bytes[i + 1])));
            i += 2;
            continue;
        }
        if (mode == Mode::Katakana && byte >= 0x21 && byte <= 0x5F) {
            result.append(QChar(0xFF61 + byte - 0x21));
        } else if (byte < 0x80) {
            result.append(QChar(byte));
        } else {
            result.append(fromCodePage932(QByteArray(1, char(byte))));
        }
        ++i;
    }
    return result;
}

QByteArray encodeUtf8(const QString& text)
{
    return text.toUtf8();
}

QString decodeUtf8(const QByteArray& bytes, const QString& replacement)
{
    QString result;
    result.reserve(bytes.size());
    const auto at = [&](qsizetype k) { return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0; };
    const auto continues = [](unsigned char b) { return b >= 0x80 && b <= 0xBF; };
    qsizetype i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = at(i);
        if (lead < 0x80) {
            result.append(QChar(lead));
            ++i;
            continue;
        }
        // The allowed range of the second byte rules out overlong forms,
        // surrogates and codes beyond U+10FFFF.
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        char32_t code = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        }
        bool wellFormed = length > 0 && i + length <= bytes.size() && at(i + 1) >= low && at(i + 1) <= high;
        for (int k = 2; wellFormed && k < length; ++k) wellFormed = continues(at(i + k));
        if (!wellFormed) {
            result.append(replacement);
            ++i;
            continue;
        }
        for (int k = 1; k < length; ++k) code = code << 6 | (at(i + k) & 0x3F);
        appendCodePoint(result, code);
        i += length;
    }
    return result;
}

QString bytesToByteText(const QByteArray& bytes)
{
    QString text((bytes.size() + 1) / 2, Qt::Uninitialized);
    for (qsizetype k = 0; k < text.size(); ++k) {
        const auto low = static_cast<unsigned char>(bytes[2 * k]);
        const auto high = 2 * k + 1 < bytes.size() ? static_cast<unsigned char>(bytes[2 * k + 1]) : 0;
        text[k] = QChar(char16_t(high << 8 | low));
    }
    return text;
}

QByteArray byteTextToBytes(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    if (!bytes.isEmpty() && bytes.back() == '\0') bytes.chop(1);
    return bytes;
}

QString bytesToCharacters(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

QByteArray charactersToBytes(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype k = 0; k < text.size(); ++k) bytes[k] = char(text[k].unicode() & 0xFF);
    return bytes;
}

QString encodeBase64Lines(const QByteArray& bytes)
{
    constexpr qsizetype LineLength = 72;
    const QByteArray encoded = bytes.toBase64();
    QString text;
    text.reserve(encoded.size() + encoded.size() / LineLength * 2);
    for (qsizetype start = 0; start < encoded.size(); start += LineLength) {
        if (start > 0) text.append(u"\r\n");
        text.append(QLatin1StringView(encoded.mid(start, LineLength)));
    }
    return text;
}

QByteArray decodeBase64(const QString& text, const std::function<void()>& breathe)
{
    constexpr qsizetype BreatheEvery = 64 * 1024;
    const auto valueOf = [](char16_t c) -> int {
        if (c >= u'A' && c <= u'Z') return c - u'A';
        if (c >= u'a' && c <= u'z') return c - u'a' + 26;
        if (c >= u'0' && c <= u'9') return c - u'0' + 52;
        if (c == u'+') return 62;
        if (c == u'/') return 63;
        return -1;
    };
    QByteArray bytes;
    bytes.reserve(text.size() * 3 / 4);
    quint32 bits = 0;
    int pending = 0;  // six-bit groups held in `bits`
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (breathe && i > 0 && i % BreatheEvery == 0) breathe();
        const char16_t c = text[i].unicode();
        if (c == u'=') break;
        const int value = valueOf(c);
        if (value < 0) continue;
        bits = bits << 6 | quint32(value);
        if (++pending == 4) {
            bytes.append(char(bits >> 16));
            bytes.append(char(bits >> 8));
            bytes.append(char(bits));
            bits = 0;
            pending = 0;
        }
    }
    // Two groups hold one whole byte, three hold two.
    if (pending == 2) bytes.append(char(bits >> 4));
    if (pending == 3) {
        bytes.append(char(bits >> 10));
        bytes.append(char(bits >> 2));
    }
    return bytes;
}

QString urlEncodeBytes(const QByteArray& bytes)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    QString text;
    text.reserve(bytes.size() * 3);
    const auto appendEscaped = [&](unsigned char b) {
        text.append(u'%');
        text.append(QChar(Hex[b >> 4]));
        text.append(QChar(Hex[b & 0x0F]));
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == ' ') {
            text.append(u'+');
        } else if ((b >= '@' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '*' || b == '-'
                   || b == '.' || b == '_') {
            text.append(QChar(b));
        } else {
            appendEscaped(b);
            if (b >= 0x80 && i + 1 < bytes.size()) appendEscaped(static_cast<unsigned char>(bytes[++i]));
        }
    }
    return text;
}

}  // namespace qoz::text
