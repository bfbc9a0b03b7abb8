#pragma once

#include <QString>

// Short text messages between running programs of one user: a channel is
// one file in the user's own folder, replaced whole by every message, that
// holds a stamp of the sending and the text. Whoever looks at the channel
// and finds a stamp it has not seen has received the message, the sender
// too; a message sent before the last look is missed when another follows
// it first.
namespace qoz::platform {

class MessageChannel {
public:
    explicit MessageChannel(const QString& name);

    const QString& name() const { return name_; }

    // Puts a message on the channel; false when it cannot be written.
    bool send(const QString& text);
    // A message not seen before, if there is one.
    bool receive(QString& text);
    // Removes the channel's file when the message on it is this one's own.
    void close();

private:
    QString name_;
    QString path_;
    QByteArray lastStamp_;
    QByteArray ownStamp_;
    qint64 lastChange_ = -1;  // the file seen last, by inode, change time and size
};

}  // namespace qoz::platform
