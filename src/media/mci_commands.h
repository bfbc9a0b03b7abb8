#pragma once

#include "media/media_device.h"

#include <QString>

#include <functional>
#include <map>

class QWidget;

// The command strings of Windows' media control interface (MCI), as far as
// programs use them to play and ask: open, close, play, pause, resume,
// stop, seek, set, status, put, where, window. Nothing here records, saves
// or edits: record, save, delete, cut, copy, paste, capture and "open new"
// are refused, so a program's text cannot write files this way.
namespace qoz::media {

struct MciReply {
    int error = 0;  // 0 when the command succeeded
    QString text;   // the reply, or the error's text
};

// What "open" asks for; the opener makes the device.
struct MciOpenRequest {
    QString element;  // the file, or empty for a device such as cdaudio
    QString type;     // "sequencer", "cdaudio", "mpegvideo" … as written, lower case
    QWidget* parent = nullptr;
};

// The devices open by alias (lower case); "cdaudio" is the CD drive's.
class MciDevices {
public:
    using Opener = std::function<std::unique_ptr<MediaDevice>(const MciOpenRequest&, QString& error)>;

    // Waits while a device plays, for "play … wait".
    using Waiter = std::function<void(MediaDevice&)>;

    MciDevices(Opener opener, Waiter waiter) : opener_(std::move(opener)), waiter_(std::move(waiter)) {}

    MciReply send(const QString& command);

    // The structured calls of 再生 and its fellows use the same devices.
    MediaDevice* find(const QString& alias) const;
    void insert(const QString& alias, std::unique_ptr<MediaDevice> device, bool tmsf = false);
    void close(const QString& alias);
    void closeAll();

private:
    struct Entry {
        std::unique_ptr<MediaDevice> device;
        bool tmsf = false;  // times as track:minutes:seconds:frames (a CD)
    };
    MciReply open(const QStringList& words);
    MciReply status(Entry& entry, const QStringList& words);
    qint64 readTime(const Entry& entry, const QString& text) const;
    QString writeTime(const Entry& entry, qint64 milliseconds) const;

    Opener opener_;
    Waiter waiter_;
    std::map<QString, Entry> entries_;
};

// Texts of the errors, for the replies and messages.
namespace MciErrors {
inline constexpr int NotOpen = 263;
inline constexpr int FileNotFound = 275;
inline constexpr int Unrecognised = 261;
inline constexpr int Unsupported = 274;
inline constexpr int DuplicateAlias = 289;
inline constexpr int BadParameter = 256;
inline constexpr int OutOfRange = 282;
inline constexpr int CannotOpen = 266;
}  // namespace MciErrors
QString MciErrorText(int error);

}  // namespace qoz::media
