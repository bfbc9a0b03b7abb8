#pragma once

#include <QString>
#include <QStringList>

// Where plug-in libraries are looked for, and whether a file found may be
// loaded. A library runs with the program's rights, so only places the user
// or the system controls are searched: never the current folder or a shared
// temporary folder, never a file or folder that other users may write.
namespace qoz::plugins {

struct PluginPlaces {
    QString programFolder;       // the folder of the program being run
    QStringList extractedFiles;  // a packed program's own extracted files
    QString userFolder;          // $XDG_DATA_HOME/qozlet/plugins
    QString installedFolder;     // the plug-in folder installed with the run time
};

// The places of this process: the user's folder from XDG_DATA_HOME (or
// ~/.local/share), the installed folder beside the executable
// (../lib/qozlet/plugins).
PluginPlaces PlacesOf(const QString& programFolder, const QStringList& extractedFiles);

// The library of a project ("Clock" finds Clock.so or libClock.so), in the
// order of the places; empty when there is none.
QString FindProjectLibrary(const QString& project, const PluginPlaces& places);

// A file named by the program itself ("Class@file"): a relative name is the
// program's folder's.
QString NamedLibrary(const QString& file, const PluginPlaces& places);

// Whether the file and the folder holding it belong to the user or to the
// system and no other user may write to them.
bool MayLoad(const QString& path);

}  // namespace qoz::plugins
