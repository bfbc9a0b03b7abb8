/*
 * Reads an MP3 file's sound properties and ID3 fields into Mp3Information through TagLib, and
 * writes the editable fields back into the same file. Text crosses between Qt and TagLib as wide
 * strings. The genre travels as an ID3v1 index, with 255 standing for no genre in both directions,
 * so an unset genre survives a read and write round trip.
 */
#include "media/mp3_information.h"

#include <QFile>

#include <taglib/id3v1genres.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>

namespace qoz::media {

namespace {

QString fromTag(const TagLib::String& text)
{
    return QString::fromStdWString(text.toWString());
}

TagLib::String toTag(const QString& text)
{
    return TagLib::String(text.toStdWString());
}

}  // namespace

std::optional<Mp3Information> ReadMp3Information(const QString& path)
{
    // A missing path gives none before TagLib opens anything.
    if (!QFile::exists(path)) return std::nullopt;
    // The path goes in the local file-name encoding; `true` asks for properties to be read, and
    // Accurate asks for the exact properties.
    TagLib::MPEG::File file(QFile::encodeName(path).constData(), true, TagLib::AudioProperties::Accurate);
    // A file without one MPEG frame has no sampling rate.
    if (!file.isValid() || !file.audioProperties() || file.audioProperties()->sampleRate() <= 0) return std::nullopt;
    Mp3Information information;
    information.path = path;
    const TagLib::AudioProperties* sound = file.audioProperties();
    information.channels = sound->channels();
    information.bitRate = sound->bitrate();
    information.sampleRate = sound->sampleRate();
    information.lengthMilliseconds = sound->lengthInMilliseconds();
    // A file with no tag keeps the defaults: empty texts, year 0 and genre 255.
    if (const TagLib::Tag* tag = file.tag()) {
        information.title = fromTag(tag->title());
        information.artist = fromTag(tag->artist());
        information.album = fromTag(tag->album());
        information.comment = fromTag(tag->comment());
        information.year = int(tag->year());
        // Empty genre text gives 255; otherwise the name is looked up in TagLib's ID3v1 genre
        // list.
        information.genre = tag->genre().isEmpty() ? 255 : TagLib::ID3v1::genreIndex(tag->genre());
    }
    return information;
}

bool WriteMp3Tag(const Mp3Information& information)
{
    // `false` skips reading the audio properties, since only the tag is written.
    TagLib::MPEG::File file(QFile::encodeName(information.path).constData(), false);
    if (!file.isValid()) return false;
    TagLib::Tag* tag = file.tag();
    if (!tag) return false;
    tag->setTitle(toTag(information.title));
    tag->setArtist(toTag(information.artist));
    tag->setAlbum(toTag(information.album));
    tag->setComment(toTag(information.comment));
    // A negative year is written as 0.
    tag->setYear(uint(qMax(0, information.year)));
    // Any number outside 0 to 254, including 255, writes an empty genre, which ReadMp3Information
    // turns back into 255.
    tag->setGenre(information.genre >= 0 && information.genre < 255 ? TagLib::ID3v1::genre(information.genre)
                                                                    : TagLib::String());
    return file.save();
}

}  // namespace qoz::media
