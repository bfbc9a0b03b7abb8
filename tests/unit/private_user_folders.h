#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <utility>

namespace qoz::testing {

// Every XDG_* folder of this process points into a temporary folder for as
// long as the object lives, so that no test reaches the real home, the
// user's settings or the real trash. A test file that needs it before the
// first setting is read holds one for the whole process.
struct PrivateUserFolders {
    PrivateUserFolders()
    {
        for (const char* name :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
            saved.append({name, qgetenv(name)});
            const QString path = QDir(folder.path()).filePath(QString::fromLatin1(name));
            QDir().mkpath(path);
            // The runtime folder must be the user's alone.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            ::setenv(name, path.toLocal8Bit().constData(), 1);
        }
    }
    ~PrivateUserFolders()
    {
        for (const auto& [name, value] : saved) ::setenv(name, value.constData(), 1);
    }
    PrivateUserFolders(const PrivateUserFolders&) = delete;
    PrivateUserFolders& operator=(const PrivateUserFolders&) = delete;

    QString trash() const { return QDir(folder.path()).filePath(QStringLiteral("XDG_DATA_HOME/Trash")); }

    QTemporaryDir folder;
    QList<std::pair<const char*, QByteArray>> saved;
};

// Bytes written as their values.
inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int v : values) result.append(char(v));
    return result;
}

}  // namespace qoz::testing
