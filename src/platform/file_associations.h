#pragma once

#include <QString>

// Associations of file-name extensions with commands, made real on a
// freedesktop.org desktop for the current user:
//
//   $XDG_DATA_HOME/mime/packages/qozlet-<ext>.xml    the file type
//       application/x-qozlet-<ext>, with the glob *.<ext>
//   $XDG_DATA_HOME/applications/qozlet-<ext>.desktop the command that
//       opens it (hidden from menus)
//   $XDG_CONFIG_HOME/mimeapps.list                   that command as the
//       type's default, in [Default Applications]
//
// <ext> is the extension in lower case with every character but a-z, 0-9,
// "+" and "." written as "_" and the two hexadecimal digits of each of its
// UTF-8 bytes, so any extension gives a name for a file and a MIME type, and
// two extensions never share one. Each file carries a mark of ours, and
// removing an association takes away only what carries it.
namespace qoz::platform {

struct FileAssociation {
    QString extension;    // without the leading "."
    QString commandLine;  // as a shell would split it; "%1" where the file goes
    QString icon;         // "" for none
    QString name;         // what the type is called
};

QString AssociationToken(const QString& extension);
QString AssociationMimeType(const QString& extension);

// Writes the three pieces (replacing ours of an earlier association of the
// extension) and rebuilds the user's MIME database with
// update-mime-database when it is installed. False when a file cannot be
// written.
bool AssociateFileType(const FileAssociation& association);

// Removes our type package, our desktop entry and our line of
// mimeapps.list for the extension; everything else stays.
void RemoveFileTypeAssociation(const QString& extension);

}  // namespace qoz::platform
