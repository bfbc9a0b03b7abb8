#pragma once

#include <QWidget>

#include <functional>

namespace qoz::objects {

// A window of the program: a plain top-level widget whose closing the
// registry hears of, so that its names go with it.
class ProgramWindow : public QWidget {
public:
    ProgramWindow();
    // Called whenever the window is closed, by the user or the program.
    void onClosed(std::function<void()> closed) { closed_ = std::move(closed); }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Enter and Escape that no control took press the window's default
    // and cancel buttons.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> closed_;
};

}  // namespace qoz::objects
