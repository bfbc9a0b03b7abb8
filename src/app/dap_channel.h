#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QThread>

#include <functional>

// The framing of the Debug Adapter Protocol: each message is a header
// "Content-Length: N", an empty line and N bytes of JSON.
namespace qoz::app {

// Reads messages from a file descriptor on a thread of its own, so that a
// request arrives while the program runs. Each message is handed to
// `onMessage` on the reading thread; the end of input (or a broken frame)
// calls `onEnd` there once.
class DapReader : public QThread {
public:
    DapReader(int fd, std::function<void(const QJsonObject&)> onMessage, std::function<void()> onEnd);

protected:
    void run() override;

private:
    bool readMore();
    bool readLine(QByteArray& line);
    bool readBytes(qsizetype count, QByteArray& bytes);
    int fd_;
    std::function<void(const QJsonObject&)> onMessage_;
    std::function<void()> onEnd_;
    QByteArray buffer_;
};

// One message framed for the wire.
QByteArray frameDapMessage(const QJsonObject& message);

// Writes a framed message whole to a file descriptor.
void writeDapMessage(int fd, const QJsonObject& message);

}  // namespace qoz::app
