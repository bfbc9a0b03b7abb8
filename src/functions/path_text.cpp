/*
 * Pure text operations on paths, with no file system access except in RelativePath, which first
 * passes both paths through text::localPathOf. Both "/" and "\" count as separators when splitting
 * a path into folder and name.
 */
#include "functions/path_text.h"

#include "text/program_files.h"

namespace qoz::functions {

namespace {

qsizetype lastSeparator(QStringView path)
{
    // Scanning back from the end finds the last separator; -1 when there is none, so the callers'
    // +1 gives 0: FolderPart is then "" and NamePart the whole text.
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (IsPathSeparator(path[i])) return i;
    return -1;
}

}  // namespace

bool IsPathSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

QString FolderPart(QStringView path)
{
    return path.left(lastSeparator(path) + 1).toString();
}

QString NamePart(QStringView path)
{
    return path.mid(lastSeparator(path) + 1).toString();
}

QString ExtensionPart(QStringView path)
{
    const QString name = NamePart(path);
    // The dot is searched only in the name part, so "a.b/c" gives "" while "a/B.TXT" gives "txt".
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) return QString();
    return name.mid(dot + 1).toLower();
}

QString RelativePath(QStringView base, QStringView path)
{
    QString from = text::localPathOf(base.toString());
    const QString to = text::localPathOf(path.toString());
    // Appending "/" makes a base like "/a/b" count as the folder "/a/b/".
    if (!from.isEmpty() && !from.endsWith(u'/')) from += u'/';
    qsizetype common = 0;
    while (common < from.size() && common < to.size() && from[common] == to[common]) ++common;
    // The shared folders end at the last separator inside the common
    // beginning: "/a/bc/" and "/a/bd/" share "/a/" only.
    const qsizetype shared = QStringView(to).left(common).lastIndexOf(u'/') + 1;
    // Each "/" left in the base after the shared part is one folder to climb: base "/a/b/" and
    // path "/a/c/d.txt" share "/a/" (shared = 3), "b/" holds one "/", giving "../c/d.txt".
    const qsizetype upward = QStringView(from).mid(shared).count(u'/');
    return QStringLiteral("../").repeated(upward) + to.mid(shared);
}

QString WithFinalSeparator(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/')) return folder;
    return folder + u'/';
}

}  // namespace qoz::functions
