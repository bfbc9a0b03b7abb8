#include "platform/message_channel.h"

#include "platform/user_folder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <atomic>

#include <sys/stat.h>
#include <unistd.h>

namespace qoz::platform {

MessageChannel::MessageChannel(const QString& name) : name_(name)
{
    const QString folder = UserSharedFolder(QStringLiteral("channels"));
    if (folder.isEmpty()) return;
    // Any channel name fits a file name this way.
    path_ = folder + u'/'
            + QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex());
    // What is on the channel already was sent before this program listened.
    QString ignored;
    receive(ignored);
}

bool MessageChannel::send(const QString& text)
{
    if (path_.isEmpty()) return false;
    // The sender's clock, its process and a count: no two sendings share a
    // stamp, even within one millisecond.
    static std::atomic<quint64> count{0};
    const QByteArray stamp = QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + '-'
                             + QByteArray::number(::getpid()) + '-' + QByteArray::number(++count);
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(stamp + '\n' + text.toUtf8());
    if (!file.commit()) return false;
    ownStamp_ = stamp;
    return true;
}

bool MessageChannel::receive(QString& text)
{
    if (path_.isEmpty()) return false;
    // Most looks find nothing new: the file's change time says so without
    // reading it.
    // Every message replaces the file: a new inode and a new change time.
    struct stat status {};
    if (::stat(QFile::encodeName(path_).constData(), &status) != 0) return false;
    const qint64 change = qint64(status.st_ino) ^ (qint64(status.st_mtim.tv_sec) << 30) ^ qint64(status.st_mtim.tv_nsec)
                          ^ (qint64(status.st_size) << 48);
    if (change == lastChange_) return false;
    lastChange_ = change;
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray content = file.readAll();
    const qsizetype end = content.indexOf('\n');
    if (end < 0) return false;
    const QByteArray stamp = content.left(end);
    if (stamp == lastStamp_) return false;
    lastStamp_ = stamp;
    text = QString::fromUtf8(content.mid(end + 1));
    return true;
}

void MessageChannel::close()
{
    if (path_.isEmpty() || ownStamp_.isEmpty()) return;
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly) && file.readLine().trimmed() == ownStamp_) QFile::remove(path_);
}

}  // namespace qoz::platform
