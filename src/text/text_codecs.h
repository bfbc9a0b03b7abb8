#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The text encodings a program can ask for besides code page 932: EUC-JP,
// ISO-2022-JP, UTF-8, Base64, URL form, and texts that carry bytes. Codecs
// never report anything: what they cannot read or write is replaced as each
// one says.
namespace qoz::text {

// EUC-JP as Windows writes it (glibc's "EUC-JP-MS"): two bytes from 0xA1 per
// JIS X 0208 character and per NEC row-13 character, 0x8E and a byte for
// half-width katakana, 0x8F and two bytes for the IBM extensions (髙, 﨑 …)
// and JIS X 0212. A character without a code becomes "?".
QByteArray encodeEucJp(const QString& text);

// Reads EUC-JP bytes up to the first zero byte. A line feed that no carriage
// return precedes becomes CR LF, so files written on Unix read like the
// engine's own texts and CR LF texts come back unchanged. A byte that starts
// no valid character becomes U+FFFD and reading goes on with the next byte.
QString decodeEucJp(const QByteArray& bytes);

// ISO-2022-JP laid over code page 932: each character's code page 932 code
// turned into a JIS row and cell, ESC $ B before a run of two-byte
// characters and ESC ( B before a run of one-byte ones (and before the
// first character when it is one-byte); a text that ends in two-byte mode
// gets its closing ESC ( B. Half-width katakana, which ISO-2022-JP cannot
// carry, are widened first ("ｶﾞ" → "ガ"); the IBM extension kanji take
// their NEC-selected codes, which lie inside the JIS rows. A character that
// has neither becomes "?".
QByteArray encodeIso2022Jp(const QString& text);

// Reads ISO-2022-JP up to the first zero byte. ESC $ and one byte switch to
// two-byte mode, ESC ( I to half-width katakana, ESC and any other two bytes
// to one-byte mode. A lone line feed becomes CR LF as in decodeEucJp. A row
// and cell outside 0x21–0x7E, or a pair cut short, becomes U+FFFD.
QString decodeIso2022Jp(const QByteArray& bytes);

// UTF-8 without a byte-order mark; characters outside the basic plane take
// four bytes.
QByteArray encodeUtf8(const QString& text);

// Reads well-formed UTF-8 (up to four bytes a character). A byte that starts
// no well-formed character (a stray continuation byte, 0xC0, 0xC1, 0xF5 and
// above, an overlong or surrogate form, a sequence cut short) is replaced by
// `replacement`, or dropped when it is empty, and reading goes on with the
// next byte.
QString decodeUtf8(const QByteArray& bytes, const QString& replacement = QString());

// Bytes carried two to a character, the first in the low half. An odd byte
// count leaves the last character's high half zero.
QString bytesToByteText(const QByteArray& bytes);
// The reverse; a zero high half of the last character is taken for that
// padding and dropped.
QByteArray byteTextToBytes(const QString& text);

// One character per byte (character code = byte value), and back (each
// character's low byte).
QString bytesToCharacters(const QByteArray& bytes);
QByteArray charactersToBytes(const QString& text);

// Standard Base64 with "=" padding, cut into lines of 72 characters joined by
// CR LF (none after the last line).
QString encodeBase64Lines(const QByteArray& bytes);

// Reads Base64 up to the first "=": characters outside the alphabet (line
// breaks, spaces) are skipped, every complete byte is kept. `breathe`, when
// given, is called every 64 Ki characters so that a long text does not
// freeze the caller.
QByteArray decodeBase64(const QString& text, const std::function<void()>& breathe = {});

// URL form: a space becomes "+"; "@"–"Z", "a"–"z", "0"–"9", "*", "-", "."
// and "_" stay; a byte from 0x80 is written "%XX" together with the byte after
// it, whatever that is (the second byte of a double-byte character); every
// other byte is "%XX".
QString urlEncodeBytes(const QByteArray& bytes);

}  // namespace qoz::text
