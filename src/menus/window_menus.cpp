#include "menus/window_menus.h"

#include "menus/definition_lines.h"

namespace qoz::menus {

WindowMenus::WindowMenus(QWidget* window) : window_(window)
{
    bar_ = new QMenuBar(window);
    // The bar is the window's own, never the desktop's global menu.
    bar_->setNativeMenuBar(false);
}

WindowMenus::~WindowMenus()
{
    if (bar_) bar_->deleteLater();
}

MenuEntry& WindowMenus::add(MenuEntry entry)
{
    entry.id = int(entries_.size());
    entries_.push_back(std::move(entry));
    return entries_.back();
}

MenuEntry& WindowMenus::addTopMenu(const QString& title)
{
    MenuEntry entry;
    entry.text = title;
    entry.treePath = title;
    entry.opensMenu = true;
    entry.menu = bar_->addMenu(title);
    entry.action = entry.menu->menuAction();
    MenuEntry& added = add(std::move(entry));
    fitBar();
    bar_->show();
    return added;
}

MenuEntry& WindowMenus::addSubMenu(QMenu& parent, const QString& title, const QString& treePath)
{
    MenuEntry entry;
    entry.text = title;
    entry.treePath = treePath;
    entry.opensMenu = true;
    entry.menu = parent.addMenu(title);
    entry.action = entry.menu->menuAction();
    return add(std::move(entry));
}

MenuEntry& WindowMenus::addCommand(QMenu& parent, const QString& caption, const QString& name, const QString& treePath)
{
    MenuEntry entry;
    entry.text = name;
    entry.treePath = treePath;
    // Qt shows what follows a tab in the shortcut column, as the caption says.
    entry.action = IsSeparator(caption) ? parent.addSeparator() : parent.addAction(caption);
    return add(std::move(entry));
}

MenuEntry* WindowMenus::byPath(const QString& path)
{
    for (MenuEntry& entry : entries_)
        if (entry.treePath == path) return &entry;
    return nullptr;
}

MenuEntry* WindowMenus::byText(const QString& text)
{
    for (MenuEntry& entry : entries_)
        if (entry.text == text) return &entry;
    return nullptr;
}

MenuEntry* WindowMenus::byId(int id)
{
    return id >= 0 && size_t(id) < entries_.size() ? &entries_[size_t(id)] : nullptr;
}

void WindowMenus::fitBar()
{
    if (!bar_ || !window_) return;
    const int height = bar_->sizeHint().height();
    if (height != barHeight_) {
        // The bar takes room above the client area, not from it: the window
        // grows by what the bar needs and its client area starts below it.
        const QMargins margins = window_->contentsMargins();
        const int clientHeight = window_->height() - margins.top() - margins.bottom();
        window_->setContentsMargins(margins.left(), height, margins.right(), margins.bottom());
        // The controls keep their places in the client area, which moved down.
        for (QWidget* child : window_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child != bar_ && !child->isWindow()) child->move(child->pos() + QPoint(0, height - margins.top()));
        barHeight_ = height;
        window_->resize(window_->width(), clientHeight + height + margins.bottom());
    }
    bar_->setGeometry(0, 0, window_->width(), barHeight_);
    bar_->raise();
}

}  // namespace qoz::menus
