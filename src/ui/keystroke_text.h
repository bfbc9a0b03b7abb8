#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <Qt>

#include <optional>

// The text 入力 sends as keystrokes, in the notation programs have always
// written for it:
//
//   abc            each character is typed as it is
//   +a  ^c  %f     Shift, Ctrl and Alt held for the next key
//   ^(ac)          … or for every key of the group in brackets
//   ~              Enter
//   {ENTER} {TAB} {BS} {DEL} {ESC} {UP} {F5} …   a key by its name
//   {LEFT 3} {x 4} a key or a character repeated
//   {+} {^} {%} {~} {(} {)} {{} {}}   those characters themselves
//
// Key names are read without regard to letter case.
namespace qoz::ui {

struct KeyStroke {
    // The key: a named key's Qt::Key, or for a character the key of its
    // unshifted letter or digit (Qt::Key_unknown for any other character).
    int key = Qt::Key_unknown;
    // The character typed; empty for a named key.
    QString text;
    Qt::KeyboardModifiers modifiers;

    bool operator==(const KeyStroke&) const = default;
};

// The keystrokes of a text, or nullopt when it is not written in the
// notation (a bracket or brace left open, a name no key has, a modifier with
// nothing after it). The empty text is no keystroke at all.
std::optional<QList<KeyStroke>> ParseKeystrokes(QStringView text);

// The X keysym name of a named key (Return, BackSpace, F5 …); empty for a
// key without one.
QString KeysymNameOf(int key);

}  // namespace qoz::ui
