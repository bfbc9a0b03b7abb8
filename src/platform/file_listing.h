#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The entries of folders, found by name patterns. Listings are read from
// the file system at every call and never kept.
namespace qoz::platform {

// Whether `name` matches the wildcard `pattern`, without regard to letter
// case: "*" any text, "?" one character, "#" one digit, "[…]" one character
// of a set ("[a-z]", "[!0-9]" for the characters outside it). A "[" without
// its "]" stands for itself.
bool WildcardMatch(QStringView name, QStringView pattern);

// Files include devices, pipes and sockets; Any takes files and folders.
enum class EntryKind { Files, Folders, Any };

// The names of a folder's files or sub-folders ("." and ".." left out,
// hidden ones included, names that are not UTF-8 decoded as code page 932),
// sorted by name so that a listing does not depend on the order the file
// system keeps. `patterns` is a ";"-separated list;
// a name is listed once when any of them matches, and none lists every
// entry. A pattern that names an existing entry of the folder is that name
// only, even when it holds wildcard characters. The folder is a file-system
// path ending with "/".
QStringList MatchingEntries(const QString& folder, const QString& patterns, EntryKind kind);

// The bytes the file system knows a path by. A name that is not UTF-8 is
// listed decoded as code page 932 (the encoding such names come from); a
// path holding such a name is turned back into its bytes here, name by name,
// for the operations that work on listed entries (copies, archives).
QByteArray NativePath(const QString& path);

// MatchingEntries of the folder and of every folder below it, those below
// written relative to `folder` ("sub/name"). Folders reached through a
// symbolic link are listed but not entered, so a link cannot lead round in
// a circle.
QStringList MatchingEntriesBelow(const QString& folder, const QString& patterns, EntryKind kind);

}  // namespace qoz::platform
