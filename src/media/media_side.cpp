// 再生 and its fellows over the devices: one medium open at a time, opened
// and steered by structured calls (never command strings made of file
// names), and closed when the run ends.

#include "media/media_side.h"

#include "interpreter/communication.h"
#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/kana_width.h"
#include "language/number_text.h"
#include "language/particles.h"
#include "media/cd_device.h"
#include "media/player_device.h"
#include "objects/object_side.h"
#include "objects/picture_box.h"
#include "platform/message_box_style.h"
#include "midi/midi_file.h"
#include "midi/midi_out.h"
#include "platform/platform.h"
#include "platform/wave_file.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace qoz::media {

using interpreter::Engine;
using interpreter::HandlerContext;
using runtime::Message;
using namespace Qt::StringLiterals;

namespace {

// The one medium of 再生 goes by this alias among the command strings' devices.
const QString MediumAlias = u"qozmedia"_s;
const QString CdAlias = u"cdaudio"_s;

QString extensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// One slice of a wait: window messages run, and the rest of the slice is slept
// (a platform with nothing to wait for returns at once).
void waitSlice(HandlerContext& context, int milliseconds)
{
    const qint64 start = midi::MidiClockMilliseconds();
    context.platform().waitForEvents(milliseconds);
    interpreter::PollCommunication(context);
    const qint64 left = start + milliseconds - midi::MidiClockMilliseconds();
    if (left > 0) QThread::msleep(ulong(left));
}

}  // namespace

MediaSide::MediaSide(bool console, objects::ObjectSide& objects)
    : console_(console),
      objects_(objects),
      devices_([this](const MciOpenRequest& request, QString& error) { return openDevice(request, error); },
               [this](MediaDevice& device) {
                   // "play … wait": until the device has played to its end.
                   if (asking_) waitUntil(*asking_, [&device] { return device.state() != MediaPlayState::Playing; });
               }),
      sounds_(console)
{}

MediaSide::~MediaSide()
{
    closeAll();
}

MediaDevice* MediaSide::medium() const
{
    switch (mode_) {
    case MediumMode::None:
        return nullptr;
    case MediumMode::Cd:
        return devices_.find(CdAlias);
    default:
        return devices_.find(MediumAlias);
    }
}

QString MediaSide::stateWord() const
{
    const MediaDevice* device = medium();
    if (!device) return QString();
    switch (device->state()) {
    case MediaPlayState::Playing:
        return u"再生中"_s;
    case MediaPlayState::Paused:
        return u"一時停止中"_s;
    default:
        return u"停止中"_s;
    }
}

QString MediaSide::ask(HandlerContext& context, const QString& command)
{
    asking_ = &context;
    const MciReply reply = devices_.send(command);
    asking_ = nullptr;
    if (reply.error) {
        interpreter::ReportError(context, Message::MediaCommandFailed, platform::IconError, reply.text);
        return QString();
    }
    return reply.text;
}

void MediaSide::setRepeat(HandlerContext& context, bool repeat)
{
    repeat_ = repeat;
    // The run loop asks only while something could start again.
    context.media().repeating = repeat && mode_ != MediumMode::None;
}

std::unique_ptr<MediaDevice> MediaSide::openDevice(const MciOpenRequest& request, QString& error)
{
    if (request.type == u"cdaudio") {
        std::unique_ptr<CdDevice> cd = OpenCdDevice(request.element, error);
        return cd;
    }
    const QString path = asking_ ? asking_->absolutePath(request.element) : request.element;
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        error = MciErrorText(MciErrors::FileNotFound);
        return nullptr;
    }
    const QString extension = extensionOf(path);
    if (request.type == u"sequencer" || extension == u"mid" || extension == u"rim" || extension == u"rmi")
        return OpenMidiFileDevice(path, console_, error);
    if (request.type == u"waveaudio" || extension == u"wav") {
        // A wave file opened by name keeps time for its length.
        const std::optional<platform::WaveInfo> wave = platform::ReadWaveInfo(path);
        if (!wave) {
            error = MciErrorText(MciErrors::CannotOpen);
            return nullptr;
        }
        if (!AudioOutputExists(console_)) return MakeSilentDevice(wave->durationMilliseconds);
        return OpenPlayerDevice(path, nullptr, true, wave->durationMilliseconds, error);
    }
    return OpenPlayerDevice(path, request.parent, AudioOutputExists(console_), 0, error);
}

void MediaSide::stopMedium(HandlerContext& context)
{
    if (mode_ == MediumMode::None) return;
    devices_.close(mode_ == MediumMode::Cd ? CdAlias : MediumAlias);
    pauseState_ = 1;
    // The output of 演奏 falls silent. It stays open: a 演奏 whose window
    // events stopped the medium still plays on it.
    if (context.media().midiOut) context.media().midiOut->reset();
    mode_ = MediumMode::None;
    setRepeat(context, false);
}

void MediaSide::play(HandlerContext& context, language::StatementRecord& record, bool repeat)
{
    stopMedium(context);
    const QString head = language::toHalfWidth(record.object.trimmed().left(2)).toUpper();
    bool started = false;
    QString name;
    if (head == u"CD") {
        started = playCd(context, record);
        name = u"CD"_s;
    } else {
        started = playFile(context, record, repeat, name);
    }
    if (!started) return;
    pauseState_ = 0;
    lastFile_ = name;
    setRepeat(context, repeat);
}

bool MediaSide::playCd(HandlerContext& context, language::StatementRecord& record)
{
    QString of = u"の"_s;
    QString drive = u"ドライブ"_s;
    QString track = u"トラック"_s;
    language::QueryParticles(record, {&of, &drive, &track});
    QString error;
    const QString driveName = drive.isEmpty() ? QString()
                                              : language::toHalfWidth(interpreter::ResolveValue(context, drive));
    std::unique_ptr<CdDevice> cd = OpenCdDevice(driveName, error);
    if (!cd) {
        interpreter::ReportError(context, Message::MediaCommandFailed, platform::IconError, error);
        return false;
    }
    qint64 from = 0;
    if (!track.isEmpty()) {
        // Compared as a number first: a text that is none, or a huge number,
        // is no track.
        const double number = interpreter::ToNumber(context, track);
        if (!(number >= 1 && number < double(cd->tracks().size()) + 1)) {
            interpreter::ReportError(
                context, Message::MediaCommandFailed, platform::IconError, MciErrorText(MciErrors::OutOfRange));
            return false;
        }
        from = cd->tracks()[size_t(number) - 1].start;
    }
    cd->playFrom(from);
    devices_.insert(CdAlias, std::move(cd), true);
    mode_ = MediumMode::Cd;
    return true;
}

bool MediaSide::playFile(HandlerContext& context, language::StatementRecord& record, bool repeat, QString& name)
{
    name = interpreter::ResolveValue(context, record.object).trimmed();
    const bool eventSound = name.endsWith(u"_win", Qt::CaseInsensitive);
    const QString path = eventSound ? name : context.absolutePath(name);
    const QString extension = extensionOf(name);
    if (extension == u"wav" && !eventSound) {
        if (!repeat) {
            sounds_.playWave(path);
            return true;
        }
        // Played to its end, in slices that let window messages run; a stop
        // request of the run ends it early.
        sounds_.playWaveToEnd(
            path,
            [&context](int milliseconds) { waitSlice(context, milliseconds); },
            [&context] { return context.stopRequested(); });
        QThread::msleep(1);
        return true;
    }
    if (eventSound) {
        sounds_.playEventSound(name.chopped(4));
        return true;
    }
    if (!QFileInfo(path).isFile()) {
        interpreter::ReportError(context, Message::NotFound, platform::IconError, path);
        return false;
    }
    name = path;
    QString error;
    std::unique_ptr<MediaDevice> device;
    // A file already told to be no MP3 is not told again when the player
    // cannot take it either.
    bool told = false;
    if (extension == u"rim" || extension == u"mid") {
        midiTitle_ = midi::MidiFileTitle(path);
        device = OpenMidiFileDevice(path, console_, error);
        mode_ = MediumMode::Midi;
    } else if (extension == u"mp3" || extension == u"mp2" || extension == u"mp1" || extension == u"rmp") {
        const bool readHere = !mp3ViaCommands_;
        if (readHere && openMp3(context, path)) {
            // Without an audio output the file keeps time silently.
            device = AudioOutputExists(console_)
                         ? OpenPlayerDevice(path, nullptr, true, mp3_->lengthMilliseconds, error)
                         : MakeSilentDevice(mp3_->lengthMilliseconds);
            mode_ = MediumMode::Mp3;
        } else {
            told = readHere;  // openMp3 has told why
            device = OpenPlayerDevice(path, nullptr, AudioOutputExists(console_), 0, error);
            mode_ = MediumMode::Other;
        }
    } else {
        // Video and other files: inside the window or control given by で.
        QString where = u"で"_s;
        language::QueryParticles(record, {&where});
        QWidget* parent = nullptr;
        if (!where.isEmpty())
            if (objects::ProgramObject* object = objects_.registry().findObject(context, where, true, false))
                parent = object->widget.data();
        // A window shows the video in its own size; a picture box either
        // takes the video's size or keeps its own and fills it.
        PictureFit fit = PictureFit::NaturalSize;
        if (auto* box = dynamic_cast<objects::PictureBox*>(parent))
            fit = box->autoSize() ? PictureFit::SizeWidgetToIt : PictureFit::FillContents;
        device = OpenPlayerDevice(path, parent, AudioOutputExists(console_), 0, error, fit);
        mode_ = MediumMode::Other;
    }
    if (!device) {
        mode_ = MediumMode::None;
        if (!told) interpreter::ReportError(context, Message::MediaCommandFailed, platform::IconError, error);
        return false;
    }
    device->playFrom(0);
    devices_.insert(MediumAlias, std::move(device));
    applyMp3Volume();
    return true;
}

bool MediaSide::openMp3(HandlerContext& context, const QString& path)
{
    std::optional<Mp3Information> information = ReadMp3Information(path);
    if (!information) {
        const QString detail = QFileInfo(path).isFile() ? u"2"_s : path + u"が見つかりません。"_s;
        interpreter::ReportError(context, Message::Mp3PlaybackFailed, platform::IconWarning, detail);
        mp3ViaCommands_ = true;
        return false;
    }
    mp3_ = std::move(information);
    if (outputRate_ == 0) outputRate_ = mp3_->sampleRate;
    return true;
}

void MediaSide::waitUntil(HandlerContext& context, const std::function<bool()>& done)
{
    constexpr int SliceMilliseconds = 20;
    while (!done() && !context.stopRequested()) waitSlice(context, SliceMilliseconds);
}

void MediaSide::applyMp3Volume()
{
    if (MediaDevice* device = mode_ == MediumMode::Mp3 ? medium() : nullptr)
        device->setVolume(std::max(volumeLeft_, volumeRight_) / 100.0);
}

void MediaSide::togglePause(HandlerContext&)
{
    MediaDevice* device = medium();
    if (!device || pauseState_ == 1) return;
    if (pauseState_ == 0) {
        device->pause();
        pauseState_ = 2;
    } else {
        device->resume();
        pauseState_ = 0;
    }
}

void MediaSide::resume(HandlerContext&)
{
    MediaDevice* device = medium();
    if (!device) return;
    if (mode_ == MediumMode::Cd || mode_ == MediumMode::Midi)
        device->play();
    else
        device->resume();
    pauseState_ = 0;
}

void MediaSide::stop(HandlerContext& context)
{
    stopMedium(context);
}

QString MediaSide::commandString(HandlerContext& context, const QString& command)
{
    return ask(context, command);
}

void MediaSide::replay(HandlerContext&)
{
    MediaDevice* device = medium();
    if (!repeat_ || !device || device->state() != MediaPlayState::Stopped) return;
    if (mode_ == MediumMode::Cd)
        device->play();
    else
        device->playFrom(0);
    pauseState_ = 0;
}

void MediaSide::closeAll()
{
    devices_.closeAll();
    sounds_.stopAll();
    mode_ = MediumMode::None;
    repeat_ = false;
    pauseState_ = 0;
}

}  // namespace qoz::media
