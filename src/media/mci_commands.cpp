/*
 * Carries out command strings against a table of opened media devices, keyed by lower-cased alias.
 * send splits a command into words and refuses recording and editing verbs. It passes open to
 * open, which builds an MciOpenRequest for the opener_ callback, and sends the other verbs to the
 * aliased device, with status answering queries. Each entry also keeps its time format, plain
 * milliseconds or track:minutes:seconds:frames. readTime and writeTime convert between the two,
 * using the track list when the device is a CdDevice. A reply carries an error number with its
 * message, or 0 with a result text.
 */
#include "media/mci_commands.h"

#include "media/cd_device.h"

#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace qoz::media {

using namespace Qt::StringLiterals;

namespace {

// Words separated by blanks; a double-quoted word may hold blanks.
QStringList splitWords(const QString& command)
{
    QStringList words;
    QString word;
    bool quoted = false;
    bool any = false;
    // A quote toggles the quoted state and is dropped from the word, while `any` lets a pair of
    // empty quotes still make a word: `open "" alias x` gives four words, the second one empty.
    for (const QChar c : command) {
        if (c == u'"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && c.isSpace()) {
            if (any) words.append(word);
            word.clear();
            any = false;
        } else {
            word.append(c);
            any = true;
        }
    }
    if (any) words.append(word);
    return words;
}

MciReply fail(int error)
{
    return {error, MciErrorText(error)};
}

MciReply ok(const QString& text = QString())
{
    return {0, text};
}

QString twoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, u'0');
}

// minutes:seconds:frames of 75 a second
QString msf(qint64 milliseconds)
{
    // The milliseconds are first cut to whole frames and then split: 125500 ms is 9412 frames,
    // written "02:05:37".
    const qint64 frames = milliseconds * 75 / 1000;
    return twoDigits(frames / 75 / 60) + u':' + twoDigits(frames / 75 % 60) + u':' + twoDigits(frames % 75);
}

// Whether the words from `at` on read as `phrase`.
bool wordsAre(const QStringList& words, qsizetype at, std::initializer_list<const char16_t*> phrase)
{
    // A list with fewer words left than the phrase never matches; each word is compared without
    // regard to letter case.
    if (words.size() < at + qsizetype(phrase.size())) return false;
    for (const char16_t* word : phrase)
        if (words[at++].compare(QStringView(word), Qt::CaseInsensitive) != 0) return false;
    return true;
}

qint64 number(const QString& text, bool& valid)
{
    // valid is false for empty text or text that is not wholly an integer, and the value is then
    // 0.
    return text.toLongLong(&valid);
}

}  // namespace

QString MciErrorText(int error)
{
    // Any code not listed, BadParameter among them, gets the message for a wrong parameter.
    switch (error) {
    case MciErrors::NotOpen:
        return QStringLiteral("指定されたデバイスは開かれていないか、認識されていません。");
    case MciErrors::FileNotFound:
        return QStringLiteral("指定されたファイルが見つかりません。パスとファイル名を確認してください。");
    case MciErrors::Unrecognised:
        return QStringLiteral("指定されたコマンドは認識されませんでした。");
    case MciErrors::Unsupported:
        return QStringLiteral("このデバイスでは指定されたコマンドを使えません。");
    case MciErrors::DuplicateAlias:
        return QStringLiteral("指定された別名は既に使われています。");
    case MciErrors::OutOfRange:
        return QStringLiteral("指定された値は範囲外です。");
    case MciErrors::CannotOpen:
        return QStringLiteral("デバイスを開けませんでした。");
    default:
        return QStringLiteral("コマンドのパラメータが正しくありません。");
    }
}

MediaDevice* MciDevices::find(const QString& alias) const
{
    const auto found = entries_.find(alias.toLower());
    return found == entries_.end() ? nullptr : found->second.device.get();
}

void MciDevices::insert(const QString& alias, std::unique_ptr<MediaDevice> device, bool tmsf)
{
    // The erase comes first because emplace leaves an existing entry of the same key in place.
    entries_.erase(alias.toLower());
    entries_.emplace(alias.toLower(), Entry{std::move(device), tmsf});
}

void MciDevices::close(const QString& alias)
{
    entries_.erase(alias.toLower());
}

void MciDevices::closeAll()
{
    entries_.clear();
}

qint64 MciDevices::readTime(const Entry& entry, const QString& text) const
{
    if (!entry.tmsf) {
        bool valid = false;
        const qint64 value = number(text, valid);
        // An unreadable time gives -1; callers turn any negative result into BadParameter.
        return valid ? value : -1;
    }
    // track[:minutes[:seconds[:frames]]] from the start of the track
    const QStringList parts = text.split(u':');
    qint64 values[4] = {0, 0, 0, 0};
    // At most four parts are read, and missing ones stay 0. With track 2 starting at 180000 ms,
    // "2:01:30:15" gives 180000 + 90000 + 200 = 270200.
    for (qsizetype i = 0; i < std::min<qsizetype>(parts.size(), 4); ++i) {
        bool valid = false;
        values[i] = number(parts[i], valid);
        if (!valid) return -1;
    }
    auto* cd = dynamic_cast<CdDevice*>(entry.device.get());
    // A track number outside the disc, or a device that is not a CD, counts from the disc's start.
    const qint64 trackStart = cd && values[0] >= 1 && values[0] <= qint64(cd->tracks().size())
                                  ? cd->tracks()[size_t(values[0] - 1)].start
                                  : 0;
    return trackStart + (values[1] * 60 + values[2]) * 1000 + values[3] * 1000 / 75;
}

QString MciDevices::writeTime(const Entry& entry, qint64 milliseconds) const
{
    if (!entry.tmsf) return QString::number(milliseconds);
    auto* cd = dynamic_cast<CdDevice*>(entry.device.get());
    // The position is written as its track and the time since that track's start; a device that is
    // not a CD counts as one track starting at 0.
    const int track = cd ? cd->trackAt(milliseconds) : 1;
    const qint64 start = cd && track > 0 ? cd->tracks()[size_t(track - 1)].start : 0;
    return twoDigits(track) + u':' + msf(milliseconds - start);
}

MciReply MciDevices::send(const QString& command)
{
    const QStringList words = splitWords(command);
    // A blank command is answered as unrecognised.
    if (words.isEmpty()) return fail(MciErrors::Unrecognised);
    const QString verb = words[0].toLower();
    static const QStringList Refused = {
        u"record"_s, u"save"_s, u"delete"_s, u"cut"_s, u"copy"_s, u"paste"_s, u"capture"_s};
    // Refused verbs are answered before any alias is checked, even for an alias that is not open.
    if (Refused.contains(verb)) return fail(MciErrors::Unsupported);
    if (verb == u"open") return open(words);
    if (words.size() < 2) return fail(MciErrors::BadParameter);
    const QString alias = words[1].toLower();
    if (verb == u"close") {
        // "close all" empties the whole table without checking for any open entry.
        if (alias == u"all") {
            closeAll();
            return ok();
        }
        if (!entries_.count(alias)) return fail(MciErrors::NotOpen);
        close(alias);
        return ok();
    }
    static const QStringList Known = {u"play"_s,
                                      u"pause"_s,
                                      u"resume"_s,
                                      u"stop"_s,
                                      u"seek"_s,
                                      u"set"_s,
                                      u"status"_s,
                                      u"put"_s,
                                      u"where"_s,
                                      u"window"_s};
    // An unknown verb is reported as unrecognised before its alias is looked up.
    if (!Known.contains(verb)) return fail(MciErrors::Unrecognised);
    const auto found = entries_.find(alias);
    if (found == entries_.end()) return fail(MciErrors::NotOpen);
    Entry& entry = found->second;
    MediaDevice& device = *entry.device;

    if (verb == u"play") {
        // "from" may appear anywhere after the verb; the word after it is a time in the entry's
        // format, and a time past the disc's end is out of range.
        const qsizetype from = words.indexOf(
            QRegularExpression(u"^from$"_s, QRegularExpression::CaseInsensitiveOption));
        if (from > 0) {
            if (from + 1 >= words.size()) return fail(MciErrors::BadParameter);
            const qint64 at = readTime(entry, words[from + 1]);
            if (at < 0) return fail(MciErrors::BadParameter);
            if (at > device.length()) return fail(MciErrors::OutOfRange);
            device.playFrom(at);
        } else {
            device.play();
        }
        // "wait" anywhere in the command hands the device to waiter_ before the reply, when a
        // waiter is set.
        if (words.contains(u"wait"_s, Qt::CaseInsensitive) && waiter_) waiter_(device);
        return ok();
    }
    if (verb == u"pause") {
        device.pause();
        return ok();
    }
    if (verb == u"resume") {
        device.resume();
        return ok();
    }
    if (verb == u"stop") {
        device.stop();
        return ok();
    }
    if (verb == u"seek") {
        qint64 at = -1;
        // Only "to start", "to end" and "to" with a time are read; any other form leaves at at -1
        // and fails.
        if (wordsAre(words, 2, {u"to", u"start"}))
            at = 0;
        else if (wordsAre(words, 2, {u"to", u"end"}))
            at = device.length();
        else if (wordsAre(words, 2, {u"to"}) && words.size() > 3)
            at = readTime(entry, words[3]);
        if (at < 0) return fail(MciErrors::BadParameter);
        if (at > device.length()) return fail(MciErrors::OutOfRange);
        // A seek leaves the device stopped there.
        device.stop();
        device.seek(at);
        return ok();
    }
    if (verb == u"set") {
        // Only tmsf, milliseconds and ms change the format. A set command without a fifth word, or
        // with other words, falls through and is accepted.
        if (wordsAre(words, 2, {u"time", u"format"}) && words.size() > 4) {
            const QString format = words[4].toLower();
            if (format == u"tmsf")
                entry.tmsf = true;
            else if (format == u"milliseconds" || format == u"ms")
                entry.tmsf = false;
            else
                return fail(MciErrors::BadParameter);
        }
        // Doors, audio channels and the like are accepted and change nothing.
        return ok();
    }
    if (verb == u"status") return status(entry, words);
    if (verb == u"put") {
        // put ALIAS window|destination at X Y W H
        if (words.size() < 8 || words[3].compare(u"at"_s, Qt::CaseInsensitive) != 0)
            return fail(MciErrors::BadParameter);
        // All four place and size values must be integers, or nothing is placed.
        int values[4];
        for (int i = 0; i < 4; ++i) {
            bool valid = false;
            values[i] = words[4 + i].toInt(&valid);
            if (!valid) return fail(MciErrors::BadParameter);
        }
        device.placePicture(values[0], values[1], values[2], values[3]);
        return ok();
    }
    if (verb == u"where") {
        const QSize size = device.pictureSize();
        // An invalid picture size means the device has no picture; otherwise the reply always puts
        // the picture at 0 0.
        if (!size.isValid()) return fail(MciErrors::Unsupported);
        return ok(u"0 0 "_s + QString::number(size.width()) + u' ' + QString::number(size.height()));
    }
    // window ALIAS state show|hide (handles of windows are not this system's)
    if (wordsAre(words, 2, {u"state"}) && words.size() > 3) device.showPicture(words[3].toLower() != u"hide");
    // Any other window command is accepted and changes nothing.
    return ok();
}

MciReply MciDevices::open(const QStringList& words)
{
    if (words.size() < 2) return fail(MciErrors::BadParameter);
    MciOpenRequest request;
    QString alias;
    QString first = words[1];
    // "open new" is refused before any option is read.
    if (first.compare(u"new"_s, Qt::CaseInsensitive) == 0) return fail(MciErrors::Unsupported);
    // Options start at the third word. A key with no word after it and any unknown word are
    // skipped, and the value of style is skipped along with it.
    for (qsizetype i = 2; i < words.size(); ++i) {
        const QString key = words[i].toLower();
        const bool hasValue = i + 1 < words.size();
        if (key == u"type" && hasValue)
            request.type = words[++i].toLower();
        else if (key == u"alias" && hasValue)
            alias = words[++i];
        else if (key == u"parent" && hasValue)
            request.parent = QWidget::find(WId(words[++i].toULongLong()));
        else if (key == u"style" && hasValue)
            ++i;
    }
    const QString firstLower = first.toLower();
    // A device type name as the first word sets the type and overrides any type option; otherwise
    // the first word is the element to open.
    if (firstLower == u"cdaudio" || firstLower == u"sequencer" || firstLower == u"waveaudio"
        || firstLower == u"mpegvideo") {
        request.type = firstLower;
    } else if (request.type == u"cdaudio") {
        request.element = first;  // a drive
    } else {
        request.element = first;
    }
    // Without an alias option, a CD is called "cdaudio" and anything else is called by its first
    // word as written, for example `open music.mid type sequencer` gets "music.mid".
    if (alias.isEmpty()) alias = request.type == u"cdaudio" ? u"cdaudio"_s : first;
    // The duplicate check comes before opener_ runs, so a clash opens nothing.
    if (entries_.count(alias.toLower())) return fail(MciErrors::DuplicateAlias);
    QString error;
    std::unique_ptr<MediaDevice> device = opener_(request, error);
    // The opener's own error text is shown when it gives one.
    if (!device) return {MciErrors::CannotOpen, error.isEmpty() ? MciErrorText(MciErrors::CannotOpen) : error};
    // A newly opened device always starts in milliseconds format.
    insert(alias, std::move(device), false);
    return ok();
}

MciReply MciDevices::status(Entry& entry, const QStringList& words)
{
    MediaDevice& device = *entry.device;
    // cd is nullptr for a device that is not a CD, and the track queries below then answer as for
    // a single track, or out of range.
    auto* cd = dynamic_cast<CdDevice*>(&device);
    if (wordsAre(words, 2, {u"mode"})) {
        switch (device.state()) {
        case MediaPlayState::Playing:
            return ok(u"playing"_s);
        case MediaPlayState::Paused:
            return ok(u"paused"_s);
        default:
            return ok(u"stopped"_s);
        }
    }
    if (wordsAre(words, 2, {u"position"})) return ok(writeTime(entry, device.position()));
    if (wordsAre(words, 2, {u"length", u"track"}) && words.size() > 4) {
        bool valid = false;
        const qint64 track = number(words[4], valid);
        // A device that is not a CD, or a track number that is unreadable or outside 1 to the
        // track count, is out of range.
        if (!cd || !valid || track < 1 || track > qint64(cd->tracks().size())) return fail(MciErrors::OutOfRange);
        const qint64 length = cd->tracks()[size_t(track - 1)].length;
        // In tmsf format a track's length is written as minutes:seconds:frames, without a track
        // number.
        return ok(entry.tmsf ? msf(length) : QString::number(length));
    }
    if (wordsAre(words, 2, {u"length"}))
        return ok(entry.tmsf ? msf(device.length()) : QString::number(device.length()));
    if (wordsAre(words, 2, {u"number", u"of", u"tracks"})) return ok(QString::number(cd ? cd->tracks().size() : 1));
    if (wordsAre(words, 2, {u"current", u"track"})) return ok(QString::number(cd ? cd->trackAt(device.position()) : 1));
    // Readiness and a present medium are always answered true.
    if (wordsAre(words, 2, {u"ready"}) || wordsAre(words, 2, {u"media", u"present"})) return ok(u"true"_s);
    if (wordsAre(words, 2, {u"time", u"format"})) return ok(entry.tmsf ? u"tmsf"_s : u"milliseconds"_s);
    // Any other status item is a wrong parameter.
    return fail(MciErrors::BadParameter);
}

}  // namespace qoz::media
