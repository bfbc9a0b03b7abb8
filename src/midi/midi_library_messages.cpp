// FluidSynth and ALSA write their complaints (no sound server, no card) to
// standard error, where a console program's own output goes. They are turned
// into Qt debug messages, which the executable shows only when asked.

#include "midi/midi_backends.h"

#include <QDebug>

#include <alsa/asoundlib.h>
#include <fluidsynth.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace qoz::midi {

namespace {

void synthesizerMessage(int, const char* message, void*)
{
    qDebug("fluidsynth: %s", message);
}

void alsaMessage(const char* file, int line, const char* function, int, const char* format, ...)
{
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    qDebug("ALSA %s:%d (%s): %s", file, line, function, text);
}

}  // namespace

void QuietMidiLibraries()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, &synthesizerMessage, nullptr);
        snd_lib_error_set_handler(&alsaMessage);
    });
}

}  // namespace qoz::midi
