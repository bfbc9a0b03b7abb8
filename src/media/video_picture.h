#pragma once

#include <QImage>
#include <QMutex>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>

#include <functional>

namespace qoz::media {

// The picture of a video inside a program's window or picture box: the
// player's frames are drawn scaled to the widget. Our own widget rather than
// QVideoWidget, whose window-within-a-window draws through a backing store
// it never frees when no GPU renderer exists (offscreen, a headless X
// server), and which cannot be painted into a screenshot of its window.
class VideoPicture : public QWidget {
public:
    explicit VideoPicture(QWidget* parent);

    QVideoSink* sink() { return &sink_; }
    // The size of the frames shown, once one has come.
    QSize frameSize() const { return shown_.size(); }
    bool hasFrame() const { return !shown_.isNull(); }
    // Called when the first frame (or one of another size) is shown.
    std::function<void()> onFrameSizeChanged;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showLatestFrame();

    QVideoSink sink_;
    // The newest frame, handed over from the player's streaming thread;
    // only one conversion waits in the queue at a time.
    QMutex latestLock_;
    QVideoFrame latest_;
    bool conversionQueued_ = false;
    QImage shown_;
};

}  // namespace qoz::media
