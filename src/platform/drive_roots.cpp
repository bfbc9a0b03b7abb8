/*
 * Lists mount points as drive roots: QStorageInfo's mounted volumes, minus the file-system types
 * in Pseudo, with "/" first.
 */
#include "platform/drive_roots.h"

#include <QStorageInfo>

#include <algorithm>

namespace qoz::platform {

QStringList DriveRoots()
{
    static const QStringList Pseudo = {
        QStringLiteral("proc"),        QStringLiteral("sysfs"),      QStringLiteral("devtmpfs"),
        QStringLiteral("devpts"),      QStringLiteral("tmpfs"),      QStringLiteral("cgroup"),
        QStringLiteral("cgroup2"),     QStringLiteral("securityfs"), QStringLiteral("pstore"),
        QStringLiteral("debugfs"),     QStringLiteral("tracefs"),    QStringLiteral("mqueue"),
        QStringLiteral("hugetlbfs"),   QStringLiteral("configfs"),   QStringLiteral("fusectl"),
        QStringLiteral("binfmt_misc"), QStringLiteral("autofs"),     QStringLiteral("bpf"),
        QStringLiteral("efivarfs"),    QStringLiteral("nsfs"),       QStringLiteral("ramfs"),
        QStringLiteral("rpc_pipefs"),  QStringLiteral("squashfs"),   QStringLiteral("overlay"),
    };
    // "/" is seeded first and the root volume is skipped below, so it appears once even if no root
    // volume is reported.
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || volume.isRoot()) continue;
        if (Pseudo.contains(QString::fromLatin1(volume.fileSystemType()))) continue;
        QString root = volume.rootPath();
        // The trailing slash makes /mnt/usb and /mnt/usb/ compare equal for the duplicate check.
        if (!root.endsWith(u'/')) root += u'/';
        if (!roots.contains(root)) roots.append(root);
    }
    // Sorting starts after the first element, so "/" stays in front; comparison is plain and
    // case-sensitive.
    std::sort(roots.begin() + 1, roots.end());
    return roots;
}

}  // namespace qoz::platform
