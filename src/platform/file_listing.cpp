#include "platform/file_listing.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace qoz::platform {

namespace {

// The characters of a pattern or a name as whole code points, so that "?"
// takes a character outside the basic plane as one.
using Characters = QList<uint>;

Characters foldedCharacters(QStringView text)
{
    return text.toString().toLower().toUcs4();
}

// Whether the set that starts at pattern[at] (just after "[") holds c; the
// position after its "]" goes to `end`. nullopt when the set has no "]".
std::optional<bool> setHolds(const Characters& pattern, qsizetype at, uint c, qsizetype& end)
{
    bool negated = false;
    if (at < pattern.size() && pattern[at] == U'!') {
        negated = true;
        ++at;
    }
    bool holds = false;
    bool first = true;
    while (at < pattern.size() && (first || pattern[at] != U']')) {
        first = false;
        uint low = pattern[at];
        uint high = low;
        if (at + 2 < pattern.size() && pattern[at + 1] == U'-' && pattern[at + 2] != U']') {
            high = pattern[at + 2];
            at += 3;
        } else {
            ++at;
        }
        if (low <= c && c <= high) holds = true;
    }
    if (at >= pattern.size()) return std::nullopt;
    end = at + 1;
    return holds != negated;
}

// Whether the pattern's token at `p` takes the character c; `next` is the
// position after the token.
bool tokenTakes(const Characters& pattern, qsizetype p, uint c, qsizetype& next)
{
    const uint token = pattern[p];
    next = p + 1;
    if (token == U'?') return true;
    if (token == U'#') return c >= U'0' && c <= U'9';
    if (token == U'[') {
        qsizetype end = 0;
        if (const std::optional<bool> holds = setHolds(pattern, p + 1, c, end)) {
            next = end;
            return *holds;
        }
    }
    return token == c;
}

bool isOfKind(const QFileInfo& info, EntryKind kind)
{
    switch (kind) {
    case EntryKind::Files:
        return !info.isDir();
    case EntryKind::Folders:
        return info.isDir();
    case EntryKind::Any:
        break;
    }
    return true;
}

QStringList entriesOf(const QString& folder, EntryKind kind)
{
    QDir::Filters filters = QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    if (kind != EntryKind::Folders) filters |= QDir::Files;
    if (kind != EntryKind::Files) filters |= QDir::Dirs;
    return QDir(folder).entryList(filters, QDir::Name);
}

void collectBelow(const QString& folder, const QString& prefix, const QString& patterns, EntryKind kind,
                  QStringList& names)
{
    for (const QString& name : MatchingEntries(folder, patterns, kind)) names.append(prefix + name);
    for (const QString& sub : entriesOf(folder, EntryKind::Folders)) {
        if (QFileInfo(folder + sub).isSymLink()) continue;
        collectBelow(folder + sub + u'/', prefix + sub + u'/', patterns, kind, names);
    }
}

}  // namespace

bool WildcardMatch(QStringView name, QStringView pattern)
{
    const Characters text = foldedCharacters(name);
    const Characters wild = foldedCharacters(pattern);
    // Every token but "*" takes exactly one character, so on a mismatch only
    // the last "*" needs to take one character more.
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starPattern = -1;
    qsizetype starText = 0;
    while (t < text.size()) {
        qsizetype next = 0;
        if (p < wild.size() && wild[p] == U'*') {
            starPattern = ++p;
            starText = t;
        } else if (p < wild.size() && tokenTakes(wild, p, text[t], next)) {
            p = next;
            ++t;
        } else if (starPattern >= 0) {
            p = starPattern;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < wild.size() && wild[p] == U'*') ++p;
    return p == wild.size();
}

QStringList MatchingEntries(const QString& folder, const QString& patterns, EntryKind kind)
{
    const QStringList names = entriesOf(folder, kind);
    if (patterns.isEmpty()) return names;
    const auto namesEntry = [&](const QString& piece) {
        // "." and ".." name the folders themselves, never an entry.
        if (piece == u"." || piece == u"..") return false;
        const QFileInfo info(folder + piece);
        return info.exists() && isOfKind(info, kind);
    };
    // A name that holds ";" itself is first taken whole.
    if (namesEntry(patterns)) return {patterns};

    struct Piece {
        QString text;
        bool literal;
    };
    QList<Piece> pieces;
    for (const QString& text : patterns.split(u';', Qt::SkipEmptyParts)) pieces.append({text, namesEntry(text)});
    QStringList matching;
    for (const QString& name : names) {
        for (const Piece& piece : pieces) {
            if (piece.literal ? name == piece.text : WildcardMatch(name, piece.text)) {
                matching.append(name);
                break;
            }
        }
    }
    return matching;
}

QStringList MatchingEntriesBelow(const QString& folder, const QString& patterns, EntryKind kind)
{
    QStringList names;
    collectBelow(folder, QString(), patterns, kind, names);
    return names;
}

}  // namespace qoz::platform
