#pragma once

#include "interpreter/extensions.h"
#include "media/mci_commands.h"
#include "media/mp3_information.h"
#include "media/sound_player.h"
#include "objects/pseudo_objects.h"

#include <optional>

namespace qoz::objects {
class ObjectSide;
}

// The medium a program plays (one at a time: a MIDI file, an MP3 file, a
// video or an audio CD), the sounds beside it, and the pseudo-objects
// メディア, ＣＤ, ＭＩＤＩ, ビデオ/動画 and ＭＰ３ that read and set its properties.
// 再生 and its fellows call the devices directly; 命令 に MCI reaches the same
// devices through their command strings.
namespace qoz::media {

// What is open: an audio CD, a MIDI file, another file played by Qt
// Multimedia (video), an MP3 file, or nothing.
enum class MediumMode { Cd = 0, Midi = 1, Other = 2, Mp3 = 3, None = 4 };

class MediaSide : public interpreter::MediaPlayback, public objects::PseudoObject {
public:
    MediaSide(bool console, objects::ObjectSide& objects);
    ~MediaSide() override;

    // Enters メディア and the names of every media kind (media_properties.h),
    // in either width, as owners of properties.
    void registerPseudoObjects(objects::PseudoObjects& table);

    void play(interpreter::HandlerContext& context, language::StatementRecord& record, bool repeat) override;
    void togglePause(interpreter::HandlerContext& context) override;
    void resume(interpreter::HandlerContext& context) override;
    void stop(interpreter::HandlerContext& context) override;
    QString commandString(interpreter::HandlerContext& context, const QString& command) override;
    void replay(interpreter::HandlerContext& context) override;
    void closeAll() override;

    void readProperty(interpreter::HandlerContext& context, const QString& owner, const QString& property,
                      const QString& arguments, QString& value) override;
    void writeProperty(interpreter::HandlerContext& context, const QString& owner, const QString& property,
                       const QString& value) override;

    MediumMode mode() const { return mode_; }

private:
    // The handlers of the property rows.
    friend class MediaProperties;

    void stopMedium(interpreter::HandlerContext& context);
    bool playCd(interpreter::HandlerContext& context, language::StatementRecord& record);
    bool playFile(interpreter::HandlerContext& context, language::StatementRecord& record, bool repeat, QString& name);
    bool openMp3(interpreter::HandlerContext& context, const QString& path);
    std::unique_ptr<MediaDevice> openDevice(const MciOpenRequest& request, QString& error);
    MediaDevice* medium() const;
    // "再生中", "一時停止中", "停止中", or empty with nothing open.
    QString stateWord() const;
    // A command string on behalf of a property or 命令: a failure is reported
    // (499) and gives the empty text.
    QString ask(interpreter::HandlerContext& context, const QString& command);
    void setRepeat(interpreter::HandlerContext& context, bool repeat);
    // Lets window messages run in short slices until `done` or a stop
    // request of the run.
    void waitUntil(interpreter::HandlerContext& context, const std::function<bool()>& done);
    // The MP3 volumes (0 to 100 each) on the MP3 file playing; Qt's output
    // has one volume, the louder channel's.
    void applyMp3Volume();

    bool console_;
    objects::ObjectSide& objects_;
    // The engine of the command string being sent: its working folder is
    // where a file named by a relative path lies.
    interpreter::HandlerContext* asking_ = nullptr;
    MciDevices devices_;
    SoundPlayer sounds_;
    MediumMode mode_ = MediumMode::None;
    int pauseState_ = 0;  // 0 playing, 1 stopped, 2 paused
    bool repeat_ = false;
    bool mp3ViaCommands_ = false;
    QString lastFile_;
    QString midiTitle_;
    std::optional<Mp3Information> mp3_;
    // What an MP3 file is played with, as the program set it.
    int outputRate_ = 0;
    int stepPitch_ = 0;
    int pitch_ = 0;
    int volumeLeft_ = 100;
    int volumeRight_ = 100;
};

// Before Qt Multimedia loads: its GStreamer back end unless the user chose
// one, and in a console run GStreamer's and GLib's messages kept off the
// output (they become Qt debug messages).
void PrepareMediaLibraries(bool console);

}  // namespace qoz::media
