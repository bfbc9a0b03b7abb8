#include "media/video_picture.h"

#include <QMutexLocker>
#include <QPainter>

namespace qoz::media {

VideoPicture::VideoPicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The player delivers frames on its own thread; they are converted and
    // drawn on the window thread.
    QObject::connect(
        &sink_,
        &QVideoSink::videoFrameChanged,
        this,
        [this](const QVideoFrame& frame) {
            QMutexLocker locker(&latestLock_);
            latest_ = frame;
            if (conversionQueued_) return;
            conversionQueued_ = true;
            QMetaObject::invokeMethod(
                this, [this] { showLatestFrame(); }, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

void VideoPicture::showLatestFrame()
{
    QVideoFrame frame;
    {
        QMutexLocker locker(&latestLock_);
        frame = latest_;
        latest_ = QVideoFrame();
        conversionQueued_ = false;
    }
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
