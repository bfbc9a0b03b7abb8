#pragma once

#include <QString>

namespace qoz::language {

// The key under which a name is looked up: the name with letter case folded.
// Most names of this language have no letter case at all; they are their
// own key, shared without a copy.
inline QString NameKey(const QString& name)
{
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            if (u >= u'A' && u <= u'Z') return name.toCaseFolded();
            continue;
        }
        // Kana, CJK punctuation and ideographs have no letter case.
        if (u >= 0x3000 && u <= 0x9FFF) continue;
        if (c.toCaseFolded() != c || c.isSurrogate()) return name.toCaseFolded();
    }
    return name;
}

}  // namespace qoz::language
