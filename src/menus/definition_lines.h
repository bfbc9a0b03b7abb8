#pragma once

#include <QString>

// The lines a program defines its menus with (サブメニュー…を作れ), read
// before anything is evaluated: ">" opens a sub-menu, "<" closes levels,
// anything else is an entry. The evaluated caption of an entry may carry a
// shortcut text after a tab.
namespace qoz::menus {

struct DefinitionLine {
    enum Kind { SubMenu, CloseLevels, Entry };
    Kind kind = Entry;
    // SubMenu: the caption's text after the mark; Entry: the whole line.
    QString text;
    // CloseLevels: how many "<" the line holds (each closes one level).
    int closed = 0;
};

// `line` as written after サブメニュー, trimmed here.
DefinitionLine ReadDefinitionLine(const QString& line);

// An evaluated caption: the part before the first tab is the entry's name;
// what follows is shown in the menu's shortcut column.
struct Caption {
    QString name;
    QString shortcut;
};
Caption SplitCaption(const QString& caption);

// The separator entry.
inline bool IsSeparator(const QString& caption)
{
    return caption == u"-";
}

}  // namespace qoz::menus
