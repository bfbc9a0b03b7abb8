// The properties of the pseudo-objects メディア, ＣＤ, ＭＩＤＩ, ビデオ/動画 and
// ＭＰ３: read from the medium open (its state, position, length, title, the
// MP3 file's information) and set on it. Positions are 64-bit and clamped
// to the medium's length.

#include "media/media_side.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/protection.h"
#include "language/characters.h"
#include "language/number_text.h"
#include "objects/object_names.h"
#include "platform/message_box_style.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace qoz::media {

using interpreter::Engine;
using interpreter::HandlerContext;
using runtime::Message;
using namespace Qt::StringLiterals;

namespace {

enum class Owner { Medium, Cd, Midi, Video, Mp3 };

Owner ownerOf(const QString& name)
{
    const QString key = objects::ObjectNameKey(name);
    if (key == objects::ObjectNameKey(u"ＣＤ"_s)) return Owner::Cd;
    if (key == objects::ObjectNameKey(u"ＭＩＤＩ"_s)) return Owner::Midi;
    if (key == objects::ObjectNameKey(u"ビデオ"_s) || key == objects::ObjectNameKey(u"動画"_s)) return Owner::Video;
    if (key == objects::ObjectNameKey(u"ＭＰ３"_s)) return Owner::Mp3;
    return Owner::Medium;
}

// minutes (as many digits as needed, at least two) ":" seconds
QString timeText(qint64 seconds)
{
    seconds = std::max<qint64>(seconds, 0);
    return QString::number(seconds / 60).rightJustified(2, u'0') + u':'
           + QString::number(seconds % 60).rightJustified(2, u'0');
}

qint64 roundedSeconds(qint64 milliseconds)
{
    return qint64(std::llround(double(milliseconds) / 1000.0));
}

// A number the program wrote, as a 64-bit whole number clamped to `low`..`high`.
qint64 clampedNumber(const QString& text, qint64 low, qint64 high)
{
    const double value = language::TextToNumber(text);
    if (std::isnan(value)) return low;
    return qint64(std::clamp(value, double(low), double(high)));
}

}  // namespace

void MediaSide::readProperty(HandlerContext& context, const QString& ownerName, const QString& property, const QString&,
                             QString& value)
{
    Owner owner = ownerOf(ownerName);
    if (owner == Owner::Medium) {
        switch (mode_) {
        case MediumMode::Cd:
            owner = Owner::Cd;
            break;
        case MediumMode::Midi:
            owner = Owner::Midi;
            break;
        case MediumMode::Other:
            owner = Owner::Video;
            break;
        case MediumMode::Mp3:
            owner = Owner::Mp3;
            break;
        case MediumMode::None:
            return;
        }
    }
    const auto unknown = [&] {
        interpreter::ReportError(context, Message::NoSuchSettingItem, platform::IconWarning, property);
    };

    if (owner == Owner::Cd) {
        if (property == u"状態") {
            value = mode_ == MediumMode::Cd ? stateWord() : QString();
            return;
        }
        const auto position = [&] { return ask(context, u"status cdaudio position"_s); };
        if (property == u"現在時間")
            value = language::middleCharacters(position(), 4, 5);
        else if (property == u"時間") {
            const QString track = position().left(2);
            if (!track.isEmpty()) value = ask(context, u"status cdaudio length track "_s + track).left(5);
        } else if (property == u"総時間")
            value = ask(context, u"status cdaudio length"_s).left(5);
        else if (property == u"トラック数")
            value = ask(context, u"status cdaudio number of tracks"_s);
        else if (property == u"現在トラック")
            value = position().left(2);
        else {
            unknown();
            value = u"True"_s;
        }
        return;
    }

    if (owner == Owner::Midi || owner == Owner::Video) {
        if (property == u"状態") {
            value = stateWord();
            return;
        }
        const bool midi = owner == Owner::Midi;
        // Both ask the open medium; with none, the command strings' error.
        const auto number = [&](const QString& what) -> std::optional<qint64> {
            const QString reply = ask(context, u"status qozmedia "_s + what);
            bool valid = false;
            const qint64 n = reply.toLongLong(&valid);
            return valid ? std::optional<qint64>(n) : std::nullopt;
        };
        if (property == u"位置") {
            if (const auto at = number(u"position"_s))
                value = language::FormatNumber(double(*at) / (midi ? 100.0 : 1000.0));
        } else if (property == u"長さ") {
            if (const auto length = number(u"length"_s))
                value = language::FormatNumber(double(*length) / (midi ? 100.0 : 1000.0));
        } else if (property == u"時間") {
            if (const auto length = number(u"length"_s)) value = timeText(roundedSeconds(*length));
        } else if (property == u"現在時間") {
            if (const auto at = number(u"position"_s)) value = timeText(roundedSeconds(*at));
        } else if (midi && property == u"タイトル") {
            value = midiTitle_;
        } else {
            unknown();
        }
        return;
    }

    // ＭＰ３
    MediaDevice* device = mode_ == MediumMode::Mp3 ? medium() : nullptr;
    const Mp3Information none;
    const Mp3Information& information = mp3_ ? *mp3_ : none;
    if (property == u"ファイル名" || property == u"フォルダ名")
        value = information.path;
    else if (property == u"状態")
        value = device ? stateWord() : QString();
    else if (property == u"位置")
        value = QString::number(device ? device->position() / 1000 : 0);
    else if (property == u"長さ" || property == u"秒")
        value = QString::number(information.lengthMilliseconds / 1000);
    else if (property == u"現在時間")
        value = device ? timeText(device->position() / 1000) : QString();
    else if (property == u"時間")
        value = mp3_ ? timeText(information.lengthMilliseconds / 1000) : QString();
    else if (property == u"タイトル")
        value = information.title;
    else if (property == u"アーティスト")
        value = information.artist;
    else if (property == u"アルバム")
        value = information.album;
    else if (property == u"サンプルレート")
        value = QString::number(information.sampleRate);
    else if (property == u"ビットレート")
        value = QString::number(information.bitRate);
    else if (property == u"レート")
        value = QString::number(outputRate_);
    else if (property == u"再生速度")
        value = QString::number(stepPitch_);
    else if (property == u"ピッチ")
        value = QString::number(pitch_);
    else if (property == u"スピーカ")
        value = information.channels == 2 ? u"ステレオ"_s : u"モノラル"_s;
    else if (property == u"ボリューム左")
        value = QString::number(volumeLeft_);
    else if (property == u"ボリューム右")
        value = QString::number(volumeRight_);
    else
        unknown();
}

void MediaSide::writeProperty(HandlerContext& context, const QString& ownerName, const QString& property,
                              const QString& value)
{
    Owner owner = ownerOf(ownerName);
    if (owner == Owner::Medium) {
        static constexpr Owner ByMode[] = {Owner::Cd, Owner::Midi, Owner::Video, Owner::Mp3};
        if (mode_ == MediumMode::None) return;
        owner = ByMode[int(mode_)];
    }
    const auto unknown = [&] {
        interpreter::ReportError(context, Message::NoSuchSettingItem, platform::IconWarning, property);
    };

    if (owner == Owner::Cd) {
        if (property == u"現在時間") {
            const QString position = ask(context, u"status cdaudio position"_s);
            if (!position.isEmpty()) ask(context, u"play cdaudio from "_s + position.left(3) + value.trimmed());
        } else if (property == u"現在トラック") {
            ask(context, u"play cdaudio from "_s + QString::number(clampedNumber(value, 1, 99)) + u":00:00:00"_s);
        } else {
            unknown();
        }
        return;
    }

    if (owner == Owner::Midi || owner == Owner::Video) {
        if (property != u"位置") {
            unknown();
            return;
        }
        MediaDevice* device = devices_.find(u"qozmedia"_s);
        if (!device) {
            ask(context, u"status qozmedia position"_s);  // reports that nothing is open
            return;
        }
        // A position past the medium's end is its end.
        const qint64 unit = owner == Owner::Midi ? 100 : 1000;
        const qint64 at = clampedNumber(value, 0, std::numeric_limits<qint32>::max()) * unit;
        device->stop();
        device->playFrom(std::min(at, device->length()));
        return;
    }

    // ＭＰ３
    const auto failed = [&] { interpreter::ReportError(context, Message::Mp3SettingFailed, platform::IconWarning); };
    MediaDevice* device = mode_ == MediumMode::Mp3 ? medium() : nullptr;
    const auto writeTag = [&](auto change) {
        if (!mp3_) return;
        // The tag is written into the file, which the protection setting may forbid.
        if (!interpreter::ProtectionGate(
                context, interpreter::ProtectionCategories::Files, ownerName + u"の"_s + property))
            return;
        Mp3Information changed = *mp3_;
        change(changed);
        if (WriteMp3Tag(changed)) mp3_ = changed;
    };
    const QString limited = language::leftCharacters(value, 128);
    if (property == u"ファイル名" || property == u"フォルダ名")
        openMp3(context, context.absolutePath(value.trimmed()));
    else if (property == u"位置") {
        // A seek: a file playing plays on from there, one paused or stopped stays so.
        if (device) {
            const qint64 at = std::min(clampedNumber(value, 0, std::numeric_limits<qint32>::max()) * 1000,
                                       device->length());
            if (device->state() == MediaPlayState::Playing)
                device->playFrom(at);
            else
                device->seek(at);
        }
    } else if (property == u"タイトル")
        writeTag([&](Mp3Information& tag) { tag.title = limited; });
    else if (property == u"アーティスト")
        writeTag([&](Mp3Information& tag) { tag.artist = limited; });
    else if (property == u"アルバム")
        writeTag([&](Mp3Information& tag) { tag.album = limited; });
    else if (property == u"コメント")
        writeTag([&](Mp3Information& tag) { tag.comment = limited; });
    else if (property == u"リリース年")
        writeTag([&](Mp3Information& tag) { tag.year = int(clampedNumber(value, 0, 9999)); });
    else if (property == u"ジャンル")
        writeTag([&](Mp3Information& tag) { tag.genre = int(clampedNumber(value, 0, 255)); });
    else if (property == u"ボリューム" || property == u"ボリューム左" || property == u"ボリューム右") {
        const int volume = int(clampedNumber(value, 0, 100));
        if (property != u"ボリューム右") volumeLeft_ = volume;
        if (property != u"ボリューム左") volumeRight_ = volume;
        applyMp3Volume();
    } else if (property == u"レート" || property == u"モード") {
        // The decoder's output rate: what a sound card takes.
        int rate = int(clampedNumber(value, 0, 192000));
        if (property == u"モード") rate = rate == 0 ? 24000 : rate == 1 ? 12000 : -1;
        if (!mp3_ || rate < 8000)
            failed();
        else
            outputRate_ = rate;
    } else if (property == u"再生速度" || property == u"ピッチ") {
        if (!mp3_) {
            failed();
            return;
        }
        (property == u"再生速度" ? stepPitch_ : pitch_) = int(clampedNumber(value, -100, 100));
    } else
        unknown();
}

}  // namespace qoz::media
