#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstring>

namespace qoz::language {

// A plain FNV-1a hash of a text's UTF-16 units for the interpreter's own
// tables (variables, names, parsed values). Their keys come from the program
// itself, and this costs the same on every processor, whereas Qt's seeded
// hash depends on AES instructions that are slow on some virtual machines.
struct TextHash {
    std::size_t operator()(QStringView text) const noexcept
    {
        std::size_t h = 1469598103934665603ull;
        for (const QChar c : text) {
            h ^= c.unicode();
            h *= 1099511628211ull;
        }
        return h;
    }
};

// Exact equality of two texts' UTF-16 units, inline: the tables compare
// short names far more often than anything else, and Qt's own comparison is
// a call into the library that first works out how to compare.
struct TextEqual {
    bool operator()(QStringView a, QStringView b) const noexcept
    {
        if (a.size() != b.size()) return false;
        // Names are mostly a few characters: compared here without a call.
        if (a.size() <= 8) {
            for (qsizetype k = 0; k < a.size(); ++k)
                if (a[k] != b[k]) return false;
            return true;
        }
        return std::memcmp(a.data(), b.data(), size_t(a.size()) * sizeof(QChar)) == 0;
    }
};

}  // namespace qoz::language
