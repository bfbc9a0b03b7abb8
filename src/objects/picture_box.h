#pragma once

#include "objects/drawing_surface.h"

#include <QFrame>
#include <QPointF>

namespace qoz::objects {

// ピクチャー: a control that holds a persistent image like a window does
// (see DrawingSurface) and holds controls of its own. It shows its image
// inside an optional single-line border.
class PictureBox : public QFrame, public Drawable {
public:
    // Made with the background of the widget it is made on when that one is
    // drawable (a picture box takes its window's background), else white.
    explicit PictureBox(QWidget* parent, const QSize& size);

    DrawingSurface& surface() override { return surface_; }

    // 自動調整: a picture assigned resizes the box to the picture.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    // 枠: 0 none, 1 a single line.
    int border() const { return frameShape() == QFrame::NoFrame ? 0 : 1; }
    void setBorder(int style);

    // Assigns the picture (a null image removes it) and, with 自動調整,
    // fits the box to it.
    void setPicture(const QImage& picture);

    // Where drawing stands and where controls made inside the box go: the
    // centre of the client area at first.
    QPointF pen;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitToPicture();

    DrawingSurface surface_;
    bool autoSize_ = true;
};

}  // namespace qoz::objects
