#pragma once

#include <QImage>
#include <QVideoFrame>
#include <QWidget>

#include <functional>

class QVideoSink;

namespace qoz::media {

// The picture of a video inside a program's window or picture box: the
// player's frames are drawn scaled to the widget. Our own widget rather than
// QVideoWidget, whose window-within-a-window draws through a backing store
// it never frees when no GPU renderer exists (offscreen, a headless X
// server), and which cannot be painted into a grab of its window.
class VideoPicture : public QWidget {
public:
    // Shows the frames `sink` receives. The sink belongs to the player and
    // may outlive the picture (a program can delete the picture box a video
    // plays in): frames reach the picture only through queued calls, which
    // are dropped once it is gone.
    VideoPicture(QWidget* parent, QVideoSink* sink);

    // The size of the frames shown, once one has come.
    QSize frameSize() const { return shown_.size(); }
    bool hasFrame() const { return !shown_.isNull(); }
    // Called when the first frame (or one of another size) is shown.
    std::function<void()> onFrameSizeChanged;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void receive(const QVideoFrame& frame);
    void showLatestFrame();

    // Only the newest of the frames that came while the window thread was
    // busy is converted.
    QVideoFrame latest_;
    bool conversionQueued_ = false;
    QImage shown_;
};

}  // namespace qoz::media
