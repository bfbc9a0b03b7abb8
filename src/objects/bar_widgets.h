#pragma once

#include <QFrame>
#include <QIcon>
#include <QProgressBar>
#include <QString>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QLabel;

// The widgets of the bars and strips: a progress bar that shows segments, a
// tab strip with its client frame, a status bar of panels and a tool bar
// whose buttons the program counts from 1.
namespace qoz::objects {

// A progress bar drawn as a row of segments (枠) or as one smooth bar (棒).
class ProgramProgressBar : public QProgressBar {
public:
    explicit ProgramProgressBar(QWidget* parent);
    bool segmented() const { return segmented_; }
    void setSegmented(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool segmented_ = true;
};

// A strip of tabs above (or beside) a client frame. The strip holds no
// pages: the program puts its controls over the client area itself.
class TabStrip : public QWidget {
public:
    explicit TabStrip(QWidget* parent);

    QTabBar& tabs() { return *bar_; }
    const QTabBar& tabs() const { return *bar_; }
    // Appends a tab; the key is kept only when no other tab has it.
    void appendTab(const QString& caption, const QString& key);
    void removeTabAt(int index);
    void clearTabs();
    // Places the tabs and the frame again (a caption changed).
    void layOut();
    QString keyOf(int index) const;
    // The index of the tab with the key, or -1.
    int indexOfKey(const QString& key) const;

    // 0 above, 1 below, 2 left, 3 right of the client area.
    int placement() const { return placement_; }
    void setPlacement(int placement);
    // 0 tabs, 1 buttons, 2 flat buttons: buttons have no client frame.
    int look() const { return look_; }
    void setLook(int look);
    bool separators() const { return separators_; }
    void setSeparators(bool on) { separators_ = on; }
    // The client area, in the strip's own coordinates.
    QRect clientArea() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabBar* bar_;
    QFrame* frame_;
    int placement_ = 0;
    int look_ = 0;
    bool separators_ = false;
};

// The keys whose lock a status-bar panel shows.
enum class LockKey { Caps, Num, Insert, Scroll, Kana };
// Whether a key is locked, as far as the desktop tells; std::nullopt where
// it cannot be known. The window side installs the desktop's answer; until
// then nothing is known.
using LockKeyReader = std::function<std::optional<bool>(LockKey)>;
void SetLockKeyReader(LockKeyReader reader);

// One panel of a status bar. Sizes are pixels.
struct StatusPanel {
    QLabel* label = nullptr;
    QString text;
    int style = 0;      // 0 text, 1 Caps Lock, 2 Num Lock, 3 Insert, 4 Scroll Lock, 5 clock, 6 date, 7 Kana
    int width = 96;     // 幅
    int minWidth = 96;  // 最小幅
    int bevel = 1;      // 0 flat, 1 sunk, 2 raised
    int autoSize = 0;   // 0 its width, 1 shares the room left, 2 fits its text
    int alignment = 0;  // 0 left, 1 centre, 2 right
};

// A status bar: panels side by side; clock and date panels keep the time,
// lock panels show whether their key is locked.
class StatusBar : public QWidget {
public:
    explicit StatusBar(QWidget* parent);

    int count() const { return int(panels_.size()); }
    // The panel at a position from 1, or nullptr.
    StatusPanel* panel(int position);
    void appendPanel(const QString& text, int style);
    void removePanel(int position);
    void clearPanels();
    // Shows a panel's changed text, style or looks.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layOut();
    void tick();

    std::vector<StatusPanel> panels_;
    QTimer clock_;
};

// The mouse of a child is its parent's too: `parent` hears what the child
// is told, in its own coordinates (the tabs of a tab strip, the buttons of a
// tool bar, whose events are the strip's and the bar's).
void ForwardMouse(QWidget& parent, QWidget& child, QEvent& event);

// What the program knows of a tool-bar button besides its action.
struct ToolButton {
    QAction* action = nullptr;
    int style = 0;  // 0 button, 1 check, 2 one of a group, 3 separator, 4 placeholder, 5 drop-down
    QString key;
    QString tip;          // ヒント, as the program gave it
    QString description;  // 説明
    QString information;  // 情報
    int image = 0;        // the position of its picture in the tool bar's image list
    bool pressed = false;
};

// A tool bar whose buttons are counted from 1 in the order they were added.
class ProgramToolBar : public QToolBar {
public:
    explicit ProgramToolBar(QWidget* parent);

    int count() const { return int(buttons_.size()); }
    ToolButton* button(int position);
    // The position (from 1) of the button with the key, or 0.
    int positionOfKey(const QString& key) const;
    // The position of the button whose action this is, or 0.
    int positionOf(const QAction* action) const;
    // Appends a button; the key is kept only when no other button has it.
    void appendButton(const QString& caption, const QIcon& icon, const QString& key);
    // A gap as wide as a button, where no button is.
    void appendPlaceholder();
    void removeButton(int position);
    void clearButtons();
    void setButtonStyle(int position, int style);
    void setPressed(int position, bool pressed);
    // 0 raised buttons, 1 flat.
    int look() const { return look_; }
    void setLook(int look);
    int border() const { return border_; }
    void setBorder(int border);
    bool wraps() const { return wraps_; }
    void setWraps(bool on) { wraps_ = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    QAction* makeAction(const ToolButton& button, const QString& caption, const QIcon& icon);
    void applyLook(QAction* action);

    std::vector<ToolButton> buttons_;
    int look_ = 0;
    int border_ = 0;
    bool wraps_ = true;
};

}  // namespace qoz::objects
