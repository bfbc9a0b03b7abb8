#pragma once

#include <QImage>
#include <QWidget>

namespace qoz::objects {

// イメージ: a control that shows a picture and nothing else; where it has
// none, what lies under it shows through.
class ImageControl : public QWidget {
public:
    ImageControl(QWidget* parent, const QSize& size);

    const QImage& picture() const { return picture_; }
    // A null image removes the picture. Unless the picture is stretched,
    // the control takes the picture's size.
    void setPicture(const QImage& picture);

    // 拡大縮小: the picture fills the control instead of sizing it.
    bool stretch() const { return stretch_; }
    void setStretch(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitToPicture();

    QImage picture_;
    bool stretch_ = false;
};

}  // namespace qoz::objects
