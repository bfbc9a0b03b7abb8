// The properties of the pseudo-objects メディア, ＣＤ, ＭＩＤＩ, ビデオ/動画 and
// ＭＰ３: read from the medium open (its state, position, length, title, the
// MP3 file's information) and set on it. Positions are 64-bit and clamped
// to the medium's length.

#include "media/media_properties.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/protection.h"
#include "language/characters.h"
#include "language/number_text.h"
#include "media/media_side.h"
#include "platform/message_box_style.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace qoz::media {

using interpreter::HandlerContext;
using runtime::Message;
using namespace Qt::StringLiterals;

namespace {

// minutes (as many digits as needed, at least two) ":" seconds
QString timeText(qint64 seconds)
{
    // Negative seconds show as 00:00. The minutes are padded to two digits but never cut, so 125
    // gives "02:05" and 6000 gives "100:00".
    seconds = std::max<qint64>(seconds, 0);
    return QString::number(seconds / 60).rightJustified(2, u'0') + u':'
           + QString::number(seconds % 60).rightJustified(2, u'0');
}

qint64 roundedSeconds(qint64 milliseconds)
{
    // Rounds to the nearest whole second, with halves rounded away from zero: 1499 ms gives 1 and
    // 1500 ms gives 2.
    return qint64(std::llround(double(milliseconds) / 1000.0));
}

// A number the program wrote, as a 64-bit whole number clamped to `low`..`high`.
qint64 clampedNumber(const QString& text, qint64 low, qint64 high)
{
    // A text that gives NaN counts as `low`. Any other value is clamped first and then truncated
    // toward zero by the cast: "3.7" in 0..100 gives 3, and "-5" gives 0.
    const double value = language::TextToNumber(text);
    if (std::isnan(value)) return low;
    return qint64(std::clamp(value, double(low), double(high)));
}

// A position or length in the units of its kind: a MIDI file counts in
// hundredths of a second, a video in seconds, both with fractions.
constexpr qint64 MidiUnit = 100;
// Reading divides milliseconds by the unit: 2500 ms reads as 25 for a MIDI file and as 2.5 for a
// video.
constexpr qint64 VideoUnit = 1000;

}  // namespace

// The rows' handlers; a friend of the media side, whose state they read and set.
class MediaProperties {
public:
    // ＣＤ
    static QString cdState(MediaTarget& target, HandlerContext&, const QString&)
    {
        // Only an open CD answers with a state; any other medium, or none, gives an empty text.
        return target.side.mode_ == MediumMode::Cd ? target.side.stateWord() : QString();
    }
    static QString cdPosition(MediaTarget& target, HandlerContext& context)
    {
        // Goes through the command strings. On an error, ask reports it and returns an empty text,
        // so every CD reader and writer below sees an empty position then.
        return target.side.ask(context, u"status cdaudio position"_s);
    }
    static QString readCdTime(MediaTarget& target, HandlerContext& context, const QString&)
    {
        // Takes five characters from the fourth on, after the track number and its colon of the
        // track:minutes:seconds:frames position.
        return language::middleCharacters(cdPosition(target, context), 4, 5);
    }
    static void writeCdTime(MediaTarget& target, HandlerContext& context, const QString& value)
    {
        const QString position = cdPosition(target, context);
        // The first three characters keep the current track and its colon, so the program's time
        // is played within that track. An empty position has already been reported, and then
        // nothing is sent.
        if (!position.isEmpty()) target.side.ask(context, u"play cdaudio from "_s + position.left(3) + value.trimmed());
    }
    static QString cdTrackLength(MediaTarget& target, HandlerContext& context, const QString&)
    {
        // The first two characters of the position are the current track; with no position there
        // is no track to ask the length of.
        const QString track = cdPosition(target, context).left(2);
        if (track.isEmpty()) return QString();
        // Only the first five characters of the command string's reply are kept.
        return target.side.ask(context, u"status cdaudio length track "_s + track).left(5);
    }
    static QString cdLength(MediaTarget& target, HandlerContext& context, const QString&)
    {
        return target.side.ask(context, u"status cdaudio length"_s).left(5);
    }
    static QString cdTracks(MediaTarget& target, HandlerContext& context, const QString&)
    {
        return target.side.ask(context, u"status cdaudio number of tracks"_s);
    }
    static QString readCdTrack(MediaTarget& target, HandlerContext& context, const QString&)
    {
        return cdPosition(target, context).left(2);
    }
    static void writeCdTrack(MediaTarget& target, HandlerContext& context, const QString& value)
    {
        // Clamped to 1..99 and played from the track's start: "0" or a text that is no number
        // plays track 1, and "150" asks for track 99.
        target.side.ask(context,
                        u"play cdaudio from "_s + QString::number(clampedNumber(value, 1, 99)) + u":00:00:00"_s);
    }

    // ＭＩＤＩ and ビデオ: both ask the open medium; with none, the command
    // strings' error.
    static QString playingState(MediaTarget& target, HandlerContext&, const QString&)
    {
        // ＭＩＤＩ and ビデオ both report the one open medium's state, whatever kind it is; with nothing
        // open the text is empty.
        return target.side.stateWord();
    }
    static std::optional<qint64> mediumNumber(MediaTarget& target, HandlerContext& context, const QString& what)
    {
        const QString reply = target.side.ask(context, u"status qozmedia "_s + what);
        bool valid = false;
        // With nothing open, ask has already reported the error and returned an empty text, which
        // fails toLongLong, so the caller gets no number.
        const qint64 n = reply.toLongLong(&valid);
        return valid ? std::optional<qint64>(n) : std::nullopt;
    }
    template <qint64 Unit>
    static QString readPosition(MediaTarget& target, HandlerContext& context, const QString&)
    {
        const auto at = mediumNumber(target, context, u"position"_s);
        // The whole milliseconds from the command string become the kind's unit, fractions kept.
        return at ? language::FormatNumber(double(*at) / double(Unit)) : QString();
    }
    // A position past the medium's end is its end.
    template <qint64 Unit>
    static void writePosition(MediaTarget& target, HandlerContext& context, const QString& value)
    {
        // Reaches the device directly rather than through a command string, so the position stays
        // a 64-bit number.
        MediaDevice* device = target.side.devices_.find(u"qozmedia"_s);
        if (!device) {
            // Sent only so the command strings report their "not open" error the way every other
            // read does.
            target.side.ask(context, u"status qozmedia position"_s);  // reports that nothing is open
            return;
        }
        // Clamped to the 32-bit range before the multiplication, so the product fits in 64 bits. A
        // written fraction is dropped by the clamp: 2.5 on a video seeks to 2000 ms.
        const qint64 at = clampedNumber(value, 0, std::numeric_limits<qint32>::max()) * Unit;
        // After the stop, playFrom starts the medium from the new place whether it was playing,
        // paused or stopped.
        device->stop();
        device->playFrom(std::min(at, device->length()));
    }
    template <qint64 Unit>
    static QString length(MediaTarget& target, HandlerContext& context, const QString&)
    {
        const auto length = mediumNumber(target, context, u"length"_s);
        return length ? language::FormatNumber(double(*length) / double(Unit)) : QString();
    }
    static QString lengthTime(MediaTarget& target, HandlerContext& context, const QString&)
    {
        const auto length = mediumNumber(target, context, u"length"_s);
        // 90500 ms rounds to 91 seconds and reads as "01:31".
        return length ? timeText(roundedSeconds(*length)) : QString();
    }
    static QString positionTime(MediaTarget& target, HandlerContext& context, const QString&)
    {
        const auto at = mediumNumber(target, context, u"position"_s);
        return at ? timeText(roundedSeconds(*at)) : QString();
    }
    // Held on the media side, where playFile set it when the MIDI file was played; the device is
    // not asked.
    static QString midiTitle(MediaTarget& target, HandlerContext&, const QString&) { return target.side.midiTitle_; }

    // ＭＰ３: what TagLib read of the file, and how it is played.
    static MediaDevice* mp3Device(const MediaSide& side)
    {
        // Any other open medium gives none, so the MP3 rows do not act on a MIDI file or a video.
        return side.mode_ == MediumMode::Mp3 ? side.medium() : nullptr;
    }
    static const Mp3Information& mp3(const MediaSide& side)
    {
        // A default-constructed Mp3Information, so reads before any MP3 was read give its default
        // values.
        static const Mp3Information none;
        // stopMedium and closeAll leave mp3_ as it is, so the tag rows still answer for the last
        // file read after it stops.
        return side.mp3_ ? *side.mp3_ : none;
    }
    static QString readMp3File(MediaTarget& target, HandlerContext&, const QString&) { return mp3(target.side).path; }
    static void writeMp3File(MediaTarget& target, HandlerContext& context, const QString& value)
    {
        // The path is taken relative to the program, and only the file's information is read;
        // nothing starts playing.
        target.side.openMp3(context, context.absolutePath(value.trimmed()));
    }
    static QString mp3State(MediaTarget& target, HandlerContext&, const QString&)
    {
        return mp3Device(target.side) ? target.side.stateWord() : QString();
    }
    static QString readMp3Position(MediaTarget& target, HandlerContext&, const QString&)
    {
        MediaDevice* device = mp3Device(target.side);
        // Truncated to whole seconds, so 2999 ms reads as 2. Without an MP3 medium the position
        // reads as "0".
        return QString::number(device ? device->position() / 1000 : 0);
    }
    // A seek: a file playing plays on from there, one paused or stopped stays so.
    static void writeMp3Position(MediaTarget& target, HandlerContext&, const QString& value)
    {
        MediaDevice* device = mp3Device(target.side);
        if (!device) return;
        // The seconds become milliseconds and are capped at the file's length, so a position past
        // the end is the end.
        const qint64 at = std::min(clampedNumber(value, 0, std::numeric_limits<qint32>::max()) * 1000,
                                   device->length());
        // playFrom keeps a playing file playing from the new place. seek keeps a paused or stopped
        // file standing still.
        if (device->state() == MediaPlayState::Playing)
            device->playFrom(at);
        else
            device->seek(at);
    }
    static QString mp3Seconds(MediaTarget& target, HandlerContext&, const QString&)
    {
        // Comes from the information read from the file, not from the device, so it answers even
        // when nothing plays.
        return QString::number(mp3(target.side).lengthMilliseconds / 1000);
    }
    static QString mp3PositionTime(MediaTarget& target, HandlerContext&, const QString&)
    {
        MediaDevice* device = mp3Device(target.side);
        return device ? timeText(device->position() / 1000) : QString();
    }
    static QString mp3LengthTime(MediaTarget& target, HandlerContext&, const QString&)
    {
        // Unlike 長さ and 秒, this gives an empty text when no information was ever read.
        return target.side.mp3_ ? timeText(target.side.mp3_->lengthMilliseconds / 1000) : QString();
    }
    static QString readTitle(MediaTarget& target, HandlerContext&, const QString&) { return mp3(target.side).title; }
    static QString readArtist(MediaTarget& target, HandlerContext&, const QString&) { return mp3(target.side).artist; }
    static QString readAlbum(MediaTarget& target, HandlerContext&, const QString&) { return mp3(target.side).album; }
    static QString sampleRate(MediaTarget& target, HandlerContext&, const QString&)
    {
        return QString::number(mp3(target.side).sampleRate);
    }
    static QString bitRate(MediaTarget& target, HandlerContext&, const QString&)
    {
        return QString::number(mp3(target.side).bitRate);
    }
    static QString speakers(MediaTarget& target, HandlerContext&, const QString&)
    {
        // Any channel count other than 2, including 0 for a file never read, reads as mono.
        return mp3(target.side).channels == 2 ? u"ステレオ"_s : u"モノラル"_s;
    }

    // The tag is written into the file, which the protection setting may forbid.
    static void writeTag(MediaTarget& target, HandlerContext& context,
                         const std::function<void(Mp3Information&)>& change)
    {
        MediaSide& side = target.side;
        if (!side.mp3_) return;
        // The gate is told the property as the program wrote it, for example ＭＰ３のタイトル.
        if (!interpreter::ProtectionGate(
                context, interpreter::ProtectionCategories::Files, target.owner + u"の"_s + target.property))
            return;
        // The change is made on a copy. mp3_ takes it only when WriteMp3Tag succeeds, so a failed
        // write leaves the held information matching the file.
        Mp3Information changed = *side.mp3_;
        change(changed);
        if (WriteMp3Tag(changed)) side.mp3_ = changed;
    }
    // Tags keep at most their first 128 characters.
    static QString tagText(const QString& value) { return language::leftCharacters(value, 128); }
    static void writeTitle(MediaTarget& target, HandlerContext& context, const QString& value)
    {
        writeTag(target, context, [&](Mp3Information& tag) { tag.title = tagText(value); });
    }
    static void writeArtist(MediaTarget& target, HandlerContext& context, const QString& value)
    {
        writeTag(target, context, [&](Mp3Information& tag) { tag.artist = tagText(value); });
    }
    static void writeAlbum(MediaTarget& target, HandlerContext& context, const QString& value)
    {
        writeTag(target, context, [&](Mp3Information& tag) { tag.album = tagText(value); });
    }
    static void writeComment(MediaTarget& target, HandlerContext& context, const QString& value)
    {
        writeTag(target, context, [&](Mp3Information& tag) { tag.comment = tagText(value); });
    }
    static void writeYear(MediaTarget& target, HandlerContext& context, const QString& value)
    {
        // The year is clamped to 0..9999 and the genre below to 0..255; a text that is no number
        // gives 0.
        writeTag(target, context, [&](Mp3Information& tag) { tag.year = int(clampedNumber(value, 0, 9999)); });
    }
    static void writeGenre(MediaTarget& target, HandlerContext& context, const QString& value)
    {
        writeTag(target, context, [&](Mp3Information& tag) { tag.genre = int(clampedNumber(value, 0, 255)); });
    }

    // The volumes, 0 to 100 each; ボリューム sets both.
    static QString readLeftVolume(MediaTarget& target, HandlerContext&, const QString&)
    {
        // The volumes live on the media side and outlast the medium, so a file played later takes
        // them from applyMp3Volume.
        return QString::number(target.side.volumeLeft_);
    }
    static QString readRightVolume(MediaTarget& target, HandlerContext&, const QString&)
    {
        return QString::number(target.side.volumeRight_);
    }
    static void setVolumes(MediaSide& side, const QString& value, bool left, bool right)
    {
        // "150" gives 100, and "-3" or a text that is no number gives 0.
        const int volume = int(clampedNumber(value, 0, 100));
        if (left) side.volumeLeft_ = volume;
        if (right) side.volumeRight_ = volume;
        // The louder side sets the device's single volume: left 30 and right 80 give 0.8. Only an
        // MP3 medium takes it.
        side.applyMp3Volume();
    }
    static void writeVolume(MediaTarget& target, HandlerContext&, const QString& value)
    {
        setVolumes(target.side, value, true, true);
    }
    static void writeLeftVolume(MediaTarget& target, HandlerContext&, const QString& value)
    {
        setVolumes(target.side, value, true, false);
    }
    static void writeRightVolume(MediaTarget& target, HandlerContext&, const QString& value)
    {
        setVolumes(target.side, value, false, true);
    }

    // What the decoder plays: its output rate (what a sound card takes) and
    // the speed and pitch steps. Each needs a file open.
    static void mp3SettingFailed(HandlerContext& context)
    {
        interpreter::ReportError(context, Message::Mp3SettingFailed, platform::IconWarning);
    }
    static void setOutputRate(MediaTarget& target, HandlerContext& context, int rate)
    {
        // The rate must be at least 8000 and an MP3's information must have been read; otherwise
        // the warning is shown and the rate is kept.
        if (!target.side.mp3_ || rate < 8000)
            mp3SettingFailed(context);
        else
            target.side.outputRate_ = rate;
    }
    static QString readRate(MediaTarget& target, HandlerContext&, const QString&)
    {
        return QString::number(target.side.outputRate_);
    }
    static void writeRate(MediaTarget& target, HandlerContext& context, const QString& value)
    {
        // "4000" stays 4000 and is refused; "500000" becomes 192000 and is taken.
        setOutputRate(target, context, int(clampedNumber(value, 0, 192000)));
    }
    // モード 0 and 1 are the two rates of old sound cards; any other is refused.
    static void writeMode(MediaTarget& target, HandlerContext& context, const QString& value)
    {
        const int mode = int(clampedNumber(value, 0, 192000));
        // Any other mode becomes -1, which setOutputRate refuses with the warning.
        setOutputRate(target, context, mode == 0 ? 24000 : mode == 1 ? 12000 : -1);
    }
    static void setStep(MediaTarget& target, HandlerContext& context, int& step, const QString& value)
    {
        if (!target.side.mp3_) {
            mp3SettingFailed(context);
            return;
        }
        // Clamped to -100..100 on the field the caller passes: stepPitch_ for 再生速度, pitch_ for
        // ピッチ.
        step = int(clampedNumber(value, -100, 100));
    }
    static QString readSpeed(MediaTarget& target, HandlerContext&, const QString&)
    {
        return QString::number(target.side.stepPitch_);
    }
    static void writeSpeed(MediaTarget& target, HandlerContext& context, const QString& value)
    {
        setStep(target, context, target.side.stepPitch_, value);
    }
    static QString readPitch(MediaTarget& target, HandlerContext&, const QString&)
    {
        return QString::number(target.side.pitch_);
    }
    static void writePitch(MediaTarget& target, HandlerContext& context, const QString& value)
    {
        setStep(target, context, target.side.pitch_, value);
    }
};

namespace {

using Row = MediaKind::Row;
using P = MediaProperties;

constexpr QStringView CdNames[] = {u"ＣＤ"};
// Each row pairs a property's name with a reader and a writer; a null reader makes the row
// write-only, and a null writer makes it read-only.
constexpr Row Cd[] = {
    {u"状態", &P::cdState, nullptr},
    {u"現在時間", &P::readCdTime, &P::writeCdTime},
    {u"時間", &P::cdTrackLength, nullptr},
    {u"総時間", &P::cdLength, nullptr},
    {u"トラック数", &P::cdTracks, nullptr},
    {u"現在トラック", &P::readCdTrack, &P::writeCdTrack},
};

constexpr QStringView MidiNames[] = {u"ＭＩＤＩ"};
// The MIDI and video rows share their handlers and differ only in the unit the position and length
// are counted in.
constexpr Row Midi[] = {
    {u"状態", &P::playingState, nullptr},
    {u"位置", &P::readPosition<MidiUnit>, &P::writePosition<MidiUnit>},
    {u"長さ", &P::length<MidiUnit>, nullptr},
    {u"時間", &P::lengthTime, nullptr},
    {u"現在時間", &P::positionTime, nullptr},
    {u"タイトル", &P::midiTitle, nullptr},
};

constexpr QStringView VideoNames[] = {u"ビデオ", u"動画"};
constexpr Row Video[] = {
    {u"状態", &P::playingState, nullptr},
    {u"位置", &P::readPosition<VideoUnit>, &P::writePosition<VideoUnit>},
    {u"長さ", &P::length<VideoUnit>, nullptr},
    {u"時間", &P::lengthTime, nullptr},
    {u"現在時間", &P::positionTime, nullptr},
};

constexpr QStringView Mp3Names[] = {u"ＭＰ３"};
// 長さ and 秒 both read the whole seconds of the file's information.
constexpr Row Mp3[] = {
    {u"ファイル名", &P::readMp3File, &P::writeMp3File},
    {u"状態", &P::mp3State, nullptr},
    {u"位置", &P::readMp3Position, &P::writeMp3Position},
    {u"長さ", &P::mp3Seconds, nullptr},
    {u"秒", &P::mp3Seconds, nullptr},
    {u"現在時間", &P::mp3PositionTime, nullptr},
    {u"時間", &P::mp3LengthTime, nullptr},
    {u"タイトル", &P::readTitle, &P::writeTitle},
    {u"アーティスト", &P::readArtist, &P::writeArtist},
    {u"アルバム", &P::readAlbum, &P::writeAlbum},
    {u"コメント", nullptr, &P::writeComment},
    {u"リリース年", nullptr, &P::writeYear},
    {u"ジャンル", nullptr, &P::writeGenre},
    {u"サンプルレート", &P::sampleRate, nullptr},
    {u"ビットレート", &P::bitRate, nullptr},
    {u"スピーカ", &P::speakers, nullptr},
    {u"ボリューム", nullptr, &P::writeVolume},
    {u"ボリューム左", &P::readLeftVolume, &P::writeLeftVolume},
    {u"ボリューム右", &P::readRightVolume, &P::writeRightVolume},
    {u"レート", &P::readRate, &P::writeRate},
    {u"モード", nullptr, &P::writeMode},
    {u"再生速度", &P::readSpeed, &P::writeSpeed},
    {u"ピッチ", &P::readPitch, &P::writePitch},
};

// The kind a name stands for; メディア is the kind of the medium open, none
// while nothing is.
const MediaKind* kindCalled(const QString& owner, MediumMode open)
{
    // The kinds are in MediumMode's order, because the open mode's number indexes them below and
    // in readProperty.
    const std::span<const MediaKind* const> kinds = MediaKinds();
    for (const MediaKind* kind : kinds)
        if (kind->isCalled(owner)) return kind;
    // With nothing open, メディア has no kind, and its reads and writes are ignored without a warning.
    return open == MediumMode::None ? nullptr : kinds[size_t(open)];
}

}  // namespace

// Each kind is built on the first call and the same four pointers are returned after it.
std::span<const MediaKind* const> MediaKinds()
{
    // Built once per process from the vocabulary; read-only afterwards.
    static const MediaKind cd(CdNames, Cd);
    static const MediaKind midi(MidiNames, Midi);
    static const MediaKind video(VideoNames, Video);
    static const MediaKind mp3(Mp3Names, Mp3);
    static const MediaKind* const kinds[] = {&cd, &midi, &video, &mp3};
    return kinds;
}

void MediaSide::registerPseudoObjects(objects::PseudoObjects& table)
{
    // メディア is registered as its own name; each kind then registers its own names with the same
    // side.
    table.add(MediumWord.toString(), this);
    for (const MediaKind* kind : MediaKinds()) kind->registerWith(table, this);
}

void MediaSide::readProperty(HandlerContext& context, const QString& owner, const QString& property,
                             const QString& arguments, QString& value)
{
    // An owner with no kind leaves `value` as the caller gave it.
    const MediaKind* kind = kindCalled(owner, mode_);
    if (!kind) return;
    MediaTarget target{*this, owner, property};
    // A false return means the kind has no readable row of that name, which is then reported as a
    // warning.
    if (kind->read(target, context, property, arguments, value)) return;
    interpreter::ReportError(context, Message::NoSuchSettingItem, platform::IconWarning, property);
    // A CD answers a property it does not have with True, after the warning.
    if (kind == MediaKinds()[size_t(MediumMode::Cd)]) value = u"True"_s;
}

void MediaSide::writeProperty(HandlerContext& context, const QString& owner, const QString& property,
                              const QString& value)
{
    // The same lookup as readProperty: a write to メディア with nothing open is dropped silently.
    const MediaKind* kind = kindCalled(owner, mode_);
    if (!kind) return;
    MediaTarget target{*this, owner, property};
    // Writing a property that has no row is reported as a warning, and the medium is left
    // unchanged.
    if (!kind->write(target, context, property, value))
        interpreter::ReportError(context, Message::NoSuchSettingItem, platform::IconWarning, property);
}

}  // namespace qoz::media
