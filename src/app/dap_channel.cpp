/*
 * Cuts Debug Adapter Protocol messages out of a byte stream and writes them back out framed.
 * DapReader's thread polls the descriptor, appends each chunk to DapFrames, then drains every
 * whole body next() yields and parses it as JSON. A broken frame or end of input ends the loop
 * with one onEnd call. next() alternates between reading header lines and, once an empty line sets
 * body_, waiting for that many bytes.
 */
#include "app/dap_channel.h"

#include <QJsonDocument>

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace qoz::app {

DapReader::DapReader(int fd, std::function<void(const QJsonObject&)> onMessage, std::function<void()> onEnd)
    : fd_(fd), onMessage_(std::move(onMessage)), onEnd_(std::move(onEnd))
{}

std::optional<QByteArray> DapFrames::next()
{
    while (!broken_) {
        if (body_ >= 0) {
            if (buffer_.size() - start_ < body_) return std::nullopt;
            QByteArray body = buffer_.mid(start_, body_);
            start_ += body_;
            scanned_ = start_;
            body_ = -1;
            compact();
            return body;
        }
        // Each byte is looked at once for the end of its line, however
        // slowly the line arrives.
        const qsizetype end = buffer_.indexOf('\n', scanned_);
        // No line break yet: the scan resumes from the buffer's end next time, and a partial line
        // already past MaxHeaderLine breaks the framing without waiting for its end.
        if (end < 0) {
            scanned_ = buffer_.size();
            if (scanned_ - start_ > MaxHeaderLine) broken_ = true;
            compact();
            return std::nullopt;
        }
        QByteArrayView line = QByteArrayView(buffer_).sliced(start_, end - start_);
        start_ = scanned_ = end + 1;
        if (line.size() > MaxHeaderLine) broken_ = true;
        // Dropping a trailing carriage return lets lines end with CRLF or a bare LF.
        if (line.endsWith('\r')) line.chop(1);
        // The header ends at an empty line; only Content-Length matters.
        if (line.isEmpty()) {
            // A header with no valid Content-Length leaves length_ at -1, so body_ becomes -1 and
            // the loop reads another header instead of a body.
            body_ = length_;
            length_ = -1;
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.first(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            length_ = line.sliced(colon + 1).trimmed().toLongLong(&ok);
            if (!ok || length_ < 0) length_ = -1;
            if (length_ > MaxBody) broken_ = true;
        }
    }
    return std::nullopt;
}

// The bytes read go once there are more of them than of the rest.
void DapFrames::compact()
{
    // Compaction waits for at least 4096 consumed bytes: with start_ at 5000 and 4000 bytes unread
    // the first 5000 go, while with 6000 unread they stay.
    if (start_ < 4096 || start_ < buffer_.size() - start_) return;
    buffer_.remove(0, start_);
    scanned_ -= start_;
    start_ = 0;
}

void DapReader::run()
{
    for (;;) {
        while (const std::optional<QByteArray> body = frames_.next()) {
            const QJsonDocument document = QJsonDocument::fromJson(*body);
            if (document.isObject()) onMessage_(document.object());
        }
        if (frames_.broken() || !readMore()) return onEnd_();
    }
}

bool DapReader::readMore()
{
    // Waits in short rounds, so that the thread can be told to end.
    for (;;) {
        if (isInterruptionRequested()) return false;
        pollfd wanted{fd_, POLLIN, 0};
        // The 100 ms timeout bounds how long an interruption request waits to be seen.
        const int ready = ::poll(&wanted, 1, 100);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return false;
        if (ready == 0) continue;
        char chunk[4096];
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        // A read of 0 bytes is end of input; it and any error but EINTR end the reader.
        if (got <= 0) return false;
        frames_.append(QByteArrayView(chunk, got));
        return true;
    }
}

QByteArray frameDapMessage(const QJsonObject& message)
{
    const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
    // The length counts the bytes of the compact UTF-8 JSON, not its characters.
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
