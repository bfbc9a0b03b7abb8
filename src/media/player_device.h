#pragma once

#include "media/media_device.h"

class QWidget;

namespace qoz::media {

// Whether the system has an audio output to play on (a console run never
// plays through one).
bool AudioOutputExists(bool console);

// Where a video's picture goes inside the widget it is shown in.
enum class PictureFit {
    NaturalSize,     // at the top left, in the video's own size (a window)
    FillContents,    // over the widget's client area (a picture box that keeps its size)
    SizeWidgetToIt,  // the widget's client area takes the video's size (a picture box that sizes itself)
};

// A file played by Qt Multimedia: sound through the audio output when one
// exists, a picture inside `parent` when it is given (a window or a picture
// box of the program). `lengthHint` stands for the length until the player
// knows it. None, with `error` set, when the file is no medium the player
// can read.
std::unique_ptr<MediaDevice> OpenPlayerDevice(const QString& path,
                                              QWidget* parent,
                                              bool withSound,
                                              qint64 lengthHint,
                                              QString& error,
                                              PictureFit fit = PictureFit::NaturalSize);

}  // namespace qoz::media
