#pragma once

#include "interpreter/handler_context.h"

#include <QString>

#include <functional>
#include <memory>

// Sounds played beside the medium, never as it: wave files and the desktop's
// event sounds. They take no part in the state words, 停止 or 一時停止.
namespace qoz::media {

class SoundPlayer {
public:
    explicit SoundPlayer(bool console);
    ~SoundPlayer();

    // Starts a wave file and returns at once.
    void playWave(const QString& path);
    // Plays a wave file to its end (the length its header gives), letting
    // window messages run in short slices; ends early when `stopRequested`
    // says so.
    void playWaveToEnd(const QString& path, const std::function<void(int)>& waitSlice,
                       const std::function<bool()>& stopRequested);
    // A name of the desktop's sounds ("SystemAsterisk", "SystemExclamation"
    // …, or a freedesktop event id) or a sound file; nothing where no
    // sound server answers.
    void playEventSound(const QString& name);
    // Every sound this player started ends.
    void stopAll();

private:
    struct Outputs;
    bool console_;
    std::unique_ptr<Outputs> outputs_;
};

}  // namespace qoz::media
