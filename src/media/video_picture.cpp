/*
 * Turns the frames a video sink delivers into an image drawn scaled over the whole widget, black
 * until the first frame comes. Each frame arrives as a queued call. Only the newest waiting frame
 * is converted, in a second queued call.
 */
#include "media/video_picture.h"

#include <QPainter>
#include <QVideoSink>

#include <utility>

namespace qoz::media {

VideoPicture::VideoPicture(QWidget* parent, QVideoSink* sink) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The player delivers frames on its own thread; they are converted and
    // drawn on the window thread.
    QObject::connect(
        sink,
        &QVideoSink::videoFrameChanged,
        this,
        [this](const QVideoFrame& frame) { receive(frame); },
        Qt::QueuedConnection);
}

void VideoPicture::receive(const QVideoFrame& frame)
{
    latest_ = frame;
    // A conversion already queued picks up this newer frame, so frames that arrive meanwhile are
    // skipped rather than each converted.
    if (conversionQueued_) return;
    conversionQueued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { showLatestFrame(); }, Qt::QueuedConnection);
}

void VideoPicture::showLatestFrame()
{
    conversionQueued_ = false;
    const QVideoFrame frame = std::exchange(latest_, QVideoFrame());
    if (!frame.isValid()) return;
    const QImage image = frame.toImage();
    if (image.isNull()) return;
    const bool resized = image.size() != shown_.size();
    shown_ = image;
    update();
    if (resized && onFrameSizeChanged) onFrameSizeChanged();
}

void VideoPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (shown_.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(rect(), shown_);
}

}  // namespace qoz::media
