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
    // 閉じる and 消せ: a close the program makes, which 閉じない cannot refuse.
    void closeByProgram();
    bool closingByProgram() const { return closingByProgram_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Tab follows the program's order of the controls (タブインデックス).
    bool focusNextPrevChild(bool next) override;

private:
    std::function<void()> closed_;
    bool closingByProgram_ = false;
};

}  // namespace qoz::objects
