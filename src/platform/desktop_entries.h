#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// freedesktop.org desktop entries (".desktop" files): what a desktop
// launches. A program hands over command lines written for a shell that
// splits at blanks and double quotation marks; an entry's Exec key is read
// with other rules (reserved characters, "%" field codes, the escapes of a
// string value), so every word is written out again by those rules and the
// launched program receives exactly the words the command line gave.
namespace qoz::platform {

// The words of a command line: split at blanks outside double quotation
// marks, the marks removed. After the first word, backslashes before a
// quotation mark escape it (2n backslashes and a mark: n backslashes and a
// delimiter; 2n+1: n backslashes and a literal mark); anywhere else a
// backslash is itself, so "C:\dir\app.exe" stays as written.
QStringList SplitCommandLine(const QString& commandLine);

// An Exec line of literal words: each quoted where the entry format needs
// it, every "%" doubled. Not yet escaped as a string value (see
// DesktopEntryValue).
QString ExecOfWords(const QStringList& words);

// The Exec line of a file type's command line: a word "%1" or "%L" (the
// opened file's place in the command line) becomes the field code %f; a
// command line without one gets %f after its last word.
QString ExecOfFileCommand(const QString& commandLine);

// A value as an entry's string value: "\" doubled, line breaks and tabs as
// "\n", "\r", "\t".
QString DesktopEntryValue(const QString& text);

// Writes a "[Desktop Entry]" group of the keys in order (values as given,
// escaped here) through QSaveFile, then sets mode 0755 when `executable`
// (desktops launch only entries marked so). False when it cannot be written.
bool WriteDesktopEntry(const QString& path, const QList<std::pair<QString, QString>>& keys, bool executable);

// A shortcut to `target` at `linkPath` (a ".desktop" file). A target that
// is a folder, or a file without the execute permission (a document), is
// opened by the desktop: Type=Link with its file URL. Anything else is
// started: Type=Application with Exec of the target and the words of
// `arguments`, Path the link's folder, Icon the target. Name is the link's
// base name. False when the link or the target is empty or the file cannot
// be written.
bool WriteShortcut(const QString& linkPath, const QString& target, const QString& arguments);

}  // namespace qoz::platform
