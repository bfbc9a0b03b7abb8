#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QThread>

#include <functional>
#include <optional>

// The framing of the Debug Adapter Protocol: each message is a header
// "Content-Length: N", an empty line and N bytes of JSON.
namespace qoz::app {

// Cuts the messages out of the bytes as they arrive. A header line or a
// body longer than any editor sends breaks the framing for good: what
// follows could be anything, and would be kept whole in memory.
class DapFrames {
public:
    static constexpr qsizetype MaxHeaderLine = 4096;
    static constexpr qsizetype MaxBody = 64 * 1024 * 1024;

    void append(QByteArrayView bytes) { buffer_.append(bytes); }
    // The body of the next whole message, if one has arrived. A header
    // without a length carries nothing that can be read and is passed over.
    std::optional<QByteArray> next();
    bool broken() const { return broken_; }

private:
    void compact();
    QByteArray buffer_;
    qsizetype start_ = 0;    // where the unread bytes begin
    qsizetype scanned_ = 0;  // how far a line break has been looked for
    qsizetype length_ = -1;  // Content-Length of the header being read
    qsizetype body_ = -1;    // the length of the body due, once its header has ended
    bool broken_ = false;
};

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
    int fd_;
    std::function<void(const QJsonObject&)> onMessage_;
    std::function<void()> onEnd_;
    DapFrames frames_;
};

// One message framed for the wire.
QByteArray frameDapMessage(const QJsonObject& message);

// Writes a framed message whole to a file descriptor.
void writeDapMessage(int fd, const QJsonObject& message);

}  // namespace qoz::app
