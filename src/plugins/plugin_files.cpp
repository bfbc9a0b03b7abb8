#include "plugins/plugin_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qoz::plugins {

namespace {

QString userPluginFolder()
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return dataHome + QStringLiteral("/qozlet/plugins");
}

// The group of a file is the user's own when it is the user's group and
// nobody else is listed in it (a private group, as Debian gives each user).
bool groupIsTheUsersOwn(gid_t group)
{
    if (group != getegid()) return false;
    const struct group* entry = getgrgid(group);
    if (!entry) return false;
    for (char** member = entry->gr_mem; member && *member; ++member) {
        // A member list names users; only this one may be in it.
        const QString name = QString::fromLocal8Bit(*member);
        if (name != qEnvironmentVariable("USER") && name != qEnvironmentVariable("LOGNAME")) return false;
    }
    return true;
}

bool othersMayWrite(const struct stat& status)
{
    if (status.st_mode & S_IWOTH) return true;
    return (status.st_mode & S_IWGRP) && !groupIsTheUsersOwn(status.st_gid);
}

bool ownedByUserOrSystem(const struct stat& status)
{
    return status.st_uid == geteuid() || status.st_uid == 0;
}

}  // namespace

PluginPlaces PlacesOf(const QString& programFolder, const QStringList& extractedFiles)
{
    PluginPlaces places;
    places.programFolder = programFolder;
    places.extractedFiles = extractedFiles;
    places.userFolder = userPluginFolder();
    places.installedFolder = QDir::cleanPath(QCoreApplication::applicationDirPath()
                                             + QStringLiteral("/../lib/qozlet/plugins"));
    return places;
}

QString FindProjectLibrary(const QString& project, const PluginPlaces& places)
{
    if (project.isEmpty() || project.contains(u'/') || project.startsWith(u'.')) return QString();
    const QStringList names = {project + QStringLiteral(".so"),
                               QStringLiteral("lib") + project + QStringLiteral(".so")};
    const auto inFolder = [&names](const QString& folder) {
        for (const QString& name : names)
            if (const QString path = folder + u'/' + name; QFileInfo(path).isFile()) return path;
        return QString();
    };
    if (!places.programFolder.isEmpty())
        if (QString path = inFolder(places.programFolder + QStringLiteral("/plugins")); !path.isEmpty()) return path;
    // A packed program's own attachments only: never anything else that lies
    // in its extraction folder.
    for (const QString& name : names)
        for (const QString& extracted : places.extractedFiles)
            if (QFileInfo(extracted).fileName() == name) return extracted;
    for (const QString& folder : {places.userFolder, places.installedFolder})
        if (QString path = inFolder(folder); !path.isEmpty()) return path;
    return QString();
}

QString NamedLibrary(const QString& file, const PluginPlaces& places)
{
    // A "\" written by a program separates folders as "/" does.
    QString path = QString(file).replace(u'\\', u'/');
    if (QDir::isRelativePath(path)) path = places.programFolder + u'/' + path;
    return QDir::cleanPath(path);
}

bool MayLoad(const QString& path)
{
    // The file a link leads to, in the folder that holds it, is what loads.
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty()) return false;
    const QFileInfo file(real);
    struct stat status {};
    if (stat(QFile::encodeName(file.absoluteFilePath()).constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    if (!ownedByUserOrSystem(status) || othersMayWrite(status)) return false;
    struct stat folder {};
    return stat(QFile::encodeName(file.absolutePath()).constData(), &folder) == 0 && ownedByUserOrSystem(folder)
           && !othersMayWrite(folder);
}

}  // namespace qoz::plugins
