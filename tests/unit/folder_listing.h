#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace qoz::testing {

// Every entry below a folder as "path=content", folders as "path/" and
// links as "path->target", sorted: what a file command left behind.
inline QStringList listing(const QString& folder)
{
    QStringList entries;
    QDirIterator it(
        folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        const QString name = QDir(folder).relativeFilePath(info.filePath());
        if (info.isSymLink()) {
            entries.append(name + QStringLiteral("->") + info.symLinkTarget());
        } else if (info.isDir()) {
            entries.append(name + u'/');
        } else {
            QFile file(info.filePath());
            file.open(QIODevice::ReadOnly);
            entries.append(name + u'=' + QString::fromUtf8(file.readAll()));
        }
    }
    entries.sort();
    return entries;
}

// Writes a file, making its folders first.
inline void write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

}  // namespace qoz::testing
