#pragma once

#include <QString>
#include <QStringView>

// Paths as texts. A program may write "\" or "/" between folders: both
// separate, and a path handed to the file system has every "\" turned into
// "/". Folder results end with "/".
namespace qoz::functions {

bool IsPathSeparator(QChar c);

// The text up to and including the last separator; "" when there is none.
QString FolderPart(QStringView path);
// The text after the last separator (the whole text when there is none).
QString NamePart(QStringView path);
// The text after the last "." of the name part, in lower case; "" when the
// name has no ".". A dot in a folder's name is not an extension.
QString ExtensionPart(QStringView path);
// `path` written relative to the folder `base`: the common beginning up to
// its last separator is left out and "../" stands for every folder of the
// base beyond it. A base without a final separator is still a folder.
QString RelativePath(QStringView base, QStringView path);

// A folder path with its final "/" (nothing added to an empty text).
QString WithFinalSeparator(const QString& folder);

}  // namespace qoz::functions
