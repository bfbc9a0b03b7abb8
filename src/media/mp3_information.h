#pragma once

#include <QString>

#include <optional>

// What an MP3 file says about itself: its sound (TagLib reads the frames)
// and its ID3 tag.
namespace qoz::media {

struct Mp3Information {
    QString path;
    QString title;
    QString artist;
    QString album;
    QString comment;
    int year = 0;
    int genre = 255;  // the ID3v1 genre number; 255 for none
    int channels = 0;
    int bitRate = 0;     // kilobits a second
    int sampleRate = 0;  // samples a second
    qint64 lengthMilliseconds = 0;
};

// None when the file is missing or holds no MPEG audio.
std::optional<Mp3Information> ReadMp3Information(const QString& path);

// Writes the tag fields of `information` into its file; false when it
// cannot be written.
bool WriteMp3Tag(const Mp3Information& information);

}  // namespace qoz::media
