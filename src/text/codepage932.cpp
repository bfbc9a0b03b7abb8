/*
 * Converts between code page 932 bytes and Qt strings through the system iconv, and checks bytes
 * for well-formed UTF-8. Each call makes its own Converter, which owns one iconv descriptor and
 * runs it over the whole input through a 4096-byte buffer. The caller's callback decides what to
 * append and how many input bytes to skip at each spot iconv cannot convert. When the conversion
 * cannot be opened, both directions fall back to Latin-1.
 */
#include "text/codepage932.h"

#include <cerrno>
#include <iconv.h>

namespace qoz::text {

namespace {

// One iconv conversion over a whole buffer. `onInvalid` is called with the
// unconvertible input position and returns how many input bytes to skip; the
// replacement is appended to the output.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (cd_ != iconv_t(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != iconv_t(-1); }

    template <typename OnInvalid>
    QByteArray convert(const char* data, size_t size, OnInvalid onInvalid)
    {
        QByteArray out;
        out.reserve(qsizetype(size * 2 + 16));
        char* in = const_cast<char*>(data);
        size_t inLeft = size;
        char buffer[4096];
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            // iconv advances in and shrinks inLeft. Whatever it wrote before stopping is appended
            // on the next line, even when it stopped on an error.
            const size_t result = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, qsizetype(outPtr - buffer));
            if (result == size_t(-1)) {
                // E2BIG only means the buffer filled up, so the loop goes round again with an
                // empty buffer.
                if (errno == E2BIG) continue;
                // EILSEQ or EINVAL (truncated sequence at the end).
                const size_t skip = onInvalid(in, inLeft, out);
                in += skip;
                inLeft -= skip;
                // Resets the conversion state after a skip, so the next sequence is read from the
                // initial state.
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        // Flushes any closing output the target needs to return to its initial state.
        iconv(cd_, nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer, qsizetype(outPtr - buffer));
        return out;
    }

private:
    iconv_t cd_;
};

}  // namespace

QString fromCodePage932(const QByteArray& bytes)
{
    Converter converter("UTF-16LE", "CP932");
    if (!converter.valid()) return QString::fromLatin1(bytes);
    const QByteArray utf16 = converter.convert(
        bytes.constData(), size_t(bytes.size()), [](const char*, size_t, QByteArray& out) -> size_t {
            const char16_t replacement = 0xFFFD;
            out.append(reinterpret_cast<const char*>(&replacement), 2);
            // Skipping a single byte means a bad byte costs only itself, and the next byte is
            // tried again as the start of a character.
            return 1;
        });
    // Two bytes make each UTF-16 unit; integer division drops an odd trailing byte.
    return QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
}

QByteArray toCodePage932(const QString& text)
{
    Converter converter("CP932", "UTF-16LE");
    if (!converter.valid()) return text.toLatin1();
    return converter.convert(reinterpret_cast<const char*>(text.utf16()),
                             size_t(text.size()) * 2,
                             [](const char* at, size_t left, QByteArray& out) -> size_t {
                                 out.append('?');
                                 // Skip the whole UTF-16 character (two units for a surrogate pair).
                                 if (left >= 4) {
                                     // Rebuilds the little-endian unit at the failure point. For
                                     // example, bytes 3D D8 give 0xD83D, which is a high
                                     // surrogate.
                                     const char16_t unit = char16_t(uchar(at[0]) | (uchar(at[1]) << 8));
                                     if (QChar::isHighSurrogate(unit)) return 4;
                                 }
                                 // A single unit is skipped. With fewer than two bytes left, the
                                 // truncated remainder is skipped whole.
                                 return left >= 2 ? 2 : left;
                             });
}

bool isValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length;
        char32_t min;
        char32_t code;
        // The lead byte's top bits give the length and the smallest code point that needs it. For
        // example, 0xE3 matches 1110xxxx, so it starts three bytes, the code is at least 0x800,
        // and the code begins at 0x03.
        if ((c & 0xE0) == 0xC0) {
            length = 2, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, min = 0x10000, code = c & 0x07;
        } else {
            // Continuation bytes and 0xF8–0xFF cannot start a sequence.
            return false;
        }
        if (i + length > size) return false;
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            // Each continuation byte must match 10xxxxxx and adds its low six bits to the code.
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace qoz::text
