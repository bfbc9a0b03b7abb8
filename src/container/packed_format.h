#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <array>
#include <optional>

// The fixed values and the byte-level forms of packed programs and scrambled
// program files, shared by the run time and by `qozlet-pack`. Change nothing
// here without changing both: files made by one must be read by the other.
//
// A packed program is a copy of the run time with a container appended after
// the end of its ELF image:
//
//   INFO:<program field>
//   //FILE:<name>,<size in decimal>/\<size bytes of data>/END/    (repeated)
//
// The program field is the program text as code page 932 character codes in
// upper-case hexadecimal (a single-byte character as two digits, a
// double-byte one as four), each line break written as the code of
// `ProgramLineBreak`, the whole digit string reversed. A reader takes a code
// whose first digit is 0 to 7 as two digits and 8 to F as four, so a text
// with a single-byte code of 0x80 or more (half-width katakana) or with a
// character outside code page 932 cannot be packed.
//
// A scrambled program file (".qzx") holds a program text whose lines are
// joined by `ScrambledLineSeparator`, each line reversed, with the thirteen
// `ScrambledTokens` each replaced by its control character; the code page
// 932 bytes of that text are padded with NULs to a multiple of four, every
// second byte (odd offsets) goes through `ScrambleByte`, and the order of all
// bytes is reversed.
namespace qoz::container {

inline constexpr QByteArrayView ProgramMarker = "INFO:";
inline constexpr QByteArrayView FileMarker = "//FILE:";
inline constexpr QByteArrayView FileDataMarker = "/\\";
inline constexpr QByteArrayView FileEndMarker = "/END/";

// Attached files are copied in blocks of this size.
inline constexpr qint64 CopyBlockSize = 1024;

inline constexpr char16_t ProgramLineBreak = 0x1F;
inline constexpr char16_t ScrambledLineSeparator = 0x1E;

struct ScrambledToken {
    char16_t mark;
    const char16_t* token;
};

// The marks avoid TAB, LF and CR, which program texts contain.
inline constexpr std::array<ScrambledToken, 13> ScrambledTokens{{
    {0x01, u"「"},
    {0x02, u"」"},
    {0x03, u"を"},
    {0x04, u"に"},
    {0x05, u"は"},
    {0x06, u"で"},
    {0x07, u"と"},
    {0x08, u"から"},
    {0x0E, u"表示"},
    {0x0F, u"もし"},
    {0x10, u"なら"},
    {0x11, u"繰り返"},
    {0x12, u"終わり"},
}};

// The byte mapping of scrambled files: XOR with 0xA5, then rotate left by
// three bits; and its inverse.
constexpr quint8 ScrambleByte(quint8 b)
{
    const quint8 x = quint8(b ^ 0xA5);
    return quint8((x << 3) | (x >> 5));
}
constexpr quint8 UnscrambleByte(quint8 b)
{
    return quint8(quint8((b >> 3) | (b << 5)) ^ 0xA5);
}

// A character that a program text may not hold in a packed form.
struct Unpackable {
    int line = 0;       // 1-based
    QString character;  // the character itself (a surrogate pair stays whole)
    QString reason;
};

// The first character that the program field cannot carry faithfully.
std::optional<Unpackable> FindUnpackableForProgramField(const QString& text);
// The first character that a scrambled file cannot carry faithfully.
std::optional<Unpackable> FindUnpackableForScrambled(const QString& text);

// "INFO:" and the program field of a text (its line breaks CR LF).
QByteArray EncodeProgramField(const QString& text);
// The program text of a program field's digits (without "INFO:"); line
// breaks become CR LF. Reading stops at the first character that is no
// hexadecimal digit.
QString DecodeProgramField(QByteArrayView digits);

// The bytes of a scrambled program file, and back. Lines are separated by
// CR LF in the text.
QByteArray EncodeScrambledProgram(const QString& text);
QString DecodeScrambledProgram(const QByteArray& bytes);

// The header of one attached file: "//FILE:", the name, ",", the size and "/\".
QByteArray AttachedFileHeader(const QByteArray& name, qint64 size);

// The name an attached file is extracted under: everything up to the last
// "/" or "\" dropped. "" when what is left is empty, "." or "..", or holds a
// NUL: such an entry is not extracted.
QString CleanAttachedName(const QString& name);

// The end of an ELF image: the largest of the ELF header, the program and
// section header tables, and the end of every program segment and of every
// section that occupies file space. 0 when the device holds no well-formed
// ELF image. Data after this offset is a packed program's container.
qint64 ElfImageEnd(QIODevice& file);

}  // namespace qoz::container
