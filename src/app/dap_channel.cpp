#include "app/dap_channel.h"

#include <QJsonDocument>

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace qoz::app {

DapReader::DapReader(int fd, std::function<void(const QJsonObject&)> onMessage, std::function<void()> onEnd)
    : fd_(fd), onMessage_(std::move(onMessage)), onEnd_(std::move(onEnd))
{}

void DapReader::run()
{
    for (;;) {
        qsizetype length = -1;
        QByteArray line;
        // The header ends at an empty line; only Content-Length matters.
        for (;;) {
            if (!readLine(line)) return onEnd_();
            if (line.isEmpty()) break;
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0) {
                bool ok = false;
                length = line.mid(colon + 1).trimmed().toLongLong(&ok);
                if (!ok) length = -1;
            }
        }
        if (length < 0) continue;  // a header without a length carries nothing we can read
        QByteArray body;
        if (!readBytes(length, body)) return onEnd_();
        const QJsonDocument document = QJsonDocument::fromJson(body);
        if (document.isObject()) onMessage_(document.object());
    }
}

bool DapReader::readMore()
{
    // Waits in short rounds, so that the thread can be told to end.
    for (;;) {
        if (isInterruptionRequested()) return false;
        pollfd wanted{fd_, POLLIN, 0};
        const int ready = ::poll(&wanted, 1, 100);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return false;
        if (ready == 0) continue;
        char chunk[4096];
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        buffer_.append(chunk, got);
        return true;
    }
}

bool DapReader::readLine(QByteArray& line)
{
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n');
        if (end >= 0) {
            line = buffer_.left(end);
            if (line.endsWith('\r')) line.chop(1);
            buffer_.remove(0, end + 1);
            return true;
        }
        if (!readMore()) return false;
    }
}

bool DapReader::readBytes(qsizetype count, QByteArray& bytes)
{
    while (buffer_.size() < count)
        if (!readMore()) return false;
    bytes = buffer_.left(count);
    buffer_.remove(0, count);
    return true;
}

QByteArray frameDapMessage(const QJsonObject& message)
{
    const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
    return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

void writeDapMessage(int fd, const QJsonObject& message)
{
    const QByteArray bytes = frameDapMessage(message);
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the editor has gone
        written += n;
    }
}

}  // namespace qoz::app
