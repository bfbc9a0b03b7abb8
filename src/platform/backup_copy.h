#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Keeping a copy of a folder tree up to date.
namespace qoz::platform {

struct BackupOutcome {
    int copied = 0;
    // Files that could not be copied, each as "relative path: reason".
    QStringList failed;
};

// Heard after each file: files done of all the files found.
using BackupProgress = std::function<void(qint64 done, qint64 total)>;

// Every file in `folder` and the folders below it whose name matches
// `patterns` (see MatchingEntriesBelow) is copied to the same place below
// `destination`, whose folders are made as needed, unless the copy there is
// at least as new. A copy keeps its source's modification time, so a
// second backup copies only what changed since the first. A link is copied
// as the file it leads to; pipes, devices and links that lead nowhere are
// not copied.
BackupOutcome BackUpNewerFiles(const QString& folder, const QString& patterns, const QString& destination,
                               const BackupProgress& progress);

}  // namespace qoz::platform
