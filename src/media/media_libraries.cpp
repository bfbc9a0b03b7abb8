// Set up before Qt Multimedia loads. Qt 6.4's FFmpeg back end crashes on a
// machine without a sound card, so GStreamer plays unless the user chose
// otherwise. In a console run GStreamer's debug log stays off and what GLib
// would print (the plug-ins' warnings) becomes Qt debug messages, which the
// executable shows only when asked; the program's output stays its own.

#include "media/media_side.h"

#include <QDebug>

#include <glib.h>

namespace qoz::media {

namespace {

void glibMessage(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer)
{
    qDebug("%s: %s", domain ? domain : "glib", message);
}

void glibPrint(const gchar* text)
{
    qDebug("%s", text);
}

}  // namespace

void PrepareMediaLibraries(bool console)
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
    if (!console || qEnvironmentVariableIsSet("QOZLET_DEBUG")) return;
    qputenv("GST_DEBUG", "0");
    g_log_set_default_handler(&glibMessage, nullptr);
    g_set_printerr_handler(&glibPrint);
}

}  // namespace qoz::media
