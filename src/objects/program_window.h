#pragma once

#include "objects/drawing_surface.h"

#include <QBitmap>
#include <QWidget>

#include <functional>

namespace qoz::objects {

// A window of the program: a plain top-level widget whose closing the
// registry hears of, so that its names go with it. It is drawable: its
// client area shows its persistent image.
class ProgramWindow : public QWidget, public Drawable {
public:
    ProgramWindow();
    // Called whenever the window is closed, by the user or the program.
    void onClosed(std::function<void()> closed) { closed_ = std::move(closed); }
    // 閉じる and 消せ: a close the program makes, which 閉じない cannot refuse.
    void closeByProgram();
    bool closingByProgram() const { return closingByProgram_; }

    DrawingSurface& surface() override { return surface_; }

    // 変形: the shape the program gave the window (the parts of its picture
    // that are not the transparent colour), or a null bitmap for the
    // ordinary rectangle. Kept whether or not the display can show it.
    const QBitmap& shape() const { return shape_; }
    void setShape(const QBitmap& shape) { shape_ = shape; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Tab follows the program's order of the controls (タブインデックス).
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Enter and Escape that no control took press the window's default
    // and cancel buttons.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> closed_;
    bool closingByProgram_ = false;
    DrawingSurface surface_;
    QBitmap shape_;
};

}  // namespace qoz::objects
