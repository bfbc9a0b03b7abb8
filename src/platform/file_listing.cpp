#include "platform/file_listing.h"

#include "text/codepage932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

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

// A name as the file system holds it, as a program sees it.
QString decodedName(const QByteArray& bytes)
{
    return text::isValidUtf8(bytes) ? QString::fromUtf8(bytes) : text::fromCodePage932(bytes);
}

// The folder's entries read straight from the file system: QDir decodes a
// name that is not UTF-8 into one that names nothing, and leaves it out.
// Links count as what they lead to, as QDir counts them.
QStringList entriesOf(const QString& folder, EntryKind kind)
{
    QStringList names;
    DIR* listing = ::opendir(NativePath(folder).constData());
    if (!listing) return names;
    const int descriptor = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray bytes(entry->d_name);
        if (bytes == "." || bytes == "..") continue;
        struct stat status {};
        bool isFolder = false;
        if (::fstatat(descriptor, entry->d_name, &status, 0) == 0) {
            isFolder = S_ISDIR(status.st_mode);
        } else if (::fstatat(descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;  // gone since it was listed
        }
        if ((kind == EntryKind::Files && isFolder) || (kind == EntryKind::Folders && !isFolder)) continue;
        names.append(decodedName(bytes));
    }
    ::closedir(listing);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a < b; });
    return names;
}

bool isSymbolicLink(const QString& path)
{
    struct stat status {};
    return ::lstat(NativePath(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

void collectBelow(const QString& folder, const QString& prefix, const QString& patterns, EntryKind kind,
                  QStringList& names)
{
    for (const QString& name : MatchingEntries(folder, patterns, kind)) names.append(prefix + name);
    for (const QString& sub : entriesOf(folder, EntryKind::Folders)) {
        if (isSymbolicLink(folder + sub)) continue;
        collectBelow(folder + sub + u'/', prefix + sub + u'/', patterns, kind, names);
    }
}

}  // namespace

QByteArray NativePath(const QString& path)
{
    const QByteArray direct = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(direct.constData(), &status) == 0) return direct;
    // Name by name: where the UTF-8 name is not there, the code page 932
    // bytes of a listed name may be.
    QByteArray native;
    const QStringList names = path.split(u'/');
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0) native += '/';
        const QByteArray utf8 = names[i].toUtf8();
        if (names[i].isEmpty() || ::lstat((native + utf8).constData(), &status) == 0) {
            native += utf8;
            continue;
        }
        const QByteArray legacy = text::toCodePage932(names[i]);
        const bool heldThere = decodedName(legacy) == names[i] && ::lstat((native + legacy).constData(), &status) == 0;
        native += heldThere ? legacy : utf8;
    }
    return native;
}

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
