#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

// The menus of one window: its menu bar and every entry made on it, in the
// order the program made them. The entries are our own record, so what the
// program set reads back as it set it whatever the toolkit shows.
namespace qoz::menus {

struct MenuEntry {
    int id = 0;        // its place in the window's order of making, from 0
    QString text;      // its name: the caption up to a tab
    QString treePath;  // the names from the top-level menu down to it, joined by "の"
    bool opensMenu = false;
    bool check = false;
    bool enable = true;
    bool visible = true;
    QPointer<QAction> action;  // the entry where it stands (a bar's or a menu's)
    QPointer<QMenu> menu;      // what it opens, for a menu or sub-menu
};

class WindowMenus {
public:
    explicit WindowMenus(QWidget* window);
    WindowMenus(const WindowMenus&) = delete;
    WindowMenus& operator=(const WindowMenus&) = delete;
    // The bar goes later: it may be the one delivering the click that
    // closed its window.
    ~WindowMenus();

    QWidget* window() const { return window_; }
    QMenuBar* bar() const { return bar_; }
    std::vector<MenuEntry>& entries() { return entries_; }

    // A top-level menu on the bar; the window grows by the bar's height the
    // first time, so its client area keeps its size.
    MenuEntry& addTopMenu(const QString& title);
    // A sub-menu or a command entry (a separator for "-") in `parent`.
    MenuEntry& addSubMenu(QMenu& parent, const QString& title, const QString& treePath);
    MenuEntry& addCommand(QMenu& parent, const QString& caption, const QString& name, const QString& treePath);

    MenuEntry* byPath(const QString& path);
    MenuEntry* byText(const QString& text);
    MenuEntry* byId(int id);

    // Keeps the bar over the whole width of the window, above its client area.
    void fitBar();

private:
    MenuEntry& add(MenuEntry entry);

    QPointer<QWidget> window_;
    QPointer<QMenuBar> bar_;
    std::vector<MenuEntry> entries_;
    int barHeight_ = 0;
};

}  // namespace qoz::menus
