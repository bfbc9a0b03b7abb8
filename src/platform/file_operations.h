#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>

// Copying, moving, deleting and changing files the way a program asks for
// it: sources may be name patterns, deletions may go to the user's trash.
// Paths are absolute file-system paths ("/" separated).
namespace qoz::platform {

// Whether anything is there: a file, a folder, a hidden entry or a symbolic
// link, even one that leads nowhere.
bool EntryExists(const QString& path);

// Whether the path is a folder itself, not a link to one.
bool IsFolderNotLink(const QString& path);

// The entries a source names: the path itself when something is there (even
// when its name holds "*", "?" or "["), otherwise the entries of its folder
// whose names match its name part as a wildcard pattern (see
// WildcardMatch), sorted by name. Empty when nothing matches.
QStringList SourceEntries(const QString& source);

// Whether `inner` is `outer` or lies below it, after links, "." and ".."
// are resolved: copying or moving a folder there would never end.
bool LiesWithin(const QString& inner, const QString& outer);

// Copies each entry, folders with everything below them, replacing what is
// in the way. An existing folder as destination receives the entries under
// their own names; otherwise one entry takes the destination's name, and
// several are put into a destination folder made for them. Returns false
// when any step failed; the steps after it are still taken.
bool CopyEntries(const QStringList& sources, const QString& destination);

// As CopyEntries, but the sources go away: renamed where possible, copied
// and removed across file systems.
bool MoveEntries(const QStringList& sources, const QString& destination);

// Moves the entry into the user's trash in the freedesktop.org layout
// ($XDG_DATA_HOME/Trash, files/ and info/), with the .trashinfo record that
// lets a file manager put it back.
bool MoveToTrash(const QString& path);

// Gives the entry a new name in its own folder; an entry already of that
// name stays as it is, and nothing is renamed.
bool RenameEntry(const QString& path, const QString& newName);

// Removes the entry at once, a folder with everything below it.
bool RemovePermanently(const QString& path);

// Removes an empty folder; on failure, `error` gets the system's words.
bool RemoveEmptyFolder(const QString& path, QString& error);

// Makes the folder and the folders above it that are missing.
bool CreateFolder(const QString& path);

// The attribute bits a program names files with.
namespace FileAttributes {
inline constexpr int ReadOnly = 1;
inline constexpr int Hidden = 2;
inline constexpr int System = 4;
inline constexpr int Folder = 16;
inline constexpr int Archive = 32;
}  // namespace FileAttributes

// The bits a Linux file has of those attributes: read-only when its owner
// may not write it (the permission, not what this process may do), hidden
// when its name begins with ".", system for a device, pipe or socket, folder
// for a folder. No file carries the archive bit here.
int FileAttributeBits(const std::filesystem::file_status& status, const QString& path);

// Gives the entry the attributes that a POSIX file can carry: read-only is
// its owner lacking the write permission (so the group's and others' write
// permissions go with it, and setting it back gives the owner write
// permission only). Hidden comes from a name that begins with "." and
// system, folder and archive from the kind of entry, so those bits change
// nothing. False when the permissions could not be changed.
bool SetFileAttributes(const QString& path, int attributes);

// Whether opening the file would run it: a file anyone may execute, a
// program by its first bytes (ELF, a "#!" script, a Windows executable) or
// a desktop entry, which names a command.
bool IsRunnableFile(const QString& path);

}  // namespace qoz::platform
