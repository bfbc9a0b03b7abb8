#pragma once

#include "media/media_device.h"

class QWidget;

namespace qoz::media {

// Whether the system has an audio output to play on (a console run never
// plays through one).
bool AudioOutputExists(bool console);

// A file played by Qt Multimedia: sound through the audio output when one
// exists, a picture inside `parent` when it is given (a window or a picture
// box of the program). `lengthHint` stands for the length until the player
// knows it.
std::unique_ptr<MediaDevice> OpenPlayerDevice(const QString& path, QWidget* parent, bool withSound, qint64 lengthHint);

}  // namespace qoz::media
