#pragma once

#include <QString>

// Dictionary texts: lines separated by CR LF, each a key, "=" and a value.
// A line break inside a value is kept as "{/n}". Keys compare exactly
// (letter case matters); the first line that begins with the key and "=" is
// the key's line.
namespace qoz::language {

// The value of `key` with its "{/n}" turned back into CR LF; "" when the
// dictionary has no such line.
QString DictionaryGet(const QString& dictionary, const QString& key);

// Whether a key can be stored: a key holding "=" or a line break would be
// read back as another key and value, or as another line.
bool IsDictionaryKeyStorable(const QString& key);

// The dictionary with the key's line replaced in place (every other line
// untouched), or with a new line appended when the key has none.
QString DictionarySet(const QString& dictionary, const QString& key, const QString& value);

// The text before the first "=" of every line (a line without "=" gives an
// empty item), non-numeric items escaped as list cells, joined by ",".
QString DictionaryKeys(const QString& dictionary);

}  // namespace qoz::language
